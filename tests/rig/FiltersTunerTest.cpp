/*
 * Runs model-specific panel actions against simulated radios and compares the exact five-byte
 * frames sent. An action takes its input from shared state: a Pending flag and, for the filters,
 * an index in st.req, or the colour of a button on form1. The results show on the wire, in the
 * simulator and in the buttons. The last test runs actions on the wrong model, where the flag must
 * be cleared and the wire stay silent.
 */
#include "rig/FiltersTuner.h"
#include "rig/Ft450Features.h"
#include "rig/PanelToggles.h"
#include "rig/ReadBack.h"
#include "rig/RigModel.h"
#include "rig/VfoCommands.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

TEST(FT1000MPFilters, EachButtonsFrameAndTheReadBackShowsIt)
{
    struct Case {
        bool stage455;
        int index;
        const char* frame;
    };
    // The first byte names the row, 02 for 455 and 01 for 82. The fourth is 3 - index for buttons
    // 0 to 3, so index 1 sends 02, while index 4 goes out as 04.
    const Case cases[] = {
        {true, 0, "02 00 00 03 8C"},  {true, 1, "02 00 00 02 8C"},  {true, 2, "02 00 00 01 8C"},
        {true, 3, "02 00 00 00 8C"},  {true, 4, "02 00 00 04 8C"},  {false, 0, "01 00 00 03 8C"},
        {false, 3, "01 00 00 00 8C"}, {false, 4, "01 00 00 04 8C"},
    };
    for (const Case& c : cases) {
        SimRig r(RigModelId::FT1000MP);
        auto& row = c.stage455 ? r.st.form1.cmdFT1000MP_Filter_455 : r.st.form1.cmdFT1000MP_Filter_82;
        auto& other = c.stage455 ? r.st.form1.cmdFT1000MP_Filter_82 : r.st.form1.cmdFT1000MP_Filter_455;
        // With the whole row lit at the start, the action has to turn the other four off as well
        // as leave its own on. The button lit in the other row must survive.
        for (Ctl& b : row)
            b.back = Colours::LightGreen;
        other[2].back = Colours::LightGreen;
        if (c.stage455) {
            r.st.req.FT1000MPFilter455Index = c.index;
            r.st.req.PendingFT1000MPFilter455 = true;
            SelectFT1000MPFilter455(r.app);
            EXPECT_FALSE(r.st.req.PendingFT1000MPFilter455);
        } else {
            r.st.req.FT1000MPFilter82Index = c.index;
            r.st.req.PendingFT1000MPFilter82 = true;
            SelectFT1000MPFilter82(r.app);
            EXPECT_FALSE(r.st.req.PendingFT1000MPFilter82);
        }
        EXPECT_EQ(r.Wire(), QStringList{QString::fromLatin1(c.frame)});
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(row[i].back, i == c.index ? Colours::LightGreen : Colours::White) << c.frame << i;
        EXPECT_EQ(other[2].back, Colours::LightGreen);
        // What the radio took comes back through the read-back.
        for (Ctl& b : row)
            b.back = Colours::White;
        // With the row white again, the button can be lit just from what the simulator holds, so
        // this fails if the frame was sent but not taken.
        ReadFrequencyAndMode(r.app);
        EXPECT_EQ(row[c.index].back, Colours::LightGreen) << c.frame;
    }
}

TEST(FT920Tuner, InOutByTheButtonsColourAndStartTune)
{
    SimRig r(RigModelId::FT920);
    Form1Controls& f = r.st.form1;
    f.cmdFT920Tuner.back = Colours::White;
    f.cmdFT920StartTune.enabled = false;
    r.st.req.PendingFT920Tuner = true;
    // The direction comes from the button's colour, not from the radio: white sends 01 and
    // switches in, light green sends 00 and switches out. The toggle does not recolour the button,
    // so the test sets the colour itself before the second call.
    ToggleFT920Tuner(r.app);
    EXPECT_EQ(r.Wire(), QStringList{"00 00 00 01 81"});
    EXPECT_TRUE(f.cmdFT920StartTune.enabled);
    EXPECT_TRUE(r.Sim<Ft920Sim>().tunerIn);
    EXPECT_EQ(f.cmdFT920Tuner.back, Colours::White);
    EXPECT_FALSE(r.st.req.PendingFT920Tuner);

    r.ClearWire();
    f.cmdFT920Tuner.back = Colours::LightGreen;
    ToggleFT920Tuner(r.app);
    EXPECT_EQ(r.Wire(), QStringList{"00 00 00 00 81"});
    EXPECT_FALSE(f.cmdFT920StartTune.enabled);

    // Sent whatever the tuner state, also while transmitting or scanning.
    r.ClearWire();
    r.st.req.Transmitting = r.st.req.Scanning = true;
    r.st.req.PendingFT920StartTune = true;
    StartFT920Tune(r.app);
    EXPECT_EQ(r.Wire(), QStringList{"00 00 00 00 82"});
    EXPECT_EQ(r.Sim<Ft920Sim>().tuneCycles, 1);
    EXPECT_FALSE(r.st.req.PendingFT920StartTune);
}

// A request left from another model (the settings dialog changed it while the
// port was closed) reaches no radio.
TEST(RigFunctions, ModelSpecificActionsSendNothingToOtherModels)
{
    struct Case {
        RigModelId model;
        bool Requests::*flag;
        bool TuneTarget::*tuneFlag;
        void (*action)(App&);
    };
    const Case cases[] = {
        {RigModelId::FT857, &Requests::PendingFT817Agc, nullptr, SetFT817Agc},
        {RigModelId::FT817, &Requests::PendingVfoBOff, nullptr, SwitchOffVfoB},
        {RigModelId::FT817, &Requests::PendingFT450Tune, nullptr, StartFT450Tune},
        {RigModelId::FT920, &Requests::PendingFT1000MPFilter82, nullptr, SelectFT1000MPFilter82},
        {RigModelId::FT920, &Requests::PendingFT1000MPFilter455, nullptr, SelectFT1000MPFilter455},
        {RigModelId::FT1000MP, &Requests::PendingFT920StartTune, nullptr, StartFT920Tune},
        {RigModelId::FT1000MP, &Requests::PendingFT920Tuner, nullptr, ToggleFT920Tuner},
    };
    for (const Case& c : cases) {
        SimRig r(c.model);
        // With VFO A known, a missing frequency can't be what keeps an action from sending.
        r.st.rig.VfoAFreq = 14500000;
        r.st.req.*c.flag = true;
        c.action(r.app);
        // The flag is dropped on refusal too, so the request does not stay pending for a later
        // model.
        EXPECT_FALSE(r.st.req.*c.flag) << ModelOf(c.model).name;
        EXPECT_TRUE(r.t.cat.writes.isEmpty()) << ModelOf(c.model).name;
        EXPECT_FALSE(r.st.tune.PendingTune) << ModelOf(c.model).name;
    }
}
