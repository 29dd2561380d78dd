/*
 * Records and plays PCM through Qt Multimedia. For capture, Qt pushes sound into a PcmFeed, which
 * passes it to the caller's sink; for playback, Qt pulls it from a PcmReader over the caller's
 * source. The caller's sink and source are held as plain pointers and must outlive the run.
 * Start() and Play() replace a running stream, and an end noticed inside a Qt call is queued, then
 * carried out only if generation_ has not moved on.
 */
#include "platform/qt/QtAudio.h"

#include <QAudioSink>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QSysInfo>
#include <QtEndian>

namespace tarvik {

namespace {

constexpr bool kBigEndianHost = QSysInfo::ByteOrder == QSysInfo::BigEndian;

// Wave files hold 16-bit samples little-endian; Qt gives them in host order.
QByteArray SwapPairs(const char* data, qint64 size)
{
    QByteArray out(data, size);
    for (qint64 i = 0; i + 1 < size; i += 2)
        std::swap(out[i], out[i + 1]);
    return out;
}

}  // namespace

QAudioFormat ToQtFormat(const WaveFormat& format)
{
    QAudioFormat f;
    f.setChannelCount(1);
    f.setSampleRate(format.samplesPerSec);
    // A width other than 8 bits is taken as Int16.
    f.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return f;
}

// Where Qt pushes captured sound. It takes every byte it is offered: a short
// count would make Qt offer the same fragment again, and the part already
// stored would be stored twice.
class PcmFeed : public QIODevice {
public:
    PcmFeed(QtAudioInput& owner, PcmSink* sink, bool paused, bool swap16)
        : owner_(owner), sink_(sink), swap16_(swap16), paused(paused)
    {
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // While paused the device keeps running and its sound is dropped here. After a refusal the
        // rest is dropped too, so the end is queued once.
        if (paused || failed_ || size <= 0)
            return size;
        bool kept;
        if (swap16_) {
            const QByteArray swapped = SwapPairs(data, size);
            kept = sink_->Append(swapped.constData(), size);
        } else {
            kept = sink_->Append(data, size);
        }
        if (!kept) {
            failed_ = true;
            owner_.EndLater(AudioError::CaptureFailed);
        }
        return size;
    }

private:
    QtAudioInput& owner_;
    PcmSink* sink_;
    bool swap16_;
    bool failed_ = false;

public:
    bool paused;
};

QtAudioInput::QtAudioInput() = default;

QtAudioInput::~QtAudioInput()
{
    Stop();
}

QStringList QtAudioInput::DeviceNames()
{
    devices_ = QMediaDevices::audioInputs();
    QStringList names;
    for (const QAudioDevice& d : devices_)
        names << d.description();
    return names;
}

AudioError QtAudioInput::Open(int device, const WaveFormat& format)
{
    Stop();
    // Cleared before the checks, so that after a failed Open() Start() answers NotOpen instead of
    // using the earlier device.
    opened_ = false;
    // The index refers to the list kept by the last DeviceNames() call; before the first such call
    // the list is empty and every index fails.
    if (device < 0 || device >= devices_.size())
        return AudioError::DeviceGone;
    const QAudioFormat f = ToQtFormat(format);
    if (!devices_[device].isFormatSupported(f))
        return AudioError::FormatRefused;
    device_ = devices_[device];
    format_ = f;
    opened_ = true;
    return AudioError::None;
}

AudioError QtAudioInput::Start(PcmSink* sink, bool paused)
{
    if (!opened_ || !sink)
        return AudioError::NotOpen;
    Stop();
    // Source and feed stay local until the start has succeeded, so a failure leaves IsCapturing()
    // false.
    auto source = std::make_unique<QAudioSource>(device_, format_);
    auto feed = std::make_unique<PcmFeed>(*this, sink, paused,
                                          kBigEndianHost && format_.sampleFormat() == QAudioFormat::Int16);
    feed->open(QIODevice::WriteOnly);
    source->start(feed.get());
    if (source->error() != QAudio::NoError || source->state() == QAudio::StoppedState) {
        // On return the feed is destroyed before the source, so the source has to stop writing
        // first.
        source->stop();
        return AudioError::DeviceGone;
    }
    ++generation_;
    // Connected only after the check above, so a failed start is reported by the return value and
    // not through OnCaptureEnded as well.
    connect(source.get(), &QAudioSource::stateChanged, this, [this] { StateChanged(); });
    source_ = std::move(source);
    feed_ = std::move(feed);
    return AudioError::None;
}

void QtAudioInput::Pause()
{
    if (feed_)
        feed_->paused = true;
}

void QtAudioInput::Resume()
{
    if (feed_)
        feed_->paused = false;
}

bool QtAudioInput::IsPaused() const
{
    return feed_ && feed_->paused;
}

void QtAudioInput::Stop()
{
    // Makes any end already queued for this capture stale.
    ++generation_;
    if (source_) {
        // Stopping changes the state, and that signal should not come back as an end of capture.
        // The source then goes before the feed it writes into.
        source_->disconnect(this);
        source_->stop();
        source_.reset();
    }
    feed_.reset();
}

void QtAudioInput::StateChanged()
{
    // A stream that fails (server gone, device unplugged) stops with an error.
    if (source_ && source_->state() == QAudio::StoppedState && source_->error() != QAudio::NoError)
        EndLater(AudioError::DeviceGone);
}

void QtAudioInput::EndLater(AudioError error)
{
    // Never inside Qt's own call into the feed: the source must not be
    // destroyed while it is writing.
    const int generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation, error] {
            // An end queued for capture 4 must not stop capture 5, begun before the event loop
            // reached this call.
            if (generation != generation_ || !source_)
                return;
            // Stopping first means the handler sees no capture running and may start a new one.
            Stop();
            if (OnCaptureEnded)
                OnCaptureEnded(error);
        },
        Qt::QueuedConnection);
}

// Hands recorded PCM to Qt for playing, from an offset.
class PcmReader : public QIODevice {
public:
    PcmReader(PcmSource* source, qint64 from) : source_(source), offset_(from) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return qMax<qint64>(0, source_->Size() - offset_) + QIODevice::bytesAvailable();
    }
    qint64 Offset() const { return offset_; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        // The request is cut to what the source still holds. At the end this gives 0, not an
        // error, and the sink goes idle once it has played out.
        const qint64 n = source_->ReadAt(offset_, data, qMin(max, source_->Size() - offset_));
        if (n <= 0)
            return n < 0 ? -1 : 0;
        offset_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    PcmSource* source_;
    qint64 offset_;
};

QtAudioOutput::QtAudioOutput() = default;

QtAudioOutput::~QtAudioOutput()
{
    Stop();
}

bool QtAudioOutput::Available()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

AudioError QtAudioOutput::Play(PcmSource* source, const WaveFormat& format, qint64 from)
{
    Stop();
    // With nothing left to play this is a success without playback: IsPlaying() stays false and
    // OnFinished is not called.
    if (!source || from >= source->Size())
        return AudioError::None;
    QAudioFormat f = ToQtFormat(format);
    auto sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), f);
    // A short buffer, so that Stop and Pause act at once.
    sink->setBufferSize(f.bytesForDuration(200000));
    auto reader = std::make_unique<PcmReader>(source, from);
    reader->open(QIODevice::ReadOnly);
    sink->start(reader.get());
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        sink->stop();
        return AudioError::DeviceGone;
    }
    ++generation_;
    connect(sink.get(), &QAudioSink::stateChanged, this, [this] { StateChanged(); });
    sink_ = std::move(sink);
    reader_ = std::move(reader);
    return AudioError::None;
}

void QtAudioOutput::Pause()
{
    if (sink_)
        sink_->suspend();
}

void QtAudioOutput::Resume()
{
    if (sink_)
        sink_->resume();
}

bool QtAudioOutput::IsPaused() const
{
    return sink_ && sink_->state() == QAudio::SuspendedState;
}

// The reader's offset runs ahead of the sound, so the bytes still queued in the sink are taken
// off. With offset 40000, a buffer of 17640 and 7640 free, 10000 are queued and the position is
// 30000. The inner limit keeps a free count above the buffer size from adding to the position.
qint64 QtAudioOutput::Position() const
{
    if (!reader_)
        return 0;
    const qint64 queued = sink_->bufferSize() - sink_->bytesFree();
    return qMax<qint64>(0, reader_->Offset() - qMax<qint64>(0, queued));
}

void QtAudioOutput::Stop()
{
    ++generation_;
    if (sink_) {
        // Disconnected first, so that an explicit Stop() does not raise OnFinished. The reader
        // goes last because the sink pulls from it.
        sink_->disconnect(this);
        sink_->stop();
        sink_.reset();
    }
    reader_.reset();
}

void QtAudioOutput::StateChanged()
{
    // Idle: everything was played. Stopped with an error: the output was lost.
    const bool ended =
        sink_ && (sink_->state() == QAudio::IdleState ||
                  (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError));
    if (!ended)
        return;
    // Queued because Stop() destroys the sink whose signal is being handled. If two ends get
    // queued, the first one's Stop() changes generation_ and the second does nothing, so
    // OnFinished runs once.
    const int generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation != generation_ || !sink_)
                return;
            Stop();
            if (OnFinished)
                OnFinished();
        },
        Qt::QueuedConnection);
}

}  // namespace tarvik
