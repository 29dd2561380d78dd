#include "platform/qt/QtSettingsStore.h"
#include "support/OddFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using tarvik::QtSettingsStore;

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
    EXPECT_EQ(store.TakeWriteFailure(), "");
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
    EXPECT_EQ(store.TakeWriteFailure(), "");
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
    EXPECT_EQ(store.TakeWriteFailure(), dir.filePath("TARVIK.ini"));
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
            EXPECT_EQ(store.TakeWriteFailure(), "") << Name(kind);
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
