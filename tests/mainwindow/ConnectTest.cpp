/*
 * Drives the on/off click, the opening of the ports and the poll tick against a simulated radio
 * and fake ports, then checks four outcomes: the wire traffic, the store writes, the boxes and
 * message lines, and the state of the form. A test sets model and settings on a rig that is off,
 * switches it on, and compares what was recorded. Hooks on the event pump and the message box run
 * code inside the connect's own waits, which is how re-entry by ticks and clicks is tried.
 * Recorders are cleared between phases, so an expected list covers just the step under test. The
 * last test swaps the fake port for the real serial layer.
 */
#include "mainwindow/Connect.h"
#include "mainwindow/InitialiseVariables.h"
#include "mainwindow/PollTick.h"
#include "rig/ReadBack.h"
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"
#include "support/PortDevice.h"
#include "support/RigFixture.h"
#include "support/WorkingFolder.h"

#include "platform/qt/QtSerialPort.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QLocale>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdlib>

namespace tarvik {
namespace {

using test::OffRig;

// Built by the same function the program uses, so comparing with it proves which box came up, not
// how it is worded. The bad-port test below pins the wording against a literal.
const QString kCatMessage1 = PortNotAvailableMessage(QString(), 1);

// The wire events after the last open of a port.
QStringList SinceOpen(const test::FakeSerialPort& port)
{
    // The "open" entry itself is kept at the head of the result. lastIndexOf gives -1 for a port
    // without an open, which becomes an empty list rather than the whole log.
    const qsizetype i = port.events.lastIndexOf(QStringLiteral("open"));
    return i < 0 ? QStringList() : port.events.mid(i);
}

// Takes every row through a full on and off cycle on a fresh rig. The FRG-100 appears twice
// because AutoPowerOff changes its frames: with "Y" the connect gains a third frame and the
// release sends one, with "N" the release is silent. The FT-920 row shows that "Y" adds nothing
// for that model.
TEST(Connect, EveryModelSendsItsConnectAndReleaseFramesAndWritesTheStatus)
{
    const struct {
        RigModelId model;
        const char* autoPowerOff;
        QStringList connect;  // before the first read-back
        QStringList release;
    } cases[] = {
        {RigModelId::FT817, "N", {}, {}},
        {RigModelId::FT857D, "N", {}, {}},
        {RigModelId::FT847, "N", {"00 00 00 00 00"}, {"00 00 00 00 80"}},
        {RigModelId::VR5000, "N", {"00 00 00 00 00"}, {"00 00 00 00 80"}},
        {RigModelId::FRG100, "N", {"00 00 00 00 05", "00 00 00 02 0E"}, {}},
        {RigModelId::FRG100, "Y", {"00 00 00 00 05", "00 00 00 02 0E", "00 00 00 01 20"}, {"00 00 00 00 20"}},
        {RigModelId::FT920, "Y", {}, {}},
        {RigModelId::FT1000MP, "N", {}, {}},
    };
    for (const auto& c : cases) {
        OffRig r(c.model);
        const QString name = QString::fromLatin1(ModelOf(c.model).name);
        r.st.cfg.AutoPowerOff = QString::fromLatin1(c.autoPowerOff);
        r.SwitchOn();
        const QStringList wire = r.Wire();
        // Compares only the leading frames. For a model with an empty connect list this holds for
        // whatever was sent, so the size check that follows does the work there: the FT-847 must
        // log 1 + 2 = 3 entries, the FT-817 0 + 2.
        EXPECT_EQ(wire.mid(0, c.connect.size()), c.connect) << name.toStdString();
        const bool readsBack = !ModelOf(c.model).IsVr5000();
        if (readsBack)
            EXPECT_EQ(wire.size(), c.connect.size() + 2)
                << name.toStdString();  // the read-back and its reply
        else
            EXPECT_EQ(wire, c.connect);
        EXPECT_TRUE(r.st.form1.chkOnOff.Checked());
        EXPECT_EQ(r.st.form1.chkOnOff.back, Colours::Red);
        EXPECT_EQ(r.Record("Status"), QStringLiteral("Active"));
        EXPECT_TRUE(r.TimerOn());
        // One expression for four controls: all must be enabled for it to hold. The matching check
        // after the switch-off uses "or" under EXPECT_FALSE, so a single control left enabled
        // fails it.
        EXPECT_TRUE(r.st.form1.cmdStartStopScan.enabled && r.st.form1.chkTransmitEnable.enabled &&
                    r.st.form1.chkSplit.enabled && r.st.form1.cmdFT897Lock.enabled);
        EXPECT_GE(r.t.store.syncCount, 1);

        r.ClearWire();
        // Values other than the idle ones are planted here, so the "0" and 0 expected below can
        // only come from the switch-off.
        r.st.form1.lblTimeoutCount.caption = QStringLiteral("4");
        r.st.form1.pbarSmeter.value = 9;
        r.SwitchOff();
        EXPECT_EQ(r.Wire(), c.release) << name.toStdString();
        EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
        EXPECT_EQ(r.st.form1.chkOnOff.back, Colours::White);
        EXPECT_EQ(r.st.form1.lblTimeoutCount.caption, QStringLiteral("0"));
        EXPECT_EQ(r.st.form1.lblTimeoutCount.back, Colours::ButtonFace);
        EXPECT_EQ(r.st.form1.pbarSmeter.value, 0);
        EXPECT_FALSE(r.t.cat.open);
        EXPECT_FALSE(r.TimerOn());
        EXPECT_FALSE(r.st.form1.cmdStartStopScan.enabled || r.st.form1.chkTransmitEnable.enabled ||
                     r.st.form1.chkSplit.enabled || r.st.form1.cmdFT857DNR.enabled);
    }
}

// The VR-5000 has no read-back to learn its frequency from, so the connect puts the stored text,
// mode letter included, into the GoTo box and raises the request. No tick runs in this test, which
// is why the request is still pending at the end.
TEST(Connect, TheVr5000IsRetunedToItsLastFrequencyThroughTheGoToRequest)
{
    OffRig r(RigModelId::VR5000);
    r.st.cfg.VR5000LastFreqMode = QStringLiteral("433.500f");
    r.SwitchOn();
    EXPECT_EQ(r.st.form1.txtGoToFreq.caption, QStringLiteral("433.500f"));
    EXPECT_TRUE(r.st.req.PendingGoTo);
}

// The stored text uses a point whatever the locale, while a German operator's numbers use a comma.
// Both the stored value and the default used when the store has none must end on the same
// frequency, without a box, in either locale.
TEST(Connect, TheVr5000RetunesToItsLastFrequencyInTheLocalesOwnDecimalMark)
{
    struct Case {
        QLocale::Language language;
        const char* stored;  // "" when the store has none
    };
    test::ScopedWorkingFolder work;  // a timed events file, so that its box does not come
    ASSERT_TRUE(work.Write(QStringLiteral("TimedEvents.txt"), "0600 Forty,7050,LSB\r\n"));
    for (const Case& c : {Case{QLocale::German, ""}, Case{QLocale::German, "145.57500f"},
                          Case{QLocale::English, ""}, Case{QLocale::English, "145.57500f"}}) {
        // QLocale's default is process-wide and is picked up by QLocale objects made afterwards,
        // so it is set before the rig is built and the variables are initialised. It is put back
        // after the loop, or later tests in the same run would inherit it.
        QLocale::setDefault(QLocale(c.language));
        OffRig r(RigModelId::VR5000);
        r.t.store.Set(QStringLiteral("TARVIK"), QStringLiteral("Settings"), QStringLiteral("RigType"),
                      QStringLiteral("VR5000"));
        // With an empty string the key is left out of the store altogether, so InitialiseVariables
        // has to supply its own default, which the checks below require to be 145.575 as well.
        if (*c.stored)
            r.t.store.Set(QStringLiteral("TARVIK"), QStringLiteral("Settings"),
                          QStringLiteral("VR5000LastFreqMode"), QString::fromLatin1(c.stored));
        InitialiseVariables(r.app);
        const QString why = QLocale().name() + QLatin1Char(' ') + QString::fromLatin1(c.stored);
        r.SwitchOn();
        r.ClearWire();
        tmrPollInterval_Timer(r.app);  // serves the retune the connect asked for
        const QStringList wire = r.Wire();
        const qsizetype mode = wire.indexOf(QStringLiteral("88 14 00 00 07"));
        // Also guards the order check that follows: a missing mode frame gives -1, and a frequency
        // frame at index 0 would then pass as "after" it.
        EXPECT_GE(mode, 0) << why.toStdString() << ": " << wire.join(QLatin1Char('|')).toStdString();
        // The mode frame must precede the frequency frame. The first four bytes are the frequency
        // in units of 10 Hz, high byte first: 145.575 MHz is 14557500, which is 00DE213C in hex.
        EXPECT_GT(wire.indexOf(QStringLiteral("00 DE 21 3C 01")), mode) << why.toStdString();
        EXPECT_EQ(r.sim->freq, 14557500) << why.toStdString();
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty())
            << r.t.prompter.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(r.st.req.PendingGoTo);
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// The handshake is a chain in which the command selecting the VFO goes out only after the identity
// is accepted. The three blocks cover an accepted identity, an unknown one and no reply. In the
// last two the timer must stay off, since a tick would poll a radio that was not recognised.
TEST(Connect, Ft450HandshakeAcceptsItsTwoIdentitiesAndReportsAnyOther)
{
    {
        OffRig r(RigModelId::FT450);
        r.Sim<test::Ft450Sim>().identity = QStringLiteral("0244");
        // Starts on the other VFO, so that "VFO A" below shows the handshake resetting the label
        // along with the letter kept in the rig state.
        r.st.form1.lblRigMode.caption = QStringLiteral("VFO B");
        r.SwitchOn();
        EXPECT_EQ(r.Text().mid(0, 4), (QStringList{"AI0;", "ID;", "< ID0244;", "VS0;"}));
        EXPECT_EQ(r.st.form1.lblRigMode.caption, QStringLiteral("VFO A"));
        EXPECT_EQ(r.st.rig.CurrentVfoLetter, QStringLiteral("A"));
        EXPECT_EQ(r.Record("Status"), QStringLiteral("Active"));
        EXPECT_TRUE(r.TimerOn());
        EXPECT_TRUE(r.t.up.messages.isEmpty());
        EXPECT_EQ(r.t.cat.handshaking, Handshaking::RtsCts);
    }
    {
        OffRig r(RigModelId::FT450);
        r.Sim<test::Ft450Sim>().identity = QStringLiteral("0650");
        r.SwitchOn();
        EXPECT_EQ(r.t.up.messages,
                  (QStringList{"TakeControl: FT-450 not recognised - check cabling and Com setup",
                               "TakeControl: ID received was 0650"}));
        EXPECT_FALSE(r.Text().contains(QStringLiteral("VS0;")));
        EXPECT_FALSE(r.TimerOn());
        // Checks that the key is absent, which is stricter than checking that it is not "Active":
        // a failed handshake writes no status at all.
        EXPECT_FALSE(r.t.store.Has(QStringLiteral("TARVIK"), QStringLiteral("CurrentValues"),
                                   QStringLiteral("Status")));
        // Unlike a port that does not open, an unrecognised radio leaves the box ticked and red.
        // The operator has to switch it off before trying again.
        EXPECT_TRUE(r.st.form1.chkOnOff.Checked());
        EXPECT_EQ(r.st.form1.chkOnOff.back, Colours::Red);
    }
    {
        OffRig r(RigModelId::FT450);
        r.sim->answer = test::Answer::Silent;
        r.SwitchOn();
        ASSERT_FALSE(r.t.up.messages.isEmpty());
        EXPECT_EQ(r.t.up.messages.first(),
                  QStringLiteral("TakeControl: no communication with radio - check cabling and Com setup"));
        EXPECT_FALSE(r.TimerOn());
    }
}

QByteArray BadBcd()
{
    // The second byte, 5A, holds a nibble that is no decimal digit, so the reply has the right
    // length but cannot be decoded as BCD. The box quotes the first four bytes as 145A5000 and
    // leaves out the fifth.
    return QByteArray::fromHex("145A500008");
}

// The bad reply raises a box in the middle of the connect, and the timer is already running by
// then. A tick that fires while the box is up must neither poll, which would mix two exchanges on
// the wire, nor stop the timer, which would leave the radio connected but unpolled.
TEST(Connect, TicksInsideTheFirstReadBackAndItsBoxReturnAtOnceAndLeaveTheTimerRunning)
{
    OffRig r(RigModelId::FT817);
    r.sim->answer = test::Answer::Garbage;
    r.sim->garbage = BadBcd();
    r.sim->answersLeft = 1;
    int ticks = 0;
    r.t.prompter.WhileOpen = [&](const test::MsgBoxCall&) {
        ++ticks;
        tmrPollInterval_Timer(r.app);
        EXPECT_TRUE(r.TimerOn());
    };
    r.SwitchOn();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(r.t.prompter.Texts(),
              QStringList{QStringLiteral("Bad frequency from rig - 145A5000\r\n"
                                         "Data flow between PC and rig will be re-synchronised.")});
    EXPECT_EQ(r.st.rig.BadFrequencyCount, 1);
    // One request and one reply in all: the tick run inside the box sent nothing.
    EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 03", "< 14 5A 50 00 08"}));
    EXPECT_TRUE(r.TimerOn());
    // The flag that holds ticks back must be down again even though the read-back failed, or the
    // poll below would return at once as well.
    EXPECT_FALSE(r.st.req.ConnectReadBack);

    // Once the connect has returned, the tick polls.
    tmrPollInterval_Timer(r.app);
    EXPECT_EQ(r.Wire().count(QStringLiteral("00 00 00 00 03")), 2);
}

// The count is planted at 2, so the next bad reply is the third and ends the program. The first
// block meets it inside the connect, the second inside a tick, and in both the code after the
// read-back must notice the end request and stop.
TEST(Connect, AfterTheThirdBadFrequencyTheConnectAndTheTickSendNothingMore)
{
    {
        OffRig r(RigModelId::FT847);
        r.st.rig.BadFrequencyCount = 2;
        r.sim->answer = test::Answer::Garbage;
        r.sim->garbage = BadBcd();
        // A completed connect enables this control. Finding it still disabled afterwards shows
        // that the connect gave up after the read-back.
        r.st.form1.chkSplit.enabled = false;
        r.SwitchOn();
        EXPECT_TRUE(r.st.app.EndRequested);
        EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 00", "00 00 00 00 03", "< 14 5A 50 00 08"}));
        EXPECT_FALSE(r.st.form1.chkSplit.enabled);
        tmrPollInterval_Timer(r.app);  // the timer the connect started
        // Still the CAT-on frame, the request and the bad reply. The tick adds no poll and no
        // CAT-off frame, and only switches its timer off.
        EXPECT_EQ(r.Wire().size(), 3);
        EXPECT_FALSE(r.TimerOn());
        EXPECT_EQ(r.t.cat.openCount, 1);
    }
    {
        OffRig r(RigModelId::FT817);
        r.SwitchOn();
        r.ClearWire();
        r.t.store.writes.clear();
        r.st.rig.BadFrequencyCount = 2;
        r.sim->answer = test::Answer::Garbage;
        r.sim->garbage = BadBcd();
        // Work waiting for the same tick: without the end request the tick would go on to show the
        // settings dialog after the read-back.
        r.st.req.SettingsRequested = true;
        tmrPollInterval_Timer(r.app);
        EXPECT_TRUE(r.st.app.EndRequested);
        EXPECT_EQ(r.t.prompter.boxes.size(), 2);  // the bad frequency, then the end
        EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 03", "< 14 5A 50 00 08"}));
        EXPECT_FALSE(r.t.up.calls.contains(QStringLiteral("ShowSettingsDialog")));
        EXPECT_EQ(r.t.cat.openCount, 1);  // no reconnect
        // The log was cleared after the connect, so this one write is all that the ending tick
        // stores: no frequency and no status record.
        EXPECT_EQ(r.t.store.writes, QStringList{QStringLiteral("TARVIK/Settings/AutoStart=No")});
        EXPECT_FALSE(r.TimerOn());
    }
}

// Nothing in this test picks a model while the dialog is up, so the switch-on ends like a refused
// one: box unticked and white, "InActive" on record, and no port opened.
TEST(Connect, NoModelOpensTheSettingsDialogAndLeavesTheBoxOff)
{
    OffRig r(RigModelId::NotSet);
    r.SwitchOn();
    EXPECT_TRUE(r.t.up.calls.contains(QStringLiteral("ShowSettingsDialog")));
    EXPECT_FALSE(r.st.form1.chkOnOff.Checked());
    EXPECT_EQ(r.st.form1.chkOnOff.back, Colours::White);
    EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
    EXPECT_EQ(r.t.cat.openCount, 0);
}

// Whatever the cause, the operator sees the same box and the same end state. Only the line in the
// message list tells the causes apart, and it names the device once the number has one.
TEST(Connect, ABadPortNumberOrLineSettingsFailLikeAPortInUse)
{
    const struct {
        int port;
        const char* speed;
        bool refuse;
        const char* line;  // in the message list beside the box
    } cases[] = {
        {0, "4800,N,8,2", false, "OpenCommPorts: COM Port 0 has no device"},
        {99, "4800,N,8,2", false, "OpenCommPorts: COM Port 99 has no device"},
        {1, "9602", false, "OpenCommPorts: COM Port 1 (/dev/ttyFAKE1): Invalid line settings 9602"},
        {1, "4800,X,8,2", false,
         "OpenCommPorts: COM Port 1 (/dev/ttyFAKE1): Invalid line settings 4800,X,8,2"},
        {1, "abc", false, "OpenCommPorts: COM Port 1 (/dev/ttyFAKE1): Invalid line settings abc"},
        {1, "4800,N,8,2", true, "OpenCommPorts: COM Port 1 (/dev/ttyFAKE1): Port refused"},
    };
    for (const auto& c : cases) {
        OffRig r(RigModelId::FT817);
        r.st.cfg.Commport = c.port;
        r.st.cfg.CommSpeed = QString::fromLatin1(c.speed);
        r.t.cat.refuseOpen = c.refuse;
        // The failure has to be dealt with inside the click and turned into the box, not escape
        // from it as an exception.
        EXPECT_NO_THROW(r.SwitchOn());
        EXPECT_EQ(r.t.prompter.Texts(), QStringList{PortNotAvailableMessage(QString(), c.port)})
            << c.port << " " << c.speed;
        EXPECT_EQ(r.t.up.messages, QStringList{QString::fromLatin1(c.line)}) << c.port << " " << c.speed;
        // A refused open is counted too, so 0 in the other rows shows that a bad number or bad
        // line settings are turned down before the port is tried.
        EXPECT_EQ(r.t.cat.openCount, c.refuse ? 1 : 0);
        EXPECT_FALSE(r.st.form1.chkOnOff.Checked());
        EXPECT_EQ(r.st.form1.chkOnOff.back, Colours::White);
        EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
        EXPECT_FALSE(r.TimerOn());
    }
    // The one place where the wording is fixed by a literal, so a change to the message function
    // shows up here.
    EXPECT_EQ(kCatMessage1,
              QStringLiteral("COM Port 1 is not available. It may be in use by another program\r\n"
                             "If yes, then close that program and retry by clicking the On/Off "
                             "button.\r\nIf no, then change the CommPort to another port and try "
                             "again."));
}

// Each flag alone is enough to refuse the switch-off. The box is ticked again and the release does
// not run: for the FT-847 a release would have put its CAT-off frame on the wire, so an empty wire
// is real evidence.
TEST(Connect, TheBoxCannotBeSwitchedOffWhileBusy)
{
    for (bool Requests::*busy : {&Requests::Transmitting, &Requests::SpectrumRunning, &Requests::Scanning}) {
        OffRig r(RigModelId::FT847);
        r.SwitchOn();
        r.ClearWire();
        r.st.req.*busy = true;
        r.SwitchOff();
        EXPECT_TRUE(r.st.form1.chkOnOff.Checked());
        EXPECT_TRUE(r.Wire().isEmpty());
        EXPECT_TRUE(r.t.cat.open);
        EXPECT_EQ(r.Record("Status"), QStringLiteral("Active"));
    }
}

TEST(Connect, TheFt450sRtsForcingDoesNotOutliveIt)
{
    OffRig r(RigModelId::FT450);
    r.SwitchOn();
    // The FT-450 is opened with RTS/CTS handshaking, but that need must not be written into the
    // operator's setting, where the next model would inherit it.
    EXPECT_EQ(r.st.cfg.RaiseRTS, QStringLiteral("N"));
    // The settings dialog picks another model and reopens the ports.
    SetRigType(r.app, QStringLiteral("FT817"));
    OpenCommPorts(r.app, r.st.cfg.Commport, r.st.cfg.CommSpeed);
    EXPECT_EQ(r.t.cat.handshaking, Handshaking::None);
    // The lines come from the unchanged settings, so both are set low straight after the open.
    EXPECT_EQ(SinceOpen(r.t.cat), (QStringList{"open", "DTR=0", "RTS=0"}));
    EXPECT_FALSE(r.t.cat.RtsLine());
}

// The hook logs a "pause" on both fake ports for every pass of events. An open followed directly
// by its two line changes, with no pause between, proves that no event ran while the lines were
// still as the open had left them. For a PTT port that gap could key the transmitter.
TEST(Connect, OpeningAPortPutsItsLinesWhereWantedBeforeAnyEventRuns)
{
    OffRig r(RigModelId::FT817);
    r.st.cfg.RaiseDTR = QStringLiteral("Y");
    r.st.cfg.ExtraPttPortEnabled = true;
    r.t.ports.usable = {3};
    // A pass of events shows up between line changes.
    r.t.pump.OnProcessEvents = [&r] {
        r.t.cat.events << QStringLiteral("pause");
        r.t.ptt.events << QStringLiteral("pause");
    };
    r.SwitchOn();
    EXPECT_EQ(r.t.cat.events.mid(0, 3), (QStringList{"open", "DTR=1", "RTS=0"}));
    EXPECT_EQ(r.t.ptt.events.mid(r.t.ptt.events.indexOf(QStringLiteral("open")), 3),
              (QStringList{"open", "DTR=0", "RTS=0"}));
    EXPECT_EQ(r.t.ptt.portNumber, 3);

    // Keyed by the transmit button, then a reconnect: the port stays open and
    // only its lines go low, since a reopen would pulse them.
    SetPttLines(r.app, true);
    // Cleared after the keying, so the list below holds only what the reconnect does to a port
    // whose lines are up.
    r.t.ptt.events.clear();
    OpenCommPorts(r.app, 1, r.st.cfg.CommSpeed, true);
    EXPECT_EQ(r.t.ptt.events, (QStringList{"pause", "DTR=0", "RTS=0"}));
    EXPECT_EQ(r.t.ptt.openCount, 1);

    // Reopened only for another device or after an error, and low from the moment it opens.
    r.t.ports.usable = {3, 17};
    // The two changes build on each other: the first moves the port from 3 to 17, the second
    // reports an error on the port now at 17.
    for (auto change : {std::function<void()>([&r] { r.st.cfg.ExtraPttPort = 17; }),
                        std::function<void()>([&r] { r.t.ptt.errorText = QStringLiteral("I/O error"); })}) {
        SetPttLines(r.app, true);
        change();
        r.t.ptt.events.clear();
        OpenCommPorts(r.app, 1, r.st.cfg.CommSpeed, true);
        // Lowered, then dropped by the close, then low again from the open.
        EXPECT_EQ(r.t.ptt.events, (QStringList{"pause", "DTR=0", "RTS=0", "DTR=0", "RTS=0", "close", "open",
                                               "DTR=0", "RTS=0"}));
        r.t.ptt.errorText.clear();
    }
    // One open from the connect plus one for each of the two changes makes 3. The error reopened
    // the same device and did not fall back to the earlier number.
    EXPECT_EQ(r.t.ptt.portNumber, 17);
    EXPECT_EQ(r.t.ptt.openCount, 3);
}

// Every pass of events during the connect tries to switch the rig off. Letting that through would
// release the radio halfway and leave the rest of the connect working on a closed port.
TEST(Connect, TheOperatorCannotUntickTheBoxInsideItsOwnConnect)
{
    OffRig r(RigModelId::FT847);
    r.st.cfg.ExtraPttPortEnabled = true;
    r.t.ports.usable = {3};
    int refused = 0;
    r.t.pump.OnProcessEvents = [&r, &refused] {
        // Passes outside the click are left alone: there a switch-off is legitimate and would undo
        // the connect being checked.
        if (!r.st.req.OnOffClickRunning)
            return;
        r.SwitchOff();
        refused += r.st.form1.chkOnOff.Checked() ? 1 : 0;
    };
    r.SwitchOn();
    r.t.pump.OnProcessEvents = nullptr;
    EXPECT_GT(refused, 2);  // inside the port's pause, the CAT-on frame and the read-back
    EXPECT_TRUE(r.st.form1.chkOnOff.Checked());
    EXPECT_EQ(r.st.form1.chkOnOff.back, Colours::Red);
    EXPECT_EQ(r.Record("Status"), QStringLiteral("Active"));
    EXPECT_TRUE(r.TimerOn());
    EXPECT_EQ(r.t.cat.openCount, 1);
    EXPECT_EQ(r.t.ptt.openCount, 1);
    EXPECT_TRUE(r.t.cat.open && r.t.ptt.open);
}

// The FT-450's timer is on before its first read-back has finished, so ticks do fire while the
// reply is awaited. A tick that polled would send a second "IF;" into the pending exchange.
TEST(Connect, NoTickRunsInsideTheFt450sFirstReadBack)
{
    OffRig r(RigModelId::FT450);
    // Each reply a few passes after its command, so that the read-back waits.
    r.sim->answer = test::Answer::Late;
    r.sim->latePasses = 3;
    // The timer runs from TakeControl on; a running QTimer fires inside every pass of events.
    int ticks = 0;
    r.t.pump.OnProcessEvents = [&r, &ticks] {
        if (r.st.form1.tmrPollInterval.enabled) {
            ++ticks;
            tmrPollInterval_Timer(r.app);
        }
    };
    r.SwitchOn();
    r.t.pump.OnProcessEvents = nullptr;
    // Without this the test could pass with no tick fired, and so prove nothing.
    EXPECT_GT(ticks, 0);
    QStringList sent;
    // Replies are logged with a leading "<". Only the commands matter here, since a nested poll
    // would show as an extra one.
    for (const QString& line : r.Text())
        if (!line.startsWith(QLatin1Char('<')))
            sent << line;
    EXPECT_EQ(sent, (QStringList{"AI0;", "ID;", "VS0;", "IF;"}));
    EXPECT_TRUE(r.TimerOn());
}

// The lamp is painted red by hand, without keying, so turning white must be part of the switch-off
// and of the model change themselves and not a result of ending a transmission.
TEST(Connect, TheTransmitLampIsWhiteAfterASwitchOffOrAModelChange)
{
    OffRig r(RigModelId::FT817);
    r.st.cfg.LinkRTS = QStringLiteral("Y");
    r.st.cfg.ExtraPttPortEnabled = true;
    r.t.ports.usable = {3};
    r.SwitchOn();
    r.st.form1.lblTX.back = Colours::Red;
    r.SwitchOff();
    EXPECT_EQ(r.st.form1.lblTX.back, Colours::White);

    // The rig is already off here, which leaves SetRigType as the only step that can turn the lamp
    // white.
    r.st.form1.lblTX.back = Colours::Red;
    SetRigType(r.app, QStringLiteral("VR5000"));
    EXPECT_EQ(r.st.form1.lblTX.back, Colours::White);
}

// Trouble with the extra PTT port costs the operator that port and not the radio: in all three
// blocks one box is shown. The causes differ in how far the port gets: refused at the open, turned
// down by the look, or ruled out by its number.
TEST(Connect, ExtraPttPortMessages)
{
    const QString ptt3 = PortNotAvailableMessage(QStringLiteral("PTT "), 3);
    {
        // Passes the look, refuses the open: said once, not used.
        OffRig r(RigModelId::FT817);
        r.st.cfg.ExtraPttPortEnabled = true;
        r.t.ports.usable = {3};
        r.t.ptt.refuseOpen = true;
        r.SwitchOn();
        EXPECT_EQ(r.t.prompter.Texts(), QStringList{ptt3});
        EXPECT_EQ(r.t.up.messages,
                  QStringList{"OpenCommPorts: PTT COM Port 3 (/dev/ttyFAKE3): Port refused"});
        EXPECT_FALSE(r.t.ptt.open);
        EXPECT_TRUE(r.t.cat.open);
        EXPECT_EQ(r.Record("Status"), QStringLiteral("Active"));
    }
    {
        OffRig r(RigModelId::FT817);
        r.st.cfg.ExtraPttPortEnabled = true;
        r.t.ports.reasons.insert(3, QStringLiteral("Permission denied: add the user to the group dialout"));
        r.SwitchOn();
        EXPECT_EQ(r.t.prompter.Texts(), QStringList{ptt3});
        EXPECT_EQ(
            r.t.up.messages,
            QStringList{"OpenCommPorts: PTT COM Port 3 (/dev/ttyFAKE3): Permission denied: add the user to "
                        "the group dialout"});
        // The look already gave a reason, so the port is not even tried. In the block above it
        // passed the look and failed at the open.
        EXPECT_EQ(r.t.ptt.openCount, 0);
    }
    {
        OffRig r(RigModelId::FT817);
        r.st.cfg.ExtraPttPortEnabled = true;
        r.st.cfg.ExtraPttPort = 1;
        r.SwitchOn();
        EXPECT_EQ(r.t.prompter.Texts(),
                  QStringList{
                      QStringLiteral("The Extra PTT port must be different to the main Com port (port 1)\r\n"
                                     "The Extra PTT port feature has been disabled. Use the Settings "
                                     "screen to re-enable.")});
        // Sharing the main port is a mistake in the settings and not a fault of a device, so the
        // feature is switched off and no device line goes to the message list.
        EXPECT_FALSE(r.st.cfg.ExtraPttPortEnabled);
        EXPECT_TRUE(r.t.up.messages.isEmpty());
        EXPECT_TRUE(r.t.cat.open);
        EXPECT_EQ(r.Record("Status"), QStringLiteral("Active"));
    }
}

// The port goes away inside the connect itself, at its first write: the CAT-on
// frame and the FT-450's handshake, before "Active" could be written; the
// FT-817's first read-back, after it. The connect ends as a refused one, told
// with the layer's reason, and the record says "InActive".
TEST(Connect, APortThatGoesAwayDuringTheConnectEndsIt)
{
    const struct {
        RigModelId model;
        QStringList statusWrites;
    } cases[] = {{RigModelId::FT847, {"InActive"}},
                 {RigModelId::FT450, {"InActive"}},
                 {RigModelId::FT817, {"Active", "InActive"}}};
    for (const auto& c : cases) {
        const char* name = ModelOf(c.model).name;
        OffRig r(c.model);
        // The simulated radio's own handler is kept and called first, so the reply to the fatal
        // write is still produced before the port closes under it.
        auto answer = r.t.cat.OnWrite;
        r.t.cat.OnWrite = [&r, answer](const QByteArray& b) {
            answer(b);
            r.t.cat.Close();
            r.t.cat.errorText = QStringLiteral("The device hung up");
        };
        r.SwitchOn();
        EXPECT_EQ(r.t.prompter.Texts(), QStringList{kCatMessage1}) << name;
        // Filtered, because the steps that were cut short may add lines of their own. Exactly one
        // line may come from the port layer.
        EXPECT_EQ(r.t.up.messages.filter(QStringLiteral("OpenCommPorts")),
                  QStringList{"OpenCommPorts: COM Port 1 (/dev/ttyFAKE1): The device hung up"})
            << name;
        EXPECT_FALSE(r.st.form1.chkOnOff.Checked()) << name;
        EXPECT_EQ(r.st.form1.chkOnOff.back, Colours::White) << name;
        // Collects the values in the order written: "TARVIK/CurrentValues/Status=InActive" yields
        // "InActive". The FT-817 sends nothing before its read-back, which is why "Active" is
        // already stored when its port goes.
        QStringList status;
        for (const QString& w : r.t.store.writes.filter(QStringLiteral("/CurrentValues/Status=")))
            status << w.section(QLatin1Char('='), 1);
        EXPECT_EQ(status, c.statusWrites) << name;
        EXPECT_FALSE(r.TimerOn()) << name;
    }
}

// A port opened again (the settings dialog's OK, a reconnect) starts without
// what the link held of old replies: stray bytes in the port, a cut-off text
// reply in the link's own buffer. The next read-back is the radio's.
TEST(Connect, AReopenedPortStartsWithoutOldReplies)
{
    struct Case {
        RigModelId model;
        Frequency freq;
        uint8_t mode;
        QByteArray stray;
        QString heldText;
        QString shown;
    };
    // The leftovers are the start of a plausible reply, so taking them for real would shift or
    // corrupt the next one: two bytes in front of the FT-817's five, or a cut-off "IF" text before
    // the FT-450's. The frequency is in units of 10 Hz, so 43312500 is shown as 433.125.00.
    for (const Case& c :
         {Case{RigModelId::FT817, 43312500, 0x02, test::Bytes({0x14, 0x52}), QString(), "433.125.00"},
          Case{RigModelId::FT450, 707400, '3', "IF0", "IF00114", "7.074.00"}}) {
        OffRig r(c.model);
        r.SwitchOn();
        r.sim->freq = c.freq;
        r.sim->mode = c.mode;
        r.st.link.ReceiveBuffer = c.heldText;
        OpenCommPorts(r.app, 1, QStringLiteral("4800,N,8,2"));
        // These bytes arrive after the reopen, so emptying the port at the open is not enough for
        // them: they must be dropped before the read-back takes its reply. The held text was
        // planted before the reopen.
        r.t.cat.Feed(c.stray);
        ReadFrequencyAndMode(r.app);
        EXPECT_EQ(r.st.form1.txtVfoA.caption, c.shown) << ModelOf(c.model).name;
        EXPECT_EQ(r.st.form1.txtMode.caption, QStringLiteral("CW")) << ModelOf(c.model).name;
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty()) << ModelOf(c.model).name;
    }
}

// Runs f as a user without the right to open everything: the tests may run as
// root, who opens any file whatever its mode. False when no such user can be had.
bool AsUnprivilegedUser(const std::function<void()>& f)
{
    const bool root = ::geteuid() == 0;
    // Only the effective user changes, so the process can become root again afterwards. If the
    // change is refused, f has not run, and the caller is free to put something else in its place.
    // A user who is not root runs f as is.
    if (root && ::seteuid(65534) != 0)
        return false;
    f();
    // Staying unprivileged would make later tests fail for reasons of their own, so it is reported
    // here.
    if (root && ::seteuid(0) != 0)
        ADD_FAILURE() << "could not become root again";
    return true;
}

// The real serial port and its catalogue: a number pointed at a missing device,
// at one the user may not open, and at one another program holds. Each box has
// its line naming the device and the system's reason.
TEST(Connect, APortThatDoesNotOpenIsExplainedWithItsDeviceAndTheSystemsReason)
{
    QTemporaryFile locked(QDir(QStringLiteral("/tmp")).filePath(QStringLiteral("tarvik-tty-XXXXXX")));
    ASSERT_TRUE(locked.open());
    // No permission at all, not even for the owner, so opening it fails for anyone but root. A
    // plain file will do, since the refusal comes before it matters whether it is a terminal.
    ASSERT_TRUE(locked.setPermissions(QFileDevice::Permissions()));
    // A pseudo-terminal stands in for a serial device. Its other end can be opened only after
    // grantpt and unlockpt, and the master stays open until the test ends.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_TRUE(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
    // The terminal through a path of the test's own: no other test's lock on its number.
    test::DeviceLink link;
    const QString held = QFile::decodeName(link.To(::ptsname(master)));
    ASSERT_FALSE(held.isEmpty());
    // Port number 7 is pointed at another device for each case, so the same number runs through
    // all the expected texts.
    test::PortOverride com7(7, QByteArray());
    QtPortCatalogue ports;
    QtSerialPort other(ports);

    struct Case {
        const char* name;
        QString device;
        bool unprivileged;
        QString reason;
    };
    const Case cases[] = {
        {"missing", QStringLiteral("/dev/tarvik-no-such-tty"), false,
         QStringLiteral("No such file or directory")},
        {"no permission", locked.fileName(), true,
         QStringLiteral("Permission denied: add the user to the group dialout")},
        {"held by another program", held, false, QStringLiteral("Device or resource busy")},
    };
    for (const Case& c : cases) {
        com7.Point(QFile::encodeName(c.device));
        // Another port object takes the terminal first and keeps it until after the loop, so the
        // open under test finds it busy.
        if (c.device == held) {
            other.SetPortNumber(7);
            ASSERT_TRUE(other.Open()) << qPrintable(other.ErrorText());
        }
        test::TestApp t;
        QtSerialPort cat(ports);
        t.pf.cat = &cat;
        t.pf.ports = &ports;
        t.st.rig.RigType = QStringLiteral("FT817");
        t.st.cfg.Commport = 7;
        // As the case needs it; false when no such user can be had.
        const auto run = [&c](const std::function<void()>& f) {
            if (!c.unprivileged) {
                f();
                return true;
            }
            return AsUnprivilegedUser(f);
        };
        const auto open = [&t] { OpenCommPorts(t.app, 7, QStringLiteral("4800,N,8,2")); };
        test::FakeSerialPort refusing;
        // False means the open was not tried, so the box and message lists are still empty and the
        // injected refusal has to account for everything checked below.
        if (!run(open)) {
            // No other user here: the layer's reason is injected, the rest is the same.
            refusing.refuseOpen = true;
            refusing.refuseText =
                QtSerialPort::OpenFailureText(QSerialPort::PermissionError, qt_error_string(EACCES));
            t.pf.cat = &refusing;
            open();
        }
        EXPECT_FALSE(t.pf.cat->IsOpen()) << c.name;
        EXPECT_EQ(t.prompter.Texts(), QStringList{PortNotAvailableMessage(QString(), 7)}) << c.name;
        EXPECT_EQ(t.up.messages, QStringList{"OpenCommPorts: COM Port 7 (" + c.device + "): " + c.reason})
            << c.name;

        // The extra PTT port is looked at without opening it, and told the same
        // way; a port held by another program passes the look.
        test::TestApp p;
        p.pf.ports = &ports;
        p.st.rig.RigType = QStringLiteral("FT817");
        p.st.cfg.ExtraPttPortEnabled = true;
        p.st.cfg.ExtraPttPort = 7;
        // The held device is left out first, so no open is run for it. Where no unprivileged user
        // can be had the check is skipped, with no substitute as above.
        if (c.device != held && run([&p] { OpenCommPorts(p.app, 1, QStringLiteral("4800,N,8,2")); })) {
            EXPECT_EQ(p.up.messages,
                      QStringList{"OpenCommPorts: PTT COM Port 7 (" + c.device + "): " + c.reason})
                << c.name;
        }
    }
    other.Close();
    ::close(master);
}

}  // namespace
}  // namespace tarvik
