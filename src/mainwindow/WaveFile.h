#pragma once

#include "platform/AudioInput.h"

#include <QByteArray>
#include <QString>

namespace tarvik {

// The most sound data one wave file can hold: its sizes are unsigned 32-bit
// fields, and the RIFF size counts 36 bytes of header and a pad byte besides.
inline constexpr qint64 kMaxWaveDataBytes = 0xFFFF0000LL;

// The 44-byte header of a PCM mono wave file with dataBytes of samples: "RIFF",
// its size, "WAVE", the "fmt " chunk, "data" and its size, all little-endian.
QByteArray WaveHeader(int samplesPerSec, int bitsPerSample, qint64 dataBytes);

struct WaveSaveResult {
    bool ok = false;
    QString reason;  // why it failed
};

// Writes pcm as a wave file at path through a save file: the old file is
// replaced only when every byte was written, and kept on any failure.
WaveSaveResult SaveWaveFile(const QString& path, const WaveFormat& format, PcmSource& pcm);

}  // namespace tarvik
