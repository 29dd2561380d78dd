/*
 * Exercises the recorder's logic without widgets: the fixture plays the window host, a fake input
 * delivers bytes on demand, and saved files are read back from a temporary folder. A recording
 * goes through Prepare or a format choice, Record, Stop and Save, and the squelch tick may pause
 * and resume it in between. State is shared through t.st, while the fakes log their calls, so many
 * tests compare the exact order of calls. The last test swaps the fake input for Qt's own.
 */
#include "mainwindow/Recorder.h"
#include "mainwindow/WaveFile.h"
#include "platform/qt/QtAudio.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// A file that cannot be opened gives a marker instead of an empty array, so it can't pass for an
// empty file.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Makes repeatable test data that differs by seed: seed 1 starts 31, 38, 45. i * 7 alone repeats
// every 256 bytes; i / 97 breaks that, so byte 256 is 33 and not 31, and a block saved in the
// wrong place shows up.
QByteArray Bytes(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>((i * 7 + seed * 31 + i / 97) & 0xFF);
    return b;
}

// The recorder window's logic on fakes; the services load and unload it as the
// real window host does.
class Recorder : public ::testing::Test {
protected:
    Recorder()
    {
        t.st.form1.chkOnOff.value = 1;
        t.up.loadRecorder = [this] {
            // A form that already exists is kept and not loaded again. A test that wants a second
            // load has to reset form first.
            if (!form) {
                form.emplace(t.app);
                form->Form_Load();
            }
        };
        // Only unloads and does not destroy the form: the call can come from the form's own
        // cmdClose_Click, and tests still query the form afterwards.
        t.up.unloadRecorder = [this] { form->Form_Unload(); };
    }

    // Record button, then the tick that serves it.
    void Open()
    {
        cmdRecord_Click(t.app);
        OpenRecorder(t.app);
    }
    // The tick takes the squelch state from the label's background colour: white is a signal,
    // green is quiet.
    void Signal(bool on) { t.st.form1.lblSQL.back = on ? Colours::White : Colours::Green; }
    void Tick() { PauseRecordingBySquelch(t.app); }
    FrmRecordControls& f() { return t.st.recorder.frmRecord; }
    QString Path(const QString& name) { return dir.filePath(name); }
    // Save, answering the dialog with name.
    void SaveAs(const QString& name)
    {
        // An empty name queues a null string, which stands for a cancelled dialog.
        t.files.answers.push_back(name.isEmpty() ? QString() : Path(name));
        form->recSave_Click();
    }

    // Members are destroyed in reverse order, so the form goes before the app it was built on.
    TestApp t;
    std::optional<RecorderForm> form;
    QTemporaryDir dir;
};

// A store that fails to read back once, after some bytes.
class FailingStore : public PcmStore {
public:
    explicit FailingStore(qint64 failAfter) : inner_(PcmRecording::Create()), failAfter_(failAfter) {}
    bool Append(const char* d, qint64 n) override { return inner_->Append(d, n); }
    qint64 Size() const override { return inner_->Size(); }
    qint64 ReadAt(qint64 offset, char* data, qint64 max) override
    {
        // A read crossing the limit is cut short at it, and the next one, starting at the limit,
        // fails. With a limit of 1000, a read of 4096 at offset 0 asks for 1000 bytes and the read
        // at 1000 returns -1. That also sets the limit to -1, which turns the failure off, so a
        // second save can succeed.
        if (failAfter_ >= 0 && offset + max > failAfter_) {
            if (offset >= failAfter_) {
                failAfter_ = -1;
                return -1;
            }
            max = failAfter_ - offset;
        }
        return inner_->ReadAt(offset, data, max);
    }
    QString ErrorText() const override { return QStringLiteral("No space left on device"); }
    AudioError Failure() const override { return inner_->Failure(); }
    void ClearFailure() override { inner_->ClearFailure(); }

private:
    std::unique_ptr<PcmRecording> inner_;
    // Offset at which reading fails; negative means no failure is due.
    qint64 failAfter_;
};

}  // namespace

TEST_F(Recorder, WithoutASoundInputItSaysSoAndStaysHiddenForGood)
{
    t.audio.devices.clear();
    Open();
    ASSERT_EQ(t.prompter.boxes.size(), 1);
    EXPECT_EQ(t.prompter.boxes[0].text, "No Wave-In devices found - cannot record");
    EXPECT_EQ(t.prompter.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(t.prompter.boxes[0].title, "TARVIK");
    EXPECT_FALSE(t.st.form1.cmdRecord.enabled);
    EXPECT_FALSE(t.st.recorder.RecorderAvailable);
    EXPECT_TRUE(t.st.recorder.RecorderShown);
    EXPECT_FALSE(t.st.req.PendingOpenRecorder);
    // The request is consumed and the form loaded, but ShowRecorder is not called.
    EXPECT_EQ(t.up.calls, QStringList{"LoadRecorder"});

    // Later requests do nothing: the hidden window counts as shown.
    Open();
    EXPECT_EQ(t.up.calls, QStringList{"LoadRecorder"});
    EXPECT_EQ(t.prompter.boxes.size(), 1);
}

TEST_F(Recorder, OpensOnceWithTheDevicesAndTheDesignChoices)
{
    t.audio.devices = {"Built-in Audio Analog Stereo", "Line In (USB Audio CODEC) on a long-named hub port"};
    Open();
    Open();
    EXPECT_EQ(t.up.calls, (QStringList{"LoadRecorder", "ShowRecorder"}));
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
    EXPECT_TRUE(t.st.recorder.RecorderAvailable);
    EXPECT_EQ(f().Combo2.items, t.audio.devices);
    EXPECT_EQ(f().Combo2.listIndex, 0);
    EXPECT_EQ(f().caption, " TARVIK - Recorder");
    EXPECT_TRUE(f().optFreq[0].Checked());
    EXPECT_TRUE(f().optBits[0].Checked());
    EXPECT_TRUE(f().chkSquelch.Checked());
    EXPECT_EQ(f().cmdPlayer.toolTip, " Start the Windows Sound Recorder ");
    EXPECT_EQ(f().cmdClose.toolTip, " Close this windows ");
    EXPECT_EQ(f().MMControl2.toolTip, " Rewind, Play, Pause, Stop, Record ");

    // Closed, the next request opens it again.
    form->cmdClose_Click();
    EXPECT_FALSE(t.st.recorder.RecorderShown);
    // The loader skips an existing form, so without this reset Form_Load would not run for the
    // second opening.
    form.reset();
    Open();
    EXPECT_EQ(t.up.calls, (QStringList{"LoadRecorder", "ShowRecorder", "UnloadRecorder", "LoadRecorder",
                                       "ShowRecorder"}));
}

TEST_F(Recorder, TheRecordButtonAsksOnlyWhenConnectedAndIdle)
{
    struct Case {
        bool on, transmitting, sweeping, raised;
    };
    for (const Case c : {Case{true, false, false, true}, Case{false, false, false, false},
                         Case{true, true, false, false}, Case{true, false, true, false}}) {
        // A new app for each case, because the request raised by the first one would otherwise
        // still be set in the next.
        TestApp a;
        a.st.form1.chkOnOff.value = c.on ? 1 : 0;
        a.st.req.Transmitting = c.transmitting;
        a.st.req.SpectrumRunning = c.sweeping;
        cmdRecord_Click(a.app);
        EXPECT_EQ(a.st.req.PendingOpenRecorder, c.raised) << c.on << c.transmitting << c.sweeping;
    }
}

TEST_F(Recorder, WaveFormatFollowsTheOptions)
{
    struct Case {
        int rate, bits, avg, align, kb;
    };
    Open();
    // Rate options 0, 1 and 2 are 11025, 22050 and 44100 Hz. The last column is bytes per second
    // over 1024, rounded down: 88200 gives 86, and 11025 gives 10 although the quotient is 10.77.
    for (const Case c : {Case{2, 1, 88200, 2, 86}, Case{0, 0, 11025, 1, 10}, Case{1, 1, 44100, 2, 43}}) {
        form->optFreq_Click(c.rate);
        form->optBits_Click(c.bits);
        EXPECT_EQ(SetWaveFormat(t.app), c.kb);
        EXPECT_EQ(t.st.recorder.WaveAvgBytesPerSec, c.avg);
        EXPECT_EQ(t.st.recorder.WaveBlockAlign, c.align);
        EXPECT_EQ(t.st.recorder.WaveBitsPerSample, c.bits ? 16 : 8);
        EXPECT_EQ(t.st.recorder.WaveSamplesPerSec, c.avg / (c.bits ? 2 : 1));
    }
    // The options act as a group: after several choices exactly one is still set.
    EXPECT_EQ(f().optFreq[0].value + f().optFreq[1].value + f().optFreq[2].value, 1);
}

TEST_F(Recorder, RecordsOnlyWhileTheSquelchIndicatorShowsASignal)
{
    Open();
    form->optFreq_Click(1);
    form->optBits_Click(1);
    Signal(false);
    // The squelch option is on by default, so Record opens the device but starts it paused, and
    // the tick decides when sound is kept.
    form->MMControl2_RecordClick();
    EXPECT_EQ(t.audio.calls.mid(1), (QStringList{"open 0 22050/16", "start paused"}));
    EXPECT_TRUE(t.st.recorder.RecordingArmed);

    const QByteArray quiet1 = Bytes(300, 1), voice1 = Bytes(500, 2), quiet2 = Bytes(300, 3),
                     voice2 = Bytes(700, 4);
    t.audio.Deliver(quiet1);  // before the first tick: nothing is kept
    Tick();
    EXPECT_TRUE(t.audio.IsPaused());
    Signal(true);
    Tick();
    t.audio.Deliver(voice1);
    Tick();  // still a signal: nothing changes
    Signal(false);
    Tick();
    t.audio.Deliver(quiet2);
    Tick();
    Signal(true);
    Tick();
    t.audio.Deliver(voice2);
    // The first three calls are the listing, the open and the paused start. After them only
    // changes of the signal cause a call; ticks that find the same state add none. The two quiet
    // blocks of 300 bytes make up the 600 dropped.
    EXPECT_EQ(t.audio.calls.mid(3), (QStringList{"resume", "pause", "resume"}));
    EXPECT_EQ(t.audio.dropped, 600);

    form->MMControl2_StopClick();
    EXPECT_FALSE(t.st.recorder.RecordingArmed);
    EXPECT_FALSE(t.audio.capturing);
    SaveAs("take");
    const QByteArray file = ReadAll(Path("take.wav"));
    // The header takes 44 bytes and states 1200 bytes of sound, the 500 and 700 delivered while a
    // signal was shown.
    EXPECT_EQ(file.left(44), WaveHeader(22050, 16, 1200));
    EXPECT_EQ(file.mid(44), voice1 + voice2);
}

TEST_F(Recorder, ClearingTheSquelchOptionLeavesTheRecordingAsItIs)
{
    Open();
    form->recOpen_Click();
    form->MMControl2_RecordClick();
    // Cleared only after Record, so the capture is already paused when the tick stops controlling
    // it.
    f().chkSquelch.value = 0;
    Signal(true);
    Tick();
    EXPECT_TRUE(t.audio.IsPaused());
    // Without the option the control's own Pause resumes it.
    form->MMControl2_PauseClick();
    EXPECT_FALSE(t.audio.IsPaused());
    Signal(false);
    Tick();
    EXPECT_FALSE(t.audio.IsPaused());
    EXPECT_EQ(t.audio.calls.mid(1), (QStringList{"open 0 11025/8", "start paused", "resume"}));
}

TEST_F(Recorder, ARefusedFormatCapturesNothingAndIsNotArmed)
{
    Open();
    form->optFreq_Click(1);
    form->optBits_Click(1);
    t.audio.refuse = AudioError::FormatRefused;
    form->MMControl2_RecordClick();
    ASSERT_EQ(t.prompter.Texts(),
              QStringList{"The sound input device does not accept this wave format RC=5"});
    EXPECT_EQ(t.prompter.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(t.st.recorder.RecordingArmed);
    EXPECT_FALSE(t.audio.capturing);
    // The device was asked once and no start followed. The tick below must not touch it either,
    // since nothing is armed.
    EXPECT_EQ(t.audio.calls.mid(1), QStringList{"open 0 22050/16"});
    Signal(false);
    Tick();
    EXPECT_EQ(t.audio.calls.mid(1), QStringList{"open 0 22050/16"});

    // Accepted, the header states the format the data was captured in.
    t.audio.refuse = AudioError::None;
    // Without this the capture would start paused and the delivered bytes would be dropped.
    f().chkSquelch.value = 0;
    form->MMControl2_RecordClick();
    ASSERT_TRUE(t.st.recorder.RecordingArmed);
    t.audio.Deliver(Bytes(64, 5));
    SaveAs("fmt.wav");
    const QByteArray file = ReadAll(Path("fmt.wav"));
    EXPECT_EQ(file.mid(12, 4), "fmt ");
    // Little-endian fields of the format chunk: PCM, one channel, 22050 Hz (22 56), 44100 bytes
    // per second (44 ac), 2 bytes per sample frame and 16 bits.
    EXPECT_EQ(file.mid(20, 16).toHex(' '), "01 00 01 00 22 56 00 00 44 ac 00 00 02 00 10 00");
    EXPECT_EQ(file.mid(44), Bytes(64, 5));
}

TEST_F(Recorder, WithoutPrepareRecordAndSaveSayTheRecordingIsNotOpen)
{
    Open();
    form->MMControl2_RecordClick();
    form->recSave_Click();
    EXPECT_EQ(t.prompter.Texts(), (QStringList{"No recording is prepared. Click Prepare first RC=1",
                                               "No recording is prepared. Click Prepare first RC=1"}));
    EXPECT_FALSE(t.st.recorder.RecordingArmed);
    // The only call is the listing made on loading: Record is turned down before the device is
    // opened, and Save before the dialog is shown.
    EXPECT_EQ(t.audio.calls, QStringList{"names"});
    EXPECT_TRUE(t.files.calls.isEmpty());

    // Prepared but empty: a valid file with no samples.
    form->recOpen_Click();
    SaveAs("empty");
    EXPECT_EQ(ReadAll(Path("empty.wav")), WaveHeader(11025, 8, 0));
}

TEST_F(Recorder, SaveNamesTheFileAsksBeforeReplacingAndMayBeCancelled)
{
    t.st.cfg.HomeDir = dir.path();
    Open();
    form->recOpen_Click();
    f().chkSquelch.value = 0;
    form->MMControl2_RecordClick();
    t.audio.Deliver(Bytes(10, 6));

    SaveAs("");  // cancelled: no message, the recording stays
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
    EXPECT_EQ(t.files.calls,
              QStringList{"save|Save As|" + dir.path() + "|Wave Files (*.wav)|All Files (*)|"});
    // Asking to save ends the capture even when the dialog is cancelled, but the recorded bytes
    // stay for the next save.
    EXPECT_FALSE(t.st.recorder.RecordingArmed);

    const QByteArray wave = WaveHeader(11025, 8, 10) + Bytes(10, 6);
    // The extension is added unless the name already ends in .wav in either case, so take.wav.bak
    // becomes take.wav.bak.wav. Saving does not use the recording up: the same ten bytes go into
    // all three files.
    SaveAs("take");
    SaveAs("Loud.WAV");
    SaveAs("take.wav.bak");
    EXPECT_EQ(ReadAll(Path("take.wav")), wave);
    EXPECT_EQ(ReadAll(Path("Loud.WAV")), wave);
    EXPECT_EQ(ReadAll(Path("take.wav.bak.wav")), wave);
    EXPECT_TRUE(t.prompter.boxes.isEmpty());

    // Cut to 3 bytes so that the file's size tells whether it was rewritten: No must leave 3, Yes
    // must bring back the whole wave.
    QFile(Path("Loud.WAV")).resize(3);
    t.prompter.answers = {MsgResult::No};
    SaveAs("Loud.WAV");
    ASSERT_EQ(t.prompter.boxes.size(), 1);
    EXPECT_EQ(t.prompter.boxes[0].text, "Filename LOUD.WAV already exists\r\nDo you wish to replace it?");
    EXPECT_EQ(t.prompter.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(t.prompter.boxes[0].title, "TARVIK");
    EXPECT_EQ(ReadAll(Path("Loud.WAV")).size(), 3);
    t.prompter.answers = {MsgResult::Yes};
    SaveAs("Loud.WAV");
    EXPECT_EQ(ReadAll(Path("Loud.WAV")), wave);

    // No data folder: the dialog opens in the home folder.
    t.st.cfg.HomeDir.clear();
    SaveAs("");
    EXPECT_TRUE(t.files.calls.last().startsWith("save|Save As|" + QDir::homePath() + "|"));
}

TEST_F(Recorder, AFailedSaveKeepsTheOldFileAndTheRecording)
{
    const QByteArray old = "RIFF of a recording made yesterday";
    {
        QFile take(Path("take.wav"));
        ASSERT_TRUE(take.open(QIODevice::WriteOnly));
        take.write(old);
    }
    Open();
    // Set before Prepare, which is when the store is created. Only the first 1000 of the 5000
    // bytes can be read before the failure, so the save breaks off partway.
    form->NewStore = [] { return std::unique_ptr<PcmStore>(new FailingStore(1000)); };
    form->recOpen_Click();
    f().chkSquelch.value = 0;
    form->MMControl2_RecordClick();
    const QByteArray pcm = Bytes(5000, 7);
    t.audio.Deliver(pcm);

    t.prompter.answers = {MsgResult::Yes};
    SaveAs("take.wav");
    // Box 0 is the question about replacing the file, box 1 the failure.
    ASSERT_EQ(t.prompter.boxes.size(), 2);
    EXPECT_EQ(t.prompter.boxes[1].text,
              "The recording could not be saved to " + QDir::toNativeSeparators(Path("take.wav")) +
                  "\r\nThe recorded sound could not be read back: No space left on device");
    EXPECT_EQ(t.prompter.boxes[1].buttons, MsgButtons::Ok);
    EXPECT_EQ(t.prompter.boxes[1].title, "TARVIK");
    EXPECT_EQ(ReadAll(Path("take.wav")), old);
    // The listing must hold the old file alone, so a partly written file left beside it would show
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"take.wav"});

    // The store fails only once, so this save proves that the recording survived. The name is new,
    // so no question is added to the two boxes.
    SaveAs("other.wav");
    EXPECT_EQ(ReadAll(Path("other.wav")), WaveHeader(11025, 8, 5000) + pcm);
    EXPECT_EQ(t.prompter.boxes.size(), 2);
}

TEST_F(Recorder, PrepareAndAFormatChoiceDiscardWhileRecordAgainAppends)
{
    Open();
    form->recOpen_Click();
    f().chkSquelch.value = 0;
    form->MMControl2_RecordClick();
    t.audio.Deliver(Bytes(100, 8));
    form->MMControl2_StopClick();
    form->MMControl2_RecordClick();  // after Stop, without Prepare: the same recording goes on
    t.audio.Deliver(Bytes(50, 9));
    form->MMControl2_StopClick();
    SaveAs("both");
    EXPECT_EQ(ReadAll(Path("both.wav")), WaveHeader(11025, 8, 150) + Bytes(100, 8) + Bytes(50, 9));

    form->MMControl2_RecordClick();
    t.audio.Deliver(Bytes(20, 10));
    // The choice also stops the running capture. The 170 bytes taken at 8 bits are gone, and the
    // file saved next states 16 bits and no data.
    form->optBits_Click(1);  // a new recording at once, unasked
    EXPECT_FALSE(t.st.recorder.RecordingArmed);
    EXPECT_FALSE(t.audio.capturing);
    SaveAs("fresh");
    EXPECT_EQ(ReadAll(Path("fresh.wav")), WaveHeader(11025, 16, 0));
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}

TEST_F(Recorder, ACaptureThatEndsByItselfDisarmsAndKeepsWhatItHas)
{
    struct Case {
        qint64 limit;  // -1: a store that takes everything
        bool lose;     // the device goes, rather than the store refusing
        const char* message;
        qint64 kept;
    };
    const Case cases[] = {
        {-1, true, "The sound input device is not available RC=2", 40},
        {60, false, "The recording has reached the largest size of a wave file and has stopped RC=4", 60},
    };
    for (const Case& c : cases) {
        // Each case has its own app and form, so the fixture's SaveAs can't be used and the
        // dialog's answer is queued by hand below.
        TestApp a;
        RecorderForm rec(a.app);
        rec.Form_Load();
        rec.NewStore = [&c] { return std::unique_ptr<PcmStore>(PcmRecording::Create(c.limit)); };
        rec.recOpen_Click();
        a.st.recorder.frmRecord.chkSquelch.value = 0;
        rec.MMControl2_RecordClick();
        a.audio.Deliver(Bytes(40, 11));
        if (c.lose)
            a.audio.Lose();
        else
            EXPECT_FALSE(a.audio.Deliver(Bytes(40, 12)));
        EXPECT_EQ(a.prompter.Texts(), QStringList{c.message});
        EXPECT_FALSE(a.st.recorder.RecordingArmed);
        EXPECT_TRUE(a.st.recorder.frmRecord.MMControl2Record.enabled);
        a.files.answers.push_back(dir.filePath("kept"));
        rec.recSave_Click();
        EXPECT_EQ(ReadAll(dir.filePath("kept.wav")).size(), 44 + c.kept) << c.message;
    }
}

TEST_F(Recorder, ALongTakeIsSavedBesideTheWindowWhichRefusesClicksMeanwhile)
{
    Open();
    // A threshold of 0 sends even this short take down the background path, where events are
    // pumped while the save runs.
    form->BackgroundSaveBytes = 0;
    form->recOpen_Click();
    f().chkSquelch.value = 0;
    form->MMControl2_RecordClick();
    const QByteArray pcm = Bytes(300000, 13);
    t.audio.Deliver(pcm);
    int passes = 0;
    // Runs inside the save, where a click could reach the form again. If Prepare were obeyed the
    // recording would be replaced, and if Close were obeyed the window would unload; the checks
    // after the save would show either.
    t.pump.OnProcessEvents = [&] {
        ++passes;
        EXPECT_TRUE(form->Saving());
        form->recOpen_Click();
        form->cmdClose_Click();
    };
    SaveAs("long");
    // The hook refers to a local of this test, so it is removed once the save has returned.
    t.pump.OnProcessEvents = nullptr;
    EXPECT_FALSE(form->Saving());
    EXPECT_TRUE(form->HasRecording());
    EXPECT_TRUE(t.st.recorder.RecorderShown);
    EXPECT_EQ(ReadAll(Path("long.wav")), WaveHeader(11025, 8, pcm.size()) + pcm);
    // At least one pass must have happened, or the checks inside the hook would have proved
    // nothing.
    EXPECT_GE(passes, 1);
}

TEST_F(Recorder, PlayRewindAndPauseDriveTheOutput)
{
    Open();
    form->recOpen_Click();
    f().chkSquelch.value = 0;
    form->MMControl2_RecordClick();
    EXPECT_FALSE(f().MMControl2Play.enabled);
    t.audio.Deliver(Bytes(30, 14));
    form->MMControl2_StopClick();
    EXPECT_TRUE(f().MMControl2Play.enabled);

    form->MMControl2_PlayClick();
    form->MMControl2_PauseClick();
    // Pause is a toggle: the second click resumes.
    form->MMControl2_PauseClick();
    t.audioOut.Finish();
    EXPECT_EQ(t.audioOut.played, Bytes(30, 14));
    form->MMControl2_PlayClick();  // at the end: nothing until Rewind
    form->MMControl2_PrevClick();
    form->MMControl2_PlayClick();
    // Play at the end of the recording adds no call, and Rewind itself adds none either; it only
    // makes the next Play start from 0 again.
    EXPECT_EQ(t.audioOut.calls, (QStringList{"play 0", "pause", "resume", "play 0"}));

    TestApp quiet;
    quiet.audioOut.available = false;
    RecorderForm rec(quiet.app);
    rec.Form_Load();
    EXPECT_FALSE(quiet.st.recorder.frmRecord.MMControl2Play.enabled);
    EXPECT_FALSE(quiet.st.recorder.frmRecord.MMControl2Prev.enabled);
}

TEST_F(Recorder, UnloadStopsAndForgetsTheRecording)
{
    Open();
    form->recOpen_Click();
    form->MMControl2_RecordClick();
    // Armed even though the squelch option has the capture paused, so unloading has something to
    // stop.
    ASSERT_TRUE(t.st.recorder.RecordingArmed);
    form->cmdClose_Click();
    EXPECT_FALSE(t.st.recorder.RecorderShown);
    EXPECT_FALSE(t.st.recorder.RecordingArmed);
    EXPECT_FALSE(t.audio.capturing);
    // The form object can still be asked, because the fixture's unload hook does not destroy it.
    EXPECT_FALSE(form->HasRecording());
}

TEST_F(Recorder, TheHelperProgramsAreTriedByTheirWindowsNamesFirst)
{
    Open();
    form->cmdPlayer_Click();
    form->cmdVolume_Click();
    EXPECT_EQ(t.launcher.programs, (QStringList{"SndRec32.exe", "SndVol32.exe"}));
    t.launcher.programs.clear();
    t.launcher.result = false;  // nothing starts: ignored
    form->cmdPlayer_Click();
    form->cmdVolume_Click();
    // Each button goes on to its second program only after the first fails to start, and a failure
    // of both shows no message.
    EXPECT_EQ(t.launcher.programs,
              (QStringList{"SndRec32.exe", "gnome-sound-recorder", "SndVol32.exe", "pavucontrol"}));
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}

TEST_F(Recorder, ACaptureEndingInsideATickIsReportedAfterTheTick)
{
    Open();
    form->recOpen_Click();
    form->MMControl2_RecordClick();
    // Losing the device inside a tick disarms at once, but the message is held back, and asking
    // for it during the tick shows nothing and does not lose it.
    t.st.req.InTick = true;
    t.audio.Lose();
    EXPECT_FALSE(t.st.recorder.RecordingArmed);
    form->ShowPendingError();
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
    t.st.req.InTick = false;
    form->ShowPendingError();
    // The second call finds nothing pending, so the message appears once.
    form->ShowPendingError();
    EXPECT_EQ(t.prompter.Texts(), QStringList{"The sound input device is not available RC=2"});
}

// Qt's own backend with no sound server to talk to: the usual state of a
// headless machine. The list is empty at once and the window says so.
TEST(RecorderOnQt, WithoutASoundServerThereIsNoInputToRecordFrom)
{
    // Set before the backend is created, so that it is in place when a connection is tried. It
    // stays set for the rest of the process.
    qputenv("PULSE_SERVER", "unix:/nonexistent/tarvik-no-server");
    QtAudioInput audio;
    TestApp t;
    // Replaces the fake input before the form is built. audio is declared before t, so it outlives
    // the app that points to it.
    t.pf.audio = &audio;
    RecorderForm form(t.app);
    form.Form_Load();
    EXPECT_EQ(t.prompter.Texts(), QStringList{"No Wave-In devices found - cannot record"});
    EXPECT_FALSE(t.st.recorder.RecorderAvailable);
    // With no devices even index 0 can't be opened, and Start without a successful Open reports
    // that and captures nothing.
    EXPECT_EQ(audio.Open(0, {22050, 16}), AudioError::DeviceGone);
    EXPECT_EQ(audio.Start(nullptr, false), AudioError::NotOpen);
}
