/*
 * Runs the main window's handlers against fakes that record what they are asked to do, from
 * start-up through clock ticks and menu launches to shutdown. A test fills the state and the fake
 * settings store, calls the handler directly, then compares the recorded calls, boxes and store
 * writes, often as whole lists, so that an extra or misplaced step fails as well. Shutdown has two
 * paths: RequestClose acts at once when the program is idle, but returns false and leaves the
 * request pending during a tick, a load or a CAT exchange. The pending close is then carried out
 * when the outermost tick ends, or by CloseIfRequested. SimRig takes the place of TestApp where
 * the bytes sent to a radio matter.
 */
#include "mainwindow/Form1Clock.h"
#include "mainwindow/Form1Launchers.h"
#include "mainwindow/Form1Life.h"
#include "mainwindow/RigButtons.h"
#include "rig/ToneShiftPtt.h"
#include "support/TestApp.h"
#include "support/WorkingFolder.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::SimRig;
using test::TestApp;

const QString kVersion =
    QStringLiteral("V%1.%2.%3").arg(TARVIK_VERSION_MAJOR).arg(TARVIK_VERSION_MINOR).arg(TARVIK_VERSION_PATCH);
// The text before the bar is the kind of dialog as the fake records it, and the rest is the prompt
// itself, so a changed wording fails the start-up tests too.
const QString kFolderPrompt =
    QStringLiteral("folder|Choose a folder to use for storing memory and .CSV files");

// Builds a line in the form in which the fake store logs a write, for example
// TARVIK/Settings/MainTop=150. Tests can then compare writes as plain strings, in order.
QString Key(const QString& app, const QString& key, const QString& value)
{
    return app + QStringLiteral("/Settings/") + key + QLatin1Char('=') + value;
}

// A store with a data folder, so that start-up asks for none.
void WithHomeDir(TestApp& t, const QString& app = QStringLiteral("TARVIK"))
{
    // Both the stored key and the live setting are filled, so neither one is empty when start-up
    // decides whether to ask for a folder.
    t.store.Set(app, QStringLiteral("Settings"), QStringLiteral("HomeDir"), QStringLiteral("/tmp"));
    t.st.cfg.HomeDir = QStringLiteral("/tmp");
}

TEST(Form_Load, AFirstStartShowsTheWindowTopLeftConnectsNotAndAsksForADataFolder)
{
    TestApp t;
    // Queues the reply to the folder prompt. With no reply queued, the fake behaves as if the
    // operator had cancelled, which the next test relies on.
    t.files.answers.push_back(QStringLiteral("/home/op/radio"));
    ASSERT_TRUE(Form_Load(t.app, QString(), QStringLiteral("/opt/tarvik")));
    EXPECT_EQ(t.st.app.AppName, QStringLiteral("TARVIK"));
    EXPECT_EQ(t.st.form1.caption, QStringLiteral(" TARVIK ") + kVersion);
    EXPECT_EQ(t.st.app.VersionText, kVersion);
    EXPECT_EQ(t.st.app.HelpFile, QStringLiteral("/opt/tarvik/TARVIK.chm"));
    // At 15 twips a pixel, 10 twips are 0.67 of a pixel, which is rounded to 1 and not cut to 0.
    EXPECT_EQ(t.up.form1.geometry.topLeft(), QPoint(1, 1));  // 10 twips
    EXPECT_FALSE(t.up.calls.contains(QStringLiteral("chkOnOff_Click")));
    EXPECT_EQ(t.files.calls, QStringList{kFolderPrompt});
    EXPECT_EQ(t.st.cfg.HomeDir, QStringLiteral("/home/op/radio"));
    // The folder has to be the last write, and it goes to the store during start-up instead of
    // waiting for shutdown.
    EXPECT_EQ(t.store.writes.last(),
              Key(QStringLiteral("TARVIK"), QStringLiteral("HomeDir"), QStringLiteral("/home/op/radio")));
    EXPECT_TRUE(t.st.form1.loaded);
}

TEST(Form_Load, CancellingTheFolderPromptChangesNothing)
{
    TestApp t;
    // Cancelling is not a failure: the load still returns true, and with nothing saved the setting
    // stays empty.
    ASSERT_TRUE(Form_Load(t.app, QString(), QString()));
    EXPECT_EQ(t.files.calls, QStringList{kFolderPrompt});
    EXPECT_TRUE(t.st.cfg.HomeDir.isEmpty());
    EXPECT_FALSE(t.store.writes.join(QLatin1Char('|')).contains(QLatin1String("HomeDir")));
}

// The name after the switch is trimmed, put in upper case and appended to TARVIK_, so " club"
// gives TARVIK_CLUB. The switch itself is matched in either case and after leading blanks. An
// empty name is accepted and still gives settings of its own under TARVIK_. Dots are allowed, as
// in MY-RIG.2; it is the slash, the backslash and the tab that get the other names refused.
TEST(Form_Load, TheConfigurationNameChoosesTheSettingsAndTheCaption)
{
    struct Case {
        const char* commandLine;
        const char* appName;  // "" when refused
        const char* caption;
    };
    const QString refused =
        QStringLiteral("Invalid configuration name: use letters, digits, blanks and _ - . only");
    for (const Case c :
         {Case{"/config=Club", "TARVIK_CLUB", "CLUB  "}, Case{"/CONFIG=", "TARVIK_", "  "},
          Case{"/CONFIG= club", "TARVIK_CLUB", "CLUB  "},
          Case{"  /Config=My-Rig.2 ", "TARVIK_MY-RIG.2", "MY-RIG.2  "}, Case{"/CONFIG=../x", "", ""},
          Case{"/CONFIG=a/b", "", ""}, Case{"/CONFIG=a\\b", "", ""}, Case{"/CONFIG=a\tb", "", ""}}) {
        TestApp t;
        const QString appName = QString::fromLatin1(c.appName);
        // The folder must be stored under the configuration's own name, because settings kept
        // under plain TARVIK are not read for it.
        if (!appName.isEmpty())
            WithHomeDir(t, appName);
        const bool shown = Form_Load(t.app, QString::fromLatin1(c.commandLine), QString());
        if (appName.isEmpty()) {
            EXPECT_FALSE(shown) << c.commandLine;
            EXPECT_EQ(t.prompter.Texts(), QStringList{refused}) << c.commandLine;
            EXPECT_TRUE(t.st.app.EndRequested) << c.commandLine;
            EXPECT_EQ(t.pump.exitCalls, 1) << c.commandLine;
            // The name is checked before the store is touched, so a refused name neither reads nor
            // creates any settings.
            EXPECT_TRUE(t.store.reads.isEmpty() && t.store.writes.isEmpty()) << c.commandLine;
            continue;
        }
        EXPECT_TRUE(shown) << c.commandLine;
        EXPECT_EQ(t.st.app.AppName, appName) << c.commandLine;
        EXPECT_EQ(t.st.form1.caption, QString::fromLatin1(c.caption) + kVersion) << c.commandLine;
        // The slash is part of the prefix: without it, reads under TARVIK_CLUB would also pass for
        // the shorter name TARVIK_. The check after the loop makes sure that there were reads to
        // compare.
        for (const QString& read : t.store.reads)
            EXPECT_TRUE(read.startsWith(appName + QLatin1Char('/'))) << read.toStdString();
        EXPECT_FALSE(t.store.reads.isEmpty());
    }
}

// The window must fit completely, and one bad coordinate discards both. The limits are 24 pixels
// from the left (360 twips) and 48 from the top (720 twips), and the last case sits exactly on
// them. A top of 750 gives 50 pixels, and 50 + 720 = 770 exceeds 768; a left of 600 gives 40, and
// 40 + 1000 = 1040 exceeds 1024.
TEST(Form_Load, AStoredPositionOffTheScreenOpensTheWindowAtTheTopLeft)
{
    struct Case {
        const char* top;
        const char* left;
        QPoint place;
    };
    // The window is 1000 x 720 on a 1024 x 768 screen, 15 twips a pixel.
    for (const Case c :
         {Case{"150", "300", {20, 10}}, Case{"150", "-200", {0, 0}}, Case{"-15", "300", {0, 0}},
          Case{"750", "300", {0, 0}}, Case{"150", "600", {0, 0}}, Case{"720", "360", {24, 48}}}) {
        TestApp t;
        WithHomeDir(t);
        t.store.Set(QStringLiteral("TARVIK"), QStringLiteral("Settings"), QStringLiteral("MainTop"),
                    QString::fromLatin1(c.top));
        t.store.Set(QStringLiteral("TARVIK"), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                    QString::fromLatin1(c.left));
        ASSERT_TRUE(Form_Load(t.app, QString(), QString()));
        EXPECT_EQ(t.up.form1.geometry.topLeft(), c.place) << c.top << " " << c.left;
        EXPECT_EQ(t.up.form1.geometry.size(), QSize(1000, 720));
    }
}

TEST(Form_Load, AStoredValueTheProgramCannotTakeEndsStartUpWithItsMessage)
{
    struct Case {
        const char* key;
        const char* value;
        const char* message;
    };
    // The two kinds of bad value give different errors: a number too large for its variable
    // overflows, while text that cannot be read as a yes or no value is a type mismatch. The line
    // number in the message tells which group of settings was being read.
    for (const Case c : {Case{"MainLeft", "99999999999",
                              "Error 6 (Overflow) in line 7 of procedure Form_Load of Form Form1"},
                         Case{"LargeGoTo", "Y",
                              "Error 13 (Type mismatch) in line 9 of procedure Form_Load of Form Form1"}}) {
        TestApp t;
        WithHomeDir(t);
        t.store.Set(QStringLiteral("TARVIK"), QStringLiteral("Settings"), QString::fromLatin1(c.key),
                    QString::fromLatin1(c.value));
        EXPECT_FALSE(Form_Load(t.app, QString(), QString()));
        ASSERT_FALSE(t.prompter.boxes.isEmpty());
        // The last box is taken because start-up may have shown others before it reached the bad
        // value.
        EXPECT_EQ(t.prompter.boxes.last().text, QString::fromLatin1(c.message));
        EXPECT_EQ(t.prompter.boxes.last().title, QStringLiteral("TARVIK"));
        EXPECT_TRUE(t.st.app.EndRequested);
        EXPECT_EQ(t.pump.exitCalls, 1);
        EXPECT_FALSE(t.st.form1.loaded);
    }
}

// Also run under UBSan: a value read into a variable too narrow for it is
// undefined there, so the width is checked on a wider type first.
TEST(Form_Load, NumbersBeyondTheirWidthAndOptionsThatDoNotExistEndStartUpAndNothingElse)
{
    struct Case {
        const char* key;
        const char* value;
        const char* error;  // "" when the value is taken
    };
    // The cases sit on both sides of each limit. Commport is held to 16 bits, so 32767 is taken
    // while 32768 and -32769 overflow. XvtrOffsetIndex picks one of two option buttons, so 1 is
    // taken while 2 and -1 are out of range.
    const Case cases[] = {
        {"Commport", "70000", "Error 6 (Overflow) in line 4"},
        {"Commport", "32768", "Error 6 (Overflow) in line 4"},
        {"Commport", "-32769", "Error 6 (Overflow) in line 4"},
        {"XvtrBaseFreq", "99999999999", "Error 6 (Overflow) in line 4"},
        {"XvtrOffsetIndex", "2", "Error 9 (Subscript out of range) in line 4"},
        {"XvtrOffsetIndex", "-1", "Error 9 (Subscript out of range) in line 4"},
        {"MainTop", "99999999999", "Error 6 (Overflow) in line 7"},
        {"MainLeft", "-99999999999", "Error 6 (Overflow) in line 7"},
        {"Commport", "32767", ""},
        {"XvtrOffsetIndex", "1", ""},
    };
    test::ScopedWorkingFolder work;  // a timed events file, so that its box does not come
    ASSERT_TRUE(work.Write(QStringLiteral("TimedEvents.txt"), "0600 Forty,7050,LSB\r\n"));
    for (const Case& c : cases) {
        TestApp t;
        WithHomeDir(t);
        // A start that would connect, had the load gone on.
        for (auto [key, value] :
             {std::pair{"AutoStart", "Yes"}, std::pair{"RigType", "FT817"}, std::pair{c.key, c.value}})
            t.store.Set(QStringLiteral("TARVIK"), QStringLiteral("Settings"), QString::fromLatin1(key),
                        QString::fromLatin1(value));
        const QString what = QString::fromLatin1(c.key) + QLatin1Char('=') + QString::fromLatin1(c.value);
        const bool shown = Form_Load(t.app, QString(), QString());
        // An accepted value must let the start run to its end, and the single connect proves that
        // the AutoStart set-up above really works. Without that, the missing connect in the
        // refused cases would prove nothing.
        if (*c.error == '\0') {
            EXPECT_TRUE(shown) << what.toStdString();
            EXPECT_TRUE(t.prompter.boxes.isEmpty()) << what.toStdString();
            EXPECT_EQ(t.pump.exitCalls, 0) << what.toStdString();
            EXPECT_EQ(t.up.calls.count(QStringLiteral("chkOnOff_Click")), 1) << what.toStdString();
            continue;
        }
        EXPECT_FALSE(shown) << what.toStdString();
        // The whole list is compared, so a refused value must give exactly one box.
        EXPECT_EQ(t.prompter.Texts(), QStringList{QString::fromLatin1(c.error) +
                                                  QStringLiteral(" of procedure Form_Load of Form Form1")})
            << what.toStdString();
        EXPECT_TRUE(t.st.app.EndRequested);
        EXPECT_EQ(t.pump.exitCalls, 1) << what.toStdString();
        EXPECT_FALSE(t.st.form1.loaded);
        // No connect, no window, no shutdown: at most the transverter option the load stores again.
        EXPECT_FALSE(t.up.calls.contains(QStringLiteral("chkOnOff_Click"))) << what.toStdString();
        EXPECT_EQ(t.cat.openCount, 0);
        EXPECT_FALSE(t.st.form1.tmrPollInterval.enabled);
        // The loop also passes when nothing was written. What it rules out is any other key, such
        // as the window position or the rig type that a shutdown would save.
        for (const QString& write : t.store.writes)
            EXPECT_EQ(write,
                      Key(QStringLiteral("TARVIK"), QStringLiteral("XvtrOffsetIndex"), QStringLiteral("0")))
                << what.toStdString();
        EXPECT_TRUE(t.files.calls.isEmpty());
    }
    // A further start without AutoStart looks at the values themselves: the largest port number
    // arrives uncut, and choosing option 1 leaves option 0 off.
    TestApp taken;
    WithHomeDir(taken);
    for (auto [key, value] : {std::pair{"Commport", "32767"}, std::pair{"XvtrOffsetIndex", "1"}})
        taken.store.Set(QStringLiteral("TARVIK"), QStringLiteral("Settings"), QString::fromLatin1(key),
                        QString::fromLatin1(value));
    ASSERT_TRUE(Form_Load(taken.app, QString(), QString()));
    EXPECT_EQ(taken.st.cfg.Commport, 32767);
    EXPECT_EQ(taken.st.form1.optXvtr[0].value, 0);
    EXPECT_EQ(taken.st.form1.optXvtr[1].value, 1);
}

TEST(Form_Load, AutoStartConnectsOnlyWithAModelAndTheLargeGoToBoxFollowsItsKey)
{
    for (const char* model : {"Not set", "FT817"}) {
        TestApp t;
        WithHomeDir(t);
        for (auto [key, value] :
             {std::pair{"AutoStart", "Yes"}, std::pair{"RigType", model}, std::pair{"LargeGoTo", "True"}})
            t.store.Set(QStringLiteral("TARVIK"), QStringLiteral("Settings"), QString::fromLatin1(key),
                        QString::fromLatin1(value));
        // The live settings are given the same values as the store, so the decision to connect
        // sees them in either place.
        t.st.cfg.AutoStart = QStringLiteral("Yes");
        t.st.rig.RigType = QString::fromLatin1(model);
        ASSERT_TRUE(Form_Load(t.app, QString(), QString()));
        // "Not set" is a real stored text and not an empty one, so it has to be compared by name.
        // With it, AutoStart neither connects nor leaves the on/off box ticked.
        const bool connects = QString::fromLatin1(model) != QLatin1String("Not set");
        EXPECT_EQ(t.up.calls.count(QStringLiteral("chkOnOff_Click")), connects ? 1 : 0) << model;
        EXPECT_EQ(t.st.form1.chkOnOff.value, connects ? 1 : 0) << model;
        EXPECT_EQ(t.st.form1.mnuShowLargeGoTo.value, 1);
        EXPECT_TRUE(t.st.form1.txtShowLargeGoTo.visible);
        EXPECT_EQ(t.st.form1.txtShowLargeGoTo.focusSerial, 1);
    }
}

// The shutdown keys in the order they are written, for a window at 20, 10 pixels.
QStringList ShutdownWrites(const QString& rigType)
{
    QStringList w;
    // A model that was not chosen is left out, so the list is one entry shorter and starts with
    // ScreenSize.
    if (rigType != QLatin1String("Not set"))
        w << Key(QStringLiteral("TARVIK"), QStringLiteral("RigType"), rigType);
    // The position is saved in twips: 10 pixels from the top times 15 is 150, and 20 from the left
    // times 15 is 300. The signal threshold of 7 is the one the idle test puts on the bar.
    w << Key(QStringLiteral("TARVIK"), QStringLiteral("ScreenSize"), QStringLiteral("Small"))
      << Key(QStringLiteral("TARVIK"), QStringLiteral("RescaleFonts"), QStringLiteral("Yes"))
      << Key(QStringLiteral("TARVIK"), QStringLiteral("MainTop"), QStringLiteral("150"))
      << Key(QStringLiteral("TARVIK"), QStringLiteral("MainLeft"), QStringLiteral("300"))
      << Key(QStringLiteral("TARVIK"), QStringLiteral("GotSignal"), QStringLiteral("7"));
    return w;
}

// Keeps the writes of the Settings section in their order and drops those of other sections, so
// that the shutdown order can be compared without them.
QStringList SettingsWrites(const test::FakeSettingsStore& store)
{
    QStringList w;
    for (const QString& write : store.writes)
        if (write.contains(QLatin1String("/Settings/")))
            w << write;
    return w;
}

// Covers the plain path with everything open: grid, CAT port, PTT port and a running poll timer.
// Each of them must be closed or stopped by the one request.
TEST(Form_Unload, ClosingWhileIdleReleasesClosesSavesInOrderAndEndsOnce)
{
    for (const char* model : {"FT817", "Not set"}) {
        TestApp t;
        t.st.rig.RigType = QString::fromLatin1(model);
        t.up.gridLoaded = true;
        t.up.form1.geometry = QRect(20, 10, 1000, 720);
        t.st.form1.pbarGotSignal.value = 7;
        t.st.form1.tmrPollInterval = {true, 52};
        t.cat.Open();
        t.ptt.Open();

        // True means that the shutdown has been carried out before the call returns. False, in the
        // tests further down, means that it was put off.
        EXPECT_TRUE(RequestClose(t.app));
        // The order matters: the memory grid is unloaded before control of the radio is released.
        EXPECT_EQ(t.up.calls,
                  (QStringList{QStringLiteral("UnloadMemoryGrid"), QStringLiteral("ReleaseControl")}));
        EXPECT_FALSE(t.cat.IsOpen());
        EXPECT_FALSE(t.ptt.IsOpen());
        EXPECT_EQ(SettingsWrites(t.store), ShutdownWrites(QString::fromLatin1(model))) << model;
        // The scan range save reaches the disk at once; the rest at the end.
        EXPECT_EQ(t.store.syncCount, 2);
        EXPECT_FALSE(t.st.form1.tmrPollInterval.enabled);
        EXPECT_TRUE(t.st.app.ShutDown);
        EXPECT_EQ(t.pump.exitCode, 0);

        // Further closes, by whichever handler they arrive, must neither save again nor ask the
        // event loop to exit a second time. RequestClose still answers true, because the program
        // is already shut down.
        const int writes = t.store.writes.size();
        EXPECT_TRUE(RequestClose(t.app));
        Form_Unload(t.app);
        Form_Terminate(t.app);
        EXPECT_EQ(t.store.writes.size(), writes);
        EXPECT_EQ(t.pump.exitCalls, 1);
    }
}

TEST(Form_Unload, ClosingWhileTransmittingUnkeysTheRadioFirst)
{
    struct Case {
        RigModelId model;
        QString frame;
    };
    for (const Case& c : {Case{RigModelId::FT817, QStringLiteral("00 00 00 00 88")},
                          Case{RigModelId::FT847, QStringLiteral("00 00 00 00 88")}}) {
        SimRig r(c.model);
        r.st.cfg.ExtraPttPortEnabled = true;
        // The radio is keyed in two ways, by a command on the CAT port and by the lines of the
        // separate PTT port. The close has to undo both.
        r.t.ptt.Open();
        PttOn(r.app);
        SetPttLines(r.app, true);
        r.st.req.Transmitting = true;
        // Confirms that the simulated radio really is keyed; otherwise finding it unkeyed after
        // the close would mean nothing.
        ASSERT_TRUE(r.sim->transmitting);
        // The wire record is emptied after keying, so the first frame found later is the first one
        // the close itself sent.
        r.ClearWire();

        EXPECT_TRUE(RequestClose(r.app));
        ASSERT_FALSE(r.Wire().isEmpty());
        // The last byte of the five is the command, here 88 for PTT off. It must come ahead of any
        // other traffic, so that the radio stops transmitting even if a later step fails.
        EXPECT_EQ(r.Wire().front(), c.frame);
        EXPECT_FALSE(r.sim->transmitting);
        EXPECT_FALSE(r.st.req.Transmitting);
        EXPECT_FALSE(r.t.ptt.rts);
        EXPECT_FALSE(r.t.cat.IsOpen());
        // Saving starts as usual after the unkeying, with the rig type as the first key.
        EXPECT_EQ(SettingsWrites(r.t.store).first(),
                  Key(QStringLiteral("TARVIK"), QStringLiteral("RigType"), r.st.rig.RigType));
    }
}

TEST(Form_Unload, ClosingWhileKeyedByTheCatPortsRtsLowersItBeforeThePortCloses)
{
    TestApp t;
    t.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
    t.cat.Open();
    t.cat.SetRts(true);
    // Opening the port and raising RTS are recorded too, so the record is cleared to leave just
    // what the close does.
    t.cat.events.clear();
    RequestClose(t.app);
    // Lowered first; the close then drops both lines as every close does.
    EXPECT_EQ(t.cat.events, (QStringList{QStringLiteral("RTS=0"), QStringLiteral("DTR=0"),
                                         QStringLiteral("RTS=0"), QStringLiteral("close")}));
}

// Both activities are stopped before control is released, the scan first. Neither flag may stay
// set, and the shutdown still completes within the same request.
TEST(Form_Unload, ClosingWhileScanningOrSweepingStopsThatFirst)
{
    TestApp t;
    t.st.req.Scanning = true;
    t.st.req.SpectrumRunning = true;
    RequestClose(t.app);
    EXPECT_EQ(t.up.calls, (QStringList{QStringLiteral("StopScan"), QStringLiteral("StopSpectrum"),
                                       QStringLiteral("ReleaseControl")}));
    EXPECT_FALSE(t.st.req.Scanning);
    EXPECT_FALSE(t.st.req.SpectrumRunning);
    EXPECT_TRUE(t.st.app.ShutDown);
}

TEST(RequestClose, ACloseDuringATickWaitsForTheOutermostTickToEnd)
{
    TestApp t;
    {
        TickScope tick(t.app);
        ASSERT_TRUE(tick.Entered());
        // The inner scope is refused because a tick is already running. Ending it returns false
        // and leaves InTick set, since the flag belongs to the outer scope; clearing it here would
        // let a close run in the middle of the outer tick.
        TickScope inner(t.app);  // a tick run inside a pause of the first
        EXPECT_FALSE(inner.Entered());
        EXPECT_FALSE(inner.End());
        EXPECT_TRUE(t.st.req.InTick);

        // The request is just noted: nothing is saved and nothing is released while the tick may
        // still be using the ports.
        EXPECT_FALSE(RequestClose(t.app));
        EXPECT_TRUE(t.store.writes.isEmpty());
        EXPECT_FALSE(t.st.app.ShutDown);
        EXPECT_TRUE(tick.End());  // the timer must stay off
    }
    // The deferred shutdown has run once the outer scope is gone, and ReleaseControl was called
    // just once in spite of the two scopes.
    EXPECT_TRUE(t.st.app.ShutDown);
    EXPECT_EQ(t.up.calls.count(QStringLiteral("ReleaseControl")), 1);
    EXPECT_FALSE(t.st.req.InTick);
    // After shutdown a late timer event can no longer start a tick, although InTick is false
    // again.
    TickScope after(t.app);
    EXPECT_FALSE(after.Entered());
}

TEST(RequestClose, ACloseDuringStartUpWaitsSoThatShutdownSavesWhatWasRead)
{
    TestApp t;
    WithHomeDir(t);
    // "No" differs from the "Yes" that a shutdown saves when nothing was read. Finding "No" among
    // the writes therefore proves that the load finished before the values were saved.
    t.store.Set(QStringLiteral("TARVIK"), QStringLiteral("Settings"), QStringLiteral("RescaleFonts"),
                QStringLiteral("No"));
    t.screen.size = QSize(800, 600);  // start-up then shows "Window size adjusted ..."
    // A signal while that box is open.
    t.prompter.WhileOpen = [&](const test::MsgBoxCall& box) {
        // The hook runs for every box, so the text picks the one that is meant. That box comes
        // because the 1000 x 720 window does not fit on the screen of 800 x 600.
        if (box.text.startsWith(QLatin1String("Window size"))) {
            EXPECT_FALSE(RequestClose(t.app));
        }
    };
    ASSERT_TRUE(Form_Load(t.app, QString(), QString()));
    EXPECT_TRUE(
        t.prompter.Texts().contains(QStringLiteral("Window size adjusted to fit current screen resolution")));
    // Finishing the load does not carry out the close by itself; the request stays pending until
    // CloseIfRequested is called.
    EXPECT_FALSE(t.st.app.ShutDown);
    CloseIfRequested(t.app);
    EXPECT_TRUE(t.st.app.ShutDown);
    EXPECT_TRUE(t.store.writes.contains(
        Key(QStringLiteral("TARVIK"), QStringLiteral("RescaleFonts"), QStringLiteral("No"))));
}

TEST(RequestClose, ACloseDuringACatExchangeIsCarriedOutWhenItHasReturned)
{
    SimRig r(RigModelId::FT847);
    // Starts as true so that the test fails if the hook is not run at all, as well as if the close
    // is not put off.
    bool closedDuringExchange = true;
    r.t.pump.AtPass(1, [&] { closedDuringExchange = RequestClose(r.app); });
    r.st.link.SendInProgress = true;  // as SendCommand sets it while it waits
    r.t.pump.ProcessEvents();
    EXPECT_FALSE(closedDuringExchange);
    // The port must stay open, because the waiting exchange still needs it for its reply.
    EXPECT_TRUE(r.t.cat.IsOpen());
    r.st.link.SendInProgress = false;
    CloseIfRequested(r.app);
    EXPECT_TRUE(r.st.app.ShutDown);
    EXPECT_FALSE(r.t.cat.IsOpen());
}

// One situation for a menu launch. A launch waits for the poll tick when the box is on, a model is
// set, and either the poll timer runs or a tick is under way; in the other rows it opens at once.
struct Launch {
    const char* name;
    bool boxOn;
    const char* model;
    bool timerOn;
    bool inTick;
    bool atOnce;
};
// In the first row the timer is on but the box is off, and the launch does not wait. In the last
// one the box is on but no tick is due, so waiting would leave the window unopened.
const Launch kLaunches[] = {
    {"box off", false, "FT817", true, false, true},
    {"no model", true, "Not set", false, false, true},
    {"polling", true, "FT817", true, false, false},
    {"inside a tick", true, "FT817", false, true, false},
    {"polling stopped", true, "FT450", false, false, true},
};

TEST(Launchers, SettingsOpenAtOnceUnlessThePollTickIsToOpenThem)
{
    for (const Launch& c : kLaunches) {
        {
            TestApp t;
            t.st.form1.chkOnOff.value = c.boxOn ? 1 : 0;
            t.st.rig.RigType = QString::fromLatin1(c.model);
            t.st.form1.tmrPollInterval.enabled = c.timerOn;
            t.st.req.InTick = c.inTick;
            if (c.boxOn)
                t.cat.Open();          // connected: polling restarts only on an open port
            mnuSettings_Click(t.app);  // the menu and the background double click share it
            // Exactly one of the two happens: either the dialog opens now, or the request flag is
            // left for the tick to act on.
            EXPECT_EQ(t.up.calls.contains(QStringLiteral("ShowSettingsDialog")), c.atOnce) << c.name;
            EXPECT_EQ(t.st.req.SettingsRequested, !c.atOnce) << c.name;
            if (c.atOnce) {
                // Polling runs again afterwards while connected.
                const bool connected = c.boxOn && QString::fromLatin1(c.model) != QLatin1String("Not set");
                EXPECT_EQ(t.st.form1.tmrPollInterval.enabled, connected) << c.name;
            }
        }
    }
}

TEST(Launchers, TheConverterOpensAtOnceUnlessThePollTickIsToOpenIt)
{
    for (const Launch& c : kLaunches) {
        TestApp t;
        t.st.form1.chkOnOff.value = c.boxOn ? 1 : 0;
        t.st.rig.RigType = QString::fromLatin1(c.model);
        t.st.form1.tmrPollInterval.enabled = c.timerOn;
        t.st.req.InTick = c.inTick;
        mnuConvert_Click(t.app);
        EXPECT_EQ(t.st.req.PendingOpenConverter, !c.atOnce) << c.name;
        if (!c.atOnce) {
            EXPECT_TRUE(t.up.calls.isEmpty()) << c.name;
            continue;
        }
        // Control is released before the converter opens and taken back afterwards. Taking it back
        // depends on the box alone, so it also happens in the row where no model is set.
        QStringList expected{QStringLiteral("ReleaseControl"), QStringLiteral("ShowMessageList"),
                             QStringLiteral("ShowConverter")};
        if (c.boxOn)
            expected << QStringLiteral("TakeControl");
        EXPECT_EQ(t.up.calls, expected) << c.name;
        EXPECT_EQ(t.st.main.MessageLog, QStringLiteral("Messages from the Convert routine\r\n")) << c.name;
    }
}

TEST(Launchers, NothingOpensWhileBusy)
{
    // Each busy flag is tried alone through a pointer to member, so every one of them must be
    // enough to block all four handlers. The launch is dropped and not postponed, which is why the
    // request flags must stay clear as well.
    for (auto busy : {&Requests::Transmitting, &Requests::Scanning, &Requests::SpectrumRunning}) {
        TestApp t;
        t.st.req.*busy = true;
        mnuSettings_Click(t.app);
        mnuConvert_Click(t.app);
        cmdCsvMem_Click(t.app);
        Form_DblClick(t.app);
        EXPECT_TRUE(t.up.calls.isEmpty());
        EXPECT_FALSE(t.st.req.SettingsRequested || t.st.req.PendingOpenConverter);
    }
    // The same click while idle does open the grid, so the silence above comes from the busy
    // flags.
    TestApp t;
    cmdCsvMem_Click(t.app);
    EXPECT_EQ(t.up.calls, QStringList{QStringLiteral("ShowMemoryGrid")});
}

TEST(Launchers, AChangedScreenSizeIsFittedAfterTheSettingsDialog)
{
    TestApp t;
    t.st.cfg.ScreenSize = QStringLiteral("Medium");
    // Set beforehand to stand for a size changed in the dialog, which the double click opens
    // through the same path as the menu.
    t.st.req.ScreenSizeChanged = true;
    Form_DblClick(t.app);
    EXPECT_EQ(t.st.screen.LastScreenSize, QStringLiteral("Medium"));
    EXPECT_FLOAT_EQ(t.st.screen.FormScaleX, 1.28f);
}

TEST(tmrClock_Timer, ShowsUtcAndCountsTenMinutesDownBlinkingInTheLastOne)
{
    TestApp t;
    t.clock.now = 0;
    tmrClock_Timer(t.app);
    EXPECT_EQ(t.st.form1.lblUTC.caption, QStringLiteral("07:05:09"));
    EXPECT_EQ(t.st.form1.cmdTenMinCounter.caption, QStringLiteral("10 Mins"));

    // The counter is set directly and the clock stands still, so each tick takes off one second.
    // After tick i, counted from 0, 600 - (i + 1) seconds are left: 60 at i = 539, 59 at 540 and 0
    // at 599. Two more ticks show that it goes back to idle and stays there.
    t.st.main.TenMinuteCounter = 600;
    t.st.form1.cmdTenMinCounter.back = Colours::White;  // as the button starts it
    QStringList shown;
    QList<Colour> colours;
    for (int i = 0; i < 602; ++i) {
        tmrClock_Timer(t.app);
        shown << t.st.form1.cmdTenMinCounter.caption;
        colours << t.st.form1.cmdTenMinCounter.back;
    }
    // The count is lowered before it is shown, so the first text is already 09:59.
    EXPECT_FALSE(shown.contains(QStringLiteral("10:00")));
    EXPECT_EQ(shown[0], QStringLiteral("09:59"));
    EXPECT_EQ(shown[539], QStringLiteral("01:00"));
    EXPECT_EQ(colours[539], Colours::White);
    EXPECT_EQ(shown[540], QStringLiteral("00:59"));
    // Blinking starts below one minute and changes colour on every tick, red on even i and white
    // on odd i. That makes the tick showing 00:00 white, before the button returns to its usual
    // colour.
    EXPECT_EQ(colours[540], Colours::Red);
    EXPECT_EQ(colours[541], Colours::White);
    EXPECT_EQ(shown[599], QStringLiteral("00:00"));
    EXPECT_EQ(colours[599], Colours::White);
    EXPECT_EQ(shown[600], QStringLiteral("10 Mins"));
    EXPECT_EQ(colours[600], Colours::ButtonFace);
    EXPECT_EQ(t.st.main.TenMinuteCounter, 0);
}

TEST(tmrClock_Timer, TenMinutesLastTenMinutesOfTheClockWhenItsTicksComeLate)
{
    TestApp t;
    // Starting with the click ties the count to the clock. The time left is 600 s less the time
    // elapsed, with fractions dropped.
    cmdTenMinCounter_Click(t.app);
    // Each tick 45 ms late, as while a poll holds the event loop: counted by
    // ticks the ten minutes would last 628 s.
    QStringList shown;
    for (int i = 0; i < 576; ++i) {
        t.clock.Advance(1045);
        tmrClock_Timer(t.app);
        shown << t.st.form1.cmdTenMinCounter.caption;
    }
    // After 1.045 s there are 598.955 s left, shown as 09:58. At index 99, 104.5 s have passed and
    // 495.5 s are left, which gives 08:15.
    EXPECT_EQ(shown[0], QStringLiteral("09:58"));
    // 104.5 s in.
    EXPECT_EQ(shown[99], QStringLiteral("08:15"));
    // 599.8 s in, then 600.9 s.
    EXPECT_EQ(shown[573], QStringLiteral("00:00"));
    EXPECT_EQ(shown[574], QStringLiteral("10 Mins"));
    EXPECT_EQ(t.st.main.TenMinuteCounter, 0);

    // A tick held back for seconds jumps to the clock's count.
    cmdTenMinCounter_Click(t.app);
    t.clock.Advance(1000);
    tmrClock_Timer(t.app);
    EXPECT_EQ(t.st.form1.cmdTenMinCounter.caption, QStringLiteral("09:59"));
    // Eight seconds have now passed since the click, in two ticks. Counting ticks would show 09:58
    // here.
    t.clock.Advance(7000);
    tmrClock_Timer(t.app);
    EXPECT_EQ(t.st.form1.cmdTenMinCounter.caption, QStringLiteral("09:52"));
}

TEST(tmrClock_Timer, OpensTheMemoryGridOnceARunWithoutTouchingTheStore)
{
    TestApp t;
    t.st.cfg.AutoMemoryGrid = true;
    tmrClock_Timer(t.app);
    tmrClock_Timer(t.app);
    EXPECT_EQ(t.up.calls, QStringList{QStringLiteral("ShowMemoryGrid")});
    // Clearing the live flag is what keeps the second tick from opening the grid again. The stored
    // setting is left alone, so the next run still opens it.
    EXPECT_FALSE(t.st.cfg.AutoMemoryGrid);
    EXPECT_TRUE(t.store.writes.isEmpty());

    TestApp open;  // already open: left alone, and not opened again once closed
    open.st.cfg.AutoMemoryGrid = true;
    open.st.main.MemoryGridOpen = true;
    tmrClock_Timer(open.app);
    open.st.main.MemoryGridOpen = false;
    tmrClock_Timer(open.app);
    EXPECT_TRUE(open.up.calls.isEmpty());
    EXPECT_FALSE(open.st.cfg.AutoMemoryGrid);
}

TEST(SmallHandlers, TheThresholdBarTakesOneOf32StepsFromTheLeft)
{
    struct Case {
        double x;
        int width;
        int value;
    };
    // The step is x * 32 / width with the fraction dropped, then held between 0 and 31. For a
    // width of 320, 9.99 gives 0.999 and so 0, 10 gives 1, and 320 gives 32, which is held to 31.
    // A width of 0 cannot be divided by, so the bar keeps its 5.
    for (const Case c : {Case{0, 320, 0}, Case{9.99, 320, 0}, Case{10, 320, 1}, Case{319.9, 320, 31},
                         Case{320, 320, 31}, Case{-3, 320, 0}, Case{150, 100, 31}, Case{50, 0, 5}}) {
        TestApp t;
        t.st.form1.pbarGotSignal.value = 5;
        pbarGotSignal_MouseDown(t.app, c.x, c.width);
        EXPECT_EQ(t.st.form1.pbarGotSignal.value, c.value) << c.x << " of " << c.width;
    }
}

TEST(SmallHandlers, GoToSelectsItsTextHelpOpensTheHelpFileAndStoreFailuresAreReportedOnce)
{
    TestApp t;
    txtGoToFreq_Click(t.app);
    EXPECT_EQ(t.st.form1.txtGoToFreq.selectSerial, 1);

    t.st.app.HelpFile = QStringLiteral("/opt/tarvik/TARVIK.chm");
    // Even when the help file cannot be opened, no box appears; the attempt is made once and the
    // failure stays silent.
    t.launcher.result = false;
    OpenHelpFile(t.app);
    EXPECT_EQ(t.launcher.documents, QStringList{QStringLiteral("/opt/tarvik/TARVIK.chm")});
    EXPECT_TRUE(t.prompter.boxes.isEmpty());

    t.store.failWritesTo = QStringLiteral("/home/op/.config/TARVIK/TARVIK.ini");
    t.store.Write(QStringLiteral("TARVIK"), QStringLiteral("Settings"), QStringLiteral("TalkFreq"),
                  QStringLiteral("3"));
    // The first call reports the failed write and the second finds nothing new. The log is
    // compared as a whole, so a repeated line would fail.
    ReportStoreFailures(t.app);
    ReportStoreFailures(t.app);
    EXPECT_EQ(
        t.st.main.MessageLog,
        QStringLiteral("Settings could not be saved to /home/op/.config/TARVIK/TARVIK.ini: No space left on "
                       "device\r\n"));
}

}  // namespace
}  // namespace tarvik
