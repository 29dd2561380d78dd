/*
 * Runs the panel that edits one memory of the grid. A row is copied into the panel's boxes, the
 * click procedures keep boxes that depend on each other in step, the validators check and reformat
 * what was typed, and OK writes the boxes back to the row. Between opening and OK the row is known
 * by its key in EditRowKey, not by its position, because rows can shift meanwhile. The grid, the
 * filter bar and the row commands are switched off while the panel is shown, and both OK and
 * Cancel end by switching them on again.
 */
#include "grid/GridEditPanel.h"

#include "grid/GridSettings.h"
#include "grid/MemoriesCsv.h"
#include "grid/MemoryRecord.h"
#include "rig/FreqConvert.h"

namespace tarvik::frmCsvMem {

namespace {

// Decides which tone box goes with a decode text: the DCS box for these two words, the CTCSS box
// for any other text that is not blank. Loading and OK both rely on it, so a tone returns from the
// box it was put in.
bool IsDcsKind(const QString& kind)
{
    return kind == QLatin1String("DCS") || kind == QLatin1String("DEN");
}

// Empties a box as it sets its enabled state, so that a box switched off cannot leave an old
// choice for OK to write into the row.
void Clear(Ctl& box, bool enabled)
{
    SetComboText(box, QString());
    box.enabled = enabled;
}

void OutOfRange(App& app)
{
    Tell(app, QStringLiteral("Frequency is outside the range of the rig"));
}

QString EditingCaption(const GridCtl& g, int row)
{
    return QStringLiteral("Editing memory ") + g.TextMatrix(row, colMemory);
}

}  // namespace

void mnuEdit_Click(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    const GridCtl& g = w.grdMemories;
    // Row 0 holds the headings. LoadEditPanel reads the current row without a check of its own, so
    // this test has to come first.
    if (g.row < 1 || g.row >= g.Rows())
        return;
    LoadEditPanel(app);
    w.lblEditing.caption = EditingCaption(g, g.row);
    ShowEditPanel(app);
}

void FollowEditedRow(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    const GridCtl& g = w.grdMemories;
    // The number is read from the row that now bears the key; a row that has gone gives less than
    // 1 and the caption stays as it is.
    const int r = g.FindRowKey(w.EditRowKey);
    if (w.frmEdit.visible && r >= 1)
        w.lblEditing.caption = EditingCaption(g, r);
}

void LoadEditPanel(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    const GridCtl& g = w.grdMemories;
    auto cell = [&](int c) { return g.TextMatrix(g.row, c); };
    // OK finds the row again by this key, even if its position has changed by then.
    w.EditRowKey = g.RowKey(g.row);
    w.txtFreqTX.caption = cell(colTxFreq);
    w.txtFreqRX.caption = cell(colRxFreq);
    SetComboText(w.cboMode, cell(colRxMode));
    SetComboText(w.cboTXMode, cell(colTxMode));
    SetComboText(w.cboShift, cell(colShift));
    // Any text other than Name, a blank included, selects the frequency button.
    const bool byName = cell(colShow) == QLatin1String("Name");
    w.optName[0].value = byName ? 1 : 0;
    w.optName[1].value = byName ? 0 : 1;
    w.txtName.caption = cell(colName);
    w.cboTXMode.enabled = w.cboShift.caption == QLatin1String("Split");
    SetComboText(w.cboDecode, cell(colDecode));
    // The grid has a single tone column for both kinds of tone. Both boxes are emptied first, then
    // only the one that fits the decode text is filled; with no decode text both stay blank.
    SetComboText(w.cboDCS, QString());
    SetComboText(w.cboCTCSS, QString());
    if (!w.cboDecode.caption.isEmpty())
        SetComboText(IsDcsKind(w.cboDecode.caption) ? w.cboDCS : w.cboCTCSS, cell(colTone));
    // Runs after mode, decode and tone are loaded, since it judges by the first two and blanks
    // what does not apply. A row in LSB with a decode text therefore shows empty tone boxes, and
    // OK would store them empty.
    UpdateToneControls(app);
    w.txtDescription.caption = cell(colDescription);
    w.chkScan.value = cell(colScan) == QLatin1String("Y") ? 1 : 0;
    w.txtGroup.caption = cell(colGroup);
}

namespace {

// The panel and the filter bar take each other's place; the grid and the
// commands that would leave the panel are off while it is shown.
void ShowPanel(App& app, bool shown)
{
    CsvMemControls& w = app.st.csvMem;
    w.grdMemories.enabled = !shown;
    w.mnuEdit.enabled = !shown;
    w.cmdEditOK.enabled = shown;
    w.cmdEditCancel.enabled = shown;
    w.frmEdit.visible = shown;
    w.frmMainControl.visible = !shown;
    // Edit and Exit are switched by name because the shared list below does not hold them.
    w.mnuExit.enabled = !shown;
    for (Ctl* m : CommandsOffWhileEditing(w))
        m->enabled = !shown;
}

}  // namespace

// The pointers lead into w and are good only as long as it lives. The size is part of the type: a
// command added here needs a larger number in the header too, and a number larger than the list
// would leave null pointers that ShowPanel follows.
std::array<Ctl*, 7> CommandsOffWhileEditing(CsvMemControls& w)
{
    return {&w.mnuNewGrid,     &w.mnuAddCSV, &w.mnuRenumber, &w.mnuCopy,
            &w.mnuInsertAbove, &w.mnuMove,   &w.mnuSwap};
}

void ShowEditPanel(App& app)
{
    ShowPanel(app, true);
}

void HideEditPanel(App& app)
{
    ShowPanel(app, false);
}

void UpdateToneControls(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    // Only the first two letters count, so every mode that begins with FM keeps its tones. In any
    // other mode all three boxes are emptied, not just disabled.
    if (w.cboMode.caption.left(2) != QLatin1String("FM")) {
        Clear(w.cboDCS, false);
        Clear(w.cboCTCSS, false);
        Clear(w.cboDecode, false);
        return;
    }
    w.cboDecode.enabled = true;
    const QString kind = w.cboDecode.caption.left(3);
    if (kind == QLatin1String("CTC")) {
        Clear(w.cboDCS, false);
        w.cboCTCSS.enabled = true;
    } else if (IsDcsKind(kind)) {
        Clear(w.cboCTCSS, false);
        w.cboDCS.enabled = true;
    } else {
        // With no tone kind chosen both tone boxes are off, while the decode box stays open so
        // that a kind can be picked.
        Clear(w.cboDCS, false);
        Clear(w.cboCTCSS, false);
    }
}

void cmdEditOK_Click(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    GridCtl& g = w.grdMemories;
    // The row may have moved (a row added from the main window) or gone.
    const int r = g.FindRowKey(w.EditRowKey);
    if (r < 1) {
        cmdEditCancel_Click(app);
        return;
    }
    // A memory needs a receive frequency: the panel stays open, the box's focus counter goes up
    // and nothing has been written yet.
    if (w.txtFreqRX.caption.isEmpty()) {
        ++w.txtFreqRX.focusSerial;
        return;
    }
    if (w.cboMode.caption.isEmpty())
        SetComboText(w.cboMode, QStringLiteral("LSB"));
    const QString& decode = w.cboDecode.caption;
    // The tone comes from the box that the decode text selects and stays blank when there is no
    // decode text.
    QString tone;
    if (IsDcsKind(decode))
        tone = w.cboDCS.caption;
    else if (!decode.isEmpty())
        tone = w.cboCTCSS.caption;
    // The group is a letter or a digit, as in a memories file: anything else is group 0.
    QString group = w.txtGroup.caption.left(1).toUpper();
    // A blank group stays blank. Of longer text only the first character counts: "bx" becomes B.
    if (!group.isEmpty() && !kGroupCodes.contains(group))
        group = QStringLiteral("0");
    // No return lies between here and the last cell, so the row is either written whole or left
    // untouched. It is row r, found by key, and not the grid's current row.
    g.SetTextMatrix(r, colRxFreq, w.txtFreqRX.caption);
    g.SetTextMatrix(r, colTxFreq, w.txtFreqTX.caption);
    g.SetTextMatrix(r, colRxMode, w.cboMode.caption);
    g.SetTextMatrix(r, colTxMode, w.cboTXMode.caption);
    g.SetTextMatrix(r, colShift, w.cboShift.caption);
    g.SetTextMatrix(r, colDecode, decode);
    g.SetTextMatrix(r, colShow, w.optName[0].Checked() ? QStringLiteral("Name") : QStringLiteral("Freq"));
    // A line break pasted into a box is no part of a memory's one-line texts.
    QString name = w.txtName.caption;
    QString description = w.txtDescription.caption;
    BlankControlCharacters(name);
    BlankControlCharacters(description);
    g.SetTextMatrix(r, colName, name);
    g.SetTextMatrix(r, colTone, tone);
    g.SetTextMatrix(r, colDescription, description);
    g.SetTextMatrix(r, colGroup, group);
    g.SetTextMatrix(r, colScan, w.chkScan.Checked() ? QStringLiteral("Y") : QStringLiteral("N"));
    HideEditPanel(app);
    // HideEditPanel has to come first: the grid is disabled until then and could not take the
    // focus.
    ++g.focusSerial;
    ++g.autoSizeSerial;
}

void cmdEditCancel_Click(App& app)
{
    HideEditPanel(app);
    ++app.st.csvMem.grdMemories.focusSerial;
}

void cboShift_Click(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    if (w.cboShift.caption == QLatin1String("Split")) {
        w.cboTXMode.enabled = true;
        // A split starts with the transmit mode equal to the receive mode, and the operator may
        // then change it. Any other shift has no transmit mode of its own.
        SetComboText(w.cboTXMode, w.cboMode.caption);
    } else {
        Clear(w.cboTXMode, false);
    }
}

void cboMode_Click(App& app)
{
    UpdateToneControls(app);
}

void cboDecode_Click(App& app)
{
    UpdateToneControls(app);
}

bool ValidateFreqRX(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    const QString text = w.txtFreqRX.caption;
    // A blank box or the word Empty is a valid entry for an unused memory; the transmit box is
    // cleared with it.
    if (text.isEmpty() || text == QLatin1String("Empty")) {
        w.txtFreqTX.caption.clear();
        return true;
    }
    const Frequency f = StrToFreq(app, text);
    // Unreadable text is removed, whereas a readable frequency outside the range stays in the box
    // to be corrected.
    if (f == -1) {
        w.txtFreqRX.caption.clear();
        return false;
    }
    if (!CheckFrequencyRange(app, f)) {
        OutOfRange(app);
        return false;
    }
    w.txtFreqRX.caption = FreqToText(app, f);
    // Without a shift the transmit box is refilled with the default offset for the new frequency.
    // With Plus, Minus or Split it holds the operator's own entry and is left alone.
    if (w.cboShift.caption == QLatin1String("Simplex") || w.cboShift.caption.isEmpty()) {
        SetComboText(w.cboShift, QStringLiteral("Simplex"));
        w.txtFreqTX.caption = DefaultRepeaterOffset(app, f);
    }
    return true;
}

bool ValidateFreqTX(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    Frequency f = -1;
    if (!w.txtFreqTX.caption.isEmpty()) {
        f = StrToFreq(app, w.txtFreqTX.caption);
        if (f == -1) {
            w.txtFreqTX.caption.clear();
            return false;
        }
    } else {
        const QString& rx = w.txtFreqRX.caption;
        // With no receive frequency there is nothing to derive an offset from, so the blank box is
        // accepted.
        if (rx.isEmpty() || rx == QLatin1String("Empty"))
            return true;
        const Frequency rxf = StrToFreq(app, rx, true);
        if (rxf == -1)
            return true;
        w.txtFreqTX.caption = DefaultRepeaterOffset(app, rxf);
        f = StrToFreq(app, w.txtFreqTX.caption);
        if (f == -1)
            return false;
    }
    // Only in Split does this box hold a frequency to transmit on. Otherwise it holds an offset,
    // such as 0.6 MHz, which the rig's range does not apply to.
    if (w.cboShift.caption == QLatin1String("Split") && !CheckFrequencyRange(app, f)) {
        OutOfRange(app);
        return false;
    }
    w.txtFreqTX.caption = FreqToText(app, f);
    return true;
}

bool ValidateName(App& app)
{
    Ctl& box = app.st.csvMem.txtName;
    QString text = box.caption;
    SanitiseCsvText(text);
    box.caption = text.trimmed();
    // The length is taken after cleaning and trimming, so blanks around a name of 8 characters do
    // not count against it.
    if (box.caption.size() >= 9) {
        Tell(app, QStringLiteral("Name cannot be more than 8 characters"));
        return false;
    }
    return true;
}

}  // namespace tarvik::frmCsvMem
