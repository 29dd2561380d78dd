/*
 * Gives the model-specific panels their starting captions and the FT-920 LEDs their idle colour.
 * All of it happens in the constructor, which writes plain Ctl state and touches no widget. Two
 * local helpers carry the repeated work: one captions a whole array by position, the other
 * captions the seven buttons that the FT-857 and FT-897 panels have in common.
 */
#include "state/form1/Form1Panels.h"

namespace tarvik {

namespace {

// Pairs text i with control i. N comes from the control array, so a longer list does not compile,
// while a shorter one does and leaves its last controls with an empty caption.
template <size_t N>
void Captions(std::array<Ctl, N>& controls, const std::array<const char*, N>& captions)
{
    for (size_t i = 0; i < N; ++i)
        controls[i].caption = QString::fromLatin1(captions[i]);
}

// The seven parameters share one type, so the compiler accepts them in any order: a call must keep
// to the order processor, NB, DNF, DNR, DBF, lock, fast.
void PanelButtons(Ctl& processor, Ctl& nb, Ctl& dnf, Ctl& dnr, Ctl& dbf, Ctl& lock, Ctl& fast)
{
    processor.caption = QStringLiteral("Processor");
    nb.caption = QStringLiteral("NB");
    dnf.caption = QStringLiteral("DNF");
    dnr.caption = QStringLiteral("DNR");
    dbf.caption = QStringLiteral("DBF");
    lock.caption = QStringLiteral("Lock");
    fast.caption = QStringLiteral("Fast");
}

}  // namespace

Form1Panels::Form1Panels()
{
    lblFT450.caption = QStringLiteral("FT-450");
    chkShowDSP.caption = QStringLiteral("showDSP");
    cmd450Tune.caption = QStringLiteral("Tune");
    Captions(lbl450AGC, {"AGC Off", "AGC Fast", "AGC Slow", "AGC Auto"});
    lbl450Ipo.caption = QStringLiteral("IPO");
    lbl450Att.caption = QStringLiteral("ATT");
    lbl450Tuner.caption = QStringLiteral("Tuner");

    lblFT817.caption = QStringLiteral("FT-817");
    // The order differs from the FT-450's: "Off" is index 3 here but index 0 in lbl450AGC.
    Captions(optFT817AGC, {"Auto", "Fast", "Slow", "Off"});

    lblFT847.caption = QStringLiteral("FT-847");
    cmdXBand.caption = QStringLiteral("X-Band Repeater");

    Label18.caption = QStringLiteral("FT-857");
    PanelButtons(cmdFT857Processor, cmdFT857NoiseBlanker, cmdFT857DNF, cmdFT857DNR, cmdFT857DBF, cmdFT857Lock,
                 cmdFT857Fast);
    Label14.caption = QStringLiteral("FT-897");
    PanelButtons(cmdFT897Processor, cmdFT897NoiseBlanker, cmdFT897DNF, cmdFT897DNR, cmdFT897DBF, cmdFT897Lock,
                 cmdFT897Fast);

    Label19.caption = QStringLiteral("FT-920");
    cmdFT920StartTune.caption = QStringLiteral("Start Tune");
    cmdFT920Tuner.caption = QStringLiteral("Tuner in/out");
    lblNarrow.caption = QStringLiteral(" N A R");
    lblRXant.caption = QStringLiteral("R");
    lblTune.caption = QStringLiteral(" N O R");
    lblAnt.caption = QStringLiteral("A");
    // Loops over pointers because a braced list of Ctl values would hold copies, and the colour
    // would be lost with them.
    for (Ctl* led : {&ledVFOaTX, &ledVFOaRX, &ledVFObTX, &ledVFObRX})
        led->back = Colours::LightGrey;

    lblFT1000MP.caption = QStringLiteral("FT-1000MP");
    Captions(cmdFT1000MP_Filter_82, {"250", "500", "2.0", "2.4", "Thru"});
    Captions(cmdFT1000MP_Filter_455, {"250", "500", "2.0", "2.4", "6.0"});
    Captions(cmdFT1000MP_Filter_SubVFO, {"500", "2.4", "6.0"});

    lblFRG100.caption = QStringLiteral("FRG-100");

    Captions(optLSBUSB, {"20", "100", "500", "1K", "5K"});
    // An index means a different step in each list: "10K" is 3 here, 2 in optFMN and 0 in optWFM.
    Captions(optAM, {"1K", "5K", "9K", "10K", "20K", "25K", "50K", "100K", "500K"});
    Captions(optFMN, {"5K", "6.25K", "10K", "12.5K", "20K", "25K", "50K", "100K", "500K"});
    Captions(optWFM, {"10K", "50K", "100K", "500K"});
}

}  // namespace tarvik
