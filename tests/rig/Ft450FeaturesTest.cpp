/*
 * Runs the FT-450 panel actions against a simulated radio and compares the command text each one
 * writes. An action takes its input from the program state: a label's colour or caption, a
 * slider's value or a number in the request fields. The tests therefore set that state, raise the
 * action's pending flag and call the action directly, with no poll loop in between. Afterwards
 * they look at the text written, at the flag, and in places at the simulator, the clock or the
 * labels. The last test runs the same actions on other models, where they must stay silent.
 */
#include "rig/Ft450Features.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>
#include <functional>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// One row of the table test. The action and its flag are held as pointers, so a single loop can
// raise, run and check a different request for each row.
struct Case {
    const char* what;
    void (*action)(App&);
    bool Requests::*flag;
    // Runs on a fresh rig before the flag is raised, and puts in place what the action will read
    // from the screen or the request fields.
    std::function<void(ProgramState&)> setUp;
    // An empty list means the action has nothing to send for this state; its flag must still come
    // down.
    QStringList sent;
    // True when a running scan must hold the command back. When false, the same text is expected
    // with and without a scan.
    bool refusedWhileBusy;
};

// Marks a label as on. For the attenuator, noise reduction and notch, green makes the next toggle
// send the off command, and for the two level sliders it lets the value through.
void Green(Ctl& c)
{
    c.back = Colours::Green;
}

}  // namespace

TEST(Ft450Features, WhatEachActionSendsByWhatTheScreenShows)
{
    // Leaves the rig as SimRig builds it, so rows using it rely on the starting state: tuner off,
    // and the noise reduction and notch labels not green.
    auto none = [](ProgramState&) {};
    // Some rows show how a choice becomes a number. Contour levels are centred on 3, so 1 sends
    // -2, 3 sends 0 and 5 sends 2, while 0 is the heading and sends nothing. Width steps 1, 2 and
    // 3 send 000, 016 and 031, and step 4 sends nothing. AGC index 2 sends 2 but index 3 sends 4,
    // so the index can't be copied straight into the command. IPO runs opposite to the attenuator:
    // its green label sends 1 and its white one 0.
    const Case cases[] = {
        {"tuner off",
         ToggleFT450Tuner,
         &Requests::PendingFT450Tuner,
         [](ProgramState& s) { s.rig.FT450TunerOn = true; },
         {"AC000;"},
         false},
        {"tuner on", ToggleFT450Tuner, &Requests::PendingFT450Tuner, none, {"AC001;"}, false},
        {"vfo/memory", SendFT450VfoMemory, &Requests::PendingFT450VfoMemory, none, {"VM;"}, true},
        {"att on",
         ToggleFT450Attenuator,
         &Requests::PendingFT450Att,
         [](ProgramState& s) { s.form1.lbl450Att.back = Colours::White; },
         {"RA01;"},
         true},
        {"att off",
         ToggleFT450Attenuator,
         &Requests::PendingFT450Att,
         [](ProgramState& s) { Green(s.form1.lbl450Att); },
         {"RA00;"},
         true},
        {"ipo",
         ToggleFT450Ipo,
         &Requests::PendingFT450Ipo,
         [](ProgramState& s) { s.form1.lbl450Ipo.back = Colours::White; },
         {"PA00;"},
         true},
        {"ipo green",
         ToggleFT450Ipo,
         &Requests::PendingFT450Ipo,
         [](ProgramState& s) { Green(s.form1.lbl450Ipo); },
         {"PA01;"},
         true},
        {"sql to rf",
         ToggleFT450SqlRfGain,
         &Requests::PendingFT450SqlRfGain,
         [](ProgramState& s) { s.tools.frm450DSP.lblSqlRFGain.caption = "SQL"; },
         {"EX0581;"},
         true},
        {"rf to sql",
         ToggleFT450SqlRfGain,
         &Requests::PendingFT450SqlRfGain,
         [](ProgramState& s) { s.tools.frm450DSP.lblSqlRFGain.caption = "RF Gain"; },
         {"EX0580;"},
         true},
        {"nr on", ToggleFT450NoiseReduction, &Requests::PendingFT450NoiseReduction, none, {"NR01;"}, false},
        {"nr off",
         ToggleFT450NoiseReduction,
         &Requests::PendingFT450NoiseReduction,
         [](ProgramState& s) { Green(s.tools.frm450DSP.lbl450NoiseReduction); },
         {"NR00;"},
         false},
        {"notch on", ToggleFT450Notch, &Requests::PendingFT450Notch, none, {"BP00001;"}, false},
        {"notch off",
         ToggleFT450Notch,
         &Requests::PendingFT450Notch,
         [](ProgramState& s) { Green(s.tools.frm450DSP.lbl450Notch); },
         {"BP00000;"},
         false},
        {"nr level",
         SetFT450NoiseReductionLevel,
         &Requests::PendingFT450NrLevel,
         [](ProgramState& s) {
             // The level goes out only while the label is green; the next row has the same slider
             // value without the green label and expects silence.
             Green(s.tools.frm450DSP.lbl450NoiseReduction);
             s.tools.frm450DSP.sldNoiseReduction.value = 5;
         },
         {"RL005;"},
         false},
        {"nr level while off",
         SetFT450NoiseReductionLevel,
         &Requests::PendingFT450NrLevel,
         [](ProgramState& s) { s.tools.frm450DSP.sldNoiseReduction.value = 5; },
         {},
         false},
        {"af gain",
         SetFT450AfGain,
         &Requests::PendingFT450AfGain,
         [](ProgramState& s) { s.tools.frm450DSP.sldAFGain.value = 45; },
         {"AG0045;"},
         false},
        {"rf gain",
         SetFT450RfGain,
         &Requests::PendingFT450RfGain,
         [](ProgramState& s) { s.tools.frm450DSP.sldRFGain.value = 255; },
         {"RG0255;"},
         false},
        {"notch freq",
         SetFT450NotchFrequency,
         &Requests::PendingFT450NotchFreq,
         [](ProgramState& s) {
             // As with the noise reduction level, the notch must show as on before its frequency
             // is sent.
             Green(s.tools.frm450DSP.lbl450Notch);
             // The value is padded to three digits after BP01, so 12 gives BP01012. The on and off
             // commands use BP00 instead.
             s.tools.frm450DSP.sldNotch.value = 12;
         },
         {"BP01012;"},
         false},
        {"notch freq while off", SetFT450NotchFrequency, &Requests::PendingFT450NotchFreq, none, {}, false},
        {"width 1",
         SetFT450Width,
         &Requests::PendingFT450Width,
         [](ProgramState& s) { s.tools.frm450DSP.sldFilter.value = 1; },
         {"SH000;"},
         false},
        {"width 2",
         SetFT450Width,
         &Requests::PendingFT450Width,
         [](ProgramState& s) { s.tools.frm450DSP.sldFilter.value = 2; },
         {"SH016;"},
         false},
        {"width 3",
         SetFT450Width,
         &Requests::PendingFT450Width,
         [](ProgramState& s) { s.tools.frm450DSP.sldFilter.value = 3; },
         {"SH031;"},
         false},
        {"width 4",
         SetFT450Width,
         &Requests::PendingFT450Width,
         [](ProgramState& s) { s.tools.frm450DSP.sldFilter.value = 4; },
         {},
         false},
        {"contour 1",
         SetFT450ContourLevel,
         &Requests::PendingFT450Contour,
         [](ProgramState& s) { s.req.FT450ContourLevel = 1; },
         {"CO00-2;"},
         false},
        {"contour 3",
         SetFT450ContourLevel,
         &Requests::PendingFT450Contour,
         [](ProgramState& s) { s.req.FT450ContourLevel = 3; },
         {"CO0000;"},
         false},
        {"contour 5",
         SetFT450ContourLevel,
         &Requests::PendingFT450Contour,
         [](ProgramState& s) { s.req.FT450ContourLevel = 5; },
         {"CO0002;"},
         false},
        {"contour heading",
         SetFT450ContourLevel,
         &Requests::PendingFT450Contour,
         [](ProgramState& s) { s.req.FT450ContourLevel = 0; },
         {},
         false},
        {"contour freq 1",
         SetFT450ContourFrequency,
         &Requests::PendingFT450ContourFreq,
         [](ProgramState& s) { s.req.FT450ContourFreq = 1; },
         {"CO0101;"},
         false},
        {"contour freq 3",
         SetFT450ContourFrequency,
         &Requests::PendingFT450ContourFreq,
         [](ProgramState& s) { s.req.FT450ContourFreq = 3; },
         {"CO0114;"},
         false},
        {"contour freq 5",
         SetFT450ContourFrequency,
         &Requests::PendingFT450ContourFreq,
         [](ProgramState& s) { s.req.FT450ContourFreq = 5; },
         {"CO0126;"},
         false},
        {"agc slow",
         SetFT450Agc,
         &Requests::PendingFT450Agc,
         [](ProgramState& s) { s.req.FT450AgcIndex = 2; },
         {"GT02;"},
         true},
        {"agc auto",
         SetFT450Agc,
         &Requests::PendingFT450Agc,
         [](ProgramState& s) { s.req.FT450AgcIndex = 3; },
         {"GT04;"},
         true},
    };
    for (const Case& c : cases) {
        for (bool busy : {false, true}) {
            // A new rig for each pass keeps label colours, flags and written text from leaking
            // into the next one.
            SimRig r(RigModelId::FT450);
            c.setUp(r.st);
            r.st.req.Scanning = busy;
            r.st.req.*c.flag = true;
            c.action(r.app);
            // The request is used up in both passes, also when the scan refuses it or the state
            // gives nothing to send. A flag left standing would keep the request alive.
            EXPECT_FALSE(r.st.req.*c.flag) << c.what << busy;
            // Silence is expected for a refused command during a scan; otherwise the row's own
            // text must appear, which may itself be empty.
            EXPECT_EQ(r.Text(), busy && c.refusedWhileBusy ? QStringList() : c.sent) << c.what << busy;
            // Every command sent is one the radio takes.
            EXPECT_EQ(r.sim->unknown, 0) << c.what;
        }
    }
}

TEST(Ft450Features, TuneStartsACycleAndWaitsThreeSeconds)
{
    SimRig r(RigModelId::FT450);
    r.st.req.PendingFT450Tune = true;
    bool clickedDuringPause = false;
    // Raises the flag again from inside the pause, on the first pass of the message pump. It
    // survives only if StartFT450Tune takes the flag down before it starts waiting.
    r.t.pump.AtPass(1, [&] {
        r.st.req.PendingFT450Tune = true;
        clickedDuringPause = true;
    });
    // The wait is measured as a difference, so the clock's starting value doesn't matter.
    const uint32_t before = r.t.clock.Ms();
    StartFT450Tune(r.app);
    EXPECT_EQ(r.Text(), QStringList{"AC002;"});
    EXPECT_EQ(r.Sim<Ft450Sim>().tuneCycles, 1);
    // A lower bound, since the wait may end a little past the three seconds.
    EXPECT_GE(r.t.clock.Ms() - before, 3000u);
    // A click during the pause is a new request for a later tick.
    EXPECT_TRUE(clickedDuringPause);
    EXPECT_TRUE(r.st.req.PendingFT450Tune);

    // During a scan the tune request is refused at once: no text, no pause, and the flag is
    // dropped. The unchanged clock shows that the wait is skipped together with the command.
    SimRig scanning(RigModelId::FT450);
    scanning.st.req.Scanning = true;
    scanning.st.req.PendingFT450Tune = true;
    const uint32_t start = scanning.t.clock.Ms();
    StartFT450Tune(scanning.app);
    EXPECT_TRUE(scanning.Text().isEmpty());
    EXPECT_EQ(scanning.t.clock.Ms(), start);
    EXPECT_FALSE(scanning.st.req.PendingFT450Tune);
}

TEST(Ft450Features, AgcLabelsShowTheChoiceAlsoWhenRefused)
{
    SimRig r(RigModelId::FT450);
    r.st.req.Transmitting = true;
    r.st.req.FT450AgcIndex = 2;
    // An old choice left green on label 0. It has to turn white, which shows that the labels are
    // all repainted and not just the new one coloured.
    Green(r.st.form1.lbl450AGC[0]);
    SetFT450Agc(r.app);
    EXPECT_TRUE(r.Text().isEmpty());
    // The label at the position of FT450AgcIndex, here 2, is green and the other three are white,
    // although transmitting kept the command from going out.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.st.form1.lbl450AGC[i].back, i == 2 ? Colours::Green : Colours::White) << i;
}

TEST(Ft450Features, NothingReachesAnotherModel)
{
    void (*actions[])(App&) = {StartFT450Tune,
                               ToggleFT450Tuner,
                               SendFT450VfoMemory,
                               ToggleFT450Attenuator,
                               SetFT450Agc,
                               ToggleFT450Ipo,
                               ToggleFT450SqlRfGain,
                               ToggleFT450NoiseReduction,
                               ToggleFT450Notch,
                               SetFT450NoiseReductionLevel,
                               SetFT450AfGain,
                               SetFT450RfGain,
                               SetFT450NotchFrequency,
                               SetFT450Width,
                               SetFT450ContourLevel,
                               SetFT450ContourFrequency};
    for (RigModelId model : {RigModelId::FT817, RigModelId::FT920}) {
        SimRig r(model);
        Requests& q = r.st.req;
        // Raises the flag of each action in the list above, so that the silence can't come from a
        // missing request.
        for (bool* flag :
             {&q.PendingFT450Tune, &q.PendingFT450Tuner, &q.PendingFT450VfoMemory, &q.PendingFT450Att,
              &q.PendingFT450Agc, &q.PendingFT450Ipo, &q.PendingFT450SqlRfGain, &q.PendingFT450NoiseReduction,
              &q.PendingFT450Notch, &q.PendingFT450NrLevel, &q.PendingFT450AfGain, &q.PendingFT450RfGain,
              &q.PendingFT450NotchFreq, &q.PendingFT450Width, &q.PendingFT450Contour,
              &q.PendingFT450ContourFreq})
            *flag = true;
        // Contour level 1, contour frequency 1 and width 1 each send a command on an FT-450, as
        // the table above shows. Here the model alone must hold them back.
        q.FT450ContourLevel = q.FT450ContourFreq = 1;
        r.st.tools.frm450DSP.sldFilter.value = 1;
        for (auto action : actions)
            action(r.app);
        // Looks at the raw writes after all the actions have run, so a single byte from one of
        // them fails the test.
        EXPECT_TRUE(r.t.cat.writes.isEmpty());
        EXPECT_FALSE(q.PendingFT450Tune || q.PendingFT450Tuner || q.PendingFT450Agc || q.PendingFT450Width ||
                     q.PendingFT450ContourFreq || q.PendingFT450AfGain);
    }
}
