/*
 * Raises requests as the buttons do, runs poll ticks by hand against a simulated radio, and checks
 * which frames leave in which tick and what becomes of requests that cannot be served. Handlers
 * and tick meet only in the program state: a handler sets a flag, and a later tick takes it down
 * and sends. The outcome therefore depends on the order of clicks, connect and ticks, and the
 * tests spell that order out. OnRig can also start switched off, for clicks made before Start
 * connects.
 */
#include "mainwindow/PollTick.h"
#include "mainwindow/RigButtons.h"
#include "mainwindow/Transmit.h"
#include "mainwindow/TuningControls.h"
#include "rig/RuntimeError.h"
#include "rig/ToneShiftPtt.h"
#include "support/RigFixture.h"
#include "ui/Form1Input.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Switched on to a simulated radio, its wire cleared; ticks without a status
// poll, so that the wire holds what the requests sent.
struct OnRig : OffRig {
    explicit OnRig(RigModelId model, bool on = true) : OffRig(model)
    {
        st.cfg.PollingDelay = 99;
        st.form1.chkTransmitEnable.value = 1;
        t.up.splitClick = [this] { chkSplit_Click(app); };
        if (on)
            Start();
    }
    void Start()
    {
        SwitchOn();
        ClearWire();
    }
    void Tick() { tmrPollInterval_Timer(app); }
    // Counts wire entries equal to the whole frame, so a frame that merely contains it does not
    // count.
    int Count(const char* frame) const { return Wire().count(QString::fromLatin1(frame)); }
};

}  // namespace

TEST(RigRequestsTick, TunerStartsClickedWhileOffNeverTransmitLater)
{
    OnRig ft450(RigModelId::FT450, false);
    cmd450Tune_Click(ft450.app);
    ft450.Start();
    // Several ticks, so that a start held back past the first one would show as well.
    for (int i = 0; i < 3; ++i)
        ft450.Tick();
    EXPECT_FALSE(ft450.Text().contains("AC002;"));
    // Connected, the click goes out in the next tick.
    cmd450Tune_Click(ft450.app);
    ft450.Tick();
    EXPECT_EQ(ft450.Text().count("AC002;"), 1);

    OnRig ft920(RigModelId::FT920, false);
    // The tuner shows in, so only the missing connection can stop the click.
    ft920.st.form1.cmdFT920Tuner.back = Colours::LightGreen;
    cmdFT920StartTune_Click(ft920.app);
    ft920.Start();
    for (int i = 0; i < 3; ++i)
        ft920.Tick();
    EXPECT_EQ(ft920.Count("00 00 00 00 82"), 0);
    EXPECT_EQ(ft920.Sim<Ft920Sim>().tuneCycles, 0);
}

TEST(RigRequestsTick, Vr5000ToggleToAnUntunedReceiverTakesTheTunedChannel)
{
    OnRig r(RigModelId::VR5000, false);
    // The frequencies checked below rest on this default: 145.575 MHz is 14557500 in units of 10
    // Hz.
    ASSERT_EQ(r.st.cfg.VR5000LastFreqMode, "145.575f");
    r.Start();  // the connect asks the tick to go to the last frequency and mode
    r.Tick();
    EXPECT_EQ(r.sim->freq, 14557500);
    r.ClearWire();
    cmdVFOtoggle_Click(r.app);
    r.Tick();
    // This model takes the frequency in binary: hex 00DE213C is 14557500. The all-zero frame would
    // tune the second receiver to nothing.
    EXPECT_TRUE(r.Wire().contains("00 DE 21 3C 31")) << r.Wire().join('|').toStdString();
    EXPECT_EQ(r.Count("00 00 00 00 31"), 0);
    EXPECT_EQ(r.sim->freqB, 14557500);
    EXPECT_FALSE(r.st.cfg.VR5000LastFreqMode.startsWith(QLatin1String(".00000")));
}

TEST(RigRequestsTick, ASplitClickDuringTheAcknowledgementIsServedNextTick)
{
    OnRig r(RigModelId::FT817);
    Ctl& box = r.st.form1.chkSplit;
    SetCheckBox(box, true, [&r] { chkSplit_Click(r.app); });
    bool clicked = false;
    // Runs while the tick waits for the radio's answer, and clicked keeps it to a single click.
    // The frame needs its explicit length of 5 because it begins with zero bytes.
    r.t.pump.OnProcessEvents = [&] {
        // The operator unticks the box while the radio acknowledges split on.
        if (!clicked && !r.t.cat.writes.isEmpty() && r.t.cat.writes.last() == QByteArray("\0\0\0\0\x02", 5)) {
            clicked = true;
            SetCheckBox(box, false, [&r] { chkSplit_Click(r.app); });
        }
    };
    r.Tick();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 02", "< 00"}));
    // Holds only if the tick takes the flag down before it waits; clearing it afterwards would
    // wipe out the second click.
    EXPECT_TRUE(r.st.req.PendingSplit);
    r.ClearWire();
    r.Tick();
    EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 82", "< 00"}));
    EXPECT_FALSE(r.sim->split);
}

TEST(RigRequestsTick, ASplitMemoryWithTheBoxTickedSwitchesSplitOnInTheNextTick)
{
    OnRig r(RigModelId::FT817);
    // Set without the handler, so no split request is pending when the memory is tuned.
    r.st.form1.chkSplit.value = 1;
    TuneTarget& tt = r.st.tune;
    tt.SplitTxFreq = 14500000;
    tt.SplitTxMode = QStringLiteral("FM");
    tt.SplitRxFreq = 14560000;
    tt.SplitRxMode = QStringLiteral("FM");
    tt.PendingSplitMemory = true;
    r.Tick();
    EXPECT_EQ(r.Count("00 00 00 00 02"), 0);
    r.ClearWire();
    r.Tick();
    EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 02", "< 00"}));
    EXPECT_TRUE(r.sim->split);
}

TEST(RigRequestsTick, AGoToTooLargeForAFrequencyLeavesPollingRunning)
{
    OnRig r(RigModelId::FT817);
    r.st.form1.txtGoToFreq.caption = QStringLiteral("99999999999");
    cmdGoToFreq_Click(r.app);
    r.Tick();
    // The conversion fails first, then the range check refuses the value. Neither ends the tick
    // with an error, so the timer keeps running.
    EXPECT_EQ(r.t.prompter.Texts(),
              (QStringList{"Error converting from string 99999999999",
                           "You have entered a GoTo frequency outside the range of the rig - please retry"}));
    EXPECT_TRUE(r.Wire().isEmpty());
    EXPECT_TRUE(r.TimerOn());
}

TEST(RigRequestsTick, AVfoToggleRaisedWithATransmitIsNotServedWhileTransmitting)
{
    OnRig r(RigModelId::FT817);
    cmdTxRx_Click(r.app);
    cmdVFOtoggle_Click(r.app);
    ASSERT_TRUE(r.st.req.PendingPttOn && r.st.req.PendingVfoToggle);
    r.Tick();
    EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 08", "< 00"}));
    // The toggle is dropped and not kept, so the VFO does not change by itself once the radio
    // receives again.
    EXPECT_FALSE(r.st.req.PendingVfoToggle);
    EXPECT_TRUE(r.sim->transmitting);
    EXPECT_FALSE(r.sim->onB);
}

TEST(RigRequestsTick, AnErrorInTheTickDropsATransmitStillWaiting)
{
    OnRig r(RigModelId::FT817);
    // With "Y" the click raises the CAT port's RTS line at once, and that line must drop when the
    // tick fails.
    r.st.cfg.TXRXcontrolsRTS = QStringLiteral("Y");
    cmdTxRx_Click(r.app);
    ASSERT_TRUE(r.t.cat.RtsLine());
    r.t.up.releaseControl = [] { throw RuntimeError(ErrorCode::Overflow); };
    r.st.req.PendingOpenConverter = true;  // its row fails
    r.Tick();
    EXPECT_FALSE(r.t.cat.RtsLine());
    EXPECT_EQ(r.st.form1.cmdTxRx.caption, "tx/RX");
    // An error that breaks off the tick stops the timer, unlike the refused GoTo above.
    EXPECT_FALSE(r.TimerOn());
}
