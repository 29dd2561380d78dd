/*
 * Drives the real widgets of the main window with Qt events and follows them through the hooks
 * into the program state, and in the later tests on to the frames a simulated radio gets. Gui
 * joins the parts: SimRig brings the app, its state and the radio, Form1Window shows them, and
 * HookRigControls ties the widgets to the handlers. Changes in the state reach the widgets when
 * Paint runs, so a test that sets state by hand paints before it relies on a widget. Requests
 * raised by clicks go out in Tick, which runs one poll tick.
 */
#include "mainwindow/Form1Window.h"
#include "mainwindow/PollTick.h"
#include "mainwindow/RigButtons.h"
#include "mainwindow/RigControlHooks.h"
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// The main window with its rig controls hooked, connected to a simulated radio.
struct Gui {
    explicit Gui(RigModelId model) : r(model)
    {
        HookRigControls(w, r.app);
        // The step grid test picks rows by number, counted from 0: row 7 is 6.25k and row 8 is
        // 8.33k. An entry put in before them would shift both.
        r.st.form1.grdTuning.items =
            QStringList{"20",  "100",   "200", "500", "1k",  "2.5k", "5k",  "6.25k", "8.33k", "9k",
                        "10k", "12.5k", "15k", "20k", "25k", "30k",  "50k", "100k",  "500k"};
        w.Paint();
    }
    // An unknown name fails the test but does not end it, and the null goes on to the caller.
    QWidget* Get(const char* name)
    {
        QWidget* widget = w.Widget(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    template <class W>
    W* Get(const char* name)
    {
        // qobject_cast also gives null, without a message, when the widget is of another class
        // than W, so a wrong W shows only where the pointer is used.
        return qobject_cast<W*>(Get(name));
    }
    void Click(const char* name)
    {
        // A real mouse event, so a disabled widget ignores it as it would for the operator. The
        // Paint after it brings captions and enabled states up to date for the next step.
        QTest::mouseClick(Get(name), Qt::LeftButton);
        w.Paint();
    }
    // The next poll tick, without a status poll; what it sent.
    QStringList Tick()
    {
        r.ClearWire();
        // At this value the tick makes no status poll, whose frames would mix with those of the
        // requests under test.
        r.st.cfg.PollingDelay = 99;
        tmrPollInterval_Timer(r.app);
        w.Paint();
        // The FT450 takes text commands and is compared as text. For the other models the wire is
        // listed as hex bytes, where an entry starting with "<" is the radio's answer.
        return CurrentRig(r.st.rig).IsFt450() ? r.Text() : r.Wire();
    }

    // The window is built from this rig's app, so the rig must stay declared first: members are
    // made in this order and destroyed in reverse.
    SimRig r;
    Form1Window w{r.app};
};

// Builds the event by hand so that a press or a release can go out alone and can be marked as a
// repeat, as a held key gives. sendEvent returns only after the widget has handled it, so checks
// can follow directly.
void SendKey(QWidget* widget, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(widget, &e);
}

}  // namespace

TEST(RigControlHooks, ClicksOnTheRealWidgetsRaiseTheirRequests)
{
    struct Case {
        const char* widget;
        std::function<bool(const ProgramState&)> raised;
    };
    using S = const ProgramState&;
    // The rows for the two boxes also ask for Checked(), which shows that the new tick reached the
    // state and not only that a request was raised.
    const Case cases[] = {
        {"lbl450AGC_2", [](S s) { return s.req.PendingFT450Agc && s.req.FT450AgcIndex == 2; }},
        {"lbl450Att", [](S s) { return s.req.PendingFT450Att; }},
        {"lbl450Ipo", [](S s) { return s.req.PendingFT450Ipo; }},
        {"lbl450Tuner", [](S s) { return s.req.PendingFT450Tuner; }},
        {"cmd450Tune", [](S s) { return s.req.PendingFT450Tune; }},
        {"chkShowDSP", [](S s) { return s.req.PendingDspToggle && s.form1.chkShowDSP.Checked(); }},
        {"cmdFT857Processor", [](S s) { return s.req.PendingProcessor; }},
        {"cmdFT897NoiseBlanker", [](S s) { return s.req.PendingNoiseBlanker; }},
        {"cmdFT857DNF", [](S s) { return s.req.PendingDnf; }},
        {"cmdFT897DNR", [](S s) { return s.req.PendingDnr; }},
        {"cmdFT857DBF", [](S s) { return s.req.PendingDbf; }},
        {"cmdFT897Lock", [](S s) { return s.req.PendingLock; }},
        {"cmdFT857Fast", [](S s) { return s.req.PendingFast; }},
        {"optFT817AGC_2", [](S s) { return s.req.PendingFT817Agc && s.req.FT817AgcChoice == 2; }},
        {"cmdFT920Tuner", [](S s) { return s.req.PendingFT920Tuner; }},
        {"cmdFT1000MP_Filter_455_4",
         [](S s) { return s.req.PendingFT1000MPFilter455 && s.req.FT1000MPFilter455Index == 4; }},
        {"cmdFT1000MP_Filter_82_0",
         [](S s) { return s.req.PendingFT1000MPFilter82 && s.req.FT1000MPFilter82Index == 0; }},
        {"cmdXBand", [](S s) { return s.req.PendingXBand; }},
        {"cmdMeters", [](S s) { return s.req.PendingMetersToggle; }},
        {"cmdVFOtoggle", [](S s) { return s.req.PendingVfoToggle; }},
        {"cmdVFOBOff", [](S s) { return s.req.PendingVfoBOff; }},
        {"cmdVFOSEqual", [](S s) { return s.req.PendingVfoEqual; }},
        {"chkSplit", [](S s) { return s.req.PendingSplit && s.form1.chkSplit.Checked(); }},
        {"cmdShiftMinus", [](S s) { return s.tune.PendingShift && s.tune.TargetShift == "-"; }},
        {"cmdShiftPlus", [](S s) { return s.tune.PendingShift && s.tune.TargetShift == "+"; }},
        {"Command2_3", [](S s) { return s.req.PendingModeChange && s.req.RequestedModeIndex == 3; }},
        {"cmdTenMinCounter", [](S s) { return s.main.TenMinuteCounter == 600; }},
        {"cmdGoTo", [](S s) { return s.req.PendingGoTo; }},
        {"cmdMhzPlus", [](S s) { return s.req.MhzPlusRequested; }},
        {"cmdMhzMinus", [](S s) { return s.req.MhzMinusRequested; }},
    };
    for (const Case& c : cases) {
        // Every row runs on an FT817, also those for controls named after other models, so the
        // hooks must not depend on the connected model. A new window per row keeps one row's
        // request out of the next.
        Gui g(RigModelId::FT817);
        // A condition that already holds before the click would pass with no hook at all.
        ASSERT_FALSE(c.raised(g.r.st)) << c.widget;
        g.Click(c.widget);
        EXPECT_TRUE(c.raised(g.r.st)) << c.widget;
    }
}

TEST(RigControlHooks, StartTuneOnlyWithTheTunerShownIn)
{
    Gui g(RigModelId::FT920);
    // The tuner does not show in yet, so this click has to be without effect.
    g.Click("cmdFT920StartTune");
    EXPECT_FALSE(g.r.st.req.PendingFT920StartTune);
    g.r.st.form1.cmdFT920Tuner.back = Colours::LightGreen;
    g.w.Paint();
    g.Click("cmdFT920StartTune");
    EXPECT_TRUE(g.r.st.req.PendingFT920StartTune);
}

TEST(RigControlHooks, TheSplitBoxSetByTheProgramRequestsNothingTheNextClickDoes)
{
    Gui g(RigModelId::FT817);
    // Leads the program's own change of the box to the same handler as the operator's click, so
    // only the mark tells the two apart.
    g.r.t.up.splitClick = [&g] { chkSplit_Click(g.r.app); };
    // As the read-back shows the radio's split.
    g.r.st.rig.SplitSetByProgram = true;
    g.r.st.form1.chkSplit.value = 1;
    g.r.app.up.chkSplit_Click();
    EXPECT_FALSE(g.r.st.req.PendingSplit);
    g.w.Paint();
    auto* box = g.Get<QCheckBox>("chkSplit");
    EXPECT_TRUE(box->isChecked());
    // The box stands ticked by now, so this click unticks it. The mark was used up by the
    // program's change, and so the request is raised.
    g.Click("chkSplit");
    EXPECT_FALSE(g.r.st.form1.chkSplit.Checked());
    EXPECT_TRUE(g.r.st.req.PendingSplit);
    EXPECT_FALSE(box->isChecked());
}

TEST(RigControlHooks, TransmitBoxAndButtonKeyAndUnkeyTheExtraPort)
{
    Gui g(RigModelId::FT817);
    g.r.st.cfg.ExtraPttPortEnabled = true;
    g.r.t.ptt.Open();
    auto* button = g.Get<QPushButton>("cmdTxRx");
    // The transmit button stays disabled until the "TX" box is ticked.
    EXPECT_FALSE(button->isEnabled());
    g.Click("chkTransmitEnable");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(g.Get<QPushButton>("cmd450Tune")->isEnabled());
    EXPECT_TRUE(g.r.st.req.PendingPttOff);
    // Ticking the box asked for receive. That request is cleared so that the same check after the
    // unticking sees a new one.
    g.r.st.req.PendingPttOff = false;

    g.Click("cmdTxRx");
    EXPECT_EQ(button->text(), "TX/rx");
    EXPECT_TRUE(g.r.st.req.PendingPttOn);
    // The line goes up within the click itself, before any tick has run.
    EXPECT_TRUE(g.r.t.ptt.RtsLine());

    // Unticking "TX" with the transmit still pending: the line drops at once.
    g.Click("chkTransmitEnable");
    EXPECT_FALSE(g.r.t.ptt.RtsLine());
    EXPECT_FALSE(g.r.st.req.PendingPttOn);
    EXPECT_TRUE(g.r.st.req.PendingPttOff);
    EXPECT_EQ(button->text(), "tx/RX");
    EXPECT_FALSE(button->isEnabled());
}

TEST(RigControlHooks, StepGridKeysAndTheScrollBar)
{
    Gui g(RigModelId::FT817);
    ProgramState& st = g.r.st;
    st.rig.TuningFrequency = 14200000;
    auto* grid = g.Get<QListWidget>("grdTuning");
    // Row 6 comes first so that going to row 7 is a real change, whatever row was current before;
    // setting the current row again would signal nothing.
    grid->setCurrentRow(6);
    grid->setCurrentRow(7);  // the operator's row change
    EXPECT_EQ(st.main.GridTuningStep, 624);

    SendKey(grid, QEvent::KeyPress, Qt::Key_Right);
    // Frequencies count in units of 10 Hz, so 14200000 is 142 MHz. The step lands on the next
    // multiple of 624, which is 22757 * 624 = 14200368, and not on 14200000 + 624.
    EXPECT_EQ(st.rig.TuningFrequency, 14200368);
    EXPECT_EQ(st.form1.txtGoToFreq.caption, "142.00368");
    EXPECT_TRUE(st.req.PendingGoTo);
    EXPECT_TRUE(st.req.KeyTuningActive);
    EXPECT_EQ(grid->currentRow(), 7) << "the arrow key does not reach the list";
    // A held key repeats: its releases do not end key tuning, the real one does.
    SendKey(grid, QEvent::KeyRelease, Qt::Key_Right, true);
    EXPECT_TRUE(st.req.KeyTuningActive);
    SendKey(grid, QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_FALSE(st.req.KeyTuningActive);
    SendKey(grid, QEvent::KeyPress, Qt::Key_Left);
    // One whole step down from there: 22756 * 624 = 14199744.
    EXPECT_EQ(st.rig.TuningFrequency, 14199744);

    // Up and Down are left to the list, unlike Left and Right: the row moves on to 8.33k and the
    // step becomes 833.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(st.main.GridTuningStep, 833);

    auto* bar = g.Get<QScrollBar>("VScroll1");
    // Without tracking, a drag changes the value only when the slider is let go, so it does not
    // tune at every position on the way.
    EXPECT_FALSE(bar->hasTracking());
    st.req.PendingGoTo = false;
    st.main.LastVScrollValue = bar->value();  // as the start-up takes it
    const Frequency before = st.rig.TuningFrequency;
    // This action lowers the bar's value, and a lower value means a higher frequency.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_TRUE(st.main.VScrollTuning);
    EXPECT_TRUE(st.req.PendingGoTo);
    EXPECT_GT(st.rig.TuningFrequency, before);
    EXPECT_EQ(st.main.LastVScrollValue, bar->value());
}

TEST(RigControlHooks, EnterInTheGoToAndTransverterBoxes)
{
    Gui g(RigModelId::FT817);
    ProgramState& st = g.r.st;
    auto* goTo = g.Get<QLineEdit>("txtGoToFreq");
    QTest::keyClicks(goTo, "145.5f");
    QTest::keyClick(goTo, Qt::Key_Return);
    // The text is taken over as typed, with its "f". It is the tick that turns it into a frequency
    // and mode.
    EXPECT_EQ(st.form1.txtGoToFreq.caption, "145.5f");
    EXPECT_TRUE(st.req.PendingGoTo);

    auto* base = g.Get<QLineEdit>("txtXvtrBase");
    // Focus events are sent by hand, so the test does not depend on the window being active.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(base, &in);
    EXPECT_TRUE(st.rig.XvtrBaseEditing);
    QTest::keyClicks(base, "116.0");
    QTest::keyClick(base, Qt::Key_Enter);
    // 116.0 MHz in units of 10 Hz. A text that converts also ends the editing.
    EXPECT_EQ(st.cfg.XvtrBaseFreq, 11600000);
    EXPECT_FALSE(st.rig.XvtrBaseEditing);

    // Leaving the box with text that does not convert: one message, the base kept.
    QApplication::sendEvent(base, &in);
    base->clear();
    QTest::keyClicks(base, "116.");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(base, &out);
    EXPECT_EQ(g.r.t.prompter.Texts(), QStringList{"Error converting from string 116."});
    EXPECT_EQ(st.cfg.XvtrBaseFreq, 11600000);
    // After a failed conversion the box still counts as being edited, unlike after Enter with a
    // good value.
    EXPECT_TRUE(st.rig.XvtrBaseEditing);
}

TEST(RigControlHooks, TheNextTickSendsWhatTheClicksAskedFor)
{
    struct Case {
        RigModelId model;
        const char* widget;
        QStringList frames;
    };
    // The FT857 row reads before it writes: the BB frame fetches two bytes, and the BC frame
    // writes the first back changed from 00 to 01. The FT920, FT1000MP and FT450 rows have no
    // answer on the wire.
    const Case cases[] = {
        {RigModelId::FT857, "cmdFT857DNF", {"00 A8 00 00 BB", "< 00 00", "00 A8 01 00 BC", "< 00"}},
        {RigModelId::FT897, "cmdFT897Lock", {"00 6A 00 00 BB", "< 00 00", "00 6A 00 00 BC", "< 00"}},
        {RigModelId::FT817, "Command2_3", {"08 00 00 00 07", "< 00"}},
        {RigModelId::FT817, "cmdVFOtoggle", {"00 00 00 00 81", "< 00"}},
        {RigModelId::FT920, "cmdFT920Tuner", {"00 00 00 01 81"}},
        {RigModelId::FT1000MP, "cmdFT1000MP_Filter_455_0", {"02 00 00 03 8C"}},
        {RigModelId::FT1000MP, "cmdFT1000MP_Filter_82_4", {"01 00 00 04 8C"}},
        {RigModelId::FT450, "lbl450Att", {"RA00;"}},
        {RigModelId::FT450, "lbl450AGC_3", {"GT04;"}},
        {RigModelId::FT450, "cmd450Tune", {"AC002;"}},
    };
    for (const Case& c : cases) {
        Gui g(c.model);
        g.Click(c.widget);
        EXPECT_EQ(g.Tick(), c.frames) << c.widget;
    }
}

TEST(RigControlHooks, GoToTypedAndEnteredIsTunedByTheNextTick)
{
    Gui g(RigModelId::FT817);
    // The "Off Freq" label puts the tagged channel into the GoTo box.
    g.r.st.form1.txtMemoryFreq.caption = QStringLiteral("433.50000");
    g.r.st.form1.lblMemoryMT.visible = true;
    g.w.Paint();
    g.Click("lblMemoryMT");
    EXPECT_EQ(g.Get<QLineEdit>("txtGoToFreq")->text(), "433.50000");
    EXPECT_TRUE(g.r.st.req.PendingGoTo);
    // The label's request is dropped, so that the tick below serves only the typed text.
    g.r.st.req.PendingGoTo = false;
    g.Get<QLineEdit>("txtGoToFreq")->clear();
    // With this tone and shift noted as the last ones sent, the expected wire holds just the mode
    // and the frequency.
    g.r.st.tune.LastToneKey = QStringLiteral("000");
    g.r.st.tune.LastShiftSent = QStringLiteral("0");
    auto* goTo = g.Get<QLineEdit>("txtGoToFreq");
    QTest::keyClicks(goTo, "145.5f");
    QTest::keyClick(goTo, Qt::Key_Return);
    // The mode goes first, then the frequency as decimal digits: 145.5 MHz is 14550000, sent as 14
    // 55 00 00 before the command byte 01.
    EXPECT_EQ(g.Tick(), (QStringList{"08 00 00 00 07", "< 00", "14 55 00 00 01", "< 00"}));
    EXPECT_EQ(g.Get<QLineEdit>("txtVfoA")->text(), "145.500.00");
    EXPECT_EQ(g.r.sim->freq, 14550000);
}

TEST(RigControlHooks, TheTransmitButtonKeysByTheNextTickAndUnkeysByTheOneAfter)
{
    Gui g(RigModelId::FT817);
    g.Click("chkTransmitEnable");
    g.Click("cmdTxRx");
    // "TX" ticked asked for receive, the button then for transmit: receive goes first.
    EXPECT_EQ(g.Tick(), (QStringList{"00 00 00 00 88", "< F0", "00 00 00 00 08", "< 00"}));
    EXPECT_TRUE(g.r.sim->transmitting);
    g.Click("cmdTxRx");
    EXPECT_EQ(g.Tick(), (QStringList{"00 00 00 00 88", "< 00"}));
    EXPECT_FALSE(g.r.sim->transmitting);
    EXPECT_EQ(g.Get<QPushButton>("cmdTxRx")->text(), "tx/RX");
}
