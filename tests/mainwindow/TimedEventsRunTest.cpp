/*
 * Checks timed mode, which reads presets and program launches from a text file and acts on them by
 * the local time of a fake clock. CheckTimedEvents starts the programs that are due and fills the
 * tune target, but it only marks the tune as pending; the poll timer's tick sends it to the radio,
 * as the tests with a simulated radio show. The events file has to be written before
 * LoadTimedEvents reads it. Tests that must not inherit earlier state build a fresh program for
 * each case, and the others share the fixture's one.
 */
#include "mainwindow/Form1Window.h"
#include "mainwindow/PollTick.h"
#include "mainwindow/TimedEvents.h"
#include "mainwindow/ToolHooks.h"
#include "support/RigFixture.h"
#include "support/TestApp.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// A connected program with a timed events file loaded and the clock at 08:05.
class TimedRun : public ::testing::Test {
protected:
    // A failed ASSERT in here leaves only this helper, and the test that called it carries on.
    void Load(const QByteArray& content)
    {
        ASSERT_TRUE(work_.Write("TimedEvents.txt", content));
        LoadTimedEvents(t.app);
        ASSERT_TRUE(t.prompter.boxes.isEmpty()) << t.prompter.Texts().join('|').toStdString();
        t.st.form1.chkOnOff.value = 1;
        // Set directly instead of through cmdTimed_Click, so the poll interval and the button
        // colour stay as they were.
        t.st.timed.TimedEventsActive = true;
    }
    // The local time of the next check (seconds past the minute do not count).
    void At(int hour, int minute, int day = 19)
    {
        t.clock.local = QDateTime(QDate(2026, 12, day), QTime(hour, minute, 30));
    }
    void CheckAt(int hour, int minute, int day = 19)
    {
        At(hour, minute, day);
        // Cleared first, so a pending tune seen afterwards can only come from this check.
        t.st.tune.PendingTune = false;
        CheckTimedEvents(t.app);
    }

    // Declared before the program, so the temporary folder is in place when the program is built
    // and outlives it.
    tarvik::test::ScopedWorkingFolder work_;
    TestApp t;
};

}  // namespace

TEST_F(TimedRun, ThePresetOfTheTimeOfDayIsTuned)
{
    // A line such as "0600 A,7050,LSB" is listed as "0600 A 7050 LSB". A preset counts from its
    // own minute on: 06:00 takes A, while 05:59 is before all of them and wraps round to the
    // latest, 1800 C. In the unsorted file at 13:00 the first later label is 1800, so the line
    // before it, 0600 A, is taken even though 1200 B is nearer. At 07:00 the very first line is
    // already later, so the latest is taken.
    const struct {
        const char* file;
        int hour, minute;
        const char* active;
    } cases[] = {
        {"0600 A,7050,LSB\n1200 B,14200,USB\n1800 C,145.500,FM\n", 5, 59, "1800 C 145.500 FM"},
        {"0600 A,7050,LSB\n1200 B,14200,USB\n1800 C,145.500,FM\n", 6, 0, "0600 A 7050 LSB"},
        {"0600 A,7050,LSB\n1200 B,14200,USB\n1800 C,145.500,FM\n", 11, 59, "0600 A 7050 LSB"},
        {"0600 A,7050,LSB\n1200 B,14200,USB\n1800 C,145.500,FM\n", 23, 59, "1800 C 145.500 FM"},
        // Out of time order: the first preset later than now decides, the one
        // before it in the file is taken; the first one later means the latest.
        {"1200 B,14200,USB\n0600 A,7050,LSB\n1800 C,145.500,FM\n", 13, 0, "0600 A 7050 LSB"},
        {"1200 B,14200,USB\n0600 A,7050,LSB\n1800 C,145.500,FM\n", 7, 0, "1800 C 145.500 FM"},
        // Labels are compared as text: letters sort after digits, so "Noon"
        // is never passed and counts as the latest.
        {"0600 A,7050,LSB\nNoon B,14200,USB\n", 23, 59, "0600 A 7050 LSB"},
        {"0600 A,7050,LSB\nNoon B,14200,USB\n", 5, 0, "Noon B 14200 USB"},
    };
    for (const auto& c : cases) {
        TestApp fresh;
        ASSERT_TRUE(work_.Write("TimedEvents.txt", c.file));
        LoadTimedEvents(fresh.app);
        fresh.st.form1.chkOnOff.value = 1;
        fresh.st.timed.TimedEventsActive = true;
        fresh.clock.local = QDateTime(QDate(2026, 12, 19), QTime(c.hour, c.minute, 30));
        CheckTimedEvents(fresh.app);
        const QString where = QStringLiteral("%1 at %2:%3").arg(c.file).arg(c.hour).arg(c.minute);
        EXPECT_EQ(fresh.st.form1.cboTimedEvents.caption, c.active) << where.toStdString();
        // Caption and selected row are separate values and must name the same preset. An index
        // outside the list would give an empty text here.
        EXPECT_EQ(fresh.st.form1.cboTimedEvents.items.value(fresh.st.form1.cboTimedEvents.listIndex),
                  c.active)
            << where.toStdString();
        EXPECT_TRUE(fresh.st.tune.PendingTune) << where.toStdString();
        EXPECT_TRUE(fresh.prompter.boxes.isEmpty()) << where.toStdString();
    }
}

TEST_F(TimedRun, APresetFillsTheWholeTuneTarget)
{
    Load("0600 A,7050,USB\n1200 B,145500,FM\n1800 C,50,usb\n2000 D,145.5,CW\n");
    // A number without a decimal point is kHz and one with a point is MHz, both stored in units of
    // 10 Hz: 7050 becomes 705000, 50 becomes 5000, and 145500 and 145.5 both become 14550000. The
    // mode keeps the case it has in the file.
    const struct {
        int hour;
        Frequency freq;
        const char* mode;
    } cases[] = {{6, 705000, "USB"}, {12, 14550000, "FM"}, {18, 5000, "usb"}, {20, 14550000, "CW"}};
    for (const auto& c : cases) {
        // The whole target is emptied for each case, so every field checked below was filled by
        // this check and not left by the one before.
        t.st.tune = TuneTarget{};
        // A mode that differs from all four presets, so overwriting this memo would be noticed.
        t.st.tune.LastModeSent = QStringLiteral("LSB");
        CheckAt(c.hour, 0);
        const TuneTarget& tt = t.st.tune;
        EXPECT_EQ(tt.TargetFreq, c.freq) << c.hour;
        EXPECT_EQ(tt.TargetMode, c.mode) << c.hour;
        // The file holds only frequency and mode, so shift, offset and tones get fixed values.
        // Otherwise a repeater setting from an earlier tune would carry over.
        EXPECT_EQ(tt.TargetShift, "");
        EXPECT_EQ(tt.TargetOffset, "600");
        EXPECT_EQ(tt.TargetCTCSS, "");
        EXPECT_EQ(tt.TargetEnc, "0");
        EXPECT_EQ(tt.TargetDec, "0");
        EXPECT_TRUE(tt.PendingTune);
        // The memos keep deciding what is sent again.
        EXPECT_EQ(tt.LastModeSent, "LSB");
    }
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}

TEST_F(TimedRun, AFrequencyWrittenUnderTheOtherLocaleTunesAlike)
{
    // The program runs with a decimal comma here, while the file still uses a point. "145.500"
    // must remain 145.5 MHz.
    t.st.app.DecimalSeparator = ',';
    t.st.app.OtherDecimalChar = '.';
    Load("0600 A,145.500,FM\n1200 B,145500,FM\n");
    CheckAt(7, 0);
    EXPECT_EQ(t.st.tune.TargetFreq, 14550000);
    CheckAt(13, 0);
    EXPECT_EQ(t.st.tune.TargetFreq, 14550000);
}

TEST_F(TimedRun, ChecksEverySecondRaiseNoBox)
{
    Load("0600 A,7050,USB\n1200 B,145.500,FM\n");
    // Starting at 06:59:30, five steps of one second stay within the same minute, and each check
    // asks for the same preset again.
    At(6, 59);
    for (int i = 0; i < 5; ++i) {
        t.clock.Advance(1000);
        t.st.tune.PendingTune = false;
        CheckTimedEvents(t.app);
        EXPECT_TRUE(t.st.tune.PendingTune);
        EXPECT_EQ(t.st.tune.TargetFreq, 705000);
    }
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}

TEST_F(TimedRun, NoPresetAfterMidnightEndsTimedMode)
{
    // None of these offers a preset later than 0000: one has its only preset at midnight, one
    // holds only a program launch, and one is empty.
    const char* files[] = {"0000 Midnight,7050,USB\n", "Job 0730,SHELL,true\n", ""};
    for (const char* file : files) {
        TestApp fresh;
        ASSERT_TRUE(work_.Write("TimedEvents.txt", file));
        LoadTimedEvents(fresh.app);
        fresh.st.form1.chkOnOff.value = 1;
        fresh.st.form1.tmrPollInterval.interval = 1000;
        fresh.st.timed.TimedEventsActive = true;
        fresh.clock.local = QDateTime(QDate(2026, 12, 19), QTime(7, 30));
        CheckTimedEvents(fresh.app);
        ASSERT_EQ(fresh.prompter.boxes.size(), 1) << file;
        EXPECT_EQ(fresh.prompter.boxes[0].text, "No timed definitions found");
        EXPECT_EQ(fresh.prompter.boxes[0].buttons, MsgButtons::Ok);
        EXPECT_FALSE(fresh.st.timed.TimedEventsActive);
        // Pink tells this forced end apart from a click on the button, which restores the plain
        // colour. The poll interval also stays at 1000 here, where a click would bring back the
        // normal speed.
        EXPECT_EQ(fresh.st.form1.cmdTimed.back, Colours::Pink);
        EXPECT_EQ(fresh.st.form1.tmrPollInterval.interval, 1000);
        EXPECT_FALSE(fresh.st.tune.PendingTune);
    }
}

TEST_F(TimedRun, LaunchesOnlyStillStartBeforeTimedModeEnds)
{
    // The launch is due in the very minute in which the lack of presets ends timed mode. It must
    // still be started, so launches are handled before the message.
    Load("Job 0730,SHELL,/usr/bin/true\n");
    CheckAt(7, 30);
    EXPECT_EQ(t.launcher.detached, QList<QStringList>({{"/usr/bin/true"}}));
    EXPECT_EQ(t.prompter.Texts(), QStringList({"No timed definitions found"}));
}

TEST_F(TimedRun, AProgramStartsOnceInItsMinuteAndAgainTheNextDay)
{
    Load("0600 A,7050,USB\nBackup 0730,shell,/usr/bin/rsync -a \"/home/a b\" /mnt\n");
    // The command line is split into arguments by the program itself: the quotes keep "/home/a b"
    // together and are not passed on. The word "shell" is accepted in either case.
    const QStringList rsync{"/usr/bin/rsync", "-a", "/home/a b", "/mnt"};
    CheckAt(7, 29);
    EXPECT_TRUE(t.launcher.detached.isEmpty());
    // Checks run every second, so a minute sees many of them. The mark in TimedShellDone keeps the
    // second and third from starting the program again.
    for (int i = 0; i < 3; ++i)
        CheckAt(7, 30);
    EXPECT_EQ(t.launcher.detached, QList<QStringList>({rsync}));
    // One entry for two lines in the file: launches alone are counted, not presets.
    EXPECT_EQ(t.st.timed.TimedShellDone, QList<bool>({true}));
    // A check in another minute clears the mark, and that is what lets the program start at 07:30
    // on the following day.
    CheckAt(7, 31);
    EXPECT_EQ(t.st.timed.TimedShellDone, QList<bool>({false}));
    CheckAt(7, 30, 20);
    EXPECT_EQ(t.launcher.detached, QList<QStringList>({rsync, rsync}));
    // No command line ever went to a shell or a command-line launcher.
    EXPECT_TRUE(t.launcher.programs.isEmpty());
}

TEST_F(TimedRun, AnEmptyOrFailingCommandCountsAsStarted)
{
    Load("0600 A,7050,USB\nNothing 0730,SHELL,\"  \"\nMissing 0730,SHELL,no-such-program --flag\n");
    // Every start now reports failure. The blank command never reaches the launcher and the
    // missing program is tried once, yet both are marked as done, so the second check neither
    // retries nor shows a box.
    t.launcher.result = false;
    CheckAt(7, 30);
    CheckAt(7, 30);
    EXPECT_EQ(t.launcher.detached, QList<QStringList>({{"no-such-program", "--flag"}}));
    EXPECT_EQ(t.st.timed.TimedShellDone, QList<bool>({true, true}));
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}

TEST_F(TimedRun, TheListClickTunesOnlyWhenConnectedAndIdle)
{
    Load("0600 A,7050,USB\n1200 B,145.500,FM\n");
    // Each case changes one thing in a state that would otherwise tune. The last text lacks the
    // mode, which shows that the whole line has to match.
    const struct {
        const char* name;
        std::function<void(ProgramState&)> set;
        bool tunes;
    } cases[] = {
        {"idle", [](ProgramState&) {}, true},
        {"switched off", [](ProgramState& st) { st.form1.chkOnOff.value = 0; }, false},
        {"transmitting", [](ProgramState& st) { st.req.Transmitting = true; }, false},
        {"sweeping", [](ProgramState& st) { st.req.SpectrumRunning = true; }, false},
        {"scanning", [](ProgramState& st) { st.req.Scanning = true; }, false},
        {"unknown text", [](ProgramState& st) { st.form1.cboTimedEvents.caption = "1200 B 145.500"; }, false},
    };
    for (const auto& c : cases) {
        TestApp fresh;
        // Reads the file that Load wrote at the start of the test, since the working folder is
        // shared.
        LoadTimedEvents(fresh.app);
        fresh.st.form1.chkOnOff.value = 1;
        fresh.st.form1.cboTimedEvents.caption = "1200 B 145.500 FM";
        // Applied after the caption is set, because the last case replaces it.
        c.set(fresh.st);
        cboTimedEvents_Click(fresh.app);
        EXPECT_EQ(fresh.st.tune.PendingTune, c.tunes) << c.name;
        EXPECT_EQ(fresh.st.tune.TargetFreq, c.tunes ? 14550000 : 0) << c.name;
    }
}

TEST_F(TimedRun, TheTimedButtonSwitchesTheIntervalAndColour)
{
    Load("0600 A,7050,USB\n");
    t.st.timed.TimedEventsActive = false;
    // A stored talk speed outside 1 to 5 polls as the fastest, never at 0 ms or less.
    const struct {
        int32_t talk;
        int ms;
    } cases[] = {{1, 130}, {4, 52}, {5, 26}, {0, 26}, {6, 26}, {7, 26}, {-1, 26}, {2147483647, 26}};
    for (const auto& c : cases) {
        t.st.cfg.TalkFreq = c.talk;
        t.st.form1.tmrPollInterval = {true, c.ms};
        cmdTimed_Click(t.app);
        EXPECT_TRUE(t.st.timed.TimedEventsActive);
        EXPECT_EQ(t.st.form1.cmdTimed.back, Colours::Green);
        // Timed mode slows the tick to one per second, so the presets and launches are checked
        // once a second.
        EXPECT_EQ(t.st.form1.tmrPollInterval, (TimerCtl{true, 1000}));
        cmdTimed_Click(t.app);
        EXPECT_FALSE(t.st.timed.TimedEventsActive);
        EXPECT_EQ(t.st.form1.cmdTimed.back, Colours::ButtonFace);
        EXPECT_EQ(t.st.form1.tmrPollInterval, (TimerCtl{true, c.ms})) << c.talk;
    }
}

TEST_F(TimedRun, TheTimedButtonRefusesWhileOffOrBusy)
{
    Load("0600 A,7050,USB\n");
    t.st.timed.TimedEventsActive = false;
    const TimerCtl before{true, 52};
    // One reason to refuse per case, each in a fresh program, so no case can pass because of
    // another one's flag.
    for (auto set : std::initializer_list<std::function<void(ProgramState&)>>{
             [](ProgramState& st) { st.form1.chkOnOff.value = 0; },
             [](ProgramState& st) { st.req.Transmitting = true; },
             [](ProgramState& st) { st.req.SpectrumRunning = true; },
             [](ProgramState& st) { st.req.Scanning = true; }}) {
        TestApp fresh;
        fresh.st.form1.chkOnOff.value = 1;
        fresh.st.form1.tmrPollInterval = before;
        set(fresh.st);
        cmdTimed_Click(fresh.app);
        EXPECT_FALSE(fresh.st.timed.TimedEventsActive);
        EXPECT_EQ(fresh.st.form1.tmrPollInterval, before);
        EXPECT_EQ(fresh.st.form1.cmdTimed.back, Colours::ButtonFace);
    }
}

TEST_F(TimedRun, TheTimedButtonInsideATickLeavesTheStartToTheTick)
{
    Load("0600 A,7050,USB\n");
    t.st.timed.TimedEventsActive = false;
    // Stands for a click handled while a tick is still running, when the tick has stopped its
    // timer. The click may change the interval, but it must not start the timer, or a second tick
    // could begin inside the first. It leaves a request for the start instead.
    t.st.req.InTick = true;
    t.st.form1.tmrPollInterval = {false, 52};
    cmdTimed_Click(t.app);
    EXPECT_TRUE(t.st.timed.TimedEventsActive);
    EXPECT_EQ(t.st.form1.tmrPollInterval, (TimerCtl{false, 1000}));
    EXPECT_TRUE(t.st.req.PollTimerStartWanted);
}

TEST_F(TimedRun, TheMainWindowsListAndButtonAreHooked)
{
    Load("0600 A,7050,USB\n1200 B,145.500,FM\n");
    t.st.timed.TimedEventsActive = false;
    t.st.form1.tmrPollInterval = {false, 52};
    Form1Window form1(t.app);
    HookTimedEvents(form1, t.app);
    // Copies the program state into the widgets. Before this the combo box would not yet hold the
    // two presets.
    form1.Paint();
    auto* combo = qobject_cast<QComboBox*>(form1.Widget(QStringLiteral("cboTimedEvents")));
    ASSERT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // has to emit it.
    emit combo->activated(1);
    EXPECT_TRUE(t.st.tune.PendingTune);
    EXPECT_EQ(t.st.tune.TargetFreq, 14550000);

    qobject_cast<QPushButton*>(form1.Widget(QStringLiteral("cmdTimed")))->click();
    // The real Qt timer is looked up by its object name, to show that the click reached it and not
    // just the stored state.
    auto* timer = form1.findChild<QTimer*>(QStringLiteral("tmrPollInterval"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(t.st.form1.cmdTimed.back, Colours::Green);
}

TEST_F(TimedRun, TimedModeThroughTheTickTunesEverySecondWithoutABox)
{
    ASSERT_TRUE(work_.Write("TimedEvents.txt", "0600 A,7050,USB\n1200 B,145.500,FM\n"));
    // This radio has a program state of its own, so the events are loaded again into it and the
    // fixture's program plays no part.
    test::OffRig r(RigModelId::FT450);
    LoadTimedEvents(r.app);
    r.SwitchOn();
    r.ClearWire();
    // Drops whatever switching on may have shown, so that the final check covers timed mode alone.
    r.t.prompter.boxes.clear();
    r.t.clock.local = QDateTime(QDate(2026, 12, 19), QTime(7, 0));
    cmdTimed_Click(r.app);
    EXPECT_EQ(r.st.form1.tmrPollInterval, (TimerCtl{true, 1000}));
    for (int i = 0; i < 5; ++i) {
        r.t.clock.Advance(1000);
        tmrPollInterval_Timer(r.app);
    }
    // The frequency goes out on all five ticks, 7050 kHz as 07050000 Hz. The mode goes out once,
    // because the memo of the last mode sent holds back the repeats.
    EXPECT_EQ(r.Text().count("FA07050000;"), 5);
    EXPECT_EQ(r.Text().count("MD02;"), 1);
    EXPECT_TRUE(r.t.prompter.boxes.isEmpty()) << r.t.prompter.Texts().join('|').toStdString();
    EXPECT_EQ(r.st.form1.tmrPollInterval, (TimerCtl{true, 1000}));
}

TEST_F(TimedRun, TheTimedButtonClickedInsideATickLeavesTheStartToItsEnd)
{
    test::OffRig r(RigModelId::FT450);
    r.SwitchOn();
    r.ClearWire();
    // A silent radio makes the tick wait for replies, and those waits process events. That gives
    // the click a moment to arrive in the middle of the tick.
    r.sim->answer = test::Answer::Silent;
    QList<bool> timerOnInside;
    r.t.pump.AtPass(1, [&r] { cmdTimed_Click(r.app); });
    // Every pass of events fires the timer if it runs, as a running QTimer would.
    r.t.pump.OnProcessEvents = [&r, &timerOnInside] {
        // Noted before the nested tick could run, so a timer started too early is recorded even if
        // the tick itself would return at once.
        timerOnInside << r.TimerOn();
        if (r.TimerOn())
            tmrPollInterval_Timer(r.app);
    };
    tmrPollInterval_Timer(r.app);
    r.t.pump.OnProcessEvents = nullptr;
    // More than one pass is needed, so that at least one comes after the click. With a single pass
    // the next check would prove nothing.
    ASSERT_GT(timerOnInside.size(), 1);
    EXPECT_FALSE(timerOnInside.contains(true));
    // One tick body: the status poll asked once.
    EXPECT_EQ(r.Text().count("IF;"), 1);
    // Once the tick has ended the timer runs, at the interval that the click asked for.
    EXPECT_EQ(r.st.form1.tmrPollInterval, (TimerCtl{true, 1000}));
    EXPECT_TRUE(r.st.timed.TimedEventsActive);
    EXPECT_EQ(r.st.form1.cmdTimed.back, Colours::Green);
}
