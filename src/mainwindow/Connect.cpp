#include "mainwindow/Connect.h"

#include "mainwindow/Form1Launchers.h"
#include "mainwindow/Form1Life.h"
#include "mainwindow/PollTimer.h"
#include "mainwindow/StatusRecord.h"
#include "mainwindow/Transmit.h"
#include "platform/LineSettings.h"
#include "rig/CatLink.h"
#include "rig/ExchangeRunning.h"
#include "rig/Mark.h"
#include "rig/ReadBack.h"
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"
#include "ui/Form1Input.h"

namespace tarvik {

namespace {

const QString kYes = QStringLiteral("Y");

void Box(App& app, const QString& text)
{
    app.pf.prompter->MsgBox(text, MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
}

// "COM Port n is not available...", and beside it in the message list the
// device that was tried and the system's reason.
void PortNotAvailable(App& app, const QString& prefix, int port, const QString& reason)
{
    Box(app, PortNotAvailableMessage(prefix, port));
    const QString device = app.pf.ports->DeviceFor(port);
    app.up.AddMessage(device.isEmpty()
                          ? QStringLiteral("OpenCommPorts: %1COM Port %2 has no device").arg(prefix).arg(port)
                          : QStringLiteral("OpenCommPorts: %1COM Port %2 (%3): %4")
                                .arg(prefix)
                                .arg(port)
                                .arg(device, reason));
}

// chkSplit and the fourteen front-panel buttons: usable only while connected.
void EnableRigControls(App& app, bool on)
{
    Form1Controls& f = app.st.form1;
    for (Ctl* c :
         {&f.chkSplit, &f.cmdFT897Processor, &f.cmdFT897NoiseBlanker, &f.cmdFT897DNF, &f.cmdFT897DNR,
          &f.cmdFT897DBF, &f.cmdFT897Fast, &f.cmdFT897Lock, &f.cmdFT857Processor, &f.cmdFT857NoiseBlanker,
          &f.cmdFT857DNF, &f.cmdFT857DNR, &f.cmdFT857DBF, &f.cmdFT857Fast, &f.cmdFT857Lock})
        c->enabled = on;
}

// The steps that follow unticking the box.
void SwitchOffSteps(App& app)
{
    Form1Controls& f = app.st.form1;
    ReleaseControl(app);
    f.chkOnOff.back = Colours::White;
    f.lblTimeoutCount.caption = QStringLiteral("0");
    f.lblTimeoutCount.back = Colours::ButtonFace;
    f.cmdStartStopScan.enabled = false;
    f.chkTransmitEnable.enabled = false;
    f.pbarSmeter.value = 0;
    // No radio reports transmit any more; a red lamp would key RTS at the next connect.
    f.lblTX.back = Colours::White;
    // The extra port keys the transmitter: it starts the next connection low.
    if (SerialPort* ptt = app.pf.ptt) {
        ptt->SetDtr(false);
        ptt->SetRts(false);
    }
    if (app.pf.cat->IsOpen())
        app.pf.cat->Close();
    if (app.pf.ptt && app.pf.ptt->IsOpen())
        app.pf.ptt->Close();
    ForgetLinkStep(app);
    EnableRigControls(app, false);
}

// The box unticked by the procedure itself: the switch-off steps run directly.
void Untick(App& app)
{
    app.st.form1.chkOnOff.value = 0;
    SwitchOffSteps(app);
}

void Connect(App& app)
{
    ProgramState& st = app.st;
    Form1Controls& f = st.form1;
    if (CurrentRig(st.rig).IsNotSet()) {
        Form_DblClick(app);
        Untick(app);
        f.chkOnOff.back = Colours::White;
        return;
    }
    OpenCommPorts(app, st.cfg.Commport, st.cfg.CommSpeed);
    if (!app.pf.cat->IsOpen()) {
        Untick(app);
        return;
    }
    TakeControl(app);
    f.chkOnOff.back = Colours::Red;
    f.cmdStartStopScan.enabled = true;
    f.chkTransmitEnable.enabled = true;
    {
        // Ticks that fall into the FT-450's text exchange would interleave with it.
        const Mark readBack(st.req.ConnectReadBack);
        ReadFrequencyAndMode(app);
    }
    if (st.app.EndRequested)
        return;
    // The port went away during the handshake or the read-back.
    if (!app.pf.cat->IsOpen()) {
        PortNotAvailable(app, QString(), st.cfg.Commport, app.pf.cat->ErrorText());
        Untick(app);
        return;
    }
    if (CurrentRig(st.rig).IsVr5000()) {
        // As the GoTo button does: the tick retunes to the last frequency and mode.
        f.txtGoToFreq.caption = st.cfg.VR5000LastFreqMode;
        st.req.PendingGoTo = true;
    }
    EnableRigControls(app, true);
}

// An extra port already open on the wanted device, with no error since it
// opened, stays open: a tty pulses DTR and RTS each time it opens, keying a
// transmitter wired to them.
bool KeepExtraPttPortOpen(App& app, const SerialPort& ptt)
{
    const SettingsValues& cfg = app.st.cfg;
    if (!cfg.ExtraPttPortEnabled || !ptt.IsOpen() || !ptt.ErrorText().isEmpty())
        return false;
    const QString device = app.pf.ports->DeviceFor(cfg.ExtraPttPort);
    return !device.isEmpty() && device == app.pf.ports->DeviceFor(ptt.PortNumber());
}

// Opens the extra PTT port; its messages come only with the operator's connect.
void OpenExtraPttPort(App& app, bool reconnect)
{
    SettingsValues& cfg = app.st.cfg;
    SerialPort* ptt = app.pf.ptt;
    // Both lines low, on the port kept open or from the moment it opens; also
    // on a port left open when the feature is disabled below.
    if (ptt) {
        ptt->SetDtr(false);
        ptt->SetRts(false);
    }
    if (cfg.ExtraPttPortEnabled && cfg.ExtraPttPort == cfg.Commport) {
        if (!reconnect)
            Box(app, QStringLiteral("The Extra PTT port must be different to the main Com port (port %1)\r\n"
                                    "The Extra PTT port feature has been disabled. Use the Settings screen "
                                    "to re-enable.")
                         .arg(cfg.Commport));
        cfg.ExtraPttPortEnabled = false;
    }
    if (!ptt)
        return;
    if (KeepExtraPttPortOpen(app, *ptt))
        return;
    if (ptt->IsOpen())
        ptt->Close();
    if (!cfg.ExtraPttPortEnabled)
        return;
    ptt->SetPortNumber(cfg.ExtraPttPort);
    // Looked at, never opened to test: an open pulses DTR and RTS.
    QString reason = app.pf.ports->WhyUnusable(cfg.ExtraPttPort);
    if (reason.isEmpty()) {
        ptt->SetSettings(QStringLiteral("9600,N,8,1"));
        ptt->SetHandshaking(Handshaking::None);
        if (ptt->Open())
            return;
        reason = ptt->ErrorText();
    }
    if (!reconnect)
        PortNotAvailable(app, QStringLiteral("PTT "), cfg.ExtraPttPort, reason);
}

// Reopening a port drops the line the transmit button raised: with no line up
// and no transmit by CAT on or asked for, the button must not show transmit.
void ShowReceiveWhenUnkeyed(App& app)
{
    const Requests& req = app.st.req;
    if (!req.Transmitting && !req.PendingPttOn && !DrivenLineRaised(app))
        ShowTxRxReceive(app);
}

// The frame that gives the radio back: CAT off, or the FRG-100 switched off
// when it was switched on at connect; none for the other models.
ParamFrame ReleaseFrame(App& app)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    if (rig.IsFt847() || rig.IsVr5000())
        return {-1, 0, 0x80};
    if (rig.IsFrg100() && app.st.cfg.AutoPowerOff == kYes)
        return {-1, 0, 0x20};
    return {};
}

}  // namespace

QString PortNotAvailableMessage(const QString& prefix, int port)
{
    return prefix + QStringLiteral(
                        "COM Port %1 is not available. It may be in use by another program\r\n"
                        "If yes, then close that program and retry by clicking the On/Off button.\r\n"
                        "If no, then change the CommPort to another port and try again.")
                        .arg(port);
}

void chkOnOff_Click(App& app)
{
    ProgramState& st = app.st;
    if (Busy(app)) {
        st.form1.chkOnOff.value = 1;
        return;
    }
    // The close releases the radio, or has released it: no new connection.
    if (CloseUnderWay(st) && st.form1.chkOnOff.Checked()) {
        st.form1.chkOnOff.value = 0;
        return;
    }
    st.tune.PendingTune = false;
    // What would transmit never waits for a later connection.
    st.req.PendingFT450Tune = false;
    st.req.PendingFT920StartTune = false;
    CancelTransmit(app);
    const bool outermost = !st.req.OnOffClickRunning;
    {
        const Mark running(st.req.OnOffClickRunning);
        if (st.form1.chkOnOff.Checked())
            Connect(app);
        else
            SwitchOffSteps(app);
    }
    if (outermost)
        app.up.CloseIfRequested();
}

void SetOnOffBox(App& app, bool on)
{
    SetCheckBox(app.st.form1.chkOnOff, on, [&app] { chkOnOff_Click(app); });
}

void chkOnOff_UserClick(App& app, bool on)
{
    if (app.st.req.OnOffClickRunning)
        return;
    SetOnOffBox(app, on);
}

void OpenCommPorts(App& app, int port, const QString& speed, bool reconnect)
{
    SerialPort& cat = *app.pf.cat;
    const SettingsValues& cfg = app.st.cfg;
    // An open pulses DTR and RTS, which may key an interface wired to them.
    if (CloseUnderWay(app.st))
        return;
    if (cat.IsOpen())
        cat.Close();
    // A number without a device or settings that do not parse fail like a busy port,
    // before anything touches the port.
    const bool parses = ParseLineSettings(speed).has_value();
    const bool known = !app.pf.ports->DeviceFor(port).isEmpty() && parses;
    const bool ft450 = CurrentRig(app.st.rig).IsFt450();
    if (known) {
        cat.SetPortNumber(port);
        cat.SetSettings(speed);
        // On the FT-450 flow control drives RTS and the port ignores RaiseRTS.
        cat.SetHandshaking(ft450 ? Handshaking::RtsCts : Handshaking::None);
        cat.SetRts(cfg.RaiseRTS == kYes);
        cat.SetDtr(cfg.RaiseDTR == kYes);
    }
    if (!known || !cat.Open()) {
        ShowReceiveWhenUnkeyed(app);
        // Other programs read the record: a closed port is never "Active".
        WriteStatus(app, QStringLiteral("InActive"));
        app.pf.store->Sync();
        PortNotAvailable(app, QString(), port,
                         parses ? cat.ErrorText() : QStringLiteral("Invalid line settings ") + speed);
        return;
    }
    // Whatever waits in the input now may be the rest of a reply from before.
    DistrustInput(app);
    app.st.link.ReceiveResyncPending = true;
    Pause(app, 100);
    DiscardInput(app);
    OpenExtraPttPort(app, reconnect);
    ShowReceiveWhenUnkeyed(app);
}

bool TakeControl(App& app)
{
    ProgramState& st = app.st;
    SerialPort& cat = *app.pf.cat;
    // Once the close has begun the radio stays released, its CAT switched off.
    if (!cat.IsOpen() || CloseUnderWay(st))
        return false;
    cat.SetRts(st.cfg.RaiseRTS == kYes);
    cat.SetDtr(st.cfg.RaiseDTR == kYes);
    st.link.CommError = false;
    ClearCommandBytes(app);
    const RigModel& rig = CurrentRig(st.rig);
    if (rig.IsFt847() || rig.IsVr5000()) {
        SendFrame(app, 0, 0x00);
    } else if (rig.IsFrg100()) {
        SendFrame(app, 0, 0x05);
        SendFrame(app, 2, 0x0E);
        if (st.cfg.AutoPowerOff == kYes)
            SendFrame(app, 1, 0x20);
    } else if (rig.IsFt450()) {
        st.link.ReceiveResyncPending = true;
        SendTextCommand(app, QStringLiteral("AI0;"));
        SendTextCommand(app, QStringLiteral("ID;"));
        if (!ReceiveData(app)) {
            app.up.AddMessage(
                QStringLiteral("TakeControl: no communication with radio - check cabling and Com setup"));
            return false;
        }
        const QString id = st.link.TextReply.mid(2, 4);
        if (id != QLatin1String("0241") && id != QLatin1String("0244")) {
            app.up.AddMessage(
                QStringLiteral("TakeControl: FT-450 not recognised - check cabling and Com setup"));
            app.up.AddMessage(QStringLiteral("TakeControl: ID received was ") + id);
            return false;
        }
        SendTextCommand(app, QStringLiteral("VS0;"));
        st.rig.CurrentVfoLetter = QStringLiteral("A");
        st.form1.lblRigMode.caption = QStringLiteral("VFO A");
    }
    // Gone during the handshake: not "Active" beside a closed port.
    if (!cat.IsOpen())
        return false;
    WriteStatus(app, QStringLiteral("Active"));
    app.pf.store->Sync();
    StartPollTimer(app);
    return true;
}

void ReleaseControl(App& app)
{
    StopPollTimer(app);
    ClearCommandBytes(app);
    if (const ParamFrame off = ReleaseFrame(app); off.opcode != 0)
        SendFrame(app, 0, off.opcode);
    WriteStatus(app, QStringLiteral("InActive"));
    app.pf.store->Sync();
}

void ReleaseAtOnce(App& app)
{
    ProgramState& st = app.st;
    SerialPort& cat = *app.pf.cat;
    const RigModel& rig = CurrentRig(st.rig);
    // A line that keys the transmitter goes low before anything else.
    DropPttLines(app);
    if (cat.IsOpen()) {
        // Receive also while a keying frame is on its way or a receive is owed:
        // one frame too many unkeys nothing that was not keyed.
        const Requests& req = st.req;
        const bool keyed = req.Transmitting || req.PendingPttOn || req.PendingPttOff || st.link.KeyingFrame ||
                           TxRxShowsTransmit(app);
        QList<QByteArray> frames{keyed ? ReceiveCommand(rig) : QByteArray(), FrameBytes(ReleaseFrame(app))};
        frames.removeAll(QByteArray());
        if (!frames.isEmpty()) {
            // What waits to go out goes first, whole; a line that does not take
            // it drops it, so that the release is not queued behind it.
            if (!cat.WaitForBytesWritten(kReleaseBacklogMs))
                cat.ClearOutput();
            for (const QByteArray& frame : frames)
                cat.Write(frame);
            if (!cat.WaitForBytesWritten(kReleaseWireMs))
                cat.ClearOutput();
        }
        cat.Close();
    }
    if (SerialPort* ptt = app.pf.ptt; ptt && ptt->IsOpen())
        ptt->Close();
    WriteStatus(app, QStringLiteral("InActive"));
    app.pf.store->Sync();
}

void ApplyLinkRts(App& app)
{
    const bool red = app.st.form1.lblTX.back == Colours::Red;
    app.pf.cat->SetRts(red);
    SetPttLines(app, red && app.st.req.Transmitting);
}

void SetRigType(App& app, const QString& rigType)
{
    if (app.st.rig.RigType != rigType) {
        app.st.form1.lblTX.back = Colours::White;
        DropRadioRequests(app);
    }
    app.st.rig.RigType = rigType;
}

void DropRadioRequests(App& app)
{
    static constexpr bool Requests::*kRequests[] = {&Requests::PendingGoTo,
                                                    &Requests::PendingModeChange,
                                                    &Requests::PendingXBand,
                                                    &Requests::PendingFT920Tuner,
                                                    &Requests::PendingFT920StartTune,
                                                    &Requests::PendingFT817Agc,
                                                    &Requests::PendingFT1000MPFilter82,
                                                    &Requests::PendingFT1000MPFilter455,
                                                    &Requests::PendingVfoToggle,
                                                    &Requests::PendingSplit,
                                                    &Requests::PendingProcessor,
                                                    &Requests::PendingFT450Tune,
                                                    &Requests::PendingFT450Tuner,
                                                    &Requests::PendingFT450Att,
                                                    &Requests::PendingFT450Agc,
                                                    &Requests::PendingFT450Ipo,
                                                    &Requests::PendingFT450SqlRfGain,
                                                    &Requests::PendingFT450VfoMemory,
                                                    &Requests::PendingNoiseBlanker,
                                                    &Requests::PendingFT450NoiseReduction,
                                                    &Requests::PendingFT450Notch,
                                                    &Requests::PendingFT450NrLevel,
                                                    &Requests::PendingFT450AfGain,
                                                    &Requests::PendingFT450RfGain,
                                                    &Requests::PendingFT450NotchFreq,
                                                    &Requests::PendingFT450Width,
                                                    &Requests::PendingFT450Contour,
                                                    &Requests::PendingFT450ContourFreq,
                                                    &Requests::PendingDnf,
                                                    &Requests::PendingDnr,
                                                    &Requests::PendingDbf,
                                                    &Requests::PendingLock,
                                                    &Requests::PendingFast,
                                                    &Requests::PendingVfoEqual,
                                                    &Requests::PendingVfoBOff,
                                                    &Requests::MhzPlusRequested,
                                                    &Requests::MhzMinusRequested};
    for (bool Requests::*flag : kRequests)
        app.st.req.*flag = false;
    TuneTarget& tt = app.st.tune;
    tt.PendingTune = tt.PendingShift = tt.PendingSplitMemory = false;
    CancelTransmit(app);
}

}  // namespace tarvik
