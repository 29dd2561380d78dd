/*
 * Sets the captions, tips, ranges and colours that the main window's core controls start with. Two
 * helpers keep the status lamps and the delay sliders uniform; the remaining controls are filled
 * in one by one. Controls not mentioned, such as txtVfoA and txtMode, keep the defaults of Ctl.
 */
#include "state/form1/Form1Core.h"

namespace tarvik {

namespace {

// The value is not checked against the range here, so a caller must pass one that fits, as
// sldExtra does with 50 in 50 to 200.
void Slider(Ctl& c, int min, int max, int value, const QString& tip)
{
    c.min = min;
    c.max = max;
    c.value = value;
    c.toolTip = tip;
    c.visible = false;  // shown with the "Delays" box
}

void Lamp(Ctl& c, const QString& caption, const QString& tip)
{
    c.caption = caption;
    c.toolTip = tip;
    c.back = Colours::White;
}

}  // namespace

Form1Core::Form1Core()
{
    chkOnOff.caption = QStringLiteral("&On/Off");
    chkOnOff.toolTip = QStringLiteral(" CAT on/off ");
    lblTimeoutCount.caption = QStringLiteral("0");
    lblTimeoutCount.toolTip = QStringLiteral(" Number of receive timeouts from rig ");
    lblUTC.caption = QStringLiteral("00:00:00");
    cmdTenMinCounter.caption = QStringLiteral("10 Mins");

    cmdGoTo.caption = QStringLiteral("GoTo =>");
    txtShowLargeGoTo.visible = false;
    lblRigMode.caption = QStringLiteral("VFO A");

    // Both bars end at 31, so the threshold in pbarGotSignal is on the same scale as the S-meter
    // reading.
    pbarSmeter.max = 31;
    pbarSmeter.toolTip = QStringLiteral(" S-Meter ");
    pbarGotSignal.max = 31;
    pbarGotSignal.toolTip = QStringLiteral(" S-meter level that indicates got a signal ");
    Label1.caption = QStringLiteral("..1...3...5...7...9   20  40 60");

    Lamp(lblTX, QStringLiteral("TX"), QStringLiteral(" PTT On "));
    Lamp(lblRX, QStringLiteral("RX"), QStringLiteral(" Busy "));
    Lamp(lblSQL, QStringLiteral("SQL"), QStringLiteral(" Squelch On "));
    Lamp(lblDISC, QStringLiteral("DISC"), QStringLiteral(" Discriminator centred "));
    Lamp(lblDCS, QStringLiteral("DCS"), QStringLiteral(" CTCSS/DCS code matched "));
    // The empty braces pass a null QString: these two lamps get no tip.
    Lamp(lblEnc, QStringLiteral("Enc"), {});
    Lamp(lblDec, QStringLiteral("Dec"), {});
    lblCTCSSFreq.caption = QStringLiteral("Freq");

    chkSliders.caption = QStringLiteral("Delays");
    Slider(sldCMDdelay, 0, 125, 0, QStringLiteral(" Delay after sending command to rig "));
    Slider(sldSmeterDelay, 0, 125, 50, QStringLiteral(" Delay before read S-meter to allow AGC to recover "));
    Slider(sldExtra, 50, 200, 50, QStringLiteral(" Delay after sending command to rig "));
    lblCmdDelay.caption = QStringLiteral(" Cmd Delay");
    lblAGCdelay.caption = QStringLiteral(" Smeter Delay");
    lblExtra.caption = QStringLiteral(" Extra Delay");
    // Slider hides the sliders but not their labels; without this line the three labels would
    // stand alone while the sliders are hidden.
    lblCmdDelay.visible = lblAGCdelay.visible = lblExtra.visible = false;
}

}  // namespace tarvik
