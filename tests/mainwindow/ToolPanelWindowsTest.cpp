/*
 * Tests the real Qt windows of the two tool panels, made and shown through ToolPanelHost and
 * searched by the object names of their widgets. Data flows both ways: Paint copies the program
 * state into the widgets, and the operator's input goes back into the state and raises requests.
 * Much of the checking is about keeping these directions apart, so that a value read from the
 * radio is not sent back to it. Closing a window deletes it later through Qt's event queue, which
 * the tests have to run by hand.
 */
#include "mainwindow/StatusPoll.h"
#include "mainwindow/ToolPanelWindows.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// Finds a widget by type and object name, so renaming a widget breaks these tests. EXPECT is used
// because ASSERT cannot stand in a function that returns a value; it puts the missing name in the
// report.
template <class W>
W* Child(QWidget* w, const QString& name)
{
    W* c = w->findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// The window's host, with the poll tick's part of showing it done by hand.
struct Panel {
    // The screen size is set first because a window is fitted to the screen when it is made. The
    // host needs its app before it can show anything, so Attach comes before SetVisible.
    Panel()
    {
        t.st.cfg.ScreenSize = QStringLiteral("None");
        host.Attach(t.app, nullptr);
        t.st.main.DspPanelShown = true;
        host.SetVisible(true);
    }
    // Ask again after a close and a new show, since the host then holds a different window.
    DspPanelWindow* w() { return host.Current(); }

    // Declared before the host so that it is destroyed after it: the host and its window refer to
    // this app until they are gone.
    TestApp t;
    ToolPanelHost<DspPanelWindow> host;
};

}  // namespace

TEST(DspPanelWindow, ShowsTheDesignAndTheRadiosState)
{
    Panel p;
    DspPanelWindow* w = p.w();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::Tool);
    EXPECT_EQ(w->windowTitle(), "450DSP");
    EXPECT_EQ(Child<QPushButton>(w, "cmdVM")->text(), "V/M");
    EXPECT_EQ(Child<QPushButton>(w, "cmdVM")->toolTip(), " Switch between VFO/Memory ");
    EXPECT_EQ(Child<QLabel>(w, "lbl450NoiseBlanker")->toolTip(), " Click to change state ");
    EXPECT_EQ(Child<QSlider>(w, "sldNoiseReduction")->toolTip(), " Drag slider to change algorithm ");
    EXPECT_EQ(Child<QLabel>(w, "lblContour_0")->toolTip(),
              " Click on the numbers below to change the level ");
    EXPECT_EQ(Child<QLabel>(w, "lblContourFreq_0")->toolTip(),
              " Click on the numbers to change the frequency ");
    EXPECT_EQ(Child<QLabel>(w, "lblContourFreq_3")->text(), "1k");
    // The green comes from the form's load step, so this also shows that the window runs it.
    EXPECT_EQ(Child<QLabel>(w, "lbl450Filter")->styleSheet(), "background-color: rgb(0, 255, 0);");
    EXPECT_EQ(Child<QPushButton>(w, "cmdClose")->toolTip(), " Close meters window ");
    const struct {
        const char* name;
        int min, max;
    } sliders[] = {{"sldNoiseReduction", 1, 11},
                   {"sldNotch", 1, 400},
                   {"sldFilter", 1, 3},
                   {"sldAFGain", 0, 255},
                   {"sldRFGain", 0, 255}};
    // The limits matter beyond looks: three of the sliders start at 1, so a reading of 0 is out of
    // range for them but valid for the two gains.
    for (const auto& s : sliders) {
        EXPECT_EQ(Child<QSlider>(w, s.name)->minimum(), s.min) << s.name;
        EXPECT_EQ(Child<QSlider>(w, s.name)->maximum(), s.max) << s.name;
    }
    // Docked left of the main window, outer edges touching.
    const QRect main = p.t.up.form1.geometry;
    // Adds left and width because QRect::right() gives one pixel less, which would make touching
    // edges look as if they were apart.
    EXPECT_EQ(w->Shape().Geometry().left() + w->Shape().Geometry().width(), main.left());
    EXPECT_EQ(w->Shape().Geometry().top(), main.top());

    // What the status poll reads back is painted, and sends nothing back.
    p.t.st.main.lbl450Mode.caption = "M-012";
    p.t.st.tools.frm450DSP.sldAFGain.value = 45;
    p.t.st.tools.frm450DSP.lbl450Notch.back = Colours::Green;
    // Changing the state alone does not alter the widgets; Paint carries the change over.
    w->Paint();
    EXPECT_EQ(Child<QLabel>(w, "lbl450Mode")->text(), "M-012");
    EXPECT_EQ(Child<QSlider>(w, "sldAFGain")->value(), 45);
    EXPECT_EQ(Child<QLabel>(w, "lbl450Notch")->styleSheet(), "background-color: rgb(0, 255, 0);");
    // QSlider reports a changed value even when the program sets it, so the window has to tell its
    // own painting from the operator's moves. Otherwise the value 45 would go straight back to the
    // radio as a request.
    EXPECT_FALSE(p.t.st.req.PendingFT450AfGain);
}

TEST(DspPanelWindow, TheOperatorsChangesRaiseRequests)
{
    Panel p;
    DspPanelWindow* w = p.w();
    auto* af = Child<QSlider>(w, "sldAFGain");
    QTest::mousePress(af, Qt::LeftButton, {}, af->rect().center());
    EXPECT_TRUE(p.t.st.tools.DspSliderDragging);
    // Outside Paint a change of value counts as the operator's. The new value must be in the state
    // along with the request, because the sending action reads it from there.
    af->setValue(200);
    EXPECT_EQ(p.t.st.tools.frm450DSP.sldAFGain.value, 200);
    EXPECT_TRUE(p.t.st.req.PendingFT450AfGain);
    QTest::mouseRelease(af, Qt::LeftButton, {}, af->rect().center());
    EXPECT_FALSE(p.t.st.tools.DspSliderDragging);

    // QLabel has no clicked signal of its own, so real mouse events are sent to check that the
    // window turns them into clicks.
    QTest::mouseClick(Child<QLabel>(w, "lbl450NoiseReduction"), Qt::LeftButton);
    EXPECT_TRUE(p.t.st.req.PendingFT450NoiseReduction);
    // The number at the end of the object name is the label's index, and it is what gets stored as
    // the level.
    QTest::mouseClick(Child<QLabel>(w, "lblContour_5"), Qt::LeftButton);
    EXPECT_TRUE(p.t.st.req.PendingFT450Contour);
    EXPECT_EQ(p.t.st.req.FT450ContourLevel, 5);
    Child<QPushButton>(w, "cmdVM")->click();
    EXPECT_TRUE(p.t.st.req.PendingFT450VfoMemory);

    // A press whose release is never seen: hiding the panel lets the poll go on.
    QTest::mousePress(af, Qt::LeftButton, {}, af->rect().center());
    // Hiding leaves the window in existence, which is why it can still be asked whether it is
    // visible.
    p.host.SetVisible(false);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(p.t.st.tools.DspSliderDragging);
}

TEST(DspPanelWindow, CloseAndTheCloseBoxUntickShowDspAndUnload)
{
    // Both ways of closing must have the same effect, so the same checks run for the button and
    // for the close event.
    for (bool closeBox : {false, true}) {
        Panel p;
        p.t.st.form1.chkShowDSP.value = 1;
        // A QPointer turns null when its object is deleted, which lets the test see the deletion
        // without touching freed memory.
        QPointer<DspPanelWindow> w = p.w();
        if (closeBox) {
            QCloseEvent close;
            QCoreApplication::sendEvent(w, &close);
        } else {
            Child<QPushButton>(w, "cmdClose")->click();
        }
        EXPECT_EQ(p.t.st.form1.chkShowDSP.value, 0) << closeBox;
        EXPECT_FALSE(p.t.st.main.DspPanelShown) << closeBox;
        EXPECT_FALSE(w->isVisible());
        // No event loop runs here, so the queued deletion is carried out explicitly. Until this
        // call the window is closed but still exists, as the check just above relies on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(p.host.Shape(), nullptr);
        // The next show loads it anew, docked left again.
        p.t.st.main.DspPanelDockedLeft = false;
        // The host makes a second window here. Its load docks it left and so overwrites the false
        // set just before.
        p.host.SetVisible(true);
        ASSERT_NE(p.w(), nullptr);
        EXPECT_TRUE(p.t.st.main.DspPanelDockedLeft);
    }
}

TEST(MetersWindow, ShowsTheMetersAndVfoBAndClosesItself)
{
    TestApp t;
    t.st.cfg.ScreenSize = QStringLiteral("None");
    ToolPanelHost<MetersWindow> host;
    host.Attach(t.app, nullptr);
    t.st.main.MetersWindowShown = true;
    host.SetVisible(true);
    QPointer<MetersWindow> w = host.Current();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->windowTitle(), "Meters");
    EXPECT_TRUE(t.st.main.MetersDockedLeft);
    // The short name is the key to three widgets: FWD stands for lblHeadingFWD, pbarFWD and
    // lblFWD. The bar and its value label share one tip.
    const struct {
        const char* name;
        const char* tip;
    } meters[] = {{"ALC", " ALC voltage "},
                  {"VLT", " Final amp transistor supply voltage "},
                  {"AMP", " Final amp transistor drain current "},
                  {"FWD", " Forward power "},
                  {"REV", " Reverse power "},
                  {"SFT", " IF shift "},
                  {"PCH", " CW pitch "},
                  {"SQL", " Squelch "},
                  {"HPF", " High pass filter "},
                  {"LPF", " Low pass filter "},
                  {"NR", " Noise reduction "},
                  {"PRC", " Processor compression level "},
                  {"DSC", " FM discriminator "}};
    for (const auto& m : meters) {
        const QString name = QString::fromLatin1(m.name);
        EXPECT_EQ(Child<QLabel>(w, "lblHeading" + name)->text(), name);
        auto* bar = Child<QProgressBar>(w, "pbar" + name);
        // The bars take a full byte, so a reading such as 200 is shown as it is, without scaling.
        EXPECT_EQ(bar->maximum(), 255) << m.name;
        EXPECT_EQ(bar->toolTip(), m.tip);
        EXPECT_EQ(Child<QLabel>(w, "lbl" + name)->toolTip(), m.tip);
    }
    // The FT-920 read-backs fill it.
    t.st.tools.frmMeters.FWD.pbar.value = 200;
    t.st.tools.frmMeters.FWD.lbl.caption = "200";
    // The VFO-B frequency and mode come from the main form's labels, not from the meters' own
    // controls, so Paint has to read both groups.
    t.st.form1.lblVFOB.caption = "14.250.00";
    t.st.form1.lblModeB.caption = "USB";
    w->Paint();
    EXPECT_EQ(Child<QProgressBar>(w, "pbarFWD")->value(), 200);
    EXPECT_EQ(Child<QLabel>(w, "lblFWD")->text(), "200");
    EXPECT_EQ(Child<QLabel>(w, "lblVFOB")->text(), "14.250.00");
    EXPECT_EQ(Child<QLabel>(w, "lblVFOB")->toolTip(), " VFO-B frequency ");
    EXPECT_EQ(Child<QLabel>(w, "lblModeB")->text(), "USB");

    Child<QPushButton>(w, "cmdDockRight")->click();
    EXPECT_FALSE(t.st.main.MetersDockedLeft);
    Child<QPushButton>(w, "cmdClose")->click();
    EXPECT_FALSE(t.st.main.MetersWindowShown);
    // Carries out the queued deletion; the shown flag checked above is already cleared before the
    // window goes away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST(ToolPanelWindows, AreFittedToTheScreenOnceWhenMade)
{
    TestApp t;
    // Must be set before the windows are constructed, as the scale is worked out once at that
    // point.
    t.st.cfg.ScreenSize = QStringLiteral("Medium");
    t.st.cfg.RescaleFonts = QStringLiteral("No");
    t.st.screen.DesignWidthPx = 800;
    t.st.screen.DesignHeightPx = 600;
    DspPanelWindow dsp(t.app, nullptr);
    // A factor of 1.28 takes the 800 x 600 design to 1024 x 768, so both axes scale alike.
    EXPECT_FLOAT_EQ(dsp.Scale().x, 1.28f);
    EXPECT_EQ(Child<QPushButton>(&dsp, "cmdClose")->geometry(), QRect(195, 428, 92, 31));
    MetersWindow meters(t.app, nullptr);
    EXPECT_FLOAT_EQ(meters.Scale().y, 1.28f);
    // A width of 262 scales to 335.36, which ends up as 335 whole pixels.
    EXPECT_EQ(meters.width(), 335);
}

// Runs the whole path from a simulated reply through the status poll and the state to the widgets,
// with two readings the sliders cannot show.
TEST(DspPanelWindow, ReadBacksOutsideASlidersRangeChangeNothingAndRaiseNothing)
{
    test::SimRig rig(RigModelId::FT450);
    rig.st.cfg.ScreenSize = QStringLiteral("None");
    ToolPanelHost<DspPanelWindow> host;
    host.Attach(rig.app, nullptr);
    rig.st.main.DspPanelShown = true;
    host.SetVisible(true);
    DspPanelWindow* w = host.Current();
    Frm450DspControls& d = rig.st.tools.frm450DSP;
    d.sldNoiseReduction.value = 4;
    d.sldNotch.value = 120;
    // Gives the sliders known positions first, so that unchanged ones can be told from ones that
    // were reset.
    w->Paint();
    // A reference, so the entries go into the simulator's own table. They replace its usual
    // answers to these exact queries.
    auto& replies = rig.Sim<test::Ft450Sim>().replyTo;
    // Level 0 lies below the slider's minimum of 1, and 999 in the next reply lies above the notch
    // maximum of 400. The gain of 45 is within range and serves as the control case.
    replies.insert("RL0;", "RL000;");
    replies.insert("BP01;", "BP01999;");
    replies.insert("AG0;", "AG0045;");
    PerformStatusUpdate(rig.app);
    w->Paint();
    // QSlider limits what it is given to its range, so passing the 0 on would show 1 instead of
    // the earlier 4.
    EXPECT_EQ(Child<QSlider>(w, "sldNoiseReduction")->value(), 4);
    EXPECT_EQ(Child<QSlider>(w, "sldNotch")->value(), 120);
    // The state must keep 120 too; checking the widget alone would not show that the reading was
    // dropped before it got there.
    EXPECT_EQ(d.sldNotch.value, 120);
    // Proves that the poll did run and that a valid reading still arrives, so the unchanged
    // sliders above mean something.
    EXPECT_EQ(Child<QSlider>(w, "sldAFGain")->value(), 45);
    const Requests& req = rig.st.req;
    // A raised flag here would make the next tick send a command that the operator did not ask
    // for.
    EXPECT_FALSE(req.PendingFT450NrLevel || req.PendingFT450NotchFreq || req.PendingFT450AfGain ||
                 req.PendingFT450RfGain || req.PendingFT450Width);
    EXPECT_TRUE(rig.t.prompter.boxes.isEmpty());
}
