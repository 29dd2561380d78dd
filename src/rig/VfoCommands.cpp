#include "rig/VfoCommands.h"

#include "rig/CatLink.h"
#include "rig/Eeprom.h"
#include "rig/FreqConvert.h"
#include "rig/RigModel.h"
#include "rig/TuneCommands.h"

namespace tarvik {

namespace {

constexpr uint8_t kVfoAByte = 0x80;
constexpr uint8_t kVfoBByte = 0x81;

bool SweepingUnpaused(const Requests& req)
{
    return req.SpectrumRunning && !req.SpectrumPaused;
}

// Transmitting, scanning or sweeping unpaused: the VFOs are left alone.
bool VfosBusy(const Requests& req)
{
    return req.Transmitting || req.Scanning || SweepingUnpaused(req);
}

void Ack(App& app)
{
    ReadReplyBytes(app, 1);
}

// The FT-1000MP and FT-920 select a VFO by P4 of opcode 0x05.
void SelectByOpcode(App& app, bool vfoA)
{
    SendFrame(app, vfoA ? 0 : 1, 0x05);
    app.st.rig.VfoASelected = vfoA;
}

void Ft450Vfo(App& app, bool vfoA)
{
    SendTextCommand(app, vfoA ? QStringLiteral("VS0;") : QStringLiteral("VS1;"));
    app.st.rig.VfoASelected = vfoA;
    app.st.rig.CurrentVfoLetter = vfoA ? QStringLiteral("A") : QStringLiteral("B");
}

// The VR-5000 retunes to the receiver now in use. A receiver never tuned takes
// the other one's channel; with neither tuned there is nothing to tune to.
void Vr5000Toggle(App& app)
{
    RigState& rs = app.st.rig;
    TuneTarget& tt = app.st.tune;
    rs.VfoASelected = !rs.VfoASelected;
    app.st.form1.cmdVFOtoggle.caption = rs.VfoASelected ? QStringLiteral("VFO A") : QStringLiteral("VFO B");
    const bool a = rs.VfoASelected;
    Frequency f = a ? rs.VfoAFreq : rs.VfoBFreq;
    QString mode = a ? rs.VfoAMode : rs.VfoBMode;
    if (f <= 0) {
        f = a ? rs.VfoBFreq : rs.VfoAFreq;
        mode = a ? rs.VfoBMode : rs.VfoAMode;
    }
    if (f <= 0)
        return;
    tt.TargetFreq = f;
    tt.TargetMode = mode;
    tt.PendingTune = true;
}

// A split pair half that can go to the radio: a frequency, and inside the coverage.
bool SplitHalfUsable(App& app, Frequency f)
{
    return f > 0 && CheckFrequencyRange(app, f);
}

// One half of a split memory on the VFO just selected, with its own mode and
// tone: the memos describe what went to the other VFO.
void TuneSplitHalf(App& app, Frequency f, const QString& mode)
{
    TuneTarget& tt = app.st.tune;
    tt.LastModeSent.clear();
    tt.LastToneKey.clear();
    tt.TargetFreq = f;
    tt.TargetMode = mode;
    SetFreqAndMode(app, tt.TargetFreq, tt.TargetMode);
}

// chkSplit ticked by the program; its click procedure runs when the box changes.
void TickSplitBox(App& app, bool markAsProgram)
{
    Ctl& box = app.st.form1.chkSplit;
    if (box.Checked())
        return;
    if (markAsProgram)
        app.st.rig.SplitSetByProgram = true;
    box.value = 1;
    app.up.chkSplit_Click();
}

}  // namespace

void ToggleVfo(App& app)
{
    ProgramState& st = app.st;
    st.req.PendingVfoToggle = false;
    if (VfosBusy(st.req))
        return;
    const RigModel& rig = CurrentRig(st.rig);
    RigState& rs = st.rig;
    if (rig.IsFt817Family()) {
        ClearCommandBytes(app);
        SendCommand(app, 0x81);
        Ack(app);
        rs.VfoASelected = !rs.VfoASelected;
    } else if (rig.IsFt450()) {
        Ft450Vfo(app, !rs.VfoASelected);
        st.form1.lblRigMode.caption = rs.VfoASelected ? QStringLiteral("VFO A") : QStringLiteral("VFO B");
    } else if (rig.IsFt1000Mp() || rig.IsFt920()) {
        // Alternates, so that two toggles come back to the first VFO.
        SelectByOpcode(app, !rs.VfoASelected);
    } else if (rig.IsVr5000()) {
        Vr5000Toggle(app);
    }
}

void EqualiseVfos(App& app)
{
    ProgramState& st = app.st;
    st.req.PendingVfoEqual = false;
    if (!st.form1.chkOnOff.Checked() || VfosBusy(st.req))
        return;
    const RigModel& rig = CurrentRig(st.rig);
    if (rig.IsFt450()) {
        SendTextCommand(app, QStringLiteral("VV;"));
        return;
    }
    // The display form "145.500.00" less its second separator reads as MHz.
    const QString shown = st.rig.FrequencyDisplayText;
    if (shown.size() < 7)
        return;
    const QString mhz = shown.left(shown.size() - 3) + shown.right(2);
    const QString mode = st.form1.txtMode.caption.trimmed();
    const Frequency f = StrToFreq(app, mhz);
    if (f <= 0)
        return;
    ToggleVfo(app);
    TuneTarget& tt = st.tune;
    // The mode memo describes the first VFO: the other one gets the mode too.
    tt.LastModeSent.clear();
    tt.TargetMode = mode;
    tt.TargetFreq = f;
    SetFreqAndMode(app, tt.TargetFreq, tt.TargetMode);
    ToggleVfo(app);
}

void SwitchOffVfoB(App& app)
{
    ProgramState& st = app.st;
    st.req.PendingVfoBOff = false;
    if (!CurrentRig(st.rig).IsVr5000())
        return;
    if (!st.form1.chkOnOff.Checked() || VfosBusy(st.req))
        return;
    // The sub receiver's frequency command with frequency 0 switches it off.
    ClearCommandBytes(app);
    SendCommand(app, 0x31);
    st.form1.cmdVFOtoggle.caption = QStringLiteral("VFO A");
    st.rig.VfoASelected = true;
    if (st.rig.VfoAFreq <= 0)
        return;
    st.tune.TargetFreq = st.rig.VfoAFreq;
    st.tune.TargetMode = st.rig.VfoAMode;
    st.tune.PendingTune = true;
}

void SetSplit(App& app)
{
    ProgramState& st = app.st;
    // Cleared first: a click on the box during the acknowledgement is a new request.
    st.req.PendingSplit = false;
    const RigModel& rig = CurrentRig(st.rig);
    const bool on = st.form1.chkSplit.Checked();
    ClearCommandBytes(app);
    if (rig.IsFt817Family()) {
        SendCommand(app, on ? 0x02 : 0x82);
        Ack(app);
    } else if (rig.IsFt1000Mp() || rig.IsFt920()) {
        st.link.CmdBytes[3] = on ? 1 : 0;
        SendCommand(app, 0x01);
    }
}

void SetSplitFrequencies(App& app)
{
    ProgramState& st = app.st;
    TuneTarget& tt = st.tune;
    tt.PendingSplitMemory = false;
    if (VfosBusy(st.req))
        return;
    const RigModel& rig = CurrentRig(st.rig);
    const bool twoVfos = rig.IsFt817Family() || rig.IsFt1000Mp() || rig.IsFt920();
    if (!twoVfos && !rig.IsFt847())
        return;
    // A half the radio cannot take would leave it transmitting on a stale frequency.
    const bool usable =
        SplitHalfUsable(app, tt.SplitRxFreq) && (!twoVfos || SplitHalfUsable(app, tt.SplitTxFreq));
    if (!usable) {
        app.up.AddMessage(
            QStringLiteral("SetSplitFrequencies: split memory frequency outside the range of the rig"));
        return;
    }
    if (rig.IsFt847()) {
        // No split command: PttOn and PttOff retune between the two halves.
        TickSplitBox(app, true);
        TuneSplitHalf(app, tt.SplitRxFreq, tt.SplitRxMode);
        return;
    }
    st.rig.RequestedVfo = QStringLiteral("B");
    if (!SelectVfo(app))
        return;
    Pause(app, 60);
    TuneSplitHalf(app, tt.SplitTxFreq, tt.SplitTxMode);
    Pause(app, 60);
    st.rig.RequestedVfo = QStringLiteral("A");
    if (!SelectVfo(app))
        return;
    Pause(app, 60);
    TuneSplitHalf(app, tt.SplitRxFreq, tt.SplitRxMode);
    Pause(app, 60);
    TickSplitBox(app, false);
    // Also when the box was ticked already: the radio may not be in split.
    st.req.PendingSplit = true;
}

bool SelectVfo(App& app)
{
    ProgramState& st = app.st;
    RigState& rs = st.rig;
    const RigModel& rig = CurrentRig(rs);
    const bool vfoA = rs.RequestedVfo.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    if (rig.IsVr5000() || rig.IsNotSet())
        return false;
    rs.VfoASelected = false;
    if (rig.IsFt817Family()) {
        const uint8_t wanted = vfoA ? kVfoAByte : kVfoBByte;
        rs.VfoASelected = vfoA;
        // The FT-817 keeps the select byte at 0x55, the second of the pair 0x54;
        // the FT-857 and FT-897 at 0x68, the first of its pair.
        const bool second = rig.IsFt817();
        const int address = second ? 0x54 : 0x68;
        if (!ReadEepromForWrite(app, address))
            return false;
        const uint8_t first = ReplyByte(app, 0);
        const uint8_t next = ReplyByte(app, 1);
        if ((second ? next : first) == wanted)
            return true;
        if (second)
            WriteEeprom(app, address, first, wanted);
        else
            WriteEeprom(app, address, wanted, next);
        Ack(app);
        return true;
    }
    if (rig.IsFt450()) {
        Ft450Vfo(app, vfoA);
    } else if (rig.IsFt847() || rig.IsFrg100()) {
        rs.VfoASelected = true;
    } else if (rig.IsFt1000Mp() || rig.IsFt920()) {
        SelectByOpcode(app, vfoA);
    }
    return true;
}

}  // namespace tarvik
