/*
 * Drives the main window's scan controls with real clicks, menu triggers and shortcut keys, and
 * reads back the form fields, request flags and stored settings. TestApp holds that state and
 * records each setting written. The window is built on it first, HookScanControls then connects
 * the widgets, and Paint brings the form fields onto them before anything is clicked. No poll tick
 * runs here, so what is checked is the direct effect of each handler.
 */
#include "mainwindow/Form1Window.h"
#include "mainwindow/ScanHooks.h"
#include "support/TestApp.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tarvik;
using tarvik::test::TestApp;

TEST(ScanSpeedMenu, StoresTheSpeedAndTheDwellFromTheNextStep)
{
    // The dwell is 6 less the speed: speed 1 stays five ticks on a channel, speed 5 only one. A
    // fresh app for each speed keeps the list of writes down to the one just made.
    for (int speed = 1; speed <= 5; ++speed) {
        TestApp t;
        t.st.req.Scanning = true;
        mnuScanSpeed_Click(t.app, speed);
        EXPECT_EQ(t.st.cfg.ScanSpeed, speed);
        EXPECT_EQ(t.st.scan.ScanDwellTicks, 6 - speed);
        EXPECT_EQ(t.store.writes, QStringList{QStringLiteral("TARVIK/Settings/ScanSpeed=%1").arg(speed)});
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(t.st.form1.mnuScanSpeed[i].Checked(), i == speed - 1) << speed;
    }
    // A running spectrum sweep refuses the change: the speed keeps its default of 5 and nothing is
    // stored, where an accepted click would have left a 1.
    TestApp sweeping;
    sweeping.st.req.SpectrumRunning = true;
    mnuScanSpeed_Click(sweeping.app, 1);
    EXPECT_EQ(sweeping.st.cfg.ScanSpeed, 5);
    EXPECT_TRUE(sweeping.store.writes.isEmpty());
}

TEST(ScanHooks, TheButtonsMenusAndStopOptionsReachTheScan)
{
    TestApp t;
    t.st.form1.chkOnOff.value = 1;
    t.st.form1.cmdStartStopScan.enabled = true;
    t.st.scan.ActiveScanDefinition = 0;
    t.st.scan.ScanStartFreq = 14560000;
    t.st.scan.ScanStopFreq = 14580000;
    t.st.scan.ScanStepSize = 1250;
    t.st.form1.cboScanRange.caption = QStringLiteral("2m");
    Form1Window w(t.app);
    HookScanControls(w, t.app);
    w.Paint();

    EXPECT_EQ(w.Action(QStringLiteral("mnuStart"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(w.Action(QStringLiteral("mnuStop"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_EQ(w.Action(QStringLiteral("mnuHold"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_EQ(w.Action(QStringLiteral("mnuResume"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));

    w.Action(QStringLiteral("mnuStart"))->trigger();
    EXPECT_TRUE(t.st.req.Scanning);
    auto* start = qobject_cast<QPushButton*>(w.Widget(QStringLiteral("cmdStartStopScan")));
    EXPECT_EQ(start->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(w.Widget(QStringLiteral("cboScanRange"))->isEnabled());

    QTest::mouseClick(w.Widget(QStringLiteral("cmdScanHold")), Qt::LeftButton);
    EXPECT_TRUE(t.st.scan.ScanHold);
    // The menu item works the same toggle as the button, so this second action undoes the first.
    w.Action(QStringLiteral("mnuHold"))->trigger();
    EXPECT_FALSE(t.st.scan.ScanHold);
    QTest::mouseClick(w.Widget(QStringLiteral("cmdScanMemOrBank")), Qt::LeftButton);
    EXPECT_TRUE(t.st.scan.ScanSourceBank);
    QTest::mouseClick(w.Widget(QStringLiteral("optStopOn_0")), Qt::LeftButton);
    // The sum is 1 only if choosing one option also clears the other in the form fields.
    EXPECT_EQ(t.st.form1.optStopOn[0].value + t.st.form1.optStopOn[2].value, 1);
    EXPECT_TRUE(t.st.form1.optStopOn[0].Checked());
    w.Action(QStringLiteral("mnuScanSpeed2"))->trigger();
    EXPECT_EQ(t.st.cfg.ScanSpeed, 2);
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_FALSE(t.st.req.Scanning);
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
}

TEST(ScanHooks, AScanMenuKeyHeldDownActsOnce)
{
    TestApp t;
    t.st.form1.chkOnOff.value = 1;
    Form1Window w(t.app);
    HookScanControls(w, t.app);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kEventMs));
    // Ctrl+H pressed, then the keyboard's repeats while it is held.
    for (bool repeat : {false, true, true, true})
        qt_sendShortcutOverrideEvent(w.windowHandle(), 0, Qt::Key_H, Qt::ControlModifier, QString(), repeat);
    // One press and three repeats make four events, an even number, so a toggle that ran on each
    // of them would end with the hold off again.
    EXPECT_TRUE(t.st.scan.ScanHold);
    EXPECT_EQ(t.st.form1.cmdScanHold.back, (Colour{255, 192, 192}));
    for (const char* item : {"mnuStart", "mnuStop", "mnuHold", "mnuResume"})
        EXPECT_FALSE(w.Action(QString::fromLatin1(item))->autoRepeat()) << item;
}
