/*
 * Runs the scan through the poll timer's tick against a simulated radio and compares the frames on
 * the wire. The start click only prepares the tune, and the next tick sends it. A running tick
 * asks for the transmit status, steps when the dwell is over, reads the S-meter and last decides
 * whether to pause. The start button's caption tells the state: Start is stopped, Stop is running,
 * Resume is paused. Time comes from a simulated clock that also moves on during the waits inside a
 * tick.
 */
#include "mainwindow/PollTick.h"
#include "memories/ScanEngine.h"
#include "memories/ScanRanges.h"
#include "settings/Bands.h"
#include "support/RigFixture.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::OffRig;

namespace {

// The ten fields stand in the order that Define writes them: start, stop, step in kHz, mode,
// description, tone, encode, decode, shift and offset in kHz. This range has a tone, a minus shift
// and an offset, so the start of its scan must send a frame for each.
const QStringList kRepeaterRange = {"145.60000", "145.80000", "12.5", "FM", "2m rpt",
                                    "8",         "1",         "0",    "-",  "600"};
// 145.600 to 145.650 in 25 kHz steps: four channels, the stop among them.
const QStringList kShortRange = {"145.60000", "145.65000", "25", "FM", "short", "0", "0", "0", "0", "600"};

constexpr Frequency kC1 = 14560000, kC2 = 14562500, kC3 = 14565000;

// Switched on to a simulated radio, the wire cleared; the S-meter decides by
// the squelch in FM.
struct Scan : OffRig {
    explicit Scan(RigModelId model = RigModelId::FT817) : OffRig(model)
    {
        // Switching on has its own traffic and may show messages. Both are cleared after it, so
        // that a test sees just what its scan causes.
        SwitchOn();
        ClearWire();
        t.prompter.boxes.clear();
        st.cfg.UseSquelch = true;
    }
    // Definition i (0 to 19) with its ten fields, loaded as at start-up.
    void Define(int i, const QStringList& ten)
    {
        const char* fields[] = {"Start", "Stop", "Step", "Mode",  "Desc",
                                "CTCSS", "Enc",  "Dec",  "Shift", "Offset"};
        // The field name goes in before the number, so the start of definition 3 is stored as
        // Scan0Start3.
        for (int f = 0; f < 10; ++f)
            t.store.Set("TARVIK", "Scanner", QStringLiteral("Scan0%1%2").arg(fields[f]).arg(i), ten[f]);
        // The scan works from the loaded definitions, so values put in the store count only after
        // this call.
        LoadScanDefinitions(app, 0);
    }
    // 0 stops on a busy channel, 1 on a free one and 2 on none. The other two options are cleared,
    // as they would be by a click.
    void StopOn(int index)
    {
        for (int i = 0; i < 3; ++i)
            st.form1.optStopOn[i].value = i == index ? 1 : 0;
    }
    void Tick() { tmrPollInterval_Timer(app); }
    // Starts the scan and ticks once: it stops on the second channel, busy for good.
    void StartOnBusySecondChannel()
    {
        // The hook runs before the radio handles a command, so the squelch follows whatever
        // channel is tuned at that moment. The first channel is silent and passed over; the second
        // stays busy for as long as the hook is set.
        sim->beforeCommand = [](test::SimRadio& s) { s.squelchOpen = s.freq == kC2; };
        cmdStartStopScan_Click(app);
        Tick();
    }
    // One tick's frames alone.
    QStringList TickWire()
    {
        // The clearing comes first, so frames sent by a click between two ticks would not show up
        // here. Tests that look for those read Wire themselves.
        ClearWire();
        Tick();
        return Wire();
    }
    QString Caption() const { return st.form1.cmdStartStopScan.caption; }
};

// The frequency frames of a wire.
QStringList Tuned(const QStringList& wire)
{
    QStringList out;
    // Replies begin with '<' and are left out. The last byte of a sent frame is its command, and
    // 01 is the one that sets the frequency, as in "14 56 25 00 01" for 145.625 MHz.
    for (const QString& f : wire)
        if (!f.startsWith('<') && f.endsWith(QLatin1String(" 01")))
            out << f;
    return out;
}

// A tick with no scan started gives the traffic of the plain status poll, the measure for a scan
// that was refused.
QStringList IdleTick()
{
    Scan r;
    return r.TickWire();
}

}  // namespace

TEST(ScanTick, ARangeScanTakesToneAndShiftFromTheDefinitionMadeActive)
{
    // Definitions 0 to 2 are marked Empty and drop out of the list, so its first entry, 0, stands
    // for definition 3. Tone and shift must come from definition 3 and not from the one whose
    // number equals the list position.
    Scan r;
    for (int i = 0; i < 3; ++i)
        r.t.store.Set("TARVIK", "Scanner", QStringLiteral("Scan0Desc%1").arg(i), "Empty");
    r.t.store.Set("TARVIK", "Settings", "LastScanRange", "0");
    r.Define(3, kRepeaterRange);
    EXPECT_EQ(r.st.scan.CurrentScanRange, 0);
    EXPECT_EQ(r.st.scan.ActiveScanDefinition, 3);

    cmdStartStopScan_Click(r.app);
    EXPECT_EQ(r.Caption(), "Stop");
    EXPECT_FALSE(r.st.form1.cboScanRange.enabled);
    EXPECT_EQ(r.st.form1.cmdScanHold.focusSerial, 1);
    // At the fastest speed the start tick also makes the first step.
    EXPECT_EQ(r.TickWire(), QStringList({"08 00 00 00 07", "< 00",
                                         "08 85 00 00 0B", "< 00",
                                         "4A 85 00 00 0A", "< 00",
                                         "14 56 00 00 01", "< 00",
                                         "09 00 00 00 09", "< 00",
                                         "00 06 00 00 F9", "< 00",
                                         "00 00 00 00 03", "< 14 56 00 00 08",
                                         "00 00 00 00 F7", "< FF",
                                         "14 56 12 50 01", "< 00",
                                         "00 00 00 00 E7", "< 80"}));
    // Mode, tone, shift and offset went out with the start and hold for the whole range. A later
    // step sends the frequency alone: 12.5 kHz is 1250 units, so 145.61250 is followed by
    // 145.62500.
    EXPECT_EQ(r.TickWire(),
              QStringList({"00 00 00 00 F7", "< FF", "14 56 25 00 01", "< 00", "00 00 00 00 E7", "< 80"}));
    EXPECT_EQ(r.st.form1.txtVfoA.caption, "145.625.00");
    EXPECT_EQ(r.st.form1.txtSpectrumFreq.caption, "145.625.00");
    EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
}

// At speed 5 each tick makes a step and the start tick tunes twice, so five ticks give six
// channels. With the stop at 145.640 the step from 145.625 would reach 145.650, which is past it,
// so the scan returns to the start. With the stop below the start each step wraps at once, and the
// same frequency is sent again.
TEST(ScanTick, TheRangeIsSteppedOneChannelPerDwellAndWrapsPastTheStop)
{
    const struct {
        const char* why;
        int speed;
        const char* stop;
        int ticks;
        QStringList tuned;
    } cases[] = {
        {"a stop on the step grid is scanned",
         5,
         "145.65000",
         5,
         {"14 56 00 00 01", "14 56 25 00 01", "14 56 50 00 01", "14 56 00 00 01", "14 56 25 00 01",
          "14 56 50 00 01"}},
        {"a stop off the grid wraps after the last channel below it",
         5,
         "145.64000",
         4,
         {"14 56 00 00 01", "14 56 25 00 01", "14 56 00 00 01", "14 56 25 00 01", "14 56 00 00 01"}},
        {"speed 3 holds each channel three ticks, the first from its start tick",
         3,
         "145.65000",
         7,
         {"14 56 00 00 01", "14 56 25 00 01", "14 56 50 00 01", "14 56 00 00 01"}},
        {"a stop below the start stands on the start",
         5,
         "145.50000",
         3,
         {"14 56 00 00 01", "14 56 00 00 01", "14 56 00 00 01", "14 56 00 00 01"}},
        {"a stored speed outside 1 to 5 moves every tick",
         0,
         "145.65000",
         2,
         {"14 56 00 00 01", "14 56 25 00 01", "14 56 50 00 01"}},
    };
    for (const auto& c : cases) {
        Scan r;
        QStringList range = kShortRange;
        range[1] = c.stop;
        r.Define(0, range);
        // The speed is set straight in the settings, as if loaded from the store, so a value that
        // the menu cannot give, such as 0, reaches the tick as well.
        r.st.cfg.ScanSpeed = c.speed;
        cmdStartStopScan_Click(r.app);
        QStringList tuned;
        for (int i = 0; i < c.ticks; ++i)
            tuned << Tuned(r.TickWire());
        EXPECT_EQ(tuned, c.tuned) << c.why;
        EXPECT_TRUE(r.st.req.Scanning) << c.why;
    }
}

// The delay is in seconds and the clock in milliseconds. In the first case the signal ends at
// 10000, so a delay of 4 brings the resume at about 14000. Counted from the stop instead, as in
// the second case, it comes at about 4000. The free case mirrors the first: the channel turns busy
// at 10000 and is left 2 seconds later.
TEST(ScanTick, StopOnHoldsTheChannelForTheHangDelay)
{
    using Signal = bool (*)(Frequency f, uint32_t ms);
    // Three cases sit on a limit. -3000000 seconds in milliseconds does not fit a 32-bit integer,
    // yet must act as no delay. A clock started at 0xFFFFF000 wraps after 4096 ms, inside the
    // window for the resume. The permanent hold loses its signal at 5000, so a delay taken as 20
    // plain seconds would end at 25000, within the 30 seconds watched.
    const struct {
        const char* why;
        int stopOn;
        bool onSignalLoss;
        int hangDelay;
        uint32_t clockStart;
        Signal signal;
        Frequency stoppedOn;       // 0: never stops
        int resumeFrom, resumeTo;  // ms after the start (give or take a tick); -1: never in 30 s
        Frequency next;            // tuned by the resume
    } cases[] = {
        {"busy: the hang delay runs from the loss of the signal", 0, true, 4, 1000,
         [](Frequency f, uint32_t ms) { return f == kC2 && ms < 10000; }, kC2, 13800, 14400, kC3},
        {"busy without it: from the stop, though the signal lasts", 0, false, 4, 1000,
         [](Frequency f, uint32_t) { return f == kC2; }, kC2, 4000, 4400, kC3},
        {"a stored negative hang delay is none", 0, false, -3000000, 1000,
         [](Frequency f, uint32_t) { return f == kC2; }, kC2, 0, 400, kC3},
        {"busy across the wrap of the millisecond clock", 0, false, 4, 0xFFFFF000u,
         [](Frequency f, uint32_t) { return f == kC2; }, kC2, 4000, 4400, kC3},
        {"free: held until the channel has been busy for the hang delay", 1, true, 2, 1000,
         [](Frequency f, uint32_t ms) { return f == kC2 || ms >= 10000; }, kC3, 11800, 12400, kC1},
        {"permanent: never resumes by itself", 0, true, 20, 1000,
         [](Frequency f, uint32_t ms) { return f == kC2 && ms < 5000; }, kC2, -1, -1, 0},
        {"none: continuous scanning", 2, true, 4, 1000, [](Frequency, uint32_t) { return true; }, 0, -1, -1,
         0},
    };
    for (const auto& c : cases) {
        Scan r;
        r.Define(0, kShortRange);
        r.StopOn(c.stopOn);
        r.st.cfg.HangDelayOnSignalLoss = c.onSignalLoss;
        r.st.cfg.HangDelay = c.hangDelay;
        r.t.clock.now = c.clockStart;
        const uint32_t t0 = c.clockStart;
        // The signal is worked out anew before each command, so it can change during a tick. The
        // unsigned difference gives the time since the start even after the clock has wrapped.
        r.sim->beforeCommand = [&r, &c, t0](test::SimRadio& s) {
            s.squelchOpen = c.signal(s.freq, r.t.clock.now - t0);
        };
        cmdStartStopScan_Click(r.app);
        Frequency stoppedOn = 0;
        int resumedAt = -1;
        Frequency next = 0;
        // The loop ends at the first resume, or after 30 seconds for the cases that never resume.
        // This comparison also has to be a difference, since the clock itself may wrap.
        while (r.t.clock.now - t0 < 30000 && !next) {
            // The waits inside the tick move the clock on, so the time of a resume is taken from
            // before the tick that made it.
            const uint32_t before = r.t.clock.now;
            const bool wasPaused = r.Caption() == "Resume";
            const QStringList tuned = Tuned(r.TickWire());
            // Only the first stop is kept. Later ticks of the same pause find the caption
            // unchanged and must not overwrite it.
            if (r.Caption() == "Resume" && !stoppedOn)
                stoppedOn = r.sim->freq;
            if (wasPaused && r.Caption() == "Resume") {
                EXPECT_TRUE(tuned.isEmpty()) << c.why;
            }
            // The caption went from Resume to Stop within one tick, so the radio already stands on
            // the channel to which the resume moved.
            if (wasPaused && r.Caption() == "Stop") {
                resumedAt = static_cast<int>(before - t0);
                next = r.sim->freq;
            }
            r.t.clock.Advance(100);
        }
        EXPECT_EQ(stoppedOn, c.stoppedOn) << c.why;
        if (c.resumeFrom < 0) {
            EXPECT_EQ(resumedAt, -1) << c.why;
            continue;
        }
        EXPECT_GE(resumedAt, c.resumeFrom) << c.why;
        EXPECT_LE(resumedAt, c.resumeTo) << c.why;
        // A resume moves on at once.
        EXPECT_EQ(next, c.next) << c.why;
    }
}

// While the scan is paused the Stop and Start items change nothing, and neither the loss of the
// signal nor a minute of waiting ends the hold. After the Resume item the next tick goes on to the
// third channel, and from then on the Stop item works.
TEST(ScanTick, APermanentHoldEndsByResumeOnlyAndStopWaitsForIt)
{
    Scan r;
    r.Define(0, kShortRange);
    r.StopOn(0);
    r.st.cfg.HangDelay = r.st.tables.HangDelayPermanent;
    r.StartOnBusySecondChannel();
    ASSERT_EQ(r.Caption(), "Resume");
    mnuStop_Click(r.app);
    mnuStart_Click(r.app);
    EXPECT_EQ(r.Caption(), "Resume");
    EXPECT_TRUE(r.st.req.Scanning);
    // The hook has to go first, or it would open the squelch again at the next command on the
    // second channel.
    r.sim->beforeCommand = nullptr;
    r.sim->squelchOpen = false;
    r.t.clock.Advance(60000);
    EXPECT_TRUE(Tuned(r.TickWire()).isEmpty());
    mnuResume_Click(r.app);
    EXPECT_EQ(r.Caption(), "Stop");
    EXPECT_EQ(Tuned(r.TickWire()), QStringList{"14 56 50 00 01"});
    mnuStop_Click(r.app);
    EXPECT_EQ(r.Caption(), "Start");
    EXPECT_FALSE(r.st.req.Scanning);
    EXPECT_TRUE(r.st.form1.cboScanRange.enabled);
}

// A paused tick lets events through while it waits for the S-meter, so a click can resume the scan
// halfway. The signal is still there when the tick then makes its check, and a check that relied
// on the state from before the wait would pause the scan again on the same channel.
TEST(ScanTick, AResumeInsideAPausedTicksSmeterWaitIsNotUndoneByItsCheck)
{
    const struct {
        const char* what;
        void (*click)(App&);
        const char* caption;   // at the end of that tick
        bool paused;           // at the end of that tick
        QStringList nextTick;  // channels tuned by the tick after
    } cases[] = {
        {"Resume button", cmdStartStopScan_Click, "Stop", false, {"14 56 50 00 01"}},
        {"Resume menu", mnuResume_Click, "Stop", false, {"14 56 50 00 01"}},
        // A paused scan is resumed before it can be stopped.
        {"Stop menu", mnuStop_Click, "Resume", true, {}},
    };
    // Both settings of the hang delay are run, because the result must not depend on whether the
    // delay is counted from the loss of the signal or from the stop.
    for (bool onSignalLoss : {true, false}) {
        for (const auto& c : cases) {
            Scan r;
            r.Define(0, kShortRange);
            r.StopOn(0);
            r.st.cfg.HangDelayOnSignalLoss = onSignalLoss;
            r.st.cfg.HangDelay = r.st.tables.HangDelayPermanent;
            r.StartOnBusySecondChannel();
            ASSERT_EQ(r.Caption(), "Resume") << c.what;
            ASSERT_EQ(r.sim->freq, kC2) << c.what;
            // Clicked while the status has been read and the S-meter is waited for.
            int clicks = 0;
            // With the status request next to last on the wire and its reply last, the tick is
            // between the status read and the S-meter request. Events may be processed several
            // times at that point, so the counter limits the click to one; a second would undo the
            // first.
            r.t.pump.OnProcessEvents = [&r, &c, &clicks] {
                const QStringList w = r.Wire();
                if (!clicks && w.size() >= 2 && w[w.size() - 2] == "00 00 00 00 F7") {
                    ++clicks;
                    c.click(r.app);
                }
            };
            r.ClearWire();
            r.Tick();
            r.t.pump.OnProcessEvents = nullptr;
            EXPECT_EQ(clicks, 1) << c.what;
            // The first two entries are the status request and its reply. The S-meter request in
            // third place shows that the click came before it and that the tick carried on.
            EXPECT_EQ(r.Wire().value(2), "00 00 00 00 E7") << c.what;
            EXPECT_EQ(r.Caption(), c.caption) << c.what << " " << onSignalLoss;
            EXPECT_EQ(r.st.scan.ScanPaused, c.paused) << c.what << " " << onSignalLoss;
            EXPECT_EQ(Tuned(r.TickWire()), c.nextTick) << c.what << " " << onSignalLoss;
        }
    }
}

// The wait is found by comparing two ticks: one while paused, with only the usual waits, and one
// just after the resume. The difference has to reach 500 ms in FM and FMN and stay below that in
// USB and WFM.
TEST(ScanTick, AResumeInFmWaitsHalfASecondAfterTuning)
{
    // The mode as the model names it: the FT-817 has no WFM of its own.
    const struct {
        RigModelId model;
        const char* mode;
        bool waits;
    } cases[] = {{RigModelId::FT817, "FM", true},
                 {RigModelId::FT817, "USB", false},
                 {RigModelId::VR5000, "FMN", true},
                 {RigModelId::VR5000, "WFM", false}};
    for (const auto& c : cases) {
        Scan r(c.model);
        r.Tick();  // the connect's own requests
        QStringList range = kShortRange;
        range[3] = c.mode;
        r.Define(0, range);
        r.StopOn(0);
        r.st.cfg.HangDelay = r.st.tables.HangDelayPermanent;
        // Squelch and S-meter both report a signal, so the scan stops in the modes judged by the
        // squelch and in those judged by the level.
        r.sim->squelchOpen = true;
        r.sim->smeter = 60;
        r.st.form1.pbarGotSignal.value = 10;
        cmdStartStopScan_Click(r.app);
        r.Tick();
        ASSERT_EQ(r.Caption(), "Resume") << c.mode;
        uint32_t before = r.t.clock.now;
        r.Tick();
        const uint32_t paused = r.t.clock.now - before;
        cmdStartStopScan_Click(r.app);
        before = r.t.clock.now;
        r.Tick();
        const uint32_t resumed = r.t.clock.now - before;
        EXPECT_EQ(resumed - paused >= 500, c.waits) << c.mode << " " << paused << " " << resumed;
        // The mark set by the resume is used up in one tick, so later steps do not wait again.
        EXPECT_FALSE(r.st.scan.ScanResumed) << c.mode;
    }
}

// Transmitting ends a running scan and a paused one alike, without a message. The tick breaks off
// after the two status reads: no channel is tuned and the S-meter is not asked for.
TEST(ScanTick, ARadioThatTransmitsEndsTheScan)
{
    for (bool paused : {false, true}) {
        Scan r;
        r.Define(0, kShortRange);
        r.StopOn(1);  // every channel is free: the scan stops on the first step
        r.st.scan.ScanHold = false;
        cmdStartStopScan_Click(r.app);
        // The stop option is changed after the start and still counts, because the tick looks at
        // it when it checks the channel. With 2 the scan runs on; with 1 it pauses on the second
        // channel.
        if (!paused)
            r.StopOn(2);
        r.Tick();
        ASSERT_EQ(r.Caption(), paused ? "Resume" : "Stop");
        r.sim->transmitting = true;  // keyed at the microphone
        // Transmit that the program did not key is asked for twice before it shows.
        EXPECT_EQ(r.TickWire(), QStringList({"00 00 00 00 F7", "< 0F", "00 00 00 00 F7", "< 0F"})) << paused;
        EXPECT_EQ(r.Caption(), "Start") << paused;
        EXPECT_FALSE(r.st.req.Scanning);
        EXPECT_FALSE(r.st.scan.ScanPaused);
        EXPECT_TRUE(r.st.form1.cboScanRange.enabled);
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
    }
}

TEST(ScanTick, AHeldScanLeavesTheTickToTheStatusPoll)
{
    // Unlike a running scan's tick, the plain poll also reads back the frequency and the mode. The
    // reply shows 145.625, where the first step left the radio.
    const QStringList poll = {"00 00 00 00 03", "< 14 56 25 00 08", "00 00 00 00 F7",
                              "< FF",           "00 00 00 00 E7",   "< 80"};
    Scan r;
    r.Define(0, kShortRange);
    cmdStartStopScan_Click(r.app);
    r.Tick();
    cmdScanHold_Click(r.app);
    EXPECT_EQ(r.st.form1.cmdScanHold.back, (Colour{255, 192, 192}));
    EXPECT_EQ(r.TickWire(), poll);
    EXPECT_EQ(r.TickWire(), poll);
    cmdScanHold_Click(r.app);
    EXPECT_EQ(r.st.form1.cmdScanHold.back, Colours::Yellow);
    // The hold did not lose the place in the range: the next step goes to the third channel and
    // not back to the start.
    EXPECT_EQ(Tuned(r.TickWire()), QStringList{"14 56 50 00 01"});
}

// Only slots 1 and 4 can be scanned. Slot 2 has no scan flag, the frequency of slot 3 cannot be
// read and slot 5 has Empty for its frequency. The scan therefore goes 1, 4, 1, 4 and passes over
// the others without a message.
TEST(ScanTick, TheBankScanTunesFlaggedSlotsWithTheirToneAndShift)
{
    Scan r;
    auto& bank = r.st.banks.Slots;
    bank[1] = {"Y", "Rpt A", "145.50000", "FM", "8", "10", "-", "Y", "600"};
    bank[2] = {"Y", "Unflagged", "145.52500", "FM", "0", "00", "0", "N", "600"};
    bank[3] = {"Y", "Bad", "145.5x", "FM", "0", "00", "0", "Y", "600"};
    bank[4] = {"Y", "Simplex", "145.55000", "FM", "0", "00", "0", "Y", "600"};
    bank[5] = {"Y", "Named", "Empty", "FM", "0", "00", "0", "Y", "600"};
    cmdScanMemOrBank_Click(r.app);
    ASSERT_EQ(r.st.form1.cmdScanMemOrBank.caption, "Scan Bank");
    cmdStartStopScan_Click(r.app);
    // The click has already chosen slot 1, but the frames go out with the next tick.
    EXPECT_EQ(r.st.tune.TargetFreq, 14550000);
    // The start tunes slot 1 with its tone and shift; the first step moves on to slot 4.
    EXPECT_EQ(r.TickWire(), QStringList({"08 00 00 00 07", "< 00",
                                         "08 85 00 00 0B", "< 00",
                                         "4A 85 00 00 0A", "< 00",
                                         "14 55 00 00 01", "< 00",
                                         "09 00 00 00 09", "< 00",
                                         "00 06 00 00 F9", "< 00",
                                         "00 00 00 00 03", "< 14 55 00 00 08",
                                         "00 00 00 00 F7", "< FF",
                                         "14 55 50 00 01", "< 00",
                                         "8A 00 00 00 0A", "< 00",
                                         "89 00 00 00 09", "< 00",
                                         "00 00 00 00 E7", "< 80"}));
    EXPECT_EQ(r.st.form1.txtMemoryTag.caption, "Simplex");
    // The offset went out with the start: only the tone and the shift change back.
    EXPECT_EQ(r.TickWire(),
              QStringList({"00 00 00 00 F7", "< FF", "08 85 00 00 0B", "< 00", "4A 85 00 00 0A", "< 00",
                           "14 55 00 00 01", "< 00", "09 00 00 00 09", "< 00", "00 00 00 00 E7", "< 80"}));
    EXPECT_EQ(r.st.form1.txtMemoryTag.caption, "Rpt A");
    // Back on the simplex slot the tone is switched off after the frequency is set, while on the
    // way to the repeater slot it is set before. The expected lists fix this order.
    EXPECT_EQ(r.TickWire(), QStringList({"00 00 00 00 F7", "< FF", "14 55 50 00 01", "< 00", "8A 00 00 00 0A",
                                         "< 00", "89 00 00 00 09", "< 00", "00 00 00 00 E7", "< 80"}));
    EXPECT_TRUE(r.t.prompter.boxes.isEmpty());

    // Every flag cleared during the scan: it goes on without tuning.
    for (auto& slot : bank)
        slot.Scan = "N";
    // Finding no slot to tune is not an end for the bank scan. The tick still reads the status and
    // the S-meter.
    EXPECT_EQ(r.TickWire(), QStringList({"00 00 00 00 F7", "< FF", "00 00 00 00 E7", "< 80"}));
    EXPECT_TRUE(r.st.req.Scanning);
}

// The radio is first put on a repeater preset with tone and minus shift. The scan then starts on a
// simplex memory with no tone, so anything left over from the preset would show in the frames or
// in the tune target.
TEST(ScanTick, TheFirstMemoryOfABankOrGridScanHasItsOwnToneAndShift)
{
    const struct {
        const char* source;
        int sourceClicks;
        const char* tag;  // the grid scan shows no memory tag
    } cases[] = {{"bank", 1, "Simplex"}, {"grid", 2, ""}};
    // Each click on the source button moves on by one, from range to bank to grid, so one click
    // selects the bank and two the grid.
    for (const auto& c : cases) {
        Scan r;
        BandState& b = r.st.bands;
        b.BandFreq[0] = "145.75000";
        b.BandMode[0] = "FM";
        b.BandShift[0] = "-";
        b.BandRepeaterOffset[0] = "600";
        b.BandCTCSS[0] = "8";
        b.BandEncDec[0] = "10";
        cmdBand_Click(r.app, 0);
        r.Tick();
        ASSERT_EQ(r.sim->freq, 14575000) << c.source;
        r.st.banks.Slots[0] = {"Y", "Simplex", "145.50000", "FM", "0", "00", "0", "Y", "600"};
        r.st.scan.GridHasScanMemories = true;
        // The memory is in row 1; row 0 is left empty. It holds the same frequency and mode as the
        // bank slot, so both sources must give the same frames.
        r.t.up.gridRows = {{}, {"1", "145.50000", "FM", "Simplex", "", "", "", "", "Freq", "Simplex", "Y"}};
        for (int i = 0; i < c.sourceClicks; ++i)
            cmdScanMemOrBank_Click(r.app);
        // At speed 1 a channel lasts five ticks, so the frames of the start tick belong to the
        // first memory alone.
        r.st.cfg.ScanSpeed = 1;  // the start tick makes no step
        cmdStartStopScan_Click(r.app);
        ASSERT_TRUE(r.st.req.Scanning) << c.source;
        // Tone off and simplex go with the first memory; the preset's tone and shift stay nowhere.
        EXPECT_EQ(r.TickWire(), QStringList({"14 55 00 00 01", "< 00", "8A 00 00 00 0A", "< 00",
                                             "89 00 00 00 09", "< 00", "00 00 00 00 03", "< 14 55 00 00 08",
                                             "00 00 00 00 F7", "< FF", "00 00 00 00 E7", "< 80"}))
            << c.source;
        // The tone, encode and decode values joined together make the tone key: three zeros give
        // "000".
        const TuneTarget& tt = r.st.tune;
        EXPECT_EQ(QStringList({tt.TargetShift, tt.TargetCTCSS, tt.TargetEnc, tt.TargetDec}),
                  QStringList({"0", "0", "0", "0"}))
            << c.source;
        EXPECT_EQ(r.st.form1.txtMemoryTag.caption, c.tag) << c.source;
        // Only a range start sends the tone again regardless.
        EXPECT_EQ(tt.LastToneKey, "000") << c.source;
    }
}

// The grid is searched again when a step is due, so a filter set during the scan takes effect
// then. If no row is left the scan ends, unlike a bank scan, which runs on.
TEST(ScanTick, AGridWithNothingLeftToScanEndsTheScan)
{
    Scan r;
    r.st.scan.GridHasScanMemories = true;
    r.t.up.gridRows = {{}, {"1", "145.50000", "FM", "Simplex", "", "", "", "", "", "A", "Y"}};
    cmdScanMemOrBank_Click(r.app);
    cmdScanMemOrBank_Click(r.app);
    ASSERT_EQ(r.st.form1.cmdScanMemOrBank.caption, "Scan Grid");
    r.st.cfg.ScanSpeed = 1;
    cmdStartStopScan_Click(r.app);
    EXPECT_EQ(Tuned(r.TickWire()), QStringList{"14 55 00 00 01"});
    r.t.up.gridHidden = {1};  // the filters hide the row
    for (int i = 0; i < 3; ++i)
        r.Tick();
    // At speed 1 the first step is due on the fifth tick. The start tick and three more have
    // passed, so this is the one that finds the row hidden. It ends the scan after the status read
    // and asks for no S-meter.
    EXPECT_EQ(r.TickWire(), QStringList({"00 00 00 00 F7", "< FF"}));
    EXPECT_EQ(r.Caption(), "Start");
    EXPECT_FALSE(r.st.req.Scanning);
    EXPECT_TRUE(r.st.form1.cboScanRange.enabled);
}

// A refused start must leave no trace: one message, no pending tune, the range box still enabled,
// and a next tick with the same frames as one without a scan. Typed text that is not in the list
// does not count as a range, and neither does an unreadable start or a step below zero.
TEST(ScanTick, AScanThatCannotStartSendsNothing)
{
    const QStringList idle = IdleTick();
    const struct {
        const char* why;
        QStringList definition;  // of definition 1; empty: none stored
        const char* lastScanRange;
        const char* typed;  // into the box; nullptr: as loaded
    } cases[] = {
        {"empty store, text typed into the box", {}, "0", "x"},
        {"remembered range outside the list, text typed", {}, "25", "x"},
        {"start that is no frequency",
         {"Empty", "145.80000", "12.5", "FM", "bad start", "0", "0", "0", "0", "600"},
         "0",
         nullptr},
        {"negative step",
         {"145.60000", "145.80000", "-5", "FM", "bad step", "0", "0", "0", "0", "600"},
         "0",
         nullptr},
    };
    for (const auto& c : cases) {
        Scan r;
        r.t.store.Set("TARVIK", "Settings", "LastScanRange", c.lastScanRange);
        // Define loads the definitions itself. Without one the load has to be called here, or the
        // remembered range would not be taken from the store.
        if (!c.definition.isEmpty())
            r.Define(0, c.definition);
        else
            LoadScanDefinitions(r.app, 0);
        if (c.typed)
            r.st.form1.cboScanRange.caption = c.typed;
        // Messages from the loading are dropped, so the list below holds just the answer to the
        // start.
        r.t.prompter.boxes.clear();
        cmdStartStopScan_Click(r.app);
        EXPECT_EQ(r.t.prompter.Texts(), QStringList{"Select a valid scan range first"}) << c.why;
        EXPECT_FALSE(r.st.req.Scanning) << c.why;
        EXPECT_FALSE(r.st.tune.PendingTune) << c.why;
        EXPECT_EQ(r.Caption(), "Start") << c.why;
        EXPECT_TRUE(r.st.form1.cboScanRange.enabled) << c.why;
        EXPECT_EQ(r.TickWire(), idle) << c.why;
    }
}

// The S-meter reply holds letters where digits belong. The tick has to pass over it, keep the scan
// running and leave the poll timer on, since with the timer off no further tick would come.
TEST(ScanTick, AnFt450ReplyThatIsNoReadingEndsTheScanTickNormally)
{
    Scan r(RigModelId::FT450);
    r.Define(0, {"29.60000", "29.70000", "10", "FM", "10m", "0", "0", "0", "0", "100"});
    r.Sim<test::Ft450Sim>().replyTo.insert("SM0;", "SM0ab;");
    cmdStartStopScan_Click(r.app);
    for (int i = 0; i < 3; ++i) {
        r.ClearWire();
        r.Tick();
    }
    // This is the third tick. The start tick tuned 29.600 and stepped to 29.610, the second went
    // to 29.620, and this one goes to 29.630 MHz, which this radio takes in Hz.
    EXPECT_EQ(r.Text(), QStringList({"TX;", "< TX0;", "FA29630000;", "SM0;", "< SM0ab;"}));
    EXPECT_TRUE(r.TimerOn());
    EXPECT_TRUE(r.st.req.Scanning);
    EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
}

// The test is repeated with the click placed in the first event pass of the tick, then in the
// second and so on, until a pass comes too late. Wherever the click lands, the rest of the tick
// must neither pause the scan nor leave it running.
TEST(ScanTick, AStopClickedInsideAnyWaitOfTheTickLeavesTheScanStopped)
{
    // Every channel is free, so a scan still running at the check would pause.
    int pass = 1;
    for (bool clicked = true; clicked; ++pass) {
        Scan r;
        r.Define(0, kShortRange);
        r.StopOn(1);
        cmdStartStopScan_Click(r.app);
        // This tick pauses the scan, as the channel is free. The pause is needed so that the click
        // below is a resume and the tick under test includes the FM wait.
        r.Tick();
        cmdStartStopScan_Click(r.app);  // resume: the next tick also waits in FM
        ASSERT_EQ(r.Caption(), "Stop");
        // Once the check has paused the scan, a click is a resume: the waits are over.
        clicked = false;
        // The caption is read before the click, because the click changes it. If the tick has
        // fewer passes than asked for, the action does not run and clicked stays false.
        r.t.pump.AtPass(pass, [&r, &clicked] {
            clicked = r.Caption() == "Stop";
            cmdStartStopScan_Click(r.app);
        });
        r.Tick();
        // Leaving here skips the increment, so pass keeps the number of the first pass that came
        // too late. A value of 5 means that four passes were tried with success.
        if (!clicked)
            break;
        EXPECT_EQ(r.Caption(), "Start") << pass;
        EXPECT_FALSE(r.st.req.Scanning || r.st.scan.ScanPaused) << pass;
        EXPECT_TRUE(r.st.form1.cboScanRange.enabled) << pass;
    }
    // The status read, the tune, the FM wait and the S-meter wait.
    EXPECT_GE(pass, 5);
}
