/*
 * Gives the memory grid window's controls their starting captions, tool tips, list entries and
 * visibility when the state object is made. Everything is set once in the constructor through the
 * helper Set, and nothing here reads the store or the radio. Controls not mentioned keep the
 * defaults of Ctl.
 */
#include "state/CsvMemControls.h"

namespace tarvik {

namespace {

// Replaces both texts, so leaving out tip empties the tool tip. Visibility, the enabled flag and
// items are left alone.
void Set(Ctl& c, const char* caption, const char* tip = "")
{
    c.caption = QString::fromLatin1(caption);
    c.toolTip = QString::fromLatin1(tip);
}

}  // namespace

CsvMemControls::CsvMemControls() : caption(QStringLiteral(" TARVIK - Memory Grid"))
{
    Set(chkFilter[0], "", " Enable/disable the Show Groups filter on the left ");
    Set(chkFilter[1], "", " Enable/disable the Show Groups filter on the left ");
    // The unused element stays in the array so that the mode and Lo/Hi filters keep indexes 3 and
    // 4.
    chkFilter[2].visible = false;
    Set(chkFilter[3], "", " Enable/disable Show Mode filter ");
    Set(chkFilter[4], "", " Enable/disable Lo/Hi filter ");
    QStringList groups;
    for (char c = '0'; c <= '9'; ++c)
        groups << QString(QLatin1Char(c));
    for (char c = 'A'; c <= 'Z'; ++c)
        groups << QString(QLatin1Char(c));
    // Both boxes get the same 36 one-character codes, digits first: index 9 is "9" and index 10 is
    // "A".
    for (Ctl& box : cboShow) {
        Set(box, "", " Show if group code matches ");
        box.items = groups;
    }
    Set(cboModeFilter, "", " Show only this mode ");
    Set(txtFreqLo, "", " Lowest frequency to show ");
    Set(txtFreqHi, "", " Highest frequency to show ");
    Set(cmdGoTo, "GoTo", " GoTo selected memory (F2) ");

    frmEdit.visible = false;
    Set(lblEditing, "Editing Memory");
    Set(txtFreqRX, "", " Receive frequency ");
    Set(txtFreqTX, "", " Transmit frequency or offset ");
    Set(cboMode, "", " RX Operating mode ");
    Set(cboShift, "", " Shift direction, or Split mode ");
    Set(cboTXMode, "", " TX Operating mode ");
    Set(cboDecode, "", " Encoding/decoding method ");
    Set(cboCTCSS, "", " CTCSS frequency ");
    Set(cboDCS, "", " DCS code ");
    Set(optName[0], "Name");
    Set(optName[1], "Freq");
    Set(chkScan, "Scan");
    Set(txtDescription, "", " Description ");
    Set(cmdEditOK, "OK", " Accept the memory changes made ");
    Set(cmdEditCancel, "Cancel", " Abort the memory changes made ");
    // The enabled flags are separate from the frame's visibility, so making frmEdit visible does
    // not by itself change them.
    cmdEditOK.enabled = false;
    cmdEditCancel.enabled = false;

    // In the menu captions the ampersand marks the access key, as the x in "E&xit".
    Set(mnuNewGrid, "&New memory grid");
    Set(mnuAddCSV, "&Add a CSV file to grid");
    Set(mnuPrint, "&Print");
    Set(mnuSaveCSV, "&Save All as a CSV file");
    Set(mnuSaveFiltered, "Save &Filtered as a CSV file");
    Set(mnuGoTo, "&GoTo");
    Set(mnuExit, "E&xit");
    Set(mnuEdit, "&Edit");
    Set(mnuRenumber, "&Renumber");
    Set(mnuCopy, "&Copy");
    Set(mnuInsertAbove, "&Insert above");
    Set(mnuMove, "&Move");
    Set(mnuSwap, "&Swap");
    Set(mnuClearFilters, "&Clear all filters");
}

}  // namespace tarvik
