#include "mainwindow/Connect.h"
#include "mainwindow/Form1Life.h"
#include "mainwindow/PollTick.h"
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"
#include "support/RigFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::OffRig;

// A radio switched on, with the real release behind the shutdown, its wire cleared.
struct ConnectedRig : OffRig {
    explicit ConnectedRig(RigModelId model) : OffRig(model)
    {
        st.form1.sldSmeterDelay.value = 0;
        t.up.releaseControl = [this] { ReleaseControl(app); };
        SwitchOn();
        ClearWire();
        t.store.writes.clear();
    }
};

// The writes in order, a key per entry ("Settings/MainTop", "CurrentValues/Status");
// the scan set's many keys count as one "Scanner".
QStringList WriteOrder(const QStringList& writes)
{
    QStringList order;
    for (const QString& w : writes) {
        const QStringList parts = w.section(QLatin1Char('='), 0, 0).split(QLatin1Char('/'));
        const QString entry = parts.value(1) == QLatin1String("Scanner")
                                  ? QStringLiteral("Scanner")
                                  : parts.value(1) + QLatin1Char('/') + parts.value(2);
        if (order.isEmpty() || order.last() != entry)
            order << entry;
    }
    return order;
}

const QStringList kShutdownOrder = {"CurrentValues/Status",
                                    "Settings/RigType",
                                    "Settings/ScreenSize",
                                    "Settings/RescaleFonts",
                                    "Settings/MainTop",
                                    "Settings/MainLeft",
                                    "Scanner",
                                    "Settings/GotSignal"};

TEST(ClosingWhileConnected, TransmittingIsEndedFirstThenTheRadioReleasedAndTheKeysSavedInOrder)
{
    struct Case {
        RigModelId model;
        QStringList wire;
    };
    for (const Case& c : {Case{RigModelId::FT817, {"00 00 00 00 88", "< 00"}},
                          Case{RigModelId::FT847, {"00 00 00 00 88", "00 00 00 00 80"}}}) {
        ConnectedRig r(c.model);
        PttOn(r.app);
        ASSERT_TRUE(r.sim->transmitting);
        r.ClearWire();

        EXPECT_TRUE(RequestClose(r.app));
        EXPECT_EQ(r.Wire(), c.wire) << r.st.rig.RigType.toStdString();
        EXPECT_FALSE(r.sim->transmitting);
        EXPECT_FALSE(r.st.req.Transmitting);
        EXPECT_EQ(WriteOrder(r.t.store.writes), kShutdownOrder) << r.st.rig.RigType.toStdString();
        EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
        EXPECT_FALSE(r.t.cat.IsOpen());
        EXPECT_TRUE(r.st.app.ShutDown);
        EXPECT_EQ(r.t.pump.exitCode, 0);
    }
}

TEST(ClosingWhileConnected, AScanIsStoppedFirstAndTheScanRangesAreSaved)
{
    ConnectedRig r(RigModelId::FT817);
    r.st.req.Scanning = true;
    bool scanningAtStop = false;
    qsizetype writesAtStop = -1;
    r.t.up.stopScan = [&] {
        scanningAtStop = r.st.req.Scanning;
        writesAtStop = r.t.store.writes.size();
    };
    r.st.scan.ScanRangeDesc[0] = QStringLiteral("Two metres");
    EXPECT_TRUE(RequestClose(r.app));
    EXPECT_TRUE(scanningAtStop);
    EXPECT_EQ(writesAtStop, 0);  // stopped before anything is saved
    EXPECT_FALSE(r.st.req.Scanning);
    EXPECT_EQ(WriteOrder(r.t.store.writes), kShutdownOrder);
    EXPECT_EQ(
        r.t.store.Get(QStringLiteral("TARVIK"), QStringLiteral("Scanner"), QStringLiteral("Scan0Desc0")),
        QStringLiteral("Two metres"));
}

TEST(ClosingWhileConnected, ACloseDuringAStatusPollsReplyWaitReleasesOnceWhenTheTickEnds)
{
    // The reply comes late inside its wait, or never, so that the poll times out.
    for (const test::Answer answer : {test::Answer::Late, test::Answer::Silent}) {
        const bool late = answer == test::Answer::Late;
        ConnectedRig r(RigModelId::FT847);
        r.sim->answer = answer;
        r.sim->answersLeft = late ? 1 : -1;
        r.sim->latePasses = 2;
        // The close box, clicked while the read-back is out and its reply awaited.
        int closes = 0;
        bool closedInside = true;
        r.t.pump.OnProcessEvents = [&] {
            if (closes == 0 && r.Wire() == QStringList{QStringLiteral("00 00 00 00 03")}) {
                ++closes;
                closedInside = RequestClose(r.app);
            }
        };
        tmrPollInterval_Timer(r.app);
        r.t.pump.OnProcessEvents = nullptr;

        ASSERT_EQ(closes, 1);
        EXPECT_FALSE(closedInside);
        const QStringList wire = r.Wire();
        ASSERT_FALSE(wire.isEmpty());
        EXPECT_EQ(wire.count(QStringLiteral("00 00 00 00 80")), 1) << late;
        EXPECT_EQ(wire.last(), QStringLiteral("00 00 00 00 80")) << late;
        EXPECT_FALSE(wire.contains(QStringLiteral("00 00 00 00 00"))) << late;  // no reconnect before it
        EXPECT_EQ(r.t.cat.openCount, 1) << late;
        EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
        const QString inactive = QStringLiteral("TARVIK/CurrentValues/Status=InActive");
        const qsizetype released = r.t.store.writes.lastIndexOf(inactive);
        ASSERT_GE(released, 0);
        for (qsizetype i = released + 1; i < r.t.store.writes.size(); ++i)
            EXPECT_FALSE(r.t.store.writes[i].contains(QLatin1String("/CurrentValues/")))
                << r.t.store.writes[i].toStdString();
        EXPECT_FALSE(r.TimerOn());
        EXPECT_TRUE(r.st.app.ShutDown);
        EXPECT_EQ(r.t.pump.exitCode, 0);

        // A tick still queued, or another close, changes nothing.
        const qsizetype writes = r.t.store.writes.size();
        tmrPollInterval_Timer(r.app);
        EXPECT_TRUE(RequestClose(r.app));
        EXPECT_EQ(r.Wire(), wire);
        EXPECT_EQ(r.t.store.writes.size(), writes);
        EXPECT_FALSE(r.TimerOn());
    }
}

// A window the tick opens holds the tick, and with it the close, until the
// operator closes it: once a close waits, none is opened.
TEST(ClosingWhileConnected, ACloseDuringATickOpensNoWindowTheTickWouldShow)
{
    const struct {
        bool Requests::*flag;
        const char* call;
    } cases[] = {
        {&Requests::PendingXBand, "ShowXBandRepeater"},
        {&Requests::SettingsRequested, "ShowSettingsDialog"},
        {&Requests::PendingOpenConverter, "ShowConverter"},
    };
    for (const auto& c : cases) {
        for (const bool close : {false, true}) {
            ConnectedRig r(RigModelId::FT847);
            r.st.req.*c.flag = true;
            // A GoTo, served first: the close box is clicked in its first wait.
            r.st.form1.txtGoToFreq.caption = QStringLiteral("145.5");
            r.st.req.PendingGoTo = true;
            bool closedInside = true;
            if (close)
                r.t.pump.AtPass(1, [&] { closedInside = RequestClose(r.app); });
            tmrPollInterval_Timer(r.app);
            EXPECT_EQ(r.t.up.calls.count(QString::fromLatin1(c.call)), close ? 0 : 1) << c.call << close;
            EXPECT_EQ(r.st.app.ShutDown, close) << c.call;
            if (close) {
                EXPECT_FALSE(closedInside) << c.call;
                EXPECT_EQ(r.Wire().last(), QStringLiteral("00 00 00 00 80")) << c.call;
                EXPECT_FALSE(r.TimerOn()) << c.call;
            }
        }
    }
}

// Each box of a close runs an event loop of its own, in which the poll timer
// may still fire, and a second close may come: the memory grid's save box
// before the release, the box of changes that could not be saved after it.
// From the moment the close begins nothing opens the port, takes control or
// polls; the FT-847's CAT-off is the last frame it gets.
TEST(ClosingWhileConnected, TicksFiredInsideTheClosesBoxesOpenNothingTakeNothingAndPollNothing)
{
    const QString unsaved = QStringLiteral(
        "Your changes could not be saved to the settings store\r\n/cfg/TARVIK.ini: No space left on device");
    const QString gridBox = QStringLiteral("The memory grid could not be saved");
    struct Case {
        RigModelId model;
        bool gridBoxShown;
        bool storeFails;
        QStringList wire;
    };
    for (const Case& c :
         {Case{RigModelId::FT817, true, false, {}}, Case{RigModelId::FT817, false, true, {}},
          Case{RigModelId::FT817, true, true, {}}, Case{RigModelId::FT847, true, false, {"00 00 00 00 80"}},
          Case{RigModelId::FT847, false, true, {"00 00 00 00 80"}},
          Case{RigModelId::FT847, true, true, {"00 00 00 00 80"}}}) {
        const std::string name = std::string(ModelOf(c.model).name) + (c.gridBoxShown ? " grid box" : "") +
                                 (c.storeFails ? " store fails" : "");
        ConnectedRig r(c.model);
        if (c.storeFails) {
            r.t.store.syncFails = true;
            r.t.store.failWritesTo = QStringLiteral("/cfg/TARVIK.ini");
        }
        if (c.gridBoxShown) {
            r.t.up.gridLoaded = true;
            r.t.up.unloadMemoryGrid = [&r, &gridBox] {
                r.app.pf.prompter->MsgBox(gridBox, MsgButtons::Ok, MsgIcon::None, QStringLiteral("TARVIK"));
            };
        }
        // The box is up for some ticks' worth; the operator clicks the close box again.
        int ticksInBoxes = 0;
        r.t.prompter.WhileOpen = [&](const test::MsgBoxCall&) {
            for (int i = 0; i < 5; ++i, ++ticksInBoxes)
                tmrPollInterval_Timer(r.app);
            EXPECT_FALSE(RequestClose(r.app));
        };
        const int opens = r.t.cat.openCount;

        EXPECT_TRUE(RequestClose(r.app)) << name;
        QStringList boxes;
        if (c.gridBoxShown)
            boxes << gridBox;
        if (c.storeFails)
            boxes << unsaved;
        EXPECT_EQ(r.t.prompter.Texts(), boxes) << name;
        EXPECT_EQ(ticksInBoxes, 5 * boxes.size()) << name;
        EXPECT_EQ(r.Wire(), c.wire) << name;
        EXPECT_EQ(r.t.cat.openCount, opens) << name;
        EXPECT_FALSE(r.t.cat.IsOpen()) << name;
        EXPECT_TRUE(r.t.store.writes.filter(QStringLiteral("/CurrentValues/Status=Active")).isEmpty())
            << name;
        EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive")) << name;
        EXPECT_FALSE(r.TimerOn()) << name;
        EXPECT_FALSE(r.st.form1.tmrClock.enabled) << name;
        EXPECT_TRUE(r.st.app.ShutDown) << name;
        EXPECT_EQ(r.t.pump.exitCode, 0) << name;
    }
}

// The converter and the settings dialog are left while a close waits for the
// tick that opened them: the converter does not take the radio again once it
// closes, and the dialog's OK opens no port, closes, and lets the close go on.
TEST(ClosingWhileConnected, AConverterOrSettingsDialogLeftDuringACloseTakesNothingAgain)
{
    for (const bool converter : {true, false}) {
        ConnectedRig r(RigModelId::FT847);
        r.t.up.takeControl = [&r] { TakeControl(r.app); };
        r.t.up.openCommPorts = [&r](int port, const QString& speed) { OpenCommPorts(r.app, port, speed); };
        const int opens = r.t.cat.openCount;
        bool closedInside = true;
        if (converter) {
            r.st.req.PendingOpenConverter = true;
            r.t.up.converter = [&] { closedInside = RequestClose(r.app); };
        } else {
            r.st.req.SettingsRequested = true;
            r.t.up.settingsDialog = [&] {
                closedInside = RequestClose(r.app);
                // The dialog's OK reopens the ports with its settings.
                r.app.up.OpenCommPorts(r.st.cfg.Commport, r.st.cfg.CommSpeed);
            };
        }
        tmrPollInterval_Timer(r.app);

        EXPECT_FALSE(closedInside) << converter;
        EXPECT_EQ(r.t.cat.openCount, opens) << converter;
        // The converter's release, then the close's: CAT switched off and never on again.
        const QStringList wire = r.Wire();
        ASSERT_FALSE(wire.isEmpty()) << converter;
        EXPECT_EQ(wire.last(), QStringLiteral("00 00 00 00 80")) << converter;
        EXPECT_FALSE(wire.contains(QStringLiteral("00 00 00 00 00"))) << converter;
        EXPECT_TRUE(r.t.store.writes.filter(QStringLiteral("/CurrentValues/Status=Active")).isEmpty())
            << converter;
        EXPECT_TRUE(r.st.app.ShutDown) << converter;
    }
}

TEST(TickInsideATick, TheConvertersRestartOfPollingRunsNoTickInsideTheOneThatOpenedIt)
{
    ConnectedRig r(RigModelId::FT817);
    r.t.up.takeControl = [&r] { TakeControl(r.app); };
    r.st.form1.sldSmeterDelay.value = 40;
    r.st.req.PendingOpenConverter = true;  // the converter closes at once
    // A timer event is waiting in every pass, the S-meter pause included; the
    // timer does not re-enter a tick it fired itself.
    int fired = 0;
    int firedInSmeterPause = 0;
    bool firing = false;
    r.t.pump.OnProcessEvents = [&] {
        if (firing)
            return;
        ++fired;
        if (!r.t.cat.writes.isEmpty() && test::Hex(r.t.cat.writes.last()) == QLatin1String("00 00 00 00 F7"))
            ++firedInSmeterPause;
        firing = true;
        tmrPollInterval_Timer(r.app);
        firing = false;
    };
    tmrPollInterval_Timer(r.app);
    r.t.pump.OnProcessEvents = nullptr;

    EXPECT_GT(firedInSmeterPause, 0);
    EXPECT_GT(fired, firedInSmeterPause);
    EXPECT_EQ(r.t.up.calls.count(QStringLiteral("ShowConverter")), 1);
    EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 03", "< 14 50 00 00 00", "00 00 00 00 F7", "< FF",
                                     "00 00 00 00 E7", "< 80"}));
    // The tick body ran once: one status record.
    EXPECT_EQ(r.t.store.writes.filter(QStringLiteral("/CurrentValues/Frequency=")).size(), 1);
    EXPECT_TRUE(r.TimerOn());
    EXPECT_FALSE(r.st.req.InTick);
}

}  // namespace
}  // namespace tarvik
