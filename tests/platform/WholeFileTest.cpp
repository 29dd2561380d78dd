#include "platform/WholeFile.h"
#include "support/OddFiles.h"
#include "support/SmallDisk.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <new>

using namespace tarvik;

TEST(ReadWholeFile, ReadsAFileUpToTheLimitAndRefusesOneByteMore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    ASSERT_TRUE(WriteWholeFile(path, QByteArray("12345"), nullptr));

    QString error;
    const std::optional<QByteArray> whole = ReadWholeFile(path, 5, QStringLiteral("too big"), &error);
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, QByteArray("12345"));
    EXPECT_TRUE(error.isEmpty());

    EXPECT_FALSE(ReadWholeFile(path, 4, QStringLiteral("too big"), &error));
    EXPECT_EQ(error, QStringLiteral("too big"));
}

// Every load once asked for a buffer of its whole limit, 64 MB for a grid file
// of a few kilobytes: here a limit far beyond what the process may map.
TEST(ReadWholeFile, ReservesNoMoreThanTheFileNeeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LastUsed.TVK"));
    const QByteArray content(5000, 'g');
    ASSERT_TRUE(WriteWholeFile(path, content, nullptr));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    rlimit limit = old;
    limit.rlim_cur = 1ULL << 30;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    QString error;
    std::optional<QByteArray> read;
    try {
        read = ReadWholeFile(path, 8LL << 30, QStringLiteral("too big"), &error);
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("a buffer of the whole limit was asked for");
    }
    setrlimit(RLIMIT_AS, &old);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_TRUE(*read == content) << read->size();
}

// A device has no size and a file may grow: neither is read past the limit, and
// what is there beyond the size said is read all the same.
TEST(ReadWholeFile, WhatLiesBeyondTheSizeSaidIsReadUpToTheLimit)
{
    QString error;
    EXPECT_FALSE(ReadWholeFile(QStringLiteral("/dev/zero"), 100000, QStringLiteral("too big"), &error));
    EXPECT_EQ(error, QStringLiteral("too big"));

    // The kernel's own files say they are empty.
    const QString status = QStringLiteral("/proc/self/cmdline");
    ASSERT_EQ(QFileInfo(status).size(), 0);
    QFile file(status);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = file.readAll();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ReadWholeFile(status, 1 << 20, QStringLiteral("too big"), &error), expected);
    EXPECT_FALSE(ReadWholeFile(status, expected.size() - 1, QStringLiteral("too big"), &error));
}

TEST(ReadWholeFile, AFileThatCannotBeOpenedGivesItsOwnError)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(
        ReadWholeFile(dir.filePath(QStringLiteral("missing")), 5, QStringLiteral("too big"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, QStringLiteral("too big"));
    // No error text wanted: nothing is written through a null pointer.
    EXPECT_FALSE(
        ReadWholeFile(dir.filePath(QStringLiteral("missing")), 5, QStringLiteral("too big"), nullptr));
}

namespace {

using tarvik::test::OddFile;
using tarvik::test::OddFiles;
using tarvik::test::ReadBytes;
using tarvik::test::SmallDisk;
using tarvik::test::WriteBytes;

class WriteWholeFileOnAFullDisk : public ::testing::TestWithParam<SmallDisk::Kind> {};

}  // namespace

// A content smaller than the writer's buffer once went to an empty or cut-short
// file that was renamed over the old one, and the write said it succeeded.
TEST_P(WriteWholeFileOnAFullDisk, AWriteThatDoesNotFitFailsWithTheSystemsReasonAndKeepsTheOldFile)
{
    const struct {
        qint64 size;
        bool fits;
    } cases[] = {{SmallDisk::kRoom, true}, {5000, false}, {SmallDisk::kRoom + 1, false}, {40000, false}};
    for (const auto& c : cases) {
        SmallDisk disk(GetParam());
        if (!disk.Ready())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const QString path = disk.Path(QStringLiteral("memories.csv"));
        ASSERT_TRUE(WriteBytes(path, "old memories\r\n"));
        disk.Fill();
        const QByteArray content(c.size, 'n');
        QString error;
        EXPECT_EQ(WriteWholeFile(path, content, &error), c.fits) << c.size;
        const QByteArray kept = ReadBytes(path);
        EXPECT_TRUE(kept == (c.fits ? content : QByteArray("old memories\r\n")))
            << c.size << ": " << kept.size() << " bytes";
        EXPECT_EQ(error, c.fits ? QString() : disk.Reason()) << c.size;
        EXPECT_EQ(QDir(disk.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("memories.csv")})
            << c.size;
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, WriteWholeFileOnAFullDisk,
                         ::testing::Values(SmallDisk::Kind::Tmpfs, SmallDisk::Kind::SizeLimit),
                         [](const auto& info) { return std::string(SmallDisk::Name(info.param)); });

// The first write once replaced a device node that a link pointed at.
TEST(WriteWholeFile, ATargetThatIsNoRegularFileIsRefusedAndLeftAsItIs)
{
    for (const OddFile kind : {OddFile::Fifo, OddFile::LinkToDevice, OddFile::Folder}) {
        QTemporaryDir dir;
        OddFiles odd;
        const QString path = dir.filePath(QStringLiteral("LastUsed.TVK"));
        ASSERT_TRUE(odd.Make(kind, path)) << Name(kind);
        QString error;
        EXPECT_FALSE(WriteWholeFile(path, "grid", &error)) << Name(kind);
        EXPECT_EQ(error, QStringLiteral("Not a regular file")) << Name(kind);
        EXPECT_TRUE(odd.Unchanged(kind, path)) << Name(kind);
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{QStringLiteral("LastUsed.TVK")})
            << Name(kind);
    }
}

TEST(WriteWholeFile, ALinkToARegularFileIsFollowed)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("mine.csv"));
    const QString link = dir.filePath(QStringLiteral("link.csv"));
    ASSERT_TRUE(WriteBytes(target, "old"));
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    EXPECT_TRUE(WriteWholeFile(link, "new", &error)) << error.toStdString();
    EXPECT_EQ(QFile::symLinkTarget(link), target);
    EXPECT_EQ(ReadBytes(target), "new");
}
