/*
 * Clicks the option menus and checks three results of each: the setting written to the store, the
 * check marks, and the effect on timer, port or window. Most tests call the click procedures
 * directly on a fresh TestApp, whose store logs its writes in order; one goes through the actions
 * of a real Form1Window to prove the wiring. The last test covers the record of current values,
 * where date and time must come from a single reading of the clock.
 */
#include "mainwindow/Form1Window.h"
#include "mainwindow/OptionMenuClicks.h"
#include "mainwindow/PollingHooks.h"
#include "mainwindow/StatusRecord.h"
#include "support/FakeFormShape.h"
#include "support/RigFixture.h"

#include <gtest/gtest.h>
#include <QAction>

namespace tarvik {
namespace {

using test::TestApp;

// Joins the whole log, so a comparison with it fails on an extra write, a missing one or a changed
// order.
QString Written(const TestApp& t)
{
    return t.store.writes.join(QLatin1Char('|'));
}

TEST(OptionMenus, EachChoiceStoresItsValueAndMovesItsCheck)
{
    // The lambdas capture nothing and so fit a plain function pointer. The pointer to member names
    // the menu item without binding it to an app, because each case creates its own.
    const struct {
        void (*choose)(App&);
        const char* written;
        Ctl Form1Controls::*checked;
    } cases[] = {
        {[](App& a) { ChooseHangDelay(a, 2); }, "HangDelay=2", &Form1Controls::mnuHangDelay2},
        {[](App& a) { ChooseHangDelay(a, 8); }, "HangDelay=8", &Form1Controls::mnuHangDelay8},
        {[](App& a) { ChooseHangDelay(a, 16); }, "HangDelay=16", &Form1Controls::mnuHangDelay16},
        {[](App& a) { ChooseHangDelay(a, a.st.tables.HangDelayPermanent); }, "HangDelay=20",
         &Form1Controls::mnuHangDelayPerm},
        {[](App& a) { ChoosePollingDelay(a, 99); }, "PollingDelay=99", &Form1Controls::mnuPollingOff},
        {[](App& a) { ChoosePollingDelay(a, 200); }, "PollingDelay=200", &Form1Controls::mnuPolling02},
        {[](App& a) { ChoosePollingDelay(a, 500); }, "PollingDelay=500", &Form1Controls::mnuPolling05},
        {[](App& a) { ChoosePollingDelay(a, 1000); }, "PollingDelay=1000", &Form1Controls::mnuPolling1},
        {[](App& a) { ChoosePollingDelay(a, 2000); }, "PollingDelay=2000", &Form1Controls::mnuPolling2},
        {[](App& a) { ChoosePollingDelay(a, 5000); }, "PollingDelay=5000", &Form1Controls::mnuPolling5},
        {[](App& a) { ChoosePollingDelay(a, 10000); }, "PollingDelay=10000", &Form1Controls::mnuPolling10},
    };
    for (const auto& c : cases) {
        TestApp t;
        t.st.cfg.NextPollTime = 4321;
        // One item in each group is checked beforehand. The choice must clear the one in its own
        // group and leave the other alone.
        t.st.form1.mnuHangDelay4.value = 1;
        t.st.form1.mnuPolling.value = 1;
        c.choose(t.app);
        EXPECT_EQ(Written(t), QStringLiteral("TARVIK/Settings/") + QLatin1String(c.written));
        EXPECT_TRUE((t.st.form1.*c.checked).Checked()) << c.written;
        // The key tells the group. For "HangDelay=2" it is true, so mnuHangDelay4 must be off and
        // mnuPolling still on; for a polling delay it is the reverse.
        const bool hang = QLatin1String(c.written).startsWith(QLatin1String("Hang"));
        EXPECT_EQ(t.st.form1.mnuHangDelay4.Checked(), !hang) << c.written;
        EXPECT_EQ(t.st.form1.mnuPolling.Checked(), hang) << c.written;
        EXPECT_EQ(t.st.cfg.NextPollTime, 4321u);  // a shorter interval waits for the current one
    }
}

TEST(OptionMenus, TalkSpeedSetsThePollIntervalAndStoresItsNumber)
{
    for (int n = 1; n <= 5; ++n) {
        TestApp t;
        t.st.form1.tmrPollInterval.enabled = true;
        ChooseTalkSpeed(t.app, n);
        // A higher number polls faster: 1 gives 130, 5 gives 26.
        EXPECT_EQ(t.st.form1.tmrPollInterval.interval, (6 - n) * 26);
        EXPECT_EQ(Written(t), QStringLiteral("TARVIK/Settings/TalkFreq=%1").arg(n));
        EXPECT_EQ(t.st.cfg.TalkFreq, n);
        // The menu array counts from 0 and the speeds from 1, so speed 3 checks element 2 and no
        // other.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(t.st.form1.mnuTalk[i].Checked(), i == n - 1);
    }
}

TEST(OptionMenus, EachToggleReversesItsCheckAndStoresTheNewState)
{
    const struct {
        void (*click)(App&);
        Ctl Form1Controls::*item;
        const char* key;  // nullptr: nothing stored
        const char* on;
        const char* off;
    } cases[] = {
        {mnuHangDelayOnSignalLoss_Click, &Form1Controls::mnuHangDelayOnSignalLoss, "HangDelayOnSignalLoss",
         "True", "False"},
        {mnuUseSquelch_Click, &Form1Controls::mnuUseSquelch, "UseSquelch", "True", "False"},
        {mnuMemoryTag_Click, &Form1Controls::mnuMemoryTag, "ShowMemoryTag", "Y", "N"},
        {mnuShowLargeGoTo_Click, &Form1Controls::mnuShowLargeGoTo, "LargeGoTo", "True", "False"},
        {mnuRaiseDTR_Click, &Form1Controls::mnuRaiseDTR, "RaiseDTR", "Y", "N"},
        {mnuXvtr_Click, &Form1Controls::mnuXvtr, nullptr, nullptr, nullptr},
        {mnuFT817AGCmonitor_Click, &Form1Controls::mnuFT817AGCmonitor, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        TestApp t;
        Ctl& item = t.st.form1.*c.item;
        // Starts from a known state, so that the first click must check the item and the second
        // uncheck it, whatever the default is.
        item.value = 0;
        c.click(t.app);
        EXPECT_TRUE(item.Checked());
        c.click(t.app);
        EXPECT_FALSE(item.Checked());
        // The two clicks leave two writes, first the checked value and then the unchecked one.
        // Passing all three texts to one arg() call fills both places marked %1.
        if (c.key)
            EXPECT_EQ(Written(t), QStringLiteral("TARVIK/Settings/%1=%2|TARVIK/Settings/%1=%3")
                                      .arg(QLatin1String(c.key), QLatin1String(c.on), QLatin1String(c.off)));
        else
            EXPECT_TRUE(t.store.writes.isEmpty());
    }
}

TEST(OptionMenus, TogglesShowWhatTheySwitch)
{
    TestApp t;
    Form1Controls& f = t.st.form1;
    mnuMemoryTag_Click(t.app);
    EXPECT_TRUE(f.frmMemoryTag.visible);
    EXPECT_EQ(t.st.cfg.ShowMemoryTag, QStringLiteral("Y"));
    mnuShowLargeGoTo_Click(t.app);
    EXPECT_TRUE(f.txtShowLargeGoTo.visible);
    // Showing the large field also asks for the keyboard focus, exactly once.
    EXPECT_EQ(f.txtShowLargeGoTo.focusSerial, 1);
    mnuXvtr_Click(t.app);
    EXPECT_TRUE(f.frmXvtr.visible);
    mnuUseSquelch_Click(t.app);
    // Compared with the check mark and not with a constant, as the state before the click is not
    // set here.
    EXPECT_EQ(t.st.cfg.UseSquelch, f.mnuUseSquelch.Checked());

    // DTR follows the item also on a closed port, and reaches the line at the open.
    mnuRaiseDTR_Click(t.app);
    EXPECT_TRUE(t.cat.Dtr());
    EXPECT_EQ(t.st.cfg.RaiseDTR, QStringLiteral("Y"));
    t.cat.Open();
    EXPECT_TRUE(t.cat.DtrLine());
}

TEST(OptionMenus, TheRtsItemsExcludeEachOther)
{
    TestApp t;
    Form1Controls& f = t.st.form1;
    // The port is opened first because RtsLine is compared below, and the line has to follow the
    // clicks.
    t.cat.Open();
    mnuLinkRTS_Click(t.app);
    EXPECT_EQ(Written(t), QStringLiteral("TARVIK/Settings/LinkRTS=Y|TARVIK/Settings/RaiseRTS=N|"
                                         "TARVIK/Settings/TXRXcontrolsRTS=N"));
    // Emptied before each further click, so that every comparison covers the writes of one click.
    t.store.writes.clear();
    mnuRaiseRTS_Click(t.app);
    // Checking an item stores its own "Y" first and then an "N" for each of the other two, so at
    // most one of the three is ever left on.
    EXPECT_EQ(Written(t), QStringLiteral("TARVIK/Settings/RaiseRTS=Y|TARVIK/Settings/LinkRTS=N|"
                                         "TARVIK/Settings/TXRXcontrolsRTS=N"));
    EXPECT_TRUE(f.mnuRaiseRTS.Checked());
    EXPECT_FALSE(f.mnuLinkRTS.Checked());
    EXPECT_TRUE(t.cat.RtsLine());
    t.store.writes.clear();
    mnuRaiseRTS_Click(t.app);  // unchecked: RTS dropped, all three "N"
    EXPECT_EQ(Written(t), QStringLiteral("TARVIK/Settings/RaiseRTS=N|TARVIK/Settings/LinkRTS=N|"
                                         "TARVIK/Settings/TXRXcontrolsRTS=N"));
    EXPECT_FALSE(t.cat.RtsLine());

    mnuTXRXcontrolsRTS_Click(t.app);
    EXPECT_TRUE(f.mnuTXRXcontrolsRTS.Checked());
    EXPECT_EQ(t.st.cfg.TXRXcontrolsRTS, QStringLiteral("Y"));
    // Unchecking Link RTS or TX/RX leaves the line as it was.
    t.cat.SetRts(true);
    t.store.writes.clear();
    mnuTXRXcontrolsRTS_Click(t.app);
    EXPECT_EQ(Written(t), QStringLiteral("TARVIK/Settings/LinkRTS=N|TARVIK/Settings/RaiseRTS=N|"
                                         "TARVIK/Settings/TXRXcontrolsRTS=N"));
    // Raised by hand just before the click: with this item only the settings change, whereas
    // unchecking the raise item above also dropped the line.
    EXPECT_TRUE(t.cat.RtsLine());
}

TEST(OptionMenus, UncheckingAnRtsItemOnTheFt450StoresNoForcedRaise)
{
    test::OffRig r(RigModelId::FT450);
    // Setting and check mark are put in agreement before the switch-on, so that the click below is
    // an uncheck.
    r.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
    r.st.form1.mnuTXRXcontrolsRTS.value = 1;
    r.SwitchOn();
    // Drops whatever the switch-on stored; only the writes of the click are compared.
    r.t.store.writes.clear();
    mnuTXRXcontrolsRTS_Click(r.app);
    EXPECT_EQ(Written(r.t), QStringLiteral("TARVIK/Settings/LinkRTS=N|TARVIK/Settings/RaiseRTS=N|"
                                           "TARVIK/Settings/TXRXcontrolsRTS=N"));
}

TEST(OptionMenus, UpdateNowForcesAPollOnlyWhenPollingIsOff)
{
    // 99 is the value stored by the item that turns polling off, and 10000 is the longest interval
    // in the menu.
    for (int32_t delay : {99, 10000}) {
        TestApp t;
        t.st.cfg.PollingDelay = delay;
        t.st.cfg.NextPollTime = t.clock.now + 8000;
        mnuPollingUpdateNow_Click(t.app);
        EXPECT_TRUE(t.st.req.UpdateNowRequested);
        // With polling off the due time is pulled in to now. With an interval running it stays
        // 8000 ahead, though the request flag is set in both cases.
        EXPECT_EQ(t.st.cfg.NextPollTime, delay == 99 ? t.clock.now : t.clock.now + 8000);
    }
}

TEST(OptionMenus, ResetMemoryGridPositionStoresAndPlacesTheGrid)
{
    TestApp t;
    mnuResetMemoryGridPosition_Click(t.app);
    // Stored as top, left, height, width; the call that places the grid gets the numbers in the
    // same order, 6000 before 10000.
    EXPECT_EQ(Written(t),
              QStringLiteral("TARVIK/Settings/MemoryTop=0|TARVIK/Settings/MemoryLeft=0|"
                             "TARVIK/Settings/MemoryHeight=6000|TARVIK/Settings/MemoryWidth=10000"));
    EXPECT_EQ(t.up.calls, QStringList{"PlaceMemoryGrid 0 0 6000 10000"});
}

TEST(OptionMenus, TheSpectrumOnlyLayoutRestoresTheWindowExactly)
{
    TestApp t;
    test::FakeFormShape& form = t.up.form1;
    // Shapes with easily told numbers. The left edge of grdTuning, 600, and the top of cmdBand_0,
    // 130, decide the size of the reduced window.
    form.geometry = QRect(30, 40, 900, 650);
    form.Add(QStringLiteral("frmSpectrum"), QRect(10, 420, 860, 200));
    form.Add(QStringLiteral("grdTuning"), QRect(600, 60, 120, 300));
    form.Add(QStringLiteral("cmdBand_0"), QRect(8, 130, 60, 24));
    mnuSpectrumOnly_Click(t.app);
    EXPECT_TRUE(t.st.form1.mnuSpectrumOnly.Checked());
    // At 15 twips to the pixel, -80 twips is -5.3 and rounds to -5. In the same way 70 twips
    // becomes 5 and 270 becomes 18, which gives a window of 605 by 148.
    EXPECT_EQ(form.Find(QStringLiteral("frmSpectrum"))->geometry.top(), -5);  // -80 twips
    EXPECT_EQ(form.geometry, QRect(30, 40, 600 + 5, 130 + 18));               // +70 and +270 twips
    form.geometry.setSize(QSize(700, 500));                                   // resized while in the layout
    mnuSpectrumOnly_Click(t.app);
    EXPECT_FALSE(t.st.form1.mnuSpectrumOnly.Checked());
    // The size from before the layout comes back, and not the 700 by 500 set meanwhile. The layout
    // is not stored either, so the log of writes stays empty.
    EXPECT_EQ(form.geometry, QRect(30, 40, 900, 650));
    EXPECT_EQ(form.Find(QStringLiteral("frmSpectrum"))->geometry, QRect(10, 420, 860, 200));
    EXPECT_TRUE(t.store.writes.isEmpty());
}

TEST(OptionMenus, TheDelaysBoxShowsTheSliders)
{
    TestApp t;
    Form1Controls& f = t.st.form1;
    f.chkSliders.value = 1;
    chkSliders_Click(t.app);
    for (const Ctl* c :
         {&f.sldCMDdelay, &f.sldSmeterDelay, &f.sldExtra, &f.lblCmdDelay, &f.lblAGCdelay, &f.lblExtra})
        EXPECT_TRUE(c->visible);
    f.chkSliders.value = 0;
    chkSliders_Click(t.app);
    // Fails if either of the two is still visible.
    EXPECT_FALSE(f.sldExtra.visible || f.lblAGCdelay.visible);
    EXPECT_TRUE(t.store.writes.isEmpty());
}

TEST(OptionMenus, TheMenuEntriesOfTheWindowRunTheirProcedures)
{
    TestApp t;
    Form1Window w(t.app);
    // Connects the actions of the window to the click procedures; the triggers below rely on it.
    HookConnectAndPolling(w, t.app);
    w.Paint();
    w.Action(QStringLiteral("mnuPolling05"))->trigger();
    EXPECT_EQ(t.st.cfg.PollingDelay, 500);
    EXPECT_TRUE(w.Action(QStringLiteral("mnuPolling05"))->isChecked());
    w.Action(QStringLiteral("mnuUseSquelch"))->trigger();
    EXPECT_EQ(t.st.cfg.UseSquelch, t.st.form1.mnuUseSquelch.Checked());
    // Action and control keep separate check states, so this catches one being flipped without the
    // other.
    EXPECT_EQ(w.Action(QStringLiteral("mnuUseSquelch"))->isChecked(), t.st.form1.mnuUseSquelch.Checked());
    w.Action(QStringLiteral("mnuTalk2"))->trigger();
    // Speed 2 gives (6 - 2) * 26 = 104.
    EXPECT_EQ(t.st.form1.tmrPollInterval.interval, 104);
    EXPECT_EQ(Written(t), QStringLiteral("TARVIK/Settings/PollingDelay=500|TARVIK/Settings/UseSquelch=True|"
                                         "TARVIK/Settings/TalkFreq=2"));
}

TEST(StatusRecord, SixKeysFromOneReadingOfTheClock)
{
    TestApp t;
    // The clock steps over midnight between two readings.
    t.clock.local =
        QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999)).addMSecs(-static_cast<qint64>(t.clock.now));
    // Every reading moves the clock on by one millisecond. The first sees 23:59:59.999, so a
    // second reading within the same save would already fall on the next day and mix two dates.
    t.clock.stepPerRead = 1;
    t.st.rig.RigType = QStringLiteral("FT817");
    t.st.rig.SignalPresent = true;
    SaveCurrentValues(t.app, QStringLiteral("145.500.00"), QStringLiteral("FM"));
    EXPECT_EQ(Written(t),
              QStringLiteral("TARVIK/CurrentValues/Frequency=145.500.00|TARVIK/CurrentValues/Mode=FM|"
                             "TARVIK/CurrentValues/Date=2024/03/05|TARVIK/CurrentValues/Time=23:59:59|"
                             "TARVIK/CurrentValues/RigType=FT817|TARVIK/CurrentValues/GotSignal=True"));
    t.store.writes.clear();
    t.st.rig.SignalPresent = false;
    // The next save reads the clock after midnight, so date and time change together. Empty texts
    // for frequency and mode must not shift the order of the keys.
    SaveCurrentValues(t.app, QString(), QString());
    // value() gives an empty string for an index past the end, so a missing write fails the
    // comparison and does not stop the program.
    EXPECT_EQ(t.store.writes.value(2), QStringLiteral("TARVIK/CurrentValues/Date=2024/03/06"));
    EXPECT_EQ(t.store.writes.value(3), QStringLiteral("TARVIK/CurrentValues/Time=00:00:00"));
    EXPECT_EQ(t.store.writes.value(5), QStringLiteral("TARVIK/CurrentValues/GotSignal=False"));
}

}  // namespace
}  // namespace tarvik
