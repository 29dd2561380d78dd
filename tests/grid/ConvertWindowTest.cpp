#include "grid/ConvertWindow.h"
#include "platform/qt/GridWidget.h"
#include "support/MemoryRows.h"
#include "support/TestApp.h"
#include "support/Waits.h"
#include "ui/ScreenFit.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tarvik;
using tarvik::test::Cells;
using tarvik::test::TestApp;
using tarvik::test::Texts;

namespace {

const QByteArray kRecord9 = "009\t00145500000\t0\t2\t0\t1\t0\t\t09\t\t09\t000600000\t0\t0\t\t\t\tHILLTOP";
const QByteArray kRecord12 = "012\t00433125000\t0\t0\t0\t0\t1\t\t09\t\t13\t\t1\t1\t\t\t\t";
const QByteArray kRecord5 =
    "005\t00146520000\t0\t0\t0\t0\t0\t\t09\t\t09\t000600000\t0\t0\t00147000000\t0\t\tLINK";
const QByteArray kHead = "TH-G71\r\nMEMORY\r\n";
const QByteArray kTail = "CALL\r\nend\r\n";

// The converter over a data folder of its own, shown as the active window.
struct Converter {
    // Fitted to the fake 1024 x 768 screen by the screen-size choice, when one is given.
    explicit Converter(const char* screenSize = nullptr)
    {
        t.st.rig.RigType = QStringLiteral("FT817");
        t.st.cfg.HomeDir = dir.path();
        if (screenSize) {
            t.st.cfg.ScreenSize = QString::fromLatin1(screenSize);
            EXPECT_TRUE(SetScreenSize(t.app));
        }
        w = std::make_unique<ConvertWindow>(t.app, nullptr);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get(), test::kEventMs));
    }
    template <class W = QPushButton>
    W* Child(const char* name) const
    {
        W* c = w->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString Path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    QString Write(const char* name, const QByteArray& content) const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return Path(name);
    }
    QByteArray Read(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Clicks a button with the file dialog answering path ("" cancels).
    void Click(const char* button, const QString& path = {})
    {
        t.files.answers.push_back(path);
        QTest::mouseClick(Child(button), Qt::LeftButton);
    }
    void Option(int i)
    {
        QTest::mouseClick(Child<QRadioButton>(qPrintable(QStringLiteral("optProgFile_%1").arg(i))),
                          Qt::LeftButton);
    }
    // The rows the grid shows, and its headings.
    QList<QStringList> Shown() const
    {
        QAbstractItemModel* m = w->Grid()->model();
        QList<QStringList> rows;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            rows << cells;
        }
        return rows;
    }
    QStringList Headings() const
    {
        QAbstractItemModel* m = w->Grid()->model();
        QStringList h;
        for (int c = 0; c < m->columnCount(); ++c)
            h << m->headerData(c, Qt::Horizontal).toString();
        return h;
    }
    // Which of the five buttons are enabled, as shown.
    QString Buttons() const
    {
        QString s;
        for (const char* b : {"cmdLoadFile", "cmdImport", "cmdExportKenwood", "cmdExport", "cmdExit"})
            s += Child(b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    TestApp t;
    QTemporaryDir dir;
    std::unique_ptr<ConvertWindow> w;
};

}  // namespace

TEST(ConvertWindow, OpensInItsStartState)
{
    Converter c;
    EXPECT_EQ(c.w->windowTitle(), " TARVIK - Convert memory files");
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
        bool enabled;
    } buttons[] = {
        {"cmdLoadFile", "Read &Disk File", " Read a Kenwood memory file or an ARRL Repeater file ", true},
        {"cmdImport", "&Import CSV", " Import a CSV file ready for Export to Kenwood ", true},
        {"cmdExportKenwood", "Export &Kenwood", " Export a CSV file of memories ", false},
        {"cmdExport", "&Export CSV", " Export a CSV file of memories ", false},
        {"cmdExit", "E&xit", " Exit this screen ", true}};
    for (const auto& b : buttons) {
        QPushButton* button = c.Child(b.name);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->toolTip(), b.tip);
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.name;
    }
    EXPECT_EQ(c.Child<QGroupBox>("frmRigType")->title(), "Supported Kenwood rig types");
    QStringList options;
    for (int i = 0; i < 5; ++i) {
        auto* o = c.Child<QRadioButton>(qPrintable(QStringLiteral("optProgFile_%1").arg(i)));
        options << o->text() + (o->isChecked() ? " *" : "");
    }
    EXPECT_EQ(options, QStringList({"TH-G71 *", "TM-D700", "TH-D7A(G)", "TH-D7A", "ARRL Rpt"}));
    EXPECT_EQ(c.Child<QLabel>("lblFileLoaded")->text(), "No file loaded");
    EXPECT_EQ(c.Child<QLabel>("lblFileLoaded")->toolTip(), "The name of the File last loaded");

    EXPECT_EQ(c.Headings(),
              QStringList({"Memory", "RX Freq", "RX Mode", "Shift", "TX Shift/Freq", "TX Mode", "CTCSS/DCS",
                           "Tone/Code", "Show", "Name", "Scan", "Group", "Description"}));
    EXPECT_EQ(c.Shown(), QList<QStringList>(49, QStringList(13, QString())));
    const GridCtl& g = c.w->Logic().f.grdMemories;
    EXPECT_EQ(g.ColAlignment(colRxFreq), GridAlign::Right);
    EXPECT_EQ(g.ColAlignment(colName), GridAlign::Left);
    EXPECT_EQ(g.ColAlignment(colShift), GridAlign::Centre);
    EXPECT_FALSE(g.editable);

    auto* tones = c.Child<QComboBox>("cboCTCSS");
    auto* codes = c.Child<QComboBox>("cboDCS");
    EXPECT_EQ(tones->count(), 39);
    EXPECT_EQ(tones->itemText(8), "88.5");
    EXPECT_EQ(tones->itemText(12), "100.0");
    EXPECT_EQ(codes->count(), 104);
    EXPECT_EQ(codes->itemText(0), "023");
    EXPECT_EQ(codes->itemText(103), "754");
}

TEST(ConvertWindow, ReadsAKenwoodFileAndReportsItsBadRecords)
{
    Converter c;
    const QString path =
        c.Write("MYRADIO.71", kHead + kRecord9 + "\r\n012\tbad\r\n" + kRecord12 + "\r\n" + kTail);
    c.Click("cmdLoadFile", path);
    EXPECT_EQ(c.t.files.calls,
              QStringList("open|Open|" + c.dir.path() + "|Kenwood memory files (*.71)|All Files (*.*)|"));
    EXPECT_EQ(c.t.prompter.Texts(), QStringList());
    EXPECT_EQ(c.t.up.messages,
              QStringList("Record  2. RX frequency of 'bad' is invalid - record not loaded"));
    EXPECT_EQ(c.Shown(),
              QList<QStringList>({Cells({"9", "145.50000", "FM", "Minus", ".60000", "", "CTCSS Enc", "88.5",
                                         "Name", "HILLTOP", "Y", "0", ""}),
                                  Cells({"12", "433.12500", "AM", "Simplex", "", "", "CTCSS Enc+Dec", "100.0",
                                         "Freq", "        ", "N", "0", ""})}));
    EXPECT_EQ(c.Child<QLabel>("lblFileLoaded")->text(), " MYRADIO.71");
    EXPECT_EQ(c.Buttons(), "11111");
    EXPECT_EQ(c.w->Logic().RecordCount, 2);
    // The window never edits in place; where an edit ends, the memories are numbered anew.
    c.w->Logic().grdMemories_AfterEdit();
    EXPECT_EQ(c.w->Logic().f.grdMemories.TextMatrix(2, colMemory), "2");
}

TEST(ConvertWindow, LoadsThatEndWithoutRecordsKeepTheGrid)
{
    Converter c;
    c.Click("cmdLoadFile");  // cancelled
    c.Click("cmdLoadFile", c.Path("NONE.71"));
    c.Click("cmdLoadFile", c.Write("EMPTY.71", kHead + kTail + kRecord9 + "\r\n"));
    EXPECT_EQ(c.t.prompter.Texts(), QStringList({"Filename " + c.Path("NONE.71") + " does not exist",
                                                 "No memory records found - please try another file"}));
    EXPECT_EQ(c.Buttons(), "11001");
    EXPECT_EQ(c.Child<QLabel>("lblFileLoaded")->text(), "No file loaded");

    c.t.prompter.boxes.clear();
    c.Click("cmdLoadFile", c.Write("ONE.71", kRecord5 + "\r\n"));
    c.Click("cmdLoadFile", c.Write("EMPTY.71", kHead + kTail));
    EXPECT_EQ(c.t.prompter.Texts(), QStringList("No memory records found - please try another file"));
    EXPECT_EQ(c.Shown(), QList<QStringList>({Cells({"5", "146.52000", "FM", "Split", "147.00000", "FM", "",
                                                    "", "Name", "LINK", "Y", "0", ""})}));
    EXPECT_EQ(c.Child<QLabel>("lblFileLoaded")->text(), " ONE.71");
    EXPECT_EQ(c.Buttons(), "11111");
}

TEST(ConvertWindow, ReadsAnArrlListWithItsOwnFilter)
{
    Converter c;
    c.Option(4);
    EXPECT_EQ(c.w->Logic().FileType, 4);
    c.Click("cmdLoadFile", c.Write("rpt.tpe",
                                   "12,NH,Town,,2m,146.940,-,\"W1XYZ\",,100.0\r\n"
                                   "13,NH,Town,,2m,14x,-,,,\r\n"));
    EXPECT_EQ(c.t.files.calls, QStringList("open|Open|" + c.dir.path() +
                                           "|ARRL repeater (pre Ver 7) files (*.tpe)|ARRL repeater (Ver 7) "
                                           "files (*.CSV)|All Files (*.*)|"));
    EXPECT_EQ(c.t.up.messages,
              QStringList("Record  2. RX frequency of '14x' is invalid - record not loaded"));
    EXPECT_EQ(c.Shown(), QList<QStringList>({Cells({"12", "146.94000", "FM", "Minus", ".60000", "",
                                                    "CTCSS Enc", "100.0", "Name", "W1XYZ", "Y", "0", ""})}));
    // Kenwood files are not written from the ARRL choice.
    QTest::mouseClick(c.Child("cmdExportKenwood"), Qt::LeftButton);
    EXPECT_EQ(c.t.prompter.Texts(), QStringList("Select a Kenwood rig to export to"));
    EXPECT_EQ(c.t.files.calls.size(), 1);
}

TEST(ConvertWindow, ExportsToAKenwoodFileKeepingABackup)
{
    Converter c;
    c.w->Logic().cmdExportKenwood_Click();
    EXPECT_EQ(
        c.t.prompter.Texts(),
        QStringList(
            "Import a CSV file or read a Kenwood file into the grid before trying to Export to Kenwood"));
    c.t.prompter.boxes.clear();

    c.Option(1);
    c.Click("cmdLoadFile", c.Write("MINE.700", kRecord9 + "\r\n" + kRecord5 + "\r\n"));
    const QByteArray old = "[D700]\r\nMEMORY\r\n001\told\r\n\r\nCALL\r\nend\r\n";
    const QString target = c.Write("RADIO.700", old);
    c.Click("cmdExportKenwood", target);
    const QByteArray written =
        "[D700]\r\nMEMORY\r\n"
        "009\t00145500000\t0\t2\t0\t1\t0\t0\t09\t0010\t09\t000600000\t0\t0\t\t\t\tHILLTOP\r\n"
        "005\t00146520000\t0\t0\t0\t0\t0\t0\t09\t0010\t09\t147000000\t0\t0\t00147000000\t0"
        "\t\tLINK\r\n"
        "CALL\r\nend\r\n";
    EXPECT_EQ(c.Read(target), written);
    EXPECT_EQ(c.Read(target + ".BAK"), old);
    EXPECT_EQ(c.t.files.calls.last(),
              "open|Open|" + c.dir.path() + "|Kenwood memory files (*.700)|All Files (*.*)|");
    // A second export makes the first result the backup.
    c.Click("cmdExportKenwood", target);
    EXPECT_EQ(c.Read(target + ".BAK"), written);
    EXPECT_EQ(c.t.prompter.Texts(),
              QStringList({"Export to Kenwood complete", "Export to Kenwood complete"}));
    EXPECT_EQ(c.t.up.messages, QStringList());
    EXPECT_EQ(c.Buttons(), "11111");

    // The ARRL choice keeps the grid, and writes no Kenwood file.
    const QList<QStringList> shown = c.Shown();
    c.Option(4);
    QTest::mouseClick(c.Child("cmdExportKenwood"), Qt::LeftButton);
    EXPECT_EQ(c.Shown(), shown);
    EXPECT_EQ(c.t.prompter.Texts().last(), "Select a Kenwood rig to export to");
    EXPECT_EQ(c.Read(target + ".BAK"), written);
}

// A Kenwood file that begins with a UTF-8 byte-order mark: the export finds its
// MEMORY line after the mark, keeps the mark, changes the memory section only,
// and the file read again gives the new memories. A file without a memory
// section is refused and left as it was.
TEST(ConvertWindow, AKenwoodExportFindsTheMemorySectionAfterAByteOrderMarkOrRefuses)
{
    Converter c;
    c.Click("cmdLoadFile", c.Write("MINE.71", kRecord9 + "\r\n" + kRecord5 + "\r\n"));
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray old = mark + kHead + kRecord12 + "\r\n" + kTail;
    const QString target = c.Write("RADIO.71", old);
    c.Click("cmdExportKenwood", target);
    EXPECT_EQ(c.t.prompter.Texts(), QStringList("Export to Kenwood complete"));
    EXPECT_EQ(c.Read(target),
              mark + kHead +
                  "009\t00145500000\t0\t2\t0\t1\t0\t\t09\t\t09\t000600000\t0\t\t\t\t\tHILLTO\r\n"
                  "005\t00146520000\t0\t0\t0\t0\t0\t\t09\t\t09\t147000000\t0\t\t00147000000\t0\t\t"
                  "LINK\r\n" +
                  kTail);
    EXPECT_EQ(c.Read(target + ".BAK"), old);
    c.Click("cmdLoadFile", target);
    EXPECT_EQ(c.t.up.messages, QStringList());
    EXPECT_EQ(c.Shown(), QList<QStringList>({Cells({"9", "145.50000", "FM", "Minus", ".60000", "",
                                                    "CTCSS Enc", "88.5", "Name", "HILLTO", "Y", "0", ""}),
                                             Cells({"5", "146.52000", "FM", "Split", "147.00000", "FM", "",
                                                    "", "Name", "LINK", "Y", "0", ""})}));

    c.t.prompter.boxes.clear();
    for (const QByteArray& bare : {mark + kRecord12 + "\r\n" + kTail, kRecord12 + "\r\n"}) {
        const QString path = c.Write("BARE.71", bare);
        c.Click("cmdExportKenwood", path);
        EXPECT_EQ(c.t.prompter.Texts(),
                  QStringList("Export to Kenwood failed: the file " + path +
                              " is unchanged\r\nIt has no memory section: no line begins with \"MEMORY\"."));
        c.t.prompter.boxes.clear();
        EXPECT_EQ(c.Read(path), bare);
        EXPECT_FALSE(QFile::exists(path + ".BAK"));
        EXPECT_EQ(c.t.up.messages, QStringList());
        EXPECT_EQ(c.Buttons(), "11111");
    }
}

TEST(ConvertWindow, AFailedKenwoodExportKeepsTheFile)
{
    Converter c;
    c.Click("cmdLoadFile", c.Write("MINE.71", kRecord9 + "\r\n"));
    const QString target = c.Write("RADIO.71", "MEMORY\r\nCALL\r\n");
    ASSERT_TRUE(QDir(c.dir.path()).mkpath("RADIO.71.BAK/inside"));
    c.Click("cmdExportKenwood", target);
    EXPECT_EQ(c.Read(target), "MEMORY\r\nCALL\r\n");
    ASSERT_EQ(c.t.prompter.boxes.size(), 1);
    const QString text = c.t.prompter.boxes[0].text;
    const QString fixed = "Export to Kenwood failed: the file " + target + " is unchanged\r\n";
    EXPECT_TRUE(text.startsWith(fixed)) << text.toStdString();
    EXPECT_GT(text.size(), fixed.size());
    EXPECT_FALSE(text.mid(fixed.size()).contains('\n'));
    EXPECT_EQ(c.Buttons(), "11111");

    // A chosen file that has gone is not created.
    c.t.prompter.boxes.clear();
    c.Click("cmdExportKenwood", c.Path("GONE.71"));
    EXPECT_EQ(c.t.prompter.Texts(), QStringList("Filename " + c.Path("GONE.71") + " does not exist"));
    EXPECT_FALSE(QFile::exists(c.Path("GONE.71")));
}

namespace {

const QByteArray kCsvHeader =
    "Memory,RX Freq,RX Mode,Shift,TX Shift/Freq,TX "
    "Mode,CTCSS/DCS,Tone/Code,Show,Name,Scan,Group,Description\r\n";

}  // namespace

TEST(ConvertWindow, ImportsAMemoriesCsvFile)
{
    Converter c;
    c.Click("cmdLoadFile", c.Write("MINE.71", kRecord9 + "\r\n" + kRecord12 + "\r\n" + kRecord5 + "\r\n"));
    c.Write("list.CSV", kCsvHeader +
                            " 4 , 145.5 ,FMN,Simplex, .6 ,,CTCSS Enc,100,Name,Club,,,d\r\n"
                            " 9 , 7.05 ,AM,Split, 7.1 ,RTYL,DCS,23,Freq,,y,b,\r\n");
    c.t.files.answers.push_back(c.Path("list"));
    QTest::mouseClick(c.Child("cmdImport"), Qt::LeftButton);
    EXPECT_EQ(c.t.files.calls.last(),
              "open|Open|" + c.dir.path() + "|Memories CSV Files (*.CSV)|All Files (*.*)|");
    EXPECT_EQ(c.t.prompter.Texts(), QStringList());
    EXPECT_EQ(c.t.up.messages, QStringList());
    // Numbered from 1 with a blank in front; the modes as the FT-817 has them.
    EXPECT_EQ(c.Shown(), QList<QStringList>({Cells({" 1", "145.50000", "FM", "Simplex", ".60000", "",
                                                    "CTCSS Enc", "100.0", "Name", "Club    ", "Y", "0", "d"}),
                                             Cells({" 2", "7.05000", "AM", "Split", "7.10000", "LSB", "DCS",
                                                    "023", "Freq", "        ", "Y", "B", ""})}));
    EXPECT_EQ(c.Child<QLabel>("lblFileLoaded")->text(), " list.CSV");
    EXPECT_EQ(c.Buttons(), "11111");
    EXPECT_EQ(c.t.st.app.CsvSeparator, QLatin1Char(','));
}

TEST(ConvertWindow, ACsvFileWithErrorsLoadsOnlyWhenTheOperatorSaysSo)
{
    Converter c;
    c.Click("cmdLoadFile", c.Write("MINE.71", kRecord9 + "\r\n"));
    const QString path = c.Write("dens.csv", kCsvHeader +
                                                 "1,145.5,FM,Simplex,.6,,DEN,23,Freq,123,,,\r\n"
                                                 "2,145.6,FM,Simplex,.6,,CTCSS Enc,88.5,Name,Club,,,\r\n");
    c.t.prompter.answers = {MsgResult::No};
    c.Click("cmdImport", path);
    const QString question = "One or more errors existing in this file. Do you want to try to load it?";
    const QStringList findings{"Record  1. CTCSS or DCS of 'DEN' is invalid.",
                               "Record  1. Memory name of 123      is invalid.\r\n"
                               "May be caused by a comma missing from the line"};
    EXPECT_EQ(c.t.up.messages, findings);
    EXPECT_EQ(c.t.prompter.Texts(), QStringList(question));
    EXPECT_EQ(c.Shown().size(), 1);
    EXPECT_EQ(c.Child<QLabel>("lblFileLoaded")->text(), " MINE.71");

    c.t.prompter.answers = {MsgResult::Yes};
    c.Click("cmdImport", path);
    EXPECT_EQ(c.t.up.messages, findings + findings);
    EXPECT_EQ(c.Shown(),
              QList<QStringList>({Cells({" 1", "145.50000", "FM", "Simplex", ".60000", "", "DEN", "23",
                                         "Freq", "123     ", "Y", "0", ""}),
                                  Cells({" 2", "145.60000", "FM", "Simplex", ".60000", "", "CTCSS Enc",
                                         "88.5", "Name", "Club    ", "Y", "0", ""})}));
    EXPECT_EQ(c.Child<QLabel>("lblFileLoaded")->text(), " dens.csv");
}

TEST(ConvertWindow, CsvImportFailuresLeaveTheGrid)
{
    Converter c;
    c.Click("cmdLoadFile", c.Write("MINE.71", kRecord9 + "\r\n"));
    c.Click("cmdImport", c.Write("noheader.CSV", "Memory RX Freq\r\n"));
    c.Click("cmdImport", c.Write("emptytx.CSV", kCsvHeader + "1,145.5,FM,Simplex,,,,,Freq,n,,,\r\n"));
    c.Click("cmdImport", c.Write("blank.CSV", kCsvHeader + "1,145.5,FM,Simplex,.6,,,,Freq,n,,,\r\n\r\n"));
    c.Click("cmdImport", c.Path("missing.CSV"));
    EXPECT_EQ(c.t.prompter.Texts(),
              QStringList({"First record is not a valid header record - import aborted",
                           "Problem encountered reading the import file at record  1\r\n"
                           "Error number 13, Type mismatch\r\nImport aborted",
                           "Problem encountered reading the import file at record  2\r\n"
                           "Error number 62, Blank record\r\nImport aborted",
                           "Probable cause is an extra blank line in the CSV file\r\n"
                           "or one or more commas missing from the end of record(s)",
                           "Filename " + c.Path("missing.CSV") + " does not exist"}));
    EXPECT_EQ(c.Shown().size(), 1);
    EXPECT_EQ(c.Shown()[0][colName], "HILLTOP");
    EXPECT_EQ(c.Buttons(), "11111");
}

TEST(ConvertWindow, ExportsTheGridAsAMemoriesCsvFile)
{
    Converter c;
    c.Click("cmdLoadFile", c.Write("MINE.71", kRecord9 + "\r\n" + kRecord5 + "\r\n"));
    c.Click("cmdExport", c.Path("out"));
    EXPECT_EQ(c.t.files.calls.last(),
              "save|Save As|" + c.dir.path() + "|Memories CSV Files (*.CSV)|All Files (*.*)|");
    const QByteArray file = kCsvHeader +
                            " 1 , 145.5 ,FM,Minus, 0.6 ,,CTCSS Enc,88.5,Name,HILLTOP ,Y,0,\r\n"
                            " 2 , 146.52 ,FM,Split, 147 ,FM,,,Name,LINK    ,Y,0,\r\n";
    EXPECT_EQ(c.Read(c.Path("out.CSV")), file);

    c.Write("out.CSV", "keep");
    c.t.prompter.answers = {MsgResult::No};
    c.Click("cmdExport", c.Path("out.CSV"));
    EXPECT_EQ(c.Read(c.Path("out.CSV")), "keep");
    c.t.prompter.answers = {MsgResult::Yes};
    c.Click("cmdExport", c.Path("out.CSV"));
    EXPECT_EQ(c.Read(c.Path("out.CSV")), file);
    // A name ending in .csv keeps its ending.
    c.Click("cmdExport", c.Path("low.csv"));
    c.Click("cmdExport");  // cancelled
    const QString replace = "Filename OUT.CSV already exists\r\nDo you wish to replace it?";
    EXPECT_EQ(c.t.prompter.Texts(),
              QStringList({"Export completed", replace, replace, "Export completed", "Export completed"}));
    EXPECT_EQ(c.Read(c.Path("low.csv")), file);
    EXPECT_EQ(c.Buttons(), "11111");
}

TEST(ConvertWindow, ExitAndTheCloseBoxCloseIt)
{
    for (bool closeBox : {false, true}) {
        Converter c;
        if (closeBox)
            c.w->close();
        else
            QTest::mouseClick(c.Child("cmdExit"), Qt::LeftButton);
        EXPECT_FALSE(c.w->isVisible());
        EXPECT_TRUE(c.w->Logic().Closed());
    }
}

TEST(ConvertWindow, TheGridFollowsTheWindowsSizeAndKeepsFourRows)
{
    const struct {
        const char* screenSize;
        float scale;
    } fits[] = {{"None", 1.0f}, {"Medium", 1.28f}, {"Large", 1.6f}};
    for (const auto& fit : fits) {
        Converter c(fit.screenSize);
        GridWidget* grid = c.w->Grid();
        // The design margins apply to the window's outer size.
        c.w->resize(1000, 700);
        QCoreApplication::processEvents();
        const QSize outer = c.w->frameGeometry().size();
        EXPECT_EQ(grid->size(), QSize(outer.width() - qRound(130 / 15.0 * fit.scale),
                                      outer.height() - qRound(1950 / 15.0 * fit.scale)))
            << fit.screenSize;

        // No smaller than the top band is wide, and the grid its heading and four rows high.
        c.w->resize(100, 100);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.w->frameGeometry().width(), qRound(640 * fit.scale)) << fit.screenSize;
        const int row = grid->verticalHeader()->defaultSectionSize();
        const int shown = grid->viewport()->height();
        EXPECT_GE(shown, 4 * row) << fit.screenSize;
        EXPECT_LT(shown, 5 * row) << fit.screenSize;
        EXPECT_GT(grid->horizontalHeader()->height(), 0) << fit.screenSize;
        EXPECT_EQ(grid->width(), c.w->frameGeometry().width() - qRound(130 / 15.0 * fit.scale))
            << fit.screenSize;

        const QSize lowest = grid->size();
        c.w->showMinimized();
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->size(), lowest) << fit.screenSize;
    }
}

TEST(ConvertWindow, AFileOfMoreThan32767LoadableRecordsIsRefusedWhole)
{
    const struct {
        int fileType;
        const char* name;
        QByteArray first;
        QByteArray bad;
        QByteArray good;
    } types[] = {
        {0, "BIG.71", kRecord5 + "\r\n", "001\tbad\r\n", "001\t00145500000\r\n"},
        {4, "big.tpe", "5,,,,,146.52,,LINK\r\n", "1,,,,,bad\r\n", "1,,,,,146.94\r\n"},
    };
    const QString refused = "The file holds more than 32767 memory records - please try another file";
    const QString leftOut = "Record  %1. RX frequency of 'bad' is invalid - record not loaded";
    for (const auto& type : types) {
        for (const int good : {32767, 32768}) {
            // A record left out does not count, before the others or after them.
            for (const bool badLast : {false, true}) {
                Converter c;
                c.Option(type.fileType);
                c.Click("cmdLoadFile", c.Write("ONE.71", type.first));
                const QList<QStringList> before = c.Shown();
                const QByteArray goods = type.good.repeated(good);
                c.Click("cmdLoadFile", c.Write(type.name, badLast ? goods + type.bad : type.bad + goods));
                const std::string what = std::string(type.name) + " " + std::to_string(good) +
                                         (badLast ? " bad last" : " bad first");
                if (good > 32767) {
                    EXPECT_EQ(c.t.prompter.Texts(), QStringList(refused)) << what;
                    EXPECT_EQ(c.Shown(), before) << what;
                    EXPECT_EQ(c.Child<QLabel>("lblFileLoaded")->text(), " ONE.71") << what;
                    EXPECT_EQ(c.t.up.messages, QStringList()) << what;
                } else {
                    EXPECT_EQ(c.t.prompter.Texts(), QStringList()) << what;
                    EXPECT_EQ(c.w->Logic().f.grdMemories.Rows(), 32768) << what;
                    EXPECT_EQ(c.Child<QLabel>("lblFileLoaded")->text(), QString(" ") + type.name) << what;
                    EXPECT_EQ(c.t.up.messages, QStringList(leftOut.arg(badLast ? good + 1 : 1))) << what;
                }
                EXPECT_EQ(c.Buttons(), "11111") << what;
            }
        }
    }
}

TEST(ConvertWindow, AnArrlListWithoutOutputFrequenciesLoads)
{
    Converter c;
    c.Option(4);
    c.Click("cmdLoadFile", c.Write("rpt.CSV", "1,NH,Town,,2m,,+,W1AB,,\r\n2,NH,Town,,2m,,,,,\r\n"));
    EXPECT_EQ(c.t.prompter.Texts(), QStringList());
    EXPECT_EQ(
        c.Shown(),
        QList<QStringList>(
            {Cells({"1", "", "FM", "Plus", ".10000", "", "", "", "Name", "W1AB", "Y", "0", ""}),
             Cells({"2", "", "FM", "Simplex", ".10000", "", "", "", "Freq", "        ", "Y", "0", ""})}));
}

TEST(ConvertWindow, AKenwoodRecordWithoutOffsetIsExportedAsCsvThatImportsAgain)
{
    for (const char decimal : {'.', ','}) {
        Converter c;
        c.t.st.app.DecimalSeparator = QLatin1Char(decimal);
        c.Click("cmdLoadFile", c.Write("MINE.71", kRecord12 + "\r\n"));
        ASSERT_EQ(c.Shown().size(), 1);
        EXPECT_EQ(c.Shown()[0][colTxFreq], "");
        c.Click("cmdExport", c.Path("out"));
        const QString d{QLatin1Char(decimal)};
        const QString s = decimal == '.' ? "," : ";";
        QString header = QString::fromLatin1(kCsvHeader);
        header.replace(QLatin1Char(','), s);
        EXPECT_EQ(QString::fromLatin1(c.Read(c.Path("out.CSV"))),
                  header +
                      QStringList({" 1 ", " 433" + d + "125 ", "AM", "Simplex", " 0" + d + "1 ", "",
                                   "CTCSS Enc+Dec", "100.0", "Freq", "        ", "N", "0", ""})
                          .join(s) +
                      "\r\n");
        c.Click("cmdImport", c.Path("out.CSV"));
        EXPECT_EQ(c.t.prompter.Texts(), QStringList({"Export completed"})) << decimal;
        EXPECT_EQ(c.t.up.messages, QStringList()) << decimal;
        EXPECT_EQ(c.Shown(),
                  QList<QStringList>({{" 1", "433" + d + "12500", "AM", "Simplex", d + "10000", "",
                                       "CTCSS Enc+Dec", "100.0", "Freq", "        ", "N", "0", ""}}))
            << decimal;
    }
}

TEST(ConvertWindow, ImportedModesAreMappedInCapitals)
{
    const struct {
        const char* rig;
        const char* rxMode;
        const char* txMode;
        const char* rx;
        const char* tx;
    } cases[] = {
        {"FT817", "usb", " fm ", "USB", "FM"},
        {"FT817", "lsb", "Wfm", "LSB", "FM"},
        {"Not set", "fm", "usb", "", "USB"},
        {"Not set", "Cw", "am", "CW", "AM"},
    };
    for (const auto& m : cases) {
        Converter c;
        c.t.st.rig.RigType = QString::fromLatin1(m.rig);
        c.Click("cmdImport", c.Write("modes.CSV", kCsvHeader + QByteArray("1,7.05,") + m.rxMode +
                                                      ",Split,7.1," + m.txMode + ",,,Freq,,,,\r\n"));
        EXPECT_EQ(c.t.prompter.Texts(), QStringList()) << m.rig << " " << m.rxMode;
        ASSERT_EQ(c.Shown().size(), 1);
        EXPECT_EQ(c.Shown()[0][colRxMode], m.rx) << m.rig << " " << m.rxMode;
        EXPECT_EQ(c.Shown()[0][colTxMode], m.tx) << m.rig << " " << m.txMode;
    }
}

TEST(ConvertWindow, AKenwoodExportNamesEachToneItCannotWrite)
{
    Converter c;
    c.t.prompter.answers = {MsgResult::Yes};
    c.Click("cmdImport",
            c.Write("tones.CSV", kCsvHeader + "1,145.5,FM,Simplex,.6,,CTCSS Enc,159.8,Freq,,,,\r\n"
                                              "2,145.6,FM,Simplex,.6,,DCS,023,Freq,,,,\r\n"
                                              "3,145.7,FM,Simplex,.6,,CTCSS Enc,100,Freq,,,,\r\n"));
    ASSERT_EQ(c.Shown().size(), 3);
    c.t.up.messages.clear();
    const QString target = c.Write("RADIO.71", "MEMORY\r\nCALL\r\n");
    c.Click("cmdExportKenwood", target);
    EXPECT_EQ(c.t.up.messages,
              QStringList({"Memory 1: tone 159.8 is not in the 39-tone list - written as 88.5",
                           "Memory 2: DCS cannot be stored in a TH-G71 file - written without tone"}));
    EXPECT_EQ(c.Read(target),
              "MEMORY\r\n"
              "001\t00145500000\t0\t0\t0\t1\t0\t\t09\t\t09\t000600000\t0\t\t\t\t\t\r\n"
              "002\t00145600000\t0\t0\t0\t0\t0\t\t09\t\t09\t000600000\t0\t\t\t\t\t\r\n"
              "003\t00145700000\t0\t0\t0\t1\t0\t\t13\t\t09\t000600000\t0\t\t\t\t\t\r\n"
              "CALL\r\n");
    EXPECT_EQ(c.t.prompter.Texts().last(), "Export to Kenwood complete");
}

namespace {

// The rows shown with "Memory" as the CSV import numbers them and names as it pads them.
QList<QStringList> AsImported(QList<QStringList> rows)
{
    for (int r = 0; r < rows.size(); ++r) {
        rows[r][colMemory] = QStringLiteral(" %1").arg(r + 1);
        rows[r][colName] = rows[r][colName].leftJustified(8, QLatin1Char(' '));
    }
    return rows;
}

// Exports the grid as a memories CSV file and imports it again, answering Yes
// to loading it when the import lists findings; the findings listed.
QStringList CsvRoundTrip(Converter& c, bool findings)
{
    c.t.up.messages.clear();
    c.t.prompter.boxes.clear();
    c.Click("cmdExport", c.Path("round"));
    if (findings)
        c.t.prompter.answers = {MsgResult::Yes};
    c.Click("cmdImport", c.Path("round.CSV"));
    const QStringList expected =
        findings ? QStringList({"Export completed",
                                "One or more errors existing in this file. Do you want to try to load it?"})
                 : QStringList("Export completed");
    EXPECT_EQ(c.t.prompter.Texts(), expected);
    return c.t.up.messages;
}

}  // namespace

// Kenwood frequencies near and past 10^10 Hz, in field 2, the offset (field 12)
// and the split transmit frequency (field 15): one that reads as 10000 MHz or
// more is named and its record left out; every row that loads comes back
// through the converter's own Kenwood export and re-read, and through its CSV
// export and import.
TEST(ConvertWindow, KenwoodFrequenciesOf10GHzOrMoreAreNamedAndWhatLoadsSurvivesTheExports)
{
    const struct {
        const char* hz;
        bool loads;
    } values[] = {{"9999999990", true},  {"9999999994", true},   {"9999999995", false},
                  {"9999999999", false}, {"10000000000", false}, {"21474836480", false},
                  {"99999999999", false}};
    const struct {
        int field;
        const char* what;
        const char* csvFinding;  // of the CSV import, for the loaded row
    } fields[] = {
        {2, "RX frequency", "Record  2. RX frequency of 9999.99999 is outside the range of the rig"},
        {12, "TX Shift/Freq", nullptr},
        {15, "Split TX frequency", "Record  2. TX frequency is outside the range of the rig"}};
    for (const auto& f : fields) {
        for (const auto& v : values) {
            const std::string what = std::to_string(f.field) + " = " + v.hz;
            Converter c;
            QList<QByteArray> record = kRecord9.split('\t');
            record[17] = "HILL";
            record[f.field - 1] = v.hz;
            if (f.field == 15)
                record[15] = "0";
            c.Click("cmdLoadFile",
                    c.Write("BIG.71", kHead + kRecord5 + "\r\n" + record.join('\t') + "\r\n" + kTail));
            if (!v.loads) {
                EXPECT_EQ(c.t.up.messages,
                          QStringList(QStringLiteral("Record  2. %1 of '%2' is invalid - record not loaded")
                                          .arg(QLatin1String(f.what), QLatin1String(v.hz))))
                    << what;
                EXPECT_EQ(c.Shown().size(), 1) << what;
                continue;
            }
            EXPECT_EQ(c.t.up.messages, QStringList()) << what;
            const QList<QStringList> loaded = c.Shown();
            ASSERT_EQ(loaded.size(), 2) << what;
            EXPECT_EQ(loaded[1][f.field == 2 ? colRxFreq : colTxFreq], "9999.99999") << what;
            EXPECT_EQ(loaded[1][colShift], f.field == 15 ? "Split" : "Minus") << what;

            const QString target = c.Write("RADIO.71", "MEMORY\r\nCALL\r\n");
            c.Click("cmdExportKenwood", target);
            EXPECT_EQ(c.t.prompter.Texts(), QStringList("Export to Kenwood complete")) << what;
            c.Click("cmdLoadFile", target);
            EXPECT_EQ(c.t.up.messages, QStringList()) << what;
            EXPECT_EQ(c.Shown(), loaded) << what;

            EXPECT_EQ(CsvRoundTrip(c, f.csvFinding), f.csvFinding ? QStringList(f.csvFinding) : QStringList())
                << what;
            EXPECT_EQ(c.Shown(), AsImported(loaded)) << what;
        }
    }
}

// What an ARRL list loads comes back through the CSV export and import: a tone
// the import would refuse (fewer than two characters once the CSV's blanked
// ones are gone) is named and left out. The Kenwood export names a row it
// cannot hold (10000 MHz or more) rather than write a record its reader refuses.
TEST(ConvertWindow, WhatAnArrlListLoadsSurvivesTheCsvExportAndImport)
{
    Converter c;
    c.Option(4);
    c.Click("cmdLoadFile", c.Write("rpt.tpe",
                                   "1,NH,Town,,2m,146.940,+,W1AB,,5\r\n"
                                   "2,NH,Town,,3cm,10368.000,,,,100.0\r\n"
                                   "3,NH,Town,,x,21474.83647,21474.83647,,,\r\n"
                                   "4,NH,Town,,2m,146.520,,,,\"8;\"\r\n"
                                   "5,NH,Town,,2m,145.000,,K1AA,,8;5\r\n"
                                   "6,NH,Town,,2m,145.200,,,,\x01\x02\r\n"));
    EXPECT_EQ(c.t.up.messages,
              QStringList({"Record  1. CTCSS tone of '5' is invalid - loaded without tone",
                           "Record  4. CTCSS tone of '8;' is invalid - loaded without tone",
                           "Record  6. CTCSS tone of '\x01\x02' is invalid - loaded without tone"}));
    const QList<QStringList> loaded{
        Cells({"1", "146.94000", "FM", "Plus", ".60000", "", "", "", "Name", "W1AB", "Y", "0", ""}),
        Cells({"2", "10368.00000", "FM", "Simplex", "5.00000", "", "CTCSS Enc", "100.0", "Freq", "        ",
               "Y", "0", ""}),
        Cells({"3", "21474.83647", "FM", "Simplex", "21474.83647", "", "", "", "Freq", "        ", "Y", "0",
               ""}),
        Cells({"4", "146.52000", "FM", "Simplex", ".60000", "", "", "", "Freq", "        ", "Y", "0", ""}),
        Cells({"5", "145.00000", "FM", "Simplex", ".60000", "", "CTCSS Enc", "8;5", "Name", "K1AA", "Y", "0",
               ""}),
        Cells({"6", "145.20000", "FM", "Simplex", ".60000", "", "", "", "Freq", "        ", "Y", "0", ""})};
    EXPECT_EQ(c.Shown(), loaded);

    c.Option(1);
    c.t.up.messages.clear();
    const QString target = c.Write("RADIO.700", "MEMORY\r\nCALL\r\n");
    c.Click("cmdExportKenwood", target);
    EXPECT_EQ(c.t.up.messages,
              QStringList({"Row  2. RX frequency of '10368.00000' is invalid - row not exported",
                           "Row  3. RX frequency of '21474.83647' is invalid - row not exported",
                           "Memory 5: tone 8;5 is not in the 39-tone list - written as 88.5"}));
    c.t.up.messages.clear();
    c.Click("cmdLoadFile", target);
    EXPECT_EQ(c.t.up.messages, QStringList());
    QStringList memories;
    for (const QStringList& row : c.Shown())
        memories << row[colMemory] + "|" + row[colRxFreq] + "|" + row[colTone];
    EXPECT_EQ(memories, QStringList({"1|146.94000|", "4|146.52000|", "5|145.00000|88.5", "6|145.20000|"}));

    c.Option(4);
    c.Click("cmdLoadFile", c.Path("rpt.tpe"));
    ASSERT_EQ(c.Shown(), loaded);
    QList<QStringList> imported = AsImported(loaded);
    imported[4][colTone] = QStringLiteral("8 5.0");
    EXPECT_EQ(CsvRoundTrip(c, true),
              QStringList({"Record  2. RX frequency of 10368 is outside the range of the rig",
                           "Record  3. RX frequency of 21474.83647 is outside the range of the rig",
                           "Record  5. CTCSS tone of 8 5.0 is invalid."}));
    EXPECT_EQ(c.Shown(), imported);
}
