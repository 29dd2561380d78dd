#include "platform/qt/QtSettingsStore.h"
#include "support/OddFiles.h"
#include "support/SettingsFiles.h"
#include "support/SmallDisk.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using tarvik::QtSettingsStore;

namespace tarvik {

void PrintTo(const SettingsWriteFailure& f, std::ostream* os)
{
    *os << '{' << f.file.toStdString() << ", " << f.reason.toStdString() << '}';
}

}  // namespace tarvik

namespace {

void WriteFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

TEST(QtSettingsStore, ValuesComeBackAsTheTextWritten)
{
    QTemporaryDir dir;
    {
        QtSettingsStore store(dir.path());
        store.Write("TARVIK", "Settings", "UseSquelch", "True");
        store.Write("TARVIK", "Settings", "AutoPowerOff", "Y");
        store.Write("TARVIK", "Settings", "CommSpeed", "4800,N,8,2");
        store.Write("TARVIK", "Settings", "VR5000LastFreqMode", "145,57500f");
        store.Sync();
    }
    QtSettingsStore again(dir.path());
    EXPECT_EQ(again.Read("TARVIK", "Settings", "UseSquelch", "x"), "True");
    EXPECT_EQ(again.Read("TARVIK", "Settings", "AutoPowerOff", "x"), "Y");
    EXPECT_EQ(again.Read("TARVIK", "Settings", "CommSpeed", "x"), "4800,N,8,2");
    EXPECT_EQ(again.Read("TARVIK", "Settings", "VR5000LastFreqMode", "x"), "145,57500f");
    EXPECT_EQ(again.Read("TARVIK", "Settings", "Missing", "dflt"), "dflt");
    EXPECT_TRUE(QFile::exists(dir.filePath("TARVIK.ini")));
}

TEST(QtSettingsStore, NamesMatchWithoutRegardToCaseAndKeepTheirSpelling)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("TARVIK.ini"), "[Settings]\nRigType=FT817\nCommSpeed=9600,N,8,1\n");
    QtSettingsStore store(dir.path());
    EXPECT_EQ(store.Read("TARVIK", "settings", "rigtype", ""), "FT817");
    // A hand-edited unquoted comma still reads as the text in the file.
    EXPECT_EQ(store.Read("TARVIK", "SETTINGS", "commspeed", ""), "9600,N,8,1");
    store.Write("TARVIK", "SETTINGS", "RIGTYPE", "FT450");
    store.Sync();
    QFile f(dir.filePath("TARVIK.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("[Settings]")) << text.constData();
    EXPECT_TRUE(text.contains("RigType=FT450")) << text.constData();
    EXPECT_FALSE(text.contains("RIGTYPE")) << text.constData();
}

TEST(QtSettingsStore, OneFilePerApplicationNameAndSectionsListed)
{
    QTemporaryDir dir;
    QtSettingsStore store(dir.path());
    store.Write("TARVIK_CLUB", "Bands", "Band0Name", "160m");
    store.Write("TARVIK_CLUB", "Bands", "Band0Freq", "1.85000");
    store.Write("TARVIK", "Bands", "Band0Name", "other");
    store.Sync();
    EXPECT_TRUE(QFile::exists(dir.filePath("TARVIK_CLUB.ini")));
    const auto section = store.ReadSection("TARVIK_CLUB", "bands");
    ASSERT_EQ(section.size(), 2);
    EXPECT_EQ(store.Read("TARVIK_CLUB", "Bands", "Band0Name", ""), "160m");
    EXPECT_EQ(store.Read("TARVIK", "Bands", "Band0Name", ""), "other");
    EXPECT_EQ(store.TakeWriteFailure().file, "");
}

TEST(QtSettingsStore, SyncTellsWhetherTheWritesReachedTheDisk)
{
    QTemporaryDir dir;
    QtSettingsStore store(dir.path());
    store.Write("TARVIK", "Banks", "Bank1M0Name", "Home");
    EXPECT_TRUE(store.Sync());

    // A file that cannot be replaced: every later sync says so, not only the first.
    ASSERT_TRUE(QDir(dir.path()).mkdir("TARVIK_RO.ini"));
    store.Write("TARVIK_RO", "Banks", "Bank1M0Name", "Lost");
    EXPECT_FALSE(store.Sync());
    store.Write("TARVIK_RO", "Banks", "Bank1M1Name", "Lost too");
    EXPECT_FALSE(store.Sync());
    // The store still answers from what it holds.
    EXPECT_EQ(store.Read("TARVIK_RO", "Banks", "Bank1M0Name", ""), "Lost");
}

// The status record is written on every poll tick: a value written again
// unchanged must not rewrite the file, and a deleted key is found no more.
TEST(QtSettingsStore, AnUnchangedValueIsNoChangeToTheFile)
{
    QTemporaryDir dir;
    QtSettingsStore store(dir.path());
    store.Write("TARVIK", "CurrentValues", "Frequency", "145.500.00");
    store.Write("TARVIK", "CurrentValues", "Mode", "FM");
    ASSERT_TRUE(store.Sync());
    ASSERT_TRUE(QFile::remove(dir.filePath("TARVIK.ini")));
    store.Write("TARVIK", "currentvalues", "FREQUENCY", "145.500.00");
    store.Write("TARVIK", "CurrentValues", "Mode", "FM");
    store.Sync();
    EXPECT_FALSE(QFile::exists(dir.filePath("TARVIK.ini")));
    store.Write("TARVIK", "CurrentValues", "Mode", "USB");
    store.Sync();
    QtSettingsStore reader(dir.path());
    EXPECT_EQ(reader.Read("TARVIK", "CurrentValues", "Mode", ""), "USB");

    store.DeleteKey("TARVIK", "CURRENTVALUES", "mode");
    EXPECT_EQ(store.Read("TARVIK", "CurrentValues", "Mode", "gone"), "gone");
    store.Write("TARVIK", "CurrentValues", "MODE", "AM");
    EXPECT_EQ(store.Read("TARVIK", "currentvalues", "mode", ""), "AM");
}

// A hand-edited file with a damaged line is read as far as it goes and said so
// once; the writes that follow reach the disk and are not taken for failures.
TEST(QtSettingsStore, AFileWithADamagedLineIsReportedOnceAndSavedAfterwards)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("TARVIK.ini"), "[Banks]\nBank1M0Name=Home\n[Settings\nRigType=FT817\n");
    QtSettingsStore store(dir.path());
    EXPECT_EQ(store.Read("TARVIK", "Banks", "Bank1M0Name", ""), "Home");
    EXPECT_EQ(store.TakeReadFailure(), dir.filePath("TARVIK.ini"));
    EXPECT_EQ(store.TakeReadFailure(), "");
    EXPECT_TRUE(store.Sync());
    store.Write("TARVIK", "Banks", "Bank1M1Name", "Club");
    EXPECT_TRUE(store.Sync());
    EXPECT_EQ(store.TakeWriteFailure().file, "");
    store.Write("TARVIK", "Banks", "Bank1M2Name", "Net");
    EXPECT_TRUE(store.Sync());
    QtSettingsStore reader(dir.path());
    EXPECT_EQ(reader.Read("TARVIK", "Banks", "Bank1M0Name", ""), "Home");
    EXPECT_EQ(reader.Read("TARVIK", "Banks", "Bank1M1Name", ""), "Club");
    EXPECT_EQ(reader.Read("TARVIK", "Banks", "Bank1M2Name", ""), "Net");
    EXPECT_EQ(reader.TakeReadFailure(), "");

    // A write that fails afterwards is still one.
    ASSERT_TRUE(QFile::remove(dir.filePath("TARVIK.ini")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("TARVIK.ini"));
    store.Write("TARVIK", "Banks", "Bank1M3Name", "Lost");
    EXPECT_FALSE(store.Sync());
    EXPECT_EQ(store.TakeWriteFailure(),
              (tarvik::SettingsWriteFailure{dir.filePath("TARVIK.ini"), "Not a regular file"}));
}

// A FIFO in place of the settings file once held start-up in open() for good,
// and a link to a device had the device replaced by a file at the first sync.
TEST(QtSettingsStore, AFileThatIsNoRegularFileIsNeitherReadNorWrittenAndSaidOnce)
{
    using tarvik::test::OddFile;
    for (const OddFile kind : {OddFile::Fifo, OddFile::LinkToDevice, OddFile::Folder}) {
        QTemporaryDir dir;
        tarvik::test::OddFiles odd;
        const QString path = dir.filePath("TARVIK.ini");
        ASSERT_TRUE(odd.Make(kind, path)) << Name(kind);
        // A read that waits on the pipe ends the case instead of hanging it.
        alarm(20);
        {
            QtSettingsStore store(dir.path());
            EXPECT_EQ(store.Read("TARVIK", "Settings", "RigType", "Not set"), "Not set") << Name(kind);
            store.Write("TARVIK", "Settings", "RigType", "FT817");
            EXPECT_FALSE(store.Sync()) << Name(kind);
            EXPECT_EQ(store.Read("TARVIK", "Settings", "RigType", ""), "FT817") << Name(kind);
            EXPECT_EQ(store.TakeReadFailure(), path) << Name(kind);
            EXPECT_EQ(store.TakeReadFailure(), "") << Name(kind);
            EXPECT_EQ(store.TakeWriteFailure().file, "") << Name(kind);
        }
        alarm(0);
        EXPECT_TRUE(odd.Unchanged(kind, path)) << Name(kind);
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"TARVIK.ini"})
            << Name(kind);
    }
}

TEST(QtSettingsStore, ALinkToARegularFileIsReadAndWrittenThrough)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("mine.ini");
    WriteFile(target, "[Settings]\nRigType=FT817\n");
    ASSERT_TRUE(QFile::link(target, dir.filePath("TARVIK.ini")));
    {
        QtSettingsStore store(dir.path());
        EXPECT_EQ(store.Read("TARVIK", "Settings", "RigType", ""), "FT817");
        store.Write("TARVIK", "Settings", "RigType", "FT450");
        EXPECT_TRUE(store.Sync());
        EXPECT_EQ(store.TakeReadFailure(), "");
    }
    EXPECT_EQ(QFile::symLinkTarget(dir.filePath("TARVIK.ini")), target);
    QtSettingsStore reader(dir.path());
    EXPECT_EQ(reader.Read("TARVIK", "Settings", "RigType", ""), "FT450");
}

// The stored spellings are found once per load, for every section at once.
TEST(QtSettingsStore, EveryKeyOfAFileOfManySectionsIsFoundInAnyLetterCase)
{
    QTemporaryDir dir;
    QByteArray text =
        "[SETTINGS]\nRigType=FT847\n[Settings]\nRigType=FT817\n[Banks]\nBank1Name=Home\nsub/Deep=x\n";
    for (int s = 0; s < 200; ++s) {
        text += "[Extra" + QByteArray::number(s) + "]\n";
        for (int k = 0; k < 20; ++k)
            text += "Key" + QByteArray::number(k) + "=" + QByteArray::number(s) + "-" +
                    QByteArray::number(k) + "\n";
    }
    WriteFile(dir.filePath("TARVIK.ini"), text);
    {
        QtSettingsStore store(dir.path());
        EXPECT_EQ(store.Read("TARVIK", "extra150", "KEY7", ""), "150-7");
        EXPECT_EQ(store.Read("TARVIK", "EXTRA3", "key19", ""), "3-19");
        EXPECT_EQ(store.Read("TARVIK", "Extra3", "Key20", "none"), "none");
        EXPECT_EQ(store.Read("TARVIK", "Extra200", "Key0", "none"), "none");
        EXPECT_EQ(store.Read("TARVIK", "banks", "BANK1NAME", ""), "Home");
        // A key of a section below is no key of the section.
        EXPECT_EQ(store.Read("TARVIK", "Banks", "Deep", "none"), "none");
        EXPECT_EQ(store.ReadSection("TARVIK", "EXTRA7").size(), 20);
        // Two spellings of one section: reads and writes keep to the first.
        EXPECT_EQ(store.Read("TARVIK", "settings", "rigtype", ""), "FT847");
        store.Write("TARVIK", "Settings", "RIGTYPE", "FT450");
        store.Write("TARVIK", "extra9", "key2", "changed");
        store.Write("TARVIK", "Extra9", "NewKey", "new");
        EXPECT_EQ(store.Read("TARVIK", "EXTRA9", "newkey", ""), "new");
        store.DeleteKey("TARVIK", "extra10", "KEY0");
        EXPECT_EQ(store.Read("TARVIK", "Extra10", "Key0", "gone"), "gone");
        EXPECT_TRUE(store.Sync());
    }
    QtSettingsStore reader(dir.path());
    EXPECT_EQ(reader.Read("TARVIK", "SETTINGS", "RigType", ""), "FT450");
    EXPECT_EQ(reader.Read("TARVIK", "Extra9", "Key2", ""), "changed");
    EXPECT_EQ(reader.Read("TARVIK", "Extra9", "NewKey", ""), "new");
    EXPECT_EQ(reader.Read("TARVIK", "Extra10", "Key0", "gone"), "gone");
    EXPECT_EQ(reader.ReadSection("TARVIK", "Extra10").size(), 19);
    QFile f(dir.filePath("TARVIK.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("[Settings]\nRigType=FT817\n"));
}

namespace {

using tarvik::SettingsWriteFailure;
using tarvik::test::OddFile;
using tarvik::test::OddFiles;
using tarvik::test::ReadBytes;
using tarvik::test::SmallDisk;

struct FullDisk {
    SmallDisk::Kind kind;
    qint64 room;
};

void PrintTo(const FullDisk& d, std::ostream* os)
{
    *os << SmallDisk::Name(d.kind) << " with " << d.room << " bytes of room";
}

class QtSettingsStoreOnAFullDisk : public ::testing::TestWithParam<FullDisk> {};

// The store folder's own entries: no temporary file may be left behind.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

}  // namespace

// QSettings once wrote through a buffer whose failure it did not see, then
// renamed the cut file over the old one: 23 bytes of a 10 KB file were left,
// and the store said the save succeeded.
TEST_P(QtSettingsStoreOnAFullDisk, AFailedSaveKeepsTheOldFileSaysSoAndIsToldOnceUntilASaveWorksAgain)
{
    SmallDisk disk(GetParam().kind);
    if (!disk.Ready())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.Path("TARVIK.ini");
    tarvik::test::WriteSettingsInUse(path, "/home/op/data");
    const QByteArray before = ReadBytes(path);
    ASSERT_GE(before.size(), 10000);
    QtSettingsStore store(disk.Folder());
    ASSERT_EQ(store.Read("TARVIK", "Banks", "Bank6M11Name", ""), "Rpt 11");
    disk.Fill(GetParam().room);

    store.Write("TARVIK", "CurrentValues", "Time", "12:00:01");
    EXPECT_FALSE(store.Sync());
    EXPECT_TRUE(ReadBytes(path) == before) << ReadBytes(path).size() << " bytes left";
    EXPECT_EQ(store.TakeWriteFailure(), (SettingsWriteFailure{path, disk.Reason()}));
    EXPECT_EQ(store.TakeWriteFailure().file, "");

    // The status record, once a second: every save fails, and none is told again.
    for (const char* time : {"12:00:02", "12:00:03"}) {
        store.Write("TARVIK", "CurrentValues", "Time", time);
        QCoreApplication::processEvents();
    }
    store.Write("TARVIK", "Banks", "Bank1Name", "Home");
    EXPECT_FALSE(store.Sync());
    EXPECT_EQ(store.TakeWriteFailure().file, "");
    EXPECT_TRUE(ReadBytes(path) == before) << ReadBytes(path).size() << " bytes left";
    EXPECT_EQ(Entries(disk.Folder()), QStringList{"TARVIK.ini"});
    EXPECT_EQ(store.Read("TARVIK", "CurrentValues", "Time", ""), "12:00:03");

    // Room again. A value written again unchanged is no new attempt; the next
    // sync saves what was held back, and a later failure is told anew.
    disk.Free();
    store.Write("TARVIK", "CurrentValues", "Time", "12:00:03");
    QCoreApplication::processEvents();
    EXPECT_TRUE(ReadBytes(path) == before);
    EXPECT_TRUE(store.Sync());
    {
        QtSettingsStore reader(disk.Folder());
        EXPECT_EQ(reader.Read("TARVIK", "CurrentValues", "Time", ""), "12:00:03");
        EXPECT_EQ(reader.Read("TARVIK", "Banks", "Bank1Name", ""), "Home");
        EXPECT_EQ(reader.Read("TARVIK", "Settings", "HomeDir", ""), "/home/op/data");
    }
    const QByteArray saved = ReadBytes(path);
    disk.Fill(GetParam().room);
    store.Write("TARVIK", "CurrentValues", "Time", "12:00:04");
    QCoreApplication::processEvents();
    EXPECT_TRUE(ReadBytes(path) == saved) << ReadBytes(path).size() << " bytes left";
    EXPECT_EQ(store.TakeWriteFailure(), (SettingsWriteFailure{path, disk.Reason()}));
    EXPECT_FALSE(store.Sync());
    EXPECT_EQ(store.TakeWriteFailure().file, "");
    EXPECT_EQ(Entries(disk.Folder()), QStringList{"TARVIK.ini"});
    disk.Free();
}

INSTANTIATE_TEST_SUITE_P(
    Disks, QtSettingsStoreOnAFullDisk,
    ::testing::Values(FullDisk{SmallDisk::Kind::Tmpfs, 0}, FullDisk{SmallDisk::Kind::Tmpfs, 4096},
                      FullDisk{SmallDisk::Kind::Tmpfs, 8192}, FullDisk{SmallDisk::Kind::SizeLimit, 4096}),
    [](const auto& info) {
        return std::string(SmallDisk::Name(info.param.kind)) + std::to_string(info.param.room / 1024) + "KiB";
    });

// A file checked at load only was written through a link to a device, or into
// a pipe, put in its place while the program ran.
TEST(QtSettingsStore, AFileReplacedByNoRegularFileWhileInUseIsNotWrittenAndIsToldOnce)
{
    for (const OddFile kind : {OddFile::Fifo, OddFile::LinkToDevice, OddFile::Folder}) {
        QTemporaryDir dir;
        OddFiles odd;
        const QString path = dir.filePath("TARVIK.ini");
        QtSettingsStore store(dir.path());
        store.Write("TARVIK", "Settings", "RigType", "FT817");
        ASSERT_TRUE(store.Sync()) << Name(kind);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(odd.Make(kind, path)) << Name(kind);
        // A write that waits on the pipe ends the case instead of hanging it.
        alarm(20);
        store.Write("TARVIK", "CurrentValues", "Time", "12:00:01");
        QCoreApplication::processEvents();
        store.Write("TARVIK", "CurrentValues", "Time", "12:00:02");
        EXPECT_FALSE(store.Sync()) << Name(kind);
        alarm(0);
        EXPECT_EQ(store.TakeWriteFailure(), (SettingsWriteFailure{path, "Not a regular file"})) << Name(kind);
        EXPECT_EQ(store.TakeWriteFailure().file, "") << Name(kind);
        EXPECT_TRUE(odd.Unchanged(kind, path)) << Name(kind);
        EXPECT_EQ(Entries(dir.path()), QStringList{"TARVIK.ini"}) << Name(kind);
        EXPECT_EQ(store.Read("TARVIK", "CurrentValues", "Time", ""), "12:00:02") << Name(kind);
        // A regular file back in its place gets what the store holds.
        ASSERT_TRUE(kind == OddFile::Folder ? QDir(path).removeRecursively() : QFile::remove(path));
        EXPECT_TRUE(store.Sync()) << Name(kind);
        QtSettingsStore reader(dir.path());
        EXPECT_EQ(reader.Read("TARVIK", "CurrentValues", "Time", ""), "12:00:02") << Name(kind);
        EXPECT_EQ(reader.Read("TARVIK", "Settings", "RigType", ""), "FT817") << Name(kind);
    }
}
