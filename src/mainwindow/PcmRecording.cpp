/*
 * Keeps captured PCM in a temporary file that can be read back while it grows. Append and ReadAt
 * share one file position, so both seek first, and size_ alone says how many bytes count as
 * recorded.
 */
#include "mainwindow/PcmRecording.h"

#include "mainwindow/WaveFile.h"

#include <QDir>
#include <QStandardPaths>

namespace tarvik {

std::unique_ptr<PcmRecording> PcmRecording::Create(qint64 limit)
{
    // A negative limit means the wave file's maximum; 0 is a real limit that refuses the first
    // byte.
    std::unique_ptr<PcmRecording> r(new PcmRecording(limit < 0 ? kMaxWaveDataBytes : limit));
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache)) {
        r->file_.setFileTemplate(QDir(cache).filePath(QStringLiteral("recording-XXXXXX.pcm")));
        if (r->file_.open())
            return r;
    }
    r->file_.setFileTemplate(QDir::temp().filePath(QStringLiteral("tarvik-recording-XXXXXX.pcm")));
    if (r->file_.open())
        return r;
    return nullptr;
}

bool PcmRecording::Append(const char* data, qint64 size)
{
    // A refusal lasts: later pieces are turned away until ClearFailure is called.
    if (failure_ != AudioError::None)
        return false;
    // Keep what fits below the wave file's limit, then refuse.
    const qint64 room = limit_ - size_;
    const qint64 take = qMin(size, room);
    if (take > 0) {
        if (!file_.seek(size_) || file_.write(data, take) != take) {
            error_ = file_.errorString();
            failure_ = AudioError::CaptureFailed;
            // What was written before the failure stays; a partial piece goes.
            file_.resize(size_);
            return false;
        }
        size_ += take;
    }
    // With a limit of 100 and 90 bytes held, a piece of 20 stores 10 and then reports SizeLimit.
    if (take < size) {
        failure_ = AudioError::SizeLimit;
        return false;
    }
    return true;
}

qint64 PcmRecording::ReadAt(qint64 offset, char* data, qint64 max)
{
    // An offset equal to the size is allowed and reads 0 bytes, which marks the end and not an
    // error.
    if (offset < 0 || offset > size_)
        return -1;
    if (!file_.flush() || !file_.seek(offset)) {
        error_ = file_.errorString();
        return -1;
    }
    const qint64 n = file_.read(data, qMin(max, size_ - offset));
    if (n < 0)
        error_ = file_.errorString();
    return n;
}

}  // namespace tarvik
