/*
 * Records a sound input into a PcmStore, plays it back and saves it as a wave file. Prepare makes
 * the store, Record opens the device and captures into it, and Play and Save read it with the
 * format it was captured in. Handlers change only control records and audio services, and
 * UpdateTransport derives the button states from what the services report. RecordingArmed tells
 * the poll tick whether the squelch may pause the capture. While saving_ is set the store must
 * stay unchanged, because another thread may be reading it.
 */
#include "mainwindow/Recorder.h"

#include "mainwindow/WaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <future>

namespace tarvik {

namespace {

const QString kTitle = QStringLiteral("TARVIK");
const QString kCrLf = QStringLiteral("\r\n");
// Same order as the optFreq buttons, whose index selects the rate.
constexpr int kRates[3] = {11025, 22050, 44100};

// None and codes without a case get the general text at the end, so callers test for None before
// they report.
QString AudioErrorText(AudioError error)
{
    switch (error) {
        case AudioError::None:
            break;
        case AudioError::NotOpen:
            return QStringLiteral("No recording is prepared. Click Prepare first");
        case AudioError::DeviceGone:
            return QStringLiteral("The sound input device is not available");
        case AudioError::CaptureFailed:
            return QStringLiteral("The recorded sound could not be stored");
        case AudioError::SizeLimit:
            return QStringLiteral(
                "The recording has reached the largest size of a wave file and has stopped");
        case AudioError::FormatRefused:
            return QStringLiteral("The sound input device does not accept this wave format");
    }
    return QStringLiteral("The sound input device reported an error");
}

// The helpers are tried by their Windows names first; a failed start is ignored.
void StartHelper(App& app, const QString& program, const QString& linuxProgram)
{
    if (!app.pf.launcher->StartProgram(program))
        app.pf.launcher->StartProgram(linuxProgram);
}

// The format the options choose, for a recording that has captured nothing yet.
WaveFormat ChosenFormat(const FrmRecordControls& f)
{
    // Starts from the lowest rate, which stays if no rate button is ticked. With the third rate
    // and the second size ticked the result is 44100 at 16 bits.
    WaveFormat format{kRates[0], f.optBits[0].Checked() ? 8 : 16};
    for (int i = 0; i < 3; ++i) {
        if (f.optFreq[i].Checked())
            format.samplesPerSec = kRates[i];
    }
    return format;
}

Ctl Control(const QString& caption, const QString& toolTip, int value = 0)
{
    Ctl c;
    c.caption = caption;
    c.toolTip = toolTip;
    c.value = value;
    return c;
}

}  // namespace

QString AudioErrorMessage(AudioError error)
{
    return AudioErrorText(error) + QStringLiteral(" RC=") + QString::number(static_cast<int>(error));
}

// One button of each option row starts ticked, here 11025 and 8 bit, and recording by squelch
// starts on. Form_Load assigns this design on each load, so choices from an earlier window are not
// kept.
FrmRecordControls FrmRecordDesign()
{
    FrmRecordControls f;
    f.caption = QStringLiteral(" TARVIK - Recorder");
    f.Combo2 = Control(QStringLiteral("<select soundcard>"),
                       QStringLiteral(" Select sound card (if got more than one) "));
    f.Label3 = Control(QStringLiteral("Input"), {});
    f.optFreq[0] =
        Control(QStringLiteral("11025"), QStringLiteral(" Lowest quality, smallest file size "), 1);
    f.optFreq[1] = Control(QStringLiteral("22050"), QStringLiteral(" Medium quality, medium file size "));
    f.optFreq[2] = Control(QStringLiteral("44100"), QStringLiteral(" Highest quality, largest file size "));
    f.optBits[0] =
        Control(QStringLiteral("8 bit"), QStringLiteral(" 8 bit values (smaller file, lower quality)"), 1);
    f.optBits[1] =
        Control(QStringLiteral("16 bit"), QStringLiteral(" 16 bit values (larger file, higher quality) "));
    f.chkSquelch = Control(QStringLiteral("Record when squelch opens"),
                           QStringLiteral(" Record only when got a signal "), 1);
    f.MMControl2 = Control({}, QStringLiteral(" Rewind, Play, Pause, Stop, Record "));
    const QString transport = f.MMControl2.toolTip;
    f.MMControl2Prev = Control(QStringLiteral("Rewind"), transport);
    f.MMControl2Play = Control(QStringLiteral("Play"), transport);
    f.MMControl2Pause = Control(QStringLiteral("Pause"), transport);
    f.MMControl2Stop = Control(QStringLiteral("Stop"), transport);
    f.MMControl2Record = Control(QStringLiteral("Record"), transport);
    f.recOpen = Control(QStringLiteral("Prepare"), QStringLiteral(" Prepare for a new recording "));
    f.recSave = Control(QStringLiteral("Save"), QStringLiteral(" Save the recording to disk "));
    f.cmdPlayer = Control(QStringLiteral("Player"), QStringLiteral(" Start the Windows Sound Recorder "));
    f.cmdVolume = Control(QStringLiteral("Volume"), QStringLiteral(" Show the Windows Volume control "));
    f.cmdClose = Control(QStringLiteral("Close"), QStringLiteral(" Close this windows "));
    return f;
}

void cmdRecord_Click(App& app)
{
    const Requests& r = app.st.req;
    // A click that fails these tests is dropped, not kept for later.
    if (!r.Transmitting && !r.SpectrumRunning && app.st.form1.chkOnOff.Checked())
        app.st.req.PendingOpenRecorder = true;
}

void OpenRecorder(App& app)
{
    RecorderState& rec = app.st.recorder;
    // Lowered before the test below, so that a request made while the recorder is already up does
    // not stay pending.
    app.st.req.PendingOpenRecorder = false;
    if (rec.RecorderShown)
        return;
    // Set before loading, because the load procedure can hold a message box open and a request
    // served meanwhile must not load a second window.
    rec.RecorderShown = true;
    app.up.LoadRecorder();
    // Without a sound input the window stays loaded but hidden.
    if (rec.RecorderAvailable)
        app.up.ShowRecorder();
}

void PauseRecordingBySquelch(App& app)
{
    const RecorderState& rec = app.st.recorder;
    if (!rec.RecordingArmed || !rec.frmRecord.chkSquelch.Checked())
        return;
    AudioInput& audio = *app.pf.audio;
    // The colour of the indicator is the signal state. Comparing it with IsPaused means the device
    // gets a command only when the two disagree. The indicator also overrides a pause made by
    // hand: with a signal present, the next call resumes.
    const bool signal = app.st.form1.lblSQL.back == Colours::White;
    if (signal && audio.IsPaused())
        audio.Resume();
    else if (!signal && !audio.IsPaused())
        audio.Pause();
}

void StartVolumeControl(App& app)
{
    StartHelper(app, QStringLiteral("SndVol32.exe"), QStringLiteral("pavucontrol"));
}

// Works for one channel, so a block is one sample. 44100 at 16 bits gives 44100 * 16 / 8 = 88200
// bytes per second, a block of 2 bytes and a return value of 86, as the division drops the
// remainder. If no rate button is ticked, the previous rate stays.
int SetWaveFormat(App& app)
{
    RecorderState& rec = app.st.recorder;
    const FrmRecordControls& f = rec.frmRecord;
    rec.WaveBitsPerSample = f.optBits[0].Checked() ? 8 : 16;
    for (int i = 0; i < 3; ++i) {
        if (f.optFreq[i].Checked())
            rec.WaveSamplesPerSec = kRates[i];
    }
    rec.WaveAvgBytesPerSec = rec.WaveSamplesPerSec * rec.WaveBitsPerSample / 8;
    rec.WaveBlockAlign = rec.WaveBitsPerSample / 8;
    return rec.WaveAvgBytesPerSec / 1024;
}

RecorderForm::RecorderForm(App& app) : app_(app), f_(app.st.recorder.frmRecord)
{
    NewStore = [] { return std::unique_ptr<PcmStore>(PcmRecording::Create()); };
    // The services keep these callbacks, which point at this object; the destructor takes them
    // back.
    app_.pf.audio->OnCaptureEnded = [this](AudioError e) { CaptureEnded(e); };
    // After playing to the end the position equals the size, so Play does nothing until Rewind
    // sets it back to zero.
    app_.pf.audioOut->OnFinished = [this] {
        if (recording_)
            playPosition_ = recording_->Size();
        UpdateTransport();
    };
}

// Stops the devices while the store still exists, since capture and playback hold a bare pointer
// to it. The callbacks are cleared so that the services cannot call a destroyed form.
RecorderForm::~RecorderForm()
{
    StopAll();
    app_.pf.audio->OnCaptureEnded = nullptr;
    app_.pf.audioOut->OnFinished = nullptr;
}

void RecorderForm::Form_Load()
{
    RecorderState& rec = app_.st.recorder;
    f_ = FrmRecordDesign();
    const QStringList names = app_.pf.audio->DeviceNames();
    // Without a device the main window's Record button is disabled and the recorder is marked
    // unavailable, which makes OpenRecorder leave the window hidden.
    if (names.isEmpty()) {
        app_.pf.prompter->MsgBox(QStringLiteral("No Wave-In devices found - cannot record"), MsgButtons::Ok,
                                 MsgIcon::None, kTitle);
        app_.st.form1.cmdRecord.enabled = false;
        rec.RecorderAvailable = false;
        return;
    }
    f_.Combo2.items = names;
    // The first device is preselected, so Record has a valid index without a choice by the user.
    // No recording is prepared yet: Record before Prepare reports NotOpen.
    f_.Combo2.listIndex = 0;
    f_.Combo2.caption = names.front();
    rec.RecorderAvailable = true;
    rec.RecordingArmed = false;
    UpdateTransport();
}

void RecorderForm::Form_Unload()
{
    // Lets OpenRecorder load the window again. The recording goes with Close, saved or not.
    app_.st.recorder.RecorderShown = false;
    app_.st.recorder.RecordingArmed = false;
    Close();
}

void RecorderForm::cmdClose_Click()
{
    // recSave_Click processes events while it waits, so this click can arrive in the middle of a
    // save. Unloading then would destroy the form that the save is still using.
    if (saving_)
        return;
    app_.up.UnloadRecorder();
}

void RecorderForm::cmdPlayer_Click()
{
    StartHelper(app_, QStringLiteral("SndRec32.exe"), QStringLiteral("gnome-sound-recorder"));
}

void RecorderForm::cmdVolume_Click()
{
    StartVolumeControl(app_);
}

// Ticks the option at index and clears the rest: index 2 of three gives 0, 0, 1. Clicking the
// option already chosen is not treated differently, so it too replaces the recording.
template <std::size_t N>
void RecorderForm::ChooseOption(std::array<Ctl, N>& options, int index)
{
    if (saving_)
        return;
    for (int i = 0; i < int(N); ++i)
        options[i].value = i == index ? 1 : 0;
    // Another rate or size prepares a new recording at once.
    recOpen_Click();
}

void RecorderForm::optBits_Click(int index)
{
    ChooseOption(f_.optBits, index);
}

void RecorderForm::optFreq_Click(int index)
{
    ChooseOption(f_.optFreq, index);
}

void RecorderForm::recOpen_Click()
{
    if (saving_)
        return;
    // An unsaved recording is discarded without asking.
    Close();
    recording_ = NewStore();
    // Provisional until a capture starts; MMControl2_RecordClick then stores the format really
    // used.
    capturedFormat_ = ChosenFormat(f_);
    app_.st.recorder.RecordingArmed = false;
    // The button states are brought up to date before the message box, which waits for an answer.
    UpdateTransport();
    if (!recording_)
        Show(AudioError::CaptureFailed);
}

void RecorderForm::MMControl2_RecordClick()
{
    if (saving_ || app_.pf.audio->IsCapturing())
        return;
    RecorderState& rec = app_.st.recorder;
    app_.pf.audioOut->Stop();
    // The record event: the format is set before anything is captured, and a
    // refused format captures nothing.
    SetWaveFormat(app_);
    const WaveFormat format{rec.WaveSamplesPerSec, rec.WaveBitsPerSample};
    // Short-circuits on a missing store, so the device is not opened when there is nowhere to put
    // the sound.
    AudioError error = recording_ ? app_.pf.audio->Open(f_.Combo2.listIndex, format) : AudioError::NotOpen;
    if (error == AudioError::None) {
        // Otherwise a failure left from an earlier capture would be reported by CaptureEnded as
        // the cause of this one's end.
        recording_->ClearFailure();
        // With the squelch option, nothing is kept until a tick sees a signal.
        error = app_.pf.audio->Start(recording_.get(), f_.chkSquelch.Checked());
    }
    rec.RecordingArmed = error == AudioError::None;
    // After a failed start the old format stays, since it still describes the sound already held.
    if (rec.RecordingArmed)
        capturedFormat_ = format;
    UpdateTransport();
    if (error != AudioError::None)
        Show(error);
}

// One button pauses and resumes, for the capture if there is one, else for the playback. This
// relies on IsCapturing and IsPlaying staying true during a pause; otherwise the resume branches
// could not be reached.
void RecorderForm::MMControl2_PauseClick()
{
    if (saving_)
        return;
    AudioInput& in = *app_.pf.audio;
    AudioOutput& out = *app_.pf.audioOut;
    if (in.IsCapturing()) {
        if (in.IsPaused())
            in.Resume();
        else
            in.Pause();
    } else if (out.IsPlaying()) {
        if (out.IsPaused())
            out.Resume();
        else
            out.Pause();
    }
}

void RecorderForm::MMControl2_StopClick()
{
    if (saving_)
        return;
    // The recording stays. A stopped playback leaves its position, from which Play continues.
    StopAll();
    app_.st.recorder.RecordingArmed = false;
    UpdateTransport();
}

void RecorderForm::MMControl2_NextClick()
{
    app_.st.recorder.RecordingArmed = false;
}

void RecorderForm::MMControl2_PlayClick()
{
    if (saving_ || !recording_ || app_.pf.audio->IsCapturing() || app_.pf.audioOut->IsPlaying())
        return;
    // Covers a recording played to its end and an empty one, where both sides are 0.
    if (playPosition_ >= recording_->Size())
        return;
    const AudioError error = app_.pf.audioOut->Play(recording_.get(), capturedFormat_, playPosition_);
    UpdateTransport();
    if (error != AudioError::None)
        Show(error);
}

void RecorderForm::MMControl2_PrevClick()
{
    if (saving_ || app_.pf.audio->IsCapturing())
        return;
    app_.pf.audioOut->Stop();
    // Zeroed after the stop, so that a position written while stopping cannot remain.
    playPosition_ = 0;
    UpdateTransport();
}

void RecorderForm::recSave_Click()
{
    if (saving_)
        return;
    // "stop" is the first command, and it needs an open recording.
    if (!recording_) {
        Show(AudioError::NotOpen);
        return;
    }
    // Ends capture and playback first, so that the store no longer changes while it is written.
    StopAll();
    app_.st.recorder.RecordingArmed = false;
    UpdateTransport();

    QString folder = app_.st.cfg.HomeDir;
    if (folder.isEmpty())
        folder = QDir::homePath();
    QString f = app_.pf.files->SaveFile(QStringLiteral("Save As"), folder,
                                        QStringLiteral("Wave Files (*.wav)|All Files (*)"), {});
    if (f.isEmpty())
        return;
    // The suffix is added before the check for an existing file, so that the question concerns the
    // name really written. "take" becomes "take.wav", while "TAKE.WAV" stays as it is.
    if (f.right(4).toLower() != QStringLiteral(".wav"))
        f += QStringLiteral(".wav");
    const QFileInfo existing(f);
    if (existing.exists()) {
        const QString ask = QStringLiteral("Filename ") + existing.fileName().toUpper() +
                            QStringLiteral(" already exists") + kCrLf +
                            QStringLiteral("Do you wish to replace it?");
        if (app_.pf.prompter->MsgBox(ask, MsgButtons::YesNo, MsgIcon::None, kTitle) != MsgResult::Yes)
            return;
    }

    WaveSaveResult result;
    PcmStore& pcm = *recording_;
    const WaveFormat format = capturedFormat_;
    // The default limit is 16777216 bytes, about 190 seconds at 44100 and 16 bits. Smaller
    // recordings are written directly, without processing events.
    if (pcm.Size() < BackgroundSaveBytes) {
        result = SaveWaveFile(f, format, pcm);
    } else {
        // A long take is copied beside the user-interface thread, so that the
        // poll tick (and a PTT release) is not held up for seconds.
        saving_ = true;
        // The task uses this function's locals by reference, which holds because the loop below
        // does not leave before the task is ready.
        auto done = std::async(std::launch::async, [&] { return SaveWaveFile(f, format, pcm); });
        do {
            // Ticks and clicks are served here, so handlers can run inside this call; saving_
            // makes those that would touch the recording return.
            app_.pf.pump->ProcessEvents();
            app_.pf.pump->Sleep(5);
        } while (done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready);
        result = done.get();
        saving_ = false;
    }
    if (!result.ok) {
        // The old file is untouched and the recording is kept for another try.
        app_.pf.prompter->MsgBox(QStringLiteral("The recording could not be saved to ") +
                                     QDir::toNativeSeparators(f) + kCrLf + result.reason,
                                 MsgButtons::Ok, MsgIcon::Exclamation, kTitle);
    }
}

// The order matters: the devices must let go of the store before it is freed.
void RecorderForm::Close()
{
    StopAll();
    recording_.reset();
    playPosition_ = 0;
    UpdateTransport();
}

void RecorderForm::StopAll()
{
    app_.pf.audio->Stop();
    AudioOutput& out = *app_.pf.audioOut;
    // The position is read before Stop, and only during playback, so the end position left by a
    // finished one is not overwritten.
    if (out.IsPlaying()) {
        playPosition_ = out.Position();
        out.Stop();
    }
}

void RecorderForm::Show(AudioError error)
{
    app_.pf.prompter->MsgBox(AudioErrorMessage(error), MsgButtons::Ok, MsgIcon::None, kTitle);
}

void RecorderForm::CaptureEnded(AudioError error)
{
    // The device was lost, the store refused bytes or the file is full: what
    // was captured stays in the recording.
    MMControl2_NextClick();
    UpdateTransport();
    // The store knows better why it refused bytes, so its own failure replaces the device's code.
    if (recording_ && recording_->Failure() != AudioError::None)
        error = recording_->Failure();
    // Kept before trying to show it. If a tick or a save is running, the window's timer tries
    // again later.
    pendingError_ = error;
    ShowPendingError();
}

void RecorderForm::ShowPendingError()
{
    // Capture ends on its own whenever events are processed, also inside a
    // tick's waits; a box held open there would hold up the tick, and with it
    // a PTT release, until the operator answers.
    if (pendingError_ == AudioError::None || app_.st.req.InTick || saving_)
        return;
    const AudioError error = pendingError_;
    // Cleared before the box opens, because the window's timer may run while the box waits and
    // would show the same failure again.
    pendingError_ = AudioError::None;
    Show(error);
}

// Must follow each change of capture or playback. Capturing leaves only Pause and Stop enabled.
// Without a sound output Play and Rewind stay off, while recording still works. Play may be
// enabled with nothing to play; its handler checks that.
void RecorderForm::UpdateTransport()
{
    const bool capturing = app_.pf.audio->IsCapturing();
    const bool playing = app_.pf.audioOut->IsPlaying();
    const bool output = app_.pf.audioOut->Available();
    f_.MMControl2Record.enabled = !capturing;
    f_.MMControl2Pause.enabled = capturing || playing;
    f_.MMControl2Stop.enabled = capturing || playing;
    f_.MMControl2Play.enabled = output && !capturing && !playing;
    f_.MMControl2Prev.enabled = output && !capturing;
}

}  // namespace tarvik
