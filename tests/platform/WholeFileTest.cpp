#include "platform/WholeFile.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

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
