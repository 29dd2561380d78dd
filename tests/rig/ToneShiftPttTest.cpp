/*
 * Checks the tone, repeater shift and transmit commands of the radio models against a simulated
 * radio that logs the traffic and acts on it. A typical test fills in the tune target of a SimRig,
 * calls one function and compares the logged frames with a table, then looks at the memos, the
 * form and the simulated radio. A tone takes two calls in order: BuildToneCommand prepares the
 * codes, SendToneCommand sends them. SetRepeaterShift works from what it last sent, so several
 * tests call it twice on one rig. Entries reading "< 00" are acknowledgements, which only some
 * models give.
 */
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Only the last test walks this list. A model left out of it drops out of that test without any
// failure, so a new model has to be added by hand.
const RigModelId kAllModels[] = {RigModelId::FT817,    RigModelId::FT817ND, RigModelId::FT857,
                                 RigModelId::FT857D,   RigModelId::FT897,   RigModelId::FT897D,
                                 RigModelId::FT847,    RigModelId::FT450,   RigModelId::FT920,
                                 RigModelId::FT1000MP, RigModelId::FRG100,  RigModelId::VR5000};

}  // namespace

TEST(ToneCommands, EncodeDecodeAndOffOnEveryModel)
{
    // One row gives the whole traffic of each of the three requests. Both the frames and their
    // order have to match, so a row also fixes that the tone goes out before the mode.
    struct Case {
        RigModelId model;
        QStringList encode;  // tone 8, 88.5 Hz, encoder only
        QStringList decode;  // tone squelch
        QStringList off;
    };
    // An empty list is a real expectation: these models must put nothing on the wire, although
    // BuildToneCommand still has to return true for them.
    const QStringList none;
    const QStringList ft817Off = {"8A 00 00 00 0A", "< 00"};
    // The tone travels as tenths of a hertz, two decimal digits to a byte: 88.5 Hz is 0885, hence
    // 08 85. The second frame repeats it behind the mode byte, 4A for the encoder or 2A for tone
    // squelch.
    const QStringList ft817Enc = {"08 85 00 00 0B", "< 00", "4A 85 00 00 0A", "< 00"};
    const QStringList ft817Dec = {"08 85 00 00 0B", "< 00", "2A 85 00 00 0A", "< 00"};
    // These models get the tone a second time in the next two bytes, which the FT-817 frames leave
    // at zero. Tone off is the same frame for both groups.
    const QStringList ft857Enc = {"08 85 08 85 0B", "< 00", "4A 85 08 85 0A", "< 00"};
    const QStringList ft857Dec = {"08 85 08 85 0B", "< 00", "2A 85 08 85 0A", "< 00"};
    // The other models send an index in place of the frequency. The FT-450 writes it as three
    // digits, CN008 for 8. The FT-920 sends the index plus one, so 8 becomes 09 and 00 is left
    // free to mean tone off; for tone squelch it puts the number in two bytes.
    const Case cases[] = {
        {RigModelId::FT817, ft817Enc, ft817Dec, ft817Off},
        {RigModelId::FT817ND, ft817Enc, ft817Dec, ft817Off},
        {RigModelId::FT857, ft857Enc, ft857Dec, ft817Off},
        {RigModelId::FT857D, ft857Enc, ft857Dec, ft817Off},
        {RigModelId::FT897, ft857Enc, ft857Dec, ft817Off},
        {RigModelId::FT897D, ft857Enc, ft857Dec, ft817Off},
        {RigModelId::FT847,
         {"0E 00 00 00 0B", "4A 00 00 00 0A"},
         {"0E 00 00 00 0B", "2A 00 00 00 0A"},
         {"8A 00 00 00 0A"}},
        {RigModelId::FT450, {"CN008;", "CT02;"}, {"CN008;", "CT01;"}, {"CT00;"}},
        {RigModelId::FT920, {"00 00 00 09 90"}, {"00 00 09 09 90"}, {"00 00 00 00 90"}},
        {RigModelId::FT1000MP, none, none, none},
        {RigModelId::FRG100, none, none, none},
        {RigModelId::VR5000, none, none, none},
    };
    for (const Case& c : cases) {
        const char* name = ModelOf(c.model).name;
        for (int which = 0; which < 3; ++which) {
            // Each request gets a rig of its own, so a label colour or a flag left by the request
            // before cannot make a check pass.
            SimRig r(c.model);
            TuneTarget& tt = r.st.tune;
            tt.TargetCTCSS = QStringLiteral("8");
            // Pass 0 turns on the encoder alone, pass 1 the decoder alone, and pass 2 leaves both
            // off and asks for tone off.
            tt.TargetEnc = which == 0 ? QStringLiteral("1") : QStringLiteral("0");
            tt.TargetDec = which == 1 ? QStringLiteral("1") : QStringLiteral("0");
            if (which < 2) {
                // A failed ASSERT leaves the whole test, so the models further down the table are
                // then not tried. It stands before the send because SendToneCommand works on what
                // this call prepared.
                ASSERT_TRUE(BuildToneCommand(r.app, tt.TargetCTCSS, tt.TargetEnc, tt.TargetDec));
                SendToneCommand(r.app);
            } else {
                SendToneOff(r.app);
            }
            const QStringList& expected = which == 0 ? c.encode : which == 1 ? c.decode : c.off;
            EXPECT_EQ(r.Sent(), expected) << name << " " << which;
            // On this model neither a tone nor tone off changes the flag or the target fields. The
            // checks further down would fail for it, hence the continue.
            if (c.model == RigModelId::FT1000MP) {
                EXPECT_FALSE(r.st.rig.SmeterExtraDelayPending) << name;
                EXPECT_EQ(tt.TargetCTCSS, "8") << name;  // untouched
                continue;
            }
            // The FRG-100 and VR-5000 get here too, with nothing sent: the delay flag, the fields
            // and the labels follow the request and not the traffic.
            EXPECT_TRUE(r.st.rig.SmeterExtraDelayPending) << name;
            if (which == 2) {
                // Joining the three fields checks them in one go: "000" is index 0 with encoder
                // and decoder off. SendToneOff itself has to write the index back, as it was set
                // to 8 above.
                EXPECT_EQ(tt.TargetCTCSS + tt.TargetEnc + tt.TargetDec, "000") << name;
                EXPECT_EQ(r.st.form1.lblCTCSSFreq.caption, "Freq");
                EXPECT_EQ(r.st.form1.lblEnc.back, Colours::White);
            } else {
                EXPECT_EQ(r.st.form1.lblCTCSSFreq.caption, "88.5") << name;
                // The encoder label is green in the decode pass as well, although TargetEnc is "0"
                // there. Only the decoder label tells the two passes apart.
                EXPECT_EQ(r.st.form1.lblEnc.back, Colours::Green) << name;
                EXPECT_EQ(r.st.form1.lblDec.back, which == 1 ? Colours::Green : Colours::White) << name;
            }
        }
    }
}

TEST(ToneCommands, ToneModeBytesAndTheSimulatedRadiosState)
{
    SimRig ft847(RigModelId::FT847);
    ft847.st.tune.TargetDec = QStringLiteral("1");
    ASSERT_TRUE(BuildToneCommand(ft847.app, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")));
    SendToneCommand(ft847.app);
    EXPECT_EQ(ft847.Wire(), (QStringList{"3F 00 00 00 0B", "2A 00 00 00 0A"}));

    SimRig ft817(RigModelId::FT817);
    // With both flags on the encoder's mode byte 4A is used and not 2A. The target fields are left
    // alone here, so the arguments alone choose the codes.
    ASSERT_TRUE(BuildToneCommand(ft817.app, QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_EQ(ft817.st.rig.ToneModeByte, 0x4A);
    SendToneCommand(ft817.app);
    // The simulated FT-817 keeps the tone it was sent, 88.5 Hz as 885, while the simulated FT-450
    // below keeps the index 12. The two values of toneTx can't be compared with each other.
    EXPECT_EQ(ft817.sim->toneTx, 885);
    EXPECT_EQ(ft817.sim->toneMode, 0x4A);

    SimRig ft450(RigModelId::FT450);
    ASSERT_TRUE(BuildToneCommand(ft450.app, QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("0")));
    SendToneCommand(ft450.app);
    EXPECT_EQ(ft450.Text(), (QStringList{"CN012;", "CT02;"}));
    EXPECT_EQ(ft450.sim->toneTx, 12);

    SimRig ft920(RigModelId::FT920);
    ft920.st.tune.TargetEnc = QStringLiteral("1");
    ASSERT_TRUE(BuildToneCommand(ft920.app, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")));
    SendToneCommand(ft920.app);
    // Index 0 is a real tone and goes out as 01. Without the plus one it would be the same frame
    // as tone off.
    EXPECT_EQ(ft920.Wire(), QStringList{"00 00 00 01 90"});

    // An index outside the model's list prepares nothing.
    ft920.st.rig.ToneCode = 7;
    EXPECT_FALSE(BuildToneCommand(ft920.app, QStringLiteral("39"), QStringLiteral("1"), QStringLiteral("0")));
    // The 7 is a marker. Had index 39 been accepted, the code would have been overwritten, so the
    // old value shows that a refused build leaves the earlier state alone.
    EXPECT_EQ(ft920.st.rig.ToneCode, 7);
}

TEST(ToneIndicators, ShowTheTuneTargetAndFreqForAToneTheListLacks)
{
    struct Case {
        RigModelId model;
        const char* index;
        const char* enc;
        const char* dec;
        const char* caption;
    };
    // The index counts within the model's own list: 250.3 is number 32 on the FT-1000MP but 38 on
    // the VR-5000. "Freq" stands for no tone to show, be it an index past the end, a negative one,
    // no model chosen, or a good index with both flags off.
    const Case cases[] = {
        {RigModelId::FT817, "8", "1", "0", "88.5"},     {RigModelId::FT817, "49", "1", "0", "254.1"},
        {RigModelId::FT1000MP, "40", "1", "0", "Freq"}, {RigModelId::FT1000MP, "32", "1", "0", "250.3"},
        {RigModelId::FT1000MP, "1", "0", "1", "71.9"},  {RigModelId::FRG100, "39", "1", "0", "Freq"},
        {RigModelId::VR5000, "38", "1", "0", "250.3"},  {RigModelId::NotSet, "0", "1", "0", "Freq"},
        {RigModelId::FT817, "-1", "1", "0", "Freq"},    {RigModelId::FT817, "8", "0", "0", "Freq"},
    };
    for (const Case& c : cases) {
        SimRig r(c.model);
        r.st.tune.TargetCTCSS = QString::fromLatin1(c.index);
        r.st.tune.TargetEnc = QString::fromLatin1(c.enc);
        r.st.tune.TargetDec = QString::fromLatin1(c.dec);
        // Repeated calls have to give the same caption and open no message box, since a box for a
        // bad index would come up again on every poll.
        for (int poll = 0; poll < 3; ++poll)
            ShowToneIndicators(r.app);
        EXPECT_EQ(r.st.form1.lblCTCSSFreq.caption, c.caption) << ModelOf(c.model).name << " " << c.index;
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
    }
}

TEST(SetRepeaterShift, EachShiftAndAnOffsetOnEveryModel)
{
    // The offsets differ between minus and plus so that a frame with the wrong one shows up.
    // Simplex is given an offset too, but its column has no offset frame.
    struct Case {
        RigModelId model;
        QStringList simplex;
        QStringList minus;  // with offset 600
        QStringList plus;   // with offset 1600
    };
    const QStringList none;
    // The offset is eight decimal digits in steps of 10 Hz: 600 kHz is 00060000, sent as 00 06 00
    // 00. The FT-450 takes three digits in steps of 100 kHz, so 600 ends in 006 and 1600 in 016.
    // The FT-920 gets the direction only.
    const Case cases[] = {
        {RigModelId::FT817,
         {"89 00 00 00 09", "< 00"},
         {"09 00 00 00 09", "< 00", "00 06 00 00 F9", "< 00"},
         {"49 00 00 00 09", "< 00", "00 16 00 00 F9", "< 00"}},
        {RigModelId::FT897D,
         {"89 00 00 00 09", "< 00"},
         {"09 00 00 00 09", "< 00", "00 06 00 00 F9", "< 00"},
         {"49 00 00 00 09", "< 00", "00 16 00 00 F9", "< 00"}},
        {RigModelId::FT847,
         {"89 00 00 00 09"},
         {"09 00 00 00 09", "00 06 00 00 F9"},
         {"49 00 00 00 09", "00 16 00 00 F9"}},
        {RigModelId::FT450, {"OS00;"}, {"OS02;", "EX050006;"}, {"OS01;", "EX050016;"}},
        {RigModelId::FT920, {"00 00 00 00 84"}, {"00 00 00 01 84"}, {"00 00 00 02 84"}},
        {RigModelId::FT1000MP, none, none, none},
        {RigModelId::FRG100, none, none, none},
        {RigModelId::VR5000, none, none, none},
    };
    for (const Case& c : cases) {
        const RigModel& m = ModelOf(c.model);
        const struct {
            const char* shift;
            const char* offset;
            const QStringList* wire;
        } steps[] = {{"0", "600", &c.simplex}, {"-", "600", &c.minus}, {"+", "1600", &c.plus}};
        for (const auto& s : steps) {
            SimRig r(c.model);
            // The FT-450 and FT-920 send a shift only while this caption names an FM mode; without
            // it their rows would come out empty.
            r.st.form1.txtMode.caption = QStringLiteral("FM");
            r.st.tune.TargetShift = QString::fromLatin1(s.shift);
            r.st.tune.TargetOffset = QString::fromLatin1(s.offset);
            r.st.tune.PendingShift = true;
            SetRepeaterShift(r.app);
            EXPECT_EQ(r.Sent(), *s.wire) << m.name << " " << s.shift;
            EXPECT_FALSE(r.st.tune.PendingShift);
            // The memo is expected by IsReceiver and not by the wire column: a transceiver with no
            // shift command still records the shift, while a receiver records nothing.
            const bool sends = !m.IsReceiver();
            EXPECT_EQ(r.st.tune.LastShiftSent, sends ? s.shift : "") << m.name;
            // A shift alone takes one entry, or two with its acknowledgement, so a longer list
            // means the offset went out as well. The minus row of the FT-817 has four entries,
            // that of the FT-847 two.
            const bool offsetSent = s.wire->size() > (m.ack ? 2 : 1);
            EXPECT_EQ(r.st.tune.LastOffsetSent, offsetSent ? s.offset : "") << m.name << " " << s.shift;
            if (sends) {
                const Ctl& active = s.shift[0] == '0'   ? r.st.form1.cmdShiftSimplex
                                    : s.shift[0] == '-' ? r.st.form1.cmdShiftMinus
                                                        : r.st.form1.cmdShiftPlus;
                EXPECT_EQ(active.back, Colours::LightGreen) << m.name;
            }
            // Called again unchanged: nothing more.
            r.ClearWire();
            // The shift now matches its memo. For simplex the target offset still differs from the
            // empty offset memo, and that alone must not cause a frame.
            SetRepeaterShift(r.app);
            EXPECT_TRUE(r.Sent().isEmpty()) << m.name;
        }
    }
}

TEST(SetRepeaterShift, AChangedOffsetAloneAndTheSimulatedRadiosState)
{
    SimRig r(RigModelId::FT817);
    // No mode caption is set in this test: the FT-817 sends a shift whatever the caption says.
    r.st.tune.TargetShift = QStringLiteral("-");
    r.st.tune.TargetOffset = QStringLiteral("600");
    SetRepeaterShift(r.app);
    EXPECT_EQ(r.sim->shift, -1);
    // The simulated radio counts the offset in steps of 10 Hz, so 600 kHz reads 60000.
    EXPECT_EQ(r.sim->offset, 60000);
    r.ClearWire();
    r.st.tune.TargetOffset = QStringLiteral("1600");
    SetRepeaterShift(r.app);
    // The direction still matches its memo and is left out; only the offset frame goes, with its
    // acknowledgement.
    EXPECT_EQ(r.Wire(), (QStringList{"00 16 00 00 F9", "< 00"}));
    EXPECT_EQ(r.sim->offset, 160000);
}

TEST(SetRepeaterShift, Ft450AndFt920SendTheShiftOnlyInFm)
{
    SimRig r(RigModelId::FT450);
    r.st.form1.txtMode.caption = QStringLiteral("USB");
    r.st.tune.TargetShift = QStringLiteral("+");
    SetRepeaterShift(r.app);
    EXPECT_TRUE(r.Text().isEmpty());
    // The memo has to stay empty when the mode holds the shift back. If "+" were recorded here,
    // the call in FM below would take the shift as already sent.
    EXPECT_EQ(r.st.tune.LastShiftSent, "");
    r.st.form1.txtMode.caption = QStringLiteral("FMN");
    // The caption is only the program's own view of the mode. The simulated radio keeps its own
    // and takes a shift in FM only, so both have to be changed.
    r.sim->mode = 'B';
    SetRepeaterShift(r.app);
    // FMN counts as FM. The test sets no offset, so the 600 kHz here is what the rig starts with.
    EXPECT_EQ(r.Text(), (QStringList{"OS01;", "EX050006;"}));
    EXPECT_EQ(r.sim->shift, 1);
    EXPECT_EQ(r.sim->unknown, 0);

    SimRig ft920(RigModelId::FT920);
    // WFM contains the letters FM but doesn't count as FM for a shift.
    ft920.st.form1.txtMode.caption = QStringLiteral("WFM");
    ft920.st.tune.TargetShift = QStringLiteral("+");
    SetRepeaterShift(ft920.app);
    EXPECT_TRUE(ft920.Wire().isEmpty());
}

TEST(SetRepeaterShift, OffsetsThatAreNoNumberOrTooLargeAreNotSent)
{
    struct Case {
        const char* offset;
        QStringList wire;
        const char* lastOffset;
    };
    const QStringList shiftOnly = {"49 00 00 00 09", "< 00"};
    // Offsets are rounded to whole kHz, a half going to the even side: 12.5 gives 12 and 13.5
    // gives 14. 999999 fills the six digits there are for kHz and 1000000 would need a seventh.
    // Signs, exponents, letters and an empty text are refused, but a decimal comma is accepted.
    const Case cases[] = {
        {"600", {"49 00 00 00 09", "< 00", "00 06 00 00 F9", "< 00"}, "600"},
        {"600,0", {"49 00 00 00 09", "< 00", "00 06 00 00 F9", "< 00"}, "600,0"},
        {"12.5", {"49 00 00 00 09", "< 00", "00 00 12 00 F9", "< 00"}, "12.5"},
        {"13.5", {"49 00 00 00 09", "< 00", "00 00 14 00 F9", "< 00"}, "13.5"},
        {"999999", {"49 00 00 00 09", "< 00", "99 99 99 00 F9", "< 00"}, "999999"},
        {"abc", shiftOnly, ""},
        {"-600", shiftOnly, ""},
        {"1000000", shiftOnly, ""},
        {"", shiftOnly, ""},
        {"1e3", shiftOnly, ""},
    };
    for (const Case& c : cases) {
        SimRig r(RigModelId::FT817);
        r.st.tune.TargetShift = QStringLiteral("+");
        r.st.tune.TargetOffset = QString::fromLatin1(c.offset);
        SetRepeaterShift(r.app);
        EXPECT_EQ(r.Wire(), c.wire) << c.offset;
        // The memo holds the text as it was entered, "12.5" and not the 12 that was sent, because
        // it is compared with the target text. A refused offset leaves it empty.
        EXPECT_EQ(r.st.tune.LastOffsetSent, c.lastOffset) << c.offset;
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
    }
    struct Ft450Case {
        const char* offset;
        QStringList text;
    };
    // In steps of 100 kHz a half goes up here: 250 is 2.5 steps and is sent as 003. 99900 gives
    // 999, the most that three digits hold, and 100000 would give 1000, so only the shift goes
    // out.
    for (const Ft450Case& c :
         {Ft450Case{"100000", {"OS01;"}}, Ft450Case{"250", {"OS01;", "EX050003;"}},
          Ft450Case{"1000", {"OS01;", "EX050010;"}}, Ft450Case{"99900", {"OS01;", "EX050999;"}}}) {
        SimRig r(RigModelId::FT450);
        r.st.form1.txtMode.caption = QStringLiteral("FM");
        r.st.tune.TargetShift = QStringLiteral("+");
        r.st.tune.TargetOffset = QString::fromLatin1(c.offset);
        SetRepeaterShift(r.app);
        EXPECT_EQ(r.Text(), c.text) << c.offset;
    }
}

// The radio keeps the offset it had under a shift whose offset could not go
// out: that shift is not on record as sent, and the next channel with the
// same shift sends it again with its own offset.
TEST(SetRepeaterShift, AShiftWhoseOffsetCouldNotGoOutIsSentAgainWithTheNextOffset)
{
    struct Case {
        RigModelId model;
        const char* badOffset;
        QStringList first;
        QStringList next;  // offset 600
    };
    // 99950 looks as if it would fit the FT-450, but it is 999.5 steps and rounds to 1000, one
    // digit too many. The limit therefore applies after rounding.
    const Case cases[] = {
        {RigModelId::FT817,
         "abc",
         {"09 00 00 00 09", "< 00"},
         {"09 00 00 00 09", "< 00", "00 06 00 00 F9", "< 00"}},
        {RigModelId::FT817,
         "-600",
         {"09 00 00 00 09", "< 00"},
         {"09 00 00 00 09", "< 00", "00 06 00 00 F9", "< 00"}},
        {RigModelId::FT817,
         "",
         {"09 00 00 00 09", "< 00"},
         {"09 00 00 00 09", "< 00", "00 06 00 00 F9", "< 00"}},
        {RigModelId::FT847, "1000000", {"09 00 00 00 09"}, {"09 00 00 00 09", "00 06 00 00 F9"}},
        {RigModelId::FT450, "99950", {"OS02;"}, {"OS02;", "EX050006;"}},
    };
    for (const Case& c : cases) {
        SimRig r(c.model);
        // The radio starts with an offset of 1 MHz, which neither call asks for, so the 60000 at
        // the end can only have come from the second call.
        r.sim->offset = 100000;
        if (c.model == RigModelId::FT450)
            r.sim->mode = '4';  // FM: the FT-450 takes a shift in FM only
        r.st.form1.txtMode.caption = QStringLiteral("FM");
        TuneTarget& tt = r.st.tune;
        tt.TargetShift = QStringLiteral("-");
        tt.TargetOffset = QString::fromLatin1(c.badOffset);
        SetRepeaterShift(r.app);
        const std::string what = std::string(ModelOf(c.model).name) + " " + c.badOffset;
        EXPECT_EQ(r.Sent(), c.first) << what;
        // Both memos have to be empty, the shift's too, although its frame did go out. Otherwise
        // the next call would send the offset alone and miss the first frame of c.next.
        EXPECT_EQ(tt.LastShiftSent + tt.LastOffsetSent, "") << what;
        r.ClearWire();
        tt.TargetOffset = QStringLiteral("600");
        SetRepeaterShift(r.app);
        EXPECT_EQ(r.Sent(), c.next) << what;
        EXPECT_EQ(tt.LastShiftSent, "-") << what;
        EXPECT_EQ(tt.LastOffsetSent, "600") << what;
        EXPECT_EQ(r.sim->shift, -1) << what;
        EXPECT_EQ(r.sim->offset, 60000) << what;
    }
}

TEST(Ptt, OnAndOffOnEveryModel)
{
    struct Case {
        RigModelId model;
        QStringList on;
        QStringList off;
    };
    const QStringList none;
    // Models that acknowledge have two entries for one frame. The receivers and the unset model
    // must stay silent both ways.
    const Case cases[] = {
        {RigModelId::FT817, {"00 00 00 00 08", "< 00"}, {"00 00 00 00 88", "< 00"}},
        {RigModelId::FT857D, {"00 00 00 00 08", "< 00"}, {"00 00 00 00 88", "< 00"}},
        {RigModelId::FT847, {"00 00 00 00 08"}, {"00 00 00 00 88"}},
        {RigModelId::FT450, {"TX1;"}, {"TX0;"}},
        {RigModelId::FT920, {"00 00 00 01 0F"}, {"00 00 00 00 0F"}},
        {RigModelId::FT1000MP, {"00 00 00 01 0F"}, {"00 00 00 00 0F"}},
        {RigModelId::FRG100, none, none},
        {RigModelId::VR5000, none, none},
        {RigModelId::NotSet, none, none},
    };
    for (const Case& c : cases) {
        SimRig r(c.model);
        const RigModel& m = ModelOf(c.model);
        r.st.req.PendingPttOn = true;
        PttOn(r.app);
        EXPECT_EQ(r.Sent(), c.on) << m.name;
        // Transmitting is set even where nothing could be sent, as on a receiver, and the request
        // is used up just the same.
        EXPECT_TRUE(r.st.req.Transmitting);
        EXPECT_FALSE(r.st.req.PendingPttOn);
        // With no model set there is no simulated radio to ask, and a receiver never starts
        // transmitting, so the check is for rows that sent a frame.
        if (r.sim && !c.on.isEmpty()) {
            EXPECT_TRUE(r.sim->transmitting) << m.name;
        }
        r.ClearWire();
        r.st.req.PendingPttOff = true;
        PttOff(r.app);
        EXPECT_EQ(r.Sent(), c.off) << m.name;
        EXPECT_FALSE(r.st.req.Transmitting);
        EXPECT_FALSE(r.st.req.PendingPttOff);
        // Only PttOff on the FT-817 family is to leave this flag set; other models have to end
        // with it clear.
        EXPECT_EQ(r.st.rig.SkipNextTxStatus, m.IsFt817Family()) << m.name;
        if (r.sim) {
            EXPECT_FALSE(r.sim->transmitting) << m.name;
        }
    }
}

TEST(Ptt, TheFt847SplitPair)
{
    // A frequency of 0 with an empty mode stands for a half that isn't there. Frequencies are in
    // steps of 10 Hz, so 14590000 is 145.9 MHz and 60000000 is 600 MHz.
    struct Case {
        const char* name;
        Frequency tx;
        const char* txMode;
        Frequency rx;
        const char* rxMode;
        bool on;
        QStringList wire;
        bool transmitting;
        QStringList boxes;
    };
    // With a pair the radio is tuned first and then switched, and the switching frame repeats the
    // four frequency bytes; without one they are zero. A bad transmit half stops everything and
    // shows a box. A bad receive half skips only the tune: the switch to receive still goes out,
    // so the radio doesn't stay on the air.
    const Case cases[] = {
        {"no pair, on", 0, "", 0, "", true, {"00 00 00 00 08"}, true, {}},
        {"no pair, off", 0, "", 0, "", false, {"00 00 00 00 88"}, false, {}},
        {"transmit half outside",
         60000000,
         "FM",
         43590000,
         "FM",
         true,
         {},
         false,
         {"Frequency is outside the range of the rig"}},
        {"pair, on", 14590000, "FM", 43590000, "FM", true, {"14 59 00 00 01", "14 59 00 00 08"}, true, {}},
        {"pair, off", 14590000, "FM", 43590000, "FM", false, {"43 59 00 00 01", "43 59 00 00 88"}, false, {}},
        {"receive half outside, off", 14590000, "FM", 60000000, "FM", false, {"00 00 00 00 88"}, false, {}},
    };
    for (const Case& c : cases) {
        SimRig r(RigModelId::FT847);
        r.st.form1.chkSplit.value = 1;
        // The extra port starts out open with both lines raised and the button on transmit, so
        // that a refused PttOn has something to take back.
        r.st.cfg.ExtraPttPortEnabled = true;
        r.st.cfg.ExtraPttPortPins = 2;
        r.t.ptt.Open();
        r.t.ptt.SetRts(true);
        r.t.ptt.SetDtr(true);
        r.st.form1.cmdTxRx.caption = QStringLiteral("TX/rx");
        r.st.form1.cmdTxRx.back = Colours::Red;
        // The mode and tone memos match the target, which keeps mode and tone frames out of the
        // expected traffic.
        r.st.tune.LastModeSent = QStringLiteral("FM");
        r.st.tune.LastToneKey = QStringLiteral("000");
        r.st.tune.SplitTxFreq = c.tx;
        r.st.tune.SplitTxMode = QString::fromLatin1(c.txMode);
        r.st.tune.SplitRxFreq = c.rx;
        r.st.tune.SplitRxMode = QString::fromLatin1(c.rxMode);
        // The state starts as the opposite of what is asked for. In the refused case it starts
        // false and has to stay false.
        r.st.req.Transmitting = !c.on;
        r.st.req.PendingPttOn = c.on;
        if (c.on)
            PttOn(r.app);
        else
            PttOff(r.app);
        EXPECT_EQ(r.Wire(), c.wire) << c.name;
        EXPECT_EQ(r.st.req.Transmitting, c.transmitting) << c.name;
        EXPECT_FALSE(r.st.req.PendingPttOn) << c.name;
        EXPECT_EQ(r.t.prompter.Texts(), c.boxes) << c.name;
        // Only the refused row has a box. It must also lower both lines and reset the button, or
        // the extra port would go on keying with no frame sent to the radio.
        if (!c.boxes.isEmpty()) {
            EXPECT_FALSE(r.t.ptt.Rts());
            EXPECT_FALSE(r.t.ptt.Dtr());
            EXPECT_EQ(r.st.form1.cmdTxRx.caption, "tx/RX");
            EXPECT_EQ(r.st.form1.cmdTxRx.back, Colours::White);
            EXPECT_FALSE(r.sim->transmitting);
        }
    }
}

TEST(SetPttLines, TheChosenLines)
{
    struct Case {
        int pins;
        QStringList events;
    };
    // Pins 0 means DTR, 1 means RTS and 2 means both, with RTS raised first. The events are
    // compared in order.
    for (const Case& c : {Case{0, {"DTR=1"}}, Case{1, {"RTS=1"}}, Case{2, {"RTS=1", "DTR=1"}}}) {
        TestApp t;
        t.st.cfg.ExtraPttPortPins = c.pins;
        t.ptt.Open();
        // Opening the port logs events of its own, which would otherwise stand in front of the
        // ones expected here.
        t.ptt.events.clear();
        SetPttLines(t.app, true);
        EXPECT_EQ(t.ptt.events, c.events) << c.pins;
    }
}

TEST(SetPttLines, AClosedPortKeepsNoRaisedLineForItsNextOpen)
{
    TestApp t;
    t.st.cfg.ExtraPttPortPins = 2;
    // The port hasn't been opened yet, so the request must be dropped and not kept for later.
    SetPttLines(t.app, true);
    EXPECT_FALSE(t.ptt.rts);
    EXPECT_FALSE(t.ptt.dtr);
    t.ptt.Open();
    // Opening lowers both lines, and no raise follows: the earlier request has left nothing behind
    // that would key the transmitter now.
    EXPECT_EQ(t.ptt.events, (QStringList{"open", "DTR=0", "RTS=0"}));
}

TEST(ToneCommands, EveryModelsListHasWhatTheSimulatedRadioUnderstands)
{
    // The last tone of each sending model goes out and is taken by the radio.
    for (RigModelId id : kAllModels) {
        SimRig r(id);
        const RigModel& m = ModelOf(id);
        if (!m.HasToneStep())
            continue;
        // The last index is the one most likely to fail if the program's list is longer than the
        // radio's. On the FT-817 it is 49, for 254.1 Hz.
        const QString last = QString::number(m.tones.size() - 1);
        r.st.tune.TargetEnc = QStringLiteral("1");
        r.st.tune.TargetCTCSS = last;
        ASSERT_TRUE(BuildToneCommand(r.app, last, QStringLiteral("1"), QStringLiteral("0"))) << m.name;
        SendToneCommand(r.app);
        // A code the simulated radio doesn't know would be counted here, even if the program
        // itself noticed nothing wrong.
        EXPECT_EQ(r.sim->unknown, 0) << m.name;
        EXPECT_FALSE(r.st.link.CommError) << m.name;
        EXPECT_EQ(r.st.form1.lblCTCSSFreq.caption, m.tones.back()) << m.name;
    }
}
