/*
 * Gives the controls of the FT-450 DSP panel and the FT-920 meters window their starting captions,
 * ranges and tips. Each constructor writes only to the controls of its own struct.
 */
#include "state/ToolPanels.h"

namespace tarvik {

namespace {

void Label(Ctl& c, const char* caption)
{
    c.caption = QString::fromLatin1(caption);
    c.back = Colours::White;
}

// The value starts at min, so sldNotch, with 1 to 400, starts on 1 and not on a 0 below its range.
void Range(Ctl& c, int min, int max)
{
    c.min = min;
    c.max = max;
    c.value = min;
}

}  // namespace

Frm450DspControls::Frm450DspControls()
{
    Label(lbl450NoiseBlanker, "Noise Blanker");
    Label(lbl450NoiseReduction, "Noise reduction");
    Label(lbl450Notch, "Notch");
    Label(lblSqlRFGain, "SQL or RF Gain");
    Range(sldNoiseReduction, 1, 11);
    Range(sldNotch, 1, 400);
    Range(sldFilter, 1, 3);
    Range(sldAFGain, 0, 255);
    Range(sldRFGain, 0, 255);
    // Entry 0 is the heading, so the index of a label is also the number of its choice: "Off" is
    // level 3 and "1k" is frequency 3.
    const char* levels[] = {"Contour level", "-12", "-6", "Off", "+6", "+12"};
    const char* freqs[] = {"Contour frequency", "250", "500", "1k", "2k", "4k"};
    for (int i = 0; i < 6; ++i) {
        Label(lblContour[i], levels[i]);
        Label(lblContourFreq[i], freqs[i]);
    }
    for (Ctl* c : {&lbl450NoiseBlanker, &lbl450NoiseReduction, &lbl450Notch, &lblSqlRFGain})
        c->toolTip = QStringLiteral(" Click to change state ");
    sldNoiseReduction.toolTip = QStringLiteral(" Drag slider to change algorithm ");
    lblContour[0].toolTip = QStringLiteral(" Click on the numbers below to change the level ");
    lblContourFreq[0].toolTip = QStringLiteral(" Click on the numbers to change the frequency ");
}

FrmMetersControls::FrmMetersControls()
{
    // A meter added to the struct must be listed here too, or its bar misses the 0 to 255 scale.
    for (MeterCtl* m : {&ALC, &VLT, &AMP, &FWD, &REV, &SFT, &PCH, &SQL, &HPF, &LPF, &NR, &PRC, &DSC}) {
        m->pbar.max = 255;
        m->lbl.caption = QStringLiteral("0");
    }
}

}  // namespace tarvik
