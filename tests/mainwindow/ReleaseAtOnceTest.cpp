/*
 * Checks what ReleaseAtOnce sends and what it leaves behind when the program has to let go of the
 * radio at once. The tests connect a model through OnRig, bring the state into the situation of
 * interest, call ReleaseAtOnce and then read the recorded frames, port events and stored Status.
 * The order they hold it to is receive first where a transmit may be up, then the model's closing
 * frame if it has one, then the close of the port. The recorders keep adding up, so they are
 * cleared or their counts noted before the call.
 */
#include "mainwindow/Connect.h"
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"
#include "support/RigFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::OffRig;

// A radio switched on through the box, its wire and the store's writes cleared.
struct OnRig : OffRig {
    explicit OnRig(RigModelId model, const char* autoPowerOff = "N") : OffRig(model)
    {
        st.form1.sldSmeterDelay.value = 0;
        st.cfg.AutoPowerOff = QLatin1String(autoPowerOff);
        SwitchOn();
        ClearWire();
        t.store.writes.clear();
    }
};

TEST(ReleaseAtOnce, SendsWhatTheReleaseSendsReadsNothingAndLeavesThePortClosedAndTheRecordInActive)
{
    struct Case {
        RigModelId model;
        bool transmitting;
        const char* autoPowerOff;
        QStringList wire;
    };
    // FT847 shows the two parts apart: idle it gets only the frame ending in 80, transmitting it
    // gets 88 first and 80 after it. FRG100 gets a frame only with AutoPowerOff at "Y", and FT450
    // takes text, so its receive is TX0;.
    const Case cases[] = {
        {RigModelId::FT817, false, "N", {}},
        {RigModelId::FT817, true, "N", {"00 00 00 00 88"}},
        {RigModelId::FT857D, true, "N", {"00 00 00 00 88"}},
        {RigModelId::FT847, false, "N", {"00 00 00 00 80"}},
        {RigModelId::FT847, true, "N", {"00 00 00 00 88", "00 00 00 00 80"}},
        {RigModelId::FT920, true, "N", {"00 00 00 00 0F"}},
        {RigModelId::FT1000MP, true, "N", {"00 00 00 00 0F"}},
        {RigModelId::FT450, false, "N", {}},
        {RigModelId::FT450, true, "N", {"TX0;"}},
        {RigModelId::VR5000, false, "N", {"00 00 00 00 80"}},
        {RigModelId::FRG100, false, "N", {}},
        {RigModelId::FRG100, false, "Y", {"00 00 00 00 20"}},
    };
    for (const Case& c : cases) {
        OnRig r(c.model, c.autoPowerOff);
        const std::string name = r.st.rig.RigType.toStdString() + (c.transmitting ? " transmitting" : "");
        ASSERT_TRUE(r.t.cat.IsOpen()) << name;
        if (c.transmitting) {
            PttOn(r.app);
            ASSERT_TRUE(r.st.req.Transmitting) << name;
            // Keying writes frames of its own, which would otherwise count as part of the release.
            r.ClearWire();
        }
        // The connect may have moved both counters already, so the checks compare with these
        // values and not with zero.
        const int passes = r.t.pump.passes;
        const int syncs = r.t.store.syncCount;
        r.t.cat.events.clear();

        ReleaseAtOnce(r.app);

        // Nothing is read back, and no event runs inside: the release comes from
        // wherever the program was.
        EXPECT_EQ(r.Sent(), c.wire) << name;
        EXPECT_EQ(r.t.pump.passes, passes) << name;
        // A case may have no simulated radio behind it, so the pointer is tested before its state
        // is read.
        if (c.transmitting && r.sim) {
            EXPECT_FALSE(r.sim->transmitting) << name;
        }
        EXPECT_FALSE(r.t.cat.IsOpen()) << name;
        // back() on an empty list is undefined, so this check must end the test and not just
        // record a failure.
        ASSERT_FALSE(r.t.cat.events.isEmpty()) << name;
        EXPECT_EQ(r.t.cat.events.back(), QStringLiteral("close")) << name;
        EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive")) << name;
        EXPECT_EQ(r.t.store.syncCount, syncs + 1) << name;
    }
}

TEST(ReleaseAtOnce, AKeyingFrameOnItsWayOrAReceiveOwedIsAnsweredWithReceive)
{
    struct Case {
        const char* name;
        void (*set)(ProgramState&);
    };
    // Each setter gives a single sign that the radio may be transmitting. One sign alone must
    // bring the 88 frame, since an idle FT847 gets 80 only.
    const Case cases[] = {
        {"keying frame out", [](ProgramState& st) { st.link.KeyingFrame = true; }},
        {"transmit asked for", [](ProgramState& st) { st.req.PendingPttOn = true; }},
        {"receive owed", [](ProgramState& st) { st.req.PendingPttOff = true; }},
        {"button shows transmit", [](ProgramState& st) { st.form1.cmdTxRx.back = Colours::Red; }},
    };
    for (const Case& c : cases) {
        OnRig r(RigModelId::FT847);
        c.set(r.st);
        ReleaseAtOnce(r.app);
        EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 88", "00 00 00 00 80"})) << c.name;
    }
}

TEST(ReleaseAtOnce, ALineThatTakesNothingHoldsItUpOnlyForItsBoundsAndThePortStillCloses)
{
    OnRig r(RigModelId::FT847);
    // A frame of the poll stuck in the port, and nothing that leaves from now on.
    r.t.cat.neverDrains = true;
    r.t.cat.pendingOut = 5;
    QList<int> waits;
    r.t.cat.OnDrainWait = [&](int ms) { waits << ms; };

    ReleaseAtOnce(r.app);

    // Two separate waits, first for the old bytes to leave and then for the release's own frame.
    // Both run out here, so the delay is bounded by the sum of the two limits.
    EXPECT_EQ(waits, (QList<int>{kReleaseBacklogMs, kReleaseWireMs}));
    EXPECT_EQ(r.Wire(), QStringList{"00 00 00 00 80"});
    EXPECT_FALSE(r.t.cat.IsOpen());
    EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
}

TEST(ReleaseAtOnce, EveryPttLineGoesLowBeforeTheFramesAndTheExtraPortCloses)
{
    OnRig r(RigModelId::FT847);
    r.st.cfg.ExtraPttPortEnabled = true;
    r.st.cfg.ExtraPttPortPins = 2;
    r.t.ptt.Open();
    r.t.ptt.SetRts(true);
    r.t.ptt.SetDtr(true);
    r.t.cat.SetRts(true);
    // Set directly and not through PttOn, so that no keying frame or line event mixes with those
    // of the release.
    r.st.req.Transmitting = true;
    r.t.ptt.events.clear();
    r.t.cat.events.clear();
    QStringList linesAtFirstFrame;
    r.t.cat.OnWrite = [&](const QByteArray&) {
        // Only the first write takes the snapshot, so it holds just the line changes made before
        // any frame. The "|" parts the extra port's events from the CAT port's.
        if (linesAtFirstFrame.isEmpty())
            linesAtFirstFrame = r.t.ptt.events + QStringList{"|"} + r.t.cat.events;
    };

    ReleaseAtOnce(r.app);

    EXPECT_EQ(linesAtFirstFrame, (QStringList{"RTS=0", "DTR=0", "|", "RTS=0"}));
    // The second DTR and RTS pair comes after the first frame, as the port is closed.
    EXPECT_EQ(r.t.ptt.events, (QStringList{"RTS=0", "DTR=0", "DTR=0", "RTS=0", "close"}));
    EXPECT_EQ(r.t.cat.events, (QStringList{"RTS=0", "DTR=0", "RTS=0", "close"}));
    EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 88", "00 00 00 00 80"}));
}

TEST(ReleaseAtOnce, APortAlreadyClosedGetsNothingAndTheRecordStillSaysInActive)
{
    OnRig r(RigModelId::FT847);
    r.t.cat.Close();
    r.ClearWire();
    ReleaseAtOnce(r.app);
    EXPECT_TRUE(r.Wire().isEmpty());
    // Still the one open of the connect: the release does not reopen a closed port to send its
    // frames.
    EXPECT_EQ(r.t.cat.openCount, 1);
    EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
}

}  // namespace
}  // namespace tarvik
