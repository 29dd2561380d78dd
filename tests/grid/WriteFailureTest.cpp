/*
 * Drives backup replacement, the converter's exports and the grid's saves into targets that cannot
 * be written, and checks that the old bytes survive, no extra file remains and the user is told
 * the reason. The FullDisk tests run once per kind of small disk and depend on an order: old files
 * are written first, then the disk is filled, then the save is tried. The NoRegularFile tests put
 * a FIFO, a link to a device or a folder at the target path instead. The converter reads its
 * memories from a separate folder, so the full disk affects only the output.
 */
#include "grid/ConvertForm.h"
#include "grid/GridFixture.h"
#include "grid/KenwoodFile.h"
#include "support/OddFiles.h"
#include "support/SmallDisk.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::OddFile;
using test::OddFiles;
using test::ReadBytes;
using test::SmallDisk;
using test::WriteBytes;

// A Kenwood file of n memories, some 60 bytes each.
QByteArray KenwoodFile(int n)
{
    QByteArray out = "TH-G71\r\nMEMORY\r\n";
    // Memory numbers start at 1 and are filled up to three digits, so 7 is written as 007.
    for (int m = 1; m <= n; ++m)
        out += QByteArray::number(m).rightJustified(3, '0') +
               "\t00145500000\t0\t0\t0\t0\t0\t\t09\t\t09\t000600000\t0\t0\t\t\t\tMEM\r\n";
    return out + "CALL\r\n";
}

// The two generations differ, so a backup overwritten with the current file, or the reverse, shows
// up in the comparison.
const QByteArray kOld = "TH-G71\r\nMEMORY\r\n001\t00433000000\r\nCALL\r\n";
const QByteArray kOlder = "TH-G71\r\nMEMORY\r\nCALL\r\n";

// The listing of a folder: no temporary file may be left behind.
QStringList Listing(const QString& folder)
{
    // Hidden entries are listed so that a temporary file with a leading dot is seen, and system
    // entries because Qt counts FIFOs and devices among them.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

constexpr OddFile kOddFiles[] = {OddFile::Fifo, OddFile::LinkToDevice, OddFile::Folder};

// Owns one small disk per test, of the kind given by the parameter.
class FullDisk : public ::testing::TestWithParam<SmallDisk::Kind> {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so a machine that cannot mount the
        // disk reports a skip and not a failure.
        if (!disk.Ready())
            GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    SmallDisk disk{GetParam()};
};

// The converter, loaded with 100 memories read from a file of another folder.
struct Converter {
    Converter()
    {
        t.st.rig.RigType = QStringLiteral("FT817");
        t.st.cfg.HomeDir = source.path();
        form.Form_Load();
        const QString file = QDir(source.path()).filePath(QStringLiteral("MINE.71"));
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(WriteBytes(file, KenwoodFile(100)));
        t.files.answers.push_back(file);
        form.cmdLoadFile_Click();
        EXPECT_EQ(form.RecordCount, 100);
        // Drops what loading has put up, so a test compares only the messages of its own export.
        t.prompter.boxes.clear();
    }
    // Declared before the form, which is built from t.app: members are created in this order and
    // destroyed in reverse, so the application outlives the form.
    test::TestApp t;
    QTemporaryDir source;
    ConvertForm form{t.app};
};

}  // namespace

TEST_P(FullDisk, AKenwoodFileAndItsBackupKeepTheirBytesWhenEitherWriteDoesNotFit)
{
    // In each case one of the two writes has 5000 bytes and the other 100. The backup takes the
    // old content, so a large old file makes the backup the write that fails.
    const struct {
        const char* what;
        qint64 newSize;
        qint64 oldSize;
    } cases[] = {{"the new file", 5000, 100}, {"the backup", 100, 5000}};
    for (const auto& c : cases) {
        // A disk for each case, as the one before has been filled.
        SmallDisk small(GetParam());
        const QString path = small.Path(QStringLiteral("MYRADIO.71"));
        const QByteArray old(c.oldSize, 'o');
        ASSERT_TRUE(WriteBytes(path, old));
        ASSERT_TRUE(WriteBytes(path + ".BAK", kOlder));
        // Comes after both generations are written, since they would not find room later.
        small.Fill();
        QString error;
        EXPECT_FALSE(ReplaceKeepingBackup(path, old, QByteArray(c.newSize, 'n'), &error)) << c.what;
        EXPECT_EQ(error, small.Reason()) << c.what;
        // Compared inside EXPECT_TRUE, so a failure does not print thousands of bytes.
        EXPECT_TRUE(ReadBytes(path) == old) << c.what;
        EXPECT_EQ(ReadBytes(path + ".BAK"), kOlder) << c.what;
        EXPECT_EQ(Listing(small.Folder()), QStringList({"MYRADIO.71", "MYRADIO.71.BAK"})) << c.what;
    }
}

TEST_P(FullDisk, AKenwoodExportThatDoesNotFitSaysWhyAndKeepsBothGenerations)
{
    Converter c;
    const QString target = disk.Path(QStringLiteral("RADIO.71"));
    ASSERT_TRUE(WriteBytes(target, kOld));
    ASSERT_TRUE(WriteBytes(target + ".BAK", kOlder));
    disk.Fill();
    c.t.files.answers.push_back(target);
    c.form.cmdExportKenwood_Click();
    // One message holds both the assurance that the file is unchanged and the reason given by the
    // disk.
    EXPECT_EQ(c.t.prompter.Texts(), QStringList("Export to Kenwood failed: the file " + target +
                                                " is unchanged\r\n" + disk.Reason()));
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(ReadBytes(target + ".BAK"), kOlder);
    EXPECT_EQ(Listing(disk.Folder()), QStringList({"RADIO.71", "RADIO.71.BAK"}));
    // The form must be usable again after the failure, with its exit button enabled.
    EXPECT_TRUE(c.form.f.cmdExit.enabled);
}

TEST_P(FullDisk, ACsvExportThatDoesNotFitSaysWhyAndKeepsTheOldFile)
{
    Converter c;
    const QString target = disk.Path(QStringLiteral("MEMORIES.CSV"));
    ASSERT_TRUE(WriteBytes(target, "old memories\r\n"));
    disk.Fill();
    c.t.files.answers.push_back(target);
    c.form.cmdExport_Click();
    // The question about replacing the file comes first, and the failure shows only once the write
    // is tried. The listing below expects no backup for a CSV file.
    EXPECT_EQ(c.t.prompter.Texts(),
              QStringList({"Filename MEMORIES.CSV already exists\r\nDo you wish to replace it?",
                           "The file " + target + " could not be written\r\n" + disk.Reason()}));
    EXPECT_EQ(ReadBytes(target), "old memories\r\n");
    EXPECT_EQ(Listing(disk.Folder()), QStringList({"MEMORIES.CSV"}));
    EXPECT_TRUE(c.form.f.cmdExit.enabled);
}

TEST_P(FullDisk, TheGridsSaveAtCloseThatDoesNotFitSaysWhyAndKeepsTheOldFile)
{
    test::GridApp g;
    g.t.st.cfg.HomeDir = disk.Folder();
    g.Load();
    g.Rows({test::Memory("145.50000")});
    // The first close still has room and writes a grid of one memory, the file that the second
    // close must not damage.
    frmCsvMem::Form_Unload(g.t.app);
    const QString path = disk.Path(QStringLiteral("LastUsed.TVK"));
    const QByteArray saved = ReadBytes(path);
    // Makes sure the first save produced a grid file. Without this, two failed reads would compare
    // as equal.
    ASSERT_TRUE(saved.startsWith("TARVIK grid file"));

    g.Load();
    // A hundred rows make the second save much larger than the first, and the disk is filled only
    // after they are loaded.
    QList<QStringList> rows;
    for (int r = 0; r < 100; ++r)
        rows << test::Memory("433.10000");
    g.Rows(rows);
    disk.Fill();
    frmCsvMem::Form_Unload(g.t.app);
    EXPECT_EQ(g.t.prompter.Texts(), QStringList("The memory grid could not be saved to " + path + "\r\n" +
                                                disk.Reason() + "\r\nThe file as it was before is kept."));
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_EQ(Listing(disk.Folder()), QStringList({"LastUsed.TVK"}));
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDisk,
                         ::testing::Values(SmallDisk::Kind::Tmpfs, SmallDisk::Kind::SizeLimit),
                         [](const auto& info) { return std::string(SmallDisk::Name(info.param)); });

// A FIFO, a device behind a link or a folder where a file is to be written:
// nothing waits on it, nothing replaces it, and one message says so.
TEST(NoRegularFile, TheGridFileStartsANewGridAndIsNotWrittenAtClose)
{
    for (const OddFile kind : kOddFiles) {
        test::GridApp g;
        OddFiles odd;
        const QString path = g.Path(QStringLiteral("LastUsed.TVK"));
        ASSERT_TRUE(odd.Make(kind, path)) << Name(kind);
        g.Load();
        // Loading neither waits on the odd entry nor fails; it gives the heading row and one more.
        EXPECT_EQ(g.Grid().Rows(), 2) << Name(kind);
        frmCsvMem::Form_Unload(g.t.app);
        EXPECT_EQ(g.t.prompter.Texts(),
                  QStringList("The memory grid could not be saved to " + path +
                              "\r\nNot a regular file\r\nThe file as it was before is kept."))
            << Name(kind);
        EXPECT_TRUE(odd.Unchanged(kind, path)) << Name(kind);
        EXPECT_EQ(Listing(g.dir.path()), QStringList("LastUsed.TVK")) << Name(kind);
    }
}

TEST(NoRegularFile, ExportTargetsAreRefused)
{
    for (const OddFile kind : kOddFiles) {
        Converter c;
        QTemporaryDir dir;
        OddFiles odd;
        const QString kenwood = QDir(dir.path()).filePath(QStringLiteral("RADIO.71"));
        const QString csv = QDir(dir.path()).filePath(QStringLiteral("MEMORIES.CSV"));
        ASSERT_TRUE(odd.Make(kind, kenwood)) << Name(kind);
        ASSERT_TRUE(odd.Make(kind, csv)) << Name(kind);
        // Answers are used in order, the first by the Kenwood export and the second by the CSV
        // export.
        c.t.files.answers = {kenwood, csv};
        c.form.cmdExportKenwood_Click();
        c.form.cmdExport_Click();
        // The Kenwood export treats the odd entry as a file that does not exist and stops there.
        // The CSV export finds the name taken, asks about replacing it and is refused when it
        // writes.
        EXPECT_EQ(c.t.prompter.Texts(),
                  QStringList({"Filename " + kenwood + " does not exist",
                               "Filename MEMORIES.CSV already exists\r\nDo you wish to replace it?",
                               "The file " + csv + " could not be written\r\nNot a regular file"}))
            << Name(kind);
        EXPECT_TRUE(odd.Unchanged(kind, kenwood)) << Name(kind);
        EXPECT_TRUE(odd.Unchanged(kind, csv)) << Name(kind);
        EXPECT_EQ(Listing(dir.path()), QStringList({"MEMORIES.CSV", "RADIO.71"})) << Name(kind);
    }
}

TEST(NoRegularFile, TheGridsCsvSaveIsRefused)
{
    for (const OddFile kind : kOddFiles) {
        test::GridApp g;
        OddFiles odd;
        const QString path = g.Path(QStringLiteral("MEMORIES.CSV"));
        ASSERT_TRUE(odd.Make(kind, path)) << Name(kind);
        g.Load();
        g.t.files.answers = {path};
        frmCsvMem::mnuSaveCSV_Click(g.t.app);
        // The grid words its refusal differently from the converter: the reason stands on the same
        // line and a second line says that nothing was saved.
        EXPECT_EQ(g.t.prompter.Texts(),
                  QStringList({"Filename MEMORIES.CSV already exists\r\nDo you wish to replace it?",
                               "The file " + path +
                                   " could not be written: Not a regular file\r\nNothing was saved."}))
            << Name(kind);
        EXPECT_TRUE(odd.Unchanged(kind, path)) << Name(kind);
        EXPECT_EQ(Listing(g.dir.path()), QStringList("MEMORIES.CSV")) << Name(kind);
    }
}

}  // namespace tarvik
