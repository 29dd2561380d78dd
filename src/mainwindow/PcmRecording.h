#pragma once

#include "platform/AudioInput.h"

#include <QTemporaryFile>
#include <memory>

namespace tarvik {

// A recording while it is made: captured PCM goes in, and is read back to play
// or save it. It remembers why it last refused bytes.
class PcmStore : public PcmSink, public PcmSource {
public:
    // SizeLimit or CaptureFailed after a refusal, else None.
    virtual AudioError Failure() const = 0;
    virtual void ClearFailure() = 0;
};

// The recording in a temporary file in the user's cache folder (the system's
// temporary folder may be in memory), removed when the recording goes.
class PcmRecording : public PcmStore {
public:
    // A new, empty recording; null when no temporary file can be made.
    static std::unique_ptr<PcmRecording> Create(qint64 limit = -1);

    bool Append(const char* data, qint64 size) override;
    qint64 Size() const override { return size_; }
    qint64 ReadAt(qint64 offset, char* data, qint64 max) override;
    QString ErrorText() const override { return error_; }
    AudioError Failure() const override { return failure_; }
    void ClearFailure() override { failure_ = AudioError::None; }

private:
    explicit PcmRecording(qint64 limit) : limit_(limit) {}

    QTemporaryFile file_;
    qint64 limit_;
    qint64 size_ = 0;
    AudioError failure_ = AudioError::None;
    QString error_;
};

}  // namespace tarvik
