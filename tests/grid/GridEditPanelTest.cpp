/*
 * Exercises the panel that edits one memory of the grid, calling its click handlers and field
 * checks directly on a fixture application. Each test starts with a loaded grid, numbered rows, a
 * current cell and an open panel, because Edit takes its row from the current cell. Tests then
 * change control captions, run the handler that reacts to the change, and finish with OK or Cancel
 * where the row matters. Results are read back from the controls, the grid texts and the messages
 * recorded by the prompter. Setting a caption and running its handler are separate steps here, so
 * their order counts.
 */
#include "grid/GridEditPanel.h"
#include "grid/GridFilters.h"
#include "grid/GridFixture.h"
#include "grid/GridSettings.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::GridApp;
using test::Memory;
namespace G = frmCsvMem;

// Opens the panel on a grid holding just the given row. Renumbering comes before Edit because the
// panel's caption quotes the memory number, and the current cell must be on row 1 for Edit to load
// that row.
struct Panel : GridApp {
    explicit Panel(const QStringList& row)
    {
        Load();
        Rows({row});
        G::RenumberGridRows(t.app);
        G::SetCurrentCell(t.app, 1, 1);
        G::mnuEdit_Click(t.app);
    }
};

// An FM repeater row with a CTCSS tone, so that the tone, shift and name controls all have
// something to show. The first cell is blank because renumbering fills in the memory number.
const QStringList kToneRow{"",     "145.00000", "FM",  "Minus", ".60000", "",    "CTCSS Enc+Dec",
                           "88.5", "Name",      "Rpt", "N",     "B",      "Town"};

TEST(GridEditPanel, EditLoadsTheRowAndTakesTheFilterBarsPlace)
{
    Panel p(kToneRow);
    CsvMemControls& w = p.W();
    EXPECT_EQ(w.lblEditing.caption, "Editing memory 1");
    EXPECT_EQ(w.txtFreqRX.caption, "145.00000");
    EXPECT_EQ(w.txtFreqTX.caption, ".60000");
    EXPECT_EQ(w.cboShift.caption, "Minus");
    // A transmit mode of its own is offered for a Split shift; this row has Minus, so the control
    // is off.
    EXPECT_FALSE(w.cboTXMode.enabled);
    EXPECT_EQ(w.cboDecode.caption, "CTCSS Enc+Dec");
    EXPECT_EQ(w.cboCTCSS.caption, "88.5");
    EXPECT_TRUE(w.cboCTCSS.enabled);
    EXPECT_FALSE(w.cboDCS.enabled);
    EXPECT_EQ(w.optName[0].value, 1);
    EXPECT_EQ(w.chkScan.value, 0);
    EXPECT_EQ(w.txtGroup.caption, "B");
    EXPECT_TRUE(w.frmEdit.visible);
    EXPECT_FALSE(w.frmMainControl.visible);
    EXPECT_FALSE(w.grdMemories.enabled);
    EXPECT_FALSE(w.mnuEdit.enabled);
    EXPECT_FALSE(w.mnuExit.enabled);
    EXPECT_TRUE(w.cmdEditOK.enabled);

    G::cmdEditCancel_Click(p.t.app);
    EXPECT_FALSE(w.frmEdit.visible);
    EXPECT_TRUE(w.frmMainControl.visible);
    EXPECT_TRUE(w.grdMemories.enabled && w.mnuEdit.enabled && w.mnuExit.enabled);
    EXPECT_FALSE(w.cmdEditOK.enabled || w.cmdEditCancel.enabled);
    // The number column is left out of the comparison: renumbering put "1" where kToneRow has a
    // blank.
    EXPECT_EQ(p.Grid().RowTexts(1).mid(1), kToneRow.mid(1));
}

// Follows two dependencies between controls: receive mode to tone controls, and shift to transmit
// mode. The steps share one panel, so each one starts from the state the previous one left.
TEST(GridEditPanel, TonesAreOfferedInFmByTheToneMode)
{
    QStringList usb = kToneRow;
    // The row still carries its tone texts under USB, a combination the panel must not keep.
    usb[colRxMode] = QStringLiteral("USB");
    Panel p(usb);
    CsvMemControls& w = p.W();
    EXPECT_FALSE(w.cboDecode.enabled || w.cboCTCSS.enabled || w.cboDCS.enabled);
    EXPECT_EQ(w.cboDecode.caption + w.cboCTCSS.caption, "");
    // OK writes the blanked tone controls back, so the tone that the grid held before is dropped
    // from the row.
    G::cmdEditOK_Click(p.t.app);
    EXPECT_EQ(p.Grid().TextMatrix(1, colDecode), "");
    EXPECT_EQ(p.Grid().TextMatrix(1, colTone), "");

    G::mnuEdit_Click(p.t.app);
    frmCsvMem::SetComboText(w.cboMode, QStringLiteral("FM"));
    G::cboMode_Click(p.t.app);
    EXPECT_TRUE(w.cboDecode.enabled);
    const struct {
        const char* decode;
        bool ctcss;
        bool dcs;
    } cases[] = {{"CTCSS Enc", true, false}, {"DEN", false, true}, {"", false, false}};
    // The cases run in sequence on the same panel. The last, blank one therefore also shows that
    // DCS is switched off again after "DEN" had switched it on.
    for (const auto& c : cases) {
        frmCsvMem::SetComboText(w.cboDecode, QString::fromLatin1(c.decode));
        G::cboDecode_Click(p.t.app);
        EXPECT_EQ(w.cboCTCSS.enabled, c.ctcss) << c.decode;
        EXPECT_EQ(w.cboDCS.enabled, c.dcs) << c.decode;
    }
    frmCsvMem::SetComboText(w.cboShift, QStringLiteral("Split"));
    G::cboShift_Click(p.t.app);
    EXPECT_TRUE(w.cboTXMode.enabled);
    // Choosing Split fills the transmit mode from the receive mode, FM here; leaving Split below
    // blanks it again.
    EXPECT_EQ(w.cboTXMode.caption, "FM");
    frmCsvMem::SetComboText(w.cboShift, QStringLiteral("Plus"));
    G::cboShift_Click(p.t.app);
    EXPECT_FALSE(w.cboTXMode.enabled);
    EXPECT_EQ(w.cboTXMode.caption, "");
}

// Checks each validator for its return value, the text it leaves in the controls and the message
// it shows. Accepted frequencies are rewritten with five decimals, and large entries are read as
// kHz: 7050 becomes 7.05000, and a shift of 600 becomes .60000. A receive text that is no number
// is cleared, while one out of range stays as typed.
TEST(GridEditPanel, FrequencyAndNameChecks)
{
    const struct {
        const char* what;
        bool (*check)(App&);
        const char* shift;
        const char* rx;
        // The receive cases put "x" here as a marker. It survives when the check leaves the
        // transmit field alone, as with Plus, and is replaced when a default shift is filled in,
        // such as .60000 for 145.5 with Simplex. An empty receive frequency clears it even with
        // Plus.
        const char* tx;
        const char* name;
        bool accepted;
        const char* rxAfter;
        const char* txAfter;
        // Separators and line breaks each become one blank before the ends are trimmed, so
        // "ab\r\nc\nd\r" gives "ab  c d": two blanks for the pair, one for the single break, none
        // at the end.
        const char* nameAfter;
        // Null means that no message may appear.
        const char* message;
    } cases[] = {
        {"rx simplex", G::ValidateFreqRX, "Simplex", "145.5", "x", "", true, "145.50000", ".60000", "",
         nullptr},
        {"rx with plus keeps tx", G::ValidateFreqRX, "Plus", "145.5", "x", "", true, "145.50000", "x", "",
         nullptr},
        {"rx in kHz", G::ValidateFreqRX, "", "7050", "x", "", true, "7.05000", ".10000", "", nullptr},
        {"rx empty", G::ValidateFreqRX, "Plus", "", "x", "", true, "", "", "", nullptr},
        {"rx no number", G::ValidateFreqRX, "Plus", "1a", "x", "", false, "", "x", "",
         "Not a numeric number"},
        {"rx beyond the rig", G::ValidateFreqRX, "Plus", "999.0", "x", "", false, "999.0", "x", "",
         "Frequency is outside the range of the rig"},
        {"tx default", G::ValidateFreqTX, "Plus", "433.50000", "", "", true, "433.50000", "5.00000", "",
         nullptr},
        {"tx in kHz", G::ValidateFreqTX, "Plus", "145.00000", "600", "", true, "145.00000", ".60000", "",
         nullptr},
        {"split tx beyond", G::ValidateFreqTX, "Split", "145.00000", "999.0", "", false, "145.00000", "999.0",
         "", "Frequency is outside the range of the rig"},
        {"tx without rx", G::ValidateFreqTX, "Plus", "", "", "", true, "", "", "", nullptr},
        {"name sanitised", G::ValidateName, "", "", "", " ab,cd ", true, "", "", "ab cd", nullptr},
        {"name on one line", G::ValidateName, "", "", "", "ab\r\nc\nd\r", true, "", "", "ab  c d", nullptr},
        {"name too long", G::ValidateName, "", "", "", "abcdefghi", false, "", "", "abcdefghi",
         "Name cannot be more than 8 characters"},
    };
    for (const auto& c : cases) {
        // A new panel for each case keeps captions and recorded messages from carrying over to the
        // next.
        Panel p(kToneRow);
        CsvMemControls& w = p.W();
        frmCsvMem::SetComboText(w.cboShift, QString::fromLatin1(c.shift));
        w.txtFreqRX.caption = QString::fromLatin1(c.rx);
        w.txtFreqTX.caption = QString::fromLatin1(c.tx);
        w.txtName.caption = QString::fromLatin1(c.name);
        EXPECT_EQ(c.check(p.t.app), c.accepted) << c.what;
        EXPECT_EQ(w.txtFreqRX.caption, c.rxAfter) << c.what;
        EXPECT_EQ(w.txtFreqTX.caption, c.txAfter) << c.what;
        EXPECT_EQ(w.txtName.caption, c.nameAfter) << c.what;
        EXPECT_EQ(p.t.prompter.Texts(), c.message ? QStringList{c.message} : QStringList()) << c.what;
    }
}

TEST(GridEditPanel, OkWritesThePanelIntoTheRow)
{
    Panel p(kToneRow);
    CsvMemControls& w = p.W();
    // An empty receive frequency stops OK: the focus goes back to that field, the panel stays open
    // and the row keeps its old frequency.
    w.txtFreqRX.caption.clear();
    // The serial is compared with its earlier value, as loading the panel may already have moved
    // it.
    const int focus = w.txtFreqRX.focusSerial;
    G::cmdEditOK_Click(p.t.app);
    EXPECT_EQ(w.txtFreqRX.focusSerial, focus + 1);
    EXPECT_TRUE(w.frmEdit.visible);
    EXPECT_EQ(p.Grid().TextMatrix(1, colRxFreq), "145.00000");

    // The group is stored as one upper-case character, so "ab" gives "A". An empty group stays
    // empty, and a separator, which cannot be stored as a group, becomes "0".
    const struct {
        const char* group;
        const char* stored;
    } groups[] = {{"ab", "A"}, {"", ""}, {";", "0"}};
    for (const auto& c : groups) {
        G::mnuEdit_Click(p.t.app);
        w.txtFreqRX.caption = QStringLiteral("146.00000");
        // With no mode chosen, OK stores LSB, and since that is not FM the decode and tone cells
        // of the expected row are blank.
        frmCsvMem::SetComboText(w.cboMode, QString());
        G::cboMode_Click(p.t.app);
        w.txtGroup.caption = QString::fromLatin1(c.group);
        w.chkScan.value = 1;
        w.optName[0].value = 0;
        w.optName[1].value = 1;
        G::cmdEditOK_Click(p.t.app);
        EXPECT_EQ(p.Grid().RowTexts(1), QStringList({"1", "146.00000", "LSB", "Minus", ".60000", "", "", "",
                                                     "Freq", "Rpt", "Y", c.stored, "Town"}))
            << c.group;
        EXPECT_FALSE(w.frmEdit.visible);
    }
}

// A line break pasted into the name or the description becomes a blank; the
// panel's other rules for them stay (separators are blanked by the name's check).
TEST(GridEditPanel, OkKeepsTheNameAndTheDescriptionOnOneLine)
{
    Panel p(kToneRow);
    CsvMemControls& w = p.W();
    w.txtName.caption = QStringLiteral("Rp\r\nt\n");
    w.txtDescription.caption = QStringLiteral("Town\r\nhall\nnorth\r,east");
    G::cmdEditOK_Click(p.t.app);
    EXPECT_FALSE(w.frmEdit.visible);
    // The trailing blank in "Rp  t " stays, because OK replaces the line break without trimming;
    // the name's own check would trim it. The comma in the description is kept as well.
    EXPECT_EQ(p.Grid().RowTexts(1),
              QStringList({"1", "145.00000", "FM", "Minus", ".60000", "", "CTCSS Enc+Dec", "88.5", "Name",
                           "Rp  t ", "N", "B", "Town  hall north ,east"}));
}

// Texts of the rows from 1 on, so entry n - 1 of the result belongs to grid row n.
QList<QStringList> AllRows(GridApp& g)
{
    QList<QStringList> rows;
    for (int r = 1; r < g.Grid().Rows(); ++r)
        rows << g.Grid().RowTexts(r);
    return rows;
}

// Three memories, the panel loaded from memory 2.
struct SecondEdited : GridApp {
    SecondEdited()
    {
        Load();
        Rows({Memory("145.00000"), Memory("145.50000", "FM", "B"), Memory("146.00000")});
        G::RenumberGridRows(t.app);
        G::SetCurrentCell(t.app, 2, 1);
        G::mnuEdit_Click(t.app);
    }
};

// The panel must follow the row it loaded, not the row number. After memory 2 is removed, number 2
// belongs to the old memory 3, and writing by number would overwrite it. A reload gives back the
// same texts, yet the rows count as new ones, so OK writes nothing there either.
TEST(GridEditPanel, OkWritesIntoTheRowItLoadedWhereverThatRowIsNow)
{
    const struct {
        const char* what;
        void (*change)(GridApp&);
        int writtenAt;  // -1: the row is gone and OK acts as Cancel
        const char* caption;
    } cases[] = {
        {"a row added from the main window", test::AddFromMainWindow, 3, "Editing memory 3"},
        {"a row added below", [](GridApp& g) { g.Grid().AddItem(3); }, 2, "Editing memory 2"},
        {"the row removed", [](GridApp& g) { g.Grid().RemoveItem(2); }, -1, "Editing memory 2"},
        {"the grid loaded anew", [](GridApp& g) { g.Grid().Deserialise(g.Grid().Serialise()); }, -1,
         "Editing memory 2"},
    };
    for (const auto& c : cases) {
        SecondEdited g;
        ASSERT_EQ(g.W().lblEditing.caption, "Editing memory 2") << c.what;
        c.change(g);
        // The caption names the memory that OK writes.
        EXPECT_EQ(g.W().lblEditing.caption, c.caption) << c.what;
        // Taken after the change and before OK, so the only difference allowed is the name in the
        // edited row.
        QList<QStringList> expected = AllRows(g);
        if (c.writtenAt > 0)
            expected[c.writtenAt - 1][colName] = QStringLiteral("NEW");
        g.W().txtName.caption = QStringLiteral("NEW");
        G::cmdEditOK_Click(g.t.app);
        EXPECT_EQ(AllRows(g), expected) << c.what;
        EXPECT_FALSE(g.W().frmEdit.visible) << c.what;
        // The grid and the row commands come back even when the edited row is gone, and the user
        // gets no message.
        EXPECT_TRUE(g.Grid().enabled && g.W().mnuSwap.enabled) << c.what;
        EXPECT_TRUE(g.t.prompter.boxes.isEmpty()) << c.what;
        if (c.change != test::AddFromMainWindow)
            continue;
        // The main window's channel is first; the edited memory is now number 3.
        QStringList moved = Memory("145.50000", "FM", "B");
        moved[colMemory] = QStringLiteral("3");
        moved[colName] = QStringLiteral("NEW");
        EXPECT_EQ(g.Grid().RowTexts(3), moved);
        EXPECT_EQ(g.Column(colRxFreq), QStringList({"7.05000", "145.00000", "145.50000", "146.00000"}));
        EXPECT_EQ(g.Column(colName), QStringList({"", "", "NEW", ""}));
    }
}

// Which of the window's commands can be used, by name.
QStringList Enabled(CsvMemControls& w)
{
    // The names come out in this order, so a list compared with the result has to follow it.
    const std::pair<const char*, Ctl*> items[] = {{"mnuNewGrid", &w.mnuNewGrid},
                                                  {"mnuAddCSV", &w.mnuAddCSV},
                                                  {"mnuPrint", &w.mnuPrint},
                                                  {"mnuSaveCSV", &w.mnuSaveCSV},
                                                  {"mnuSaveFiltered", &w.mnuSaveFiltered},
                                                  {"mnuGoTo", &w.mnuGoTo},
                                                  {"mnuExit", &w.mnuExit},
                                                  {"mnuEdit", &w.mnuEdit},
                                                  {"mnuRenumber", &w.mnuRenumber},
                                                  {"mnuCopy", &w.mnuCopy},
                                                  {"mnuInsertAbove", &w.mnuInsertAbove},
                                                  {"mnuMove", &w.mnuMove},
                                                  {"mnuSwap", &w.mnuSwap},
                                                  {"mnuClearFilters", &w.mnuClearFilters}};
    QStringList out;
    for (const auto& [name, ctl] : items)
        if (ctl->enabled)
            out << QString::fromLatin1(name);
    return out;
}

// Saving must not switch the row commands back on while the panel is open, since they could change
// the grid under the edit. The same list is therefore expected before the saves and after each
// one.
TEST(GridEditPanel, WhileShownTheRowCommandsStayOffAlsoThroughASave)
{
    Panel p(kToneRow);
    const QStringList whileShown{"mnuPrint", "mnuSaveCSV", "mnuSaveFiltered", "mnuGoTo", "mnuClearFilters"};
    EXPECT_EQ(Enabled(p.W()), whileShown);
    // A save that is made, and one that is cancelled.
    p.t.files.answers = {p.Path("saved.csv"), ""};
    G::mnuSaveCSV_Click(p.t.app);
    EXPECT_EQ(Enabled(p.W()), whileShown);
    G::mnuSaveFiltered_Click(p.t.app);
    EXPECT_EQ(Enabled(p.W()), whileShown);
    // One message for two saves: the filtered save got the empty path and ended without one.
    EXPECT_EQ(p.t.prompter.Texts(), QStringList{"Save completed"});
    EXPECT_TRUE(p.W().frmEdit.visible);

    G::cmdEditCancel_Click(p.t.app);
    // All the commands in the list above are back once the panel closes, and a further EnableMenus
    // changes nothing.
    EXPECT_EQ(Enabled(p.W()).size(), 14);
    G::EnableMenus(p.t.app);
    EXPECT_EQ(Enabled(p.W()).size(), 14);
}

}  // namespace
}  // namespace tarvik
