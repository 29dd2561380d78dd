#pragma once

#include "platform/AudioInput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class QAudioSink;
class QAudioSource;

namespace tarvik {

class PcmFeed;
class PcmReader;

// Capture with Qt Multimedia. The device list is taken once per DeviceNames()
// call and kept, index for index, so a device that has gone since fails at
// Start() instead of another one being used.
class QtAudioInput : public QObject, public AudioInput {
public:
    QtAudioInput();
    ~QtAudioInput() override;

    QStringList DeviceNames() override;
    AudioError Open(int device, const WaveFormat& format) override;
    AudioError Start(PcmSink* sink, bool paused) override;
    void Pause() override;
    void Resume() override;
    bool IsPaused() const override;
    bool IsCapturing() const override { return source_ != nullptr; }
    void Stop() override;

    // Called by the feed: the sink refused bytes.
    void EndLater(AudioError error);

private:
    void StateChanged();

    QList<QAudioDevice> devices_;
    QAudioDevice device_;
    QAudioFormat format_;
    bool opened_ = false;
    std::unique_ptr<QAudioSource> source_;
    std::unique_ptr<PcmFeed> feed_;
    int generation_ = 0;  // a queued end of an earlier capture is ignored
};

// Playback of recorded PCM on the default output with Qt Multimedia.
class QtAudioOutput : public QObject, public AudioOutput {
public:
    QtAudioOutput();
    ~QtAudioOutput() override;

    bool Available() override;
    AudioError Play(PcmSource* source, const WaveFormat& format, qint64 from) override;
    void Pause() override;
    void Resume() override;
    bool IsPlaying() const override { return sink_ != nullptr; }
    bool IsPaused() const override;
    qint64 Position() const override;
    void Stop() override;

private:
    void StateChanged();

    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<PcmReader> reader_;
    int generation_ = 0;
};

// The Qt form of a wave format: mono, UInt8 or Int16.
QAudioFormat ToQtFormat(const WaveFormat& format);

}  // namespace tarvik
