/*
 * Writes recorded sound to disk as a mono PCM wave file. SaveWaveFile takes the size, builds the
 * header from it, copies the samples in blocks and commits last; a failure on the way returns
 * before the commit.
 */
#include "mainwindow/WaveFile.h"

#include "platform/WholeFile.h"

#include <QtEndian>

namespace tarvik {

namespace {

void Put32(QByteArray& out, qint64 value)
{
    char b[4];
    qToLittleEndian<quint32>(static_cast<quint32>(value), b);
    out.append(b, 4);
}

void Put16(QByteArray& out, qint64 value)
{
    char b[2];
    qToLittleEndian<quint16>(static_cast<quint16>(value), b);
    out.append(b, 2);
}

}  // namespace

QByteArray WaveHeader(int samplesPerSec, int bitsPerSample, qint64 dataBytes)
{
    // Chunks are padded to an even length, and the pad counts in the RIFF size but not in the data
    // size: 5 bytes give 42 and 5.
    const qint64 pad = dataBytes % 2;
    const qint64 blockAlign = bitsPerSample / 8;
    QByteArray h;
    h.reserve(44);
    h.append("RIFF", 4);
    Put32(h, 36 + dataBytes + pad);
    h.append("WAVE", 4);
    h.append("fmt ", 4);
    Put32(h, 16);
    Put16(h, 1);  // PCM
    Put16(h, 1);  // mono
    Put32(h, samplesPerSec);
    Put32(h, static_cast<qint64>(samplesPerSec) * blockAlign);
    Put16(h, blockAlign);
    Put16(h, bitsPerSample);
    h.append("data", 4);
    Put32(h, dataBytes);
    return h;
}

WaveSaveResult SaveWaveFile(const QString& path, const WaveFormat& format, PcmSource& pcm)
{
    // Read once, so that the header and the copy loop agree. The limit below keeps Put32's
    // narrowing lossless.
    const qint64 size = pcm.Size();
    if (size > kMaxWaveDataBytes)
        return {false, QStringLiteral("The recording is too large for a wave file")};
    WholeFileWriter file(path);
    const QByteArray header = WaveHeader(format.samplesPerSec, format.bitsPerSample, size);
    if (!file.Write(header.constData(), header.size()))
        return {false, file.Error()};
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (qint64 done = 0; done < size;) {
        const qint64 n = pcm.ReadAt(done, chunk.data(), qMin<qint64>(chunk.size(), size - done));
        // The header has already promised size bytes; a read that brings nothing must fail here,
        // or the loop would never end.
        if (n <= 0)
            return {false, QStringLiteral("The recorded sound could not be read back: ") + pcm.ErrorText()};
        if (!file.Write(chunk.constData(), n))
            return {false, file.Error()};
        done += n;
    }
    // An odd-sized data chunk is followed by a pad byte.
    if ((size % 2 != 0 && !file.Write("\0", 1)) || !file.Commit())
        return {false, file.Error()};
    return {true, {}};
}

}  // namespace tarvik
