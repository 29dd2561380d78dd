#include "memories/ScanEngine.h"

#include "memories/Banks.h"
#include "memories/ScanRanges.h"
#include "rig/CatLink.h"
#include "rig/ChannelTune.h"
#include "rig/FreqConvert.h"
#include "rig/RigModel.h"
#include "rig/SignalStatus.h"
#include "rig/StatusFlags.h"
#include "rig/ToneShiftPtt.h"
#include "rig/TuneCommands.h"

#include <algorithm>
#include <optional>

namespace tarvik {

namespace {

const QString kStart = QStringLiteral("Start");
const QString kStop = QStringLiteral("Stop");
const QString kResume = QStringLiteral("Resume");
const QString kEmpty = QStringLiteral("Empty");
const QString kYes = QStringLiteral("Y");
const QString kNotScanned = QStringLiteral("not scanned");

constexpr Colour kHeld{255, 192, 192};
constexpr int kResumeWaitFm = 500;
// An offset above this many kHz in the grid is a transmit frequency, not an offset.
constexpr int64_t kMaxGridOffsetKhz = 5000;

// The memory grid's columns that the grid scan reads.
enum GridColumn {
    kMemory = 0,
    kRxFreq = 1,
    kRxMode = 2,
    kShift = 3,
    kTxShift = 4,
    kToneKind = 6,
    kToneText = 7,
    kScanFlag = 10,
};

void Say(App& app, const QString& text)
{
    app.pf.prompter->MsgBox(text, MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
}

bool Ending(const App& app)
{
    return app.st.app.EndRequested || app.st.app.ShutDown;
}

// Text that names a frequency of at least 10 Hz, read without a box: a memory
// that cannot be tuned is passed over, rather than sending its mode, tone and
// shift ahead of a frequency the rig layer refuses. Text that is no number is
// named in the message list, once per scan for each memory (key).
std::optional<Frequency> TunableFrequency(App& app, std::set<int>& reported, int key, const QString& name,
                                          const QString& text)
{
    const std::optional<Frequency> f = FreqFromText(app.st.app.DecimalSeparator, text);
    if (!f) {
        if (reported.insert(key).second)
            app.up.AddMessage(
                QStringLiteral("%1: frequency %2 is not a number - not scanned").arg(name, text));
        return std::nullopt;
    }
    if (*f < 1)
        return std::nullopt;
    return f;
}

// MHz text in the locale's form as whole kHz, a half to the even number; read
// exactly, without a floating-point detour.
std::optional<int64_t> MhzTextToKhz(QChar separator, const QString& text)
{
    const QString t = text.trimmed();
    if (!IsNumberText(separator, t))
        return std::nullopt;
    int64_t digits = 0;
    int decimals = 0;
    int count = 0;
    bool fraction = false;
    for (QChar c : t) {
        if (c == separator) {
            fraction = true;
            continue;
        }
        if (!c.isDigit())
            continue;
        if (++count > 15)
            return std::nullopt;
        digits = digits * 10 + c.digitValue();
        if (fraction)
            ++decimals;
    }
    int64_t scale = 1;
    for (int i = 3; i < decimals; ++i)
        scale *= 10;
    int64_t khz = DivRoundHalfEven(digits, scale);
    for (int i = decimals; i < 3; ++i)
        khz *= 10;
    return t.startsWith(QLatin1Char('-')) ? -khz : khz;
}

// What the Stop button, a transmission and a grid with nothing left end a scan with.
void EndScan(App& app)
{
    Form1Controls& f = app.st.form1;
    f.cmdStartStopScan.caption = kStart;
    app.st.req.Scanning = false;
    app.st.scan.ScanPaused = false;
    f.cboScanRange.enabled = true;
}

// The next step moves on at once.
void Resume(App& app)
{
    ScanState& scan = app.st.scan;
    scan.ScanResumed = true;
    scan.ScanPaused = false;
    scan.ScanDwellCount = scan.ScanDwellTicks;
    app.st.form1.cmdStartStopScan.caption = kStop;
}

void PauseOnChannel(App& app)
{
    ScanState& scan = app.st.scan;
    scan.ScanPaused = true;
    app.st.form1.cmdStartStopScan.caption = kResume;
    // The clock wraps: the resume time is compared by difference. A stored
    // negative delay is none, not a wrap of weeks.
    const int64_t delay = std::max<int64_t>(0, app.st.cfg.HangDelay);
    scan.ScanResumeTime = app.pf.clock->Ms() + static_cast<uint32_t>(delay * 1000);
}

bool ResumeDue(App& app)
{
    if (app.st.cfg.HangDelay >= app.st.tables.HangDelayPermanent)
        return false;
    return static_cast<int32_t>(app.pf.clock->Ms() - app.st.scan.ScanResumeTime) > 0;
}

// The start/stop button and the "Scan" menu act while connected, receiving and
// not sweeping.
bool ScanButtonActs(const App& app)
{
    return app.st.form1.chkOnOff.Checked() && !TransmitterKeyed(app) && !app.st.req.SpectrumRunning;
}

// The active range's shift goes out with its offset: one that cannot leaves
// the radio on the offset it had for the whole range. Named in the message list.
bool RangeOffsetUsable(App& app)
{
    const ScanState& scan = app.st.scan;
    const int d = scan.ActiveScanDefinition;
    const QString name = QStringLiteral("Scan range %1 (%2)").arg(d + 1).arg(scan.ScanRangeDesc[d].trimmed());
    const StoredChannel range{QString(),
                              scan.ScanMode,
                              scan.ScanRangeShift[d],
                              scan.ScanRangeOffset[d],
                              scan.ScanRangeCTCSS[d],
                              scan.ScanRangeEnc[d] + scan.ScanRangeDec[d]};
    const QString problem = ChannelOffsetProblem(app, name, range, kNotScanned);
    if (problem.isEmpty())
        return true;
    app.up.AddMessage(problem);
    return false;
}

// The start's check of the chosen source; false after its message.
bool SourceReady(App& app)
{
    ScanState& scan = app.st.scan;
    if (scan.ScanSourceRange) {
        // A definition must be active with a usable start, stop and step: a
        // start at 0 or -1 would tune outside the range, a step below 1 would
        // stand still or step down without end.
        if (app.st.form1.cboScanRange.caption == kEmpty || !RangeScanReady(scan) || !RangeOffsetUsable(app)) {
            Say(app, QStringLiteral("Select a valid scan range first"));
            return false;
        }
        return true;
    }
    if (scan.ScanSourceBank) {
        if (!FirstBankScanMemory(app)) {
            Say(app, QStringLiteral("No frequencies found in the current bank"));
            return false;
        }
        return true;
    }
    if (!scan.GridHasScanMemories || !FirstGridScanMemory(app)) {
        Say(app, QStringLiteral("No CSV memories found to scan"));
        return false;
    }
    return true;
}

void Begin(App& app)
{
    ProgramState& st = app.st;
    ScanState& scan = st.scan;
    TuneTarget& tt = st.tune;
    st.form1.cmdStartStopScan.caption = kStop;
    st.form1.cboScanRange.enabled = false;
    scan.ScanDwellCount = 0;
    scan.ScanDwellTicks = ScanDwellTicksFor(st.cfg.ScanSpeed);
    if (scan.ScanSourceRange) {
        // The definition made active, which loading may have found past the
        // remembered one; SourceReady has checked its index.
        tt.TargetFreq = scan.ScanStartFreq;
        tt.TargetMode = scan.ScanMode;
        tt.LastToneKey.clear();
        TakeRangeToneAndShift(app, scan.ActiveScanDefinition);
    }
    tt.PendingTune = true;
    st.req.Scanning = true;
    scan.ScanPaused = false;
    ++st.form1.cmdScanHold.focusSerial;
}

// The range's next frequency: the step added, back to the start past the stop.
// A frequency below the start (the source changed during the scan) starts
// again too, and the sum cannot overflow.
bool StepRange(App& app)
{
    ScanState& scan = app.st.scan;
    Frequency& f = app.st.tune.TargetFreq;
    if (!RangeScanReady(scan))
        return false;
    const int64_t next = int64_t{f} + scan.ScanStepSize;
    f = next > scan.ScanStopFreq || next < scan.ScanStartFreq ? scan.ScanStartFreq
                                                              : static_cast<Frequency>(next);
    SetFrequency(app, f);
    return true;
}

void TuneMemory(App& app)
{
    TuneTarget& tt = app.st.tune;
    SetFreqAndMode(app, tt.TargetFreq, tt.TargetMode);
    SetRepeaterShift(app);
}

std::optional<Frequency> ScannableSlot(App& app, int slot)
{
    const BankMemory& m = app.st.banks.Slots[slot];
    if (m.Freq == kEmpty || m.Scan != kYes)
        return std::nullopt;
    // Another bank loaded during the scan has slots of its own.
    const int key = app.st.banks.CurrentBank * kBankSlots + slot;
    const QString name = BankSlotName(app, slot);
    const std::optional<Frequency> f =
        TunableFrequency(app, app.st.scan.ScanUnreadableSlots, key, name, m.Freq);
    if (!f)
        return std::nullopt;
    // The radio would keep its old offset under the slot's shift.
    const QString problem =
        ChannelOffsetProblem(app, name, {m.Freq, m.Mode, m.Shift, m.Offset, m.CTCSS, m.EncDec}, kNotScanned);
    if (problem.isEmpty())
        return f;
    if (app.st.scan.ScanBadSlotOffsets.insert(key).second)
        app.up.AddMessage(problem);
    return std::nullopt;
}

// The models whose grid channels keep the shift, offset and tone of the last tune.
bool GridKeepsRepeaterSettings(const App& app)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    return rig.IsFt920() || rig.IsFt1000Mp() || rig.IsFrg100() || rig.IsVr5000();
}

// The TuneTarget's shift for a grid row's "Shift" word.
QString GridShift(const QString& word)
{
    return word == QLatin1String("Plus")    ? QStringLiteral("+")
           : word == QLatin1String("Minus") ? QStringLiteral("-")
                                            : QStringLiteral("0");
}

// A repeater row whose offset is written below zero: the rig layer would send
// its shift and leave the radio on the offset it had. Named in the message
// list once per scan for each row, as an unreadable frequency is. An offset
// that is no number is the band's.
bool NegativeGridOffset(App& app, int row, const QString& name)
{
    Services& up = app.up;
    if (GridKeepsRepeaterSettings(app) ||
        !ChannelSendsOffset(app, GridShift(up.MemoryGridCell(row, kShift)), up.MemoryGridCell(row, kRxMode)))
        return false;
    const QString text = up.MemoryGridCell(row, kTxShift);
    const std::optional<int64_t> khz = MhzTextToKhz(app.st.app.DecimalSeparator, text);
    if (!khz || *khz >= 0)
        return false;
    if (app.st.scan.ScanUnreadableOffsets.insert(row).second)
        up.AddMessage(OffsetFaultMessage(name, text, OffsetFault::Negative, kNotScanned));
    return true;
}

std::optional<Frequency> ScannableRow(App& app, int row)
{
    Services& up = app.up;
    if (up.MemoryGridRowHidden(row) || up.MemoryGridCell(row, kScanFlag) != kYes)
        return std::nullopt;
    const QString name = GridMemoryName(up.MemoryGridCell(row, kMemory), row);
    const std::optional<Frequency> f =
        TunableFrequency(app, app.st.scan.ScanUnreadableRows, row, name, up.MemoryGridCell(row, kRxFreq));
    if (!f || NegativeGridOffset(app, row, name))
        return std::nullopt;
    return f;
}

// The TuneTarget from a bank slot: the first of a scan as every later one, so
// that no channel keeps the tone and shift of the tune before it.
void TakeBankSlot(App& app, int slot, Frequency f)
{
    const BankMemory& m = app.st.banks.Slots[slot];
    TuneTarget& tt = app.st.tune;
    tt.TargetFreq = f;
    tt.TargetMode = m.Mode;
    app.st.form1.txtMemoryTag.caption = m.Name;
    tt.TargetShift = m.Shift;
    tt.TargetOffset = m.Offset;
    tt.TargetCTCSS = m.CTCSS;
    tt.TargetEnc = m.EncDec.left(1);
    tt.TargetDec = m.EncDec.right(1);
}

void TakeGridRepeaterSettings(App& app, int row)
{
    Services& up = app.up;
    TuneTarget& tt = app.st.tune;
    tt.TargetShift = GridShift(up.MemoryGridCell(row, kShift));
    if (tt.TargetShift != QLatin1String("0")) {
        const QChar separator = app.st.app.DecimalSeparator;
        const std::optional<int64_t> offset = MhzTextToKhz(separator, up.MemoryGridCell(row, kTxShift));
        if (offset && *offset >= 0 && *offset <= kMaxGridOffsetKhz)
            tt.TargetOffset = QString::number(*offset);
        else
            tt.TargetOffset = QString::number(
                MhzTextToKhz(separator, DefaultRepeaterOffset(app, tt.TargetFreq)).value_or(0));
    }
    // A tone the model lacks is none: never the first of its list.
    const QString kind = up.MemoryGridCell(row, kToneKind);
    const std::optional<int> tone = kind.startsWith(QLatin1String("CTC"))
                                        ? GridToneIndex(app, up.MemoryGridCell(row, kToneText))
                                        : std::nullopt;
    if (tone) {
        tt.TargetCTCSS = QString::number(*tone);
        const bool squelch = kind.endsWith(QLatin1String("Dec"));
        tt.TargetEnc = squelch ? QStringLiteral("0") : QStringLiteral("1");
        tt.TargetDec = squelch ? QStringLiteral("1") : QStringLiteral("0");
    } else {
        tt.TargetEnc = tt.TargetDec = tt.TargetCTCSS = QStringLiteral("0");
    }
}

// The TuneTarget from a grid row, converted for the rig: the first of a scan as
// every later one.
void TakeGridRow(App& app, int row, Frequency f)
{
    TuneTarget& tt = app.st.tune;
    tt.TargetFreq = f;
    // The rig layer maps the mode when it tunes.
    tt.TargetMode = app.up.MemoryGridCell(row, kRxMode);
    if (!GridKeepsRepeaterSettings(app))
        TakeGridRepeaterSettings(app, row);
}

void ShowScanFrequency(App& app)
{
    Form1Controls& f = app.st.form1;
    const QString text = FreqToDisplayText(app, app.st.tune.TargetFreq);
    app.st.rig.FrequencyDisplayText = text;
    f.txtVfoA.caption = text;
    f.txtSpectrumFreq.caption = text;
}

}  // namespace

int ScanDwellTicksFor(int32_t speed)
{
    return speed >= 1 && speed <= 5 ? 6 - speed : 1;
}

void cmdStartStopScan_Click(App& app)
{
    ProgramState& st = app.st;
    const Ctl& button = st.form1.cmdStartStopScan;
    if (!ScanButtonActs(app))
        return;
    if (button.caption == kStart) {
        st.scan.ScanUnreadableSlots.clear();
        st.scan.ScanUnreadableRows.clear();
        st.scan.ScanUnreadableOffsets.clear();
        st.scan.ScanBadSlotOffsets.clear();
        if (!SourceReady(app))
            return;
    }
    if (button.caption == kResume && st.scan.ScanPaused) {
        Resume(app);
        st.scan.ScanHold = false;
        return;
    }
    if (button.caption != kStart) {
        EndScan(app);
        return;
    }
    Begin(app);
}

void cmdScanMemOrBank_Click(App& app)
{
    ProgramState& st = app.st;
    ScanState& scan = st.scan;
    if (st.req.Transmitting || st.req.SpectrumRunning)
        return;
    Ctl& button = st.form1.cmdScanMemOrBank;
    if (scan.ScanSourceRange) {
        scan.ScanSourceRange = false;
        scan.ScanSourceBank = true;
        button.caption = QStringLiteral("Scan Bank");
    } else if (scan.ScanSourceBank) {
        scan.ScanSourceBank = false;
        scan.ScanSourceGrid = true;
        button.caption = QStringLiteral("Scan Grid");
    } else {
        scan.ScanSourceGrid = false;
        scan.ScanSourceRange = true;
        button.caption = QStringLiteral("Scan Rnge");
    }
    if (st.form1.cmdStartStopScan.enabled)
        ++st.form1.cmdStartStopScan.focusSerial;
}

void cmdScanHold_Click(App& app)
{
    if (!app.st.form1.chkOnOff.Checked())
        return;
    bool& hold = app.st.scan.ScanHold;
    hold = !hold;
    app.st.form1.cmdScanHold.back = hold ? kHeld : Colours::Yellow;
}

void mnuStart_Click(App& app)
{
    if (app.st.form1.cmdStartStopScan.caption == kStart)
        cmdStartStopScan_Click(app);
}

// A paused scan reads "Resume": it is resumed before it can be stopped.
void mnuStop_Click(App& app)
{
    if (app.st.form1.cmdStartStopScan.caption == kStop)
        cmdStartStopScan_Click(app);
}

void mnuResume_Click(App& app)
{
    if (app.st.form1.cmdStartStopScan.caption == kResume)
        cmdStartStopScan_Click(app);
}

void mnuHold_Click(App& app)
{
    cmdScanHold_Click(app);
}

void StopScan(App& app)
{
    EndScan(app);
}

void ScanStep(App& app)
{
    ProgramState& st = app.st;
    ScanState& scan = st.scan;
    ReadStatusFlags(app);
    if (st.form1.lblTX.back == Colours::Red) {
        EndScan(app);
        return;
    }
    // Stopped by a click inside the read's pauses, or the program is ending.
    if (!st.req.Scanning || Ending(app))
        return;
    if (scan.ScanPaused && ResumeDue(app))
        Resume(app);
    if (scan.ScanPaused)
        return;
    if (++scan.ScanDwellCount < scan.ScanDwellTicks)
        return;
    scan.ScanDwellCount = 1;
    if (scan.ScanSourceRange) {
        // The source may have changed to a range that cannot be scanned.
        if (!StepRange(app)) {
            EndScan(app);
            return;
        }
    } else if (scan.ScanSourceBank) {
        // A bank without a scannable slot tunes nothing; the next dwell tries again.
        if (NextBankScanMemory(app))
            TuneMemory(app);
    } else {
        if (!NextGridScanMemory(app)) {
            EndScan(app);
            return;
        }
        TuneMemory(app);
    }
    if (scan.ScanResumed) {
        if (st.tune.TargetMode.left(2) == QLatin1String("FM"))
            Pause(app, kResumeWaitFm);
        scan.ScanResumed = false;
    }
    ShowScanFrequency(app);
}

void CheckScanStopOnSignal(App& app)
{
    ProgramState& st = app.st;
    // A scan the step has just ended (a transmission, nothing left to scan) is
    // not paused on a channel: its button must keep reading "Start".
    if (!st.req.Scanning)
        return;
    const bool wasPaused = st.scan.ScanPaused;
    ReadSignalStatus(app);
    // Stopped by a click during the S-meter wait, or resumed: the operator has
    // left this channel, and the check applies from the next one on.
    if (!st.req.Scanning || (wasPaused && !st.scan.ScanPaused))
        return;
    const bool signal = st.rig.SignalPresent;
    const auto& stopOn = st.form1.optStopOn;
    if (stopOn[0].Checked() && signal) {
        if (!st.cfg.HangDelayOnSignalLoss && st.scan.ScanPaused)
            return;
        PauseOnChannel(app);
    } else if (stopOn[1].Checked() && !signal) {
        PauseOnChannel(app);
    }
}

bool FirstBankScanMemory(App& app)
{
    for (int slot = 0; slot < kBankSlots; ++slot) {
        if (const std::optional<Frequency> f = ScannableSlot(app, slot)) {
            app.st.scan.ScanBankSlot = slot;
            TakeBankSlot(app, slot, *f);
            return true;
        }
    }
    return false;
}

bool NextBankScanMemory(App& app)
{
    int& slot = app.st.scan.ScanBankSlot;
    for (int i = 0; i < kBankSlots; ++i) {
        slot = slot < 0 || slot >= kBankSlots - 1 ? 0 : slot + 1;
        if (const std::optional<Frequency> f = ScannableSlot(app, slot)) {
            TakeBankSlot(app, slot, *f);
            return true;
        }
    }
    return false;
}

bool FirstGridScanMemory(App& app)
{
    if (!app.st.scan.GridHasScanMemories)
        return false;
    const int last = app.up.MemoryGridRowCount() - 1;
    for (int row = 1; row <= last; ++row) {
        if (const std::optional<Frequency> f = ScannableRow(app, row)) {
            app.st.scan.ScanGridRow = row;
            TakeGridRow(app, row, *f);
            return true;
        }
    }
    return false;
}

bool NextGridScanMemory(App& app)
{
    if (!app.st.scan.GridHasScanMemories)
        return false;
    const int last = app.up.MemoryGridRowCount() - 1;
    int& row = app.st.scan.ScanGridRow;
    for (int i = 0; i < last; ++i) {
        row = row < 1 || row >= last ? 1 : row + 1;
        if (const std::optional<Frequency> f = ScannableRow(app, row)) {
            TakeGridRow(app, row, *f);
            return true;
        }
    }
    return false;
}

}  // namespace tarvik
