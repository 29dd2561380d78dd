#include "grid/GridFilters.h"
#include "grid/GridFixture.h"

#include <gtest/gtest.h>
#include <functional>

namespace tarvik {
namespace {

using test::GridApp;
using test::Memory;
namespace G = frmCsvMem;

// The thirteen texts are in column order and use a decimal point, so only tests running with a
// point can compare against this row. The memory of a new grid has to equal it exactly, the empty
// texts included.
const QStringList kDefaultRow{"1", "7.00000", "LSB", "Simplex", ".10000", "", "",
                              "",  "Freq",    "",    "Y",       "0",      ""};

TEST(CsvMemLoad, AnEmptyDataFolderGivesOneDefaultMemoryAndTheStoredFilters)
{
    GridApp g;
    // The settings have to be stored before the load, since the load copies them into the filter
    // boxes and then applies the filters.
    g.t.store.Set("TARVIK", "Settings", "Filter3", "1");
    g.t.store.Set("TARVIK", "Settings", "ModeFilter", "USB");
    g.t.store.Set("TARVIK", "Settings", "Show1", "b");
    g.t.store.Set("TARVIK", "Settings", "FreqHi", "abc");
    g.Load();
    EXPECT_TRUE(g.t.st.main.MemoryGridOpen);
    // The heading is row 0 and counts as a row, so one memory makes two rows.
    EXPECT_EQ(g.Grid().Rows(), 2);
    EXPECT_EQ(g.Grid().RowTexts(0),
              QStringList({"Memory", "RX Freq", "RX Mode", "Shift", "TX Shift/Freq", "TX Mode", "CTCSS/DCS",
                           "Tone/Code", "Show", "Name", "Scan", "Group", "Description"}));
    EXPECT_EQ(g.Grid().RowTexts(1), kDefaultRow);
    EXPECT_EQ(g.Grid().ColAlignment(colRxFreq), GridAlign::Right);
    EXPECT_EQ(g.Grid().ColAlignment(colName), GridAlign::Left);
    // The stored texts go in unchecked; the mode filter hides the LSB memory.
    EXPECT_EQ(g.W().cboModeFilter.caption, "USB");
    EXPECT_EQ(g.W().cboShow[1].caption, "b");
    EXPECT_EQ(g.W().txtFreqHi.caption, "abc");
    // No lower limit was stored, so the box starts with its default 0, while the stored upper
    // limit "abc" above is kept as it is.
    EXPECT_EQ(g.W().txtFreqLo.caption, "0");
    EXPECT_EQ(g.W().chkFilter[3].value, 1);
    EXPECT_TRUE(g.Grid().RowHidden(1));
    // The default memory has scan Y but is hidden by the mode filter. A hidden memory does not
    // count for the scan, so the flag is false.
    EXPECT_FALSE(g.t.st.scan.GridHasScanMemories);
    EXPECT_EQ(g.t.printer.font, "Courier New 9");
    EXPECT_EQ(g.W().cboShift.items, QStringList({"Minus", "Plus", "Simplex", "Split"}));
    EXPECT_EQ(g.W().cboDecode.items, QStringList({"", "CTCSS Enc", "CTCSS Enc+Dec", "DCS", "DEN"}));
    EXPECT_EQ(g.W().cboMode.items.size(), 21);
    EXPECT_TRUE(g.t.prompter.boxes.isEmpty());
}

TEST(CsvMemLoad, ToneListsFollowTheModel)
{
    // The sizes of the two lists and the state of the DCS box are separate results: FT1000MP has
    // empty lists and a disabled box, while "Not set" has empty lists and an enabled one.
    const struct {
        const char* rig;
        int tones;
        int codes;
        bool dcsEnabled;
    } cases[] = {{"FT847", 39, 104, true}, {"VR5000", 39, 104, true}, {"FT817", 50, 104, true},
                 {"FT450", 50, 104, true}, {"FT1000MP", 0, 0, false}, {"Not set", 0, 0, true}};
    for (const auto& c : cases) {
        // The model must be set before the load, because the lists are filled for the model in
        // force at that time.
        GridApp g('.', c.rig);
        g.Load();
        EXPECT_EQ(g.W().cboCTCSS.items.size(), c.tones) << c.rig;
        EXPECT_EQ(g.W().cboDCS.items.size(), c.codes) << c.rig;
        EXPECT_EQ(g.W().cboDCS.enabled, c.dcsEnabled) << c.rig;
    }
}

TEST(CsvMemLoad, ClosingAndOpeningGivesBackTheRowsUnderTheConfigurationsOwnName)
{
    GridApp g;
    // The grid file takes its name from this text. The tests that leave the name alone find their
    // grid in LastUsed.TVK instead.
    g.t.st.app.AppName = QStringLiteral("TARVIK_FIELD");
    g.Load();
    g.Rows({Memory("145.50000"), Memory("433.10000", "FM", "A")});
    // The trailing blanks belong to the stored name; a load that trimmed them would fail the
    // comparison further down.
    g.Grid().SetTextMatrix(2, colName, QStringLiteral("Rpt     "));
    G::Form_Unload(g.t.app);
    EXPECT_FALSE(g.t.st.main.MemoryGridOpen);
    EXPECT_FALSE(g.t.st.scan.GridHasScanMemories);
    // The list must match as a whole, so this also shows that the unload leaves no second file,
    // such as one under the default name.
    EXPECT_EQ(QDir(g.dir.path()).entryList(QDir::Files), QStringList{"TARVIK_FIELD.TVK"});

    // Emptying the grid first makes sure that the rows seen after the load come from the file and
    // not from the state left in memory.
    g.Grid().SetRows(0);
    g.Load();
    EXPECT_EQ(g.Column(colRxFreq), QStringList({"145.50000", "433.10000"}));
    EXPECT_EQ(g.Grid().TextMatrix(2, colName), "Rpt     ");
    // The unload cleared this flag; the load has to work it out again from the rows it read.
    EXPECT_TRUE(g.t.st.scan.GridHasScanMemories);
}

TEST(CsvMemLoad, AGridSavedWithPointsReadsWithCommasUnderACommaLocale)
{
    GridApp point('.');
    point.Load();
    // The second frequency has no digit before its mark. It must come back as ",50000", with the
    // mark changed and no zero put in front.
    point.Rows({Memory("145.50000"), Memory(".50000")});
    G::Form_Unload(point.t.app);

    GridApp comma(',');
    // The bytes are copied as they stand into the second fixture's folder, so the change from
    // point to comma can only happen while that fixture loads them.
    ASSERT_TRUE(comma.Write("LastUsed.TVK", point.Read("LastUsed.TVK")));
    comma.Load();
    EXPECT_EQ(comma.Column(colRxFreq), QStringList({"145,50000", ",50000"}));
    EXPECT_EQ(comma.Column(colTxFreq), QStringList({",60000", ",60000"}));
    // A new grid carries the locale's mark too.
    G::ResetGrid(comma.t.app);
    EXPECT_EQ(comma.Grid().TextMatrix(1, colRxFreq), "7,00000");
    EXPECT_EQ(comma.Grid().TextMatrix(1, colTxFreq), ",10000");
}

TEST(CsvMemLoad, AnUnreadableGridFileIsKeptAsideNotWrittenOver)
{
    GridApp g;
    // This content lacks the text with which a grid file begins, so the load has to turn it down.
    ASSERT_TRUE(g.Write("LastUsed.TVK", "memories of another program"));
    g.Load();
    EXPECT_EQ(g.Grid().RowTexts(1), kDefaultRow);
    ASSERT_EQ(g.t.prompter.boxes.size(), 1);
    EXPECT_EQ(g.t.prompter.boxes[0].text,
              "The memory grid file " + g.Path("LastUsed.TVK") + " could not be read (not a grid file).\r\n" +
                  "It has been kept as " + g.Path("LastUsed.TVK.bad") + "; a new grid is started.");
    EXPECT_EQ(g.Read("LastUsed.TVK.bad"), QByteArray("memories of another program"));
    // The unload writes the new grid under the usual name. The checks after it show that the old
    // bytes stay in the .bad copy and that LastUsed.TVK is now a proper grid file.
    G::Form_Unload(g.t.app);
    EXPECT_EQ(g.Read("LastUsed.TVK.bad"), QByteArray("memories of another program"));
    EXPECT_TRUE(g.Read("LastUsed.TVK").startsWith("TARVIK grid file"));
}

TEST(CsvMemLoad, GeometryReadsWithDefaultsAndIsStoredAsText)
{
    GridApp g;
    // Three stored values, each with its own outcome: 120.6 is rounded to 121, a window state of 7
    // is out of range, and the width is too large for a 32-bit integer. The last two fall back to
    // the current place.
    g.t.store.Set("TARVIK", "Settings", "MemoryTop", "120.6");
    g.t.store.Set("TARVIK", "Settings", "MemoryWindowState", "7");
    g.t.store.Set("TARVIK", "Settings", "MemoryWidth", "99999999999");
    // The order of the fields is window state, height, width, top, left. Height and left are not
    // stored at all, so 6000 and 45 are taken over from here.
    const G::GridPlace current{0, 6000, 10000, 30, 45};
    EXPECT_EQ(G::ReadGridPlace(g.t.app, current), (G::GridPlace{0, 6000, 10000, 121, 45}));
    // The zero for the left edge must be stored as the text "0" and not left out, or the next read
    // would take its fallback instead.
    G::StoreGridPlace(g.t.app, {2, 2500, 9000, 15, 0});
    EXPECT_EQ(g.t.store.Get("TARVIK", "Settings", "MemoryWindowState"), "2");
    EXPECT_EQ(g.t.store.Get("TARVIK", "Settings", "MemoryHeight"), "2500");
    EXPECT_EQ(g.t.store.Get("TARVIK", "Settings", "MemoryLeft"), "0");
}

TEST(CsvMemNewGrid, CancelKeepsNoResetsAndAFailedSaveKeepsTheGrid)
{
    // The grid survives in two of the four cases: when the question is cancelled and when the save
    // was wanted but failed. A save dialog closed without a name still leads to the reset.
    const struct {
        const char* what;
        std::deque<MsgResult> answers;
        QString saveAs;
        bool reset;
    } cases[] = {
        {"cancel", {MsgResult::Cancel}, QString(), false},
        {"no", {MsgResult::No}, QString(), true},
        {"yes, then the save dialog cancelled", {MsgResult::Yes}, QString(), true},
        {"yes, and the save fails", {MsgResult::Yes}, QStringLiteral("/no/such/folder/m"), false},
    };
    for (const auto& c : cases) {
        GridApp g;
        g.Load();
        // This row differs from kDefaultRow in frequency, mode and tone among others, so the
        // comparison below tells a reset grid from a kept one.
        g.Rows({{"1", "145.00000", "FM", "Split", "145.60000", "FM", "CTCSS Enc", "88.5", "Name", "x", "Y",
                 "A", "d"}});
        g.W().chkFilter[0].value = 1;
        g.t.prompter.answers = c.answers;
        // An empty name is how the file dialog reports that it was cancelled. In the cases that
        // never open the dialog, the answer is simply not used.
        g.t.files.answers = {c.saveAs};
        G::mnuNewGrid_Click(g.t.app);
        EXPECT_EQ(g.t.prompter.boxes[0].text,
                  "This will destroy the existing memory grid. Do you want to save it first?")
            << c.what;
        // The comparison with kDefaultRow is itself a truth value, so one line covers both
        // outcomes: equal when a reset is expected, different when it is not.
        EXPECT_EQ(g.Grid().RowTexts(1) == kDefaultRow, c.reset) << c.what;
        // The filter goes with the grid: a reset switches it off, a kept grid keeps it on.
        EXPECT_EQ(g.W().chkFilter[0].value, c.reset ? 0 : 1) << c.what;
    }
}

TEST(CsvMemPrint, TheListLinesUpFrequenciesAndFoldsEmptyRuns)
{
    GridApp g;
    g.Load();
    QStringList described = kDefaultRow;
    described[colDescription] = QStringLiteral("Net on Sundays");
    described[colName] = QStringLiteral("LongerThan8");
    // Memories 3 to 7 form one run of empties. Memory 10 is blank but not marked Empty, so it
    // separates 9 from 11 and these two must not be folded together.
    g.Rows({kDefaultRow,
            described,
            {"", "Empty"},
            {"", "Empty"},
            {"", "Empty"},
            {"", "Empty"},
            {"", "Empty"},
            {"", "1296.20000", "CW"},
            {"", "Empty"},
            {"", ""},
            {"", "Empty"}});
    // Hiding a memory does not take it off the list: memory 2 still appears below.
    g.Grid().SetRowHidden(2, true);
    // The widths add up as 15 for the number, 11 for the frequency, 7 for the mode, 8 for the
    // shift, 11 for the offset, 29 for three empty columns, 6 for the show text, 8 for the name
    // and 6 for scan and group: 101 in all.
    const QString first = QString(11, ' ') + "1   " + "  7.00000  " + "LSB    " + "Simplex " + "   .10000  " +
                          QString(7 + 15 + 7, ' ') + "Freq  " + QString(8, ' ') + "   Y/0";
    EXPECT_EQ(first.size(), 101);
    // The rules to read from these lines: the name is cut to 8 characters, a description gets a
    // line of its own under its memory, a run of empties shows its first and last number, and a
    // single empty shows just its own. Numbers end in the same column, so 10 has one blank less
    // before it than 9.
    const QStringList expected{
        QString(15, ' ') + "Memories print",
        " ",
        QString(15, ' ') +
            "RX Freq    Mode   Shift   TX/Offset  TX Mode  Decode       Tone   Show  Name   Scan/Group",
        " ",
        first,
        QString(11, ' ') + "2   " + "  7.00000  " + "LSB    " + "Simplex " + "   .10000  " +
            QString(29, ' ') + "Freq  " + "LongerTh" + "   Y/0",
        QString(15, ' ') + "Net on Sundays",
        QString(12, ' ') + "3-7" + "Empty      ",
        QString(11, ' ') + "8   " + "1296.20000 " + "CW     " + QString(8, ' ') + "    " + QString(7, ' ') +
            QString(7 + 15 + 7 + 6 + 8, ' ') + "   /  ",
        QString(11, ' ') + "9   " + "Empty      ",
        QString(10, ' ') + "10   " + QString(11, ' ') + QString(7 + 8 + 11 + 7 + 15 + 7 + 6 + 8, ' ') +
            "   /  ",
        QString(10, ' ') + "11   " + "Empty      ",
    };
    EXPECT_EQ(G::MemoryListLines(g.t.app), expected);

    G::mnuPrint_Click(g.t.app);
    ASSERT_EQ(g.t.printer.documents.size(), 1);
    // With the page length the fixture starts with, the whole list fits on one page.
    EXPECT_EQ(g.t.printer.documents[0], QList<QStringList>{expected});
    // Five lines a page split the twelve lines into pages of 5, 5 and 2.
    g.t.printer.linesPerPage = 5;
    G::mnuPrint_Click(g.t.app);
    EXPECT_EQ(g.t.printer.documents[1],
              (QList<QStringList>{expected.mid(0, 5), expected.mid(5, 5), expected.mid(10)}));
    EXPECT_TRUE(g.t.prompter.boxes.isEmpty());

    g.t.printer.works = false;
    G::mnuPrint_Click(g.t.app);
    // The printer still fails at this point, yet the second message is the one about no printer:
    // availability is checked before a job is tried.
    g.t.st.cfg.PrinterAvailable = false;
    G::mnuPrint_Click(g.t.app);
    EXPECT_EQ(
        g.t.prompter.Texts(),
        QStringList({"The memory list could not be printed on Office\r\nPaper jam.\r\nNothing was printed.",
                     "No printer is available on this machine"}));
    // Neither of the last two attempts added a document to the two printed before.
    EXPECT_EQ(g.t.printer.documents.size(), 2);
}

TEST(CsvMemPrint, AJobThePrintSystemRefusesSaysWhereAndWhy)
{
    // The message is put together from the printer's name and the reason. Without a name the words
    // " on ..." are left out, and the reason still gets its own line.
    const struct {
        const char* printer;
        const char* reason;
        const char* message;
    } cases[] = {
        {"Office", "Destination \"Office\" is not accepting jobs.",
         "The memory list could not be printed on Office\r\nDestination \"Office\" is not accepting "
         "jobs.\r\nNothing was printed."},
        {"Office", "The printer is stopped (Out of paper).",
         "The memory list could not be printed on Office\r\nThe printer is stopped (Out of "
         "paper).\r\nNothing was printed."},
        // No printer can be named: none is the default, and none was at start.
        {"", "No default destination.",
         "The memory list could not be printed\r\nNo default destination.\r\nNothing was printed."},
    };
    for (const auto& c : cases) {
        GridApp g;
        g.Load();
        g.t.printer.works = false;
        g.t.printer.name = QString::fromLatin1(c.printer);
        g.t.printer.failReason = QString::fromLatin1(c.reason);
        G::mnuPrint_Click(g.t.app);
        // One failure gives one box, and the boxes are indexed right after this, so a wrong count
        // has to stop the test here.
        ASSERT_EQ(g.t.prompter.boxes.size(), 1) << c.reason;
        EXPECT_EQ(g.t.prompter.boxes[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(g.t.prompter.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(g.t.prompter.boxes[0].title, g.t.st.app.Title);
        EXPECT_TRUE(g.t.printer.documents.isEmpty());
    }
}

// What the operator or the program does while the print service is being waited for.
TEST(CsvMemPrint, WhileThePrintServiceIsAskedTheProgramGoesOnAndPrintDoesNotStartAgain)
{
    const QString failed = QStringLiteral(
        "The memory list could not be printed on Office\r\nthe print server "
        "did not answer within 10 s\r\nNothing was printed.");
    // Each action runs in the middle of the wait. A second Print must add neither a document nor a
    // box of its own, while a request to close or end gives up the job without any message.
    const struct {
        const char* what;
        std::function<void(GridApp&)> meanwhile;
        bool works;
        int documents;
        QStringList boxes;
        int givenUp;
    } cases[] = {
        {"a second Print", [](GridApp& g) { G::mnuPrint_Click(g.t.app); }, true, 1, {}, 0},
        {"a second Print, then no answer",
         [](GridApp& g) { G::mnuPrint_Click(g.t.app); },
         false,
         0,
         {failed},
         0},
        {"the program closes", [](GridApp& g) { g.t.st.req.CloseRequested = true; }, true, 0, {}, 1},
        {"a failure ends the program", [](GridApp& g) { g.t.st.app.EndRequested = true; }, false, 0, {}, 1},
    };
    for (const auto& c : cases) {
        GridApp g;
        g.Load();
        // The wait lasts six passes and the action comes at the third, so there are passes left in
        // which a wrongly started second job would show.
        g.t.printer.waitPasses = 6;
        g.t.printer.works = c.works;
        g.t.printer.failReason = QStringLiteral("the print server did not answer within 10 s");
        bool printingMeanwhile = false;
        g.t.pump.AtPass(3, [&] {
            // The flag is read before the action runs, since it is what makes a second Print
            // return without starting a job.
            printingMeanwhile = g.W().Printing;
            c.meanwhile(g);
        });
        // The passes are compared as a difference, so those spent before the print do not count.
        const int before = g.t.pump.passes;
        G::mnuPrint_Click(g.t.app);
        EXPECT_TRUE(printingMeanwhile) << c.what;
        EXPECT_FALSE(g.W().Printing) << c.what;
        // The events were handled on every pass of the wait, up to the close.
        EXPECT_EQ(g.t.pump.passes - before, c.givenUp ? 3 : 6) << c.what;
        ASSERT_EQ(g.t.printer.documents.size(), c.documents) << c.what;
        if (c.documents) {
            EXPECT_EQ(g.t.printer.documents[0], QList<QStringList>{G::MemoryListLines(g.t.app)}) << c.what;
        }
        EXPECT_EQ(g.t.prompter.Texts(), c.boxes) << c.what;
        EXPECT_EQ(g.t.printer.givenUp, c.givenUp) << c.what;
        // No half-finished page may stay behind in the printer, where it would end up in the next
        // job.
        EXPECT_TRUE(g.t.printer.lines.isEmpty()) << c.what;
    }
}

// Chosen inside the pauses of a poll tick or a CAT transfer, Print would hold
// that up while it waits for the print service: it is put off until it has ended.
TEST(CsvMemPrint, PrintChosenInsideATickOrATransferWaitsUntilThatHasEnded)
{
    // The flags live in different parts of the program state, so each case has a function that
    // finds its flag in the state of the fixture made for it.
    const struct {
        const char* what;
        bool* (*flag)(ProgramState&);
    } cases[] = {
        {"a poll tick", [](ProgramState& st) { return &st.req.InTick; }},
        {"the On/Off box's connect", [](ProgramState& st) { return &st.req.OnOffClickRunning; }},
        {"a CAT send", [](ProgramState& st) { return &st.link.SendInProgress; }},
        {"a CAT read", [](ProgramState& st) { return &st.link.ReceiveInProgress; }},
    };
    for (const auto& c : cases) {
        GridApp g;
        g.Load();
        g.t.printer.waitPasses = 2;
        *c.flag(g.t.st) = true;
        G::mnuPrint_Click(g.t.app);
        // The click is only noted down: there is no wait and no line is sent while the flag is
        // set.
        EXPECT_TRUE(g.W().PrintWanted) << c.what;
        EXPECT_EQ(g.t.printer.waits, 0) << c.what;
        EXPECT_TRUE(g.t.printer.lines.isEmpty()) << c.what;
        *c.flag(g.t.st) = false;
        // This second click takes the place of the window's repeated attempt. The noted wish and
        // the click together give one document, not two, and the wish is cleared.
        G::mnuPrint_Click(g.t.app);
        EXPECT_FALSE(g.W().PrintWanted) << c.what;
        EXPECT_EQ(g.t.printer.waits, 2) << c.what;
        EXPECT_EQ(g.t.printer.documents.size(), 1) << c.what;
        EXPECT_TRUE(g.t.prompter.boxes.isEmpty()) << c.what;
    }
}

}  // namespace
}  // namespace tarvik
