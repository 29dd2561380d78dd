/*
 * Runs the memory grid's CSV import and save through their menu handlers and checks what reaches
 * the grid, the file and the message boxes. Each test queues the answers for the boxes and the
 * file dialog first, because the handler takes them while it runs, and reads the recorded texts
 * afterwards. An import goes from the file through a check and the question about clearing into
 * the grid; a save goes the other way, with or without the hidden rows. Most of the menus are off
 * while an import asks its question and must be on again when the handler returns.
 */
#include "grid/GridFilters.h"
#include "grid/GridFixture.h"
#include "grid/MemoriesCsv.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::GridApp;
using test::Memory;
namespace G = frmCsvMem;

const QByteArray kHeader =
    "Memory,RX Freq,RX Mode,Shift,TX Shift/Freq,TX "
    "Mode,CTCSS/DCS,Tone/Code,Show,Name,Scan,Group,Description\r\n";

// Which of the file and edit menus are enabled, in the order of the table.
QString MenuState(CsvMemControls& w)
{
    QString s;
    // A digit's place in the result is the menu's place in this list: the first eleven run from
    // mnuNewGrid to mnuSwap, the last three are mnuEdit, mnuGoTo and mnuClearFilters.
    for (Ctl* m : {&w.mnuNewGrid, &w.mnuAddCSV, &w.mnuPrint, &w.mnuSaveCSV, &w.mnuSaveFiltered, &w.mnuExit,
                   &w.mnuRenumber, &w.mnuCopy, &w.mnuInsertAbove, &w.mnuMove, &w.mnuSwap, &w.mnuEdit,
                   &w.mnuGoTo, &w.mnuClearFilters})
        s += m->enabled ? '1' : '0';
    return s;
}

TEST(CsvMemImport, AFileWithBothConventionsLoadsAfterTheQuestionsAndClearsTheFilters)
{
    GridApp g(',');
    g.Load();
    // The frequencies carry a decimal point although this grid works with a comma, the numbers
    // have blanks around them, and the quoted field holds a comma that must not split it.
    ASSERT_TRUE(g.Write("mem.csv", kHeader + " 1 , 145.5 ,FM,Minus, .6 ,,,,Freq,Rpt,y,b,\"Town, north\"\r\n" +
                                       " 2 , 7.05 ,lsb,simplex, .1 ,,,,Freq,,,,\r\n"));
    g.W().chkFilter[4].value = 1;
    QStringList during;
    // The menus are read while the question is open, the one moment at which their disabled state
    // can be seen.
    g.t.prompter.WhileOpen = [&](const test::MsgBoxCall&) { during << MenuState(g.W()); };
    g.t.prompter.answers = {MsgResult::No};
    g.t.files.answers = {g.Path("mem.csv")};
    G::mnuAddCSV_Click(g.t.app);
    EXPECT_EQ(g.t.files.calls,
              QStringList{"open|Open|" + g.dir.path() + "|Memories CSV Files (*.CSV)|All Files (*.*)|"});
    EXPECT_EQ(g.t.prompter.Texts(),
              QStringList{"Do you want to clear all of the existing memories before importing?"});
    EXPECT_EQ(during, QStringList{"00000000000111"});
    EXPECT_EQ(MenuState(g.W()), "11111111111111");
    // No keeps the default memory of the fresh grid, so the two records follow it as memories 2
    // and 3.
    EXPECT_EQ(g.Column(colMemory), QStringList({"1", "2", "3"}));
    EXPECT_EQ(g.Column(colRxFreq), QStringList({"7,00000", "145,50000", "7,05000"}));
    // The texts are brought into the grid's form: .6 becomes ,60000, the name is filled up to 8
    // characters, y and b become capitals, and the comma in the description becomes a blank, which
    // gives two blanks in a row.
    EXPECT_EQ(g.Grid().RowTexts(2), QStringList({"2", "145,50000", "FM", "Minus", ",60000", "", "", "",
                                                 "Freq", "Rpt     ", "Y", "B", "Town  north"}));
    EXPECT_EQ(g.Grid().TextMatrix(3, colShift), "simplex");
    EXPECT_EQ(g.W().chkFilter[4].value, 0);
    EXPECT_EQ(g.t.store.Get("TARVIK", "Settings", "Filter4"), "0");
    EXPECT_EQ(g.Grid().row, 1);
    EXPECT_EQ(g.Grid().col, 1);
    EXPECT_EQ(g.t.st.app.CsvSeparator, QLatin1Char(','));
    EXPECT_TRUE(g.t.up.messages.isEmpty());

    // Yes clears first; a file with a header only then leaves no memory row.
    ASSERT_TRUE(g.Write("empty.CSV", kHeader));
    g.t.prompter.boxes.clear();
    g.t.prompter.answers = {MsgResult::Yes};
    g.t.files.answers = {g.Path("empty.CSV")};
    G::mnuAddCSV_Click(g.t.app);
    // The heading row counts as a row, so 1 means that no memory is left.
    EXPECT_EQ(g.Grid().Rows(), 1);
}

TEST(CsvMemImport, FindingsGoToTheMessageListAndNoLoadsNothing)
{
    GridApp g;
    g.Load();
    ASSERT_TRUE(g.Write("bad.CSV", kHeader + "1,145,FM,Simplex,,,,,Freq,n,X,,\r\n"));
    g.t.prompter.answers = {MsgResult::No};
    g.t.files.answers = {g.Path("bad.CSV")};
    G::mnuAddCSV_Click(g.t.app);
    EXPECT_EQ(
        g.t.up.messages,
        QStringList{
            "Record  1. Scan of X is invalid.  It should be either Y or N, and will been changed to Y"});
    // No ends the import here: the question about clearing the grid is not reached.
    EXPECT_EQ(g.t.prompter.Texts(),
              QStringList{"One or more errors existing in this file. Do you want to try to load it?"});
    EXPECT_EQ(g.Grid().Rows(), 2);
    EXPECT_EQ(MenuState(g.W()), "11111111111111");

    // Yes loads it with the value changed.
    g.t.prompter.answers = {MsgResult::Yes, MsgResult::Yes};
    // The first Yes accepts the file with its error, the second clears the grid, so the columns
    // below hold the imported memory alone.
    g.t.files.answers = {g.Path("bad.CSV")};
    G::mnuAddCSV_Click(g.t.app);
    EXPECT_EQ(g.Column(colScan), QStringList{"Y"});
    EXPECT_EQ(g.Column(colRxFreq), QStringList{"145.00000"});
}

TEST(CsvMemImport, FailuresEndWithTheirMessagesAndLeaveTheGrid)
{
    const struct {
        const char* what;
        QByteArray content;
        const char* name;
        QStringList texts;
    } cases[] = {
        {"no such file", QByteArray(), "none", {"Filename %1/none.CSV does not exist"}},
        {"no header",
         "Memory RX Freq\r\n",
         "h.CSV",
         {"First record is not a valid header record - import aborted"}},
        {"blank line",
         kHeader + "1,145,FM,Simplex,,,,,Freq,n,,,\r\n\r\n",
         "b.CSV",
         {"Problem encountered reading the import file at record  2\r\nError number 62, Blank "
          "record\r\nImport aborted",
          "Probable cause is an extra blank line in the CSV file\r\nor one or more commas missing from the "
          "end of "
          "record(s)"}},
        {"frequency no number",
         kHeader + "1,14x,FM,Simplex,,,,,Freq,n,,,\r\n",
         "n.CSV",
         {"Problem encountered reading the import file at record  1\r\nError number 13, Type "
          "mismatch\r\nImport "
          "aborted"}},
    };
    for (const auto& c : cases) {
        GridApp g;
        g.Load();
        // Empty content marks the case in which the file must not exist, so none is written.
        if (!c.content.isEmpty()) {
            ASSERT_TRUE(g.Write(QString::fromLatin1(c.name), c.content));
        }
        g.t.files.answers = {g.Path(QString::fromLatin1(c.name))};
        G::mnuAddCSV_Click(g.t.app);
        QStringList texts = c.texts;
        // The folder is known only at run time, so the table holds %1 in its place.
        texts.replaceInStrings(QStringLiteral("%1"), g.dir.path());
        EXPECT_EQ(g.t.prompter.Texts(), texts) << c.what;
        EXPECT_EQ(g.Grid().Rows(), 2) << c.what;
        EXPECT_EQ(MenuState(g.W()), "11111111111111") << c.what;
        EXPECT_EQ(g.t.st.app.CsvSeparator, QLatin1Char(',')) << c.what;
    }
}

TEST(CsvMemSave, SavesAllOrTheShownRowsAndAsksBeforeReplacing)
{
    GridApp g;
    g.Load();
    g.Rows({Memory("145.50000", "FM", "A"), Memory("433.00000", "FM", "B")});
    g.W().chkFilter[0].value = 1;
    g.W().cboShow[0].caption = QStringLiteral("B");
    // The filter hides memory 1. The full save below still writes both memories, while the
    // filtered one writes memory 2 alone.
    G::ApplyGridFilters(g.t.app);
    g.t.files.answers = {g.Path("all.csv")};
    G::mnuSaveCSV_Click(g.t.app);
    EXPECT_EQ(g.t.prompter.Texts(), QStringList{"Save completed"});
    const QByteArray all = g.Read("all.csv");
    // Frequencies are written as plain numbers with a blank on either side, so 145.50000 becomes
    // 145.5 and .60000 becomes 0.6; an empty name is written as 8 blanks.
    EXPECT_EQ(all, kHeader + " 1 , 145.5 ,FM,Simplex, 0.6 ,,,,Freq,        ,Y,A,\r\n" +
                       " 2 , 433 ,FM,Simplex, 0.6 ,,,,Freq,        ,Y,B,\r\n");

    g.t.prompter.boxes.clear();
    g.t.prompter.answers = {MsgResult::No};
    g.t.files.answers = {g.Path("all.csv")};
    G::mnuSaveFiltered_Click(g.t.app);
    EXPECT_EQ(g.t.prompter.Texts(),
              QStringList{"Filename ALL.CSV already exists\r\nDo you wish to replace it?"});
    EXPECT_EQ(g.Read("all.csv"), all);

    g.t.prompter.boxes.clear();
    // A name without an extension gets .CSV added, which is why shown.CSV is read back.
    g.t.files.answers = {g.Path("shown")};
    G::mnuSaveFiltered_Click(g.t.app);
    EXPECT_EQ(g.Read("shown.CSV"), kHeader + " 2 , 433 ,FM,Simplex, 0.6 ,,,,Freq,        ,Y,B,\r\n");
    // The flag that limits a save to the shown rows must not stay set for a later full save.
    EXPECT_FALSE(g.W().SaveFilteredOnly);
    EXPECT_EQ(MenuState(g.W()), "11111111111111");
}

}  // namespace
}  // namespace tarvik
