#pragma once

#include "mainwindow/PcmRecording.h"
#include "rig/App.h"

#include <functional>
#include <memory>

namespace tarvik {

// The main window's "Record" button: asks the poll tick to open the recorder.
void cmdRecord_Click(App& app);
// Poll-tick action: opens the recorder window once; a window that found no
// sound input stays hidden, and counts as shown.
void OpenRecorder(App& app);
// Poll-tick action while a recording is armed: with "Record when squelch
// opens" ticked, the recording runs only while the squelch indicator shows a
// signal (lblSQL white).
void PauseRecordingBySquelch(App& app);
// Starts the system's volume control ("SndVol32.exe", else "pavucontrol");
// a failed start is ignored.
void StartVolumeControl(App& app);
// Sets the wave values from the window's options; returns the data rate in
// kilobytes per second.
int SetWaveFormat(App& app);

// "<text> RC=<code>", as the recorder reports an audio failure.
QString AudioErrorMessage(AudioError error);

// The recorder window's controls as designed.
FrmRecordControls FrmRecordDesign();

// The logic of the recorder window frmRecord: its event procedures, the
// recording it holds and the multimedia control's commands ("open" a new
// recording, "close", "pause", "stop", "save"). It never touches a widget.
class RecorderForm {
public:
    explicit RecorderForm(App& app);
    // At program end the window goes without its unload procedure; the
    // recording goes with it.
    ~RecorderForm();
    RecorderForm(const RecorderForm&) = delete;
    RecorderForm& operator=(const RecorderForm&) = delete;

    void Form_Load();
    void Form_Unload();
    void cmdClose_Click();
    void cmdPlayer_Click();
    void cmdVolume_Click();
    void optBits_Click(int index);
    void optFreq_Click(int index);
    void recOpen_Click();
    void recSave_Click();

    // The multimedia control's buttons.
    void MMControl2_PrevClick();
    void MMControl2_PlayClick();
    void MMControl2_PauseClick();
    void MMControl2_StopClick();
    // The record button: the record event sets the format, then recording starts.
    void MMControl2_RecordClick();
    // The control's end of a recording that stopped by itself.
    void MMControl2_NextClick();

    // Shows the failure of a capture that ended by itself, once no tick runs.
    void ShowPendingError();

    // A save is writing; every handler refuses meanwhile.
    bool Saving() const { return saving_; }
    bool HasRecording() const { return recording_ != nullptr; }

    // Makes the store of a new recording; tests put their own in.
    std::function<std::unique_ptr<PcmStore>()> NewStore;
    // Recordings at least this large are saved off the user-interface thread.
    qint64 BackgroundSaveBytes = qint64(16) << 20;

private:
    template <std::size_t N>
    void ChooseOption(std::array<Ctl, N>& options, int index);
    void Close();
    void Show(AudioError error);
    void StopAll();
    void CaptureEnded(AudioError error);
    void UpdateTransport();

    App& app_;
    FrmRecordControls& f_;
    std::unique_ptr<PcmStore> recording_;
    WaveFormat capturedFormat_;
    qint64 playPosition_ = 0;
    bool saving_ = false;
    AudioError pendingError_ = AudioError::None;
};

}  // namespace tarvik
