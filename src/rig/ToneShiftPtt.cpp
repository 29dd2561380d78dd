#include "rig/ToneShiftPtt.h"

#include "rig/CatLink.h"
#include "rig/FreqConvert.h"
#include "rig/Mark.h"
#include "rig/RigModel.h"
#include "rig/TuneCommands.h"

namespace tarvik {

namespace {

// The first offsets in kHz that the commands cannot hold: eight digits of
// 10 Hz in the frame, three digits of 100 kHz (rounded) in the FT-450's text.
constexpr int64_t kFrameOffsetLimit = 1000000;
constexpr int64_t kFt450OffsetLimit = 99950;

bool IsOne(const QString& flag)
{
    return flag == QLatin1String("1");
}

// Index into RigModel::toneModeBytes: none, tone squelch, encoder only.
int ToneModeIndex(const QString& enc, const QString& dec)
{
    if (enc == QLatin1String("0") && dec == QLatin1String("0"))
        return 0;
    if (IsOne(dec) && enc == QLatin1String("0"))
        return 1;
    return 2;
}

void Ack(App& app, const RigModel& rig)
{
    if (rig.ack)
        ReadReplyBytes(app, 1);
}

// A frame with at most one parameter byte; false when the model has none.
bool SendParamFrame(App& app, const RigModel& rig, const ParamFrame& frame)
{
    if (frame.opcode == 0)
        return false;
    if (frame.param >= 0)
        app.st.link.CmdBytes[frame.param] = frame.value;
    SendCommand(app, frame.opcode);
    Ack(app, rig);
    return true;
}

int ShiftIndex(const QString& shift)
{
    if (shift == QLatin1String("0"))
        return 0;
    if (shift == QLatin1String("-"))
        return 1;
    if (shift == QLatin1String("+"))
        return 2;
    return -1;
}

// A repeater offset without its sign in whole kHz, a half to the even
// neighbour; nothing for text that is not a number.
std::optional<int64_t> UnsignedOffsetKhz(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? t : t.left(dot);
    const QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    for (QChar c : whole + fraction)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // More digits than any offset: too large, never a number that overflows.
    if (whole.size() > 7)
        return kFrameOffsetLimit;
    int64_t k = whole.isEmpty() ? 0 : whole.toLongLong();
    if (!fraction.isEmpty()) {
        const QChar first = fraction[0];
        bool restZero = true;
        for (QChar c : QStringView(fraction).mid(1))
            restZero = restZero && c == QLatin1Char('0');
        const bool aboveHalf = first > QLatin1Char('5') || (first == QLatin1Char('5') && !restZero);
        const bool half = first == QLatin1Char('5') && restZero;
        if (aboveHalf || (half && k % 2 != 0))
            ++k;
    }
    return k;
}

struct OffsetReading {
    OffsetFault fault = OffsetFault::None;
    int64_t khz = 0;
};

// A repeater offset as the model's offset command takes it: the frame's eight
// digits of 10 Hz, the FT-450's three digits of 100 kHz.
OffsetReading ReadOffset(const RigModel& rig, const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return {OffsetFault::Empty};
    const bool minus = t.startsWith(QLatin1Char('-'));
    if (minus || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    const std::optional<int64_t> khz = UnsignedOffsetKhz(t);
    if (!khz)
        return {OffsetFault::NotANumber};
    // What rounds to 0 kHz is sent as 0, as the grid reads it.
    if (minus && *khz > 0)
        return {OffsetFault::Negative};
    const int64_t limit = rig.IsFt450() ? kFt450OffsetLimit : kFrameOffsetLimit;
    if (*khz >= limit)
        return {OffsetFault::TooLarge};
    return {OffsetFault::None, *khz};
}

// The FT-847 has no split command: it is retuned to one half of the pair.
void RetuneFt847(App& app, Frequency f, const QString& mode)
{
    TuneTarget& tt = app.st.tune;
    tt.TargetFreq = f;
    tt.TargetMode = mode;
    SetFreqAndMode(app, tt.TargetFreq, tt.TargetMode);
}

// A split pair half that the FT-847 can be retuned to.
bool PairHalfUsable(App& app, Frequency f, const QString& mode)
{
    return !mode.isEmpty() && f > 0 && InCoverage(CurrentRig(app.st.rig), f);
}

}  // namespace

bool BuildToneCommand(App& app, const QString& ctcss, const QString& enc, const QString& dec)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    RigState& rs = app.st.rig;
    switch (rig.protocol) {
        case CatProtocol::Ft847:
        case CatProtocol::Ft817Family:
        case CatProtocol::Ft450Text:
        case CatProtocol::Ft920:
            break;
        default:
            return true;
    }
    // Records made under another model may hold an index this one lacks.
    const std::optional<int> i = ToneIndex(rig, ctcss);
    if (!i)
        return false;
    const uint8_t mode = rig.toneModeBytes[ToneModeIndex(enc, dec)];
    switch (rig.protocol) {
        case CatProtocol::Ft847:
            rs.ToneCode = FT847ToneCodes[*i];
            rs.ToneModeByte = mode;
            break;
        case CatProtocol::Ft817Family:
            rs.ToneBcdHigh = CtcssBcdTable[2 * *i];
            rs.ToneBcdLow = CtcssBcdTable[2 * *i + 1];
            rs.ToneModeByte = mode;
            break;
        case CatProtocol::Ft450Text:
            rs.ToneCode = static_cast<uint8_t>(*i);
            rs.ToneModeByte = mode;
            break;
        default:  // FT-920: the tone's number counted from 1
            rs.ToneCode = static_cast<uint8_t>(*i + 1);
            break;
    }
    return true;
}

void SendToneCommand(App& app)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    const RigState& rs = app.st.rig;
    CatFrame& b = app.st.link.CmdBytes;
    ClearCommandBytes(app);
    switch (rig.protocol) {
        case CatProtocol::Ft847:
            b[0] = rs.ToneCode;
            SendCommand(app, 0x0B);
            b[0] = rs.ToneModeByte;
            SendCommand(app, 0x0A);
            break;
        case CatProtocol::Ft817Family:
            b[0] = rs.ToneBcdHigh;
            b[1] = rs.ToneBcdLow;
            if (rig.IsFt857Or897()) {
                b[2] = rs.ToneBcdHigh;
                b[3] = rs.ToneBcdLow;
            }
            SendCommand(app, 0x0B);
            Ack(app, rig);
            // P2 to P4 keep what the tone frame carried.
            b[0] = rs.ToneModeByte;
            SendCommand(app, 0x0A);
            Ack(app, rig);
            break;
        case CatProtocol::Ft450Text:
            SendTextCommand(app, QStringLiteral("CN0%1;").arg(rs.ToneCode, 2, 10, QLatin1Char('0')));
            SendTextCommand(app, rs.ToneModeByte == 2 ? QStringLiteral("CT01;") : QStringLiteral("CT02;"));
            break;
        case CatProtocol::Ft920:
            if (IsOne(app.st.tune.TargetEnc))
                b[3] = rs.ToneCode;
            if (IsOne(app.st.tune.TargetDec)) {
                b[3] = rs.ToneCode;
                b[2] = rs.ToneCode;
            }
            SendCommand(app, 0x90);
            break;
        case CatProtocol::Ft1000Mp:
            return;
        default:
            break;
    }
    ShowToneIndicators(app);
    app.st.rig.SmeterExtraDelayPending = true;
}

void SendToneOff(App& app)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    CatFrame& b = app.st.link.CmdBytes;
    ClearCommandBytes(app);
    switch (rig.protocol) {
        case CatProtocol::Ft817Family:
        case CatProtocol::Ft847:
            b[0] = 0x8A;
            SendCommand(app, 0x0A);
            Ack(app, rig);
            break;
        case CatProtocol::Ft450Text:
            SendTextCommand(app, QStringLiteral("CT00;"));
            break;
        case CatProtocol::Ft920:
            b[2] = 0;
            b[3] = 0;
            SendCommand(app, 0x90);
            break;
        case CatProtocol::Ft1000Mp:
            return;
        default:
            break;
    }
    ResetToneIndicators(app);
    TuneTarget& tt = app.st.tune;
    tt.TargetCTCSS = QStringLiteral("0");
    tt.TargetEnc = QStringLiteral("0");
    tt.TargetDec = QStringLiteral("0");
    app.st.rig.SmeterExtraDelayPending = true;
}

void ResetToneIndicators(App& app)
{
    Form1Controls& form = app.st.form1;
    form.lblEnc.back = Colours::White;
    form.lblDec.back = Colours::White;
    form.lblCTCSSFreq.caption = QStringLiteral("Freq");
}

void ShowToneIndicators(App& app)
{
    Form1Controls& form = app.st.form1;
    const TuneTarget& tt = app.st.tune;
    form.lblEnc.back = IsOne(tt.TargetEnc) ? Colours::Green : Colours::White;
    if (IsOne(tt.TargetDec)) {
        form.lblDec.back = Colours::Green;
        form.lblEnc.back = Colours::Green;
    } else {
        form.lblDec.back = Colours::White;
    }
    if (!IsOne(tt.TargetEnc) && !IsOne(tt.TargetDec)) {
        form.lblCTCSSFreq.caption = QStringLiteral("Freq");
        return;
    }
    // Runs on every status poll: a tone the list lacks shows "Freq", never an error.
    const RigModel& rig = CurrentRig(app.st.rig);
    const std::optional<int> i = ToneIndex(rig, tt.TargetCTCSS);
    form.lblCTCSSFreq.caption = i ? QString::fromLatin1(rig.tones[*i]) : QStringLiteral("Freq");
}

void ShowShiftButtons(App& app, const QString& shift)
{
    Form1Controls& form = app.st.form1;
    const int s = ShiftIndex(shift);
    if (s < 0)
        return;
    Ctl* buttons[] = {&form.cmdShiftSimplex, &form.cmdShiftMinus, &form.cmdShiftPlus};
    for (int i = 0; i < 3; ++i)
        buttons[i]->back = i == s ? Colours::LightGreen : Colours::ButtonFace;
}

void SetRepeaterShift(App& app)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    TuneTarget& tt = app.st.tune;
    CatFrame& b = app.st.link.CmdBytes;
    tt.PendingShift = false;
    ClearCommandBytes(app);
    if (rig.ShiftOnlyInFm() && app.st.form1.txtMode.caption.left(2) != QLatin1String("FM"))
        return;
    if (rig.IsReceiver())
        return;

    if (tt.TargetShift != tt.LastShiftSent) {
        tt.LastShiftSent = tt.TargetShift;
        ShowShiftButtons(app, tt.TargetShift);
        if (rig.IsFt1000Mp())
            return;
        const int s = ShiftIndex(tt.TargetShift);
        if (s < 0 && !rig.IsFt450())
            return;
        if (s >= 0 && rig.IsFt450()) {
            static const char* const kText[] = {"OS00;", "OS02;", "OS01;"};
            SendTextCommand(app, QString::fromLatin1(kText[s]));
        } else if (s >= 0 && rig.shiftParam >= 0) {
            b[rig.shiftParam] = rig.shiftCodes[s];
            SendCommand(app, rig.shiftOpcode);
            Ack(app, rig);
        }
    }

    if (tt.TargetShift == QLatin1String("0") || !rig.SendsOffset())
        return;
    // Read before the memo is compared: an empty offset is none sent, also
    // when the memo has just been emptied.
    const OffsetReading offset = ReadOffset(rig, tt.TargetOffset);
    if (offset.fault != OffsetFault::None) {
        // The radio keeps the offset it had: the shift is not on record as
        // sent, so the next channel sends it again with an offset of its own.
        tt.LastShiftSent.clear();
        return;
    }
    if (tt.TargetOffset == tt.LastOffsetSent)
        return;
    if (rig.IsFt450()) {
        const int64_t hundreds = (offset.khz + 50) / 100;
        SendTextCommand(app, QStringLiteral("EX050%1;").arg(hundreds, 3, 10, QLatin1Char('0')));
    } else {
        const QString digits = QString::number(offset.khz * 100).rightJustified(8, QLatin1Char('0'));
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<uint8_t>((digits[2 * i].unicode() - '0') << 4 |
                                        (digits[2 * i + 1].unicode() - '0'));
        SendCommand(app, rig.offsetOpcode);
        Ack(app, rig);
    }
    tt.LastOffsetSent = tt.TargetOffset;
}

bool ChannelSendsOffset(App& app, const QString& shift, const QString& mode)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    if ((shift != QLatin1String("+") && shift != QLatin1String("-")) || !rig.SendsOffset())
        return false;
    // The mode box shows the mode as the rig layer maps it.
    return !rig.ShiftOnlyInFm() || MapModeForRig(app, mode).trimmed().left(2) == QLatin1String("FM");
}

OffsetFault OffsetTextFault(App& app, const QString& offsetKhz)
{
    return ReadOffset(CurrentRig(app.st.rig), offsetKhz).fault;
}

void PttOn(App& app)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    TuneTarget& tt = app.st.tune;
    // Sent at once: never after the late rest of an earlier reply.
    const Mark keying(app.st.link.KeyingFrame);
    ClearCommandBytes(app);
    if (rig.IsFt450()) {
        SendTextCommand(app, QStringLiteral("TX1;"));
    } else {
        if (rig.IsFt847() && app.st.form1.chkSplit.Checked() && !tt.SplitTxMode.isEmpty() &&
            tt.SplitTxFreq > 0) {
            if (!CheckFrequencyRange(app, tt.SplitTxFreq)) {
                app.st.req.Transmitting = false;
                app.st.req.PendingPttOn = false;
                if (app.st.cfg.ExtraPttPortEnabled)
                    SetPttLines(app, false);
                ShowTxRxReceive(app);
                app.pf.prompter->MsgBox(QStringLiteral("Frequency is outside the range of the rig"),
                                        MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
                return;
            }
            RetuneFt847(app, tt.SplitTxFreq, tt.SplitTxMode);
        }
        SendParamFrame(app, rig, rig.pttOn);
    }
    app.st.req.Transmitting = true;
    app.st.req.PendingPttOn = false;
}

void PttOff(App& app)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    TuneTarget& tt = app.st.tune;
    // Sent at once: never after the late rest of an earlier reply.
    const Mark keying(app.st.link.KeyingFrame);
    ClearCommandBytes(app);
    if (rig.IsFt450()) {
        SendTextCommand(app, QStringLiteral("TX0;"));
    } else {
        if (rig.IsFt847() && app.st.form1.chkSplit.Checked() &&
            PairHalfUsable(app, tt.SplitRxFreq, tt.SplitRxMode))
            RetuneFt847(app, tt.SplitRxFreq, tt.SplitRxMode);
        SendParamFrame(app, rig, rig.pttOff);
        if (rig.IsFt817Family())
            app.st.rig.SkipNextTxStatus = true;
    }
    // A frame that did not leave, or was not acknowledged, may have left the
    // radio keyed: receive is asked for again on the next tick.
    app.st.req.PendingPttOff = !rig.IsFt450() && app.st.link.CommError;
    app.st.req.Transmitting = false;
}

QByteArray ReceiveCommand(const RigModel& rig)
{
    return rig.IsFt450() ? QByteArrayLiteral("TX0;") : FrameBytes(rig.pttOff);
}

void SetPttLines(App& app, bool tx)
{
    SerialPort* port = app.pf.ptt;
    if (!port)
        return;
    // A closed port would keep a raised line and key the radio when it next opens.
    if (!port->IsOpen())
        tx = false;
    switch (app.st.cfg.ExtraPttPortPins) {
        case 0:
            port->SetDtr(tx);
            break;
        case 1:
            port->SetRts(tx);
            break;
        default:
            port->SetRts(tx);
            port->SetDtr(tx);
            break;
    }
}

void ShowTxRxReceive(App& app)
{
    Ctl& button = app.st.form1.cmdTxRx;
    button.back = Colours::White;
    button.bold = false;
    button.caption = QStringLiteral("tx/RX");
}

void ShowTxRxTransmit(App& app)
{
    Ctl& button = app.st.form1.cmdTxRx;
    button.back = Colours::Red;
    button.bold = true;
    button.caption = QStringLiteral("TX/rx");
}

bool TxRxShowsTransmit(const App& app)
{
    return app.st.form1.cmdTxRx.back == Colours::Red;
}

void DropPttLines(App& app)
{
    // Both of the extra port's lines, whichever "ExtraPttPortPins" names now.
    if (SerialPort* ptt = app.pf.ptt) {
        ptt->SetRts(false);
        ptt->SetDtr(false);
    }
    // The CAT port's RTS too, unless it is raised to power an interface: it may
    // have been the button's line before the option changed.
    if (app.st.cfg.RaiseRTS != QLatin1String("Y") && app.pf.cat)
        app.pf.cat->SetRts(false);
}

void CancelTransmit(App& app)
{
    app.st.req.PendingPttOn = false;
    DropPttLines(app);
    ShowTxRxReceive(app);
}

}  // namespace tarvik
