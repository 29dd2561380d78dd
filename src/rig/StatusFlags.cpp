#include "rig/StatusFlags.h"

#include "rig/CatLink.h"
#include "rig/Eeprom.h"
#include "rig/RigModel.h"

#include <optional>

namespace tarvik {

namespace {

// Shows the radio's split in chkSplit when the box shows the other state; the
// box's click procedure sees the mark and sends nothing.
void ShowSplit(App& app, bool split)
{
    Ctl& box = app.st.form1.chkSplit;
    if (box.Checked() == split)
        return;
    bool& mark = app.st.rig.SplitSetByProgram;
    mark = true;
    box.value = split ? 1 : 0;
    app.up.chkSplit_Click();
    mark = false;
}

void ShowTransmit(App& app, bool transmitting)
{
    app.st.form1.lblTX.back = transmitting ? Colours::Red : Colours::White;
}

// A reply is read the moment it is whole, so a burst of noise just before the
// radio's reply is taken for it, and the reply itself shows up only at the next
// command. Transmit that the program did not key is therefore shown only when
// a second request says it too (its command finds the radio's own reply
// waiting, or reads it) and nothing follows that reply within its time.
bool TransmitToConfirm(const App& app)
{
    return !app.st.req.Transmitting && app.st.form1.lblTX.back != Colours::Red;
}

// Bits 7 to 4 of the second flag byte, the last set one winning.
void ShowMemoryMode(App& app, uint8_t b)
{
    static const char* const kCaptions[] = {"GEN", "MEM", "VFO", "M Tune"};
    for (int i = 0; i < 4; ++i)
        if (b & (0x80 >> i))
            app.st.form1.lblRigMode.caption = QString::fromLatin1(kCaptions[i]);
}

// [0, 0, 0, 1, 0xFA] and its reply; false when nothing came in time or the link
// is out of step. Another length (also from a port closed during the wait)
// empties store and caption.
template <size_t N>
bool ReadFlagBytes(App& app, std::array<uint8_t, N>& store)
{
    SendFrame(app, 1, 0xFA);
    const ReplyOutcome got = ReadReplyBytes(app, static_cast<int>(N));
    if (got == ReplyOutcome::TimedOut || got == ReplyOutcome::OutOfStep)
        return false;
    if (app.st.link.ReplyBytes.size() != static_cast<int>(N)) {
        store.fill(0);
        app.st.form1.lblRigMode.caption.clear();
        return false;
    }
    for (size_t i = 0; i < N; ++i)
        store[i] = ReplyByte(app, static_cast<int>(i));
    return true;
}

// Bit 7 of the first flag byte: transmitting.
template <size_t N>
bool ReadConfirmedFlagBytes(App& app, std::array<uint8_t, N>& store)
{
    if (!ReadFlagBytes(app, store))
        return false;
    if ((store[0] & 0x80) == 0 || !TransmitToConfirm(app))
        return true;
    return ReadFlagBytes(app, store) && (store[0] & 0x80) != 0 && ReplyStandsAlone(app);
}

void ReadFt1000Mp(App& app)
{
    auto& b = app.st.rig.FT1000MPStatusBytes;
    if (!ReadConfirmedFlagBytes(app, b))
        return;
    if (!app.st.req.PendingSplit)
        ShowSplit(app, (b[0] & 0x01) != 0);
    ShowTransmit(app, (b[0] & 0x80) != 0);
    ShowMemoryMode(app, b[1]);
}

void ReadFt920(App& app)
{
    Form1Controls& f = app.st.form1;
    auto& b = app.st.rig.FT920StatusBytes;
    if (!ReadConfirmedFlagBytes(app, b))
        return;
    f.lblAnt.caption = (b[4] & 0x10) ? QStringLiteral("B") : QStringLiteral("A");
    f.lblRXant.visible = (b[4] & 0x20) != 0;
    const bool txOnB = (b[0] & 0x01) != 0;
    f.ledVFOaTX.back = txOnB ? Colours::LightGrey : Colours::Red;
    f.ledVFObTX.back = txOnB ? Colours::Red : Colours::LightGrey;
    const bool rxOnB = (b[0] & 0x02) != 0;
    f.ledVFOaRX.back = rxOnB ? Colours::LightGrey : Colours::Green;
    f.ledVFObRX.back = rxOnB ? Colours::Green : Colours::LightGrey;
    f.lblTune.caption = (b[2] & 0x01)   ? QStringLiteral(" F A S T")
                        : (b[6] & 0x10) ? QStringLiteral(" F I N E")
                                        : QStringLiteral(" N O R");
    f.cmdFT920Tuner.back = (b[2] & 0x02) ? Colours::LightGreen : Colours::White;
    if (!app.st.req.PendingSplit) {
        const int vfos = b[0] & 0x03;
        ShowSplit(app, vfos == 1 || vfos == 2);
    }
    ShowTransmit(app, (b[0] & 0x80) != 0);
    ShowMemoryMode(app, b[1]);
}

// The family's one status byte; nothing when no reading came.
std::optional<uint8_t> ReadFamilyByte(App& app)
{
    ClearCommandBytes(app);
    SendCommand(app, 0xF7);
    // The zero byte of a closed port is no reading: it would read as transmit.
    // Nor is a byte while the link is out of step: it may be another reply's.
    if (ReadReplyBytes(app, 1) != ReplyOutcome::Received || app.st.link.ReplyBytes.size() != 1)
        return std::nullopt;
    return ReplyByte(app, 0);
}

void ReadFamily(App& app, const RigModel& rig)
{
    RigState& rs = app.st.rig;
    if (rig.IsFt817() && app.st.form1.mnuFT817AGCmonitor.Checked())
        ReadFT817AgcSetting(app);
    std::optional<uint8_t> b = ReadFamilyByte(app);
    if (!b)
        return;
    if (*b == 0xFF || rs.SkipNextTxStatus) {
        rs.SkipNextTxStatus = false;
        ShowTransmit(app, false);
        return;
    }
    if (*b >= 0x80) {
        ShowTransmit(app, false);
        return;
    }
    if (TransmitToConfirm(app)) {
        b = ReadFamilyByte(app);
        if (!b || *b >= 0x80 || !ReplyStandsAlone(app))
            return;
    }
    if (!rig.IsFt847())
        ShowSplit(app, (*b & 0x20) != 0);
    ShowTransmit(app, true);
}

void ReadFt450(App& app)
{
    LinkState& link = app.st.link;
    SendTextCommand(app, QStringLiteral("TX;"));
    if (!ReceiveData(app))
        return;
    // Only "TX" and a digit: a stale reply of another query must not read as transmit.
    const QString& r = link.TextReply;
    if (!r.startsWith(QLatin1String("TX")) || r.size() < 3 || r[2] < QLatin1Char('0') ||
        r[2] > QLatin1Char('9')) {
        link.ReceiveResyncPending = true;
        return;
    }
    ShowTransmit(app, r[2] != QLatin1Char('0'));
}

void ReadPanelStatus(App& app, std::array<uint8_t, 6>& store)
{
    RigState& rs = app.st.rig;
    Ctl& caption = app.st.form1.lblRigMode;
    if (ReadEeprom(app, 0x68)) {
        store[0] = ReplyByte(app, 0);
        store[1] = ReplyByte(app, 1);
        const uint8_t b = store[0];
        if (b & 0x80) {
            rs.VfoASelected = (b & 0x01) == 0;
            caption.caption = rs.VfoASelected ? QStringLiteral("VFO A") : QStringLiteral("VFO B");
        } else {
            const struct {
                uint8_t bit;
                const char* text;
            } modes[] = {{0x40, "MEM"}, {0x20, "M Tune"}, {0x10, "Home"}, {0x04, "QMB"}, {0x02, "MTQMB"}};
            for (const auto& m : modes)
                if (b & m.bit)
                    caption.caption = QString::fromLatin1(m.text);
        }
    }
    for (int pair = 1; pair < 3; ++pair) {
        if (ReadEeprom(app, pair == 1 ? 0x6A : 0xA8)) {
            store[2 * pair] = ReplyByte(app, 0);
            store[2 * pair + 1] = ReplyByte(app, 1);
        }
    }
}

}  // namespace

void ReadStatusFlags(App& app)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    switch (rig.protocol) {
        case CatProtocol::Ft450Text:
            ReadFt450(app);
            break;
        case CatProtocol::Ft1000Mp:
            ReadFt1000Mp(app);
            break;
        case CatProtocol::Ft920:
            ReadFt920(app);
            break;
        case CatProtocol::Ft817Family:
        case CatProtocol::Ft847:
            ReadFamily(app, rig);
            break;
        case CatProtocol::Frg100:
        case CatProtocol::Vr5000:
        case CatProtocol::None:
            break;
    }
}

void ReadFT897PanelStatus(App& app)
{
    ReadPanelStatus(app, app.st.rig.FT897StatusBytes);
}

void ReadFT857PanelStatus(App& app)
{
    ReadPanelStatus(app, app.st.rig.FT857StatusBytes);
}

void ReadFT817AgcSetting(App& app)
{
    if (!ReadEeprom(app, 0x56))
        return;
    const int agc = ReplyByte(app, 1) & 0x03;
    auto& options = app.st.form1.optFT817AGC;
    if (options[agc].Checked())
        return;
    bool& mark = app.st.rig.FT817AgcUpdating;
    mark = true;
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        options[i].value = i == agc ? 1 : 0;
    app.up.optFT817AGC_Click(agc);
    mark = false;
}

}  // namespace tarvik
