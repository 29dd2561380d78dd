/*
 * Decides which memory rows of the grid are shown, and carries out the row commands and the grid's
 * own events. Row 0 holds the headings and memories start at row 1, so the loops and checks begin
 * there. A change in the filter bar leads to ApplyGridFilters, which tests each row and notes
 * whether a shown one is to be scanned; most filter values are also stored as settings. The row
 * commands check that a memory is current, ask for a target where they need one, change the rows
 * and, where positions or contents have moved, renumber them.
 */
#include "grid/GridFilters.h"

#include "grid/GridEditPanel.h"
#include "grid/GridGoTo.h"
#include "grid/GridSettings.h"
#include "grid/MemoriesCsv.h"
#include "grid/MemoryRecord.h"
#include "rig/FreqConvert.h"

#include <optional>

namespace tarvik::frmCsvMem {

namespace {

GridCtl& Grid(App& app)
{
    return app.st.csvMem.grdMemories;
}

bool RowPassesFrequency(App& app, const QString& rxText)
{
    CsvMemControls& w = app.st.csvMem;
    const Frequency rx = StrToFreq(app, rxText);
    auto bound = [&](const Ctl& box, bool lower) {
        // A blank or unreadable bound sets no limit. Both bounds are inclusive: a row at exactly
        // the lower or upper frequency passes.
        if (box.caption.isEmpty())
            return true;
        const Frequency b = StrToFreq(app, box.caption);
        return b == -1 || (lower ? rx >= b : rx <= b);
    };
    return bound(w.txtFreqLo, true) && bound(w.txtFreqHi, false);
}

bool RowPasses(App& app, int i)
{
    CsvMemControls& w = app.st.csvMem;
    const GridCtl& g = w.grdMemories;
    const bool group0 = w.chkFilter[0].Checked();
    const bool group1 = w.chkFilter[1].Checked();
    // The two group filters widen each other: with both ticked, a row in either group passes. The
    // mode and frequency filters narrow the result further.
    if (group0 || group1) {
        const QString group = g.TextMatrix(i, colGroup);
        if (!((group0 && w.cboShow[0].caption == group) || (group1 && w.cboShow[1].caption == group)))
            return false;
    }
    if (w.chkFilter[3].Checked()) {
        QString t = w.cboModeFilter.caption;
        if (t != QLatin1String("All")) {
            // The mode is matched as a part of the row's mode text, so SB finds both LSB and USB.
            if (t == QLatin1String("SSB"))
                t = QStringLiteral("SB");
            if (!g.TextMatrix(i, colRxMode).contains(t, Qt::CaseInsensitive))
                return false;
        }
    }
    return !w.chkFilter[4].Checked() || RowPassesFrequency(app, g.TextMatrix(i, colRxFreq));
}

// MHz with three decimals: 145.5 becomes 145.500, 0.5 MHz .500.
QString KhzText(QChar mark, Frequency f)
{
    // Frequencies count tens of hertz, so dividing by 100 gives kHz. For 7.005 MHz, 700500 becomes
    // 7005, which splits into 7 and 5; the padding turns the 5 into 005.
    const int64_t khz = DivRoundHalfEven(f, 100);
    const int64_t mhz = khz / 1000;
    return (mhz > 0 ? QString::number(mhz) : QString()) + mark +
           QString::number(khz % 1000).rightJustified(3, QLatin1Char('0'));
}

bool ValidateBound(App& app, Ctl& box, const QString& key)
{
    box.caption = box.caption.trimmed();
    // A blank box is valid: it is stored as blank and lifts that limit.
    if (!box.caption.isEmpty()) {
        const Frequency f = StrToFreq(app, box.caption);
        if (f == -1) {
            box.caption.clear();
            return false;
        }
        if (!CheckFrequencyRange(app, f)) {
            Tell(app, QStringLiteral("Frequency is outside the range of the rig"));
            return false;
        }
        // The text is rewritten before it is stored, so the setting and the filter pass both use
        // the tidied form.
        box.caption = KhzText(app.st.app.DecimalSeparator, f);
    }
    StoreSetting(app, key, box.caption);
    ApplyGridFilters(app);
    return true;
}

// The memory number typed for copy, move or swap: digits only, within the
// grid and not the current row; nothing when the command is to end.
std::optional<int> AskMemoryNumber(App& app, const QString& prompt, QString* answer = nullptr)
{
    const GridCtl& g = Grid(app);
    const QString typed = app.pf.prompter->InputBox(prompt, app.st.app.Title, QString());
    if (typed.isEmpty())
        return std::nullopt;
    // Nine digits at most keep the value within an int: 999999999 fits, while ten digits might
    // not. A blank answer has already ended the command without a beep.
    bool digits = typed.size() <= 9;
    for (QChar c : typed)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int value = digits ? typed.toInt() : 0;
    if (!digits || value < 1 || value > g.Rows() - 1 || value == g.row) {
        app.pf.prompter->Beep();
        Tell(app,
             QStringLiteral("Memory number must be numeric, within the grid, and different to the source"));
        return std::nullopt;
    }
    if (answer)
        *answer = typed;
    return value;
}

bool HasCurrentMemory(App& app)
{
    const GridCtl& g = Grid(app);
    return g.row >= 1 && g.row < g.Rows();
}

}  // namespace

void ApplyGridFilters(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    // Reading a frequency can raise a message box, and events handled during it may call this
    // again. The inner call returns at once and the outer pass finishes the rows.
    if (w.ApplyingFilters)
        return;
    w.ApplyingFilters = true;
    app.st.scan.GridHasScanMemories = false;
    GridCtl& g = w.grdMemories;
    for (int i = 1; i < g.Rows(); ++i) {
        const bool shown = RowPasses(app, i);
        g.SetRowHidden(i, !shown);
        // Only shown rows count, so a filter that hides every row marked Y leaves the flag false.
        if (shown && g.TextMatrix(i, colScan) == QLatin1String("Y"))
            app.st.scan.GridHasScanMemories = true;
    }
    w.ApplyingFilters = false;
}

void RenumberGridRows(App& app)
{
    GridCtl& g = Grid(app);
    for (int i = 1; i < g.Rows(); ++i)
        g.SetTextMatrix(i, colMemory, QString::number(i));
    // Comes after the loop because the caption is read from the number cell that the loop has just
    // written.
    FollowEditedRow(app);
}

void cboModeFilter_Click(App& app)
{
    ApplyGridFilters(app);
    StoreSetting(app, QStringLiteral("ModeFilter"), app.st.csvMem.cboModeFilter.caption);
}

void cboShow_Click(App& app, int /*index*/)
{
    ApplyGridFilters(app);
}

void cboShow_Validate(App& app, int index)
{
    // The mask keeps the index within the two group boxes. Capitals are needed because RowPasses
    // compares the group exactly.
    Ctl& box = app.st.csvMem.cboShow[static_cast<size_t>(index & 1)];
    SetComboText(box, box.caption.toUpper());
    StoreSetting(app, QStringLiteral("Show%1").arg(index & 1), box.caption);
}

void chkFilter_Click(App& app, int index)
{
    ApplyGridFilters(app);
    StoreSetting(app, QStringLiteral("Filter%1").arg(index),
                 QString::number(app.st.csvMem.chkFilter[static_cast<size_t>(index)].value));
}

bool SetFilter(App& app, int index, bool ticked)
{
    Ctl& box = app.st.csvMem.chkFilter[static_cast<size_t>(index)];
    // A box already in the wanted state runs nothing, which spares a filter pass and a stored
    // setting.
    if (box.Checked() == ticked)
        return false;
    box.value = ticked ? 1 : 0;
    chkFilter_Click(app, index);
    return true;
}

void mnuClearFilters_Click(App& app)
{
    // These are the indexes that RowPasses looks at. Each box that changes stores its own setting;
    // the pass afterwards covers the case where none was ticked.
    for (int k : {0, 1, 3, 4})
        SetFilter(app, k, false);
    ApplyGridFilters(app);
}

bool ValidateFreqLo(App& app)
{
    return ValidateBound(app, app.st.csvMem.txtFreqLo, QStringLiteral("FreqLo"));
}

bool ValidateFreqHi(App& app)
{
    return ValidateBound(app, app.st.csvMem.txtFreqHi, QStringLiteral("FreqHi"));
}

void txtFreqLo_GotFocus(App& app)
{
    ++app.st.csvMem.txtFreqLo.selectSerial;
}

void txtFreqHi_GotFocus(App& app)
{
    ++app.st.csvMem.txtFreqHi.selectSerial;
}

void mnuRenumber_Click(App& app)
{
    RenumberGridRows(app);
}

void mnuCopy_Click(App& app)
{
    if (!HasCurrentMemory(app))
        return;
    GridCtl& g = Grid(app);
    const int source = g.row;
    QString answer;
    const QString prompt = QStringLiteral("This will copy Memory ") + g.TextMatrix(source, colMemory) +
                           QStringLiteral(" to the memory location you specify below");
    if (!AskMemoryNumber(app, prompt, &answer))
        return;
    int target = -1;
    // The target is the first row whose number cell has the typed text, so the number shown in the
    // grid decides and not the position.
    for (int i = 1; i < g.Rows() && target < 0; ++i)
        if (g.TextMatrix(i, colMemory) == answer)
            target = i;
    if (target < 0) {
        app.pf.prompter->Beep();
        Tell(app,
             QStringLiteral("Memory number must be numeric, within the grid, and different to the source"));
        return;
    }
    if (!g.TextMatrix(target, colRxFreq).isEmpty() &&
        Ask(app,
            QStringLiteral("Target memory number ") + answer + QStringLiteral(" is not Empty") + kCrLf +
                QStringLiteral("Do you wish to continue?"),
            MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // Starts after the number column, so the target keeps its own number.
    for (int c = colRxFreq; c < kMemoryColumns; ++c)
        g.SetTextMatrix(target, c, g.TextMatrix(source, c));
}

void mnuInsertAbove_Click(App& app)
{
    if (!HasCurrentMemory(app))
        return;
    Grid(app).AddItem(Grid(app).row);
    RenumberGridRows(app);
}

void mnuMove_Click(App& app)
{
    if (!HasCurrentMemory(app))
        return;
    GridCtl& g = Grid(app);
    int s = g.row;
    const QString prompt =
        QStringLiteral("This will move Memory %1 to the memory location you specify below").arg(s);
    const auto typed = AskMemoryNumber(app, prompt);
    if (!typed)
        return;
    int t = *typed;
    // A new row is inserted before the old one is removed, and that shifts one of the two
    // positions. Moving 5 to 2 inserts at 2, so the source is now at 6. Moving 2 to 5 inserts at
    // 6, and removing row 2 brings the new row back to 5. Either way the memory ends at the number
    // typed.
    if (t < s)
        ++s;
    else
        ++t;
    g.AddItem(t);
    for (int c = 0; c < kMemoryColumns; ++c)
        g.SetTextMatrix(t, c, g.TextMatrix(s, c));
    g.RemoveItem(s);
    RenumberGridRows(app);
    // The current cell stays with the moved memory.
    g.row = *typed;
}

void mnuSwap_Click(App& app)
{
    if (!HasCurrentMemory(app))
        return;
    GridCtl& g = Grid(app);
    const int s = g.row;
    const QString prompt =
        QStringLiteral("This will swap Memory %1 with the memory number you specify below").arg(s);
    const auto t = AskMemoryNumber(app, prompt);
    if (!t)
        return;
    // The contents change places but the number cells do not, and the current row stays where it
    // was.
    for (int c = colRxFreq; c < kMemoryColumns; ++c) {
        const QString a = g.TextMatrix(s, c);
        g.SetTextMatrix(s, c, g.TextMatrix(*t, c));
        g.SetTextMatrix(*t, c, a);
    }
    RenumberGridRows(app);
}

void grdMemories_RowColChange(App& app)
{
    GridCtl& g = Grid(app);
    // Only the columns from scan to description can be edited in place; the others are changed
    // through the edit panel. On the heading row the flag is left unchanged.
    if (g.row != 0)
        g.editable = g.col >= colScan && g.col <= colDescription;
}

void grdMemories_Click(App& app)
{
    grdMemories_RowColChange(app);
}

void SetCurrentCell(App& app, int row, int col)
{
    GridCtl& g = Grid(app);
    // The inner qMax keeps the upper limit from falling below 0 in a grid without rows or columns.
    g.row = qBound(0, row, qMax(0, g.Rows() - 1));
    g.col = qBound(0, col, qMax(0, g.Cols() - 1));
    grdMemories_RowColChange(app);
}

void grdMemories_DblClick(App& app)
{
    const int col = Grid(app).col;
    // The two outer columns tune the radio to the memory; a double click anywhere between them
    // opens the edit panel.
    if (col == colMemory || col == colDescription)
        mnuGoTo_Click(app);
    else
        mnuEdit_Click(app);
}

void grdMemories_KeyUp(App& app, int keyCode)
{
    GridCtl& g = Grid(app);
    // Moving outwards from the first or last column tunes to the memory, like a double click
    // there.
    if ((keyCode == 37 && g.col == colMemory) || (keyCode == 39 && g.col == colDescription)) {
        mnuGoTo_Click(app);
        return;
    }
    if (keyCode != 46 && keyCode != 110)
        return;
    // The count includes the heading row, so fewer than 3 rows means that at most one memory is
    // left.
    if (g.Rows() < 3) {
        Tell(app, QStringLiteral("Must have at least 1 memory in the grid"));
        return;
    }
    if (!HasCurrentMemory(app))
        return;
    if (Ask(app, QStringLiteral("Delete memory %1 ?").arg(g.row), MsgButtons::YesNoCancel) != MsgResult::Yes)
        return;
    g.RemoveItem(g.row);
    RenumberGridRows(app);
}

bool grdMemories_ValidateEdit(App& /*app*/, int /*row*/, int col, QString& text)
{
    // True refuses the text. Scan must be Y or N and cannot be blank; a group may be blank or one
    // valid code; a description is cleaned and then accepted.
    switch (col) {
        case colScan:
            text = text.toUpper();
            return text != QLatin1String("Y") && text != QLatin1String("N");
        case colGroup:
            text = text.toUpper();
            return text.size() > 1 || (text.size() == 1 && !kGroupCodes.contains(text));
        case colDescription:
            SanitiseCsvText(text);
            return false;
        default:
            return false;
    }
}

void grdMemories_AfterEdit(App& app)
{
    ++Grid(app).autoSizeSerial;
}

}  // namespace tarvik::frmCsvMem
