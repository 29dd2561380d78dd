/*
 * Checks the WAV writer and the bounded recording buffer against exact bytes. Headers are compared
 * with hex text, and whole saves run from an in-memory sample source through SaveWaveFile to a
 * temporary folder or a small disk, where the result is read back. The failing saves first put an
 * older file at the target path, then compare both its contents and the folder listing, so a
 * damaged old file and a leftover partial one each fail the test. The last test fills a recording
 * past its limit and reads part of it back.
 */
#include "mainwindow/PcmRecording.h"
#include "mainwindow/WaveFile.h"
#include "support/SmallDisk.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

using namespace tarvik;

namespace {

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // The marker makes an unreadable file differ from an empty one in the comparisons.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed ASSERT returns from this helper alone, so the calling test runs on; it also
    // compiles only in a function that returns void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// PCM in memory that can be told to fail after some bytes have been read.
class MemoryPcm : public PcmSource {
public:
    explicit MemoryPcm(QByteArray bytes) : bytes_(std::move(bytes)) {}
    qint64 Size() const override { return bytes_.size(); }
    // Serves bytes up to failAfter and reports -1 from there on. With failAfter at 70000, a read
    // of 65536 bytes at offset 65536 gives 4464, and the next one, at 70000, fails.
    qint64 ReadAt(qint64 offset, char* data, qint64 max) override
    {
        if (failAfter >= 0 && offset >= failAfter)
            return -1;
        qint64 n = qMin(max, Size() - offset);
        if (failAfter >= 0)
            n = qMin(n, failAfter - offset);
        memcpy(data, bytes_.constData() + offset, static_cast<size_t>(n));
        return n;
    }
    QString ErrorText() const override { return QStringLiteral("Input/output error"); }
    qint64 failAfter = -1;

private:
    QByteArray bytes_;
};

// The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte 256 is
// 1, so blocks written twice or in the wrong order show up.
QByteArray Samples(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>((i * 37 + i / 251) & 0xFF);
    return b;
}

}  // namespace

// The RIFF size is 36 plus the data plus any pad: 88200 gives 88236, or 000158AC, stored low byte
// first as AC580100.
TEST(WaveHeader, IsTheFortyFourBytesOfAPcmMonoFile)
{
    struct Case {
        int rate;
        int bits;
        qint64 data;
        const char* hex;
    };
    const Case cases[] = {
        {22050, 16, 88200,
         "52494646 AC580100 57415645 666D7420 10000000 0100 0100 22560000 44AC0000 0200 1000 64617461 "
         "88580100"},
        // 8-bit mono can be odd: the RIFF size counts the pad byte, the data size does not.
        {11025, 8, 11025,
         "52494646 362B0000 57415645 666D7420 10000000 0100 0100 112B0000 112B0000 0100 0800 64617461 "
         "112B0000"},
        {44100, 16, 0,
         "52494646 24000000 57415645 666D7420 10000000 0100 0100 44AC0000 88580100 0200 1000 64617461 "
         "00000000"},
        // The largest recording still fits the 32-bit sizes.
        {44100, 16, kMaxWaveDataBytes,
         "52494646 2400FFFF 57415645 666D7420 10000000 0100 0100 44AC0000 88580100 0200 1000 64617461 "
         "0000FFFF"},
    };
    for (const Case& c : cases) {
        const QByteArray h = WaveHeader(c.rate, c.bits, c.data);
        EXPECT_EQ(h.toHex(' '), Hex(c.hex).toHex(' ')) << c.rate << "/" << c.bits << " " << c.data;
    }
}

TEST(SaveWaveFile, WritesHeaderSamplesAndPadThatReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("take.wav");
    const QByteArray pcm = Samples(1001);
    MemoryPcm source(pcm);
    const WaveSaveResult r = SaveWaveFile(path, {11025, 8}, source);
    ASSERT_TRUE(r.ok) << r.reason.toStdString();

    const QByteArray file = ReadAll(path);
    // A fatal check, because the lambdas below read at fixed offsets and a shorter file would be
    // read past its end.
    ASSERT_EQ(file.size(), 44 + 1001 + 1);
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(file.constData() + at); };
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(file.constData() + at); };
    EXPECT_EQ(file.left(4), "RIFF");
    EXPECT_EQ(u32(4), quint32(file.size() - 8));
    EXPECT_EQ(file.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u);
    EXPECT_EQ(u16(22), 1u);
    EXPECT_EQ(u32(24), 11025u);
    EXPECT_EQ(u32(28), 11025u);
    EXPECT_EQ(u16(32), 1u);
    EXPECT_EQ(u16(34), 8u);
    EXPECT_EQ(file.mid(36, 4), "data");
    EXPECT_EQ(u32(40), 1001u);
    EXPECT_EQ(file.mid(44, 1001), pcm);
    EXPECT_EQ(file.back(), '\0');
}

TEST(SaveWaveFile, AFailureHalfWayKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("take.wav");
    const QByteArray old = "an earlier recording that must survive";
    WriteAll(path, old);
    // Larger than one copy chunk, so the failure comes after bytes were written.
    MemoryPcm source(Samples(200000));
    source.failAfter = 70000;
    const WaveSaveResult r = SaveWaveFile(path, {22050, 16}, source);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, "The recorded sound could not be read back: Input/output error");
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"take.wav"});

    // The folder gone was never created. The wording of the reason is left open here, but it must
    // not be empty.
    const WaveSaveResult folder = SaveWaveFile(dir.filePath("gone/take.wav"), {22050, 16}, source);
    EXPECT_FALSE(folder.ok);
    EXPECT_FALSE(folder.reason.isEmpty());
}

namespace {

using tarvik::test::SmallDisk;

class SaveWaveFileOnAFullDisk : public ::testing::TestWithParam<SmallDisk::Kind> {};

}  // namespace

// A recording smaller than the writer's buffer once left a cut-short file in
// place of the old one, and the save said it succeeded.
TEST_P(SaveWaveFileOnAFullDisk, ARecordingThatDoesNotFitFailsWithTheSystemsReasonAndKeepsTheOldFile)
{
    // Each size gets a new disk, since Fill uses up the room on the last one.
    for (const int samples : {5000, 200000}) {
        SmallDisk disk(GetParam());
        if (!disk.Ready())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const QString path = disk.Path("take.wav");
        const QByteArray old = "an earlier recording that must survive";
        // Written before Fill, while there is still room for it.
        WriteAll(path, old);
        disk.Fill();
        MemoryPcm source(Samples(samples));
        const WaveSaveResult r = SaveWaveFile(path, {22050, 16}, source);
        EXPECT_FALSE(r.ok) << samples;
        EXPECT_EQ(r.reason, disk.Reason()) << samples;
        EXPECT_EQ(ReadAll(path), old) << samples;
        // Hidden entries count too, so a temporary file with a dot name would be seen.
        EXPECT_EQ(QDir(disk.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"take.wav"})
            << samples;
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, SaveWaveFileOnAFullDisk,
                         ::testing::Values(SmallDisk::Kind::Tmpfs, SmallDisk::Kind::SizeLimit),
                         [](const auto& info) { return std::string(SmallDisk::Name(info.param)); });

// The limit of 10 leaves room for two of the second eight bytes: Append keeps ij, returns false
// and records SizeLimit. A read of up to 16 bytes from offset 2 then gives the 8 that remain.
TEST(PcmRecording, StopsTakingBytesAtItsLimitAndKeepsWhatFits)
{
    auto rec = PcmRecording::Create(10);
    ASSERT_TRUE(rec);
    EXPECT_TRUE(rec->Append("abcdefgh", 8));
    EXPECT_FALSE(rec->Append("ijklmnop", 8));
    EXPECT_EQ(rec->Failure(), AudioError::SizeLimit);
    EXPECT_EQ(rec->Size(), 10);
    char back[16] = {};
    EXPECT_EQ(rec->ReadAt(2, back, sizeof back), 8);
    EXPECT_EQ(QByteArray(back, 8), "cdefghij");
    EXPECT_FALSE(rec->Append("q", 1));
}
