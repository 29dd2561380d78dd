/*
 * Drives ReadSignalStatus against simulated radios and checks what one poll leaves behind: the
 * S-meter bar, the SignalPresent flag, the receive lamps and, for the FT-920, the meters window.
 * Each case sets the simulator's reading and the form's mode and threshold, polls, then compares
 * state and the frames sent. The threshold or the radio's squelch decides about a signal,
 * depending on mode and UseSquelch. Later tests cover bad replies, silence, a closed port and
 * recovery after a time-out, where the order of polls and clock steps matters.
 */
#include "rig/RigModel.h"
#include "rig/SignalStatus.h"
#include "support/FakeFormShape.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// The four receive lamps, as "SQL RX DCS DISC" with g(reen), w(hite), r(ed).
QString Lamps(const Form1Controls& f)
{
    // A colour outside these three becomes '?', which no expected string contains, so an
    // unexpected colour fails the comparison.
    auto c = [](const Ctl& l) {
        return l.back == Colours::Green   ? 'g'
               : l.back == Colours::White ? 'w'
               : l.back == Colours::Red   ? 'r'
                                          : '?';
    };
    return QString() + c(f.lblSQL) + c(f.lblRX) + c(f.lblDCS) + c(f.lblDISC);
}

// The bar ends at 31. The FT-817 family doubles its reading, 5 giving 10, and the FT-847 shows it
// as it is. The FT-450 divides by 8 with ties to even: 12 / 8 = 1.5 gives 2, 20 / 8 = 2.5 also
// gives 2, and 255 is held at 31.
TEST(ReadSignalStatus, EveryModelScalesItsReadingToTheBar)
{
    const struct {
        RigModelId model;
        int raw;
        int level;
        const char* request;  // the first frame or text sent
    } cases[] = {
        {RigModelId::FT817, 5, 10, "00 00 00 00 E7"},
        {RigModelId::FT817ND, 15, 30, "00 00 00 00 E7"},
        {RigModelId::FT897D, 1, 2, "00 00 00 00 E7"},
        {RigModelId::FT847, 31, 31, "00 00 00 00 E7"},
        {RigModelId::FT847, 3, 3, "00 00 00 00 E7"},
        {RigModelId::FT450, 24, 3, "SM0;"},
        {RigModelId::FT450, 255, 31, "SM0;"},
        {RigModelId::FT450, 4, 0, "SM0;"},
        {RigModelId::FT450, 12, 2, "SM0;"},
        {RigModelId::FT450, 20, 2, "SM0;"},
        {RigModelId::FRG100, 23, 10, "00 00 00 00 F7"},
        {RigModelId::FRG100, 255, 31, "00 00 00 00 F7"},
        {RigModelId::FT1000MP, 0x3F, 7, "00 00 00 00 F7"},
        {RigModelId::FT1000MP, 255, 31, "00 00 00 00 F7"},
        {RigModelId::FT920, 0x3F, 7, "00 00 00 00 F7"},
        {RigModelId::VR5000, 0x10, 0, "00 00 00 00 E7"},
        {RigModelId::VR5000, 0x3F, 31, "00 00 00 00 E7"},
        {RigModelId::VR5000, 0x40, 0, "00 00 00 00 E7"},
        {RigModelId::VR5000, 0x25, 18, "00 00 00 00 E7"},
    };
    for (const auto& c : cases) {
        SimRig r(c.model);
        const std::string name = std::string(ModelOf(c.model).name) + " " + std::to_string(c.raw);
        r.sim->smeter = c.raw;
        r.sim->squelchOpen = true;
        // USB keeps the open squelch out of the decision, so a level of 2 is no signal even though
        // the simulator reports the squelch open.
        r.st.form1.txtMode.caption = QStringLiteral("USB");
        r.st.form1.pbarGotSignal.value = 3;
        // No row expects 17, so a bar that was never written shows up as a failure.
        r.st.form1.pbarSmeter.value = 17;
        ReadSignalStatus(r.app);
        EXPECT_EQ(r.st.form1.pbarSmeter.value, c.level) << name;
        // Outside FM the threshold decides, a level at the threshold counting as a signal.
        EXPECT_EQ(r.st.rig.SignalPresent, c.level >= 3) << name;
        EXPECT_EQ(r.st.form1.lblSQL.back, c.level >= 3 ? Colours::White : Colours::Green) << name;
        // The FT-450 talks in text commands, the other models in binary frames listed as hex.
        const QStringList wire = ModelOf(c.model).IsFt450() ? r.Text() : r.Wire();
        EXPECT_EQ(wire.value(0), QString::fromLatin1(c.request)) << name;
    }
}

// In FM the squelch decides: SQL shows it open, RX whether a signal is accepted, DCS the tone
// match. An open squelch without a tone match still counts as a signal unless the decoder is on,
// which leaves SQL and RX both white. DISC is red when off centre, but white while transmitting or
// outside FM.
TEST(ReadSignalStatus, SquelchToneMatchAndDiscriminatorOfTheFt817FamilyAndFt847)
{
    const struct {
        RigModelId model;
        const char* mode;
        bool open, matched, centred, decoder, transmitting;
        bool signal;
        const char* lamps;  // SQL RX DCS DISC
    } cases[] = {
        {RigModelId::FT817, "FM", true, true, true, false, false, true, "wggg"},
        {RigModelId::FT817, "FM", false, true, true, false, false, false, "gwgg"},
        {RigModelId::FT817, "FMN", true, false, true, true, false, false, "wgwg"},  // the decoder cancels
        {RigModelId::FT817, "FM", true, false, true, false, false, true, "wgwg"},
        {RigModelId::FT857, "FM", true, true, false, false, false, true, "wggr"},
        {RigModelId::FT857, "FM", true, true, false, false, true, true, "wggw"},     // transmitting
        {RigModelId::FT847, "WFM", false, true, false, false, false, true, "wggw"},  // not FM: the level
        {RigModelId::FT847, "USB", true, true, true, false, false, true, "wggw"},
    };
    for (const auto& c : cases) {
        SimRig r(c.model);
        r.sim->smeter = 5;  // at the threshold outside FM
        r.sim->squelchOpen = c.open;
        r.sim->toneMatched = c.matched;
        r.sim->discCentred = c.centred;
        r.st.cfg.UseSquelch = true;
        r.st.tune.TargetDec = c.decoder ? QStringLiteral("1") : QStringLiteral("0");
        // The poll takes transmitting from the lamp's colour, so setting the lamp is enough here.
        r.st.form1.lblTX.back = c.transmitting ? Colours::Red : Colours::White;
        r.st.form1.txtMode.caption = QString::fromLatin1(c.mode);
        // The same raw 5 lands exactly on each threshold: the FT-847 shows 5, the FT-817 family 5
        // * 2 = 10.
        r.st.form1.pbarGotSignal.value = c.model == RigModelId::FT847 ? 5 : 10;
        ReadSignalStatus(r.app);
        EXPECT_EQ(r.st.rig.SignalPresent, c.signal) << c.mode << c.open << c.matched;
        EXPECT_EQ(Lamps(r.st.form1), QString::fromLatin1(c.lamps)) << c.mode << c.open << c.matched;
    }
}

TEST(ReadSignalStatus, WithoutUseSquelchTheThresholdDecidesInFm)
{
    SimRig r(RigModelId::FT817);
    // Raw 1 gives level 2, below the threshold of 3, although the squelch is open; raw 2 gives
    // level 4 and passes.
    r.sim->smeter = 1;
    r.sim->squelchOpen = true;
    r.st.cfg.UseSquelch = false;
    r.st.form1.txtMode.caption = QStringLiteral("FM");
    r.st.form1.pbarGotSignal.value = 3;
    ReadSignalStatus(r.app);
    EXPECT_FALSE(r.st.rig.SignalPresent);
    r.sim->smeter = 2;
    ReadSignalStatus(r.app);
    EXPECT_TRUE(r.st.rig.SignalPresent);
}

TEST(ReadSignalStatus, Ft450BusyFlagDecidesInFm)
{
    for (bool busy : {true, false}) {
        SimRig r(RigModelId::FT450);
        // With the level at 0, the busy reply is what makes the difference between the two runs.
        r.sim->smeter = 0;
        r.sim->squelchOpen = busy;
        r.st.cfg.UseSquelch = true;
        r.st.form1.txtMode.caption = QStringLiteral("FM");
        // Starts green so that the change to white can be seen; a lamp that was already white
        // would prove nothing.
        r.st.form1.lblDCS.back = Colours::Green;
        ReadSignalStatus(r.app);
        EXPECT_EQ(r.Text(), (QStringList{"SM0;", "< SM0000;", "BY;", busy ? "< BY10;" : "< BY00;"}));
        EXPECT_EQ(r.st.rig.SignalPresent, busy);
        EXPECT_EQ(r.st.form1.lblDCS.back, Colours::White);
    }
}

// A bad S-meter reply leaves the bar at 7. A bad busy reply comes after the bar was written, so
// the bar shows 200 / 8 = 25, yet no signal is reported although 25 exceeds the threshold. Either
// way a resync is left pending, and neither an exception nor a message box reaches the operator.
TEST(ReadSignalStatus, Ft450RepliesThatAreNoReadingChangeNothing)
{
    const struct {
        const char* query;
        const char* reply;
        bool barKept;
    } cases[] = {
        {"SM0;", "SM0ab;", true},
        {"SM0;", "SM01;", true},
        {"SM0;", "BY10;", true},
        {"BY;", "SM0200;", false},
    };
    for (const auto& c : cases) {
        SimRig r(RigModelId::FT450);
        r.sim->smeter = 200;
        r.Sim<Ft450Sim>().replyTo.insert(QString::fromLatin1(c.query), QString::fromLatin1(c.reply));
        r.st.form1.pbarSmeter.value = 7;
        r.st.form1.pbarGotSignal.value = 3;
        EXPECT_NO_THROW(ReadSignalStatus(r.app));
        EXPECT_FALSE(r.st.rig.SignalPresent) << c.reply;
        EXPECT_TRUE(r.st.link.ReceiveResyncPending) << c.reply;
        EXPECT_EQ(r.st.form1.pbarSmeter.value, c.barKept ? 7 : 25) << c.reply;
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
    }
}

TEST(ReadSignalStatus, TheExtraDelayIsWaitedOnceWithTheSmeterDelay)
{
    SimRig r(RigModelId::FT817);
    r.st.form1.sldSmeterDelay.value = 50;
    r.st.form1.sldExtra.value = 200;
    // The pending mark adds the extra delay to one wait, 50 + 200 = 250 ms, and is cleared by it,
    // so the next poll waits 50 ms again.
    r.st.rig.SmeterExtraDelayPending = true;
    ReadSignalStatus(r.app);
    EXPECT_EQ(r.t.pump.sleeps.value(0), 250);
    EXPECT_FALSE(r.st.rig.SmeterExtraDelayPending);
    // Emptied so that the first entry belongs to the second poll.
    r.t.pump.sleeps.clear();
    ReadSignalStatus(r.app);
    EXPECT_EQ(r.t.pump.sleeps.value(0), 50);
}

TEST(ReadSignalStatus, AFailedReadingMeansNoSignalAndKeepsTheLamps)
{
    // Silence, and a port closed during the S-meter pause: its zero byte is no reading.
    for (bool closes : {false, true}) {
        SimRig r(RigModelId::FT817);
        r.st.cfg.UseSquelch = true;
        r.st.form1.txtMode.caption = QStringLiteral("FM");
        // Starts true, so the poll itself has to withdraw the signal; the bar and lamps likewise
        // start at values that would show a repaint.
        r.st.rig.SignalPresent = true;
        r.st.form1.pbarSmeter.value = 12;
        r.st.form1.lblSQL.back = Colours::Red;
        r.st.form1.lblRX.back = Colours::Red;
        r.st.form1.lblDCS.back = Colours::Red;
        r.st.form1.lblDISC.back = Colours::Red;
        if (closes)
            r.t.pump.AtPass(1, [&r] { r.t.cat.Close(); });
        else
            r.sim->answer = Answer::Silent;
        ReadSignalStatus(r.app);
        EXPECT_FALSE(r.st.rig.SignalPresent) << closes;
        EXPECT_EQ(r.st.form1.pbarSmeter.value, 12) << closes;
        EXPECT_EQ(Lamps(r.st.form1), QStringLiteral("rrrr")) << closes;
        // Silence is a time-out and raises the communication error; a port closed during the wait
        // ends the reading without one.
        EXPECT_EQ(r.st.link.CommError, !closes);
    }
}

TEST(ReadSignalStatus, Ft920FillsTheMetersWindowBesideTheMainWindow)
{
    SimRig r(RigModelId::FT920);
    auto& sim = r.Sim<Ft920Sim>();
    // Meter i holds 10 * i + 5, so a number in the window tells its source: 45 is meters[4], 145
    // is meters[14].
    for (int i = 0; i < 16; ++i)
        sim.meters[i] = static_cast<uint8_t>(10 * i + 5);
    sim.smeter = 80;
    FakeFormShape meters;
    meters.geometry = QRect(0, 0, 200, 300);
    r.t.up.metersShape = &meters;
    r.t.up.form1.geometry = QRect(100, 50, 1000, 700);
    r.st.main.MetersWindowShown = true;
    r.st.main.MetersDockedLeft = false;
    // The second request's reply never comes.
    auto answer = r.t.cat.OnWrite;
    // The simulator's own handler was copied beforehand, because this assignment replaces it; the
    // copy forwards the other frames and is put back later.
    r.t.cat.OnWrite = [answer](const QByteArray& b) {
        if (b != QByteArray::fromHex("00000001F7"))
            answer(b);
    };
    ReadSignalStatus(r.app);
    const FrmMetersControls& w = r.st.tools.frmMeters;
    EXPECT_EQ(r.st.form1.pbarSmeter.value, 10);
    EXPECT_EQ(w.ALC.pbar.value, 15);
    EXPECT_EQ(w.ALC.lbl.caption, QStringLiteral("15"));
    EXPECT_EQ(w.VLT.pbar.value, 25);
    EXPECT_EQ(w.AMP.lbl.caption, QStringLiteral("35"));
    // FWD and SQL depend on replies after the first, so they stay at 0 while ALC, VLT and AMP are
    // already filled.
    EXPECT_EQ(w.FWD.pbar.value, 0);
    EXPECT_EQ(w.SQL.lbl.caption, QStringLiteral("0"));
    // Docked right, the window starts at the main window's right edge, 100 + 1000 = 1100, and
    // takes its top; its own size is kept.
    EXPECT_EQ(meters.geometry, QRect(1100, 50, 200, 300));
    // The unanswered second request ends the series, so the remaining two are not sent.
    EXPECT_EQ(r.Wire().filter(QStringLiteral("F7")).size(), 2);

    // All four requests answered, docked on the left. The reply given up on may
    // still come: until it is taken for lost, and three exchanges came clean
    // after that, no reply is a reading. It is taken for lost at the third
    // clean exchange since the time-out, which starts the run again; an S-meter
    // reply that is no reading ends the request, so each poll is one exchange.
    r.t.cat.OnWrite = answer;
    r.st.main.MetersDockedLeft = true;
    ReadSignalStatus(r.app);
    r.t.clock.now += 1500;
    for (int poll = 0; poll < 4; ++poll)
        ReadSignalStatus(r.app);
    // The simulator still reads 80, which also gives 10, so the bar alone proves little here; the
    // empty FWD and the window still on the right show that nothing was accepted.
    EXPECT_EQ(r.st.form1.pbarSmeter.value, 10);
    EXPECT_EQ(w.FWD.pbar.value, 0);
    EXPECT_EQ(meters.geometry, QRect(1100, 50, 200, 300));
    // A new reading, 120 / 8 = 15, tells an accepted reply apart from the bar's old 10.
    sim.smeter = 120;
    ReadSignalStatus(r.app);
    EXPECT_EQ(r.st.form1.pbarSmeter.value, 15);
    EXPECT_EQ(w.FWD.pbar.value, 45);
    EXPECT_EQ(w.PCH.lbl.caption, QStringLiteral("75"));
    EXPECT_EQ(w.SQL.pbar.value, 95);
    EXPECT_EQ(w.LPF.pbar.value, 115);
    EXPECT_EQ(w.NR.pbar.value, 125);
    EXPECT_EQ(w.DSC.lbl.caption, QStringLiteral("145"));
    // Docked left, the window ends at the main window's left edge: 100 - 200 = -100.
    EXPECT_EQ(meters.geometry, QRect(-100, 50, 200, 300));
}

}  // namespace
