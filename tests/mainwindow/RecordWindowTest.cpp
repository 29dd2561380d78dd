/*
 * Clicks real recorder widgets over TestApp's fakes and checks that each click reaches the logic's
 * state in t.st or the fakes' call lists, and that the logic's choices come back as widget text,
 * tooltips and geometry. The host loads the window hidden, shows it on request and lets it go
 * after a close. No event loop runs here, so events are sent and flushed by hand.
 */
#include "mainwindow/Form1Window.h"
#include "mainwindow/RecordWindow.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// Looks a widget up by object name and type. ASSERT_NE needs a function returning void, so a miss
// is only recorded with its name, and the null still goes back to the caller.
template <class W>
W* Child(QWidget* w, const char* name)
{
    W* c = w->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

}  // namespace

TEST(RecordWindow, ShowsTheDesignAndHandsClicksToItsLogic)
{
    TestApp t;
    t.audio.devices = {"Built-in Audio", "USB Audio CODEC"};
    RecordWindowHost host;
    host.Attach(t.app, nullptr);
    t.up.unloadRecorder = [&host] { host.Unload(); };
    host.Load();
    RecordWindow* w = host.Window();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), " TARVIK - Recorder");

    auto* combo = Child<QComboBox>(w, "Combo2");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "Built-in Audio");
    EXPECT_EQ(combo->toolTip(), " Select sound card (if got more than one) ");
    EXPECT_EQ(Child<QRadioButton>(w, "optFreq_2")->toolTip(), " Highest quality, largest file size ");
    EXPECT_EQ(Child<QRadioButton>(w, "optBits_0")->text(), "8 bit");
    EXPECT_TRUE(Child<QCheckBox>(w, "chkSquelch")->isChecked());
    EXPECT_EQ(Child<QPushButton>(w, "recSave")->toolTip(), " Save the recording to disk ");
    EXPECT_EQ(Child<QPushButton>(w, "cmdVolume")->text(), "Volume");

    // The operator picks the second card, 44100 Hz and 16 bit, and records.
    combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself.
    emit combo->activated(1);
    Child<QRadioButton>(w, "optFreq_2")->click();
    Child<QRadioButton>(w, "optBits_1")->click();
    EXPECT_TRUE(Child<QRadioButton>(w, "optFreq_2")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(w, "optFreq_0")->isChecked());
    // The box starts checked, so one click clears it. Record then starts capturing at once instead
    // of "start paused".
    Child<QCheckBox>(w, "chkSquelch")->click();
    EXPECT_EQ(t.st.recorder.frmRecord.chkSquelch.value, 0);
    Child<QPushButton>(w, "MMControl2Record")->click();
    // mid(1) skips the device listing made on loading. Prepare was not clicked: choosing a format
    // already creates the recording that Record needs.
    EXPECT_EQ(t.audio.calls.mid(1), (QStringList{"open 1 44100/16", "start"}));
    EXPECT_FALSE(Child<QPushButton>(w, "MMControl2Record")->isEnabled());
    Child<QPushButton>(w, "cmdPlayer")->click();
    EXPECT_EQ(t.launcher.programs, QStringList{"SndRec32.exe"});

    host.Show();
    EXPECT_TRUE(w->isVisible());
    // The close box is the Close button: the window unloads and goes.
    QCloseEvent close;
    QCoreApplication::sendEvent(w, &close);
    EXPECT_FALSE(t.st.recorder.RecorderShown);
    EXPECT_FALSE(t.audio.capturing);
    // Deferred deletions wait for an event loop, so they are flushed here before the host is asked
    // for its window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.Window(), nullptr);
}

TEST(RecordWindow, TheMainWindowsRecordAndVolumeButtonsAreHooked)
{
    TestApp t;
    Form1Window form1(t.app);
    HookRecorderButtons(form1, t.app);
    t.st.form1.chkOnOff.value = 1;
    form1.Paint();
    // click() does nothing on a disabled button, so the connected state is set and painted first.
    qobject_cast<QPushButton*>(form1.Widget(QStringLiteral("cmdRecord")))->click();
    EXPECT_TRUE(t.st.req.PendingOpenRecorder);
    // With every start failing, the second program name is tried as well, and the launcher lists
    // both.
    t.launcher.result = false;
    qobject_cast<QPushButton*>(form1.Widget(QStringLiteral("cmdVolume")))->click();
    EXPECT_EQ(t.launcher.programs, (QStringList{"SndVol32.exe", "pavucontrol"}));
}

TEST(RecordWindow, IsFittedToTheScreenWithEveryControlUnlessTheSizeIsNone)
{
    struct Case {
        const char* screenSize;
        bool device;
        float factor;
    };
    // A 1024-wide screen and a main window designed for 800: factor 1.28.
    for (const Case c : {Case{"Medium", true, 1.28f}, Case{"None", true, 1}, Case{"Medium", false, 1}}) {
        TestApp t;
        t.st.cfg.ScreenSize = QString::fromLatin1(c.screenSize);
        t.st.cfg.RescaleFonts = QStringLiteral("No");
        t.st.screen.DesignWidthPx = 800;
        t.st.screen.DesignHeightPx = 600;
        if (!c.device)
            t.audio.devices.clear();
        RecordWindow w(t.app, nullptr);
        EXPECT_FLOAT_EQ(w.Scale().x, c.factor) << c.screenSize << c.device;
        EXPECT_FLOAT_EQ(w.Scale().y, c.factor) << c.screenSize << c.device;
        EXPECT_EQ(w.Shape().ControlCount(), 19);
        // Each edge is scaled and rounded by itself: 246 * 1.28 = 314.88 gives 315, and 198 * 1.28
        // = 253.44 gives 253. The width below follows suit, 330 * 1.28 = 422.4 giving 422.
        const QRect expected = c.factor == 1 ? QRect(246, 198, 74, 26) : QRect(315, 253, 95, 33);
        EXPECT_EQ(Child<QPushButton>(&w, "cmdClose")->geometry(), expected) << c.screenSize << c.device;
        EXPECT_EQ(w.width(), c.factor == 1 ? 330 : 422) << c.screenSize << c.device;
        // A combo box keeps the height its style gives it.
        EXPECT_EQ(Child<QComboBox>(&w, "Combo2")->height(), 24);
        // Nothing fixes its place: it opens centred over the main window.
        EXPECT_EQ(w.Shape().Geometry().center(), t.up.form1.geometry.center()) << c.screenSize << c.device;
    }
}
