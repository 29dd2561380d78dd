#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace tarvik {

// What the audio layer and the recorder report; the recorder shows each as its
// text followed by " RC=" and the number.
enum class AudioError : int {
    None = 0,
    NotOpen = 1,        // no recording prepared
    DeviceGone = 2,     // the input device cannot be opened or was lost
    CaptureFailed = 3,  // captured sound could not be stored
    SizeLimit = 4,      // the recording reached the largest size a wave file holds
    FormatRefused = 5,  // the device does not take the wave format
};

// PCM, mono: 8 bit unsigned or 16 bit signed little-endian.
struct WaveFormat {
    int samplesPerSec = 11025;
    int bitsPerSample = 8;
    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

// Takes the captured bytes as they arrive.
class PcmSink {
public:
    virtual ~PcmSink() = default;
    // False when the bytes could not be kept; the capture then ends.
    virtual bool Append(const char* data, qint64 size) = 0;
};

// The sound inputs and one capture at a time. Captured sound is pushed into a
// sink on the user-interface thread, so it goes on during cooperative waits.
class AudioInput {
public:
    virtual ~AudioInput() = default;

    // The input devices' names, in the system's order. Open() takes its index
    // from the list given by the last call.
    virtual QStringList DeviceNames() = 0;
    // Chooses device and format for the next Start(); DeviceGone for an index
    // that is not in the list, FormatRefused when the device cannot take it.
    virtual AudioError Open(int device, const WaveFormat& format) = 0;
    // Starts capturing into sink. Started paused, nothing reaches the sink
    // until Resume(). NotOpen without a successful Open().
    virtual AudioError Start(PcmSink* sink, bool paused) = 0;
    // While paused, what the device delivers is dropped.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsPaused() const = 0;
    virtual bool IsCapturing() const = 0;
    // Ends the capture; the sink is not used afterwards.
    virtual void Stop() = 0;

    // Run when a capture ends by itself: the device was lost (DeviceGone) or
    // the sink refused bytes (CaptureFailed). Never run from inside Start or Stop.
    std::function<void(AudioError)> OnCaptureEnded;
};

// Recorded PCM read back from the start, in pieces.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual qint64 Size() const = 0;
    // Reads up to max bytes at offset; -1 on a failure (ErrorText says why).
    virtual qint64 ReadAt(qint64 offset, char* data, qint64 max) = 0;
    virtual QString ErrorText() const = 0;
};

// Plays recorded PCM on the default output.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // True when the system has an output device.
    virtual bool Available() = 0;
    // Plays source from byte offset from; the source must stay until Stop()
    // or the end. None, or DeviceGone when it cannot start.
    virtual AudioError Play(PcmSource* source, const WaveFormat& format, qint64 from) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;
    // The byte offset reached in the source.
    virtual qint64 Position() const = 0;
    virtual void Stop() = 0;

    // Run when playing reaches the end of the source.
    std::function<void()> OnFinished;
};

}  // namespace tarvik
