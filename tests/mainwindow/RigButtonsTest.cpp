/*
 * Calls the click handlers of the rig buttons directly, without widgets, and checks what they
 * leave in the program state. A click that passes its guard raises a request flag, in some cases
 * with an index or target beside it, and the poll tick serves it later. The first test runs a
 * table of handlers through the combinations of connected, busy and port open. The others cover
 * what a plain guard does not: changes made by the program itself, the tuner's colour, the
 * counter, a change of model and the DSP panel.
 */
#include "mainwindow/Connect.h"
#include "mainwindow/RigButtons.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <functional>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// The condition under which a click is expected to raise its request. CatOpen also needs the box
// to be on but does not look at busy.
enum class Guard { None, Connected, NotBusy, ConnectedNotBusy, CatOpen };

// One row of the table. Where a click carries an index or target, raised checks that too, so a
// request with the wrong value counts as not raised.
struct Case {
    const char* control;
    std::function<void(App&)> click;
    std::function<bool(const ProgramState&)> raised;
    Guard guard;
};

// Works out the expected outcome from the guard alone, apart from the handlers. An open port with
// the box off, for instance, still fails CatOpen.
bool Passes(Guard g, bool connected, bool busy, bool catOpen)
{
    switch (g) {
        case Guard::None:
            return true;
        case Guard::Connected:
            return connected;
        case Guard::NotBusy:
            return !busy;
        case Guard::ConnectedNotBusy:
            return connected && !busy;
        case Guard::CatOpen:
            return connected && catOpen;
    }
    // Only a value outside the enumerators gets here, and it counts as a refused click.
    return false;
}

}  // namespace

TEST(RigButtons, EachHandlerRaisesItsRequestUnderItsGuard)
{
    using S = const ProgramState&;
    // Handlers that take an index are wrapped in a lambda that fixes it, because click passes
    // nothing but the App.
    const Case cases[] = {
        {"lbl450AGC_2", [](App& a) { lbl450AGC_Click(a, 2); },
         [](S s) { return s.req.PendingFT450Agc && s.req.FT450AgcIndex == 2; }, Guard::None},
        {"lbl450Att", lbl450Att_Click, [](S s) { return s.req.PendingFT450Att; }, Guard::None},
        {"lbl450Ipo", lbl450Ipo_Click, [](S s) { return s.req.PendingFT450Ipo; }, Guard::None},
        {"lbl450Tuner", lbl450Tuner_Click, [](S s) { return s.req.PendingFT450Tuner; }, Guard::None},
        {"cmd450Tune", cmd450Tune_Click, [](S s) { return s.req.PendingFT450Tune; }, Guard::CatOpen},
        {"cmdFT857Processor", cmdFT857Processor_Click, [](S s) { return s.req.PendingProcessor; },
         Guard::None},
        {"cmdFT897NoiseBlanker", cmdFT897NoiseBlanker_Click, [](S s) { return s.req.PendingNoiseBlanker; },
         Guard::None},
        {"cmdFT857DNF", cmdFT857DNF_Click, [](S s) { return s.req.PendingDnf; }, Guard::None},
        {"cmdFT897DNR", cmdFT897DNR_Click, [](S s) { return s.req.PendingDnr; }, Guard::None},
        {"cmdFT857DBF", cmdFT857DBF_Click, [](S s) { return s.req.PendingDbf; }, Guard::None},
        {"cmdFT897Lock", cmdFT897Lock_Click, [](S s) { return s.req.PendingLock; }, Guard::None},
        {"cmdFT857Fast", cmdFT857Fast_Click, [](S s) { return s.req.PendingFast; }, Guard::None},
        {"optFT817AGC_3", [](App& a) { optFT817AGC_Click(a, 3); },
         [](S s) { return s.req.PendingFT817Agc && s.req.FT817AgcChoice == 3; }, Guard::Connected},
        {"cmdFT920Tuner", cmdFT920Tuner_Click, [](S s) { return s.req.PendingFT920Tuner; }, Guard::None},
        {"cmdFT1000MP_Filter_455_4", [](App& a) { cmdFT1000MP_Filter_455_Click(a, 4); },
         [](S s) { return s.req.PendingFT1000MPFilter455 && s.req.FT1000MPFilter455Index == 4; },
         Guard::Connected},
        {"cmdFT1000MP_Filter_82_1", [](App& a) { cmdFT1000MP_Filter_82_Click(a, 1); },
         [](S s) { return s.req.PendingFT1000MPFilter82 && s.req.FT1000MPFilter82Index == 1; },
         Guard::Connected},
        {"cmdXBand", cmdXBand_Click, [](S s) { return s.req.PendingXBand; }, Guard::NotBusy},
        {"cmdMeters", cmdMeters_Click, [](S s) { return s.req.PendingMetersToggle; }, Guard::None},
        {"cmdVFOtoggle", cmdVFOtoggle_Click, [](S s) { return s.req.PendingVfoToggle; }, Guard::NotBusy},
        {"cmdVFOBOff", cmdVFOBOff_Click, [](S s) { return s.req.PendingVfoBOff; }, Guard::None},
        {"cmdVFOSEqual", cmdVFOSEqual_Click, [](S s) { return s.req.PendingVfoEqual; }, Guard::None},
        {"chkSplit", chkSplit_Click, [](S s) { return s.req.PendingSplit; }, Guard::None},
        {"cmdShiftMinus", cmdShiftMinus_Click,
         [](S s) { return s.tune.PendingShift && s.tune.TargetShift == "-"; }, Guard::ConnectedNotBusy},
        {"cmdShiftPlus", cmdShiftPlus_Click,
         [](S s) { return s.tune.PendingShift && s.tune.TargetShift == "+"; }, Guard::ConnectedNotBusy},
        {"cmdShiftSimplex", cmdShiftSimplex_Click,
         [](S s) { return s.tune.PendingShift && s.tune.TargetShift == "0"; }, Guard::ConnectedNotBusy},
        {"Command2_5", [](App& a) { Command2_Click(a, 5); },
         [](S s) { return s.req.PendingModeChange && s.req.RequestedModeIndex == 5; }, Guard::Connected},
    };
    for (const Case& c : cases) {
        // The three low bits of state run through all eight combinations. State 5, for instance,
        // is connected, not busy and port open, so every guard lets the click through; state 2 is
        // busy only, so just None does.
        for (int state = 0; state < 8; ++state) {
            const bool connected = state & 1, busy = state & 2, catOpen = state & 4;
            // A new app for each combination, because a request raised in one would still stand in
            // the next.
            TestApp t;
            t.st.form1.chkOnOff.value = connected;
            t.st.req.Scanning = busy;
            // No shift button sets this value, so a match on "-", "+" or "0" can only come from
            // the click.
            t.st.tune.TargetShift = QStringLiteral("x");
            if (catOpen)
                t.cat.Open();
            c.click(t.app);
            // The comparison works both ways: a click that slips past a guard fails here just like
            // one that is wrongly refused.
            EXPECT_EQ(c.raised(t.st), Passes(c.guard, connected, busy, catOpen)) << c.control << " " << state;
        }
    }
}

TEST(RigButtons, MarkedChangesRequestNothingAndClearTheirMark)
{
    TestApp t;
    t.st.form1.chkOnOff.value = 1;
    // The mark says that the program changed the box itself. The first call uses it up and raises
    // nothing, and the second, with the mark gone, counts as the operator's.
    t.st.rig.SplitSetByProgram = true;
    chkSplit_Click(t.app);
    EXPECT_FALSE(t.st.req.PendingSplit);
    EXPECT_FALSE(t.st.rig.SplitSetByProgram);
    chkSplit_Click(t.app);
    EXPECT_TRUE(t.st.req.PendingSplit);

    // The AGC mark goes also when the box is off, so it never outlives its change.
    t.st.form1.chkOnOff.value = 0;
    t.st.rig.FT817AgcUpdating = true;
    optFT817AGC_Click(t.app, 1);
    EXPECT_FALSE(t.st.rig.FT817AgcUpdating);
    t.st.form1.chkOnOff.value = 1;
    // With the box on, the mark again swallows exactly one call, and the next one raises the
    // request.
    t.st.rig.FT817AgcUpdating = true;
    optFT817AGC_Click(t.app, 1);
    EXPECT_FALSE(t.st.req.PendingFT817Agc);
    optFT817AGC_Click(t.app, 1);
    EXPECT_TRUE(t.st.req.PendingFT817Agc);
}

TEST(RigButtons, StartTuneNeedsTheTunerShownIn)
{
    TestApp t;
    t.st.form1.chkOnOff.value = 1;
    t.cat.Open();
    // The handler goes by the colour of the tuner button: White refuses the start, LightGreen lets
    // it through.
    t.st.form1.cmdFT920Tuner.back = Colours::White;
    cmdFT920StartTune_Click(t.app);
    EXPECT_FALSE(t.st.req.PendingFT920StartTune);
    t.st.form1.cmdFT920Tuner.back = Colours::LightGreen;
    cmdFT920StartTune_Click(t.app);
    EXPECT_TRUE(t.st.req.PendingFT920StartTune);

    // Not while the CAT port is closed, though the tuner still shows in.
    TestApp closed;
    closed.st.form1.chkOnOff.value = 1;
    closed.st.form1.cmdFT920Tuner.back = Colours::LightGreen;
    cmdFT920StartTune_Click(closed.app);
    EXPECT_FALSE(closed.st.req.PendingFT920StartTune);
}

TEST(RigButtons, TenMinuteCounterStartsAndStops)
{
    TestApp t;
    // Red beforehand, so that the White checked below can only come from the click.
    t.st.form1.cmdTenMinCounter.back = Colours::Red;
    cmdTenMinCounter_Click(t.app);
    EXPECT_EQ(t.st.main.TenMinuteCounter, 600);
    EXPECT_EQ(t.st.form1.cmdTenMinCounter.back, Colours::White);
    // The same handler stops a running counter: the first click loads 600 and this one puts it
    // back to 0.
    cmdTenMinCounter_Click(t.app);
    EXPECT_EQ(t.st.main.TenMinuteCounter, 0);
}

TEST(RigButtons, AModelChangeDropsTheRequestsRaisedForTheOldModel)
{
    TestApp t;
    t.st.rig.RigType = QStringLiteral("FT857");
    t.st.form1.chkOnOff.value = 1;
    t.cat.Open();
    // Without this colour and the open port the tuner start would be refused, and the check that
    // it was dropped would prove nothing.
    t.st.form1.cmdFT920Tuner.back = Colours::LightGreen;
    cmdFT857DNF_Click(t.app);
    cmdVFOtoggle_Click(t.app);
    lbl450AGC_Click(t.app, 1);
    cmdFT920StartTune_Click(t.app);
    Command2_Click(t.app, 2);
    t.st.tune.PendingTune = true;
    t.st.req.PendingPttOn = true;
    t.st.req.PendingPttOff = true;
    SetRigType(t.app, QStringLiteral("FT857"));  // the same model: nothing changes
    EXPECT_TRUE(t.st.req.PendingDnf && t.st.req.PendingVfoToggle && t.st.tune.PendingTune);

    SetRigType(t.app, QStringLiteral("FT450"));
    const Requests& r = t.st.req;
    EXPECT_FALSE(r.PendingDnf || r.PendingVfoToggle || r.PendingFT450Agc || r.PendingFT920StartTune ||
                 r.PendingModeChange || r.PendingPttOn || t.st.tune.PendingTune);
    // A receive still owed survives the change of model, so it is not lost together with the
    // transmit request that is dropped.
    EXPECT_TRUE(r.PendingPttOff);
}

TEST(RigButtons, ShowDspTickedAsksTheTickUntickedHidesAtOnce)
{
    TestApp t;
    t.st.form1.chkShowDSP.value = 1;
    // Ticking only raises the request and leaves the panel alone until a tick serves it.
    chkShowDSP_Click(t.app);
    EXPECT_TRUE(t.st.req.PendingDspToggle);
    EXPECT_TRUE(t.up.calls.isEmpty());
    // As it stands once the tick has served the request: flag down, panel shown.
    t.st.req.PendingDspToggle = false;
    t.st.main.DspPanelShown = true;
    t.st.form1.chkShowDSP.value = 0;
    chkShowDSP_Click(t.app);
    EXPECT_EQ(t.up.calls, QStringList{"SetDspPanelVisible 0"});
    EXPECT_FALSE(t.st.main.DspPanelShown);
    // The hiding is finished within the click, so no request may be left for the next tick to act
    // on.
    EXPECT_FALSE(t.st.req.PendingDspToggle);
}
