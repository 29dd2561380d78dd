/*
 * Makes the radio transmit on one of a VHF and a UHF frequency and receive on the other, and swaps
 * the two until a signal is heard. Start builds a frame for each side and switches satellite mode
 * on; each turn then polls the status and, after enough quiet polls, swaps the opcodes and sends
 * the frames again. During a run Stop and Exit only set flags, which Turn acts on, since it may be
 * waiting for a reply just then.
 */
#include "mainwindow/XBandRepeat.h"

#include "rig/CatLink.h"
#include "rig/FreqConvert.h"
#include "rig/RigModel.h"
#include "rig/RuntimeError.h"
#include "rig/SettingsReader.h"

namespace tarvik {

namespace {

// Frequencies are in 10 Hz units, so 14500000 is 145 MHz; both limits are allowed values.
struct SideData {
    const char* key;
    Frequency def;
    Frequency lo;
    Frequency hi;
    const char* band;
};

constexpr SideData kSides[2] = {
    {"VHFfreq", 14500000, 14400000, 14800000, "144 - 148 MHz"},
    {"UHFfreq", 43300000, 43000000, 45000000, "430 - 450 MHz"},
};

const SideData& Data(XBandSide side)
{
    return kSides[side == XBandSide::Vhf ? 0 : 1];
}

int Index(XBandSide side)
{
    return side == XBandSide::Vhf ? 0 : 1;
}

// The last byte of a frame is its opcode; Send and the swap in Turn rely on that place.
constexpr CatFrame kCatOn{0x00, 0x00, 0x00, 0x00, 0x00};
constexpr CatFrame kSatOn{0x00, 0x00, 0x00, 0x00, 0x4E};
constexpr CatFrame kSatOff{0x00, 0x00, 0x00, 0x00, 0x8E};
constexpr CatFrame kStatusPoll{0x00, 0x00, 0x00, 0x00, 0xE7};
constexpr CatFrame kTxModeFm{0x08, 0x00, 0x00, 0x00, 0x27};
constexpr CatFrame kRxModeFm{0x08, 0x00, 0x00, 0x00, 0x17};
constexpr uint8_t kSatTxOpcode = 0x21;
constexpr uint8_t kSatRxOpcode = 0x11;

const QString kHelpText = QStringLiteral(
    "This form enables you to use your FT-847 as a cross-band repeater.\r\n"
    "\r\n"
    "First choose your two frequencies, one VHF and the other UHF. Click the Start button and follow the \r\n"
    "on-screen instruction regarding menu item 41. The program halts switching when the squelch is lifted "
    "\r\n"
    "by an incoming signal. The program then waits for loss of signal and resumes monitoring.");

void SetUp(std::array<Ctl, 8>& buttons, const char* caption)
{
    for (Ctl& b : buttons)
        b.caption = QString::fromLatin1(caption);
}

}  // namespace

XBandReading ReadXBandFrequency(App& app, XBandSide side)
{
    const SideData& d = Data(side);
    const QString key = QString::fromLatin1(d.key);
    const QString stored = ReadSettingText(app, key, QString::number(d.def));
    int32_t value = 0;
    bool usable = false;
    try {
        // A text that is no number throws, and one outside the band fails the range test; both
        // lead to the default.
        value = StrictNumber(stored, NumberWidth::Int32);
        usable = value >= d.lo && value <= d.hi;
    } catch (const RuntimeError&) {
        usable = false;
    }
    return {usable ? value : d.def, !usable, stored};
}

CatFrame XBandFrequencyFrame(Frequency f, uint8_t opcode)
{
    // Packed decimal, two digits a byte, filled from the last pair back: 14512345 becomes 14 51 23
    // 45 in hex, then the opcode. Only eight digits fit.
    CatFrame frame{};
    int64_t rest = f;
    for (int i = 3; i >= 0; --i) {
        const int two = static_cast<int>(rest % 100);
        rest /= 100;
        frame[i] = static_cast<uint8_t>((two / 10) << 4 | (two % 10));
    }
    frame[4] = opcode;
    return frame;
}

FrmXBandRepeatControls::FrmXBandRepeatControls()
{
    caption = QStringLiteral("FT-847 X-Band Repeater");
    fraVHF.caption = QStringLiteral("VHF Frequency 144 - 148MHz ");
    fraUHF.caption = QStringLiteral("UHF Frequency 430 - 450MHz ");
    txtVfoA.back = Colours::White;
    txtVFOB.back = Colours::White;
    SetUp(cmdFreqAPlus, "+");
    SetUp(cmdFreqBPlus, "+");
    SetUp(cmdFreqAMinus, "-");
    SetUp(cmdFreqBMinus, "-");
    // Turn subtracts this value from 50 to get its limit of quiet polls, so a higher setting
    // switches faster.
    Slider1.min = 20;
    Slider1.max = 40;
    Slider1.value = 30;
    Slider1.toolTip = QStringLiteral(" Speed of switching frequency ");
    cmdStart.caption = QStringLiteral("Start");
    cmdStop.caption = QStringLiteral("Stop");
    cmdExit.caption = QStringLiteral("Exit");
}

XBandRepeater::XBandRepeater(App& app) : app_(app) {}

Frequency& XBandRepeater::Value(XBandSide side)
{
    return side == XBandSide::Vhf ? app_.st.cfg.VHFfreq : app_.st.cfg.UHFfreq;
}

Ctl& XBandRepeater::Box(XBandSide side)
{
    return side == XBandSide::Vhf ? f_.txtVfoA : f_.txtVFOB;
}

// A stored text that is no frequency of the band would put the radio on a
// stale or 0 Hz frequency: the default stands in, and the list says so once.
Frequency XBandRepeater::Read(XBandSide side)
{
    const XBandReading r = ReadXBandFrequency(app_, side);
    const int i = Index(side);
    // Read runs again at each digit click and at Start, so a side's text is reported again only
    // when it differs from the last one.
    if (r.replaced && !(hasReported_[i] && reported_[i] == r.stored)) {
        hasReported_[i] = true;
        reported_[i] = r.stored;
        const SideData& d = Data(side);
        app_.up.AddMessage(QStringLiteral("The stored %1 \"%2\" is not a frequency of %3: %4 is used")
                               .arg(QLatin1String(d.key), r.stored, QLatin1String(d.band),
                                    DisplayTextOf(app_.st.app.DecimalSeparator, r.value)));
    }
    Value(side) = r.value;
    return r.value;
}

void XBandRepeater::Form_Load()
{
    f_.Label1.caption = kHelpText;
    for (XBandSide side : {XBandSide::Vhf, XBandSide::Uhf})
        Box(side).caption = FreqToDisplayText(app_, Read(side));
    stop_ = false;
}

void XBandRepeater::FreqPlus_Click(XBandSide side, int index)
{
    Digit(side, index, true);
}

void XBandRepeater::FreqMinus_Click(XBandSide side, int index)
{
    Digit(side, index, false);
}

void XBandRepeater::Digit(XBandSide side, int index, bool plus)
{
    if (index < 0 || index > 7)
        return;
    const SideData& d = Data(side);
    // Index 0 is the 100 MHz digit and 7 the 10 Hz digit: index 2 multiplies five times, giving
    // 100000, which is 1 MHz.
    Frequency step = 1;
    for (int i = index; i < 7; ++i)
        step *= 10;
    const Frequency now = Read(side);
    const Frequency next = plus ? now + step : now - step;
    // A step past the band edge is refused whole, not cut short at the edge.
    if (plus ? next > d.hi : next < d.lo) {
        app_.pf.prompter->Beep();
        return;
    }
    Box(side).caption = FreqToDisplayText(app_, next);
    Value(side) = next;
    // Stored at once, because the next click starts from what Read finds in the settings. A run
    // keeps the frames built at its Start.
    app_.pf.store->Write(app_.st.app.AppName, QStringLiteral("Settings"), QString::fromLatin1(d.key),
                         QString::number(next));
}

void XBandRepeater::Send(const CatFrame& frame)
{
    SerialPort* cat = app_.pf.cat;
    if (!cat || !cat->IsOpen())
        return;
    QByteArray bytes(5, '\0');
    for (int i = 0; i < 5; ++i)
        bytes[i] = static_cast<char>(frame[i]);
    cat->Write(bytes);
    cat->Flush();
    if (frame[4] == kSatOn[4])
        satOffSent_ = false;
    else if (frame[4] == kSatOff[4])
        satOffSent_ = true;
}

// Sends SAT off at most once after each SAT on, so an Exit after Stop does not repeat it.
void XBandRepeater::SendSatOff()
{
    if (!satOffSent_)
        Send(kSatOff);
    satOffSent_ = true;
}

void XBandRepeater::SendFrequencies()
{
    Send(vhfFrame_);
    Send(uhfFrame_);
    Send(kTxModeFm);
    Send(kRxModeFm);
}

void XBandRepeater::cmdStart_Click()
{
    if (running_ || closeRequested_)
        return;
    if (!CurrentRig(app_.st.rig).IsFt847()) {
        app_.pf.prompter->Beep();
        return;
    }
    vhfFrame_ = XBandFrequencyFrame(Read(XBandSide::Vhf), kSatTxOpcode);
    uhfFrame_ = XBandFrequencyFrame(Read(XBandSide::Uhf), kSatRxOpcode);
    Send(kCatOn);
    Send(kSatOn);
    // running_ is still false while the message is up, so Turn does nothing until the user has
    // answered.
    app_.pf.prompter->MsgBox(QStringLiteral("Set menu 41 X-RPT to ON, then click OK"), MsgButtons::Ok,
                             MsgIcon::None, app_.st.app.Title);
    f_.txtVfoA.back = Colours::Red;
    f_.txtVFOB.back = Colours::LightGreen;
    SendFrequencies();
    quietPolls_ = 0;
    // A Stop pressed while idle leaves stop_ set; without this the first turn would end the run.
    stop_ = false;
    running_ = true;
    f_.cmdStart.enabled = false;
}

void XBandRepeater::cmdStop_Click()
{
    stop_ = true;
}

void XBandRepeater::cmdExit_Click()
{
    stop_ = true;
    closeRequested_ = true;
    // A running turn sends SAT off and closes when its wait returns.
    if (running_)
        return;
    SendSatOff();
    Idle();
    closeWanted_ = true;
}

void XBandRepeater::Idle()
{
    f_.txtVfoA.back = Colours::White;
    f_.txtVFOB.back = Colours::White;
}

// Does not touch satellite mode: Turn settles that before it calls this.
void XBandRepeater::EndRun()
{
    running_ = false;
    f_.cmdStart.enabled = true;
    if (closeRequested_)
        closeWanted_ = true;
}

void XBandRepeater::Turn()
{
    if (!running_ || inTurn_)
        return;
    // Stays set across the wait for the reply, so a call arriving meanwhile returns at once and
    // sends no second poll.
    inTurn_ = true;
    SerialPort* cat = app_.pf.cat;
    bool lost = !cat || !cat->IsOpen();
    ReplyOutcome got = ReplyOutcome::Received;
    if (!lost && !stop_) {
        // What waits before the poll belongs to no reply, and puts the link out of step.
        EmptyInput(app_);
        Send(kStatusPoll);
        got = ReadReplyBytes(app_, 1);
        // A port that closed inside the wait leaves one 0 byte, which is no reading.
        lost = app_.st.link.CommError || !cat->IsOpen();
    }
    inTurn_ = false;
    if (lost && !stop_) {
        // No answer: the run ends with satellite mode on, as the radio was left.
        EndRun();
        return;
    }
    // Tested after the wait, since Stop or Exit may have come during it; a stop also wins over a
    // lost port.
    if (stop_) {
        SendSatOff();
        Idle();
        EndRun();
        return;
    }
    // Out of step, the byte may be another reply's: it is neither a signal nor
    // a quiet poll, so a misread never swaps the roles under a signal.
    if (got == ReplyOutcome::OutOfStep)
        return;
    const QByteArray& reply = app_.st.link.ReplyBytes;
    // Bit 7 clear means a signal: 0x00 to 0x7F hold the switching, while 0x80 and above or an
    // empty reply count as quiet.
    const bool signal = !reply.isEmpty() && (static_cast<uint8_t>(reply[0]) & 0x80) == 0;
    if (signal)
        return;
    // With the slider at 30 the limit is 20, so the 21st quiet poll swaps; at 40 it is the 11th.
    // Polls under a signal neither count nor reset the count.
    if (++quietPolls_ <= 50 - f_.Slider1.value)
        return;
    quietPolls_ = 0;
    // Each frame keeps its frequency and only the opcodes change places, so the side that received
    // now transmits.
    std::swap(vhfFrame_[4], uhfFrame_[4]);
    std::swap(f_.txtVfoA.back, f_.txtVFOB.back);
    SendFrequencies();
}

}  // namespace tarvik
