/*
 * Sets the starting state of the tuning, VFO, transmit and transverter controls: mostly captions
 * and tooltips, plus a scroll position, one disabled button and one hidden frame. Controls that
 * are not named in the constructor, such as cmdBand and grdTuning, keep the defaults of Ctl.
 */
#include "state/form1/Form1Tuning.h"

namespace tarvik {

Form1Tuning::Form1Tuning()
{
    // Seven texts for the twelve elements of Command2: indexes 7 to 11 keep their default caption.
    // By Qt's convention the ampersand marks the access key, so "CW(&R)" uses R because "&CW"
    // already uses C.
    const char* modes[] = {"&LSB", "&USB", "&CW", "&FM", "&AM", "CW(&R)", "&Narrow"};
    for (int i = 0; i < 7; ++i)
        Command2[i].caption = QString::fromLatin1(modes[i]);
    Command2[6].toolTip = QStringLiteral("Add Narrow to selected mode");

    cmdMhzPlus.caption = QStringLiteral("+1Mhz");
    cmdMhzMinus.caption = QStringLiteral("-1Mhz");
    // Starts at half of max, which leaves 500 steps of travel before the upper end.
    VScroll1.max = 1000;
    VScroll1.value = 500;

    cmdShiftMinus.caption = QStringLiteral("RPT -");
    cmdShiftSimplex.caption = QStringLiteral("Simplex");
    cmdShiftPlus.caption = QStringLiteral("+ RPT");
    cmdVFOtoggle.caption = QStringLiteral("VFO A/B");
    cmdVFOSEqual.caption = QStringLiteral("VFO A=B");
    cmdVFOBOff.caption = QStringLiteral("VFOB Off");
    chkSplit.caption = QStringLiteral("Split");
    lblVFOB.toolTip = QStringLiteral(" VFO-B frequency ");
    lblModeB.toolTip = QStringLiteral(" VFO-B mode ");
    lblTxRx.toolTip = QStringLiteral(" VFO-B Tx/Rx ");

    chkTransmitEnable.caption = QStringLiteral("TX");
    cmdTxRx.caption = QStringLiteral("TX/RX");
    cmdTxRx.enabled = false;

    frmXvtr.caption = QStringLiteral("Transverter");
    frmXvtr.visible = false;
    txtXvtr.toolTip = QStringLiteral(" Final transverter frequency ");
    txtXvtrBase.toolTip = QStringLiteral(" Transverter base frequency ");
    // The index carries the sign: 0 adds the rig frequency to the base, 1 subtracts it.
    optXvtr[0].caption = QStringLiteral("Plus");
    optXvtr[0].toolTip = QStringLiteral(" Add rig frequency to base frequency ");
    optXvtr[1].caption = QStringLiteral("Minus");
    optXvtr[1].toolTip = QStringLiteral(" Subtract rig frequency from base frequency ");
}

}  // namespace tarvik
