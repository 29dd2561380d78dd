/*
 * Checks the panel buttons that change a setting by rewriting two bytes of the radio's EEPROM. A
 * toggle reads the pair, changes the bits of its function and writes both bytes back, so a wrong
 * read would damage the neighbouring settings. Much of the testing is therefore about failed or
 * shifted reads: nothing may be written, and the request waits for a later tick. The FT-450 noise
 * blanker, which uses text commands, the FT-817 AGC choice and the plain EEPROM read and write are
 * covered as well.
 */
#include "rig/Eeprom.h"
#include "rig/PanelToggles.h"
#include "rig/RigModel.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

using Action = void (*)(App&);

// Ties a toggle to its request flag and to its button on each of the two panels. The buttons are
// member pointers because the FT-857 and FT-897 families have separate controls for the same
// function.
struct Function {
    const char* name;
    Action action;
    bool Requests::*flag;
    Ctl Form1Panels::*ft857;
    Ctl Form1Panels::*ft897;
};

const Function kFunctions[] = {
    {"Processor", ToggleProcessor, &Requests::PendingProcessor, &Form1Panels::cmdFT857Processor,
     &Form1Panels::cmdFT897Processor},
    {"NoiseBlanker", ToggleNoiseBlanker, &Requests::PendingNoiseBlanker, &Form1Panels::cmdFT857NoiseBlanker,
     &Form1Panels::cmdFT897NoiseBlanker},
    {"DNF", ToggleDnf, &Requests::PendingDnf, &Form1Panels::cmdFT857DNF, &Form1Panels::cmdFT897DNF},
    {"DNR", ToggleDnr, &Requests::PendingDnr, &Form1Panels::cmdFT857DNR, &Form1Panels::cmdFT897DNR},
    {"DBF", ToggleDbf, &Requests::PendingDbf, &Form1Panels::cmdFT857DBF, &Form1Panels::cmdFT897DBF},
    {"Lock", ToggleLock, &Requests::PendingLock, &Form1Panels::cmdFT857Lock, &Form1Panels::cmdFT897Lock},
    {"Fast", ToggleFast, &Requests::PendingFast, &Form1Panels::cmdFT857Fast, &Form1Panels::cmdFT897Fast},
};

// Finds a table entry by the text of its name, not by pointer. An unknown name yields the first
// entry, Processor, so the names in the cases must match the table exactly.
const Function& Named(const char* name)
{
    for (const Function& f : kFunctions)
        if (QLatin1String(f.name) == QLatin1String(name))
            return f;
    return kFunctions[0];
}

}  // namespace

TEST(PanelToggles, ReadChangeOneBitAndWriteThePairBack)
{
    struct Case {
        RigModelId model;
        const char* function;
        bool green;
        // Address of the first byte; the second one lies at the next address.
        int address;
        uint8_t first;
        uint8_t second;
        // The full exchange in order: read command, the pair received, write command,
        // acknowledgement. Received bytes are marked with "<".
        QStringList wire;
    };
    // The noise blanker is bit 5 of the first byte: 04 becomes 24 when switched on and 24 becomes
    // 04 when switched off, while the second byte, 91, goes back as it was read. DNF, DNR and DBF
    // share one byte, so on the FT-897 switching DNF off turns 13 into 12: DNR and the common bit
    // stay. From 11 it gives 00, as no function is left. The FT-857 keeps the common bit and
    // writes 10.
    const Case cases[] = {
        {RigModelId::FT857,
         "NoiseBlanker",
         false,
         0x6A,
         0x04,
         0x91,
         {"00 6A 00 00 BB", "< 04 91", "00 6A 24 91 BC", "< 00"}},
        {RigModelId::FT897D,
         "NoiseBlanker",
         true,
         0x6A,
         0x24,
         0x91,
         {"00 6A 00 00 BB", "< 24 91", "00 6A 04 91 BC", "< 00"}},
        // The FT-897's last DSP function off clears its common bit 4 too.
        {RigModelId::FT897,
         "DNF",
         true,
         0xA8,
         0x11,
         0x00,
         {"00 A8 00 00 BB", "< 11 00", "00 A8 00 00 BC", "< 00"}},
        {RigModelId::FT897,
         "DNF",
         true,
         0xA8,
         0x13,
         0x00,
         {"00 A8 00 00 BB", "< 13 00", "00 A8 12 00 BC", "< 00"}},
        {RigModelId::FT857,
         "DNF",
         true,
         0xA8,
         0x11,
         0x00,
         {"00 A8 00 00 BB", "< 11 00", "00 A8 10 00 BC", "< 00"}},
        {RigModelId::FT897,
         "DNF",
         false,
         0xA8,
         0x00,
         0x00,
         {"00 A8 00 00 BB", "< 00 00", "00 A8 11 00 BC", "< 00"}},
        {RigModelId::FT897,
         "DNR",
         false,
         0xA8,
         0x00,
         0x00,
         {"00 A8 00 00 BB", "< 00 00", "00 A8 12 00 BC", "< 00"}},
        {RigModelId::FT857D,
         "DNR",
         true,
         0xA8,
         0x13,
         0x00,
         {"00 A8 00 00 BB", "< 13 00", "00 A8 11 00 BC", "< 00"}},
        {RigModelId::FT857,
         "DBF",
         false,
         0xA8,
         0x00,
         0x00,
         {"00 A8 00 00 BB", "< 00 00", "00 A8 0C 00 BC", "< 00"}},
        {RigModelId::FT897,
         "DBF",
         true,
         0xA8,
         0x1C,
         0x00,
         {"00 A8 00 00 BB", "< 1C 00", "00 A8 00 00 BC", "< 00"}},
        // Processor off clears bits 1, 4 and 5 of the second byte.
        {RigModelId::FT857,
         "Processor",
         true,
         0xA8,
         0x01,
         0x32,
         {"00 A8 00 00 BB", "< 01 32", "00 A8 01 00 BC", "< 00"}},
        {RigModelId::FT897,
         "Processor",
         false,
         0xA8,
         0x01,
         0x30,
         {"00 A8 00 00 BB", "< 01 30", "00 A8 01 32 BC", "< 00"}},
        // Lock and fast tuning are on while their bit is clear.
        {RigModelId::FT857,
         "Lock",
         true,
         0x6A,
         0x00,
         0x55,
         {"00 6A 00 00 BB", "< 00 55", "00 6A 40 55 BC", "< 00"}},
        {RigModelId::FT897,
         "Lock",
         false,
         0x6A,
         0xC0,
         0x55,
         {"00 6A 00 00 BB", "< C0 55", "00 6A 80 55 BC", "< 00"}},
        {RigModelId::FT857,
         "Fast",
         false,
         0x6A,
         0x80,
         0x00,
         {"00 6A 00 00 BB", "< 80 00", "00 6A 00 00 BC", "< 00"}},
        {RigModelId::FT897,
         "Fast",
         true,
         0x6A,
         0x00,
         0x00,
         {"00 6A 00 00 BB", "< 00 00", "00 6A 80 00 BC", "< 00"}},
    };
    for (const Case& c : cases) {
        SimRig r(c.model);
        const Function& f = Named(c.function);
        const QString what = QStringLiteral("%1 %2 %3").arg(ModelOf(c.model).name, c.function).arg(c.green);
        // The FT-857 and FT-897 models run on the same simulator class as the FT-817.
        Ft817Sim& sim = r.Sim<Ft817Sim>();
        sim.SetEeprom(c.address, c.first);
        sim.SetEeprom(c.address + 1, c.second);
        // The D variants use the panel of their family, so FT897D goes with the FT-897 buttons and
        // FT857D with the FT-857 ones.
        const bool ft897 = c.model == RigModelId::FT897 || c.model == RigModelId::FT897D;
        Ctl& button = r.st.form1.*(ft897 ? f.ft897 : f.ft857);
        // The colour is set to agree with the stored bits, as it would after a status poll: the
        // green noise blanker case starts from 24, the other from 04.
        button.back = c.green ? Colours::Green : Colours::ButtonFace;
        r.st.req.*f.flag = true;
        f.action(r.app);
        EXPECT_FALSE(r.st.req.*f.flag) << what.toStdString();
        EXPECT_EQ(r.Wire(), c.wire) << what.toStdString();
        // The toggle leaves the button to the next status poll.
        EXPECT_EQ(button.back, c.green ? Colours::Green : Colours::ButtonFace) << what.toStdString();
    }
}

TEST(PanelToggles, OtherModelsClearTheRequestAndSendNothing)
{
    // The FT-450 is not in this list because its noise blanker does answer, by a text command
    // tested further down.
    for (RigModelId model : {RigModelId::FT817, RigModelId::FT847, RigModelId::FT920, RigModelId::VR5000}) {
        for (const Function& f : kFunctions) {
            SimRig r(model);
            r.st.req.*f.flag = true;
            f.action(r.app);
            EXPECT_FALSE(r.st.req.*f.flag) << ModelOf(model).name << f.name;
            EXPECT_TRUE(r.Wire().isEmpty()) << ModelOf(model).name << f.name;
        }
    }
}

// Tries the noise blanker again, as the poll ticks do, until it is written;
// the wire of the last try.
QStringList TriesUntilWritten(SimRig& r)
{
    // The limit of 40 tries keeps a request that is never served from hanging the test.
    for (int tick = 0; tick < 40 && r.st.req.PendingNoiseBlanker; ++tick) {
        // Emptied before each try, so the returned log holds the successful exchange and none of
        // the failed ones.
        r.ClearWire();
        // Moves the clock on by 100 ms per try, since no real time passes between the calls.
        r.t.clock.now += 100;
        ToggleNoiseBlanker(r.app);
        if (!r.st.req.PendingNoiseBlanker)
            return r.Wire();
        // While the request is pending, the byte must not have changed. This ties the helper to
        // callers that start with 0x04 at 0x6A.
        EXPECT_EQ(r.Sim<Ft817Sim>().Eeprom(0x6A), 0x04);
    }
    // Giving up returns an empty list, which fails the caller's comparison with the expected
    // exchange.
    return {};
}

TEST(PanelToggles, AFailedReadWritesNothingAndKeepsTheRequest)
{
    struct Case {
        Answer answer;
        QByteArray garbage;
        QStringList wire;
    };
    // The log shows how far each read got: no reply, one byte of two, or a full pair with one more
    // byte behind it. In the last case the pair itself is right, yet it must not be used.
    const Case cases[] = {
        {Answer::Silent, {}, {"00 6A 00 00 BB"}},
        {Answer::Short, {}, {"00 6A 00 00 BB", "< 04"}},
        // A byte after the pair: the pair may be shifted by a late byte.
        {Answer::Garbage, QByteArray("\x04\x91\xFF", 3), {"00 6A 00 00 BB", "< 04 91"}},
    };
    for (const Case& c : cases) {
        SimRig r(RigModelId::FT857);
        r.Sim<Ft817Sim>().SetEeprom(0x6A, 0x04);
        r.Sim<Ft817Sim>().SetEeprom(0x6B, 0x91);
        r.sim->answer = c.answer;
        r.sim->garbage = c.garbage;
        // Spoils a single reply; after it the simulator answers normally, which the retries below
        // depend on.
        r.sim->answersLeft = 1;
        r.st.req.PendingNoiseBlanker = true;
        ToggleNoiseBlanker(r.app);
        EXPECT_EQ(r.Wire(), c.wire) << static_cast<int>(c.answer);
        EXPECT_TRUE(r.st.link.CommError) << static_cast<int>(c.answer);
        // The failed toggle keeps its request, so the user's click isn't lost and a later tick can
        // serve it.
        EXPECT_TRUE(r.st.req.PendingNoiseBlanker) << static_cast<int>(c.answer);
        EXPECT_EQ(r.Sim<Ft817Sim>().Eeprom(0x6A), 0x04);

        // Tried again on later ticks, with the radio answering again, it goes
        // through once the link is back in step: pairs read before then may be
        // shifted by the rest of the reply given up on, and are not written.
        EXPECT_EQ(TriesUntilWritten(r), (QStringList{"00 6A 00 00 BB", "< 04 91", "00 6A 24 91 BC", "< 00"}))
            << static_cast<int>(c.answer);
    }
}

// A stray byte waiting before the read is emptied first, so the pair is not
// shifted; but bytes out of place put the link out of step, and the pair is
// written back only once it is in step again.
TEST(PanelToggles, AStrayByteWaitingBeforeTheReadIsEmptiedFirst)
{
    SimRig r(RigModelId::FT857);
    r.Sim<Ft817Sim>().SetEeprom(0x6A, 0x04);
    r.Sim<Ft817Sim>().SetEeprom(0x6B, 0x91);
    // Makes sure the general buffer clearing is off, so it is the EEPROM read itself that empties
    // the input.
    ASSERT_EQ(r.st.cfg.ClearBuffer, "N");
    // Left in the buffer, this zero would turn the pair 04 91 into 00 04, and the write would then
    // put wrong values into both bytes.
    r.t.cat.Feed(QByteArray(1, '\0'));
    r.st.req.PendingNoiseBlanker = true;
    ToggleNoiseBlanker(r.app);
    EXPECT_EQ(r.Wire(), (QStringList{"00 6A 00 00 BB", "< 04 91"}));
    // Being out of step is not reported as a communication error: the read succeeds, but the write
    // is put off and the request stays.
    EXPECT_FALSE(r.st.link.CommError);
    EXPECT_TRUE(r.st.req.PendingNoiseBlanker);
    EXPECT_EQ(TriesUntilWritten(r), (QStringList{"00 6A 00 00 BB", "< 04 91", "00 6A 24 91 BC", "< 00"}));
}

TEST(PanelToggles, AClickDuringTheReadIsServedOnTheNextTick)
{
    SimRig r(RigModelId::FT857);
    r.st.req.PendingDnf = true;
    // Plays a second click while the first is still being served. Taking the flag down at the end
    // of the toggle would wipe it out.
    r.t.pump.AtPass(2, [&] { r.st.req.PendingDnf = true; });
    ToggleDnf(r.app);
    // Four entries, from read to acknowledgement, show that the first click was carried out in
    // full.
    EXPECT_EQ(r.Wire().size(), 4);
    EXPECT_TRUE(r.st.req.PendingDnf);
}

TEST(PanelToggles, Ft450NoiseBlankerByItsLabel)
{
    SimRig r(RigModelId::FT450);
    Ctl& label = r.st.tools.frm450DSP.lbl450NoiseBlanker;
    r.st.req.PendingNoiseBlanker = true;
    ToggleNoiseBlanker(r.app);
    EXPECT_EQ(r.Text(), QStringList{"NB01;"});
    EXPECT_EQ(label.back, Colours::Green);
    EXPECT_FALSE(r.st.req.PendingNoiseBlanker);
    // Green: only the off command; the label waits for the panel's read-back.
    r.ClearWire();
    // Called again without raising the flag: on this path the label's colour alone decides what is
    // sent.
    ToggleNoiseBlanker(r.app);
    EXPECT_EQ(r.Text(), QStringList{"NB00;"});
    EXPECT_EQ(label.back, Colours::Green);
    EXPECT_EQ(r.Sim<Ft450Sim>().features.value("NB"), "00");
}

// The choice replaces the lowest two bits and leaves the rest: 47 with choice 2 becomes 46, and
// with choice 0 it becomes 44. The first byte, 12, is written back unchanged.
TEST(SetFT817Agc, TheChoiceGoesIntoTheLowBitsOfTheSecondByte)
{
    struct Case {
        int choice;
        uint8_t before;
        const char* write;
    };
    for (const Case& c : {Case{2, 0x47, "00 56 12 46 BC"}, Case{0, 0x47, "00 56 12 44 BC"},
                          Case{3, 0x44, "00 56 12 47 BC"}}) {
        SimRig r(RigModelId::FT817ND);
        r.Sim<Ft817Sim>().SetEeprom(0x56, 0x12);
        r.Sim<Ft817Sim>().SetEeprom(0x57, c.before);
        r.st.req.FT817AgcChoice = c.choice;
        r.st.req.PendingFT817Agc = true;
        SetFT817Agc(r.app);
        EXPECT_FALSE(r.st.req.PendingFT817Agc);
        EXPECT_EQ(r.Wire(), (QStringList{"00 56 00 00 BB", "< 12 " + Hex(QByteArray(1, char(c.before))),
                                         QString::fromLatin1(c.write), "< 00"}))
            << c.choice;
    }
}

// The reply has one byte too many, so the pair isn't trusted and no write follows. Unlike the
// noise blanker toggle, the AGC request is dropped here and not kept for another try.
TEST(SetFT817Agc, AFailedReadStopsBeforeAnyWrite)
{
    SimRig r(RigModelId::FT817);
    r.sim->answer = Answer::Garbage;
    r.sim->garbage = QByteArray("\x12\x47\x00", 3);
    r.st.req.PendingFT817Agc = true;
    SetFT817Agc(r.app);
    EXPECT_FALSE(r.st.req.PendingFT817Agc);
    EXPECT_EQ(r.Wire(), (QStringList{"00 56 00 00 BB", "< 12 47"}));
    EXPECT_TRUE(r.st.link.CommError);
}

TEST(Eeprom, TheReadEmptiesTheInputWhateverClearBufferSays)
{
    SimRig r(RigModelId::FT897);
    r.Sim<Ft817Sim>().SetEeprom(0x1234, 0xAB);
    // Values left over from an earlier command. The read fills in the address and the opcode but
    // not the two bytes between them, so 07 and 06 show up in the frame.
    r.st.link.CmdBytes = {9, 9, 7, 6, 0};
    // Counted as a difference, because setting up the rig may already have cleared the input.
    const int cleared = r.t.cat.clearInputCount;
    ReadEeprom(r.app, 0x1234);
    EXPECT_EQ(r.t.cat.clearInputCount, cleared + 1);
    // The address goes out high byte first, 0x1234 as 12 34. The reply holds the byte stored there
    // and the one after it, which was not set.
    EXPECT_EQ(r.Wire(), (QStringList{"12 34 07 06 BB", "< AB 00"}));
    EXPECT_FALSE(r.st.link.CommError);
    r.ClearWire();
    WriteEeprom(r.app, 0x0155, 0x80, 0x3C);
    // Address 0x0155 comes first, then the two data bytes. No "< 00" is in the log, so WriteEeprom
    // leaves the acknowledgement to its caller; the toggles above do read it.
    EXPECT_EQ(r.Wire(), QStringList{"01 55 80 3C BC"});
}
