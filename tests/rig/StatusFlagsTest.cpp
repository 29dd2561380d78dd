#include "rig/RigModel.h"
#include "rig/StatusFlags.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>
#include <functional>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Feeds one flag reply of the FT-817 family, whatever the radio is doing.
void FamilyReplies(SimRig& r, uint8_t b)
{
    auto answer = r.t.cat.OnWrite;
    r.t.cat.OnWrite = [&r, answer, b](const QByteArray& bytes) {
        if (bytes == QByteArray::fromHex("00000000F7"))
            r.t.cat.Feed(QByteArray(1, static_cast<char>(b)));
        else
            answer(bytes);
    };
}

// Answers the family's status requests in turn with these bytes, each at once
// or ms late, and what follows it (a stray byte) later still; the last one
// answers every further request.
struct StatusReply {
    uint8_t byte;
    int lateMs = 0;
    int strayAfterMs = 0;
};
void FamilyRepliesInTurn(SimRig& r, QList<StatusReply> replies)
{
    auto answer = r.t.cat.OnWrite;
    r.t.cat.OnWrite = [&r, answer, replies](const QByteArray& bytes) mutable {
        if (bytes != QByteArray::fromHex("00000000F7")) {
            answer(bytes);
            return;
        }
        const StatusReply next = replies.size() > 1 ? replies.takeFirst() : replies.first();
        const QByteArray b(1, static_cast<char>(next.byte));
        if (next.lateMs > 0)
            r.t.pump.AfterMs(next.lateMs, [&r, b] { r.t.cat.Feed(b); });
        else
            r.t.cat.Feed(b);
        if (next.strayAfterMs > 0)
            r.t.pump.AfterMs(next.strayAfterMs, [&r] { r.t.cat.Feed(QByteArray(1, '\x05')); });
    };
}

TEST(ReadStatusFlags, TheFt817FamilysTransmitAndSplit)
{
    const struct {
        RigModelId model;
        uint8_t reply;
        bool splitBefore;
        bool skip;
        const char* tx;  // "red" or "white"
        bool splitAfter;
    } cases[] = {
        {RigModelId::FT817, 0xFF, true, true, "white", true},
        {RigModelId::FT817, 0x2F, false, false, "red", true},
        {RigModelId::FT817, 0x0F, true, false, "red", false},
        {RigModelId::FT847, 0x2F, false, false, "red", false},
        {RigModelId::FT857, 0x40, true, true, "white", true},
        {RigModelId::FT857, 0x40, true, false, "red", false},
        {RigModelId::FT817ND, 0x90, true, false, "white", true},
        {RigModelId::FT897D, 0x7F, false, false, "red", true},
    };
    for (const auto& c : cases) {
        SimRig r(c.model);
        FamilyReplies(r, c.reply);
        r.st.form1.chkSplit.value = c.splitBefore ? 1 : 0;
        r.st.rig.SkipNextTxStatus = c.skip;
        ReadStatusFlags(r.app);
        EXPECT_EQ(r.st.form1.lblTX.back,
                  QLatin1String(c.tx) == QLatin1String("red") ? Colours::Red : Colours::White)
            << int(c.reply);
        EXPECT_EQ(r.st.form1.chkSplit.Checked(), c.splitAfter) << int(c.reply);
        EXPECT_FALSE(r.st.rig.SkipNextTxStatus);
        // The read-back's own change runs the box's click with the mark set; no split request.
        EXPECT_EQ(r.t.up.calls.count(QStringLiteral("chkSplit_Click")),
                  c.splitBefore != c.splitAfter ? 1 : 0);
        EXPECT_FALSE(r.st.rig.SplitSetByProgram);
        EXPECT_FALSE(r.st.req.PendingSplit);
    }
}

TEST(ReadStatusFlags, TheSplitBoxClickSeesTheReadBacksMark)
{
    SimRig r(RigModelId::FT817);
    FamilyReplies(r, 0x2F);
    bool marked = false;
    r.t.up.splitClick = [&] { marked = r.st.rig.SplitSetByProgram; };
    ReadStatusFlags(r.app);
    EXPECT_TRUE(marked);
}

TEST(ReadStatusFlags, AClosedPortOrSilenceChangesNothing)
{
    for (bool closes : {false, true}) {
        SimRig r(RigModelId::FT817);
        r.sim->transmitting = true;
        r.st.form1.chkSplit.value = 1;
        r.st.form1.lblTX.back = Colours::White;
        if (closes)
            r.t.pump.AtPass(1, [&r] { r.t.cat.Close(); });
        else
            r.sim->answer = Answer::Silent;
        ReadStatusFlags(r.app);
        EXPECT_EQ(r.st.form1.lblTX.back, Colours::White) << closes;
        EXPECT_TRUE(r.st.form1.chkSplit.Checked()) << closes;
    }
}

// A reply is taken the moment it is whole, so noise just before it passes for
// it. Transmit that the program did not key therefore shows only when a second
// request says it too and nothing follows that reply within the reply's time;
// receive shows at once, and so does transmit while the program keys the radio
// or the lamp is red already.
TEST(ReadStatusFlags, TransmitTheProgramDidNotKeyIsAskedForAgainBeforeItShows)
{
    const struct {
        const char* name;
        QList<StatusReply> replies;
        bool keyedByProgram;
        bool redBefore;
        QStringList wire;
        bool red;
    } cases[] = {
        {"keyed at the microphone",
         {{0x2F}},
         false,
         false,
         {"00 00 00 00 F7", "< 2F", "00 00 00 00 F7", "< 2F"},
         true},
        {"noise, then the radio's receive",
         {{0x24, 0, 0}, {0xFF}},
         false,
         false,
         {"00 00 00 00 F7", "< 24", "00 00 00 00 F7", "< FF"},
         false},
        {"noise, the radio's own reply late",
         {{0x24}, {0xFF, 20}},
         false,
         false,
         {"00 00 00 00 F7", "< 24", "00 00 00 00 F7", "< FF"},
         false},
        {"a byte after the second reply",
         {{0x2F}, {0x2F, 0, 300}},
         false,
         false,
         {"00 00 00 00 F7", "< 2F", "00 00 00 00 F7", "< 2F"},
         false},
        {"keyed by the program", {{0x2F}}, true, false, {"00 00 00 00 F7", "< 2F"}, true},
        {"red already", {{0x2F}}, false, true, {"00 00 00 00 F7", "< 2F"}, true},
        {"receive", {{0xFF}}, false, true, {"00 00 00 00 F7", "< FF"}, false},
    };
    for (const auto& c : cases) {
        SimRig r(RigModelId::FT817);
        FamilyRepliesInTurn(r, c.replies);
        r.st.req.Transmitting = c.keyedByProgram;
        r.st.form1.lblTX.back = c.redBefore ? Colours::Red : Colours::White;
        ReadStatusFlags(r.app);
        EXPECT_EQ(r.Wire(), c.wire) << c.name;
        EXPECT_EQ(r.st.form1.lblTX.back, c.red ? Colours::Red : Colours::White) << c.name;
    }
}

// The wait for the second reply's time ends at once when the operator asks to
// receive or transmit, or the window closes: the lamp stays white.
TEST(ReadStatusFlags, ARequestInsideTheWaitForTheSecondReplyEndsItAtOnce)
{
    const std::function<void(ProgramState&)> requests[] = {
        [](ProgramState& st) { st.req.PendingPttOff = true; },
        [](ProgramState& st) { st.req.PendingPttOn = true; },
        [](ProgramState& st) { st.req.CloseRequested = true; },
    };
    for (const auto& request : requests) {
        SimRig r(RigModelId::FT857);
        FamilyRepliesInTurn(r, {{0x2F}});
        const uint32_t start = r.t.clock.now;
        r.t.pump.AtPass(4, [&r, &request] { request(r.st); });
        ReadStatusFlags(r.app);
        EXPECT_EQ(r.st.form1.lblTX.back, Colours::White);
        EXPECT_LT(r.t.clock.now - start, 50u);
        EXPECT_FALSE(r.st.link.ReceiveInProgress);
    }
}

TEST(ReadStatusFlags, Ft450AcceptsOnlyATransmitReply)
{
    const struct {
        const char* reply;
        const char* lamp;  // "red", "white" or "" for unchanged
    } cases[] = {{"TX0;", "white"}, {"TX1;", "red"}, {"TX2;", "red"}, {"BY10;", ""}, {"TX;", ""}};
    for (const auto& c : cases) {
        SimRig r(RigModelId::FT450);
        r.Sim<Ft450Sim>().replyTo.insert(QStringLiteral("TX;"), QString::fromLatin1(c.reply));
        r.st.form1.lblTX.back = Colours::Pink;
        ReadStatusFlags(r.app);
        const QString lamp = QString::fromLatin1(c.lamp);
        EXPECT_EQ(r.st.form1.lblTX.back, lamp == QLatin1String("red")     ? Colours::Red
                                         : lamp == QLatin1String("white") ? Colours::White
                                                                          : Colours::Pink)
            << c.reply;
        EXPECT_EQ(r.st.link.ReceiveResyncPending, lamp.isEmpty()) << c.reply;
    }
}

TEST(ReadStatusFlags, Ft1000MpFlagsAndTheVfoOrMemoryCaption)
{
    const struct {
        bool split, transmitting, pendingSplit;
        uint8_t memoryMode;
        const char* caption;
    } cases[] = {
        {true, true, true, 0x60, "VFO"},  // the split request waits: the box is left alone
        {true, false, false, 0x80, "GEN"},
        {false, false, false, 0x50, "M Tune"},
        {false, false, false, 0x00, "before"},
    };
    for (const auto& c : cases) {
        SimRig r(RigModelId::FT1000MP);
        auto& sim = r.Sim<Ft1000MpSim>();
        sim.split = c.split;
        sim.transmitting = c.transmitting;
        sim.memoryMode = c.memoryMode;
        r.st.req.PendingSplit = c.pendingSplit;
        r.st.form1.lblRigMode.caption = QStringLiteral("before");
        ReadStatusFlags(r.app);
        EXPECT_EQ(r.Wire().value(0), QStringLiteral("00 00 00 01 FA"));
        EXPECT_EQ(r.st.form1.chkSplit.Checked(), c.split && !c.pendingSplit) << c.caption;
        EXPECT_EQ(r.st.form1.lblTX.back, c.transmitting ? Colours::Red : Colours::White);
        EXPECT_EQ(r.st.form1.lblRigMode.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(r.st.rig.FT1000MPStatusBytes[1], c.memoryMode);
    }
}

TEST(ReadStatusFlags, Ft920PanelLampsTunerAndSplit)
{
    SimRig r(RigModelId::FT920);
    auto& sim = r.Sim<Ft920Sim>();
    const Form1Controls& f = r.st.form1;
    // Receiving on VFO A, transmitting on B: split; fast tuning before fine.
    sim.split = true;
    sim.fastTuning = true;
    sim.fineTuning = true;
    sim.tunerIn = true;
    sim.antennaB = true;
    sim.receiveAntenna = true;
    ReadStatusFlags(r.app);
    EXPECT_EQ(f.ledVFOaTX.back, Colours::LightGrey);
    EXPECT_EQ(f.ledVFObTX.back, Colours::Red);
    EXPECT_EQ(f.ledVFOaRX.back, Colours::Green);
    EXPECT_EQ(f.ledVFObRX.back, Colours::LightGrey);
    EXPECT_TRUE(f.chkSplit.Checked());
    EXPECT_EQ(f.lblTune.caption, QStringLiteral(" F A S T"));
    EXPECT_EQ(f.cmdFT920Tuner.back, Colours::LightGreen);
    EXPECT_EQ(f.lblAnt.caption, QStringLiteral("B"));
    EXPECT_TRUE(f.lblRXant.visible);
    EXPECT_EQ(f.lblRigMode.caption, QStringLiteral("VFO"));

    // Both on VFO B: not split.
    sim.split = false;
    sim.onB = true;
    sim.fastTuning = false;
    sim.tunerIn = false;
    sim.receiveAntenna = false;
    ReadStatusFlags(r.app);
    EXPECT_EQ(f.ledVFObTX.back, Colours::Red);
    EXPECT_EQ(f.ledVFObRX.back, Colours::Green);
    EXPECT_FALSE(f.chkSplit.Checked());
    EXPECT_EQ(f.lblTune.caption, QStringLiteral(" F I N E"));
    EXPECT_EQ(f.cmdFT920Tuner.back, Colours::White);
    EXPECT_FALSE(f.lblRXant.visible);

    // A port closed during the wait: the store is zeroed and the caption emptied, the lamps stay.
    r.t.pump.AtPass(1, [&r] { r.t.cat.Close(); });
    ReadStatusFlags(r.app);
    EXPECT_EQ(r.st.rig.FT920StatusBytes, (std::array<uint8_t, 8>{}));
    EXPECT_TRUE(f.lblRigMode.caption.isEmpty());
    EXPECT_EQ(f.ledVFObTX.back, Colours::Red);
}

TEST(ReadPanelStatus, Ft897AndFt857PairsAndTheVfoOrMemoryCaption)
{
    const struct {
        uint8_t b68;
        const char* caption;
        bool vfoA;
    } cases[] = {{0x81, "VFO B", false},
                 {0x80, "VFO A", true},
                 {0x44, "QMB", true},
                 {0x22, "MTQMB", true},
                 {0x00, "before", true}};
    for (const auto& c : cases) {
        SimRig r(RigModelId::FT897);
        auto& sim = r.Sim<Ft817Sim>();
        sim.SetEeprom(0x68, c.b68);
        sim.SetEeprom(0x69, 0x11);
        sim.SetEeprom(0x6A, 0x20);
        sim.SetEeprom(0x6B, 0x22);
        sim.SetEeprom(0xA8, 0x13);
        sim.SetEeprom(0xA9, 0x02);
        r.st.form1.lblRigMode.caption = QStringLiteral("before");
        ReadFT897PanelStatus(r.app);
        EXPECT_EQ(r.Wire(),
                  (QStringList{"00 68 00 00 BB",
                               QStringLiteral("< %1 11").arg(c.b68, 2, 16, QLatin1Char('0')).toUpper(),
                               "00 6A 00 00 BB", "< 20 22", "00 A8 00 00 BB", "< 13 02"}));
        EXPECT_EQ(r.st.rig.FT897StatusBytes, (std::array<uint8_t, 6>{c.b68, 0x11, 0x20, 0x22, 0x13, 0x02}));
        EXPECT_EQ(r.st.form1.lblRigMode.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(r.st.rig.VfoASelected, c.vfoA);
        EXPECT_FALSE(r.st.link.CommError);
    }
    // A pair that times out keeps its old bytes, and so does the pair read after
    // it, while the reply given up on may still come; CommError is that of the
    // last read.
    SimRig r(RigModelId::FT857D);
    r.st.rig.FT857StatusBytes = {1, 2, 3, 4, 5, 6};
    auto answer = r.t.cat.OnWrite;
    r.t.cat.OnWrite = [answer](const QByteArray& b) {
        if (b != QByteArray::fromHex("006A0000BB"))
            answer(b);
    };
    ReadFT857PanelStatus(r.app);
    EXPECT_EQ(r.st.rig.FT857StatusBytes[2], 3);
    EXPECT_EQ(r.st.rig.FT857StatusBytes[3], 4);
    EXPECT_EQ(r.st.rig.FT857StatusBytes[4], 5);
    EXPECT_FALSE(r.st.link.CommError);
    // Once it is taken for lost and three exchanges came clean, the pairs are read.
    auto& sim = r.Sim<Ft817Sim>();
    const uint8_t eeprom[] = {0x68, 0x6A, 0xA8};
    for (int i = 0; i < 3; ++i) {
        sim.SetEeprom(eeprom[i], static_cast<uint8_t>(0x31 + 2 * i));
        sim.SetEeprom(eeprom[i] + 1, static_cast<uint8_t>(0x32 + 2 * i));
    }
    r.t.cat.OnWrite = answer;
    r.t.clock.now += 1500;
    // It is taken for lost at the third clean exchange since the time-out (the
    // second pair read then), which starts the run again: the pairs are read
    // from the third clean exchange after that on.
    ReadFT857PanelStatus(r.app);
    EXPECT_EQ(r.st.rig.FT857StatusBytes, (std::array<uint8_t, 6>{0x80, 0x00, 3, 4, 5, 6}));
    ReadFT857PanelStatus(r.app);
    EXPECT_EQ(r.st.rig.FT857StatusBytes, (std::array<uint8_t, 6>{0x80, 0x00, 0x33, 0x34, 0x35, 0x36}));
    ReadFT857PanelStatus(r.app);
    EXPECT_EQ(r.st.rig.FT857StatusBytes, (std::array<uint8_t, 6>{0x31, 0x32, 0x33, 0x34, 0x35, 0x36}));
}

TEST(ReadFT817AgcSetting, TheAgcOptionIsSelectedWithItsMarkOnlyWhenItChanges)
{
    SimRig r(RigModelId::FT817);
    r.Sim<Ft817Sim>().SetEeprom(0x57, 0x06);
    r.st.form1.mnuFT817AGCmonitor.value = 1;
    r.st.form1.optFT817AGC[0].value = 1;
    ReadStatusFlags(r.app);
    EXPECT_EQ(r.Wire().value(0), QStringLiteral("00 56 00 00 BB"));
    EXPECT_TRUE(r.st.form1.optFT817AGC[2].Checked());
    EXPECT_FALSE(r.st.form1.optFT817AGC[0].Checked());
    EXPECT_FALSE(r.st.rig.FT817AgcUpdating);
    EXPECT_FALSE(r.st.req.PendingFT817Agc);
    ReadStatusFlags(r.app);
    EXPECT_TRUE(r.st.form1.optFT817AGC[2].Checked());
}

}  // namespace
