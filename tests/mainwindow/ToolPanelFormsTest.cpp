/*
 * Exercises the logic of the two tool panels without real windows, using a fake shape that records
 * where a panel was placed. A click or slider handler only stores a value and raises a pending
 * flag in the shared Requests. Sending is a second step, done by an action function that reads the
 * flag and the control values later. The tests check the two halves apart and then joined against
 * a simulated FT-450, and also cover docking, dragging and closing.
 */
#include "mainwindow/ToolPanelForms.h"
#include "rig/Ft450Features.h"
#include "rig/PanelToggles.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::FakeFormShape;
using tarvik::test::SimRig;
using tarvik::test::TestApp;

namespace {

// A 232 x 366 panel beside the test's main window at (10, 10), 1000 wide.
FakeFormShape Panel()
{
    // Starts well away from either docking place, so a load that failed to move the panel would
    // show.
    FakeFormShape p;
    p.geometry = {300, 300, 232, 366};
    return p;
}

}  // namespace

TEST(DspPanelForm, LoadDocksLeftAndDockButtonsChooseTheSide)
{
    TestApp t;
    FakeFormShape panel = Panel();
    DspPanelForm dsp(t.app, panel);
    dsp.Form_Load();
    // The panel's right edge meets the main window's left edge: 10 - 232 = -222. Docked right, it
    // starts where the main window ends: 10 + 1000 = 1010.
    EXPECT_EQ(panel.geometry, QRect(-222, 10, 232, 366));
    EXPECT_TRUE(t.st.main.DspPanelDockedLeft);
    EXPECT_EQ(dsp.Controls().lbl450Filter.back, Colours::Green);
    dsp.cmdDockRight_Click();
    EXPECT_EQ(panel.geometry, QRect(1010, 10, 232, 366));
    EXPECT_FALSE(t.st.main.DspPanelDockedLeft);
    // Moving the main window first shows that docking uses its position at the time of the click:
    // 80 - 232 = -152, and the top follows to 40.
    t.up.form1.geometry = {80, 40, 600, 400};
    dsp.cmdDockLeft_Click();
    EXPECT_EQ(panel.geometry, QRect(-152, 40, 232, 366));
    EXPECT_TRUE(t.st.main.DspPanelDockedLeft);
}

TEST(DspPanelForm, EveryControlRaisesItsRequest)
{
    const struct {
        const char* name;
        std::function<void(DspPanelForm&)> click;
        // A pointer to member lets one table serve twice: to find the flag a control should raise,
        // and to look at the flags of the other rows.
        bool Requests::*flag;
    } cases[] = {
        {"cmdVM", [](DspPanelForm& d) { d.cmdVM_Click(); }, &Requests::PendingFT450VfoMemory},
        {"NB", [](DspPanelForm& d) { d.lbl450NoiseBlanker_Click(); }, &Requests::PendingNoiseBlanker},
        {"NR", [](DspPanelForm& d) { d.lbl450NoiseReduction_Click(); },
         &Requests::PendingFT450NoiseReduction},
        {"Notch", [](DspPanelForm& d) { d.lbl450Notch_Click(); }, &Requests::PendingFT450Notch},
        {"SQL/RF", [](DspPanelForm& d) { d.lblSqlRFGain_Click(); }, &Requests::PendingFT450SqlRfGain},
        {"NR level", [](DspPanelForm& d) { d.Slider_Change(DspSlider::NoiseReduction); },
         &Requests::PendingFT450NrLevel},
        {"notch freq", [](DspPanelForm& d) { d.Slider_Change(DspSlider::Notch); },
         &Requests::PendingFT450NotchFreq},
        {"width", [](DspPanelForm& d) { d.Slider_Change(DspSlider::Filter); }, &Requests::PendingFT450Width},
        {"AF", [](DspPanelForm& d) { d.Slider_Change(DspSlider::AFGain); }, &Requests::PendingFT450AfGain},
        {"RF", [](DspPanelForm& d) { d.Slider_Change(DspSlider::RFGain); }, &Requests::PendingFT450RfGain},
        {"contour", [](DspPanelForm& d) { d.lblContour_Click(4); }, &Requests::PendingFT450Contour},
        {"contour freq", [](DspPanelForm& d) { d.lblContourFreq_Click(3); },
         &Requests::PendingFT450ContourFreq},
    };
    // A new app for every row keeps a flag raised by one control from being counted for the next.
    for (const auto& c : cases) {
        TestApp t;
        FakeFormShape panel = Panel();
        DspPanelForm dsp(t.app, panel);
        c.click(dsp);
        // Its own request only, and the radio hears nothing until the tick.
        int raised = 0;
        // Adds up the flags of the whole table, so a handler that also raised a neighbour's
        // request would give 2. A request added to the panel is covered only once it has a row
        // here.
        for (const auto& other : cases)
            raised += t.st.req.*other.flag ? 1 : 0;
        EXPECT_TRUE(t.st.req.*c.flag) << c.name;
        EXPECT_EQ(raised, 1) << c.name;
        EXPECT_TRUE(t.cat.writes.isEmpty()) << c.name;
    }
}

TEST(DspPanelForm, ContourLabelsStoreTheirIndex)
{
    TestApp t;
    FakeFormShape panel = Panel();
    DspPanelForm dsp(t.app, panel);
    // The heading raises the request with level 0, for which nothing is sent.
    dsp.lblContour_Click(0);
    EXPECT_TRUE(t.st.req.PendingFT450Contour);
    // Level 0 is stored like any other index; it is left to the sending side to ignore it.
    EXPECT_EQ(t.st.req.FT450ContourLevel, 0);
    dsp.lblContour_Click(4);
    EXPECT_EQ(t.st.req.FT450ContourLevel, 4);

    // "1k" while "Off" is green does nothing; once the poll has painted it white it is chosen.
    t.st.tools.frm450DSP.lblContour[3].back = Colours::Green;
    // A refused click must leave the stored frequency alone as well as the flag, or a later
    // request could pick up a choice that was not accepted.
    dsp.lblContourFreq_Click(3);
    EXPECT_FALSE(t.st.req.PendingFT450ContourFreq);
    EXPECT_EQ(t.st.req.FT450ContourFreq, 0);
    // The colour of a label is working state here, not just decoration: the handler reads the
    // level label's colour to decide whether a frequency may be chosen.
    t.st.tools.frm450DSP.lblContour[3].back = Colours::White;
    dsp.lblContourFreq_Click(3);
    EXPECT_TRUE(t.st.req.PendingFT450ContourFreq);
    EXPECT_EQ(t.st.req.FT450ContourFreq, 3);
}

// One flag serves all five sliders. It has to be cleared on release, since while it is set the
// poll's values are kept off the sliders.
TEST(DspPanelForm, AHeldSliderHoldsTheReadBacksUntilReleasedOrGone)
{
    TestApp t;
    FakeFormShape panel = Panel();
    DspPanelForm dsp(t.app, panel);
    t.st.main.DspPanelShown = true;
    for (DspSlider s : {DspSlider::NoiseReduction, DspSlider::Notch, DspSlider::Filter, DspSlider::AFGain,
                        DspSlider::RFGain}) {
        dsp.Slider_MouseDown(s);
        EXPECT_TRUE(t.st.tools.DspSliderDragging);
        dsp.Slider_MouseUp(s);
        EXPECT_FALSE(t.st.tools.DspSliderDragging);
    }
    // Unloading in the middle of a drag means no release will arrive, so the unload itself must
    // clear the flag. Otherwise it would still be set when the panel is next opened.
    dsp.Slider_MouseDown(DspSlider::AFGain);
    dsp.Form_Unload();
    EXPECT_FALSE(t.st.tools.DspSliderDragging);
    EXPECT_FALSE(t.st.main.DspPanelShown);
}

TEST(DspPanelForm, CloseUnticksShowDspSoThatNoTickReopensIt)
{
    TestApp t;
    FakeFormShape panel = Panel();
    DspPanelForm dsp(t.app, panel);
    // Sets up the state of an open panel, with the box ticked and the shown flag set, because
    // closing has to undo both.
    t.st.form1.chkShowDSP.value = 1;
    t.st.main.DspPanelShown = true;
    dsp.cmdClose_Click();
    EXPECT_EQ(t.st.form1.chkShowDSP.value, 0);
    EXPECT_FALSE(t.st.main.DspPanelShown);
}

TEST(DspPanelForm, ItsRequestsReachTheRadioAsWholeCommands)
{
    // The panel raises, the tick's action sends: one case per control, against
    // the simulated FT-450, with the labels and sliders as the poll left them.
    const struct {
        const char* name;
        // Takes the program state as well, so that a row can set colours, captions and slider
        // values before it clicks.
        std::function<void(DspPanelForm&, ProgramState&)> click;
        void (*action)(App&);
        // The exact text sent. Some values go out as digits, such as level 5 in "RL005;", while
        // others are looked up: width position 2 gives "SH016;" and contour frequency label 3
        // gives "CO0114;".
        const char* sent;
    } cases[] = {
        {"V/M", [](DspPanelForm& d, ProgramState&) { d.cmdVM_Click(); }, SendFT450VfoMemory, "VM;"},
        {"NR on", [](DspPanelForm& d, ProgramState&) { d.lbl450NoiseReduction_Click(); },
         ToggleFT450NoiseReduction, "NR01;"},
        {"notch off",
         [](DspPanelForm& d, ProgramState& st) {
             // Green means the function is on, so the toggle has to send the off command.
             st.tools.frm450DSP.lbl450Notch.back = Colours::Green;
             d.lbl450Notch_Click();
         },
         ToggleFT450Notch, "BP00000;"},
        {"SQL to RF",
         [](DspPanelForm& d, ProgramState& st) {
             // The caption tells which function the control has now, and the toggle asks for the
             // other one.
             st.tools.frm450DSP.lblSqlRFGain.caption = "SQL";
             d.lblSqlRFGain_Click();
         },
         ToggleFT450SqlRfGain, "EX0581;"},
        {"AF gain",
         [](DspPanelForm& d, ProgramState& st) {
             // The number is padded to three digits after the "AG0" prefix, so 45 is sent as
             // "AG0045;".
             st.tools.frm450DSP.sldAFGain.value = 45;
             d.Slider_Change(DspSlider::AFGain);
         },
         SetFT450AfGain, "AG0045;"},
        {"RF gain",
         [](DspPanelForm& d, ProgramState& st) {
             st.tools.frm450DSP.sldRFGain.value = 255;
             d.Slider_Change(DspSlider::RFGain);
         },
         SetFT450RfGain, "RG0255;"},
        {"NR level",
         [](DspPanelForm& d, ProgramState& st) {
             st.tools.frm450DSP.lbl450NoiseReduction.back = Colours::Green;
             st.tools.frm450DSP.sldNoiseReduction.value = 5;
             d.Slider_Change(DspSlider::NoiseReduction);
         },
         SetFT450NoiseReductionLevel, "RL005;"},
        {"notch freq",
         [](DspPanelForm& d, ProgramState& st) {
             st.tools.frm450DSP.lbl450Notch.back = Colours::Green;
             // The command joins the prefix "BP01" and three digits, so 123 gives "BP01123;". The
             // same prefix pair with zeros, "BP00000;", is the off command above.
             st.tools.frm450DSP.sldNotch.value = 123;
             d.Slider_Change(DspSlider::Notch);
         },
         SetFT450NotchFrequency, "BP01123;"},
        {"width",
         [](DspPanelForm& d, ProgramState& st) {
             st.tools.frm450DSP.sldFilter.value = 2;
             d.Slider_Change(DspSlider::Filter);
         },
         SetFT450Width, "SH016;"},
        {"contour +6", [](DspPanelForm& d, ProgramState&) { d.lblContour_Click(4); }, SetFT450ContourLevel,
         "CO0001;"},
        {"contour 1k", [](DspPanelForm& d, ProgramState&) { d.lblContourFreq_Click(3); },
         SetFT450ContourFrequency, "CO0114;"},
        {"noise blanker", [](DspPanelForm& d, ProgramState&) { d.lbl450NoiseBlanker_Click(); },
         ToggleNoiseBlanker, "NB01;"},
    };
    for (const auto& c : cases) {
        SimRig rig(RigModelId::FT450);
        FakeFormShape panel = Panel();
        DspPanelForm dsp(rig.app, panel);
        // The order matters: the click leaves the request and its value in the state, and the
        // action called next, in place of the tick, turns them into a command.
        c.click(dsp, rig.st);
        c.action(rig.app);
        // Compares the whole list of commands, so an extra or repeated one fails the row too.
        EXPECT_EQ(rig.Text(), QStringList{c.sent}) << c.name;
    }
}

TEST(MetersForm, LoadDocksLeftAndUnloadClearsShown)
{
    TestApp t;
    FakeFormShape meters;
    meters.geometry = {0, 0, 262, 432};
    MetersForm m(t.app, meters);
    t.st.main.MetersWindowShown = true;
    // Set to the opposite beforehand, so the check after loading proves that the load itself
    // chooses the left side.
    t.st.main.MetersDockedLeft = false;
    m.Form_Load();
    EXPECT_EQ(m.Controls().caption, "Meters");
    // With the wider meters panel the left place is 10 - 262 = -252, while the right one remains
    // 1010 because it does not depend on the panel's width.
    EXPECT_EQ(meters.geometry, QRect(-252, 10, 262, 432));
    EXPECT_TRUE(t.st.main.MetersDockedLeft);
    m.cmdDockRight_Click();
    EXPECT_EQ(meters.geometry, QRect(1010, 10, 262, 432));
    EXPECT_FALSE(t.st.main.MetersDockedLeft);
    m.cmdDockLeft_Click();
    EXPECT_TRUE(t.st.main.MetersDockedLeft);
    // Only the unload is called here, without the close button, so clearing the shown flag must be
    // part of the unload.
    m.Form_Unload();
    EXPECT_FALSE(t.st.main.MetersWindowShown);
}
