/*
 * Polls simulated radios through ReadFrequencyAndMode and checks what each poll leaves behind. A
 * test builds a SimRig for one model, sets the simulated frequency and mode or a canned reply,
 * polls, and compares the wire traffic, stored state, captions and message boxes. Frequencies are
 * held in units of 10 Hz, so 14525000 is shown as 145.250.00. Unusable replies take different
 * routes: a frequency with non-decimal digits is reported and counted towards ending the program,
 * while short replies and the ones refused on the FT-450 and FT-920 keep the old values without a
 * message box.
 */
#include "rig/ReadBack.h"
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Follows the offending digits in the message box, so a full text is "Bad frequency from rig -
// 145A5000" plus this line.
const QString kBadLine = QStringLiteral("\r\nData flow between PC and rig will be re-synchronised.");
const QString kCritical = QStringLiteral(
    "We have received 3 consecutive bad frequencies. There is probably\r\n"
    "a problem with communication to the rig - the program will end.");

// What a read-back that accepted nothing must leave alone.
void ExpectUnchanged(SimRig& r, const char* why)
{
    // These are the marker values set by MarkOld, which has to run before the poll. The two
    // frequencies differ from each other, so a value copied from one field to the other would show
    // up as well.
    EXPECT_EQ(r.st.rig.CurrentFrequency, 123) << why;
    EXPECT_EQ(r.st.rig.TuningFrequency, 456) << why;
    EXPECT_EQ(r.st.form1.txtVfoA.caption, "old") << why;
    EXPECT_EQ(r.st.form1.txtMode.caption, "old") << why;
    EXPECT_EQ(r.st.rig.FrequencyDisplayText, "old") << why;
}

// Puts recognisable values in the fields that an accepted reply overwrites. Keep them in step with
// ExpectUnchanged, which compares against the same literals.
void MarkOld(SimRig& r)
{
    r.st.rig.CurrentFrequency = 123;
    r.st.rig.TuningFrequency = 456;
    r.st.form1.txtVfoA.caption = QStringLiteral("old");
    r.st.form1.txtMode.caption = QStringLiteral("old");
    r.st.rig.FrequencyDisplayText = QStringLiteral("old");
}

}  // namespace

// These models answer with five bytes: four of packed decimal frequency and one of mode. The same
// high bit is read differently by model: 0x8A is plain DIG on the FT-857, but 0x82 on the FT-847
// is CW with the narrow suffix, CWN. A code without a name is shown as its decimal number, so 0x10
// becomes "16".
TEST(ReadFrequencyAndMode, Ft817FamilyAndFt847RepliesAndModeBytes)
{
    struct Case {
        RigModelId model;
        uint8_t modeByte;
        const char* mode;
    };
    const Case cases[] = {
        {RigModelId::FT817, 0x08, "FM"},  {RigModelId::FT817ND, 0x06, "FM"},
        {RigModelId::FT857, 0x8A, "DIG"}, {RigModelId::FT857D, 0x0A, "DIG"},
        {RigModelId::FT897, 0x0C, "PKT"}, {RigModelId::FT897D, 0x03, "CWR"},
        {RigModelId::FT847, 0x82, "CWN"}, {RigModelId::FT847, 0x83, "CWRN"},
        {RigModelId::FT847, 0x84, "AMN"}, {RigModelId::FT847, 0x88, "FMN"},
        {RigModelId::FT817, 0x00, "LSB"}, {RigModelId::FT817, 0x01, "USB"},
        {RigModelId::FT817, 0x02, "CW"},  {RigModelId::FT817, 0x04, "AM"},
        {RigModelId::FT817, 0x10, "16"},
    };
    for (const Case& c : cases) {
        SimRig r(c.model);
        // Starting at two, one short of the limit, lets the final check prove that a good reply
        // clears the count.
        r.st.rig.BadFrequencyCount = 2;
        r.sim->freq = 14525000;
        r.sim->mode = c.modeByte;
        ReadFrequencyAndMode(r.app);
        // 14525000 travels as the digit pairs 14 52 50 00, followed by the mode byte exactly as
        // the radio sent it.
        const QString reply = QStringLiteral("< 14 52 50 00 ") + Hex(Bytes({c.modeByte}));
        EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 00 03", reply})) << ModelOf(c.model).name;
        EXPECT_EQ(r.st.rig.CurrentFrequency, 14525000);
        EXPECT_EQ(r.st.rig.TuningFrequency, 14525000);
        EXPECT_EQ(r.st.form1.txtVfoA.caption, "145.250.00");
        EXPECT_EQ(r.st.rig.FrequencyDisplayText, "145.250.00");
        EXPECT_EQ(r.st.rig.LastShownFrequency, 14525000);
        EXPECT_EQ(r.st.form1.txtMode.caption, c.mode) << int(c.modeByte);
        EXPECT_EQ(r.st.rig.CurrentModeName, c.mode);
        EXPECT_EQ(r.st.rig.BadFrequencyCount, 0);
    }
}

// Missing bytes are a communication error, not a bad frequency: CommError is set, but the bad
// count stays at 1 and no box appears. A radio that is switched off therefore does not move the
// program towards its three-strikes exit.
TEST(ReadFrequencyAndMode, MissingOrShortRepliesChangeNothing)
{
    for (RigModelId id : {RigModelId::FT817, RigModelId::FT847, RigModelId::FRG100, RigModelId::FT1000MP,
                          RigModelId::FT920}) {
        for (Answer a : {Answer::Silent, Answer::Short}) {
            SimRig r(id);
            MarkOld(r);
            r.st.rig.BadFrequencyCount = 1;
            r.sim->answer = a;
            ReadFrequencyAndMode(r.app);
            ExpectUnchanged(r, ModelOf(id).name);
            EXPECT_TRUE(r.st.link.CommError) << ModelOf(id).name;
            EXPECT_EQ(r.st.rig.BadFrequencyCount, 1);
            EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
        }
    }
    // For these two nothing may be written at all, so there is no reply to wait for and the old
    // values stay.
    for (RigModelId id : {RigModelId::VR5000, RigModelId::NotSet}) {
        SimRig r(id);
        MarkOld(r);
        ReadFrequencyAndMode(r.app);
        EXPECT_TRUE(r.t.cat.writes.isEmpty());
        ExpectUnchanged(r, ModelOf(id).name);
    }
}

// A nibble above 9 makes the frequency bad. The box shows the four frequency bytes as hex digits,
// so 14 5A 50 00 reads 145A5000; the mode byte is left out.
TEST(ReadFrequencyAndMode, ABadFrequencyIsReportedAndTheInputFlushed)
{
    struct Case {
        QByteArray reply;
        const char* digits;
    };
    // The second case puts the bad nibble in the very first byte, so a check that looked only at
    // later digits would fail here.
    for (const Case& c : {Case{Bytes({0x14, 0x5A, 0x50, 0x00, 0x08}), "145A5000"},
                          Case{Bytes({0x0A, 0x00, 0x00, 0x00, 0x00}), "0A000000"}}) {
        SimRig r(RigModelId::FT817);
        MarkOld(r);
        r.sim->answer = Answer::Garbage;
        r.sim->garbage = c.reply + Bytes({0x00, 0x00});  // two stray bytes behind it
        ReadFrequencyAndMode(r.app);
        ASSERT_EQ(r.t.prompter.boxes.size(), 1);
        EXPECT_EQ(r.t.prompter.boxes[0].text,
                  QStringLiteral("Bad frequency from rig - ") + c.digits + kBadLine);
        EXPECT_EQ(r.t.prompter.boxes[0].title, "TARVIK");
        // The two stray bytes must be gone, or the next poll would take them as the start of its
        // reply and read every field two bytes out of place.
        EXPECT_TRUE(r.t.cat.input.isEmpty());
        EXPECT_EQ(r.t.store.writes, QStringList{"TARVIK/Settings/AutoStart=No"});
        EXPECT_EQ(r.st.cfg.AutoStart, "No");
        EXPECT_EQ(r.st.rig.BadFrequencyCount, 1);
        ExpectUnchanged(r, c.digits);
    }
}

// The limit counts consecutive failures. The count runs 1, 2, 0, 1, 2 here, so four bad replies in
// five polls give four boxes but no exit.
TEST(ReadFrequencyAndMode, BadBadGoodBadBadDoesNotEndTheProgram)
{
    SimRig r(RigModelId::FT847);
    r.st.cfg.AutoStart = QStringLiteral("Yes");
    const QByteArray bad = Bytes({0x14, 0x5A, 0x50, 0x00, 0x08});
    for (bool good : {false, false, true, false, false}) {
        r.sim->answer = good ? Answer::Normal : Answer::Garbage;
        r.sim->garbage = bad;
        ReadFrequencyAndMode(r.app);
    }
    EXPECT_EQ(r.st.rig.BadFrequencyCount, 2);
    EXPECT_EQ(r.t.prompter.boxes.size(), 4);
    EXPECT_FALSE(r.st.app.EndRequested);
    EXPECT_EQ(r.st.cfg.AutoStart, "Yes");  // only the store says "No"
}

// Starts with the radio transmitting, both ports open and RTS raised, so that each "off" or
// "closed" check at the end proves a real change. The third bad reply in a row has to unkey the
// radio while the CAT port is still open, and only then can the ports be closed.
TEST(ReadFrequencyAndMode, TheThirdBadFrequencyUnkeysSavesTheGridAndEnds)
{
    SimRig r(RigModelId::FT817);
    r.st.req.Transmitting = true;
    r.sim->transmitting = true;
    r.t.up.gridLoaded = true;
    r.t.ptt.Open();
    r.t.ptt.SetRts(true);
    r.t.cat.SetRts(true);
    const QByteArray bad = Bytes({0x14, 0x5A, 0x50, 0x00, 0x08});
    for (int i = 0; i < 3; ++i) {
        r.sim->answer = Answer::Garbage;
        // Limits the garbage to a single reply. The PTT-off command sent after the third bad
        // frequency then gets its normal acknowledgement instead of more garbage.
        r.sim->answersLeft = 1;
        r.sim->garbage = bad;
        ReadFrequencyAndMode(r.app);
    }
    const QString box = QStringLiteral("Bad frequency from rig - 145A5000") + kBadLine;
    EXPECT_EQ(r.t.prompter.Texts(), (QStringList{box, box, box, kCritical}));
    EXPECT_EQ(r.t.prompter.boxes.back().icon, MsgIcon::Critical);
    // Three polls make six wire entries, a request and a reply each. What follows them is the
    // PTT-off command and its one-byte acknowledgement.
    EXPECT_EQ(r.Wire().mid(6), (QStringList{"00 00 00 00 88", "< 00"}));
    EXPECT_FALSE(r.sim->transmitting);
    EXPECT_FALSE(r.st.req.Transmitting);
    EXPECT_EQ(r.t.up.calls.count(QStringLiteral("UnloadMemoryGrid")), 1);
    EXPECT_FALSE(r.t.cat.IsOpen());
    EXPECT_FALSE(r.t.ptt.IsOpen());
    EXPECT_FALSE(r.t.cat.Rts());
    EXPECT_FALSE(r.t.ptt.Rts());
    EXPECT_TRUE(r.st.app.EndRequested);
    EXPECT_EQ(r.t.pump.exitCalls, 1);

    // Nothing more reaches the radio.
    const int written = r.t.cat.writes.size();
    ReadFrequencyAndMode(r.app);
    PttOff(r.app);
    EXPECT_EQ(r.t.cat.writes.size(), written);
}

// Counting characters from 1, the reply holds the frequency in Hz at 6-13, the mode at 21, VFO or
// memory at 22, the tone mode at 23, the tone number at 24-25 and the shift at 26. So 14525000 Hz
// is stored as 1452500, mode 4 is FM and shift 1 is "+".
TEST(ReadFrequencyAndMode, Ft450IfReply)
{
    SimRig r(RigModelId::FT450);
    r.sim->answer = Answer::Garbage;
    r.sim->garbage = "IF00114525000+000000401081;";
    ReadFrequencyAndMode(r.app);
    EXPECT_EQ(r.Text(), (QStringList{"IF;", "< IF00114525000+000000401081;"}));
    EXPECT_EQ(r.st.rig.CurrentFrequency, 1452500);
    EXPECT_EQ(r.st.form1.txtVfoA.caption, "14.525.00");
    EXPECT_EQ(r.st.form1.txtMode.caption, "FM");
    EXPECT_EQ(r.st.main.lbl450Mode.caption, "VFO");
    EXPECT_EQ(r.st.rig.RigDecoder, "1");
    EXPECT_EQ(r.st.rig.RigEncoder, "0");
    EXPECT_EQ(r.st.rig.RigToneNumber, "08");
    EXPECT_EQ(r.st.rig.RigShift, "+");
    EXPECT_EQ(r.st.form1.cmdShiftPlus.back, Colours::LightGreen);
    EXPECT_EQ(r.st.form1.cmdShiftSimplex.back, Colours::ButtonFace);
    const TuneTarget& tt = r.st.tune;
    // Joins tone "08", encoder "0", decoder "1" and shift "+" into one string. With nothing
    // waiting to be sent, the read-back also becomes the tune target.
    EXPECT_EQ(tt.TargetCTCSS + tt.TargetEnc + tt.TargetDec + tt.TargetShift, "0801+");
    EXPECT_FALSE(r.st.link.ReceiveResyncPending);
}

// What the radio reports is always shown, but a target the user is waiting to have sent must not
// be overwritten by it. A pending tune or split memory protects the tone and the shift; a pending
// shift protects the shift alone, so the tone still moves from "0" to "08".
TEST(ReadFrequencyAndMode, Ft450KeepsTheTargetWhileARequestWaits)
{
    for (int which = 0; which < 3; ++which) {
        SimRig r(RigModelId::FT450);
        r.sim->answer = Answer::Garbage;
        r.sim->garbage = "IF00114525000+000000401081;";
        TuneTarget& tt = r.st.tune;
        tt.PendingTune = which == 0;
        tt.PendingSplitMemory = which == 1;
        tt.PendingShift = which == 2;
        tt.TargetShift = QStringLiteral("-");
        ReadFrequencyAndMode(r.app);
        EXPECT_EQ(r.st.rig.RigShift, "+");
        EXPECT_EQ(r.st.form1.cmdShiftPlus.back, Colours::LightGreen);
        EXPECT_EQ(tt.TargetShift, "-") << which;
        // A waiting shift click holds back only the shift.
        EXPECT_EQ(tt.TargetCTCSS, which == 2 ? "08" : "0") << which;
    }
}

// The poll pumps events while it waits, so the user can click in the middle of it. The pending
// flag has to be looked at after the reply has arrived; a value taken before the wait would let
// the radio's simplex report replace the clicked "+", and the next SetRepeaterShift would have
// nothing new to send.
TEST(ReadFrequencyAndMode, AShiftClickDuringTheFt450ReadBackIsServedByTheNextTick)
{
    SimRig r(RigModelId::FT450);
    r.sim->mode = '4';  // FM, simplex
    r.st.form1.txtMode.caption = QStringLiteral("FM");
    r.st.tune.LastShiftSent = QStringLiteral("0");
    r.st.tune.LastOffsetSent = QStringLiteral("600");
    r.sim->answer = Answer::Late;
    // The reply comes after three passes and the click at pass 2, which places the click inside
    // the wait.
    r.sim->latePasses = 3;
    // The click arrives inside ReceiveData's wait.
    r.t.pump.AtPass(2, [&r] {
        r.st.tune.TargetShift = QStringLiteral("+");
        r.st.tune.PendingShift = true;
    });
    ReadFrequencyAndMode(r.app);
    EXPECT_EQ(r.st.rig.RigShift, "0");
    EXPECT_EQ(r.st.tune.TargetShift, "+");
    r.ClearWire();
    SetRepeaterShift(r.app);
    EXPECT_EQ(r.Text(), QStringList{"OS01;"});
    EXPECT_EQ(r.sim->shift, 1);
}

// A refused FT-450 reply is dropped whole: neither the frequency nor the tone fields change, even
// when only one field is wrong. It asks for a resynchronisation through ReceiveResyncPending and
// shows no box.
TEST(ReadFrequencyAndMode, Ft450RepliesThatAreRefused)
{
    // In order: another command's answer, a letter in the frequency, a reply cut short after the
    // mode, tone number 55 where the list ends at 49, and a space in the tone field that also
    // makes the reply one character too long.
    const char* replies[] = {
        "AC000;",
        "IF0011452500A+000000401081;",
        "IF00114525000+0000004;",
        "IF00114525000+000000401551;",
        "IF00114525000+0000004010 81;",
    };
    for (const char* reply : replies) {
        SimRig r(RigModelId::FT450);
        MarkOld(r);
        r.sim->answer = Answer::Garbage;
        r.sim->garbage = reply;
        ReadFrequencyAndMode(r.app);
        ExpectUnchanged(r, reply);
        EXPECT_TRUE(r.st.link.ReceiveResyncPending) << reply;
        EXPECT_EQ(r.st.tune.TargetCTCSS, "0") << reply;
        EXPECT_EQ(r.st.rig.RigToneNumber, "") << reply;
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty()) << reply;
    }
    // Silence on this model leaves CommError clear, unlike the models in
    // MissingOrShortRepliesChangeNothing.
    SimRig silent(RigModelId::FT450);
    MarkOld(silent);
    silent.sim->answer = Answer::Silent;
    ReadFrequencyAndMode(silent.app);
    ExpectUnchanged(silent, "silent");
    EXPECT_FALSE(silent.st.link.CommError);
}

TEST(ReadFrequencyAndMode, Ft450FieldsFromTheSimulatedRadio)
{
    struct Case {
        Frequency hzDigits;  // what characters 6-13 say
        char mode;
        char vfo;
        Frequency f;
        const char* modeName;
        const char* memory;
    };
    const Case cases[] = {
        {14250005, '2', '0', 1425000, "USB", "VFO"},  {14250015, '1', '1', 1425002, "LSB", "M-007"},
        {7100000, 'B', '2', 710000, "FMN", "M-Tune"}, {7100000, 'C', '3', 710000, "USRU", "QMB"},
        {7100000, 'A', '0', 710000, "???", "VFO"},
    };
    for (const Case& c : cases) {
        SimRig r(RigModelId::FT450);
        Ft450Sim& sim = r.Sim<Ft450Sim>();
        sim.memoryChannel = 7;
        sim.mode = static_cast<uint8_t>(c.mode);
        sim.vfoOrMemory = QLatin1Char(c.vfo);
        sim.answer = Answer::Garbage;
        // Offset 5 is character 6 of the reply. The eight digits are padded with zeros, 7100000
        // becoming 07100000, so the later fields keep their places.
        sim.garbage = sim.IfReply()
                          .replace(5, 8, QStringLiteral("%1").arg(c.hzDigits, 8, 10, QLatin1Char('0')))
                          .toLatin1();
        ReadFrequencyAndMode(r.app);
        EXPECT_EQ(r.st.rig.CurrentFrequency, c.f) << c.hzDigits;
        EXPECT_EQ(r.st.form1.txtMode.caption, c.modeName) << c.mode;
        EXPECT_EQ(r.st.main.lbl450Mode.caption, c.memory) << c.vfo;
    }
}

TEST(ReadFrequencyAndMode, Frg100)
{
    struct Case {
        uint8_t setCode;
        const char* mode;
    };
    for (const Case& c : {Case{0x00, "LSB"}, Case{0x01, "USB"}, Case{0x02, "CW"}, Case{0x04, "AM"},
                          Case{0x06, "FM"}, Case{0x09, "???"}}) {
        SimRig r(RigModelId::FRG100);
        r.sim->freq = 1425000;
        r.sim->mode = c.setCode;
        ReadFrequencyAndMode(r.app);
        EXPECT_EQ(r.Wire().first(), "00 00 00 02 10");
        EXPECT_EQ(r.st.rig.CurrentFrequency, 1425000);
        EXPECT_EQ(r.st.form1.txtMode.caption, c.mode) << int(c.setCode);
    }
}

// Bytes 1-4 hold the frequency in sixteenths of 10 Hz: 0x015BE680 is 22800000, and divided by 16
// that is 1425000. Byte 7 is the mode. Byte 8 joins the mode flag 0x80 with the filters, so 0x42
// arrives as 0xC2.
TEST(ReadFrequencyAndMode, Ft1000MpModeFlagAndFilters)
{
    SimRig r(RigModelId::FT1000MP);
    Ft1000MpSim& sim = r.Sim<Ft1000MpSim>();
    sim.freq = 1425000;
    sim.mode = 0x03;     // CWR: status mode 2 with the flag
    sim.filters = 0x42;  // 8.2 MHz "250", 455 kHz "2.0"
    ReadFrequencyAndMode(r.app);
    EXPECT_EQ(r.Wire(), (QStringList{"00 00 00 02 10", "< 00 01 5B E6 80 00 00 02 C2 00 00 00 00 00 00 00"}));
    EXPECT_EQ(r.st.rig.CurrentFrequency, 1425000);
    EXPECT_EQ(r.st.form1.txtMode.caption, "CWR");
    // The upper filter digit 4 lights the first button of the 8.2 MHz row, and the lower digit 2
    // lights the third of the 455 kHz row.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.st.form1.cmdFT1000MP_Filter_82[i].back, i == 0 ? Colours::LightGreen : Colours::White)
            << i;
        EXPECT_EQ(r.st.form1.cmdFT1000MP_Filter_455[i].back, i == 2 ? Colours::LightGreen : Colours::White)
            << i;
    }
    sim.mode = 0x08;  // RTYL: status mode 5 without the flag
    // A 5 in either half matches no button, so the lamps lit by the previous poll must go out.
    sim.filters = 0x55;
    ReadFrequencyAndMode(r.app);
    EXPECT_EQ(r.st.form1.txtMode.caption, "RTYL");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.st.form1.cmdFT1000MP_Filter_82[i].back, Colours::White) << i;
        EXPECT_EQ(r.st.form1.cmdFT1000MP_Filter_455[i].back, Colours::White) << i;
    }
    // Byte 1 above 0x2E is refused.
    MarkOld(r);
    // 50000000 times 16 is 0x2FAF0800, which makes byte 1 equal to 0x2F, the first value past the
    // limit.
    sim.freq = 50000000;
    ReadFrequencyAndMode(r.app);
    ExpectUnchanged(r, "0x2F");
}

// An exact half above an even number tells the two rules apart: rounding halves up would give
// 1425001.
TEST(ReadFrequencyAndMode, Ft1000MpFrequencyIsRoundedHalfToEven)
{
    SimRig r(RigModelId::FT1000MP);
    QByteArray reply(16, '\0');
    reply[1] = 0x01;
    reply[2] = 0x5B;
    reply[3] = static_cast<char>(0xE6);
    reply[4] = static_cast<char>(0x88);  // 22800008 / 16 = 1425000.5
    r.sim->answer = Answer::Garbage;
    r.sim->garbage = reply;
    ReadFrequencyAndMode(r.app);
    EXPECT_EQ(r.st.rig.CurrentFrequency, 1425000);
}

// VFO B is asked for only while the meters window is shown, with a second request after the one
// for VFO A. Its result goes to its own labels; the current frequency and the main display stay
// with VFO A.
TEST(ReadFrequencyAndMode, Ft920VfoAAndWithTheMetersWindowVfoB)
{
    SimRig r(RigModelId::FT920);
    Ft920Sim& sim = r.Sim<Ft920Sim>();
    sim.freq = 1425000;
    sim.mode = 0x07;  // FMN
    sim.freqB = 710000;
    sim.modeB = 0x01;  // USB
    ReadFrequencyAndMode(r.app);
    EXPECT_EQ(r.t.cat.writes.size(), 1);
    EXPECT_EQ(r.st.rig.CurrentFrequency, 1425000);
    EXPECT_EQ(r.st.form1.txtMode.caption, "FMN");
    EXPECT_TRUE(r.st.form1.lblNarrow.visible);
    EXPECT_EQ(r.st.form1.Command2[6].back, Colours::LightGreen);

    r.ClearWire();
    r.st.main.MetersWindowShown = true;
    // The label text is built from the lamp colours: red on the first gives "TX" and green on the
    // second gives "RX". With the first at its default colour only " RX" remains, leading space
    // included.
    r.st.form1.ledVFObTX.back = Colours::Red;
    r.st.form1.ledVFObRX.back = Colours::Green;
    sim.mode = 0x00;  // LSB, not narrow
    ReadFrequencyAndMode(r.app);
    EXPECT_EQ(r.t.cat.writes, (QList<QByteArray>{Bytes({0, 0, 0, 2, 0x10}), Bytes({0, 0, 0, 3, 0x10})}));
    EXPECT_EQ(r.st.form1.lblVFOB.caption, "7.100.00");
    EXPECT_EQ(r.st.form1.lblModeB.caption, "USB");
    EXPECT_EQ(r.st.form1.lblTxRx.caption, "TX RX");
    EXPECT_EQ(r.st.rig.CurrentFrequency, 1425000);
    EXPECT_EQ(r.st.form1.txtVfoA.caption, "14.250.00");
    EXPECT_EQ(r.st.rig.LastShownFrequency, 1425000);
    EXPECT_FALSE(r.st.form1.lblNarrow.visible);
    EXPECT_EQ(r.st.form1.Command2[6].back, Colours::ButtonFace);

    // A VFO-B reply of another length keeps the labels and still refreshes the lamps
    // (the port closed between the two requests leaves one byte and no time-out).
    r.st.form1.ledVFObTX.back = Colours::Default;
    r.t.pump.AtPass(3, [&r] { r.t.cat.Close(); });
    ReadFrequencyAndMode(r.app);
    EXPECT_EQ(r.st.link.ReplyBytes.size(), 1);
    EXPECT_EQ(r.st.form1.lblVFOB.caption, "7.100.00");
    EXPECT_EQ(r.st.form1.lblTxRx.caption, " RX");
}

// A top byte of 0x80 means 2^31 Hz, which no longer fits a signed 32-bit number. Such a value is
// refused without a box, and three polls in a row show that it does not lead to the exit for
// consecutive bad frequencies.
TEST(ReadFrequencyAndMode, Ft920FrequenciesOf2To31HertzAreRefusedQuietly)
{
    SimRig r(RigModelId::FT920);
    QByteArray reply(28, '\0');
    reply[1] = static_cast<char>(0x80);
    r.sim->answer = Answer::Garbage;
    r.sim->garbage = reply;
    MarkOld(r);
    for (int poll = 0; poll < 3; ++poll)
        ReadFrequencyAndMode(r.app);
    ExpectUnchanged(r, "0x80");
    EXPECT_TRUE(r.t.prompter.boxes.isEmpty());

    // VFO B out of range: its labels keep their text, the lamps are refreshed.
    r.st.main.MetersWindowShown = true;
    r.st.form1.lblVFOB.caption = QStringLiteral("B");
    r.st.form1.ledVFObRX.back = Colours::Green;
    QByteArray both(28, '\0');
    // VFO A's frequency starts at byte 1 and VFO B's at byte 15, both in Hz with the high byte
    // first. A is valid here, 0x00D97015 or 14250005 Hz, so the poll must accept it although B is
    // out of range.
    both[1] = 0x00;
    both[2] = static_cast<char>(0xD9);
    both[3] = 0x70;
    both[4] = 0x15;  // 14250005 Hz
    both[15] = static_cast<char>(0x80);
    r.sim->garbage = both;
    ReadFrequencyAndMode(r.app);
    EXPECT_EQ(r.st.rig.CurrentFrequency, 1425000);
    EXPECT_EQ(r.st.form1.lblVFOB.caption, "B");
    EXPECT_EQ(r.st.form1.lblTxRx.caption, " RX");
    EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
}

// Calls the lookups directly, to reach codes the polls above do not use. On the FT-920 the low
// bits choose the mode, 0x40 picks between pairs such as USB and LSB, and 0x80 adds the narrow
// "N", as in 0x82 for AMN. The FT-1000MP function takes its flag as a separate argument.
TEST(ReadFrequencyAndMode, ModeNameTables)
{
    EXPECT_EQ(Ft920ModeName(0x40), "USB");
    EXPECT_EQ(Ft920ModeName(0x00), "LSB");
    EXPECT_EQ(Ft920ModeName(0x41), "CW");
    EXPECT_EQ(Ft920ModeName(0x01), "CWR");
    EXPECT_EQ(Ft920ModeName(0x82), "AMN");
    EXPECT_EQ(Ft920ModeName(0x04), "RTYL");
    EXPECT_EQ(Ft920ModeName(0x05), "RTYU");
    EXPECT_EQ(Ft920ModeName(0x06), "PKTF");
    EXPECT_EQ(Ft920ModeName(0x07), "???");
    EXPECT_EQ(Ft1000MpModeName(3, 0x80), "AMS");
    EXPECT_EQ(Ft1000MpModeName(6, 0x00), "PKTL");
    EXPECT_EQ(Ft1000MpModeName(6, 0x80), "PKTF");
    EXPECT_EQ(Ft1000MpModeName(7, 0x00), "???");
    EXPECT_EQ(Ft450ModeName(QLatin1Char('7')), "CWR");
    EXPECT_EQ(Ft450ModeName(QLatin1Char('8')), "USRL");
    EXPECT_EQ(Ft450ModeName(QLatin1Char('9')), "RTYU");
    EXPECT_EQ(Ft450ModeName(QLatin1Char('6')), "RTYL");
    EXPECT_EQ(Ft450ModeName(QLatin1Char('5')), "AM");
    EXPECT_EQ(Ft450ModeName(QLatin1Char('3')), "CW");
    EXPECT_EQ(Frg100ModeName(3), "AM");
}
