/*
 * Fills the settings dialog's control state with its fixed texts and choices before any stored
 * setting is applied. The constructor works through the dialog frame by frame, using one helper
 * for captions and tips and one for drop-down lists. Form_Load then adds the lists that depend on
 * the computer or the rig and chooses entries by comparing text, so the list texts here are also
 * the values it looks for.
 */
#include "settings/SettingsControls.h"

namespace tarvik {

namespace {

// Without a tip the control's toolTip is left as it was. For a text box the caption is the text it
// holds, so "" starts it empty.
void Caption(Ctl& c, const char* caption, const char* tip = nullptr)
{
    c.caption = QString::fromLatin1(caption);
    if (tip)
        c.toolTip = QString::fromLatin1(tip);
}

// A drop-down list; nothing chosen until the load chooses.
void List(Ctl& c, const char* tip, const QStringList& items = {})
{
    c.toolTip = QString::fromLatin1(tip);
    c.items = items;
    c.listIndex = -1;
}

}  // namespace

FrmSettingsControls::FrmSettingsControls() : caption(QStringLiteral(" TARVIK - Settings"))
{
    Caption(chkAutoMemoryGrid, "Auto open Memory Grid");
    Caption(cmdSetFiles, "Set files location");
    Caption(chkClearBuffer, "Clear Buffer", " Only used as a diagnostic aid. Normally un-ticked. ");
    Caption(chkAutoPowerOff, "Auto power off", " Automatically power off (FRG-100 only) ");
    Caption(chkAutoStart, "Auto start", " Automatically start talking to the rig at program start ");

    Caption(frmBands, "Customise the details of the Band buttons");
    Caption(frmBandDetails, "Band details");
    Caption(lblBandNumber, "Band Number");
    // The entries run from "1" to "13", so listIndex 0 stands for band 1 and listIndex 12 for band
    // 13.
    QStringList numbers;
    for (int n = 1; n <= 13; ++n)
        numbers << QString::number(n);
    List(cboBandNumber, " Band number to change ", numbers);
    Caption(lblMode, "Mode");
    List(cboMode, " Mode for this memory ");
    Caption(lblFreq, "Frequency (MHz)");
    Caption(txtFreq, "", " Frequency for this memory ");
    Caption(lblBandName, "Band name");
    Caption(txtBandName, "", " Name to show in the memory box ");
    Caption(frmRepeaterDetails, "Repeater details");
    Caption(optRepeaterShift[0], "Simplex");
    Caption(optRepeaterShift[1], "Minus shift");
    Caption(optRepeaterShift[2], "Plus shift");
    Caption(lblOffset, "Khz offset");
    Caption(txtOffset, "600");
    Caption(lblTone, "Tone");
    Caption(lblCTCSS, "CTCSS");
    List(cboCTCSS, "CTCSS frequency for this memory");
    Caption(chkEnc, "Enc only", "Encode on/off for this memory");
    Caption(chkDec, "Enc + Dec", "Decode on/off for this memory");
    Caption(cmdAccept, "&Set Band", " Set the definition of the band number ");
    Caption(cmdReset, "Clear &Band", " Clear the definition of the band number ");

    Caption(frmBankNames, "Customise the names of memory banks");
    // The array counts from 0 and the operator from 1: lblBank[0] reads "Bank 1" and lblBank[5]
    // "Bank 6".
    for (int i = 0; i < 6; ++i)
        lblBank[i].caption = QStringLiteral("Bank %1").arg(i + 1);
    txtBank[0].toolTip = QStringLiteral(" Name on bank change button face ");

    Caption(frmPorts, "Comm port, rig and screen settings");
    List(cboCommPort, " Comm port number ");
    Caption(lblCommSpeed, "Rig Speed");
    // Form_Load chooses a speed only when the stored text equals an entry in full: "9600,N,8,2" is
    // found, a bare "9600" leaves nothing chosen.
    List(cboCommSpeed, " Comm speed ",
         {QStringLiteral("4800,N,8,2"), QStringLiteral("9600,N,8,2"), QStringLiteral("19200,N,8,2"),
          QStringLiteral("38400,N,8,2"), QStringLiteral("57600,N,8,2")});
    Caption(lblRigType, "Rig");
    // OK hands the chosen text to ParseRigType and compares it with "Not set", so the spelling of
    // an entry matters beyond its display.
    List(
        cboRigType, " Rig type ",
        {QStringLiteral("Not set"), QStringLiteral("FT450"), QStringLiteral("FT817"),
         QStringLiteral("FT817ND"), QStringLiteral("FT847"), QStringLiteral("FT857"),
         QStringLiteral("FT857D"), QStringLiteral("FT897"), QStringLiteral("FT897D"), QStringLiteral("FT920"),
         QStringLiteral("FRG100"), QStringLiteral("FT1000MP"), QStringLiteral("VR5000")});
    Caption(lblScreenSize, "Window resize");
    List(
        cboScreenSize, " Window size ",
        {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large"), QStringLiteral("None")});
    Caption(lblFontScale, "Font Scale");
    List(cboFontScale, " Scale fonts according to window size ",
         {QStringLiteral("Yes"), QStringLiteral("No")});
    Caption(lblPelmora, "Pelmora settings");
    Caption(cmdGetPelmoraSettings, "Retrieve", " Retrieve Pelmora registry settings ");

    Caption(frmExtraPttPort, "Extra PTT port");
    Caption(lblExtraPttPort, "Port number");
    List(cboExtraPttPort, " Comm port number ");
    Caption(chkExtraPttPortEnabled, "Enable");
    // The order is fixed by the settings: OK stores the index of the checked option as
    // ExtraPttPortPins, 0 for DTR, 1 for RTS and 2 for Both.
    Caption(optExtraPttPort[0], "DTR");
    Caption(optExtraPttPort[1], "RTS");
    Caption(optExtraPttPort[2], "Both");

    Caption(cmdOK, "&OK");
    Caption(cmdCancel, "&Cancel");
}

}  // namespace tarvik
