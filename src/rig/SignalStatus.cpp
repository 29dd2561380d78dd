/*
 * Takes one signal reading from the radio and turns it into a meter level, lamp colours and the
 * SignalPresent decision. ReadSignalStatus clears SignalPresent, waits the set delay and picks a
 * reader by the rig's protocol. A reader sends its request, scales the reply for ShowLevel and
 * then calls Decide. That order matters, because AtThreshold compares the level already standing
 * in pbarSmeter. A reader that returns before Decide leaves SignalPresent False.
 */
#include "rig/SignalStatus.h"

#include "platform/FormShape.h"
#include "rig/CatLink.h"
#include "rig/FreqConvert.h"
#include "rig/RigModel.h"

#include <algorithm>

namespace tarvik {

namespace {

constexpr int kMaxLevel = 31;

// [0, 0, 0, p4, opcode] and a reply of n bytes; false when no reading came
// (time-out or closed port). The length is the caller's to check.
bool Request(App& app, uint8_t p4, uint8_t opcode, int n)
{
    SendFrame(app, p4, opcode);
    return ReadReplyBytes(app, n) == ReplyOutcome::Received;
}

bool InFm(const App& app)
{
    // Any caption that begins with "FM" counts.
    return app.st.form1.txtMode.caption.left(2) == QLatin1String("FM");
}

bool AtThreshold(const App& app)
{
    return app.st.form1.pbarSmeter.value >= app.st.form1.pbarGotSignal.value;
}

void Decide(App& app, bool signal)
{
    Form1Controls& f = app.st.form1;
    f.lblSQL.back = signal ? Colours::White : Colours::Green;
    f.lblRX.back = signal ? Colours::Green : Colours::White;
    app.st.rig.SignalPresent = signal;
}

void ShowLevel(App& app, int level)
{
    // Readers may pass values outside the bar's range, even negative ones, and rely on this clamp.
    app.st.form1.pbarSmeter.value = std::clamp(level, 0, kMaxLevel);
}

// One byte with the level in its low bits and the receive state in its high ones.
void ReadFamily(App& app, const RigModel& rig)
{
    if (!Request(app, 0, 0xE7, 1) || app.st.link.ReplyBytes.size() != 1)
        return;
    Form1Controls& f = app.st.form1;
    const uint8_t b = ReplyByte(app, 0);
    // The FT-847 has a five-bit level, 0 to 31; the others have four bits, doubled to 0 to 30 to
    // fill the same bar. A byte of 0x0B gives 11 on the FT-847 and 22 on the others.
    ShowLevel(app, rig.IsFt847() ? b % 32 : (b % 16) * 2);
    const bool fm = InFm(app);
    // The radio's own squelch bit, clear when there is a signal, decides only in FM with
    // UseSquelch on; otherwise the level is compared with the threshold.
    Decide(app, fm && app.st.cfg.UseSquelch ? (b & 0x80) == 0 : AtThreshold(app));
    if ((b & 0x40) == 0) {
        f.lblDCS.back = Colours::Green;
    } else {
        f.lblDCS.back = Colours::White;
        // This must follow Decide, which would set SignalPresent again. The lblRX and lblSQL lamps
        // keep the colours Decide gave them.
        if (app.st.tune.TargetDec == QLatin1String("1"))
            app.st.rig.SignalPresent = false;
    }
    if (f.lblTX.back != Colours::Red && fm)
        f.lblDISC.back = (b & 0x20) ? Colours::Red : Colours::Green;
    else
        f.lblDISC.back = Colours::White;
}

// A text reply to a query with this prefix; false (and a resynchronisation
// when something else came) when there is none.
bool TextQuery(App& app, const QString& query, QLatin1String prefix)
{
    SendTextCommand(app, query);
    if (!ReceiveData(app))
        return false;
    if (!app.st.link.TextReply.startsWith(prefix)) {
        app.st.link.ReceiveResyncPending = true;
        return false;
    }
    return true;
}

void ReadFt450(App& app)
{
    LinkState& link = app.st.link;
    if (!TextQuery(app, QStringLiteral("SM0;"), QLatin1String("SM")))
        return;
    // "SM0" and three digits before the closing ";".
    const QString& r = link.TextReply;
    // In "SM0123;" the ";" stands at index 6. A missing ";" gives -1 and is caught by the same
    // test.
    if (r.indexOf(QLatin1Char(';')) < 6 || !DigitsOnly(QStringView(r).mid(3, 3))) {
        link.ReceiveResyncPending = true;
        return;
    }
    // The three digits are divided by 8 to fit the bar: 120 gives 15, and 255 gives 32, which is
    // clamped to 31.
    ShowLevel(app, static_cast<int>(DivRoundHalfEven(r.mid(3, 3).toInt(), 8)));
    app.st.form1.lblDCS.back = Colours::White;
    // The level has to be taken before this query, because r refers to TextReply, which the next
    // reply replaces. If the query fails, the new level stays on the bar but no signal is
    // reported.
    if (!TextQuery(app, QStringLiteral("BY;"), QLatin1String("BY")))
        return;
    const bool busy = link.TextReply.mid(2, 1) == QLatin1String("1");
    Decide(app, InFm(app) && app.st.cfg.UseSquelch ? busy : AtThreshold(app));
}

void ShowMeter(MeterCtl& m, uint8_t value)
{
    m.pbar.value = value;
    m.lbl.caption = QString::number(value);
}

// The meters window sits beside the main window at every reading.
void DockMeters(App& app)
{
    FormShape* meters = app.up.MetersShape();
    FormShape* main = app.up.Form1Shape();
    if (!meters || !main)
        return;
    DockBeside(*meters, main->Geometry(), app.st.main.MetersDockedLeft);
}

void ReadFt920Meters(App& app)
{
    FrmMetersControls& w = app.st.tools.frmMeters;
    DockMeters(app);
    // These bytes come from the reply ReadFiveByte has just received, so they must be shown before
    // the requests below replace it.
    ShowMeter(w.ALC, ReplyByte(app, 1));
    ShowMeter(w.VLT, ReplyByte(app, 2));
    ShowMeter(w.AMP, ReplyByte(app, 3));
    const struct {
        uint8_t p4;
        MeterCtl* meters[4];  // bytes 0 to 3; nullptr where the byte is not shown
    } requests[] = {{1, {&w.FWD, &w.REV, &w.SFT, &w.PCH}},
                    {2, {nullptr, &w.SQL, &w.HPF, &w.LPF}},
                    {3, {&w.NR, &w.PRC, &w.DSC, nullptr}}};
    for (const auto& q : requests) {
        if (!Request(app, q.p4, 0xF7, 5))
            return;
        // A reply of the wrong length costs only its own meters, which keep their old values; no
        // reading at all ends the whole round.
        if (app.st.link.ReplyBytes.size() != 5)
            continue;
        for (int i = 0; i < 4; ++i)
            if (q.meters[i])
                ShowMeter(*q.meters[i], ReplyByte(app, i));
    }
}

// The five-byte S-meter replies of the FRG-100, FT-1000MP and FT-920.
void ReadFiveByte(App& app, const RigModel& rig)
{
    if (!Request(app, 0, 0xF7, 5))
        return;
    const bool whole = app.st.link.ReplyBytes.size() == 5;
    if (rig.IsFrg100()) {
        // The fourth byte / 2.3, rounded; halves cannot occur.
        if (whole)
            ShowLevel(app, (20 * ReplyByte(app, 3) + 23) / 46);
        Decide(app, AtThreshold(app));
        return;
    }
    if (!whole)
        return;
    // A byte of 0 to 255 becomes 0 to 31, exactly the bar's range.
    ShowLevel(app, ReplyByte(app, 0) / 8);
    Decide(app, AtThreshold(app));
    if (rig.IsFt920() && app.st.main.MetersWindowShown)
        ReadFt920Meters(app);
}

void ReadVr5000(App& app)
{
    if (!Request(app, 0, 0xE7, 1) || app.st.link.ReplyBytes.size() != 1)
        return;
    // The low six bits carry the level, offset by 19: 19 gives 0 and 50 gives 31, with values
    // beyond these clamped.
    ShowLevel(app, (ReplyByte(app, 0) & 0x3F) - 19);
    Decide(app, AtThreshold(app));
}

}  // namespace

void ReadSignalStatus(App& app)
{
    RigState& rs = app.st.rig;
    const Form1Controls& f = app.st.form1;
    rs.SignalPresent = false;
    // The extra delay lengthens one reading only; the mark is cleared once it has been waited out.
    if (rs.SmeterExtraDelayPending) {
        Pause(app, f.sldExtra.value + f.sldSmeterDelay.value);
        rs.SmeterExtraDelayPending = false;
    } else {
        Pause(app, f.sldSmeterDelay.value);
    }
    const RigModel& rig = CurrentRig(rs);
    switch (rig.protocol) {
        case CatProtocol::Ft817Family:
        case CatProtocol::Ft847:
            ReadFamily(app, rig);
            break;
        case CatProtocol::Ft450Text:
            ReadFt450(app);
            break;
        case CatProtocol::Frg100:
        case CatProtocol::Ft1000Mp:
        case CatProtocol::Ft920:
            ReadFiveByte(app, rig);
            break;
        case CatProtocol::Vr5000:
            ReadVr5000(app);
            break;
        // Without a protocol nothing is sent, and SignalPresent stays False.
        case CatProtocol::None:
            break;
    }
}

}  // namespace tarvik
