/*
 * Clicks the transmit button and its tick box on simulated radios, then checks the button's look,
 * the PTT lines, the pending requests and the bytes on the wire. Keying has two routes. By CAT a
 * click leaves a pending request that the next poll tick sends, though an extra PTT port's line
 * moves with the click itself; by line, chosen with TXRXcontrolsRTS "Y", the click raises a line
 * and sends no command. A check of CAT bytes therefore needs Tick() first, while a check of a line
 * does not. The button's look is state too, since a click is often judged by what the button
 * shows.
 */
#include "mainwindow/Connect.h"
#include "mainwindow/Form1Life.h"
#include "mainwindow/PollTick.h"
#include "mainwindow/RigButtons.h"
#include "mainwindow/Transmit.h"
#include "memories/ScanEngine.h"
#include "memories/Spectrum.h"
#include "rig/ToneShiftPtt.h"
#include "support/RigFixture.h"
#include "ui/Form1Input.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A radio connected by CAT with "TX" ticked; the extra PTT port, when asked
// for, open on its RTS line.
struct TxRig : SimRig {
    // Writes the tick box and the button directly, because chkTransmitEnable_Click asks for
    // receive and would leave PendingPttOff set before the test begins. The pins value picks the
    // driven lines of the extra port: 0 is DTR, 1 is RTS, 2 is both.
    explicit TxRig(RigModelId model, bool extraPort = false, int pins = 1) : SimRig(model)
    {
        st.form1.chkTransmitEnable.value = 1;
        st.form1.cmdTxRx.enabled = true;
        ShowTxRxReceive(app);
        // Without the extra port, keying by line falls to the RTS line of the CAT port.
        if (extraPort) {
            st.cfg.ExtraPttPortEnabled = true;
            st.cfg.ExtraPttPortPins = pins;
            t.ptt.Open();
        }
    }
    // One poll tick; no status poll, so that the wire holds the requests alone.
    void Tick()
    {
        st.cfg.PollingDelay = 99;
        tmrPollInterval_Timer(app);
    }
    // Goes through SetCheckBox so that the click handler runs as well; writing the value alone, as
    // the constructor does, would drop no line and no request.
    void Untick()
    {
        SetCheckBox(st.form1.chkTransmitEnable, false, [this] { chkTransmitEnable_Click(app); });
    }
    // Colour, weight and caption must all agree. A button changed only in part satisfies neither
    // this nor ShowsReceive(), so a false result here does not by itself mean receive.
    bool ShowsTransmit() const
    {
        const Ctl& b = st.form1.cmdTxRx;
        return b.back == Colours::Red && b.bold && b.caption == QLatin1String("TX/rx");
    }
    bool ShowsReceive() const
    {
        const Ctl& b = st.form1.cmdTxRx;
        return b.back == Colours::White && !b.bold && b.caption == QLatin1String("tx/RX");
    }
};

// One exchange takes two entries: the bytes sent, then the radio's answer after "< ". The last
// byte is the command, 08 for transmit and 88 for receive, and the answer 00 means that the state
// changed.
const QStringList kPttOn = {"00 00 00 00 08", "< 00"};
const QStringList kPttOff = {"00 00 00 00 88", "< 00"};
// Receive asked of a radio that is receiving: it answers 0xF0.
const QStringList kPttOffAlready = {"00 00 00 00 88", "< F0"};

}  // namespace

TEST(TransmitButton, ByCatKeysOnTheTickAndUnkeysWithTheExtraLinesAtOnce)
{
    TxRig r(RigModelId::FT817, true);
    cmdTxRx_Click(r.app);
    EXPECT_TRUE(r.ShowsTransmit());
    EXPECT_TRUE(r.st.req.PendingPttOn);
    EXPECT_TRUE(r.t.ptt.RtsLine());
    // The click itself sends nothing. It sets PendingPttOn, and the tick below turns that into the
    // 08 command and sets Transmitting.
    EXPECT_TRUE(r.Wire().isEmpty());
    r.Tick();
    EXPECT_EQ(r.Wire(), kPttOn);
    EXPECT_TRUE(r.st.req.Transmitting);
    EXPECT_TRUE(r.sim->transmitting);

    // Emptied so that the second comparison sees the receive exchange alone.
    r.ClearWire();
    cmdTxRx_Click(r.app);
    EXPECT_TRUE(r.ShowsReceive());
    // The extra line falls with the click, ahead of the receive command, which has to wait for the
    // tick.
    EXPECT_FALSE(r.t.ptt.RtsLine());
    EXPECT_TRUE(r.st.req.PendingPttOff);
    r.Tick();
    EXPECT_EQ(r.Wire(), kPttOff);
    EXPECT_FALSE(r.st.req.Transmitting);
    EXPECT_FALSE(r.sim->transmitting);
}

TEST(TransmitButton, TwoClicksBeforeATickMeanOnThenOff)
{
    TxRig r(RigModelId::FT817, true);
    cmdTxRx_Click(r.app);
    EXPECT_TRUE(r.t.ptt.RtsLine());
    // The second click withdraws the pending transmit instead of queueing receive behind it.
    // Receive is still requested, so the tick sends one command to a radio that was never keyed,
    // and the answer is F0 and not 00.
    cmdTxRx_Click(r.app);
    EXPECT_FALSE(r.t.ptt.RtsLine());
    EXPECT_FALSE(r.st.req.PendingPttOn);
    EXPECT_TRUE(r.st.req.PendingPttOff);
    EXPECT_TRUE(r.ShowsReceive());
    r.Tick();
    EXPECT_EQ(r.Wire(), kPttOffAlready);
    EXPECT_FALSE(r.sim->transmitting);
}

TEST(TransmitButton, UntickingTxDropsTheLinesAndAPendingTransmit)
{
    TxRig r(RigModelId::FT817, true);
    cmdTxRx_Click(r.app);
    ASSERT_TRUE(r.t.ptt.RtsLine());
    // One untick has to undo the raised line, the pending transmit and the button's look, and it
    // disables the FT-450 tune button along with this one.
    r.Untick();
    EXPECT_FALSE(r.t.ptt.RtsLine());
    EXPECT_TRUE(r.ShowsReceive());
    EXPECT_FALSE(r.st.form1.cmdTxRx.enabled);
    EXPECT_FALSE(r.st.form1.cmd450Tune.enabled);
    r.Tick();
    // Receive alone on the wire shows that the pending transmit is gone; had it survived, the 08
    // command would be in the log as well.
    EXPECT_EQ(r.Wire(), kPttOffAlready);
    EXPECT_FALSE(r.st.req.Transmitting);

    // By line without the extra port: the CAT port's RTS goes low at once.
    TxRig line(RigModelId::FT817);
    line.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
    cmdTxRx_Click(line.app);
    ASSERT_TRUE(line.t.cat.RtsLine());
    EXPECT_TRUE(line.ShowsTransmit());
    line.Untick();
    EXPECT_FALSE(line.t.cat.RtsLine());
    EXPECT_TRUE(line.ShowsReceive());
}

// Both directions of the tick box end in receive, so ticking it enables the button without keying
// the radio.
TEST(TransmitButton, TickingOrUntickingTxAlwaysAsksForReceive)
{
    for (bool tick : {true, false}) {
        TxRig r(RigModelId::FT817);
        // Starts from the opposite value, so that SetCheckBox makes a real change in both passes.
        r.st.form1.chkTransmitEnable.value = tick ? 0 : 1;
        SetCheckBox(r.st.form1.chkTransmitEnable, tick, [&r] { chkTransmitEnable_Click(r.app); });
        EXPECT_EQ(r.st.form1.cmdTxRx.enabled, tick);
        EXPECT_EQ(r.st.form1.cmd450Tune.enabled, tick);
        EXPECT_TRUE(r.st.req.PendingPttOff);
        EXPECT_TRUE(r.ShowsReceive());
    }
}

TEST(TransmitButton, KeyingOnlyWhileConnectedEnabledAndIdle)
{
    struct Case {
        bool connected, enabled, sweeping, scanning, transmitting;
        // The outcome of a click by CAT. The by-line outcome differs only where transmitting is
        // set.
        bool keys;
    };
    // The first row is the idle state in which keying works; each later row changes one field of
    // it.
    const Case cases[] = {
        {true, true, false, false, false, true},   {false, true, false, false, false, false},
        {true, false, false, false, false, false}, {true, true, true, false, false, false},
        {true, true, false, true, false, false},   {true, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        for (bool byLine : {false, true}) {
            TxRig r(RigModelId::FT817, true);
            r.st.cfg.TXRXcontrolsRTS = byLine ? QStringLiteral("Y") : QStringLiteral("N");
            r.st.form1.chkOnOff.value = c.connected;
            r.st.form1.chkTransmitEnable.value = c.enabled;
            r.st.req.SpectrumRunning = c.sweeping;
            r.st.req.Scanning = c.scanning;
            // Only the flag is set, and the button still shows receive. In the last row the two
            // disagree: by CAT the click goes by the button and keys, by line it ends the transmit
            // that the flag reports.
            r.st.req.Transmitting = c.transmitting;
            cmdTxRx_Click(r.app);
            // By CAT the button goes by what it shows; by line a CAT transmit is ended.
            const bool keys = c.keys && !(byLine && c.transmitting);
            EXPECT_EQ(r.ShowsTransmit(), keys) << byLine;
            EXPECT_EQ(r.t.ptt.RtsLine(), keys) << byLine;
            // Only the CAT route leaves a request. By line, the raised line is the whole of the
            // keying.
            EXPECT_EQ(r.st.req.PendingPttOn, keys && !byLine) << byLine;
        }
    }
}

// The conditions that refuse keying must not refuse unkeying, or the radio could stay in transmit
// with the button unable to end it.
TEST(TransmitButton, TheWayBackToReceiveIsNeverRefused)
{
    // By CAT: keyed, then a scan starts and the box is switched off: the click unkeys.
    TxRig r(RigModelId::FT817, true);
    cmdTxRx_Click(r.app);
    r.Tick();
    // A running scan or a switched-off box would each refuse a click that keys; this click unkeys,
    // so neither may stop it.
    r.st.req.Scanning = true;
    r.st.form1.chkOnOff.value = 0;
    cmdTxRx_Click(r.app);
    EXPECT_TRUE(r.ShowsReceive());
    EXPECT_FALSE(r.t.ptt.RtsLine());
    EXPECT_TRUE(r.st.req.PendingPttOff);

    // By line: a scan started while the line keys the transmitter.
    TxRig line(RigModelId::FT817, true);
    line.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
    cmdTxRx_Click(line.app);
    ASSERT_TRUE(line.t.ptt.RtsLine());
    line.st.req.Scanning = true;
    cmdTxRx_Click(line.app);
    EXPECT_FALSE(line.t.ptt.RtsLine());
    EXPECT_TRUE(line.ShowsReceive());
    EXPECT_FALSE(line.st.req.PendingPttOn);
}

// The extra port's lines must match the pins setting exactly: a line that was not chosen has to
// stay low while the other keys.
TEST(TransmitButton, ByLineTheDrivenLineAloneKeysAndUnkeys)
{
    struct Case {
        int pins;
        bool dtr, rts;
    };
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}}) {
        TxRig r(RigModelId::FT817, true, c.pins);
        r.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
        // If the button judged its state by this line, it would take the first click for an unkey
        // and the checks below would fail.
        r.t.cat.SetRts(true);  // "RaiseRTS" powering an interface: not the button's line
        cmdTxRx_Click(r.app);
        EXPECT_EQ(r.t.ptt.DtrLine(), c.dtr) << c.pins;
        EXPECT_EQ(r.t.ptt.RtsLine(), c.rts) << c.pins;
        EXPECT_TRUE(r.ShowsTransmit()) << c.pins;
        EXPECT_FALSE(r.st.req.PendingPttOn);
        // Transmitting stays false although the transmitter is keyed. The flag covers CAT keying
        // only, so code that must know whether the radio is on the air by line cannot rely on it
        // alone.
        EXPECT_FALSE(r.st.req.Transmitting);
        cmdTxRx_Click(r.app);
        EXPECT_FALSE(r.t.ptt.DtrLine() || r.t.ptt.RtsLine()) << c.pins;
        EXPECT_TRUE(r.ShowsReceive()) << c.pins;
        // No tick runs in this test, so this covers what the clicks themselves send.
        EXPECT_TRUE(r.Wire().isEmpty());
    }
}

// With Transmitting false during by-line keying, the guards of these three starts have to notice
// the keyed line by other means. Each start is tried with the extra port and with the CAT port's
// RTS.
TEST(TransmitButton, WhileALineKeysTheTransmitterNoScanSweepOrPlotDragStarts)
{
    // Pairs each start with the flag that proves it took hold. The sweep and the scan include a
    // tick in their start, while the plot drag sets its flag from mouse events alone.
    const struct {
        const char* what;
        void (*start)(TxRig&);
        bool (*started)(const TxRig&);
    } starts[] = {
        {"sweep",
         [](TxRig& r) {
             cmdStartSpectrum_Click(r.app);
             r.Tick();
         },
         [](const TxRig& r) { return r.st.req.SpectrumRunning; }},
        {"bank scan",
         [](TxRig& r) {
             cmdStartStopScan_Click(r.app);
             r.Tick();
         },
         [](const TxRig& r) { return r.st.req.Scanning; }},
        {"plot drag",
         [](TxRig& r) {
             picSpectrum_MouseDown(r.app, MouseButton::Left, 0, 10);
             picSpectrum_MouseMove(r.app, 12);
         },
         [](const TxRig& r) { return r.st.scan.SpectrumMouseHeld; }},
    };
    for (bool extraPort : {false, true}) {
        for (const auto& c : starts) {
            TxRig r(RigModelId::FT817, extraPort);
            r.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
            // Gives the starts something to work on: 145.00000 MHz as the current and tuning
            // frequency, a mouse step, and one filled memory slot.
            r.st.rig.CurrentFrequency = r.st.rig.TuningFrequency = 14500000;
            r.st.cfg.MouseTuningStep = 100;
            r.st.banks.Slots[0] = {"Y", "One", "145.50000", "FM", "0", "00", "0", "Y", "600"};
            cmdScanMemOrBank_Click(r.app);
            cmdTxRx_Click(r.app);
            ASSERT_TRUE(r.ShowsTransmit()) << c.what;
            ASSERT_FALSE(r.st.req.Transmitting) << c.what;
            c.start(r);
            EXPECT_FALSE(c.started(r)) << c.what << " " << extraPort;
            EXPECT_TRUE(r.Wire().isEmpty()) << c.what << " " << extraPort;
            // The refusal is silent: no message box appears, and nothing has gone to the radio.
            EXPECT_TRUE(r.t.prompter.boxes.isEmpty()) << c.what << " " << extraPort;
            // Back to receive, the same start goes ahead.
            cmdTxRx_Click(r.app);
            ASSERT_TRUE(r.ShowsReceive()) << c.what;
            // Releases the mouse pressed in the refused drag, so that the second start begins with
            // a fresh press.
            picSpectrum_MouseUp(r.app);
            // Success here proves that the keyed line caused the refusal above, and not some gap
            // in the setup.
            c.start(r);
            EXPECT_TRUE(c.started(r)) << c.what << " " << extraPort;
            EXPECT_FALSE(r.Wire().isEmpty()) << c.what << " " << extraPort;
        }
    }
}

TEST(TransmitButton, ALineThePortDidNotTakeNeverShowsTransmit)
{
    // The FT-450's handshaking owns RTS.
    TxRig r(RigModelId::FT450);
    r.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
    r.t.cat.handshaking = Handshaking::RtsCts;
    // The port ignores the attempt to raise RTS, so the button has to go by the line's real state
    // after the attempt and stay on receive.
    cmdTxRx_Click(r.app);
    EXPECT_TRUE(r.ShowsReceive());
    EXPECT_FALSE(r.t.cat.rts);

    // An extra port that did not open keeps no line wanted high for its next open.
    TxRig closed(RigModelId::FT817);
    closed.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
    closed.st.cfg.ExtraPttPortEnabled = true;
    cmdTxRx_Click(closed.app);
    EXPECT_TRUE(closed.ShowsReceive());
    // A line remembered as wanted high would come up at this moment and key the transmitter
    // without a click, so both lines must still be low after the open.
    closed.t.ptt.Open();
    EXPECT_FALSE(closed.t.ptt.RtsLine());
    EXPECT_FALSE(closed.t.ptt.DtrLine());
}

TEST(TransmitButton, ClosingTheWindowUnkeysFirst)
{
    // Keyed by CAT: receive goes out and the extra line drops before the ports close.
    TxRig r(RigModelId::FT817, true);
    cmdTxRx_Click(r.app);
    r.Tick();
    r.ClearWire();
    // Cleared so that first() below is the first thing the closing does to the extra port.
    r.t.ptt.events.clear();
    RequestClose(r.app);
    // The test runs no tick after RequestClose, so the closing must send the receive command
    // itself and not leave it pending.
    EXPECT_EQ(r.Wire(), kPttOff);
    EXPECT_FALSE(r.sim->transmitting);
    EXPECT_EQ(r.t.ptt.events.first(), "RTS=0");
    EXPECT_TRUE(r.st.app.ShutDown);

    // A transmit still waiting for its tick: the line it raised drops, nothing is keyed.
    TxRig pending(RigModelId::FT817, true);
    cmdTxRx_Click(pending.app);
    pending.t.ptt.events.clear();
    RequestClose(pending.app);
    EXPECT_FALSE(pending.st.req.PendingPttOn);
    EXPECT_EQ(pending.t.ptt.events.first(), "RTS=0");
    // Rules out the keying bytes only; a receive command in the log would not fail this check.
    EXPECT_FALSE(pending.Wire().contains("00 00 00 00 08"));
}

TEST(TransmitButton, SwitchingOnOrOffDropsWhatWouldTransmitLater)
{
    // The first pass goes from on to off, the second from off to on.
    for (bool switchOn : {false, true}) {
        OffRig r(RigModelId::FT920);
        r.st.cfg.ExtraPttPortEnabled = true;
        r.t.ports.usable = {3};
        if (!switchOn)
            r.SwitchOn();
        else
            r.st.form1.chkOnOff.value = 0;
        // Requests raised while the port could not serve them.
        r.st.req.PendingPttOn = true;
        r.st.req.PendingFT920StartTune = true;
        r.st.req.PendingFT450Tune = true;
        // Puts the button on transmit as well, so that the reset of its look can be seen below.
        ShowTxRxTransmit(r.app);
        if (switchOn)
            r.SwitchOn();
        else
            r.SwitchOff();
        // A request that outlived the switch would be served by a later tick and put the radio on
        // the air without a new click.
        EXPECT_FALSE(r.st.req.PendingPttOn) << switchOn;
        EXPECT_FALSE(r.st.req.PendingFT920StartTune) << switchOn;
        EXPECT_FALSE(r.st.req.PendingFT450Tune) << switchOn;
        EXPECT_EQ(r.st.form1.cmdTxRx.caption, "tx/RX") << switchOn;
        EXPECT_EQ(r.st.form1.cmdTxRx.back, Colours::White) << switchOn;
        EXPECT_FALSE(r.t.ptt.RtsLine()) << switchOn;
    }
}

TEST(TransmitButton, Ft450TuneIsRefusedWhileSwitchedOff)
{
    OffRig r(RigModelId::FT450);
    r.st.form1.chkTransmitEnable.value = 1;
    // Enabled by hand, so that the click handler itself has to refuse and not a disabled button.
    r.st.form1.cmd450Tune.enabled = true;
    cmd450Tune_Click(r.app);
    EXPECT_FALSE(r.st.req.PendingFT450Tune);
    // A tune request kept from the click would come out after switching on, either as "AC002;" on
    // the wire or as the pending flag.
    r.SwitchOn();
    EXPECT_FALSE(r.Text().contains("AC002;"));
    EXPECT_FALSE(r.st.req.PendingFT450Tune);
}

TEST(TransmitButton, TheCatPortsRtsDropsAlsoAfterTheLineOptionWentOff)
{
    TxRig r(RigModelId::FT817);
    r.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
    cmdTxRx_Click(r.app);
    ASSERT_TRUE(r.t.cat.RtsLine());
    // The option changes while the line is up, so the next click runs by the CAT route. It must
    // lower RTS all the same, or the transmitter would stay keyed behind a button showing receive.
    r.st.cfg.TXRXcontrolsRTS = QStringLiteral("N");
    cmdTxRx_Click(r.app);
    EXPECT_FALSE(r.t.cat.RtsLine());
    EXPECT_TRUE(r.ShowsReceive());

    // Raised to power an interface, it stays up.
    TxRig powered(RigModelId::FT817);
    powered.st.cfg.RaiseRTS = QStringLiteral("Y");
    powered.t.cat.SetRts(true);
    powered.Untick();
    EXPECT_TRUE(powered.t.cat.RtsLine());
}

TEST(TransmitButton, ByLineAClickAlsoEndsATransmitKeyedByCatBeforeTheOptionChanged)
{
    TxRig r(RigModelId::FT817, true);
    cmdTxRx_Click(r.app);
    r.Tick();
    ASSERT_TRUE(r.sim->transmitting);
    r.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
    r.ClearWire();
    // Lowering lines would not end this transmit, because the radio was keyed by command. The
    // click has to leave a receive request too, which the tick below sends.
    cmdTxRx_Click(r.app);
    EXPECT_TRUE(r.ShowsReceive());
    EXPECT_FALSE(r.t.ptt.RtsLine() || r.t.cat.RtsLine());
    r.Tick();
    EXPECT_EQ(r.Wire(), kPttOff);
    EXPECT_FALSE(r.sim->transmitting);
}

TEST(TransmitButton, ByLineAButtonShowingTransmitNeverKeys)
{
    // Reopening the ports (a reconnect, the settings' OK) leaves the lines low:
    // the button shows receive again, and only a click on that keys.
    for (const bool extraPort : {false, true}) {
        TxRig r(RigModelId::FT817, extraPort);
        r.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
        r.t.ports.usable = {3};
        // The line that keys: RTS of the extra port when that is open, otherwise RTS of the CAT
        // port.
        const auto lineUp = [&r, extraPort] { return extraPort ? r.t.ptt.RtsLine() : r.t.cat.RtsLine(); };
        cmdTxRx_Click(r.app);
        ASSERT_TRUE(lineUp() && r.ShowsTransmit()) << extraPort;
        OpenCommPorts(r.app, r.st.cfg.Commport, r.st.cfg.CommSpeed, true);
        ASSERT_TRUE(r.t.cat.IsOpen() && r.t.ptt.IsOpen() == extraPort) << extraPort;
        EXPECT_FALSE(lineUp()) << extraPort;
        EXPECT_TRUE(r.ShowsReceive()) << extraPort;
        // Keys only because the button went back to receive; had it still shown transmit, this
        // click would have meant receive.
        cmdTxRx_Click(r.app);
        EXPECT_TRUE(lineUp() && r.ShowsTransmit()) << extraPort;

        // However the line went down, a click on transmit means receive.
        DropPttLines(r.app);
        cmdTxRx_Click(r.app);
        EXPECT_FALSE(lineUp()) << extraPort;
        EXPECT_TRUE(r.ShowsReceive()) << extraPort;
        EXPECT_TRUE(r.Wire().isEmpty());
    }

    // A CAT port that will not reopen leaves the extra port's line up, and shown.
    TxRig r(RigModelId::FT817, true);
    r.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
    cmdTxRx_Click(r.app);
    r.t.cat.refuseOpen = true;
    OpenCommPorts(r.app, r.st.cfg.Commport, r.st.cfg.CommSpeed, true);
    EXPECT_TRUE(r.t.ptt.RtsLine() && r.ShowsTransmit());
    // The unkeying click works after the failed reopen as well, although the CAT port is not
    // available.
    cmdTxRx_Click(r.app);
    EXPECT_FALSE(r.t.ptt.RtsLine());
    EXPECT_TRUE(r.ShowsReceive());
}

TEST(TransmitButton, AnExtraPortMadeTheCatPortDropsItsLineAndCloses)
{
    TxRig r(RigModelId::FT817, true);
    r.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
    cmdTxRx_Click(r.app);
    ASSERT_TRUE(r.t.ptt.RtsLine());
    r.st.cfg.ExtraPttPort = r.st.cfg.Commport;  // the settings' OK
    // Leaves only the events of the reopening in the list compared below.
    r.t.ptt.events.clear();
    OpenCommPorts(r.app, r.st.cfg.Commport, r.st.cfg.CommSpeed);
    // The lines must go low before "close". The whole list is compared, so adding or removing one
    // of the repeated drops fails here too.
    EXPECT_EQ(r.t.ptt.events, (QStringList{"DTR=0", "RTS=0", "DTR=0", "RTS=0", "close"}));
    EXPECT_FALSE(r.st.cfg.ExtraPttPortEnabled);
    EXPECT_TRUE(r.ShowsReceive());
    // Exactly one box is expected. The port number in its text comes from Commport, which is 1 in
    // this fixture.
    EXPECT_EQ(
        r.t.prompter.Texts(),
        QStringList{QStringLiteral("The Extra PTT port must be different to the main Com port (port 1)\r\n"
                                   "The Extra PTT port feature has been disabled. Use the Settings "
                                   "screen to re-enable.")});
}
