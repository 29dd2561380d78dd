/*
 * Calls the grid form's handlers directly and checks what they do to rows, stored settings,
 * message boxes and cell text. Each test starts from SixMemories on a fresh GridApp, sets the
 * controls a user would set, calls a handler and reads the result back through the fixture.
 * Replies to questions and input boxes are queued in the prompter before the call, and the boxes
 * raised are read from it afterwards. Memory rows start at 1, so after renumbering a row and its
 * memory have the same number.
 */
#include "grid/GridFilters.h"
#include "grid/GridFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::GridApp;
using test::Memory;
namespace G = frmCsvMem;

// Six memories: group, mode and frequency differ.
void SixMemories(GridApp& g)
{
    // Load comes first, since Rows then replaces whatever memories it put in the grid. Memory
    // leaves the number column empty, so the renumbering at the end supplies 1 to 6.
    g.Load();
    g.Rows({Memory("145.00000", "FM", "A"), Memory("146.00000", "FMN", "B"),
            Memory("7.05000", "LSB", "A", "N"), Memory("14.20000", "USB", "C"),
            Memory("433.00000", "WFM", "B", "N"), Memory("3.50000", "CW", "0")});
    G::RenumberGridRows(g.t.app);
}

TEST(GridFilters, GroupModeAndFrequencyFilters)
{
    const struct {
        const char* what;
        // Boxes 0 and 1 filter by the groups in show0 and show1, box 3 by mode and box 4 by
        // frequency. The two group boxes widen each other: A or B gives rows 1, 2, 3 and 5.
        std::array<int, 5> boxes;
        const char* show0;
        const char* show1;
        const char* mode;
        const char* lo;
        const char* hi;
        QList<int> shown;
        // Expected GridHasScanMemories: true when at least one shown row has scan Y. LSB leaves
        // only row 3, whose scan is N, so it is false; SSB adds row 4 with Y.
        bool scan;
    } cases[] = {
        {"none", {0, 0, 0, 0, 0}, "A", "B", "", "", "", {1, 2, 3, 4, 5, 6}, true},
        {"group A", {1, 0, 0, 0, 0}, "A", "B", "", "", "", {1, 3}, true},
        {"group A or B", {1, 1, 0, 0, 0}, "A", "B", "", "", "", {1, 2, 3, 5}, true},
        {"group letter case counts", {1, 0, 0, 0, 0}, "a", "B", "", "", "", {}, false},
        {"SSB", {0, 0, 0, 1, 0}, "", "", "SSB", "", "", {3, 4}, true},
        {"fm in any case", {0, 0, 0, 1, 0}, "", "", "fm", "", "", {1, 2, 5}, true},
        {"All", {0, 0, 0, 1, 0}, "", "", "All", "", "", {1, 2, 3, 4, 5, 6}, true},
        {"all is text", {0, 0, 0, 1, 0}, "", "", "all", "", "", {}, false},
        {"empty mode text", {0, 0, 0, 1, 0}, "", "", "", "", "", {1, 2, 3, 4, 5, 6}, true},
        {"upper bound only, inclusive", {0, 0, 0, 0, 1}, "", "", "", "", "146.000", {1, 2, 3, 4, 6}, true},
        {"both bounds", {0, 0, 0, 0, 1}, "", "", "", "10.000", "146.000", {1, 2, 4}, true},
        {"only unscanned rows shown", {0, 0, 0, 1, 0}, "", "", "LSB", "", "", {3}, false},
    };
    for (const auto& c : cases) {
        GridApp g;
        SixMemories(g);
        for (int k = 0; k < 5; ++k)
            g.W().chkFilter[static_cast<size_t>(k)].value = c.boxes[static_cast<size_t>(k)];
        g.W().cboShow[0].caption = QString::fromLatin1(c.show0);
        g.W().cboShow[1].caption = QString::fromLatin1(c.show1);
        g.W().cboModeFilter.caption = QString::fromLatin1(c.mode);
        g.W().txtFreqLo.caption = QString::fromLatin1(c.lo);
        g.W().txtFreqHi.caption = QString::fromLatin1(c.hi);
        G::ApplyGridFilters(g.t.app);
        EXPECT_EQ(g.Shown(), c.shown) << c.what;
        EXPECT_EQ(g.t.st.scan.GridHasScanMemories, c.scan) << c.what;
        EXPECT_TRUE(g.t.prompter.boxes.isEmpty()) << c.what;
    }
}

TEST(GridFilters, AnEmptyRowRaisesItsMessageOnEveryRunOfTheFrequencyFilter)
{
    GridApp g;
    SixMemories(g);
    g.Grid().row = 2;
    // Inserting above row 2 leaves that row empty and moves the former memory 2 to 3, with the
    // numbers running from 1 to 7.
    G::mnuInsertAbove_Click(g.t.app);
    EXPECT_EQ(g.Column(colMemory), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(g.Column(colRxFreq)[1], "");
    g.W().txtFreqLo.caption.clear();
    g.W().txtFreqHi.caption = QStringLiteral("146.000");
    // With no lower bound the empty row stays visible despite its message; with 1.000 as the lower
    // bound, further down, it is hidden.
    ASSERT_TRUE(G::SetFilter(g.t.app, 4, true));
    EXPECT_EQ(g.t.prompter.Texts(), QStringList{"Not a numeric number"});
    EXPECT_FALSE(g.Grid().RowHidden(2));
    EXPECT_EQ(g.t.store.Get("TARVIK", "Settings", "Filter4"), "1");
    g.t.prompter.boxes.clear();
    // A message box that would re-apply the filters while they run does nothing.
    g.t.prompter.WhileOpen = [&](const test::MsgBoxCall&) { G::ApplyGridFilters(g.t.app); };
    g.W().txtFreqLo.caption = QStringLiteral("1.000");
    G::ApplyGridFilters(g.t.app);
    // Exactly one text means that the call nested in WhileOpen returned without checking the rows
    // again.
    EXPECT_EQ(g.t.prompter.Texts(), QStringList{"Not a numeric number"});
    EXPECT_TRUE(g.Grid().RowHidden(2));
}

TEST(GridFilters, FrequencyBoundsAreCheckedAndStored)
{
    // Accepted input is trimmed and rewritten with three decimals, and 7050 becomes 7.050. Text
    // that is no number empties the box, while 999.0 stays there; neither refused value is stored.
    const struct {
        const char* typed;
        bool accepted;
        const char* box;
        const char* message;
    } cases[] = {
        {" 145.5 ", true, "145.500", nullptr},
        {"7050", true, "7.050", nullptr},
        {"0.5", true, ".500", nullptr},
        {"", true, "", nullptr},
        {"abc", false, "", "Not a numeric number"},
        {"999.0", false, "999.0", "Frequency is outside the range of the rig"},
    };
    for (const auto& c : cases) {
        GridApp g;
        SixMemories(g);
        g.W().txtFreqHi.caption = QString::fromLatin1(c.typed);
        EXPECT_EQ(G::ValidateFreqHi(g.t.app), c.accepted) << c.typed;
        EXPECT_EQ(g.W().txtFreqHi.caption, c.box) << c.typed;
        EXPECT_EQ(g.t.prompter.Texts(), c.message ? QStringList{c.message} : QStringList()) << c.typed;
        EXPECT_EQ(g.t.store.Get("TARVIK", "Settings", "FreqHi"),
                  c.accepted ? QString::fromLatin1(c.box) : QString())
            << c.typed;
    }
    GridApp g;
    SixMemories(g);
    // The validation turns b into B, which matters because the group filter tells upper and lower
    // case apart.
    g.W().cboShow[1].caption = QStringLiteral("b");
    G::cboShow_Validate(g.t.app, 1);
    EXPECT_EQ(g.t.store.Get("TARVIK", "Settings", "Show1"), "B");
    g.W().cboModeFilter.caption = QStringLiteral("SSB");
    G::cboModeFilter_Click(g.t.app);
    EXPECT_EQ(g.t.store.Get("TARVIK", "Settings", "ModeFilter"), "SSB");
}

TEST(GridRows, MoveSwapCopyAndDelete)
{
    const struct {
        const char* what;
        void (*command)(App&);
        int current;
        // Reply to the input box; an empty one counts as cancelled and raises no message.
        const char* typed;
        std::deque<MsgResult> answers;
        // Move takes the row out and puts it in at the target number, shifting those between: 2 to
        // 5 turns 146, 7.0, 14., 433 into 7.0, 14., 433, 146. Swap touches just two rows, and copy
        // overwrites an occupied target after a Yes. Move reads 05 as 5, but copy refuses 03.
        QStringList rx;  // the memories' frequencies afterwards, by their first digits
        QStringList texts;
    } cases[] = {
        {"move 2 to 5", G::mnuMove_Click, 2, "5", {}, {"145", "7.0", "14.", "433", "146", "3.5"}, {}},
        {"move 5 to 2", G::mnuMove_Click, 5, "2", {}, {"145", "433", "146", "7.0", "14.", "3.5"}, {}},
        {"move with leading zeros",
         G::mnuMove_Click,
         1,
         "05",
         {},
         {"146", "7.0", "14.", "433", "145", "3.5"},
         {}},
        {"swap 1 and 6", G::mnuSwap_Click, 1, "6", {}, {"3.5", "146", "7.0", "14.", "433", "145"}, {}},
        {"copy asks over a memory",
         G::mnuCopy_Click,
         1,
         "3",
         {MsgResult::Yes},
         {"145", "146", "145", "14.", "433", "3.5"},
         {"Target memory number 3 is not Empty\r\nDo you wish to continue?"}},
        {"copy refused by No",
         G::mnuCopy_Click,
         1,
         "3",
         {MsgResult::No},
         {"145", "146", "7.0", "14.", "433", "3.5"},
         {"Target memory number 3 is not Empty\r\nDo you wish to continue?"}},
        {"copy with leading zeros finds no memory",
         G::mnuCopy_Click,
         1,
         "03",
         {},
         {"145", "146", "7.0", "14.", "433", "3.5"},
         {"Memory number must be numeric, within the grid, and different to the source"}},
        {"the source itself",
         G::mnuSwap_Click,
         4,
         "4",
         {},
         {"145", "146", "7.0", "14.", "433", "3.5"},
         {"Memory number must be numeric, within the grid, and different to the source"}},
        {"beyond the grid",
         G::mnuMove_Click,
         4,
         "7",
         {},
         {"145", "146", "7.0", "14.", "433", "3.5"},
         {"Memory number must be numeric, within the grid, and different to the source"}},
        {"not digits",
         G::mnuMove_Click,
         4,
         "+2",
         {},
         {"145", "146", "7.0", "14.", "433", "3.5"},
         {"Memory number must be numeric, within the grid, and different to the source"}},
        {"cancelled", G::mnuMove_Click, 4, "", {}, {"145", "146", "7.0", "14.", "433", "3.5"}, {}},
    };
    for (const auto& c : cases) {
        GridApp g;
        SixMemories(g);
        g.Grid().row = c.current;
        g.t.prompter.inputAnswers = {QString::fromLatin1(c.typed)};
        g.t.prompter.answers = c.answers;
        c.command(g.t.app);
        QStringList rx;
        for (const QString& f : g.Column(colRxFreq))
            rx << f.left(3);
        EXPECT_EQ(rx, c.rx) << c.what;
        EXPECT_EQ(g.Column(colMemory), QStringList({"1", "2", "3", "4", "5", "6"})) << c.what;
        EXPECT_EQ(g.t.prompter.Texts(), c.texts) << c.what;
        // A refused number beeps once; the overwrite question and a cancelled box don't.
        EXPECT_EQ(g.t.prompter.beeps, c.texts.size() == 1 && c.texts[0].startsWith("Memory number") ? 1 : 0)
            << c.what;
    }

    GridApp g;
    SixMemories(g);
    g.Grid().row = 5;
    g.t.prompter.inputAnswers = {QStringLiteral("2")};
    G::mnuMove_Click(g.t.app);
    EXPECT_EQ(g.t.prompter.inputPrompts,
              QStringList{"This will move Memory 5 to the memory location you specify below|TARVIK|"});
    // The selection follows the moved memory to its new place, which is why the deletion below
    // asks about memory 2.
    EXPECT_EQ(g.Grid().row, 2);

    g.t.prompter.answers = {MsgResult::Yes};
    G::grdMemories_KeyUp(g.t.app, 46);
    EXPECT_EQ(g.t.prompter.Texts(), QStringList{"Delete memory 2 ?"});
    EXPECT_EQ(g.Column(colMemory), QStringList({"1", "2", "3", "4", "5"}));
    g.Rows({Memory("145.00000")});
    g.t.prompter.boxes.clear();
    // Key 110 leads to the deletion just as 46 does. With one memory left it is refused without a
    // question, and Rows stays at 2, row 0 included.
    G::grdMemories_KeyUp(g.t.app, 110);
    EXPECT_EQ(g.t.prompter.Texts(), QStringList{"Must have at least 1 memory in the grid"});
    EXPECT_EQ(g.Grid().Rows(), 2);
}

TEST(GridCells, OnlyTheLastThreeColumnsAreEditedAndTheirTextIsChecked)
{
    GridApp g;
    SixMemories(g);
    for (int col = 0; col < kMemoryColumns; ++col) {
        // Making a cell current is what locks or opens the grid for editing, so each column is
        // selected in turn.
        G::SetCurrentCell(g.t.app, 1, col);
        EXPECT_EQ(g.Grid().editable, col >= colScan) << col;
    }
    const struct {
        int col;
        const char* typed;
        // True refuses the edit. The text is rewritten in place even then, so a refused x still
        // comes back as X. Scan must be filled, but group may be empty.
        bool cancel;
        const char* stored;
    } cases[] = {
        {colScan, "y", false, "Y"},
        {colScan, "x", true, "X"},
        {colScan, "", true, ""},
        {colGroup, "b", false, "B"},
        {colGroup, "ab", true, "AB"},
        {colGroup, "", false, ""},
        {colGroup, "#", true, "#"},
        {colDescription, "a,b;c\"d", false, "a b c d"},
        // A line break pasted into a cell: the text stays on one line.
        {colDescription, "Club\r\nnet\nTue\rx", false, "Club  net Tue x"},
        {colScan, "y\n", true, "Y\n"},
        {colGroup, "\n", true, "\n"},
    };
    for (const auto& c : cases) {
        // Passed by reference and read again below. In a description a comma, semicolon, quote, CR
        // or LF each becomes one blank, so a CR LF pair leaves two.
        QString text = QString::fromLatin1(c.typed);
        EXPECT_EQ(G::grdMemories_ValidateEdit(g.t.app, 1, c.col, text), c.cancel) << c.typed;
        EXPECT_EQ(text, c.stored) << c.typed;
    }
}

}  // namespace
}  // namespace tarvik
