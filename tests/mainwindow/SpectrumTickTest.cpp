#include "mainwindow/OptionMenuClicks.h"
#include "mainwindow/PollTick.h"
#include "mainwindow/StatusPoll.h"
#include "memories/Spectrum.h"
#include "support/RigFixture.h"
#include "support/SpectrumBoxes.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::OffRig;

namespace {

// An FT-817 switched on, polled on every tick without S-meter waits, its S-meter
// reading 5 (10 on the bar); the paused sweep's status poll is the real one.
struct Swept : OffRig {
    Swept() : OffRig(RigModelId::FT817)
    {
        st.form1.sldSmeterDelay.value = 0;
        st.cfg.PollingDelay = 0;
        SwitchOn();
        sim->smeter = 5;
        t.up.statusUpdate = [this] { PerformStatusUpdate(app); };
        ClearWire();
    }
    QStringList Tick()
    {
        ClearWire();
        tmrPollInterval_Timer(app);
        return Wire();
    }
};

const QStringList kStatusPoll = {"00 00 00 00 03", "< 14 50 00 00 00", "00 00 00 00 F7",
                                 "< FF",           "00 00 00 00 E7",   "< 85"};

QStringList Point(const char* frame)
{
    return {QString::fromLatin1(frame), "< 00", "00 00 00 00 E7", "< 85"};
}

TEST(SpectrumTick, AStartIsServedAfterThePollAndItsFirstPointInTheSameTick)
{
    Swept r;
    ASSERT_EQ(r.Tick(), kStatusPoll);
    cmdStartSpectrum_Click(r.app);
    const QStringList start = {"8A 00 00 00 0A", "< 00", "14 50 00 00 01", "< 00"};
    EXPECT_EQ(r.Tick(), kStatusPoll + start + Point("14 50 00 00 01"));
    EXPECT_TRUE(r.st.req.SpectrumRunning);
    EXPECT_TRUE(r.TimerOn());
    // From now on a tick measures one point and polls nothing.
    EXPECT_EQ(r.Tick(), Point("14 50 00 50 01"));
    EXPECT_EQ(r.st.scan.Plot.lines,
              (std::vector<SpectrumLine>{{0, 10, {128, 255, 255}}, {1, 10, {128, 255, 255}}}));
    // While sweeping the On/Off box cannot be switched off.
    EXPECT_FALSE(r.st.form1.chkOnOff.enabled);
    r.SwitchOff();
    EXPECT_TRUE(r.st.form1.chkOnOff.Checked());
}

TEST(SpectrumTick, AClickPausesTheSweepTheReleaseTunesThereAndResumeGoesOn)
{
    Swept r;
    cmdStartSpectrum_Click(r.app);
    r.Tick();
    r.Tick();  // points 145.0000 and 145.0005 MHz
    picSpectrum_MouseDown(r.app, MouseButton::Left, 0, 10);
    r.t.pointer.held = true;
    // Held: nothing is polled or measured.
    EXPECT_TRUE(r.Tick().isEmpty());
    r.t.pointer.held = false;
    picSpectrum_MouseUp(r.app);
    // Released: the paused sweep's poll tunes to the clicked column, then reads the radio back.
    EXPECT_EQ(r.Tick(), QStringList({"14 50 05 00 01", "< 00", "00 00 00 00 03", "< 14 50 05 00 00",
                                     "00 00 00 00 F7", "< FF", "00 00 00 00 E7", "< 85"}));
    EXPECT_FALSE(r.st.scan.PendingSpectrumTune);
    EXPECT_EQ(r.st.form1.txtSpectrumFreq.caption, QStringLiteral("145.005.00"));
    EXPECT_EQ(r.st.form1.sldFrequency.value, 50);
    EXPECT_EQ(r.sim->freq, 14500500);
    // Paused, each tick polls the radio.
    EXPECT_EQ(r.Tick(), (QStringList{"00 00 00 00 03", "< 14 50 05 00 00", "00 00 00 00 F7", "< FF",
                                     "00 00 00 00 E7", "< 85"}));
    cmdSpectrumResume_Click(r.app);
    EXPECT_EQ(r.Tick(), Point("14 50 01 00 01"));
    EXPECT_EQ(r.st.scan.SpectrumColumn, 3);

    // Finish: the next ticks poll again, and the next tune resends the tone.
    cmdStopSpectrum_Click(r.app);
    EXPECT_EQ(r.Tick(), (QStringList{"00 00 00 00 03", "< 14 50 01 00 00", "00 00 00 00 F7", "< FF",
                                     "00 00 00 00 E7", "< 85"}));
    EXPECT_TRUE(r.st.tune.LastToneKey.isEmpty());
}

TEST(SpectrumTick, AClickOnAColumnOfAnOffGridSweepTunesWhatThatColumnMeasured)
{
    Swept r;
    test::TypeSpectrumBoxes(r.st, "145.00030", "0.5", "10");
    cmdStartSpectrum_Click(r.app);
    r.Tick();
    EXPECT_EQ(r.Tick(), Point("14 50 00 50 01"));
    picSpectrum_MouseDown(r.app, MouseButton::Left, 0, 1);
    picSpectrum_MouseUp(r.app);
    EXPECT_EQ(r.Tick(), QStringList({"14 50 00 50 01", "< 00", "00 00 00 00 03", "< 14 50 00 50 00",
                                     "00 00 00 00 F7", "< FF", "00 00 00 00 E7", "< 85"}));
    EXPECT_EQ(r.st.form1.txtSpectrumFreq.caption, QStringLiteral("145.000.50"));
}

TEST(SpectrumTick, AButtonWhoseReleaseWentElsewhereIsReleasedByTheTick)
{
    const struct {
        const char* what;
        bool sweep;
        bool held;  // as the platform reports the mouse
        QStringList wire;
    } cases[] = {
        {"no sweep, still held", false, true, {}},
        {"no sweep, released elsewhere", false, false, kStatusPoll},
        {"paused sweep, still held", true, true, {}},
        {"paused sweep, released elsewhere: the click is tuned", true, false,
         QStringList({"14 50 05 00 01", "< 00", "00 00 00 00 03", "< 14 50 05 00 00", "00 00 00 00 F7",
                      "< FF", "00 00 00 00 E7", "< 85"})},
    };
    for (const auto& c : cases) {
        Swept r;
        if (c.sweep) {
            cmdStartSpectrum_Click(r.app);
            r.Tick();
        }
        picSpectrum_MouseDown(r.app, MouseButton::Left, 0, 10);
        // A box opened while the button was held took its release.
        r.t.pointer.held = c.held;
        EXPECT_EQ(r.Tick(), c.wire) << c.what;
        EXPECT_EQ(r.st.scan.SpectrumMouseHeld, c.held) << c.what;
        EXPECT_EQ(r.st.scan.SpectrumButtonDown, c.held) << c.what;
    }
}

TEST(SpectrumTick, AClickLeftOverIsNeverTunedLater)
{
    using Step = void (*)(Swept&);
    const Step resume = [](Swept& r) {
        cmdSpectrumResume_Click(r.app);
        r.Tick();
    };
    const Step restart = [](Swept& r) {
        cmdStartSpectrum_Click(r.app);
        r.Tick();
    };
    const Step finish = [](Swept& r) { cmdStopSpectrum_Click(r.app); };
    // Pauses the sweep again without a click of its own.
    const Step rightPress = [](Swept& r) {
        picSpectrum_MouseDown(r.app, MouseButton::Right, 0, 3);
        picSpectrum_MouseUp(r.app);
    };
    const struct {
        const char* what;
        Step first;  // what follows the click, if anything
        Step then;
    } cases[] = {
        {"finish", nullptr, finish},
        {"resume, finish", resume, finish},
        {"a new start, finish", restart, finish},
        {"resume, a right press", resume, rightPress},
        {"a new start, a right press", restart, rightPress},
    };
    for (const auto& c : cases) {
        Swept r;
        r.st.cfg.PollingDelay = 99;  // the paused sweep's poll never comes to the click
        cmdStartSpectrum_Click(r.app);
        r.Tick();
        picSpectrum_MouseDown(r.app, MouseButton::Left, 0, 10);
        picSpectrum_MouseUp(r.app);
        EXPECT_TRUE(r.Tick().isEmpty()) << c.what;
        if (c.first)
            c.first(r);
        c.then(r);
        EXPECT_FALSE(r.st.scan.PendingSpectrumTune) << c.what;
        const Frequency before = r.sim->freq;
        mnuPollingUpdateNow_Click(r.app);
        // One poll, which reads the radio where it stands and tunes nothing.
        const QString digits = QStringLiteral("%1").arg(before, 8, 10, QLatin1Char('0'));
        QStringList poll = kStatusPoll;
        poll[1] = QStringLiteral("< %1 %2 %3 %4 00")
                      .arg(digits.mid(0, 2), digits.mid(2, 2), digits.mid(4, 2), digits.mid(6, 2));
        EXPECT_EQ(r.Tick(), poll) << c.what;
        EXPECT_EQ(r.sim->freq, before) << c.what;
    }
}

}  // namespace
