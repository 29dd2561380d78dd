/*
 * Sets the starting look of the main window's memory banks, noted channels, scan controls,
 * spectrum sweep and memory tag. The constructor works through these groups in turn, using Button
 * for push buttons that need a caption, a tip and a colour together. Some controls start disabled
 * or hidden, and other code has to change that when they become usable. No stored memories or
 * settings are read here.
 */
#include "state/form1/Form1Memories.h"

namespace tarvik {

namespace {

// Has the same components as the default drawColour of SpectrumPlot but is a separate constant, so
// changing one leaves the other as it is.
constexpr Colour LightCyan{128, 255, 255};

// Leaves enabled and visible untouched; a button that must start disabled is switched off
// separately after the call. Without a colour argument the button gets ButtonFace, as the three
// sweep buttons do.
void Button(Ctl& c, const QString& caption, const QString& tip, Colour back = Colours::ButtonFace)
{
    c.caption = caption;
    c.toolTip = tip;
    c.back = back;
}

}  // namespace

Form1Memories::Form1Memories()
{
    // Captions count from 1 and indexes from 0: b = 0 gives "Bank &1", where the & marks the digit
    // as the shortcut key. That button alone starts in the stronger green.
    for (int b = 0; b < 6; ++b) {
        cmdBankNumber[b].caption = QStringLiteral("Bank &%1").arg(b + 1);
        cmdBankNumber[b].back = b == 0 ? Colours::Green : Colours::LightGreen;
    }
    // Only the first button gets the tip; the first lblStore and lblSet are treated the same way
    // below.
    cmdBankNumber[0].toolTip = QStringLiteral(" Load a bank of 12 memories ");
    for (int i = 0; i < 12; ++i) {
        lblStore[i].caption = QStringLiteral("Empty");
        lblStore[i].back = Colours::LightGreen;
        lblSet[i].caption = QStringLiteral(" SET M%1").arg(i + 1);
        lblSet[i].back = Colours::LightGreen;
    }
    lblStore[0].toolTip =
        QStringLiteral(" Single click to set frequency and mode, Double-click to define specific frequency ");
    lblSet[0].toolTip =
        QStringLiteral(" Single click to set, double click to clear, right-click toggles scan status. ");
    Button(cmdClearBank, QStringLiteral("Clear Bank"), QStringLiteral(" Clear current memory bank. "),
           Colours::Green);

    Button(cmdNoteFreq, QStringLiteral("&QMB"), QStringLiteral(" Note frequency and mode "), LightCyan);
    Button(cmdBack, QStringLiteral("<"), {}, LightCyan);
    Button(cmdForward, QStringLiteral(">"), {}, LightCyan);
    Button(cmdNoteLast, QStringLiteral("La&st"), QStringLiteral(" Jump to last frequency noted "), LightCyan);
    Button(cmdClearNotes, QStringLiteral("Cl&ear"), QStringLiteral(" Clear all noted frequencies "),
           LightCyan);
    // With both note counters at 0 there is no noted channel to step to, so the two arrows start
    // disabled.
    cmdBack.enabled = cmdForward.enabled = false;
    lblNotes.caption = lblCurrentNote.caption = QStringLiteral("0");
    lblNotes.back = lblCurrentNote.back = Colours::White;

    Button(cmdStartStopScan, QStringLiteral("Start"), QStringLiteral(" Start/Stop/Resume scanning "),
           Colours::Yellow);
    cmdStartStopScan.enabled = false;
    Button(cmdScanHold, QStringLiteral("Hold"), QStringLiteral(" Hold on current frequency "),
           Colours::Yellow);
    Button(cmdScanMemOrBank, QStringLiteral("Scan Bnk"),
           QStringLiteral(" Scan Memory, current Bank or Grid "));
    cmdShowScanSettings.caption = QStringLiteral("Set Scan");
    frmStop.caption = QStringLiteral("Stop On");
    // Both lists are in the order of optStopOn and must stay in step: index 0 is busy, 1 is free
    // and 2 is none.
    const char* stops[] = {"Busy", "Free", "None"};
    const char* stopTips[] = {" Stop scan if channel busy ", " Stop scan if channel free ",
                              " Continuous scanning "};
    for (int i = 0; i < 3; ++i) {
        optStopOn[i].caption = QString::fromLatin1(stops[i]);
        optStopOn[i].toolTip = QString::fromLatin1(stopTips[i]);
    }
    // Makes "None", continuous scanning, the starting choice.
    optStopOn[2].value = 1;

    frmSpectrum.caption = QStringLiteral("Spectrum");
    // This starting text is a word and not a frequency, so code that reads the box as a number
    // must expect text that does not convert.
    cboSpectrumStart.caption = QStringLiteral("Start");
    cboSpectrumStart.toolTip = QStringLiteral(" Start frequency for spectrum display in Mhz ");
    cboSpectrumStep.caption = QStringLiteral("0.5");
    cboSpectrumStep.toolTip = QStringLiteral(" Stepsize for sweep in Khz ");
    // With the step of 0.5 kHz above, a width of 100 kHz makes 200 steps; in 10 Hz units that is
    // 10000 / 50.
    cboSpectrumWidth.caption = QStringLiteral("100");
    cboSpectrumWidth.toolTip = QStringLiteral(" Width of sweep in Khz ");
    cboSpectrumWidth.items = QStringList{QStringLiteral("10"),  QStringLiteral("25"),  QStringLiteral("50"),
                                         QStringLiteral("75"),  QStringLiteral("100"), QStringLiteral("150"),
                                         QStringLiteral("200"), QStringLiteral("250"), QStringLiteral("300"),
                                         QStringLiteral("500"), QStringLiteral("1000")};
    Button(cmdStartSpectrum, QStringLiteral("Start"), QStringLiteral(" Start or restart a sweep "));
    Button(cmdStopSpectrum, QStringLiteral("Finish"), QStringLiteral(" Finished with using spectrum scan "));
    Button(cmdSpectrumResume, QStringLiteral("Resume"), QStringLiteral(" Resume a sweep "));
    txtSpectrumFreq.toolTip = QStringLiteral(" Frequency of hairline cross in spectrum display ");
    sldFrequency.max = 1000;
    // SpectrumPlot holds the lines but no background colour, so the background is set on the
    // control.
    picSpectrum.back = Colours::Black;

    frmMemoryTag.visible = false;
    txtMemoryTag.toolTip = QStringLiteral(" Memory tag of last channel recalled ");
    txtMemoryFreq.toolTip = QStringLiteral(" Frequency of last channel recalled ");
    lblMemoryMT.caption = QStringLiteral("Off Freq");
    lblMemoryMT.toolTip =
        QStringLiteral(" Off Frequency - actual frequency is not this channel. Click to re-tune. ");
    // Hidden by its own flag as well as the frame's, so setting frmMemoryTag visible does not by
    // itself turn on the off-frequency notice.
    lblMemoryMT.visible = false;
}

}  // namespace tarvik
