#include "mainwindow/PollTick.h"

#include "mainwindow/Connect.h"
#include "mainwindow/Form1Launchers.h"
#include "mainwindow/Form1Life.h"
#include "mainwindow/OptionMenus.h"
#include "mainwindow/PollTimer.h"
#include "mainwindow/Recorder.h"
#include "mainwindow/StatusPoll.h"
#include "mainwindow/StatusRecord.h"
#include "mainwindow/TimedEvents.h"
#include "mainwindow/TuningControls.h"
#include "memories/ScanEngine.h"
#include "memories/Spectrum.h"
#include "platform/FormShape.h"
#include "rig/CatLink.h"
#include "rig/ExchangeRunning.h"
#include "rig/FiltersTuner.h"
#include "rig/FreqConvert.h"
#include "rig/Ft450Features.h"
#include "rig/ModeCommand.h"
#include "rig/PanelToggles.h"
#include "rig/ReadBack.h"
#include "rig/RigModel.h"
#include "rig/RuntimeError.h"
#include "rig/SettingsRules.h"
#include "rig/ToneShiftPtt.h"
#include "rig/TuneCommands.h"
#include "rig/VfoCommands.h"

#include <cstdlib>

namespace tarvik {

namespace {

template <bool Requests::*Flag>
bool Raised(const ProgramState& st)
{
    return st.req.*Flag;
}

// The order table. A flag raised by an action, or by a handler that runs inside
// an action's pauses, is served later in the same tick when its row comes later.
constexpr PollRow kRows[] = {
    {"PendingMetersToggle", Raised<&Requests::PendingMetersToggle>, ToggleMetersWindow},
    {"PendingDspToggle", Raised<&Requests::PendingDspToggle>, ToggleDspPanel},
    {"PendingGoTo", Raised<&Requests::PendingGoTo>, GoToFrequency},
    {"PendingOpenConverter", Raised<&Requests::PendingOpenConverter>, OpenConverter},
    {"PendingFT920Tuner", Raised<&Requests::PendingFT920Tuner>, ToggleFT920Tuner},
    {"PendingFT920StartTune", Raised<&Requests::PendingFT920StartTune>, StartFT920Tune},
    {"PendingPttOff", Raised<&Requests::PendingPttOff>, PttOff},
    {"PendingOpenRecorder", Raised<&Requests::PendingOpenRecorder>, OpenRecorder},
    {"RecordingArmed", [](const ProgramState& st) { return st.recorder.RecordingArmed; },
     PauseRecordingBySquelch},
    {"PendingPttOn", Raised<&Requests::PendingPttOn>, PttOn},
    {"LinkRTS", [](const ProgramState& st) { return st.cfg.LinkRTS == QLatin1String("Y"); }, ApplyLinkRts},
    {"PendingFT817Agc", Raised<&Requests::PendingFT817Agc>, SetFT817Agc},
    {"PendingFT1000MPFilter82", Raised<&Requests::PendingFT1000MPFilter82>, SelectFT1000MPFilter82},
    {"PendingFT1000MPFilter455", Raised<&Requests::PendingFT1000MPFilter455>, SelectFT1000MPFilter455},
    {"PendingVfoToggle", Raised<&Requests::PendingVfoToggle>, ToggleVfo},
    {"PendingSplit", Raised<&Requests::PendingSplit>, SetSplit},
    {"PendingProcessor", Raised<&Requests::PendingProcessor>, ToggleProcessor},
    {"PendingFT450Tune", Raised<&Requests::PendingFT450Tune>, StartFT450Tune},
    {"PendingFT450Tuner", Raised<&Requests::PendingFT450Tuner>, ToggleFT450Tuner},
    {"PendingFT450Att", Raised<&Requests::PendingFT450Att>, ToggleFT450Attenuator},
    {"PendingFT450Agc", Raised<&Requests::PendingFT450Agc>, SetFT450Agc},
    {"PendingFT450Ipo", Raised<&Requests::PendingFT450Ipo>, ToggleFT450Ipo},
    {"PendingFT450SqlRfGain", Raised<&Requests::PendingFT450SqlRfGain>, ToggleFT450SqlRfGain},
    {"PendingFT450VfoMemory", Raised<&Requests::PendingFT450VfoMemory>, SendFT450VfoMemory},
    {"PendingNoiseBlanker", Raised<&Requests::PendingNoiseBlanker>, ToggleNoiseBlanker},
    {"PendingFT450NoiseReduction", Raised<&Requests::PendingFT450NoiseReduction>, ToggleFT450NoiseReduction},
    {"PendingFT450Notch", Raised<&Requests::PendingFT450Notch>, ToggleFT450Notch},
    {"PendingFT450NrLevel", Raised<&Requests::PendingFT450NrLevel>, SetFT450NoiseReductionLevel},
    {"PendingFT450AfGain", Raised<&Requests::PendingFT450AfGain>, SetFT450AfGain},
    {"PendingFT450RfGain", Raised<&Requests::PendingFT450RfGain>, SetFT450RfGain},
    {"PendingFT450NotchFreq", Raised<&Requests::PendingFT450NotchFreq>, SetFT450NotchFrequency},
    {"PendingFT450Width", Raised<&Requests::PendingFT450Width>, SetFT450Width},
    {"PendingFT450Contour", Raised<&Requests::PendingFT450Contour>, SetFT450ContourLevel},
    {"PendingFT450ContourFreq", Raised<&Requests::PendingFT450ContourFreq>, SetFT450ContourFrequency},
    {"PendingDnf", Raised<&Requests::PendingDnf>, ToggleDnf},
    {"PendingDnr", Raised<&Requests::PendingDnr>, ToggleDnr},
    {"PendingDbf", Raised<&Requests::PendingDbf>, ToggleDbf},
    {"PendingLock", Raised<&Requests::PendingLock>, ToggleLock},
    {"PendingFast", Raised<&Requests::PendingFast>, ToggleFast},
    {"PendingShift", [](const ProgramState& st) { return st.tune.PendingShift; }, SetRepeaterShift},
    {"PendingModeChange", Raised<&Requests::PendingModeChange>, SetRigMode},
    {"PendingSplitMemory", [](const ProgramState& st) { return st.tune.PendingSplitMemory; },
     SetSplitFrequencies},
    {"PendingVfoEqual", Raised<&Requests::PendingVfoEqual>, EqualiseVfos},
    {"PendingVfoBOff", Raised<&Requests::PendingVfoBOff>, SwitchOffVfoB},
};

// A close under way ends the tick at the next step: what is left of it would
// poll a radio about to be released, or, once released, take it again.
bool Ending(const App& app)
{
    return CloseUnderWay(app.st);
}

void DropExtraPttLines(App& app)
{
    if (SerialPort* ptt = app.pf.ptt) {
        ptt->SetDtr(false);
        ptt->SetRts(false);
    }
}

// Moves a docked window beside the main window when it is not there already.
void Dock(FormShape& window, const QRect& main, bool left)
{
    QRect r = window.Geometry();
    const int wanted = DockedLeft(r, main, left);
    // Window-system frames settle late: a pixel off is in place.
    if (std::abs(r.left() - wanted) <= 1)
        return;
    r.moveTo(wanted, main.top());
    window.SetGeometry(r);
}

// Step 7: the FT-450 DSP panel follows the main window whether or not the port is open.
void KeepDspPanel(App& app)
{
    ProgramState& st = app.st;
    if (st.form1.chkShowDSP.Checked() && !st.main.DspPanelShown)
        st.req.PendingDspToggle = true;
    if (!st.main.DspPanelShown)
        return;
    if (!app.up.Form1Normal()) {
        app.up.SetDspPanelVisible(false);
        return;
    }
    app.up.SetDspPanelVisible(true);
    FormShape* panel = app.up.DspPanelShape();
    FormShape* main = app.up.Form1Shape();
    if (panel && main)
        Dock(*panel, main->Geometry(), st.main.DspPanelDockedLeft);
}

// Step 8.2: "Off Freq" while the radio is not on the tagged channel. Text that
// is not a frequency counts as another channel, and never raises a box.
void ShowMemoryTag(App& app)
{
    Form1Controls& f = app.st.form1;
    if (!f.mnuMemoryTag.Checked() || f.txtMemoryFreq.caption.isEmpty())
        return;
    const std::optional<Frequency> tagged =
        FreqFromText(app.st.app.DecimalSeparator, f.txtMemoryFreq.caption);
    f.lblMemoryMT.visible = !tagged || *tagged != app.st.rig.LastShownFrequency;
}

// Row 45.
void ServeTune(App& app)
{
    TuneTarget& tt = app.st.tune;
    tt.PendingTune = false;
    SetFreqAndMode(app, tt.TargetFreq, tt.TargetMode);
    if (Ending(app))
        return;
    SetRepeaterShift(app);
    ReadFrequencyAndMode(app);
    if (!Ending(app) && app.st.link.CommError)
        ReadFrequencyAndMode(app);
}

// Steps 8.1 to 8.8, while the CAT port is open.
void ServeOpenPort(App& app)
{
    ProgramState& st = app.st;
    if (st.timed.TimedEventsActive)
        CheckTimedEvents(app);
    ShowMemoryTag(app);
    for (const PollRow& row : kRows) {
        if (row.action && row.due(st))
            row.action(app);
        if (Ending(app))
            return;
    }
    if (st.tune.PendingTune)
        ServeTune(app);
    if (Ending(app))
        return;
    ReleaseLostSpectrumButton(app);
    if (st.req.Scanning && !st.scan.ScanHold) {
        ScanStep(app);
        if (!Ending(app))
            CheckScanStopOnSignal(app);
    } else if (!st.scan.SpectrumMouseHeld && !st.req.SpectrumRunning && !st.req.KeyTuningActive) {
        PerformStatusUpdate(app);
    }
    if (Ending(app))
        return;
    if (st.req.PendingSpectrumStart)
        StartSpectrum(app);
    if (Ending(app))
        return;
    if (st.req.SpectrumRunning)
        SpectrumStep(app);
    if (st.req.PendingXBand) {
        st.req.PendingXBand = false;
        // Its window holds the program until it closes: a transmission keyed in
        // this tick could not be ended meanwhile, nor a close waiting for it.
        if (!st.req.Transmitting && !Ending(app)) {
            app.up.ShowXBandRepeater();
            StartPollTimer(app);
        }
    }
}

// Step 10. A port that will not reopen ends the connection: nothing can be sent,
// and polling a closed port would keep "Active" beside a stale frequency.
void Reconnect(App& app)
{
    ProgramState& st = app.st;
    OpenCommPorts(app, st.cfg.Commport, st.cfg.CommSpeed, true);
    if (app.pf.cat->IsOpen()) {
        TakeControl(app);
        return;
    }
    if (st.req.Scanning)
        app.up.StopScan();
    if (st.req.SpectrumRunning)
        app.up.StopSpectrum();
    st.req.Scanning = false;
    st.req.SpectrumRunning = false;
    st.req.Transmitting = false;
    DropExtraPttLines(app);
    SetOnOffBox(app, false);
}

// The tick's steps 3 to 12; false for the early returns that leave the timer off.
bool TickSteps(App& app)
{
    ProgramState& st = app.st;
    Form1Controls& f = st.form1;
    f.tmrPollInterval.enabled = false;
    if (!f.chkOnOff.Checked())
        return false;
    f.lblTimeoutCount.back = Colours::ButtonFace;
    const RigModel& rig = CurrentRig(st.rig);
    if (rig.IsNotSet())
        return false;
    if (rig.IsFt450())
        KeepDspPanel(app);
    if (app.pf.cat->IsOpen()) {
        ServeOpenPort(app);
    } else {
        // What would transmit must not wait for the port to come back.
        st.req.PendingFT450Tune = false;
        st.req.PendingFT920StartTune = false;
        CancelTransmit(app);
    }
    if (Ending(app))
        return false;
    if (st.req.SettingsRequested)
        Form_DblClick(app);
    // A close asked for while the dialog was open.
    if (Ending(app))
        return false;
    // A port that went away (a pulled cable, a hang-up), before the tick or
    // during it, is reopened as after a time-out, whatever the model. Back, it
    // carries the receive request of a transmission by CAT; gone, the
    // connection ends with every line low.
    const bool lost = !app.pf.cat->IsOpen();
    if (lost && st.req.Transmitting)
        st.req.PendingPttOff = true;
    if (f.chkOnOff.Checked() && (st.link.CommError || lost))
        Reconnect(app);
    if (Ending(app))
        return false;
    SaveCurrentValues(app, f.txtVfoA.caption, f.txtMode.caption);
    app.pf.pump->ProcessEvents();
    return true;
}

// The transmitter must not stay keyed when the tick stops, nor a transmit
// request wait for a tick that may come much later.
void UnkeyAfterError(App& app)
{
    if (app.st.req.Transmitting) {
        try {
            PttOff(app);
        } catch (const RuntimeError&) {
        }
        app.st.req.Transmitting = false;
    }
    CancelTransmit(app);
}

}  // namespace

std::span<const PollRow> PollRows()
{
    return kRows;
}

void tmrPollInterval_Timer(App& app)
{
    ProgramState& st = app.st;
    Requests& req = st.req;
    // A tick inside a tick, or inside the connect's read-back, would interleave
    // its exchanges with the running one: leave the timer as it is.
    if (req.InTick || req.ConnectReadBack)
        return;
    if (st.link.ReceiveInProgress || st.link.SendInProgress)
        return;
    // A tick that fires during a close (inside its boxes, or before its timer
    // is seen off) finds nothing to do: the port is not reopened, nor the radio polled.
    if (Ending(app)) {
        StopPollTimer(app);
        return;
    }
    TickScope scope(app);
    req.PollTimerStartWanted = false;
    bool restart = false;
    try {
        restart = TickSteps(app);
    } catch (const RuntimeError& e) {
        UnkeyAfterError(app);
        app.pf.prompter->MsgBox(
            TrapMessage(e, 0, QStringLiteral("tmrPollInterval_Timer"), QStringLiteral("Form Form1")),
            MsgButtons::Ok, MsgIcon::None, st.app.Title);
    }
    // A switch-off during the tick leaves the timer off; a start asked for inside
    // the tick is made now, also after an error.
    const bool start = (restart && st.form1.chkOnOff.Checked()) || req.PollTimerStartWanted;
    req.PollTimerStartWanted = false;
    // A close that came during the tick is carried out now.
    if (scope.End() || Ending(app))
        return;
    st.form1.tmrPollInterval.enabled = start;
}

void ToggleMetersWindow(App& app)
{
    bool& shown = app.st.main.MetersWindowShown;
    app.st.req.PendingMetersToggle = false;
    shown = !shown;
    app.up.SetMetersVisible(shown);
}

void ToggleDspPanel(App& app)
{
    bool& shown = app.st.main.DspPanelShown;
    app.st.req.PendingDspToggle = false;
    shown = !shown;
    app.up.SetDspPanelVisible(shown);
}

void mnuPolling_Click(App& app)
{
    app.st.cfg.PollingDelay = 0;
    app.pf.store->Write(app.st.app.AppName, QStringLiteral("Settings"), QStringLiteral("PollingDelay"),
                        QStringLiteral("0"));
    ShowPollingMenu(app);
}

namespace {

void StoreDelay(App& app, const Ctl& slider, const char* suffix)
{
    const QString prefix = DelayKeyPrefix(app.st.rig.RigType);
    if (prefix.isEmpty())
        return;
    app.pf.store->Write(app.st.app.AppName, QStringLiteral("Settings"), prefix + QLatin1String(suffix),
                        QString::number(slider.value));
}

}  // namespace

void sldCMDdelay_Click(App& app)
{
    StoreDelay(app, app.st.form1.sldCMDdelay, "CMDdelay");
}

void sldSmeterDelay_Click(App& app)
{
    StoreDelay(app, app.st.form1.sldSmeterDelay, "SmeterDelay");
}

void sldExtra_Click(App& app)
{
    StoreDelay(app, app.st.form1.sldExtra, "ExtraDelay");
}

}  // namespace tarvik
