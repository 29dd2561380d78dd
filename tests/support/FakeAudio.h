#pragma once

#include "platform/AudioInput.h"

#include <QByteArray>
#include <QStringList>

namespace tarvik::test {

// A sound input in memory. Deliver() plays the part of the device: the bytes
// reach the sink unless the capture is paused. Every call is logged.
class FakeAudioInput : public AudioInput {
public:
    QStringList DeviceNames() override;
    AudioError Open(int device, const WaveFormat& format) override;
    AudioError Start(PcmSink* sink, bool paused) override;
    void Pause() override;
    void Resume() override;
    bool IsPaused() const override { return capturing && paused; }
    bool IsCapturing() const override { return capturing; }
    void Stop() override;

    // The device delivers bytes; false when the sink refused them (the
    // capture then ends, as the real one does, and OnCaptureEnded runs).
    bool Deliver(const QByteArray& bytes);
    // The device goes away in the middle of a capture.
    void Lose();

    QStringList devices{QStringLiteral("Line In (USB Audio CODEC)")};
    // Open() answers with this for every format when set.
    AudioError refuse = AudioError::None;
    AudioError startError = AudioError::None;

    QStringList calls;  // "names", "open 0 22050/16", "start", "start paused", "pause", "resume", "stop"
    WaveFormat format;
    int device = -1;
    bool opened = false;
    bool capturing = false;
    bool paused = false;
    qint64 dropped = 0;  // bytes delivered while paused

private:
    PcmSink* sink_ = nullptr;
};

// An output that plays nothing and logs what it was asked.
class FakeAudioOutput : public AudioOutput {
public:
    bool Available() override { return available; }
    AudioError Play(PcmSource* source, const WaveFormat& format, qint64 from) override;
    void Pause() override;
    void Resume() override;
    bool IsPlaying() const override { return playing; }
    bool IsPaused() const override { return playing && paused; }
    qint64 Position() const override { return position; }
    void Stop() override;

    // Plays to the end and reports it.
    void Finish();

    bool available = true;
    QStringList calls;  // "play 0", "pause", "resume", "stop"
    bool playing = false;
    bool paused = false;
    qint64 position = 0;
    QByteArray played;  // what the source held from the start offset

private:
    PcmSource* source_ = nullptr;
};

}  // namespace tarvik::test
