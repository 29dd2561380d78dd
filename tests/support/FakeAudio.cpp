/*
 * Stands in for sound devices by keeping the capture and playback state in memory and logging the
 * calls made. A capture needs a successful Open and then Start, after which Deliver hands bytes to
 * the sink until Stop, Lose or a refused delivery ends it. Playback makes no progress by itself:
 * Play notes the source and the offset, and Finish reads the rest in one go.
 */
#include "support/FakeAudio.h"

namespace tarvik::test {

QStringList FakeAudioInput::DeviceNames()
{
    calls << QStringLiteral("names");
    return devices;
}

AudioError FakeAudioInput::Open(int d, const WaveFormat& f)
{
    calls << QStringLiteral("open %1 %2/%3").arg(d).arg(f.samplesPerSec).arg(f.bitsPerSample);
    // Ends a running capture after the open is logged, so reopening gives "open" and then "stop".
    // A failed open leaves the input closed but keeps the device and format of the last good one.
    Stop();
    opened = false;
    if (d < 0 || d >= devices.size())
        return AudioError::DeviceGone;
    if (refuse != AudioError::None)
        return refuse;
    device = d;
    format = f;
    opened = true;
    return AudioError::None;
}

AudioError FakeAudioInput::Start(PcmSink* sink, bool p)
{
    calls << (p ? QStringLiteral("start paused") : QStringLiteral("start"));
    if (!opened || !sink)
        return AudioError::NotOpen;
    if (startError != AudioError::None)
        return startError;
    sink_ = sink;
    capturing = true;
    paused = p;
    return AudioError::None;
}

void FakeAudioInput::Pause()
{
    calls << QStringLiteral("pause");
    paused = true;
}

void FakeAudioInput::Resume()
{
    calls << QStringLiteral("resume");
    paused = false;
}

void FakeAudioInput::Stop()
{
    if (!capturing)
        return;
    calls << QStringLiteral("stop");
    capturing = false;
    paused = false;
    sink_ = nullptr;
}

bool FakeAudioInput::Deliver(const QByteArray& bytes)
{
    if (!capturing)
        return false;
    if (paused) {
        dropped += bytes.size();
        return true;
    }
    if (sink_->Append(bytes.constData(), bytes.size()))
        return true;
    // The state is cleared before the callback, so a handler sees the capture as ended. No "stop"
    // is logged.
    capturing = false;
    sink_ = nullptr;
    if (OnCaptureEnded)
        OnCaptureEnded(AudioError::CaptureFailed);
    return false;
}

void FakeAudioInput::Lose()
{
    capturing = false;
    sink_ = nullptr;
    if (OnCaptureEnded)
        OnCaptureEnded(AudioError::DeviceGone);
}

AudioError FakeAudioOutput::Play(PcmSource* source, const WaveFormat&, qint64 from)
{
    calls << QStringLiteral("play %1").arg(from);
    source_ = source;
    playing = true;
    paused = false;
    position = from;
    return AudioError::None;
}

void FakeAudioOutput::Pause()
{
    calls << QStringLiteral("pause");
    paused = true;
}

void FakeAudioOutput::Resume()
{
    calls << QStringLiteral("resume");
    paused = false;
}

void FakeAudioOutput::Stop()
{
    if (!playing)
        return;
    calls << QStringLiteral("stop");
    playing = false;
    paused = false;
    source_ = nullptr;
}

void FakeAudioOutput::Finish()
{
    if (!playing)
        return;
    const qint64 size = source_->Size();
    // A source of 100 bytes played from 40 gives 60 bytes in played and leaves position at 100.
    QByteArray all(static_cast<int>(size - position), '\0');
    source_->ReadAt(position, all.data(), all.size());
    played = all;
    position = size;
    playing = false;
    source_ = nullptr;
    if (OnFinished)
        OnFinished();
}

}  // namespace tarvik::test
