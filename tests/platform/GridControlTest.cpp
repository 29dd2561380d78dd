/*
 * Checks that GridCtl keeps texts, hidden flags, the current row and row keys attached to the
 * right rows while rows come and go, and that its saved form is read back whole or not at all.
 * SmallGrid() gives each test a fresh grid, so the tests share no state and can run in any order.
 * The damage test alters the bytes from Serialise() in memory; the tests that need real files make
 * them in a QTemporaryDir of their own.
 */
#include "platform/GridControl.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tarvik {
namespace {

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison can
// tell a missing file from an empty one.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as failure too. The file is closed when f goes out of scope, so the
    // bytes are out before the caller goes on.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

GridCtl SmallGrid()
{
    // Row 2 ends in a cell with four trailing blanks. Other tests look for exactly that text, so a
    // change here must be carried over to them.
    GridCtl g;
    g.SetCols(3);
    g.SetRows(3);
    g.SetTextMatrix(0, 0, QStringLiteral("Memory"));
    g.SetTextMatrix(0, 1, QStringLiteral("Name"));
    g.SetTextMatrix(1, 0, QStringLiteral("1"));
    // Tabs, line ends, backslashes and non-Latin text survive the file.
    g.SetTextMatrix(1, 1, QStringLiteral("a\tb\r\nc\\t \u00e9\u4e2d"));
    g.SetTextMatrix(2, 2, QStringLiteral("Name    "));
    return g;
}

TEST(GridControl, RowCommandsKeepCellsAndTheCurrentRowOnItsMemory)
{
    GridCtl g = SmallGrid();
    g.row = 2;
    g.SetRowHidden(2, true);
    // The new row goes in at 1, so the old row 2 becomes row 3 and must take its hidden flag and
    // the current row along.
    g.AddItem(1);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.RowTexts(1), QStringList({"", "", ""}));
    EXPECT_FALSE(g.RowHidden(1));
    EXPECT_TRUE(g.RowHidden(3));
    EXPECT_EQ(g.row, 3);
    EXPECT_EQ(g.TextMatrix(2, 0), "1");

    g.RemoveItem(1);
    EXPECT_EQ(g.TextMatrix(1, 0), "1");
    EXPECT_EQ(g.row, 2);
    // Outside the grid nothing is read or written.
    g.SetTextMatrix(9, 0, QStringLiteral("x"));
    g.SetTextMatrix(1, -1, QStringLiteral("x"));
    EXPECT_EQ(g.TextMatrix(9, 0), "");
    EXPECT_EQ(g.TextMatrix(-1, 0), "");
    g.RemoveItem(7);
    EXPECT_EQ(g.Rows(), 3);
    // The current row was 2, which is now cut off, so it falls back to the last row left, 0.
    g.SetRows(1);
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.row, 0);
    EXPECT_EQ(g.TextMatrix(0, 1), "Name");
}

TEST(GridControl, ARowKeyFollowsItsRowUntilTheRowIsGone)
{
    GridCtl g = SmallGrid();
    const quint64 second = g.RowKey(2);
    // Key 0 stands for no row: it is the answer for a row outside the grid, and looking it up
    // gives -1.
    EXPECT_EQ(g.RowKey(9), 0u);
    EXPECT_EQ(g.FindRowKey(0), -1);
    EXPECT_NE(second, 0u);
    EXPECT_NE(g.RowKey(1), second);
    g.AddItem(1);
    // Index 5 lies past the four rows there are now, so whatever it does must not move the row at
    // 3.
    g.AddItem(5);
    EXPECT_EQ(g.FindRowKey(second), 3);
    EXPECT_EQ(g.TextMatrix(3, 2), "Name    ");
    g.RemoveItem(1);
    EXPECT_EQ(g.FindRowKey(second), 2);
    // A row put where it was is another row.
    g.RemoveItem(2);
    g.AddItem(2);
    EXPECT_EQ(g.FindRowKey(second), -1);

    const quint64 first = g.RowKey(1);
    // Shrinking drops row 1 with its key. Growing again makes a new row 1, which must not answer
    // to the old key.
    g.SetRows(1);
    g.SetRows(3);
    EXPECT_EQ(g.FindRowKey(first), -1);
    const quint64 kept = g.RowKey(2);
    g.SetRows(4);
    EXPECT_EQ(g.FindRowKey(kept), 2);
    // A loaded grid holds other rows than the ones it replaced.
    ASSERT_TRUE(g.Deserialise(SmallGrid().Serialise()));
    EXPECT_EQ(g.FindRowKey(kept), -1);
    EXPECT_EQ(g.FindRowKey(g.RowKey(2)), 2);
}

TEST(GridControl, FileRoundTripRestoresEveryCellAndCount)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("LastUsed.TVK"));
    const GridCtl saved = SmallGrid();
    QString error;
    ASSERT_TRUE(saved.SaveGrid(path, &error)) << error.toStdString();

    GridCtl loaded;
    ASSERT_TRUE(loaded.LoadGrid(path, &error)) << error.toStdString();
    EXPECT_EQ(loaded.Rows(), 3);
    EXPECT_EQ(loaded.Cols(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(loaded.RowTexts(r), saved.RowTexts(r)) << r;
    // The 40 bytes are 18 for the first line, 11 for the version line and 11 for "rows 3 cols", so
    // the check ends just before the column count.
    EXPECT_EQ(FileBytes(path).left(40), QByteArray("TARVIK grid file\r\nversion 1\r\nrows 3 cols"));
}

TEST(GridControl, DamagedOrForeignFilesLeaveTheGridAsItWas)
{
    const QByteArray good = SmallGrid().Serialise();
    QByteArray badEscape = good;
    badEscape.replace("\\t", "\\q");
    QByteArray extraCell = good;
    // A raw tab separates cells, so the last row now holds four cells in a grid of three columns.
    extraCell.replace("Name    ", "Name\tx");
    // Apart from the first two, each case is a good file with one thing wrong, so no other fault
    // can cause the refusal. The huge count is 2 to the power 32, which would turn into 0 if it
    // were cut to 32 bits.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"other format", "Memory,RX Freq\r\n"},
        {"later version", QByteArray(good).replace("version 1", "version 2")},
        {"cut short", good.left(good.size() - 7)},
        {"no trailer", QByteArray(good).replace("end\r\n", "")},
        {"more rows said than held", QByteArray(good).replace("rows 3", "rows 4")},
        {"huge count", QByteArray(good).replace("rows 3", "rows 4294967296")},
        {"count with a sign", QByteArray(good).replace("rows 3", "rows -3")},
        {"bad escape", badEscape},
        {"a cell too many", extraCell},
    };
    for (const auto& c : cases) {
        GridCtl g = SmallGrid();
        QString error;
        EXPECT_FALSE(g.Deserialise(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_EQ(g.Rows(), 3) << c.what;
        EXPECT_EQ(g.TextMatrix(2, 2), "Name    ") << c.what;
    }
}

TEST(GridControl, MissingFileAndFailedWriteKeepWhatWasThere)
{
    QTemporaryDir dir;
    GridCtl g = SmallGrid();
    QString error;
    EXPECT_FALSE(g.LoadGrid(QDir(dir.path()).filePath(QStringLiteral("none.TVK")), &error));
    EXPECT_EQ(g.Rows(), 3);

    // A name as long as a name may be: the temporary file beside it cannot be
    // made, so the save fails, whoever runs the test.
    const QString path = QDir(dir.path()).filePath(QString(255, QLatin1Char('g')));
    ASSERT_TRUE(WriteBytes(path, "old grid"));
    // The failed load has already filled error; without clearing it the check below would pass
    // even if SaveGrid() reported nothing.
    error.clear();
    EXPECT_FALSE(g.SaveGrid(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileBytes(path), QByteArray("old grid"));
    // Only the old file may be there: a failed save leaves no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace
}  // namespace tarvik
