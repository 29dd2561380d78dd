/*
 * Checks the link between the mode text, the four step panels and the mouse tuning step. In one
 * direction a new mode text shows a panel, selects the option whose code is stored and sets the
 * tuning step; in the other a click on an option stores code and step and asks for the mode again.
 * StepPanelUpdating keeps the two directions apart, and LastStepPanelMode lets an unchanged text
 * be skipped. The last test runs the panel inside start-up and tuning on a simulated rig.
 */
#include "mainwindow/InitialiseVariables.h"
#include "rig/TuneCommands.h"
#include "settings/StepPanel.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// The values of an option array, "0100..." in index order.
template <size_t N>
QString Values(const std::array<Ctl, N>& options)
{
    QString s;
    for (const Ctl& o : options)
        s += QString::number(o.value);
    return s;
}

// Which of the four step panels are visible, in frame order: "0010" is FMN alone.
QString Panels(const Form1Controls& f)
{
    QString s;
    for (const Ctl* frame : {&f.frmVR5000LSB, &f.frmVR5000AM, &f.frmVR5000FMN, &f.frmVR5000WFM})
        s += frame->visible ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// The panel reads the mode from txtMode, so Show fills the caption first. f refers into t and is
// declared after it; a copied Panel would still refer to the original's form.
struct Panel {
    TestApp t;
    Vr5000StepPanel panel{t.app};
    Form1Controls& f = t.st.form1;

    void Show(const QString& mode)
    {
        f.txtMode.caption = mode;
        panel.ShowVR5000StepPanel();
    }
};

}  // namespace

TEST(Vr5000StepPanel, EachModeShowsItsPanelWithTheStoredStepChosen)
{
    struct Case {
        const char* mode;
        const char* panels;
        QString lsb, am, fmn, wfm;
        Frequency step;
    };
    const Case cases[] = {
        {"LSB", "1000", "10000", "000000000", "000000000", "0000", 2},
        {"USB", "1000", "10000", "000000000", "000000000", "0000", 2},
        {"CW", "1000", "10000", "000000000", "000000000", "0000", 2},
        {"AM", "0100", "00000", "100000000", "000000000", "0000", 100},
        {"AMN", "0100", "00000", "010000000", "000000000", "0000", 500},
        {"WAM", "0100", "00000", "001000000", "000000000", "0000", 900},
        {"FM", "0010", "00000", "000000000", "000100000", "0000", 1250},
        {"FMN", "0010", "00000", "000000000", "000100000", "0000", 1250},
        {"WFM", "0001", "00000", "000000000", "000000000", "0100", 5000},
    };
    for (const Case& c : cases) {
        Panel p;
        p.Show(c.mode);
        EXPECT_EQ(Panels(p.f), c.panels) << c.mode;
        EXPECT_EQ(
            QStringList({Values(p.f.optLSBUSB), Values(p.f.optAM), Values(p.f.optFMN), Values(p.f.optWFM)}),
            QStringList({c.lsb, c.am, c.fmn, c.wfm}))
            << c.mode;
        EXPECT_EQ(p.t.st.cfg.MouseTuningStep, c.step) << c.mode;
        EXPECT_FALSE(p.panel.StepPanelUpdating);
        EXPECT_EQ(p.panel.LastStepPanelMode, c.mode);
        EXPECT_TRUE(p.t.store.writes.isEmpty());
        EXPECT_FALSE(p.t.st.req.PendingModeChange);
    }
}

TEST(Vr5000StepPanel, AnUnchangedModeTextIsNotWorkedOutAgain)
{
    Panel p;
    p.Show("WFM");
    // The layout shows the FMN panel again; the same mode leaves it in view.
    p.f.frmVR5000WFM.visible = false;
    p.f.frmVR5000FMN.visible = true;
    p.t.st.cfg.StepWFM = 5;
    // Neither the swapped frames nor the new code 5 has an effect, because the text is still WFM.
    // Working it out again would give 0001 here.
    p.Show("WFM");
    EXPECT_EQ(Panels(p.f), "0010");
    EXPECT_EQ(Values(p.f.optWFM), "0100");

    // FM and FMN share the FMN entry, and each change of text re-selects from it.
    p.Show("FM");
    p.t.st.cfg.StepFMN = 83;
    // Code 83 belongs to FMN option 1, a step of 625. The frame stays the same from FM to FMN, so
    // it is the changed text that triggers the new selection.
    p.Show("FMN");
    EXPECT_EQ(Values(p.f.optFMN), "010000000");
    EXPECT_EQ(p.t.st.cfg.MouseTuningStep, 625);
    EXPECT_EQ(p.t.st.cfg.MouseFMN, 625);

    // AM, AMN and WAM share a panel but keep their own steps.
    p.Show("AM");
    EXPECT_EQ(Values(p.f.optAM), "100000000");
    p.Show("WAM");
    EXPECT_EQ(Values(p.f.optAM), "001000000");
    EXPECT_EQ(p.t.st.cfg.MouseTuningStep, 900);
}

TEST(Vr5000StepPanel, OtherModeTextsChangeNoPanelAndNoStep)
{
    // Matching here is exact: lower case and a leading space both count as unknown, though the
    // click handlers accept \" usb \". The unknown text is still remembered as the last mode.
    for (const char* mode : {"DIG", "", "lsb", " FM", "PKT"}) {
        Panel p;
        p.Show("USB");
        p.t.st.cfg.MouseTuningStep = 77;
        p.Show(mode);
        EXPECT_EQ(Panels(p.f), "1000") << mode;
        EXPECT_EQ(Values(p.f.optLSBUSB), "10000") << mode;
        EXPECT_EQ(p.t.st.cfg.MouseTuningStep, 77) << mode;
        EXPECT_EQ(p.panel.LastStepPanelMode, mode);
        EXPECT_FALSE(p.panel.StepPanelUpdating);
    }
}

TEST(Vr5000StepPanel, AStoredCodeNoOptionHasSelectsNothingAndKeepsTheCurrentStep)
{
    Panel p;
    p.t.st.cfg.StepWFM = 3;
    // With no option for code 3 there is no step to take over, so the current 25 is kept and also
    // becomes MouseWFM.
    p.t.st.cfg.MouseTuningStep = 25;
    p.Show("WFM");
    EXPECT_EQ(Panels(p.f), "0001");
    EXPECT_EQ(Values(p.f.optWFM), "0000");
    EXPECT_EQ(p.t.st.cfg.MouseWFM, 25);
    EXPECT_EQ(p.t.st.cfg.MouseTuningStep, 25);
}

TEST(Vr5000StepPanel, ChoosingAStepStoresItAndAsksForTheModeAgain)
{
    struct Case {
        const char* mode;
        StepPanelId panel;
        int index;
        QStringList writes;
        Frequency step;
        int modeIndex;
    };
    const Case cases[] = {
        {"LSB", StepPanelId::LSB, 4, {"TARVIK/Settings/StepLSB=67", "TARVIK/Settings/MouseLSB=500"}, 500, 0},
        {" usb ", StepPanelId::LSB, 1, {"TARVIK/Settings/StepUSB=2", "TARVIK/Settings/MouseUSB=10"}, 10, 7},
        {"CW", StepPanelId::LSB, 2, {"TARVIK/Settings/StepCW=66", "TARVIK/Settings/MouseCW=50"}, 50, 9},
        {"AM", StepPanelId::AM, 8, {"TARVIK/Settings/StepAM=69", "TARVIK/Settings/MouseAM=50000"}, 50000, 2},
        {"AMN", StepPanelId::AM, 3, {"TARVIK/Settings/StepAMN=4", "TARVIK/Settings/MouseAMN=1000"}, 1000, 8},
        {"WAM", StepPanelId::AM, 2, {"TARVIK/Settings/StepWAM=99", "TARVIK/Settings/MouseWAM=900"}, 900, 1},
        {"LSB", StepPanelId::FMN, 1, {"TARVIK/Settings/StepFMN=83", "TARVIK/Settings/MouseFMN=625"}, 625, 10},
        {"", StepPanelId::WFM, 0, {"TARVIK/Settings/StepWFM=4", "TARVIK/Settings/MouseWFM=1000"}, 1000, 3},
    };
    for (const Case& c : cases) {
        for (bool connected : {false, true}) {
            Panel p;
            p.f.chkOnOff.value = connected ? 1 : 0;
            p.f.txtMode.caption = c.mode;
            // No row expects 5, so a handler that failed to set the index would be noticed.
            p.t.st.req.RequestedModeIndex = 5;
            switch (c.panel) {
                case StepPanelId::LSB:
                    p.panel.optLSBUSB_Click(c.index);
                    break;
                case StepPanelId::AM:
                    p.panel.optAM_Click(c.index);
                    break;
                case StepPanelId::FMN:
                    p.panel.optFMN_Click(c.index);
                    break;
                case StepPanelId::WFM:
                    p.panel.optWFM_Click(c.index);
                    break;
            }
            EXPECT_EQ(p.t.store.writes, c.writes) << c.mode;
            EXPECT_EQ(p.t.st.cfg.MouseTuningStep, c.step) << c.mode;
            EXPECT_EQ(p.t.st.req.RequestedModeIndex, c.modeIndex) << c.mode;
            // Storing the step and setting the index happen either way, but the mode change is
            // left pending only while connected.
            EXPECT_EQ(p.t.st.req.PendingModeChange, connected) << c.mode;
        }
    }
}

TEST(Vr5000StepPanel, AModeTheOptionsDoNotServeStoresNothingButStillAsks)
{
    for (const char* mode : {"FM", "DIG", "WFM"}) {
        Panel p;
        p.f.chkOnOff.value = 1;
        p.f.txtMode.caption = mode;
        p.t.st.req.RequestedModeIndex = 5;
        p.t.st.cfg.MouseTuningStep = 77;
        // Neither handler has an entry for these modes, so the index stays at 5 and no step is
        // stored. The request is still raised, which sends the mode that index already named.
        p.panel.optLSBUSB_Click(0);
        p.panel.optAM_Click(0);
        EXPECT_TRUE(p.t.store.writes.isEmpty()) << mode;
        EXPECT_EQ(p.t.st.req.RequestedModeIndex, 5);
        EXPECT_EQ(p.t.st.cfg.MouseTuningStep, 77);
        EXPECT_TRUE(p.t.st.req.PendingModeChange);
    }
    Panel p;
    p.f.chkOnOff.value = 1;
    // Selecting an option from code must not count as a user's choice. With the flag set, these
    // handlers return before storing or requesting anything.
    p.panel.StepPanelUpdating = true;
    p.panel.optFMN_Click(0);
    p.panel.optWFM_Click(0);
    EXPECT_TRUE(p.t.store.writes.isEmpty());
    EXPECT_FALSE(p.t.st.req.PendingModeChange);
}

namespace {

// Services that route the step panel to the real one.
class PanelServices : public RecordingServices {
public:
    void ShowVR5000StepPanel() override
    {
        RecordingServices::ShowVR5000StepPanel();
        if (panel)
            panel->ShowVR5000StepPanel();
    }
    // Set after construction, because the panel needs an App and the App needs these services
    // first. Until then calls are just recorded.
    Vr5000StepPanel* panel = nullptr;
};

}  // namespace

// A stored step of 0 would make the spectrum drag divide by it.
TEST(Vr5000StepPanel, AZeroStoredStepNeverBecomesTheTuningStep)
{
    for (const char* stored : {"0", "-5"}) {
        SimRig r(RigModelId::VR5000);
        r.t.store.Set("TARVIK", "Settings", "RigType", "VR5000");
        r.t.store.Set("TARVIK", "Settings", "MouseFMN", stored);
        PanelServices up;
        App app{r.st, r.t.pf, up};
        Vr5000StepPanel panel(app);
        up.panel = &panel;
        InitialiseVariables(app);
        ASSERT_FALSE(r.st.app.EndRequested);
        EXPECT_EQ(r.st.cfg.MouseFMN, 1250) << stored;

        Frequency f = 14500000;
        QString mode = QStringLiteral("FM");
        // Forgetting the last mode makes FM count as new, so the step panel is consulted and its
        // 1250 becomes the tuning step.
        r.st.tune.LastModeSent.clear();
        SetFreqAndMode(app, f, mode);
        EXPECT_EQ(r.st.cfg.MouseTuningStep, 1250);
        EXPECT_EQ(Values(r.st.form1.optFMN), "000100000");

        // Drops what start-up and the mode change sent, leaving the wire check with the one
        // frequency command.
        r.ClearWire();
        r.st.scan.SpectrumMouseHeld = true;
        f = 14500700;
        SetFrequency(app, f);
        // While the spectrum is held, the frequency is moved onto the step grid: 14500700 lies
        // between 11600 and 11601 steps of 1250 and goes to 11601 x 1250 = 14501250. The wire
        // carries that same number, since hex 00DD4582 is 14501250.
        EXPECT_EQ(f, 14501250);
        EXPECT_EQ(r.Wire(), QStringList{"00 DD 45 82 01"});
    }
}
