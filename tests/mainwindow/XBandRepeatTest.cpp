/*
 * Runs the cross-band repeater logic against a simulated FT-847 and compares the exact frames on
 * the wire. cmdStart_Click sends the set-up frames around a message box; after that a Turn sends a
 * status poll and waits for its reply in the message pump. Enough quiet replies swap the transmit
 * and receive sides, and Stop or Exit ends the run with one SAT off frame. Since Run loops until
 * the run is over, tests register their clicks beforehand with AtPass, which fires them inside a
 * poll's wait. Wire mixes sent frames with replies, the latter marked by a leading <.
 */
#include "mainwindow/XBandRepeat.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::Ft847Sim;
using tarvik::test::SimRig;

namespace {

const QString kSetUp[] = {"00 00 00 00 00", "00 00 00 00 4E"};
const QString kPoll = QStringLiteral("00 00 00 00 E7");
// Bit 7 of the status reply set means a quiet channel: 80 and FF count as quiet, 7F and 00 as a
// signal.
const QString kQuiet = QStringLiteral("< 80");
const QString kSatOff = QStringLiteral("00 00 00 00 8E");

// A connected FT-847 and the repeater window's logic, loaded.
struct Repeater {
    explicit Repeater(const char* vhf = nullptr, const char* uhf = nullptr)
    {
        // Settings go into the store before Form_Load reads them; nullptr leaves the key unset,
        // which gives the default without a message.
        if (vhf)
            rig.t.store.Set("TARVIK", "Settings", "VHFfreq", vhf);
        if (uhf)
            rig.t.store.Set("TARVIK", "Settings", "UHFfreq", uhf);
        // An earlier tune left its bytes in the shared command buffer.
        rig.st.link.CmdBytes = {0x07, 0x10, 0x00, 0x00, 0x01};
        x.Form_Load();
    }
    Ft847Sim& sim() { return rig.Sim<Ft847Sim>(); }
    // Starts and runs turns until the run ends (at most `turns` of them).
    int Run(int turns = 500)
    {
        // A run that never ends returns the turn limit, so the test does not hang; a refused Start
        // returns 0.
        x.cmdStart_Click();
        int n = 0;
        while (x.Running() && n < turns) {
            x.Turn();
            ++n;
        }
        return n;
    }
    // The frames written after the set-up, with the replies read.
    QStringList AfterSetUp() const { return rig.Wire().mid(6); }

    // Declaration order matters: x is built from rig.app and f refers to controls inside x, so rig
    // must come first and f last.
    SimRig rig{RigModelId::FT847};
    XBandRepeater x{rig.app};
    FrmXBandRepeatControls& f = x.Controls();
};

QStringList Repeat(const QStringList& turn, int n)
{
    QStringList all;
    for (int i = 0; i < n; ++i)
        all += turn;
    return all;
}

}  // namespace

TEST(XBandRepeat, LoadShowsTheStoredFrequenciesAndTheHelp)
{
    // Stored values count in steps of 10 Hz: 14612500 is 146.125 MHz.
    Repeater r("14612500", "43950000");
    EXPECT_EQ(r.f.caption, "FT-847 X-Band Repeater");
    EXPECT_EQ(r.f.txtVfoA.caption, "146.125.00");
    EXPECT_EQ(r.f.txtVFOB.caption, "439.500.00");
    EXPECT_EQ(r.f.txtVfoA.back, Colours::White);
    EXPECT_EQ(r.f.Slider1.value, 30);
    EXPECT_EQ(
        r.f.Label1.caption,
        "This form enables you to use your FT-847 as a cross-band repeater.\r\n\r\n"
        "First choose your two frequencies, one VHF and the other UHF. Click the Start button and follow "
        "the \r\non-screen instruction regarding menu item 41. The program halts switching when the "
        "squelch is lifted \r\nby an incoming signal. The program then waits for loss of signal and "
        "resumes monitoring.");
    EXPECT_EQ(r.rig.st.cfg.VHFfreq, 14612500);
    EXPECT_EQ(r.rig.st.rig.LastShownFrequency, 43950000);
    EXPECT_TRUE(r.rig.t.up.messages.isEmpty());
}

TEST(XBandRepeat, StartSendsTheSetUpFramesAroundTheMenuPrompt)
{
    Repeater r;
    QStringList beforePrompt;
    // Taken while the box is open, to prove that only the two kSetUp frames go out before the user
    // confirms the menu setting.
    r.rig.t.prompter.WhileOpen = [&](const tarvik::test::MsgBoxCall&) { beforePrompt = r.rig.Wire(); };
    r.sim().squelchOpen = true;
    // Stop comes during the third poll's wait; that poll's reply is still read before SAT off goes
    // out, hence three polls on the wire.
    r.rig.t.pump.AtPass(3, [&] { r.x.cmdStop_Click(); });
    r.Run();
    EXPECT_EQ(beforePrompt, QStringList(std::begin(kSetUp), std::end(kSetUp)));
    ASSERT_EQ(r.rig.t.prompter.boxes.size(), 1);
    EXPECT_EQ(r.rig.t.prompter.boxes[0].text, "Set menu 41 X-RPT to ON, then click OK");
    EXPECT_EQ(r.rig.t.prompter.boxes[0].buttons, MsgButtons::Ok);
    // The last byte is the command: 21 and 27 set the transmit side, 11 and 17 the receive side.
    // Six frames precede the first poll, which is the count AfterSetUp skips.
    EXPECT_EQ(r.rig.Wire(),
              (QStringList{kSetUp[0], kSetUp[1], "14 50 00 00 21", "43 30 00 00 11", "08 00 00 00 27",
                           "08 00 00 00 17", kPoll, "< 00", kPoll, "< 00", kPoll, "< 00", kSatOff}));
    EXPECT_EQ(r.sim().log, (QStringList{"cat on", "sat on", "sat tx 14500000", "sat rx 43300000",
                                        "sat tx mode 08", "sat rx mode 08", "sat off"}));
    EXPECT_EQ(r.f.txtVfoA.back, Colours::White);
    EXPECT_EQ(r.f.txtVFOB.back, Colours::White);
    EXPECT_TRUE(r.f.cmdStart.enabled);
}

TEST(XBandRepeat, StoredFrequenciesOutsideTheBandGiveTheDefault)
{
    // Band edges are valid: 14400000, 14800000 and 45000000 pass with no message. Trailing
    // letters, as in 14500000abc, make the whole text invalid instead of being cut off, and a
    // value out of band falls back to the default, not to the nearest edge: 14850000 gives
    // 14500000.
    const struct {
        const char* vhf;
        const char* uhf;
        const char* vhfFrame;
        const char* uhfFrame;
        int messages;
    } cases[] = {
        {"0", nullptr, "14 50 00 00 21", "43 30 00 00 11", 1},
        {"abc", nullptr, "14 50 00 00 21", "43 30 00 00 11", 1},
        {"10000000", nullptr, "14 50 00 00 21", "43 30 00 00 11", 1},
        {"14850000", nullptr, "14 50 00 00 21", "43 30 00 00 11", 1},
        {"14500000abc", nullptr, "14 50 00 00 21", "43 30 00 00 11", 1},
        {"99999999999", nullptr, "14 50 00 00 21", "43 30 00 00 11", 1},
        {"14400000", nullptr, "14 40 00 00 21", "43 30 00 00 11", 0},
        {"14800000", "45000000", "14 80 00 00 21", "45 00 00 00 11", 0},
        {nullptr, "0", "14 50 00 00 21", "43 30 00 00 11", 1},
        {"", "42999999", "14 50 00 00 21", "43 30 00 00 11", 2},
    };
    for (const auto& c : cases) {
        Repeater r(c.vhf, c.uhf);
        const QString what = QStringLiteral("%1/%2").arg(c.vhf, c.uhf);
        r.rig.t.pump.AtPass(1, [&] { r.x.cmdStop_Click(); });
        r.Run();
        const QStringList wire = r.rig.Wire();
        ASSERT_GE(wire.size(), 6) << what.toStdString();
        EXPECT_EQ(wire[2], c.vhfFrame) << what.toStdString();
        EXPECT_EQ(wire[3], c.uhfFrame) << what.toStdString();
        // Reported once, though it was read at load and again at Start; nothing written.
        EXPECT_EQ(r.rig.t.up.messages.size(), c.messages) << what.toStdString();
        EXPECT_TRUE(r.rig.t.store.writes.isEmpty()) << what.toStdString();
    }
    Repeater r("abc");
    EXPECT_EQ(
        r.rig.t.up.messages,
        QStringList{"The stored VHFfreq \"abc\" is not a frequency of 144 - 148 MHz: 145.000.00 is used"});
    EXPECT_EQ(r.f.txtVfoA.caption, "145.000.00");
}

TEST(XBandRepeat, DigitButtonsStepWithinTheBand)
{
    // The index picks the digit from the left, so a step is 10 to the power 7 - index: index 3
    // adds 10000, which takes 14795000 to 14805000, past the band, and is refused, while index 4
    // adds 1000 and lands exactly on the edge of 14800000. An unusable stored value is replaced by
    // the default before the step: 0 with index 2 becomes 14500000 + 100000 = 14600000.
    const struct {
        const char* stored;
        XBandSide side;
        bool plus;
        int index;
        const char* after;  // nullptr: refused with a beep
        const char* shown;
    } cases[] = {
        {"14795000", XBandSide::Vhf, true, 3, nullptr, nullptr},
        {"14799000", XBandSide::Vhf, true, 4, "14800000", "148.000.00"},
        {"14400000", XBandSide::Vhf, false, 7, nullptr, nullptr},
        {"14400001", XBandSide::Vhf, false, 7, "14400000", "144.000.00"},
        {"14500000", XBandSide::Vhf, true, 0, nullptr, nullptr},
        {"14500000", XBandSide::Vhf, true, 6, "14500010", "145.000.10"},
        {"0", XBandSide::Vhf, true, 2, "14600000", "146.000.00"},
        {"abc", XBandSide::Vhf, false, 5, "14499900", "144.999.00"},
        {"43000000", XBandSide::Uhf, false, 7, nullptr, nullptr},
        {"43300000", XBandSide::Uhf, true, 1, "44300000", "443.000.00"},
        {"43300000", XBandSide::Uhf, true, 7, "43300001", "433.000.01"},
    };
    for (const auto& c : cases) {
        Repeater r;
        const char* key = c.side == XBandSide::Vhf ? "VHFfreq" : "UHFfreq";
        // The buttons read the store again: an edit since the load counts.
        r.rig.t.store.Set("TARVIK", "Settings", key, c.stored);
        if (c.plus)
            r.x.FreqPlus_Click(c.side, c.index);
        else
            r.x.FreqMinus_Click(c.side, c.index);
        const Ctl& box = c.side == XBandSide::Vhf ? r.f.txtVfoA : r.f.txtVFOB;
        const std::string what = std::string(c.stored) + (c.plus ? " +" : " -") + std::to_string(c.index);
        EXPECT_EQ(r.rig.t.prompter.beeps, c.after ? 0 : 1) << what;
        EXPECT_EQ(
            r.rig.t.store.writes,
            c.after ? QStringList{QStringLiteral("TARVIK/Settings/%1=%2").arg(key, c.after)} : QStringList())
            << what;
        if (c.shown) {
            EXPECT_EQ(box.caption, c.shown) << what;
        }
        // A digit step sends nothing to the radio; the stored value goes out at the next Start.
        EXPECT_TRUE(r.rig.Wire().isEmpty());
    }
}

TEST(XBandRepeat, RolesSwapAfterTheQuietSpell)
{
    // Slider at 30: the 21st quiet poll swaps; polls with a signal neither
    // count nor clear the spell.
    Repeater r;
    // Ten quiet replies, five with a signal and eleven quiet ones make 26 polls. The signal leaves
    // the count at 10, so the swap falls on poll 26, and two more polls bring the run to pass 28.
    for (int i = 0; i < 10; ++i)
        r.sim().statusScript.push_back(0x80);
    for (int i = 0; i < 5; ++i)
        r.sim().statusScript.push_back(0x7F);
    for (int i = 0; i < 11; ++i)
        r.sim().statusScript.push_back(0xFF);
    // Stop after the swap's turn, with two more quiet polls.
    r.rig.t.pump.AtPass(28, [&] { r.x.cmdStop_Click(); });
    EXPECT_EQ(r.Run(), 28);
    // Swapping keeps both frequencies and exchanges the commands: VHF goes from 21 to 11, UHF from
    // 11 to 21. The modes are sent again for both sides.
    const QStringList swap{"14 50 00 00 11", "43 30 00 00 21", "08 00 00 00 27", "08 00 00 00 17"};
    QStringList expected = Repeat({kPoll, "< 80"}, 10) + Repeat({kPoll, "< 7F"}, 5) +
                           Repeat({kPoll, "< FF"}, 10) + QStringList{kPoll, "< FF"} + swap +
                           Repeat({kPoll, kQuiet}, 2) + QStringList{kSatOff};
    EXPECT_EQ(r.AfterSetUp(), expected);
    EXPECT_EQ(r.sim().satTx, 43300000);
    EXPECT_EQ(r.sim().satRx, 14500000);
}

TEST(XBandRepeat, TheSliderSetsTheSpellAndBoxesShowTheRoles)
{
    for (int slider : {20, 30, 40}) {
        Repeater r;
        r.f.Slider1.value = slider;
        // Slider 20 swaps on poll 31, 30 on poll 21 and 40 on poll 11, so a higher setting
        // switches sooner.
        const int spell = 50 - slider + 1;
        r.rig.t.pump.AtPass(spell, [&] {
            // Inside the swapping poll's wait: the roles are still the first ones.
            EXPECT_EQ(r.f.txtVfoA.back, Colours::Red);
            EXPECT_EQ(r.f.txtVFOB.back, Colours::LightGreen);
        });
        // One pass later the swap is done. Red marks the transmitting side and light green the
        // receiving one.
        r.rig.t.pump.AtPass(spell + 1, [&] {
            EXPECT_EQ(r.f.txtVfoA.back, Colours::LightGreen) << slider;
            EXPECT_EQ(r.f.txtVFOB.back, Colours::Red) << slider;
            r.x.cmdStop_Click();
        });
        r.Run();
        const QStringList wire = r.AfterSetUp();
        // Each poll puts two entries on the wire, the frame and its reply, so index 2 * spell is
        // the first frame of the swap.
        ASSERT_GE(wire.size(), 2 * spell + 1);
        EXPECT_EQ(wire[2 * spell], "14 50 00 00 11") << slider;
        EXPECT_EQ(wire.count(kPoll), spell + 1) << slider;
    }
}

TEST(XBandRepeat, NoAnswerEndsTheRunWithSatelliteModeOn)
{
    Repeater r;
    r.sim().answer = tarvik::test::Answer::Silent;
    // The first poll without an answer ends the run; it is not repeated.
    EXPECT_EQ(r.Run(), 1);
    EXPECT_EQ(r.AfterSetUp(), QStringList{kPoll});
    EXPECT_TRUE(r.rig.st.link.CommError);
    EXPECT_EQ(r.rig.st.form1.lblTimeoutCount.caption, "1");
    EXPECT_EQ(r.f.txtVfoA.back, Colours::Red);
    EXPECT_EQ(r.f.txtVFOB.back, Colours::LightGreen);
    EXPECT_TRUE(r.f.cmdStart.enabled);
    EXPECT_FALSE(r.x.CloseWanted());
    // Exit then sends SAT off, once.
    r.x.cmdExit_Click();
    EXPECT_TRUE(r.x.CloseWanted());
    EXPECT_EQ(r.AfterSetUp(), (QStringList{kPoll, kSatOff}));
    EXPECT_EQ(r.f.txtVfoA.back, Colours::White);
    EXPECT_EQ(r.f.txtVFOB.back, Colours::White);
}

TEST(XBandRepeat, APortThatClosesEndsTheRunAtOnce)
{
    Repeater r;
    // The adapter is pulled once the set-up frames are out.
    r.rig.t.cat.OnWrite = [&](const QByteArray&) {
        // The sixth write is the last set-up frame, so the port is gone before the first poll.
        if (r.rig.t.cat.writes.size() == 6)
            r.rig.t.cat.Close();
    };
    const int passes = r.rig.t.pump.passes;
    EXPECT_EQ(r.Run(), 1);
    EXPECT_EQ(r.rig.t.cat.writes.size(), 6);
    // The turn must see the closed port before it waits: not one pump pass is spent.
    EXPECT_EQ(r.rig.t.pump.passes, passes);
    // Exit on a closed port adds no write, but must still ask for the close.
    r.x.cmdExit_Click();
    EXPECT_TRUE(r.x.CloseWanted());
    EXPECT_EQ(r.rig.t.cat.writes.size(), 6);
}

TEST(XBandRepeat, APortThatClosesInsideTheWaitEndsTheRun)
{
    Repeater r;
    r.sim().answer = tarvik::test::Answer::Silent;
    // A silent radio keeps the wait open for several passes, so the port closes in the middle of
    // it.
    r.rig.t.pump.AtPass(3, [&] { r.rig.t.cat.Close(); });
    EXPECT_EQ(r.Run(), 1);
    EXPECT_EQ(r.AfterSetUp(), QStringList{kPoll});
    EXPECT_FALSE(r.x.Running());
}

TEST(XBandRepeat, ASignalThatStaysKeepsTheRunGoingUntilStop)
{
    Repeater r;
    r.sim().squelchOpen = true;
    QList<int> passesPerTurn;
    r.x.cmdStart_Click();
    for (int i = 0; i < 200 && r.x.Running(); ++i) {
        const int before = r.rig.t.pump.passes;
        // AtPass counts from the moment it is called, so this stops the run within turn 151.
        if (i == 150)
            r.rig.t.pump.AtPass(1, [&] { r.x.cmdStop_Click(); });
        r.x.Turn();
        passesPerTurn << r.rig.t.pump.passes - before;
    }
    EXPECT_FALSE(r.x.Running());
    EXPECT_EQ(passesPerTurn.size(), 151);
    // One pump pass in every turn: the window keeps handling clicks however long the signal lasts.
    EXPECT_EQ(passesPerTurn.count(1), 151);
    EXPECT_EQ(r.AfterSetUp(), Repeat({kPoll, "< 00"}, 151) + QStringList{kSatOff});
}

// Replies out of step (every reply twice, a random byte after each, noise
// just before it) are no readings: under a signal that stays, the roles never
// swap. Once the radio answers normally again and the signal goes, they swap
// after the quiet spell.
TEST(XBandRepeat, RepliesOutOfStepNeverSwapTheRolesUnderASignal)
{
    using tarvik::test::Answer;
    // Set-up sends VHF with 21; the same digits with 11 appear only when a swap makes it the
    // receiving side.
    const QString swapped = QStringLiteral("14 50 00 00 11");
    for (const Answer answer : {Answer::Twice, Answer::StrayByte, Answer::NoiseBefore}) {
        Repeater r;
        r.sim().squelchOpen = true;
        r.sim().answer = answer;
        r.sim().noiseEvery = 3;
        r.sim().lateMs = 20;
        r.x.cmdStart_Click();
        for (int i = 0; i < 400 && r.x.Running(); ++i)
            r.x.Turn();
        EXPECT_TRUE(r.x.Running()) << static_cast<int>(answer);
        EXPECT_EQ(r.AfterSetUp().count(swapped), 0) << static_cast<int>(answer);
        r.sim().answer = Answer::Normal;
        r.sim().squelchOpen = false;
        for (int i = 0; i < 30 && r.x.Running(); ++i)
            r.x.Turn();
        EXPECT_EQ(r.AfterSetUp().count(swapped), 1) << static_cast<int>(answer);
        EXPECT_EQ(r.sim().satRx, 14500000) << static_cast<int>(answer);
    }
}

TEST(XBandRepeat, ExitDuringAPollSendsOnlySatOffAndThenCloses)
{
    Repeater r;
    r.f.Slider1.value = 40;
    // The 11th quiet reply would swap; Exit is clicked while it waits to be read.
    r.rig.t.pump.AtPass(11, [&] {
        // The reply is in but unread. Exit must hold back the close until this turn has finished
        // and sent SAT off, or the radio would stay in satellite mode.
        EXPECT_EQ(r.rig.t.cat.input.size(), 1);
        r.x.cmdExit_Click();
        EXPECT_FALSE(r.x.CloseWanted());
    });
    EXPECT_EQ(r.Run(), 11);
    EXPECT_EQ(r.AfterSetUp(), Repeat({kPoll, kQuiet}, 11) + QStringList{kSatOff});
    EXPECT_TRUE(r.x.CloseWanted());
    EXPECT_EQ(r.f.txtVfoA.back, Colours::White);
    EXPECT_EQ(r.f.txtVFOB.back, Colours::White);
    // Nothing more, whatever is clicked afterwards.
    r.x.cmdExit_Click();
    r.x.Turn();
    r.x.cmdStart_Click();
    // Eleven polls with replies plus one SAT off are 23 entries; after the exit none may be added,
    // even by Start.
    EXPECT_EQ(r.AfterSetUp().size(), 23);
}

TEST(XBandRepeat, SatOffGoesOnceAfterEachSatOn)
{
    // Exit without Start still sends its one.
    Repeater idle;
    idle.x.cmdExit_Click();
    EXPECT_EQ(idle.rig.Wire(), QStringList{kSatOff});
    EXPECT_TRUE(idle.x.CloseWanted());

    // Stop, then Exit: the run's SAT off is the only one.
    Repeater r;
    r.rig.t.pump.AtPass(2, [&] { r.x.cmdStop_Click(); });
    r.Run();
    r.x.cmdExit_Click();
    EXPECT_EQ(r.AfterSetUp(), (QStringList{kPoll, kQuiet, kPoll, kQuiet, kSatOff}));

    // A second run sends SAT on again, so its own SAT off follows.
    Repeater twice;
    twice.rig.t.pump.AtPass(1, [&] { twice.x.cmdStop_Click(); });
    twice.Run();
    twice.rig.t.pump.AtPass(1, [&] { twice.x.cmdStop_Click(); });
    twice.Run();
    EXPECT_EQ(twice.rig.Wire().count(kSatOff), 2);
    EXPECT_EQ(twice.rig.Wire().count(kSetUp[1]), 2);
}

TEST(XBandRepeat, StartDuringARunAndOnAnotherModelDoNothing)
{
    Repeater r;
    r.x.cmdStart_Click();
    EXPECT_FALSE(r.f.cmdStart.enabled);
    const QStringList wire = r.rig.Wire();
    r.x.cmdStart_Click();
    EXPECT_EQ(r.rig.Wire(), wire);
    EXPECT_EQ(r.rig.t.prompter.boxes.size(), 1);

    for (const char* model : {"FT817", "Not set"}) {
        Repeater other;
        // The model is changed after the load, so Start has to check the current one.
        other.rig.st.rig.RigType = QString::fromLatin1(model);
        other.x.cmdStart_Click();
        EXPECT_EQ(other.rig.t.prompter.beeps, 1) << model;
        EXPECT_TRUE(other.rig.Wire().isEmpty()) << model;
        EXPECT_TRUE(other.rig.t.prompter.boxes.isEmpty()) << model;
        EXPECT_FALSE(other.x.Running()) << model;
    }
}

// Two decimal digits go into each byte, highest first, and the command follows as the fifth byte:
// 43312345 with 11 becomes 43 31 23 45 11. Zeros inside the number keep their place, as in
// 14400009.
TEST(XBandFrequencyFrame, IsPackedBcdOfEightDigits)
{
    EXPECT_EQ(XBandFrequencyFrame(14500000, 0x21), (CatFrame{0x14, 0x50, 0x00, 0x00, 0x21}));
    EXPECT_EQ(XBandFrequencyFrame(43312345, 0x11), (CatFrame{0x43, 0x31, 0x23, 0x45, 0x11}));
    EXPECT_EQ(XBandFrequencyFrame(14400009, 0x21), (CatFrame{0x14, 0x40, 0x00, 0x09, 0x21}));
}
