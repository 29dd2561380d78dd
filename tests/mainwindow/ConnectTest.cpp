#include "mainwindow/Connect.h"
#include "mainwindow/PollTick.h"
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"
#include "support/RigFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::OffRig;

const QString kCatMessage1 = PortNotAvailableMessage(QString(), 1);

// The wire events after the last open of a port.
QStringList SinceOpen(const test::FakeSerialPort& port)
{
    const qsizetype i = port.events.lastIndexOf(QStringLiteral("open"));
    return i < 0 ? QStringList() : port.events.mid(i);
}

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
        EXPECT_TRUE(r.st.form1.cmdStartStopScan.enabled && r.st.form1.chkTransmitEnable.enabled &&
                    r.st.form1.chkSplit.enabled && r.st.form1.cmdFT897Lock.enabled);
        EXPECT_GE(r.t.store.syncCount, 1);

        r.ClearWire();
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

TEST(Connect, TheVr5000IsRetunedToItsLastFrequencyThroughTheGoToRequest)
{
    OffRig r(RigModelId::VR5000);
    r.st.cfg.VR5000LastFreqMode = QStringLiteral("433.500f");
    r.SwitchOn();
    EXPECT_EQ(r.st.form1.txtGoToFreq.caption, QStringLiteral("433.500f"));
    EXPECT_TRUE(r.st.req.PendingGoTo);
}

TEST(Connect, Ft450HandshakeAcceptsItsTwoIdentitiesAndReportsAnyOther)
{
    {
        OffRig r(RigModelId::FT450);
        r.Sim<test::Ft450Sim>().identity = QStringLiteral("0244");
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
        EXPECT_FALSE(r.t.store.Has(QStringLiteral("TARVIK"), QStringLiteral("CurrentValues"),
                                   QStringLiteral("Status")));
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

TEST(Connect, ABadPortNumberOrLineSettingsFailLikeAPortInUse)
{
    const struct {
        int port;
        const char* speed;
        bool refuse;
    } cases[] = {{0, "4800,N,8,2", false}, {99, "4800,N,8,2", false}, {1, "9602", false},
                 {1, "4800,X,8,2", false}, {1, "abc", false},         {1, "4800,N,8,2", true}};
    for (const auto& c : cases) {
        OffRig r(RigModelId::FT817);
        r.st.cfg.Commport = c.port;
        r.st.cfg.CommSpeed = QString::fromLatin1(c.speed);
        r.t.cat.refuseOpen = c.refuse;
        EXPECT_NO_THROW(r.SwitchOn());
        EXPECT_EQ(r.t.prompter.Texts(), QStringList{PortNotAvailableMessage(QString(), c.port)})
            << c.port << " " << c.speed;
        EXPECT_EQ(r.t.cat.openCount, c.refuse ? 1 : 0);
        EXPECT_FALSE(r.st.form1.chkOnOff.Checked());
        EXPECT_EQ(r.st.form1.chkOnOff.back, Colours::White);
        EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
        EXPECT_FALSE(r.TimerOn());
    }
    EXPECT_EQ(kCatMessage1,
              QStringLiteral("COM Port 1 is not available. It may be in use by another program\r\n"
                             "If yes, then close that program and retry by clicking the On/Off "
                             "button.\r\nIf no, then change the CommPort to another port and try "
                             "again."));
}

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
    EXPECT_EQ(r.st.cfg.RaiseRTS, QStringLiteral("N"));
    // The settings dialog picks another model and reopens the ports.
    SetRigType(r.app, QStringLiteral("FT817"));
    OpenCommPorts(r.app, r.st.cfg.Commport, r.st.cfg.CommSpeed);
    EXPECT_EQ(r.t.cat.handshaking, Handshaking::None);
    EXPECT_EQ(SinceOpen(r.t.cat), (QStringList{"open", "DTR=0", "RTS=0"}));
    EXPECT_FALSE(r.t.cat.RtsLine());
}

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

    // Keyed by the transmit button, then reopened by a reconnect: still keyed
    // right after the open, and dropped before each close.
    SetPttLines(r.app, true);
    r.t.ptt.events.clear();
    OpenCommPorts(r.app, 1, r.st.cfg.CommSpeed, true);
    EXPECT_EQ(r.t.ptt.events, (QStringList{"pause", "DTR=0", "RTS=0", "close", "open", "DTR=0", "RTS=1"}));
}

TEST(Connect, TheOperatorCannotUntickTheBoxInsideItsOwnConnect)
{
    OffRig r(RigModelId::FT847);
    r.st.cfg.ExtraPttPortEnabled = true;
    r.t.ports.usable = {3};
    int refused = 0;
    r.t.pump.OnProcessEvents = [&r, &refused] {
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

TEST(Connect, NoTickRunsInsideTheFt450sFirstReadBack)
{
    OffRig r(RigModelId::FT450);
    // The timer runs from TakeControl on; a running QTimer fires inside every pass of events.
    r.t.pump.OnProcessEvents = [&r] {
        if (r.st.form1.tmrPollInterval.enabled)
            tmrPollInterval_Timer(r.app);
    };
    r.SwitchOn();
    r.t.pump.OnProcessEvents = nullptr;
    QStringList sent;
    for (const QString& line : r.Text())
        if (!line.startsWith(QLatin1Char('<')))
            sent << line;
    EXPECT_EQ(sent, (QStringList{"AI0;", "ID;", "VS0;", "IF;"}));
    EXPECT_TRUE(r.TimerOn());
}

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

    r.st.form1.lblTX.back = Colours::Red;
    SetRigType(r.app, QStringLiteral("VR5000"));
    EXPECT_EQ(r.st.form1.lblTX.back, Colours::White);
}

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
        EXPECT_FALSE(r.t.ptt.open);
        EXPECT_TRUE(r.t.cat.open);
        EXPECT_EQ(r.Record("Status"), QStringLiteral("Active"));
    }
    {
        OffRig r(RigModelId::FT817);
        r.st.cfg.ExtraPttPortEnabled = true;
        r.SwitchOn();
        EXPECT_EQ(r.t.prompter.Texts(), QStringList{ptt3});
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
        EXPECT_FALSE(r.st.cfg.ExtraPttPortEnabled);
        EXPECT_TRUE(r.t.cat.open);
        EXPECT_EQ(r.Record("Status"), QStringLiteral("Active"));
    }
}

}  // namespace
}  // namespace tarvik
