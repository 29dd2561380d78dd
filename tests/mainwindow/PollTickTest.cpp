/*
 * Drives the polling timer one tick at a time against a simulated radio and checks the frames on
 * the wire, the port lines, the form and the stored status record. A test connects through OnRig,
 * raises request flags or calls click handlers, runs Tick and reads what came out. Time is the
 * fake clock's, moved by PollTimes or by the waits inside a tick. Faults come from a silent or
 * late simulator, a closed or refusing port, or a wrapper around the CAT port's OnWrite hook; such
 * a wrapper has to pass the bytes on to the hook it replaced, or the radio does not answer.
 */
#include "mainwindow/Connect.h"
#include "mainwindow/PollTick.h"
#include "mainwindow/RigButtons.h"
#include "mainwindow/Transmit.h"
#include "rig/RigModel.h"
#include "rig/RuntimeError.h"
#include "rig/ToneShiftPtt.h"
#include "support/FakeFormShape.h"
#include "support/RigFixture.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <functional>
#include <map>

namespace tarvik {
namespace {

using test::OffRig;

// A program switched on to a simulated radio, its wire cleared.
struct OnRig : OffRig {
    // The before callback runs ahead of SwitchOn, so settings and usable ports that matter at the
    // connect belong there. Frames and boxes of the connect are cleared afterwards, but the port's
    // openCount is not: it stands at 1 when a test begins, and a value of 2 later means one
    // further attempt to open.
    explicit OnRig(RigModelId model, std::function<void(OnRig&)> before = {}) : OffRig(model)
    {
        st.form1.sldSmeterDelay.value = 0;
        if (before)
            before(*this);
        SwitchOn();
        ClearWire();
        t.prompter.boxes.clear();
    }
    void Tick() { tmrPollInterval_Timer(app); }
    // Counts whole wire lines equal to the frame. Replies of the radio are logged with a leading
    // "< ", so they are not counted as frames sent.
    int Count(const char* frame) const { return Wire().count(QString::fromLatin1(frame)); }
};

// The flag is a template argument, so each instance is a plain function that fits into the map of
// raisers below without a lambda.
template <bool Requests::*Flag>
void Raise(ProgramState& st)
{
    st.req.*Flag = true;
}

TEST(PollTick, TheOrderTableIsServedInItsFixedOrder)
{
    // The order has effects: PendingPttOff stands before PendingPttOn, so with both raised the
    // radio ends up transmitting, and LinkRTS comes after both. A new row has to be entered here
    // at its place and also in the map below.
    const QStringList order = {"PendingMetersToggle",
                               "PendingDspToggle",
                               "PendingGoTo",
                               "PendingOpenConverter",
                               "PendingFT920Tuner",
                               "PendingFT920StartTune",
                               "PendingPttOff",
                               "PendingOpenRecorder",
                               "RecordingArmed",
                               "PendingPttOn",
                               "LinkRTS",
                               "PendingFT817Agc",
                               "PendingFT1000MPFilter82",
                               "PendingFT1000MPFilter455",
                               "PendingVfoToggle",
                               "PendingSplit",
                               "PendingProcessor",
                               "PendingFT450Tune",
                               "PendingFT450Tuner",
                               "PendingFT450Att",
                               "PendingFT450Agc",
                               "PendingFT450Ipo",
                               "PendingFT450SqlRfGain",
                               "PendingFT450VfoMemory",
                               "PendingNoiseBlanker",
                               "PendingFT450NoiseReduction",
                               "PendingFT450Notch",
                               "PendingFT450NrLevel",
                               "PendingFT450AfGain",
                               "PendingFT450RfGain",
                               "PendingFT450NotchFreq",
                               "PendingFT450Width",
                               "PendingFT450Contour",
                               "PendingFT450ContourFreq",
                               "PendingDnf",
                               "PendingDnr",
                               "PendingDbf",
                               "PendingLock",
                               "PendingFast",
                               "PendingShift",
                               "PendingModeChange",
                               "PendingSplitMemory",
                               "PendingVfoEqual",
                               "PendingVfoBOff"};
    QStringList rows;
    for (const PollRow& row : PollRows())
        rows << QString::fromLatin1(row.request);
    EXPECT_EQ(rows, order);

    // Every row answers to its own request: raised alone, only that row is due,
    // so only its action runs; with none raised, no row is.
    ProgramState none;
    // This also covers the rows that do not hang on a request flag: a default ProgramState must
    // not make LinkRTS or RecordingArmed due.
    for (const PollRow& row : PollRows())
        EXPECT_FALSE(row.due(none)) << row.request;
    // Four rows read state outside Requests and need a lambda: RecordingArmed from the recorder,
    // LinkRTS from the config, and PendingShift and PendingSplitMemory from the tune state.
    const std::map<QString, std::function<void(ProgramState&)>> raise = {
        {"PendingMetersToggle", Raise<&Requests::PendingMetersToggle>},
        {"PendingDspToggle", Raise<&Requests::PendingDspToggle>},
        {"PendingGoTo", Raise<&Requests::PendingGoTo>},
        {"PendingOpenConverter", Raise<&Requests::PendingOpenConverter>},
        {"PendingFT920Tuner", Raise<&Requests::PendingFT920Tuner>},
        {"PendingFT920StartTune", Raise<&Requests::PendingFT920StartTune>},
        {"PendingPttOff", Raise<&Requests::PendingPttOff>},
        {"PendingOpenRecorder", Raise<&Requests::PendingOpenRecorder>},
        {"RecordingArmed", [](ProgramState& s) { s.recorder.RecordingArmed = true; }},
        {"PendingPttOn", Raise<&Requests::PendingPttOn>},
        {"LinkRTS", [](ProgramState& s) { s.cfg.LinkRTS = QStringLiteral("Y"); }},
        {"PendingFT817Agc", Raise<&Requests::PendingFT817Agc>},
        {"PendingFT1000MPFilter82", Raise<&Requests::PendingFT1000MPFilter82>},
        {"PendingFT1000MPFilter455", Raise<&Requests::PendingFT1000MPFilter455>},
        {"PendingVfoToggle", Raise<&Requests::PendingVfoToggle>},
        {"PendingSplit", Raise<&Requests::PendingSplit>},
        {"PendingProcessor", Raise<&Requests::PendingProcessor>},
        {"PendingFT450Tune", Raise<&Requests::PendingFT450Tune>},
        {"PendingFT450Tuner", Raise<&Requests::PendingFT450Tuner>},
        {"PendingFT450Att", Raise<&Requests::PendingFT450Att>},
        {"PendingFT450Agc", Raise<&Requests::PendingFT450Agc>},
        {"PendingFT450Ipo", Raise<&Requests::PendingFT450Ipo>},
        {"PendingFT450SqlRfGain", Raise<&Requests::PendingFT450SqlRfGain>},
        {"PendingFT450VfoMemory", Raise<&Requests::PendingFT450VfoMemory>},
        {"PendingNoiseBlanker", Raise<&Requests::PendingNoiseBlanker>},
        {"PendingFT450NoiseReduction", Raise<&Requests::PendingFT450NoiseReduction>},
        {"PendingFT450Notch", Raise<&Requests::PendingFT450Notch>},
        {"PendingFT450NrLevel", Raise<&Requests::PendingFT450NrLevel>},
        {"PendingFT450AfGain", Raise<&Requests::PendingFT450AfGain>},
        {"PendingFT450RfGain", Raise<&Requests::PendingFT450RfGain>},
        {"PendingFT450NotchFreq", Raise<&Requests::PendingFT450NotchFreq>},
        {"PendingFT450Width", Raise<&Requests::PendingFT450Width>},
        {"PendingFT450Contour", Raise<&Requests::PendingFT450Contour>},
        {"PendingFT450ContourFreq", Raise<&Requests::PendingFT450ContourFreq>},
        {"PendingDnf", Raise<&Requests::PendingDnf>},
        {"PendingDnr", Raise<&Requests::PendingDnr>},
        {"PendingDbf", Raise<&Requests::PendingDbf>},
        {"PendingLock", Raise<&Requests::PendingLock>},
        {"PendingFast", Raise<&Requests::PendingFast>},
        {"PendingShift", [](ProgramState& s) { s.tune.PendingShift = true; }},
        {"PendingModeChange", Raise<&Requests::PendingModeChange>},
        {"PendingSplitMemory", [](ProgramState& s) { s.tune.PendingSplitMemory = true; }},
        {"PendingVfoEqual", Raise<&Requests::PendingVfoEqual>},
        {"PendingVfoBOff", Raise<&Requests::PendingVfoBOff>},
    };
    // No name occurs twice in the order list, and at() throws on a missing key, so equal sizes
    // mean that the map and the list hold the same names.
    ASSERT_EQ(raise.size(), static_cast<size_t>(order.size()));
    for (const QString& request : order) {
        ProgramState st;
        raise.at(request)(st);
        QStringList due;
        for (const PollRow& row : PollRows())
            if (row.due(st))
                due << QString::fromLatin1(row.request);
        EXPECT_EQ(due, QStringList{request});
    }
}

TEST(PollTick, RaisedRequestsGoOutInTableOrderAndTheTuneLast)
{
    OnRig r(RigModelId::FT817);
    // With Transmitting set as well, the receive request still goes out first and the transmit
    // request follows it in the same tick.
    r.st.req.Transmitting = true;
    r.st.req.PendingPttOff = true;  // row 7
    r.st.req.PendingPttOn = true;   // row 10
    r.st.tune.TargetShift = QStringLiteral("-");
    r.st.tune.PendingShift = true;  // row 40
    r.st.req.RequestedModeIndex = 3;
    r.st.req.PendingModeChange = true;  // row 41, FM
    // Frequencies count steps of 10 Hz, so 14550000 is 145.5 MHz and leaves as the digits 14 55 00
    // 00 before the command byte 01. The tune is no row of PollRows(), which ends at 44 with
    // PendingVfoBOff; it is served once the table is through, and the status poll with 03 follows
    // it.
    r.st.tune.TargetFreq = 14550000;
    r.st.tune.TargetMode = QStringLiteral("FM");
    r.st.tune.PendingTune = true;  // row 45
    r.Tick();
    const QStringList wire = r.Wire();
    const QStringList frames = {"00 00 00 00 88", "00 00 00 00 08", "09 00 00 00 09",
                                "08 00 00 00 07", "14 55 00 00 01", "00 00 00 00 03"};
    // Each search begins just behind the previous hit, so other frames may lie between the
    // expected ones but none of these may come early. A missing frame gives -1 and fails the
    // comparison.
    int last = -1;
    for (const QString& frame : frames) {
        const int at = static_cast<int>(wire.indexOf(frame, last + 1));
        EXPECT_GT(at, last) << frame.toStdString() << " in " << wire.join(QLatin1Char('|')).toStdString();
        last = at;
    }
    EXPECT_FALSE(r.st.req.PendingPttOff || r.st.req.PendingPttOn || r.st.tune.PendingShift ||
                 r.st.req.PendingModeChange || r.st.tune.PendingTune);
    EXPECT_EQ(r.sim->freq, 14550000);
    EXPECT_TRUE(r.TimerOn());
}

// The three early exits differ in what they leave behind. A busy link keeps the timer running, an
// unticked box stops it and leaves the time-out label alone, and a missing model stops it and also
// resets the label's colour. The label is painted red beforehand in the last two so that the
// difference shows.
TEST(PollTick, ABusyLinkOrAnUntickedBoxOrNoModelStopsTheTick)
{
    {
        OnRig r(RigModelId::FT817);
        r.st.link.SendInProgress = true;
        r.Tick();
        EXPECT_TRUE(r.Wire().isEmpty());
        EXPECT_TRUE(r.TimerOn());  // the next tick tries again
    }
    {
        OnRig r(RigModelId::FT817);
        r.st.form1.chkOnOff.value = 0;
        r.st.form1.lblTimeoutCount.back = Colours::Red;
        r.Tick();
        EXPECT_TRUE(r.Wire().isEmpty());
        EXPECT_FALSE(r.TimerOn());
        EXPECT_EQ(r.st.form1.lblTimeoutCount.back, Colours::Red);
    }
    {
        OnRig r(RigModelId::FT817);
        r.st.form1.lblTimeoutCount.back = Colours::Red;
        SetRigType(r.app, QStringLiteral("Not set"));
        r.Tick();
        EXPECT_TRUE(r.Wire().isEmpty());
        EXPECT_FALSE(r.TimerOn());
        EXPECT_EQ(r.st.form1.lblTimeoutCount.back, Colours::ButtonFace);
    }
}

// The clock times of the status polls over `ticks` ticks, 52 ms apart.
QList<uint32_t> PollTimes(OnRig& r, int ticks)
{
    QList<uint32_t> times;
    auto answer = r.t.cat.OnWrite;
    // The frame ending in E7 marks a status poll here, so the helper suits the FT-817, which sends
    // it once in each poll. The time is taken before the bytes are passed on, since waiting for
    // the reply can move the clock.
    r.t.cat.OnWrite = [&r, &times, answer](const QByteArray& b) {
        if (b == QByteArray::fromHex("00000000E7"))
            times << r.t.clock.now;
        answer(b);
    };
    for (int i = 0; i < ticks; ++i) {
        r.Tick();
        r.t.clock.Advance(52);
    }
    // The wrapper holds a reference to the local list, so it has to go before the function
    // returns; a later write would otherwise append to a list that no longer exists.
    r.t.cat.OnWrite = answer;
    return times;
}

TEST(PollTick, ThePollingDelaySpacesTheStatusPolls)
{
    // 120 ticks cover at least 6240 ms. A start of 0xFFFFF000 is 4096 ms short of the wrap and
    // 0xFFFFFC00 is 1024 ms short, so both runs cross it, the second while the 2000 ms after its
    // first poll are still running.
    const struct {
        int32_t delay;
        uint32_t start;  // the clock: also just before it wraps
    } cases[] = {{0, 1000}, {200, 1000}, {500, 1000}, {1000, 1000}, {500, 0xFFFFF000u}, {2000, 0xFFFFFC00u}};
    for (const auto& c : cases) {
        OnRig r(RigModelId::FT817);
        r.t.clock.now = c.start;
        r.st.cfg.PollingDelay = c.delay;
        r.st.cfg.NextPollTime = c.start;
        const QList<uint32_t> times = PollTimes(r, 120);
        // Without this a run with no polls at all would skip the loop below and pass.
        ASSERT_GE(times.size(), 3) << c.delay;
        for (int i = 1; i < times.size(); ++i) {
            // Unsigned subtraction stays right across the wrap: from 0xFFFFFFF0 to 0x10 it gives
            // 32.
            const uint32_t gap = times[i] - times[i - 1];
            EXPECT_GE(gap, static_cast<uint32_t>(c.delay)) << c.delay << " " << i;
            // A poll that falls due just after a tick has to wait for the next one, 52 ms later,
            // and 40 ms more are allowed. For a delay of 500 the gap must lie between 500 and 591
            // ms.
            EXPECT_LT(gap, static_cast<uint32_t>(c.delay) + 52 + 40) << c.delay << " " << i;
        }
        if (c.delay == 0) {
            EXPECT_EQ(times.size(), 120);
        }
    }
}

TEST(PollTick, NoPollingPollsOnlyOnUpdateNowAndADelayIsNotCutShort)
{
    OnRig r(RigModelId::FT817);
    // 99 is the Off value of the polling menu and no delay in milliseconds. Ticks go on without a
    // status poll, and a raised UpdateNowRequested is good for exactly one, although ten ticks
    // follow.
    r.st.cfg.PollingDelay = 99;
    EXPECT_TRUE(PollTimes(r, 10).isEmpty());
    r.st.req.UpdateNowRequested = true;
    EXPECT_EQ(PollTimes(r, 10).size(), 1);

    // With a real delay the request is dropped, not kept for later: three ticks move the clock by
    // little more than 156 ms of the 8000 still to wait, so no poll goes out, yet the flag is down
    // afterwards.
    r.st.cfg.PollingDelay = 10000;
    r.st.cfg.NextPollTime = r.t.clock.now + 8000;  // the last poll two seconds ago
    r.st.req.UpdateNowRequested = true;
    EXPECT_TRUE(PollTimes(r, 3).isEmpty());
    EXPECT_FALSE(r.st.req.UpdateNowRequested);
}

TEST(PollTick, ATimeOutReopensThePortsAndTakesControlAgain)
{
    OnRig r(RigModelId::FT847);
    r.sim->answer = test::Answer::Silent;
    r.Tick();
    // The connect made the first open and this tick the second, so the time-out and the reopen
    // both happen within one tick. CommError is down again at its end, and no box appears because
    // the port did open.
    EXPECT_EQ(r.t.cat.openCount, 2);
    EXPECT_EQ(r.Wire().last(), QStringLiteral("00 00 00 00 00"));  // CAT on again
    EXPECT_FALSE(r.st.link.CommError);
    EXPECT_TRUE(r.TimerOn());
    EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
}

TEST(PollTick, AReadBackTimingOutAfterATuneIsReadAgain)
{
    OnRig r(RigModelId::FT817);
    r.st.tune.TargetFreq = 14550000;
    r.st.tune.TargetMode = QStringLiteral("FM");
    r.st.tune.PendingTune = true;
    // The radio takes the tune, then stays silent.
    auto answer = r.t.cat.OnWrite;
    // The radio falls silent before the bytes are passed on, so the very first status request goes
    // unanswered. The tune's own frames end in other bytes and are still taken normally.
    r.t.cat.OnWrite = [&r, answer](const QByteArray& b) {
        if (b.endsWith('\x03') || r.sim->answer == test::Answer::Silent)
            r.sim->answer = test::Answer::Silent;
        answer(b);
    };
    r.Tick();
    EXPECT_GE(r.Count("00 00 00 00 03"), 3);  // the tune's read-back, its second try, the poll
    EXPECT_EQ(r.t.cat.openCount, 2);
}

TEST(PollTick, APortThatWillNotReopenEndsTheConnectionOnce)
{
    OnRig r(RigModelId::FT817);
    // Only later opens are refused, because OnRig has already connected at this point.
    r.t.cat.refuseOpen = true;
    // A scan step's reply timed out (a scan runs instead of the status poll).
    r.st.req.Scanning = true;
    r.st.scan.ActiveScanDefinition = 0;
    r.st.scan.ScanStartFreq = 14500000;
    r.st.scan.ScanStopFreq = 14600000;
    r.st.scan.ScanStepSize = 2500;
    r.sim->answer = test::Answer::Silent;
    // Set by hand, the flag stands for the reply that timed out; the tick finds it and tries to
    // reopen the port. The transmission and the raised PTT lines are there to show that a failed
    // reopen also ends them, together with the scan.
    r.st.link.CommError = true;
    r.st.req.Transmitting = true;
    r.st.cfg.ExtraPttPortEnabled = true;
    SetPttLines(r.app, true);
    r.Tick();
    EXPECT_EQ(r.t.prompter.Texts(), QStringList{PortNotAvailableMessage(QString(), 1)});
    EXPECT_TRUE(r.t.up.calls.contains(QStringLiteral("StopScan")));
    EXPECT_FALSE(r.st.req.Transmitting || r.st.req.Scanning);
    EXPECT_FALSE(r.t.ptt.Rts());
    EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
    EXPECT_FALSE(r.st.form1.chkOnOff.Checked());
    EXPECT_EQ(r.st.form1.chkOnOff.back, Colours::White);
    EXPECT_EQ(r.st.form1.lblTimeoutCount.caption, QStringLiteral("0"));
    EXPECT_FALSE(r.TimerOn());
    r.ClearWire();
    // Five further ticks must bring no second box, no frame and no new attempt to open. The count
    // of 2 is the connect and the one refused reopen, as refused attempts count too.
    for (int i = 0; i < 5; ++i)
        r.Tick();
    EXPECT_EQ(r.t.prompter.boxes.size(), 1);
    EXPECT_TRUE(r.Wire().isEmpty());
    EXPECT_EQ(r.t.cat.openCount, 2);
}

TEST(PollTick, TheExtraPortsMessageComesAtTheConnectAndNotAtReconnects)
{
    // Port 3 is not among the usable ports here, so the extra port cannot be opened. OnRig clears
    // the box that its own connect raises, which is why the test switches off and on again to see
    // the message.
    OnRig r(RigModelId::FT817, [](OnRig& x) {
        x.st.cfg.ExtraPttPortEnabled = true;
        x.sim->answer = test::Answer::Silent;
    });
    r.SwitchOff();
    r.t.prompter.boxes.clear();
    r.SwitchOn();
    EXPECT_EQ(r.t.prompter.Texts(), QStringList{PortNotAvailableMessage(QStringLiteral("PTT "), 3)});
    for (int i = 0; i < 10; ++i)
        r.Tick();
    EXPECT_EQ(r.t.prompter.boxes.size(), 1);
    // Two connects and one reopen in each of the ten ticks make 12. The silent radio forces a
    // reopen every time, and none of these repeats the message about the extra port.
    EXPECT_EQ(r.t.cat.openCount, 12);
    EXPECT_TRUE(r.TimerOn());
}

TEST(PollTick, LinkRtsKeysTheExtraPortOnlyWhileTransmitting)
{
    OnRig r(RigModelId::FT1000MP, [](OnRig& x) {
        x.st.cfg.LinkRTS = QStringLiteral("Y");
        x.st.cfg.ExtraPttPortEnabled = true;
        x.st.cfg.ExtraPttPortPins = 1;
        x.t.ports.usable = {3};
    });
    r.st.form1.chkTransmitEnable.value = 1;
    cmdTxRx_Click(r.app);  // transmit
    // The LinkRTS row runs before the status poll of the same tick, so it sees the lamp as the
    // previous poll painted it. The first tick keys the radio and turns the lamp red; only the
    // second lets RTS of the CAT port follow.
    r.Tick();
    r.Tick();
    ASSERT_TRUE(r.st.req.Transmitting);
    ASSERT_EQ(r.st.form1.lblTX.back, Colours::Red);
    // Receive clicked, then one tick: the lamp is still that of the last poll.
    cmdTxRx_Click(r.app);
    r.ClearWire();
    r.Tick();
    EXPECT_EQ(r.Wire().value(0), QStringLiteral("00 00 00 00 0F"));
    EXPECT_FALSE(r.sim->transmitting);
    EXPECT_FALSE(r.t.ptt.RtsLine());
    EXPECT_TRUE(r.t.cat.RtsLine());                    // followed the lamp of the last poll
    EXPECT_EQ(r.st.form1.lblTX.back, Colours::White);  // this poll's

    // The lamp red without a transmission of ours (the microphone): the extra
    // port is never raised, and RTS follows the lamp.
    r.sim->transmitting = true;
    r.t.ptt.events.clear();
    // The first of these ticks paints the lamp red and the later ones raise RTS of the CAT port.
    // The extra port needs our own Transmitting flag besides the lamp, so it stays low.
    for (int i = 0; i < 3; ++i)
        r.Tick();
    EXPECT_FALSE(r.t.ptt.events.contains(QStringLiteral("RTS=1")));
    EXPECT_FALSE(r.t.ptt.RtsLine());
    EXPECT_TRUE(r.t.cat.RtsLine());
    // Two ticks again: one to see the lamp white, one to lower RTS.
    r.sim->transmitting = false;
    r.Tick();
    r.Tick();
    EXPECT_FALSE(r.t.cat.RtsLine());
}

TEST(PollTick, AfterASwitchOffTheFirstTickDropsRts)
{
    OnRig r(RigModelId::FT817, [](OnRig& x) {
        x.st.cfg.LinkRTS = QStringLiteral("Y");
        x.st.cfg.ExtraPttPortEnabled = true;
        x.t.ports.usable = {3};
    });
    // A lamp left red by an earlier connection says nothing about the new one. If the first tick
    // followed it, LinkRTS would key the transmitter right after switching on.
    r.st.form1.lblTX.back = Colours::Red;
    r.SwitchOff();
    r.SwitchOn();
    // The logs are emptied after the connect, so the first event found below comes from the tick
    // and not from opening the ports.
    r.t.cat.events.clear();
    r.t.ptt.events.clear();
    r.Tick();
    EXPECT_EQ(r.t.cat.events.value(0), QStringLiteral("RTS=0"));
    EXPECT_FALSE(r.t.ptt.events.contains(QStringLiteral("RTS=1")));
    EXPECT_FALSE(r.t.ptt.RtsLine() || r.t.ptt.DtrLine());
}

TEST(PollTick, OfTwoTransmitRequestsTheLaterWins)
{
    {
        // TX/RX clicked, then "TX" unticked before the tick: receive only.
        OnRig r(RigModelId::FT817, [](OnRig& x) {
            x.st.cfg.ExtraPttPortEnabled = true;
            x.t.ports.usable = {3};
        });
        r.st.form1.chkTransmitEnable.value = 1;
        // The click raises the line of the extra port at once, while the CAT frame waits for the
        // tick. Unticking "TX" therefore has to lower the line at once too, and to withdraw the
        // pending transmit request so that no 08 frame follows the 88.
        cmdTxRx_Click(r.app);
        EXPECT_TRUE(r.t.ptt.RtsLine());
        r.st.form1.chkTransmitEnable.value = 0;
        chkTransmitEnable_Click(r.app);
        EXPECT_FALSE(r.t.ptt.RtsLine());
        r.Tick();
        EXPECT_EQ(r.Wire().mid(0, 2), (QStringList{"00 00 00 00 88", "< F0"}));  // it was not keyed
        EXPECT_EQ(r.Count("00 00 00 00 08"), 0);
        EXPECT_FALSE(r.st.req.Transmitting);
        EXPECT_FALSE(r.sim->transmitting);
        EXPECT_FALSE(r.t.ptt.RtsLine());
    }
    {
        // "TX" ticked (receive requested), then TX/RX clicked: receive, then transmit.
        OnRig r(RigModelId::FT817);
        r.st.form1.chkTransmitEnable.value = 1;
        chkTransmitEnable_Click(r.app);
        cmdTxRx_Click(r.app);
        r.Tick();
        // The receive request stays pending beside the newer transmit request, and the table
        // serves row 7 before row 10. The reply F0 says the radio was already receiving, and 00
        // that it accepted the change to transmit.
        EXPECT_EQ(r.Wire().mid(0, 4), (QStringList{"00 00 00 00 88", "< F0", "00 00 00 00 08", "< 00"}));
        EXPECT_TRUE(r.st.req.Transmitting);
    }
}

TEST(PollTick, ATransmitRequestDoesNotWaitForAClosedPort)
{
    OnRig r(RigModelId::FT817, [](OnRig& x) {
        x.st.cfg.ExtraPttPortEnabled = true;
        x.t.ports.usable = {3};
    });
    r.t.cat.Close();
    r.st.form1.chkTransmitEnable.value = 1;
    cmdTxRx_Click(r.app);
    // Transmit and tune requests are dropped when the tick finds the port closed. Kept pending,
    // they would put the radio on the air at some later moment when the port is back, without a
    // new click.
    r.st.req.PendingFT450Tune = true;
    r.st.req.PendingFT920StartTune = true;
    r.Tick();
    EXPECT_FALSE(r.st.req.PendingPttOn || r.st.req.PendingFT450Tune || r.st.req.PendingFT920StartTune);
    EXPECT_FALSE(r.t.ptt.RtsLine());
    EXPECT_EQ(r.st.form1.cmdTxRx.caption, QStringLiteral("tx/RX"));
    // With the port open again, this tick shows that the dropped request does not come back.
    r.t.cat.Open();
    r.Tick();
    EXPECT_EQ(r.Count("00 00 00 00 08"), 0);
}

TEST(PollTick, ACatPortLostWhileTransmittingIsReopenedOrEndsTheConnection)
{
    // The reply 00 shows that the radio was still keyed when the frame arrived; one already in
    // receive would have answered F0.
    const QStringList pttOff = {"00 00 00 00 88", "< 00"};
    struct Case {
        bool comesBack;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        OnRig r(RigModelId::FT817, [](OnRig& x) {
            x.st.cfg.ExtraPttPortEnabled = true;
            x.t.ports.usable = {3};
        });
        r.st.form1.chkTransmitEnable.value = 1;
        cmdTxRx_Click(r.app);
        r.Tick();
        ASSERT_TRUE(r.st.req.Transmitting && r.sim->transmitting && r.t.ptt.RtsLine());
        // Pulled out between two ticks: the radio stays keyed.
        r.t.cat.Close();
        // Both cases make one attempt to reopen, hence the same openCount of 2 below; they differ
        // in whether it succeeds. The extra port's lines and the button go back to receive either
        // way, since neither depends on the CAT port.
        r.t.cat.refuseOpen = !c.comesBack;
        r.ClearWire();
        r.Tick();
        EXPECT_FALSE(r.t.ptt.RtsLine() || r.t.ptt.DtrLine()) << c.comesBack;
        EXPECT_EQ(r.st.form1.cmdTxRx.caption, QStringLiteral("tx/RX")) << c.comesBack;
        EXPECT_EQ(r.t.cat.openCount, 2) << c.comesBack;
        if (c.comesBack) {
            EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
            EXPECT_TRUE(r.TimerOn());
            // The tick that lost the port could not send the receive frame, so it stays due and
            // must be the first thing on the wire of the next connected tick. The same holds in
            // the other branch after switching on by hand.
            r.ClearWire();
            r.Tick();
            EXPECT_EQ(r.Wire().mid(0, 2), pttOff);
        } else {
            EXPECT_EQ(r.t.prompter.Texts(), QStringList{PortNotAvailableMessage(QString(), 1)});
            EXPECT_FALSE(r.st.form1.chkOnOff.Checked());
            EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
            EXPECT_FALSE(r.TimerOn());
            EXPECT_TRUE(r.Wire().isEmpty());
            // Plugged in and switched on again: the radio is put to receive first.
            r.t.cat.refuseOpen = false;
            r.SwitchOn();
            r.ClearWire();
            r.Tick();
            EXPECT_EQ(r.Wire().mid(0, 2), pttOff);
        }
        EXPECT_FALSE(r.st.req.Transmitting) << c.comesBack;
        EXPECT_FALSE(r.sim->transmitting) << c.comesBack;
    }
}

// A CAT port that went away while connected (a pulled cable, a hang-up), found
// between two ticks or inside a status poll, ends the connection alike for every
// model, the FT-450 too: one box, one line naming the device and the reason, the
// box unticked, "InActive", every PTT line low. Back and switched on, it polls.
TEST(PollTick, ACatPortThatWentAwayEndsTheConnectionAlikeForEveryModel)
{
    const RigModelId models[] = {RigModelId::FT450,    RigModelId::FT817,  RigModelId::FT847,
                                 RigModelId::FT857,    RigModelId::FT897,  RigModelId::FT920,
                                 RigModelId::FT1000MP, RigModelId::FRG100, RigModelId::VR5000};
    for (const RigModelId model : models) {
        for (const bool insidePoll : {false, true}) {
            const QString name =
                QString::fromLatin1(ModelOf(model).name) + (insidePoll ? " inside" : " between");
            OnRig r(model, [](OnRig& x) {
                x.st.cfg.ExtraPttPortEnabled = true;
                x.t.ports.usable = {3};
            });
            // The lines are raised by hand so that the low lines checked after the loss prove that
            // the tick lowered them.
            SetPttLines(r.app, true);
            ASSERT_TRUE(r.t.ptt.RtsLine()) << qPrintable(name);
            auto goAway = [&r] {
                r.t.cat.Close();
                r.t.cat.refuseOpen = true;
                r.t.cat.refuseText = QStringLiteral("No such file or directory");
            };
            if (insidePoll) {
                auto answer = r.t.cat.OnWrite;
                // The first write of the poll still reaches the radio, and the port closes
                // directly after it, so the loss shows up in the middle of the exchange. The test
                // on open keeps a later write from closing a port that is already gone.
                r.t.cat.OnWrite = [&r, answer, goAway](const QByteArray& b) {
                    answer(b);
                    if (r.t.cat.open)
                        goAway();
                };
            } else {
                goAway();
            }
            r.Tick();
            EXPECT_EQ(r.t.prompter.Texts(), QStringList{PortNotAvailableMessage(QString(), 1)})
                << qPrintable(name);
            // The reason text of the refused open has to reach the log line unchanged, and just
            // one line may appear however the loss was found.
            EXPECT_EQ(r.t.up.messages,
                      QStringList{"OpenCommPorts: COM Port 1 (/dev/ttyFAKE1): No such file or directory"})
                << qPrintable(name);
            EXPECT_FALSE(r.st.form1.chkOnOff.Checked()) << qPrintable(name);
            EXPECT_EQ(r.st.form1.chkOnOff.back, Colours::White) << qPrintable(name);
            EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive")) << qPrintable(name);
            EXPECT_FALSE(r.t.ptt.RtsLine() || r.t.ptt.DtrLine() || r.t.cat.RtsLine() || r.t.cat.DtrLine())
                << qPrintable(name);
            EXPECT_FALSE(r.TimerOn()) << qPrintable(name);
            r.ClearWire();
            for (int i = 0; i < 3; ++i)
                r.Tick();
            EXPECT_EQ(r.t.prompter.boxes.size(), 1) << qPrintable(name);
            EXPECT_TRUE(r.Sent().isEmpty()) << qPrintable(name);

            // Plugged in again and switched on: the radio is polled.
            r.t.cat.OnWrite = nullptr;
            test::AttachSim(*r.sim, r.t.cat, r.t.pump);
            r.t.cat.refuseOpen = false;
            r.SwitchOn();
            r.ClearWire();
            r.Tick();
            EXPECT_TRUE(r.st.form1.chkOnOff.Checked()) << qPrintable(name);
            EXPECT_EQ(r.Record("Status"), QStringLiteral("Active")) << qPrintable(name);
            EXPECT_TRUE(r.TimerOn()) << qPrintable(name);
            EXPECT_FALSE(r.Sent().isEmpty()) << qPrintable(name);
            EXPECT_EQ(r.t.prompter.boxes.size(), 1) << qPrintable(name);
        }
    }
}

// An FT-817 that answers 700 ms late, past the reply time-out, for about twelve
// seconds and then on time again: the late bytes never become part of a later
// reply, so the display and the record show the radio's frequency and mode
// within two polls, and stay right, whatever "ClearBuffer" says.
TEST(PollTick, AfterARunOfLateRepliesTheReadingsAreRightWithinTwoPolls)
{
    for (const char* clearBuffer : {"N", "Y"}) {
        OnRig r(RigModelId::FT817);
        r.st.cfg.ClearBuffer = QLatin1String(clearBuffer);
        r.sim->answer = test::Answer::Late;
        r.sim->latePasses = 140;  // 5 ms each
        const uint32_t lateFrom = r.t.clock.now;
        // Nothing here advances the clock except the waits inside the ticks, so the loop ends only
        // as long as each tick really polls and waits for its reply.
        while (r.t.clock.now - lateFrom < 12000)
            r.Tick();
        r.sim->answer = test::Answer::Normal;
        // The radio moves to a new frequency and mode just as it becomes punctual. Late bytes
        // still under way carry the old values, so a reading built from them cannot pass for the
        // right one.
        r.sim->freq = 43312500;
        r.sim->mode = 0x02;
        int polls = 0;
        const auto right = [&r] {
            return r.st.form1.txtVfoA.caption == QLatin1String("433.125.00") &&
                   r.st.form1.txtMode.caption == QLatin1String("CW") &&
                   r.Record("Frequency") == QLatin1String("433.125.00") &&
                   r.Record("Mode") == QLatin1String("CW");
        };
        // One status request with 03 counts as one poll; the wire is cleared before each tick so
        // that none is counted twice. The limit of 10 ends the loop if the display never comes
        // right, and the check below then fails.
        while (!right() && polls < 10) {
            r.ClearWire();
            r.Tick();
            polls += static_cast<int>(r.Wire().count(QStringLiteral("00 00 00 00 03")));
        }
        EXPECT_LE(polls, 2) << clearBuffer;
        // One right reading could be luck: leftover bytes would shift a later reply, so ten more
        // ticks have to show the same.
        for (int i = 0; i < 10; ++i) {
            r.Tick();
            EXPECT_TRUE(right()) << clearBuffer << " " << qPrintable(r.st.form1.txtVfoA.caption) << " "
                                 << qPrintable(r.st.form1.txtMode.caption);
        }
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty())
            << clearBuffer << " " << qPrintable(r.t.prompter.Texts().join("|"));
    }
}

TEST(PollTick, AReceiveFrameThatDidNotLeaveIsSentAgainOnTheNextTick)
{
    // The FT-817 acknowledges the frame and the FT-1000MP does not, so the lengths of the expected
    // lists differ and the comparison below takes as many lines as the list has.
    struct Case {
        RigModelId model;
        QStringList pttOff;  // with the acknowledgement, where the model sends one
    };
    for (const Case& c : {Case{RigModelId::FT817, {"00 00 00 00 88", "< 00"}},
                          Case{RigModelId::FT1000MP, {"00 00 00 00 0F"}}}) {
        OnRig r(c.model);
        r.st.form1.chkTransmitEnable.value = 1;
        cmdTxRx_Click(r.app);
        r.Tick();
        ASSERT_TRUE(r.sim->transmitting);
        cmdTxRx_Click(r.app);
        // The adapter stalls on the receive frame: it never reaches the radio.
        const QByteArray lost = QByteArray::fromHex(c.pttOff.value(0).toLatin1().replace(' ', ""));
        auto answer = r.t.cat.OnWrite;
        bool dropped = false;
        r.t.cat.OnWrite = [&r, &dropped, answer, lost](const QByteArray& b) {
            // Only the first receive frame is lost. Its bytes stay in the port's output count and
            // the simulator is not called, so the radio goes on transmitting while the program
            // already counts itself as receiving.
            if (b == lost && !dropped) {
                dropped = true;
                r.t.cat.pendingOut = static_cast<int>(b.size());
                return;
            }
            answer(b);
        };
        r.Tick();
        ASSERT_TRUE(dropped);
        EXPECT_FALSE(r.st.req.Transmitting);
        r.ClearWire();
        // Transmitting is already false here, so the pending request is what brings the frame
        // back. It has to go out first, be cleared once it has left, and not appear again on the
        // tick after.
        r.Tick();
        EXPECT_EQ(r.Wire().mid(0, c.pttOff.size()), c.pttOff) << ModelOf(c.model).name;
        EXPECT_FALSE(r.sim->transmitting) << ModelOf(c.model).name;
        EXPECT_FALSE(r.st.req.PendingPttOff) << ModelOf(c.model).name;
        r.ClearWire();
        r.Tick();
        EXPECT_FALSE(r.Wire().contains(c.pttOff.value(0))) << ModelOf(c.model).name;
    }
}

TEST(PollTick, TheCrossBandWindowDoesNotOpenOverATransmission)
{
    OnRig r(RigModelId::FT847);
    r.st.form1.chkTransmitEnable.value = 1;
    // Both clicked before the tick.
    cmdXBand_Click(r.app);
    // Transmit wins over the cross-band request raised before it, and that request is discarded
    // rather than kept. Otherwise the window would open by itself as soon as the radio is back in
    // receive, which the last check rules out.
    cmdTxRx_Click(r.app);
    r.Tick();
    EXPECT_TRUE(r.st.req.Transmitting && r.sim->transmitting);
    EXPECT_FALSE(r.st.req.PendingXBand);
    cmdTxRx_Click(r.app);
    r.ClearWire();
    r.Tick();
    EXPECT_EQ(r.Wire().value(0), QStringLiteral("00 00 00 00 88"));
    EXPECT_FALSE(r.sim->transmitting);
    EXPECT_FALSE(r.t.up.calls.contains(QStringLiteral("ShowXBandRepeater")));
}

TEST(PollTick, AnErrorWhileTransmittingUnkeysAndStopsPolling)
{
    OnRig r(RigModelId::FT817, [](OnRig& x) {
        x.st.cfg.ExtraPttPortEnabled = true;
        x.t.ports.usable = {3};
    });
    r.st.req.Transmitting = true;
    r.sim->transmitting = true;
    SetPttLines(r.app, true);
    // Opening the converter calls this hook, so the exception comes out of row 4 and the rows
    // behind it, PendingPttOff among them, are not reached. The error path must send the receive
    // frame itself.
    r.t.up.releaseControl = [] { throw RuntimeError(ErrorCode::Overflow); };
    r.st.req.PendingOpenConverter = true;  // row 4 fails
    r.Tick();
    // The list is complete: after the receive frame and its reply no status poll follows in the
    // failed tick.
    EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 88", "< 00"}));
    EXPECT_FALSE(r.st.req.Transmitting);
    EXPECT_FALSE(r.t.ptt.RtsLine() || r.t.ptt.DtrLine());
    EXPECT_EQ(
        r.t.prompter.Texts(),
        QStringList{QStringLiteral("Error 6 (Overflow) in procedure tmrPollInterval_Timer of Form Form1")});
    EXPECT_FALSE(r.TimerOn());
    // Switching off still has to work once the error has stopped the timer, and must leave the box
    // unticked and the record inactive.
    r.SwitchOff();
    EXPECT_FALSE(r.st.form1.chkOnOff.Checked());
    EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
}

TEST(PollTick, NoTickRunsInsideAnotherEvenWhenTheTimerIsStartedDuringOne)
{
    {
        // FT-847: the cross-band window starts the timer, then a reconnect pauses.
        OnRig r(RigModelId::FT847);
        int entered = 0;
        // The pump calls this whenever the program lets events through while it waits. It runs a
        // tick only when the timer is on, as a real timer would, so a count of 0 means the timer
        // stayed off at each such moment.
        r.t.pump.OnProcessEvents = [&r, &entered] {
            if (r.TimerOn()) {
                ++entered;
                r.Tick();
            }
        };
        r.sim->answer = test::Answer::Silent;
        r.st.req.PendingXBand = true;
        r.Tick();
        r.t.pump.OnProcessEvents = nullptr;
        EXPECT_EQ(entered, 0);
        // Each status request appears once, and the last frame takes control again after the
        // reopen. A nested tick would have put further frames between them.
        EXPECT_EQ(r.Wire(),
                  (QStringList{"00 00 00 00 03", "00 00 00 00 F7", "00 00 00 00 E7", "00 00 00 00 00"}));
        EXPECT_TRUE(r.t.up.calls.contains(QStringLiteral("ShowXBandRepeater")));
        EXPECT_TRUE(r.TimerOn());
    }
    {
        // FT-450: the converter releases the radio and takes control again inside the tick.
        OnRig r(RigModelId::FT450);
        // The hooks are wired to the real functions, so the tick really gives up the radio and
        // connects again halfway through.
        r.t.up.releaseControl = [&r] { ReleaseControl(r.app); };
        r.t.up.takeControl = [&r] { TakeControl(r.app); };
        // Every pass of events fires the timer, as a running QTimer would.
        r.t.pump.OnProcessEvents = [&r] { r.Tick(); };
        r.st.req.PendingOpenConverter = true;
        r.Tick();
        r.t.pump.OnProcessEvents = nullptr;
        // The pattern keeps lines that begin with a capital letter and drops the replies with
        // their leading "< ". The exact list shows one start-up and one poll with nothing
        // repeated.
        EXPECT_EQ(r.Text().filter(QRegularExpression(QStringLiteral("^[A-Z]"))),
                  (QStringList{"AI0;", "ID;", "VS0;", "IF;", "TX;", "SM0;", "BY;", "AC;", "RA0;", "PA0;",
                               "GT0;", "VS;"}));
        EXPECT_TRUE(r.TimerOn());
        EXPECT_EQ(r.Record("Status"), QStringLiteral("Active"));
    }
}

TEST(PollTick, TheMemoryTagNeverRaisesABox)
{
    // The radio stands at 145.5 MHz. Text that is no number and a half-typed "145." count as off
    // frequency, like 145.525, and must do so quietly, because the tick reads the field while the
    // user is still typing.
    const struct {
        const char* text;
        bool offFreq;
    } cases[] = {{"abc", true}, {"145.", true}, {"145.50000", false}, {"145.52500", true}};
    for (const auto& c : cases) {
        OnRig r(RigModelId::FT817, [](OnRig& x) { x.sim->freq = 14550000; });
        r.st.form1.mnuMemoryTag.value = 1;
        r.st.form1.txtMemoryFreq.caption = QString::fromLatin1(c.text);
        // The label starts in the opposite state, so the tick has to change it to pass.
        r.st.form1.lblMemoryMT.visible = !c.offFreq;
        for (int i = 0; i < 3; ++i)
            r.Tick();
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty()) << c.text;
        EXPECT_EQ(r.st.form1.lblMemoryMT.visible, c.offFreq) << c.text;
    }
}

TEST(PollTick, TheDelaySlidersStoreUnderTheModelsKeys)
{
    // The stored key uses the base name of the model: FT857D writes under FT857 and FT817ND under
    // FT817. With no model set there is no name to build a key from, and nothing may be written.
    const struct {
        const char* model;
        void (*click)(App&);
        Ctl Form1Controls::*slider;
        const char* key;
    } cases[] = {{"FT857D", sldCMDdelay_Click, &Form1Controls::sldCMDdelay, "FT857CMDdelay"},
                 {"FT817ND", sldSmeterDelay_Click, &Form1Controls::sldSmeterDelay, "FT817SmeterDelay"},
                 {"VR5000", sldExtra_Click, &Form1Controls::sldExtra, "VR5000ExtraDelay"},
                 {"FT1000MP", sldCMDdelay_Click, &Form1Controls::sldCMDdelay, "FT1000MPCMDdelay"},
                 {"Not set", sldCMDdelay_Click, &Form1Controls::sldCMDdelay, nullptr}};
    for (const auto& c : cases) {
        test::TestApp t;
        t.st.rig.RigType = QString::fromLatin1(c.model);
        (t.st.form1.*c.slider).value = 40;
        c.click(t.app);
        if (c.key)
            EXPECT_EQ(t.store.writes,
                      QStringList{QStringLiteral("TARVIK/Settings/%1=40").arg(QLatin1String(c.key))});
        else
            EXPECT_TRUE(t.store.writes.isEmpty());
    }
}

TEST(PollTick, FastPollingPollsFromTheNextTick)
{
    OnRig r(RigModelId::FT817);
    r.st.cfg.PollingDelay = 10000;
    // Nine seconds of the old delay are still to run. Choosing the fast item must cancel that wait
    // as well as store 0, or none of the four ticks below would poll.
    r.st.cfg.NextPollTime = r.t.clock.now + 9000;
    r.st.form1.mnuPolling1.value = 1;
    mnuPolling_Click(r.app);
    EXPECT_EQ(r.t.store.writes.last(), QStringLiteral("TARVIK/Settings/PollingDelay=0"));
    EXPECT_TRUE(r.st.form1.mnuPolling.Checked());
    EXPECT_FALSE(r.st.form1.mnuPolling1.Checked());
    EXPECT_EQ(PollTimes(r, 4).size(), 4);
}

TEST(PollTick, TheMetersWindowAndTheDspPanelAreToggledAndKeptDocked)
{
    OnRig r(RigModelId::FT450);
    test::FakeFormShape panel;
    panel.geometry = QRect(0, 0, 150, 400);
    r.t.up.dspShape = &panel;
    // The form spans x from 300 to 1100. Docked right, the panel of width 150 therefore starts at
    // 1100; docked left it starts at 300 - 150 = 150. Its top follows the form's at 40 and its
    // height stays 400.
    r.t.up.form1.geometry = QRect(300, 40, 800, 600);
    r.st.form1.chkShowDSP.value = 1;
    r.Tick();  // raised at step 7, shown by row 2 of the same tick
    EXPECT_TRUE(r.st.main.DspPanelShown);
    EXPECT_TRUE(r.t.up.calls.contains(QStringLiteral("SetDspPanelVisible 1")));
    r.Tick();  // docked right
    EXPECT_EQ(panel.geometry, QRect(1100, 40, 150, 400));
    r.st.main.DspPanelDockedLeft = true;
    r.Tick();
    EXPECT_EQ(panel.geometry, QRect(150, 40, 150, 400));
    const int moves = panel.geometrySets;
    // The panel now stands at 151, 47, and the number of geometry writes must not grow. Moving it
    // for small offsets would set its position again on tick after tick.
    panel.geometry.translate(1, 7);  // a pixel off is in place
    r.Tick();
    EXPECT_EQ(panel.geometrySets, moves);
    r.t.up.calls.clear();
    r.t.up.form1Normal = false;  // minimised
    r.Tick();
    EXPECT_EQ(r.t.up.calls.filter(QStringLiteral("SetDspPanel")), QStringList{"SetDspPanelVisible 0"});

    // One flag serves both directions: each raise turns the shown state round, so the first opens
    // the window and the second closes it.
    r.st.req.PendingMetersToggle = true;
    r.Tick();
    EXPECT_TRUE(r.st.main.MetersWindowShown);
    r.st.req.PendingMetersToggle = true;
    r.Tick();
    EXPECT_FALSE(r.st.main.MetersWindowShown);
    EXPECT_EQ(r.t.up.calls.filter(QStringLiteral("SetMeters")),
              (QStringList{"SetMetersVisible 1", "SetMetersVisible 0"}));
}

// A port that went away and does not reopen ends the connection, and the
// tick still writes the record: "InActive" beside the last frequency.
TEST(PollTick, TheStatusRecordIsWrittenEveryTickAlsoWithThePortClosed)
{
    OnRig r(RigModelId::FT817);
    r.t.cat.Close();
    r.t.cat.refuseOpen = true;
    // With the port closed no poll can fill these captions, so the record can only take its
    // frequency and mode from what they already show.
    r.st.form1.txtVfoA.caption = QStringLiteral("145.000.00");
    r.st.form1.txtMode.caption = QStringLiteral("USB");
    r.t.store.writes.clear();
    r.Tick();
    QStringList keys;
    for (const QString& w : r.t.store.writes.filter(QStringLiteral("/CurrentValues/")))
        keys << w.section(QLatin1Char('/'), 2).section(QLatin1Char('='), 0, 0);
    // The failed reopen and the switch-off each write it.
    EXPECT_EQ(keys,
              (QStringList{"Status", "Status", "Frequency", "Mode", "Date", "Time", "RigType", "GotSignal"}));
    EXPECT_EQ(r.Record("Status"), QStringLiteral("InActive"));
    EXPECT_EQ(r.Record("Frequency"), QStringLiteral("145.000.00"));
    EXPECT_TRUE(r.Wire().isEmpty());
}

}  // namespace
}  // namespace tarvik
