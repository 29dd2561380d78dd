/*
 * Drives the VFO commands against a simulated rig and compares the exact frames on the wire, then
 * checks the program's state and what the simulator ended up with. A test raises a request or
 * fills the tune target, calls the command and expects the request to be gone, whether it was
 * carried out or refused. Some commands leave the rest to another: a VR-5000 toggle leaves a
 * pending tune, and SetSplitFrequencies leaves a split request that SetSplit sends. Frequencies
 * count steps of 10 Hz, and wire entries that begin with "<" are the rig's answers.
 */
#include "rig/RigModel.h"
#include "rig/TuneCommands.h"
#include "rig/VfoCommands.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A split memory as the grid's GoTo leaves it: transmit 145.000 FM, receive 145.600 FM.
void SplitMemory(SimRig& r, Frequency tx = 14500000, Frequency rx = 14560000)
{
    // The mode is FM on both halves, so a test that must tell the halves apart by mode overwrites
    // these texts afterwards.
    TuneTarget& tt = r.st.tune;
    tt.SplitTxFreq = tx;
    tt.SplitTxMode = QStringLiteral("FM");
    tt.SplitRxFreq = rx;
    tt.SplitRxMode = QStringLiteral("FM");
    // SetSplitFrequencies takes this flag down even when it refuses the memory or the rig is busy,
    // so a refused request is dropped and not tried again later.
    tt.PendingSplitMemory = true;
}

}  // namespace

// The FT-817 family has one flip command that names no VFO, so both toggles send the same frame.
// The FT-450, FT-920 and FT-1000MP are told which VFO to use, so the second toggle depends on
// VfoASelected having been updated by the first.
TEST(ToggleVfo, EachModelsFormAndTheVfoItLeavesInUse)
{
    struct Case {
        RigModelId model;
        QStringList first;
        QStringList second;
    };
    // The single 00 is the byte the FT-817 family answers to a command; the FT-920 and FT-1000MP
    // frames below get no answer.
    const QStringList ft817 = {"00 00 00 00 81", "< 00"};
    const Case cases[] = {
        {RigModelId::FT817, ft817, ft817},
        {RigModelId::FT857D, ft817, ft817},
        {RigModelId::FT897, ft817, ft817},
        {RigModelId::FT450, {"VS1;"}, {"VS0;"}},
        {RigModelId::FT920, {"00 00 00 01 05"}, {"00 00 00 00 05"}},
        {RigModelId::FT1000MP, {"00 00 00 01 05"}, {"00 00 00 00 05"}},
        {RigModelId::FT847, {}, {}},
        {RigModelId::FRG100, {}, {}},
    };
    for (const Case& c : cases) {
        SimRig r(c.model);
        const char* name = ModelOf(c.model).name;
        // An empty list stands for a model without a toggle command: the request is still
        // consumed, but VFO A must stay in use in the program and in the simulator.
        const bool changes = !c.first.isEmpty();
        r.st.req.PendingVfoToggle = true;
        ToggleVfo(r.app);
        EXPECT_FALSE(r.st.req.PendingVfoToggle) << name;
        EXPECT_EQ(r.Sent(), c.first) << name;
        EXPECT_EQ(r.st.rig.VfoASelected, !changes) << name;
        EXPECT_EQ(r.sim->onB, changes) << name;
        // Without this the second comparison would also see the frames of the first toggle.
        r.ClearWire();
        ToggleVfo(r.app);
        EXPECT_EQ(r.Sent(), c.second) << name;
        EXPECT_TRUE(r.st.rig.VfoASelected) << name;
        EXPECT_FALSE(r.sim->onB) << name;
    }
    // The FT-450 also shows the VFO in use on the form, so the label and the stored letter have to
    // follow the toggle.
    SimRig ft450(RigModelId::FT450);
    ToggleVfo(ft450.app);
    EXPECT_EQ(ft450.st.form1.lblRigMode.caption, "VFO B");
    EXPECT_EQ(ft450.st.rig.CurrentVfoLetter, "B");
}

TEST(ToggleVfo, RefusedWhileTransmittingScanningOrSweepingUnpaused)
{
    // The rounds are 0 transmitting, 1 scanning, 2 a running sweep and 3 a sweep that is running
    // but paused. SpectrumRunning stays set in round 3, so it is the pause flag alone that lets
    // the toggle through.
    for (int busy = 0; busy < 4; ++busy) {
        SimRig r(RigModelId::FT817);
        Requests& req = r.st.req;
        req.Transmitting = busy == 0;
        req.Scanning = busy == 1;
        req.SpectrumRunning = busy >= 2;
        req.SpectrumPaused = busy == 3;
        req.PendingVfoToggle = true;
        ToggleVfo(r.app);
        // A refused toggle is forgotten; otherwise it would fire by surprise once the transmission
        // or scan ends.
        EXPECT_FALSE(req.PendingVfoToggle) << busy;
        EXPECT_EQ(r.Wire(), busy == 3 ? QStringList({"00 00 00 00 81", "< 00"}) : QStringList()) << busy;
    }
}

// ToggleVfo sends nothing itself on this model. It puts the other receiver's channel in the tune
// target and raises PendingTune, and the following SetFreqAndMode tunes whichever receiver
// VfoASelected names.
TEST(ToggleVfo, Vr5000RetunesTheReceiverNowInUse)
{
    SimRig r(RigModelId::VR5000);
    RigState& rs = r.st.rig;
    // Connected as the program does it: the last frequency and mode go to the main receiver.
    r.st.tune.TargetFreq = 14557500;
    r.st.tune.TargetMode = QStringLiteral("FM");
    SetFreqAndMode(r.app, r.st.tune.TargetFreq, r.st.tune.TargetMode);
    // SetFreqAndMode has to remember the main receiver's channel, because both toggles below draw
    // on it.
    ASSERT_EQ(rs.VfoAFreq, 14557500);
    r.ClearWire();

    // The sub receiver was never tuned: it takes the main receiver's channel.
    ToggleVfo(r.app);
    EXPECT_FALSE(rs.VfoASelected);
    EXPECT_EQ(r.st.form1.cmdVFOtoggle.caption, "VFO B");
    EXPECT_TRUE(r.st.tune.PendingTune);
    // The frame belongs to the tune that follows, so the wire is still empty here.
    EXPECT_TRUE(r.Wire().isEmpty());
    SetFreqAndMode(r.app, r.st.tune.TargetFreq, r.st.tune.TargetMode);
    // The first four bytes are the count of 10 Hz steps in binary, high byte first: 0x00DE213C is
    // 14557500, or 145.575 MHz.
    EXPECT_EQ(r.Wire(), QStringList{"00 DE 21 3C 31"});
    // A stored channel that began with .00000 would mean that the sub receiver was remembered at 0
    // Hz and not at the channel it took over.
    EXPECT_FALSE(r.st.cfg.VR5000LastFreqMode.startsWith(QLatin1String(".00000")))
        << r.st.cfg.VR5000LastFreqMode.toStdString();

    // Back to the main receiver with the channel it remembers.
    rs.VfoBFreq = 14600000;
    // The sub receiver gets a different channel, 146.000 MHz AM, so that the checks below would
    // notice if the toggle offered the wrong receiver's memory.
    rs.VfoBMode = QStringLiteral("AM");
    ToggleVfo(r.app);
    EXPECT_TRUE(rs.VfoASelected);
    EXPECT_EQ(r.st.form1.cmdVFOtoggle.caption, "VFO A");
    EXPECT_EQ(r.st.tune.TargetFreq, 14557500);
    // The main receiver was tuned with FM, yet its channel comes back with the mode FMN.
    EXPECT_EQ(r.st.tune.TargetMode, "FMN");

    // Neither receiver tuned: only the caption and the receiver in use change.
    SimRig fresh(RigModelId::VR5000);
    // The target holds a frequency that belongs to neither receiver; it must survive, since there
    // is no remembered channel to replace it.
    fresh.st.tune.TargetFreq = 7000000;
    ToggleVfo(fresh.app);
    EXPECT_FALSE(fresh.st.rig.VfoASelected);
    EXPECT_EQ(fresh.st.form1.cmdVFOtoggle.caption, "VFO B");
    EXPECT_FALSE(fresh.st.tune.PendingTune);
    EXPECT_EQ(fresh.st.tune.TargetFreq, 7000000);
}

// The other VFO is selected, given the shown frequency and the mode, and the first VFO is selected
// again, so the one in use does not change. The FT-450 does the whole copy with a single command.
TEST(EqualiseVfos, TheShownChannelGoesToTheOtherVfoWithItsMode)
{
    SimRig r(RigModelId::FT920);
    // Read without its dots, the text is the count of 10 Hz steps: 14.200.00 gives 1420000.
    r.st.rig.FrequencyDisplayText = QStringLiteral("14.200.00");
    r.st.form1.txtVfoA.caption.clear();  // not read: the display text is
    r.st.form1.txtMode.caption = QStringLiteral(" USB ");
    // The mode already counts as sent, but that was to VFO A. The mode frame must go out all the
    // same, or VFO B would keep its old mode.
    r.st.tune.LastModeSent = QStringLiteral("USB");
    r.st.tune.LastToneKey = QStringLiteral("000");
    r.st.req.PendingVfoEqual = true;
    EqualiseVfos(r.app);
    EXPECT_FALSE(r.st.req.PendingVfoEqual);
    // Select B, USB, 14.200 MHz, select A. The FT-920 takes the frequency digits with the lowest
    // pair first, so 01 42 00 00 travels as 00 00 42 01, and 8A addresses VFO B where 0A addresses
    // VFO A.
    EXPECT_EQ(r.Wire(),
              (QStringList{"00 00 00 01 05", "00 00 00 01 0C", "00 00 42 01 8A", "00 00 00 00 05"}));
    EXPECT_EQ(r.sim->freqB, 1420000);
    EXPECT_EQ(r.sim->modeB, 1);
    EXPECT_TRUE(r.st.rig.VfoASelected);

    SimRig ft817(RigModelId::FT817);
    ft817.st.rig.FrequencyDisplayText = QStringLiteral("145.500.00");
    ft817.st.form1.txtMode.caption = QStringLiteral("FM");
    EqualiseVfos(ft817.app);
    // Flip, FM, 145.500 MHz, tone off, flip back. The digits go highest pair first here, and the
    // answer to one command stands before the next command.
    EXPECT_EQ(ft817.Wire(), (QStringList{"00 00 00 00 81", "< 00", "08 00 00 00 07", "< 00", "14 55 00 00 01",
                                         "< 00", "8A 00 00 00 0A", "< 00", "00 00 00 00 81", "< 00"}));
    EXPECT_EQ(ft817.sim->freqB, 14550000);

    SimRig ft450(RigModelId::FT450);
    ft450.st.rig.FrequencyDisplayText = QStringLiteral("14.200.00");
    EqualiseVfos(ft450.app);
    EXPECT_EQ(ft450.Text(), QStringList{"VV;"});
}

// A display text counts as a frequency when it has both dots and is not zero, so 14.200 and
// .000.00 are turned down. The last two cases have a good text and fail on the switch and on the
// transmitter.
TEST(EqualiseVfos, NothingWithoutAShownFrequencyOrWhileOffOrBusy)
{
    struct Case {
        const char* shown;
        bool on;
        bool transmitting;
    };
    for (const Case& c : {Case{"", true, false}, Case{"14.200", true, false}, Case{".000.00", true, false},
                          Case{"14.200.00", false, false}, Case{"14.200.00", true, true}}) {
        SimRig r(RigModelId::FT920);
        r.st.rig.FrequencyDisplayText = QString::fromLatin1(c.shown);
        r.st.form1.chkOnOff.value = c.on ? 1 : 0;
        r.st.req.Transmitting = c.transmitting;
        r.st.req.PendingVfoEqual = true;
        EqualiseVfos(r.app);
        EXPECT_FALSE(r.st.req.PendingVfoEqual) << c.shown;
        EXPECT_TRUE(r.Wire().isEmpty()) << c.shown;
        // The refusal is silent: the operator gets no message box.
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty()) << c.shown;
    }
}

// Switching the sub receiver off also makes the main receiver the one in use and asks for a tune
// to its remembered channel. That tune is left pending; the only frame sent here is the
// switch-off.
TEST(SwitchOffVfoB, Vr5000SubReceiverOffAndBackToTheMainChannel)
{
    SimRig r(RigModelId::VR5000);
    r.st.rig.VfoASelected = false;
    r.st.rig.VfoAFreq = 14557500;
    r.st.rig.VfoAMode = QStringLiteral("FM");
    r.st.form1.cmdVFOtoggle.caption = QStringLiteral("VFO B");
    r.st.req.PendingVfoBOff = true;
    SwitchOffVfoB(r.app);
    EXPECT_FALSE(r.st.req.PendingVfoBOff);
    // This is the opcode that tunes the sub receiver, with a frequency of zero.
    EXPECT_EQ(r.Wire(), QStringList{"00 00 00 00 31"});
    EXPECT_EQ(r.sim->log, QStringList{"sub off"});
    EXPECT_EQ(r.st.form1.cmdVFOtoggle.caption, "VFO A");
    EXPECT_TRUE(r.st.rig.VfoASelected);
    EXPECT_TRUE(r.st.tune.PendingTune);
    EXPECT_EQ(r.st.tune.TargetFreq, 14557500);
    EXPECT_EQ(r.st.tune.TargetMode, "FM");

    // The main receiver never tuned: the sub receiver goes off, no 0 Hz tune follows.
    SimRig fresh(RigModelId::VR5000);
    SwitchOffVfoB(fresh.app);
    // The frame goes out although VFO A was already in use, so the command does not depend on what
    // the program believes about the sub receiver.
    EXPECT_EQ(fresh.Wire(), QStringList{"00 00 00 00 31"});
    EXPECT_FALSE(fresh.st.tune.PendingTune);
}

// The request is consumed in both rounds, but only the paused sweep lets the one frame out.
TEST(SwitchOffVfoB, RunsDuringAPausedSweepOnly)
{
    for (bool paused : {false, true}) {
        SimRig r(RigModelId::VR5000);
        r.st.req.SpectrumRunning = true;
        r.st.req.SpectrumPaused = paused;
        r.st.req.PendingVfoBOff = true;
        SwitchOffVfoB(r.app);
        EXPECT_FALSE(r.st.req.PendingVfoBOff);
        EXPECT_EQ(r.Wire().size(), paused ? 1 : 0);
    }
}

// The tick box says which way to switch and the request flag says that there is something to do.
// Models with empty lists consume the request and send nothing.
TEST(SetSplit, OnAndOffInEachModelsForm)
{
    struct Case {
        RigModelId model;
        QStringList on;
        QStringList off;
    };
    const Case cases[] = {
        {RigModelId::FT817, {"00 00 00 00 02", "< 00"}, {"00 00 00 00 82", "< 00"}},
        {RigModelId::FT897D, {"00 00 00 00 02", "< 00"}, {"00 00 00 00 82", "< 00"}},
        {RigModelId::FT920, {"00 00 00 01 01"}, {"00 00 00 00 01"}},
        {RigModelId::FT1000MP, {"00 00 00 01 01"}, {"00 00 00 00 01"}},
        {RigModelId::FT450, {}, {}},
        {RigModelId::FT847, {}, {}},
        {RigModelId::FRG100, {}, {}},
        {RigModelId::VR5000, {}, {}},
    };
    for (const Case& c : cases) {
        const char* name = ModelOf(c.model).name;
        SimRig r(c.model);
        // On comes first, so the off round really has a split to undo in the simulator.
        for (bool on : {true, false}) {
            r.ClearWire();
            r.st.form1.chkSplit.value = on ? 1 : 0;
            r.st.req.PendingSplit = true;
            SetSplit(r.app);
            EXPECT_FALSE(r.st.req.PendingSplit) << name;
            EXPECT_EQ(r.Sent(), on ? c.on : c.off) << name << on;
            EXPECT_EQ(r.sim->split, on && !c.on.isEmpty()) << name;
        }
    }
}

// VFO B is filled first and VFO A last, which leaves the receive VFO in use. The split itself is a
// separate request, so the rig is not switched to split until both VFOs hold their channels.
TEST(SetSplitFrequencies, Ft920TransmitPairOnBReceivePairOnAThenSplitOn)
{
    SimRig r(RigModelId::FT920);
    SplitMemory(r, 1410000, 1420000);
    // Different modes show that each half carries its own: USB is mode 01 in the frame for B, and
    // LSB is mode 00 in the frame for A.
    r.st.tune.SplitTxMode = QStringLiteral("USB");
    r.st.tune.SplitRxMode = QStringLiteral("LSB");
    SetSplitFrequencies(r.app);
    EXPECT_FALSE(r.st.tune.PendingSplitMemory);
    // Tone off on each VFO, after its frequency.
    EXPECT_EQ(r.Wire(),
              (QStringList{"00 00 00 01 05", "00 00 00 01 0C", "00 00 41 01 8A", "00 00 00 00 90",
                           "00 00 00 00 05", "00 00 00 00 0C", "00 00 42 01 0A", "00 00 00 00 90"}));
    EXPECT_EQ(r.sim->freq, 1420000);
    EXPECT_EQ(r.sim->freqB, 1410000);
    EXPECT_TRUE(r.st.form1.chkSplit.Checked());
    EXPECT_EQ(r.t.up.calls, QStringList{"chkSplit_Click"});
    // An assertion that ends the test, since SetSplit below has nothing to do without this
    // request.
    ASSERT_TRUE(r.st.req.PendingSplit);
    r.ClearWire();
    SetSplit(r.app);
    EXPECT_EQ(r.Wire(), QStringList{"00 00 00 01 01"});
    EXPECT_TRUE(r.sim->split);
}

// The last mode and tone sent equal the target's, which would make the frames look redundant. They
// must go to both VFOs nevertheless, because what was sent before says nothing about the VFO
// selected now.
TEST(SetSplitFrequencies, EachVfoGetsItsOwnModeAndTone)
{
    SimRig r(RigModelId::FT817);
    TuneTarget& tt = r.st.tune;
    SplitMemory(r);
    tt.TargetCTCSS = QStringLiteral("8");
    tt.TargetEnc = QStringLiteral("1");
    tt.TargetDec = QStringLiteral("0");
    tt.LastModeSent = QStringLiteral("FM");
    // The key is the tone position followed by the encode and decode flags: 8, 1 and 0 give 810.
    tt.LastToneKey = QStringLiteral("810");
    SetSplitFrequencies(r.app);
    // FM, then tone 88.5 Hz, then encode on, then the frequency. Position 8 in the tone list is
    // 88.5 Hz, sent as the digits 08 85.
    const QStringList halfB = {"08 00 00 00 07", "< 00", "08 85 00 00 0B", "< 00",
                               "4A 85 00 00 0A", "< 00", "14 50 00 00 01", "< 00"};
    const QStringList halfA = {"08 00 00 00 07", "< 00", "08 85 00 00 0B", "< 00",
                               "4A 85 00 00 0A", "< 00", "14 56 00 00 01", "< 00"};
    // The memory reads carry the P3 and P4 the frame held before.
    const QStringList expected = QStringList{"00 54 00 00 BB", "< 00 80", "00 54 00 81 BC", "< 00"} + halfB +
                                 QStringList{"00 54 00 00 BB", "< 00 81", "00 54 00 80 BC", "< 00"} + halfA;
    // Before each half the pair at address 54 is read and written back with the lowest bit of its
    // second byte changed: 80 becomes 81 for VFO B, and 81 becomes 80 for VFO A.
    EXPECT_EQ(r.Wire(), expected);
    EXPECT_EQ(r.sim->freqB, 14500000);
    EXPECT_EQ(r.sim->freq, 14560000);
    EXPECT_FALSE(r.sim->onB);
    EXPECT_TRUE(r.st.rig.VfoASelected);
}

TEST(SetSplitFrequencies, SplitIsRequestedAlsoWhenTheBoxWasTicked)
{
    SimRig r(RigModelId::FT817);
    r.st.form1.chkSplit.value = 1;
    SplitMemory(r);
    SetSplitFrequencies(r.app);
    // A box that is already ticked raises no click, so the split request cannot come from the
    // click handler and must be raised by SetSplitFrequencies itself.
    EXPECT_TRUE(r.t.up.calls.isEmpty());
    ASSERT_TRUE(r.st.req.PendingSplit);
    r.ClearWire();
    SetSplit(r.app);
    EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 02", "< 00"}));
}

// Both halves are checked before the first frame, so a bad receive frequency cannot leave VFO B
// already overwritten.
TEST(SetSplitFrequencies, AHalfOutsideTheRigIsRefusedBeforeAnyFrame)
{
    struct Case {
        RigModelId model;
        Frequency tx;
        Frequency rx;
        bool refused;
    };
    // 200 MHz is outside the FT-817 and 145 MHz is outside the FT-920. The FT-847 tunes the
    // receive half alone, so its transmit frequency of -1 does not matter while a receive
    // frequency of 0 does.
    const Case cases[] = {
        {RigModelId::FT817, -1, 14560000, true},        {RigModelId::FT817, 0, 14560000, true},
        {RigModelId::FT817, 14500000, 20000000, true},  {RigModelId::FT920, 14500000, 1420000, true},
        {RigModelId::FT847, -1, 14560000, false},       {RigModelId::FT847, 14500000, 0, true},
        {RigModelId::FT817, 14500000, 14560000, false},
    };
    for (const Case& c : cases) {
        SimRig r(c.model);
        SplitMemory(r, c.tx, c.rx);
        SetSplitFrequencies(r.app);
        const QString what = QStringLiteral("%1 %2 %3").arg(ModelOf(c.model).name).arg(c.tx).arg(c.rx);
        EXPECT_FALSE(r.st.tune.PendingSplitMemory) << what.toStdString();
        EXPECT_EQ(r.Wire().isEmpty(), c.refused) << what.toStdString();
        EXPECT_EQ(r.st.form1.chkSplit.Checked(), !c.refused) << what.toStdString();
        EXPECT_EQ(
            r.t.up.messages,
            c.refused
                ? QStringList{"SetSplitFrequencies: split memory frequency outside the range of the rig"}
                : QStringList())
            << what.toStdString();
    }
}

// If the VFO cannot be selected, going on would write the transmit channel into whichever VFO
// happens to be in use. One unanswered read ends the command, with no split requested.
TEST(SetSplitFrequencies, StopsWhenTheMemoryReadFails)
{
    SimRig r(RigModelId::FT817);
    r.sim->answer = Answer::Silent;
    SplitMemory(r);
    SetSplitFrequencies(r.app);
    EXPECT_EQ(r.Wire(), QStringList{"00 54 00 00 BB"});
    EXPECT_FALSE(r.st.form1.chkSplit.Checked());
    EXPECT_FALSE(r.st.req.PendingSplit);
}

TEST(SetSplitFrequencies, NothingWhileTransmittingOrScanning)
{
    for (bool transmitting : {true, false}) {
        SimRig r(RigModelId::FT817);
        r.st.req.Transmitting = transmitting;
        r.st.req.Scanning = !transmitting;
        SplitMemory(r);
        SetSplitFrequencies(r.app);
        EXPECT_FALSE(r.st.tune.PendingSplitMemory);
        EXPECT_TRUE(r.Wire().isEmpty());
        EXPECT_FALSE(r.st.form1.chkSplit.Checked());
    }
}

// On the FT-847 ticking the box runs the click handler, which must be able to tell the program's
// tick from the operator's. SplitSetByProgram carries that and is taken down by the handler.
TEST(SetSplitFrequencies, Ft847TicksTheBoxAsTheProgramAndTunesTheReceivePair)
{
    SimRig r(RigModelId::FT847);
    bool markSeen = false;
    // Stands in for the click handler: it notes whether the mark was up at the moment of the click
    // and then clears it.
    r.t.up.splitClick = [&] {
        markSeen = r.st.rig.SplitSetByProgram;
        r.st.rig.SplitSetByProgram = false;
    };
    SplitMemory(r);
    SetSplitFrequencies(r.app);
    EXPECT_TRUE(markSeen);
    EXPECT_TRUE(r.st.form1.chkSplit.Checked());
    EXPECT_EQ(r.sim->freq, 14560000);
    EXPECT_FALSE(r.st.req.PendingSplit);

    // Already ticked: no mark is left to swallow the operator's next click.
    SimRig ticked(RigModelId::FT847);
    ticked.st.form1.chkSplit.value = 1;
    SplitMemory(ticked);
    SetSplitFrequencies(ticked.app);
    EXPECT_FALSE(ticked.st.rig.SplitSetByProgram);
    EXPECT_TRUE(ticked.t.up.calls.isEmpty());

    // The FT-450 gets no command at all for a split memory.
    SimRig ft450(RigModelId::FT450);
    SplitMemory(ft450);
    SetSplitFrequencies(ft450.app);
    EXPECT_TRUE(ft450.Text().isEmpty());
}

// The byte is the second of the pair read at 54 on the FT-817 and the first of the pair at 68 on
// the FT-857. A byte that already has the wanted value is not written, and a lower-case VFO letter
// is accepted.
TEST(SelectVfo, TheMemorySelectByteOfTheFt817Family)
{
    SimRig ft817(RigModelId::FT817);
    ft817.Sim<Ft817Sim>().SetEeprom(0x55, 0x81);
    ft817.st.rig.RequestedVfo = QStringLiteral("b");
    EXPECT_TRUE(SelectVfo(ft817.app));
    EXPECT_EQ(ft817.Wire(), (QStringList{"00 54 00 00 BB", "< 00 81"}));
    EXPECT_FALSE(ft817.st.rig.VfoASelected);

    SimRig ft857(RigModelId::FT857);
    ft857.Sim<Ft817Sim>().SetEeprom(0x68, 0x81);
    // The neighbour byte gets a recognisable value: a write covers the whole pair, so 3C has to
    // come back unchanged beside the new 80.
    ft857.Sim<Ft817Sim>().SetEeprom(0x69, 0x3C);
    ft857.st.rig.RequestedVfo = QStringLiteral("a");
    EXPECT_TRUE(SelectVfo(ft857.app));
    EXPECT_EQ(ft857.Wire(), (QStringList{"00 68 00 00 BB", "< 81 3C", "00 68 80 3C BC", "< 00"}));
    EXPECT_TRUE(ft857.st.rig.VfoASelected);
    EXPECT_FALSE(ft857.sim->onB);
}

// The answer has three bytes where the pair needs two. The first two look valid, but the extra one
// shows that the answer cannot be relied on, and a write based on it could damage the rig's
// memory.
TEST(SelectVfo, AByteAfterThePairFailsTheReadAndNothingIsWritten)
{
    SimRig r(RigModelId::FT817);
    r.sim->answer = Answer::Garbage;
    r.sim->garbage = QByteArray("\x00\x80\xFF", 3);
    r.sim->answersLeft = 1;
    r.st.rig.RequestedVfo = QStringLiteral("B");
    EXPECT_FALSE(SelectVfo(r.app));
    EXPECT_TRUE(r.st.link.CommError);
    EXPECT_EQ(r.Wire(), (QStringList{"00 54 00 00 BB", "< 00 80"}));
}

TEST(SelectVfo, ModelsWithoutAMemorySelectByte)
{
    struct Case {
        RigModelId model;
        QString requested;
        QStringList wire;
        bool result;
        bool vfoA;
    };
    // The FT-847 and FRG-100 report success without a frame and end up on VFO A even when B was
    // asked for. The VR-5000 reports failure and leaves the state alone.
    const Case cases[] = {
        {RigModelId::FT450, "B", {"VS1;"}, true, false},
        {RigModelId::FT450, "a", {"VS0;"}, true, true},
        {RigModelId::FT920, "B", {"00 00 00 01 05"}, true, false},
        {RigModelId::FT1000MP, "A", {"00 00 00 00 05"}, true, true},
        {RigModelId::FT847, "B", {}, true, true},
        {RigModelId::FRG100, "B", {}, true, true},
        {RigModelId::VR5000, "A", {}, false, false},
    };
    for (const Case& c : cases) {
        SimRig r(c.model);
        const char* name = ModelOf(c.model).name;
        // The VR-5000 keeps the receiver it had.
        r.st.rig.VfoASelected = false;
        r.st.rig.RequestedVfo = c.requested;
        EXPECT_EQ(SelectVfo(r.app), c.result) << name;
        EXPECT_EQ(r.Sent(), c.wire) << name;
        EXPECT_EQ(r.st.rig.VfoASelected, c.vfoA) << name;
    }
    // With no model set the selection fails as well, and the VFO in use stays as it was.
    TestApp notSet;
    notSet.st.rig.VfoASelected = true;
    EXPECT_FALSE(SelectVfo(notSet.app));
    EXPECT_TRUE(notSet.st.rig.VfoASelected);
}
