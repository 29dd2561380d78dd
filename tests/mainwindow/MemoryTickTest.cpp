/*
 * Runs single ticks of the poll timer against a simulated radio and compares the frames on the
 * wire with the expected ones. A recall or a noted channel leaves a tuning request in the shared
 * tune state, and the next tick sends it ahead of the status poll. Where nothing can be tuned, the
 * tick must send exactly what an idle one does. The last test starts clicks from within a tick's
 * own wait, to show that the timer cannot start a second tick there.
 */
#include "mainwindow/PollTick.h"
#include "memories/BankControls.h"
#include "memories/Banks.h"
#include "memories/Notes.h"
#include "rig/RigModel.h"
#include "support/RigFixture.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::OffRig;

namespace {

// Switched on to a simulated radio, the wire cleared.
struct Tuned : OffRig {
    explicit Tuned(RigModelId model) : OffRig(model)
    {
        // The wire and the boxes are emptied after the switch-on, so that both hold only what the
        // test itself causes.
        SwitchOn();
        ClearWire();
        t.prompter.boxes.clear();
    }
    // Slot 0 of the loaded bank holds the memory; a click on its label recalls it.
    void Recall(const QStringList& nine)
    {
        // Needs nine texts, as the list is indexed up to 8. The tests vary text 2, the frequency,
        // text 4, the tone index, text 6, the shift, and text 8, the offset in kHz.
        st.banks.Slots[0] = {nine[0], nine[1], nine[2], nine[3], nine[4], nine[5], nine[6], nine[7], nine[8]};
        lblStore_Click(app, 0);
    }
};

// What one tick of an idle program sends: the status poll alone.
QStringList IdleTick(RigModelId model)
{
    Tuned r(model);
    tmrPollInterval_Timer(r.app);
    return r.Sent();
}

// Binary frames carry their opcode in the last byte, so "0B" matches "08 85 00 00 0B". Replies are
// logged with a leading "<" and are passed over, as a data byte in them could look like an opcode.
bool HasFrameEndingIn(const QStringList& wire, const char* opcode)
{
    for (const QString& f : wire)
        if (!f.startsWith('<') && f.endsWith(QLatin1String(opcode)))
            return true;
    return false;
}

}  // namespace

TEST(MemoryTick, ARecalledMemoryIsTunedByTheNextTick)
{
    Tuned r(RigModelId::FT817);
    r.Recall({"N", "Rpt", "145.50000", "FM", "8", "10", "-", "Y", "600"});
    tmrPollInterval_Timer(r.app);
    // Seven exchanges, each a frame and its reply: mode, tone, tone mode, frequency, shift,
    // offset, then the first read of the status poll. Frequencies travel as decimal digits in
    // units of 10 Hz, so 145.50000 MHz becomes 14 55 00 00 and the 600 kHz offset 00 06 00 00.
    // Tone index 8 is 88.5 Hz, sent as 08 85.
    EXPECT_EQ(r.Sent().mid(0, 14),
              QStringList({"08 00 00 00 07", "< 00", "08 85 00 00 0B", "< 00", "4A 85 00 00 0A", "< 00",
                           "14 55 00 00 01", "< 00", "09 00 00 00 09", "< 00", "00 06 00 00 F9", "< 00",
                           "00 00 00 00 03", "< 14 55 00 00 08"}));
    EXPECT_FALSE(r.st.tune.PendingTune);
    EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
}

TEST(MemoryTick, ToneIndicesAndOffsetsThatDoNotFitAreNotSent)
{
    // The first three cases ask for a tone with an index outside the table, and the tone mode must
    // then go out as off. In the last case the blank after 600 does no harm: the offset is still
    // sent as 00 06 00 00.
    const struct {
        const char* why;
        RigModelId model;
        QStringList slot;
        QStringList expected;  // in this order, not necessarily next to each other
        const char* absentOpcode;
    } cases[] = {
        {"tone flag without a tone",
         RigModelId::FT817,
         {"N", "Rpt", "145.50000", "FM", "-1", "10", "0", "Y", "600"},
         {"08 00 00 00 07", "< 00", "14 55 00 00 01", "< 00", "8A 00 00 00 0A", "< 00"},
         "0B"},
        {"index beyond the FT-847's 39 tones",
         RigModelId::FT847,
         {"N", "Rpt", "145.50000", "FM", "45", "10", "0", "Y", "600"},
         {"8A 00 00 00 0A"},
         "0B"},
        {"FT-450 tone flag without a tone",
         RigModelId::FT450,
         {"N", "Rpt", "29.60000", "FM", "-1", "10", "0", "Y", "100"},
         {"CT00;"},
         nullptr},
        {"offset with a blank",
         RigModelId::FT817,
         {"N", "Rpt", "145.50000", "FM", "0", "00", "-", "Y", "600 "},
         {"09 00 00 00 09", "< 00", "00 06 00 00 F9", "< 00"},
         nullptr},
    };
    for (const auto& c : cases) {
        Tuned r(c.model);
        r.Recall(c.slot);
        tmrPollInterval_Timer(r.app);
        const QStringList sent = r.Sent();
        // The comparison starts where the first expected frame first appears and takes as many
        // entries as the case lists, without gaps. If that frame is missing, the assertion ends
        // the whole test, later cases included.
        const qsizetype at = sent.indexOf(c.expected.first());
        ASSERT_GE(at, 0) << c.why << ": " << sent.join(" | ").toStdString();
        EXPECT_EQ(sent.mid(at, c.expected.size()), c.expected) << c.why;
        if (c.absentOpcode) {
            EXPECT_FALSE(HasFrameEndingIn(sent, c.absentOpcode)) << c.why;
        }
        // CN is the text command that selects a tone number. The binary radios cannot trip this
        // check, since N is not a hex digit.
        for (const QString& f : sent)
            EXPECT_FALSE(f.startsWith("CN")) << c.why << " " << f.toStdString();
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty()) << c.why;
    }
}

TEST(MemoryTick, ARecallThatCannotBeReadLeavesTheTickToTheStatusPoll)
{
    // Taken from a separate radio, so that the recalls below cannot colour the baseline.
    const QStringList idle = IdleTick(RigModelId::FT817);
    const struct {
        const char* why;
        QStringList slot;  // empty: "Last" on an empty ring
        // Number of boxes expected. A frequency of zero is refused without a word, the other cases
        // with one box each.
        int messages;
    } cases[] = {
        {"named slot without a frequency", {"N", "Rpt", "Empty", "FM", "8", "10", "-", "Y", "600"}, 1},
        {"stored text that is no number", {"N", "Rpt", "145.5x", "FM", "8", "10", "-", "Y", "600"}, 1},
        {"zero", {"N", "Rpt", "0", "FM", "8", "10", "-", "Y", "600"}, 0},
        {"Last on an empty ring", {}, 1},
    };
    for (const auto& c : cases) {
        Tuned r(RigModelId::FT817);
        // Recognisable values are set before the copy is taken, so that a refused recall that
        // resets or overwrites them shows up.
        r.st.tune.LastShiftSent = "0";
        r.st.form1.txtMemoryFreq.caption = "145.50000";
        const TuneTarget before = r.st.tune;
        if (c.slot.isEmpty())
            cmdNoteLast_Click(r.app);
        else
            r.Recall(c.slot);
        // Builds the text repeated as often as messages says; 0 gives an empty list, meaning no
        // box at all.
        EXPECT_EQ(r.t.prompter.Texts(), QStringList(c.messages, "Not a numeric number")) << c.why;
        EXPECT_FALSE(r.st.tune.PendingTune) << c.why;
        EXPECT_EQ(r.st.tune.TargetFreq, before.TargetFreq) << c.why;
        EXPECT_EQ(r.st.tune.TargetMode, before.TargetMode) << c.why;
        EXPECT_EQ(r.st.tune.TargetCTCSS + r.st.tune.TargetEnc + r.st.tune.TargetDec,
                  before.TargetCTCSS + before.TargetEnc + before.TargetDec)
            << c.why;
        EXPECT_EQ(r.st.tune.LastShiftSent, "0") << c.why;
        EXPECT_EQ(r.st.form1.txtMemoryFreq.caption, "145.50000") << c.why;
        tmrPollInterval_Timer(r.app);
        EXPECT_EQ(r.Sent(), idle) << c.why;
        // In the 10 Hz units of the wire this is 145.000 MHz, and not the 145.5 left in the memory
        // field.
        EXPECT_EQ(r.st.rig.CurrentFrequency, 14500000) << c.why;  // as the radio reports it
    }
}

TEST(MemoryTick, ANotedChannelIsTunedWithoutResendingWhatWasSentLast)
{
    Tuned r(RigModelId::FT817);
    r.st.form1.txtVfoA.caption = "145.575.00";
    r.st.form1.txtMode.caption = "FM";
    // Target and last sent value agree for both shift and offset, which is what lets the tick
    // leave out opcodes 09 and F9.
    r.st.tune.TargetShift = "-";
    r.st.tune.LastShiftSent = "-";
    r.st.tune.TargetOffset = "600";
    r.st.tune.LastOffsetSent = "600";
    cmdNoteFreq_Click(r.app);
    cmdNoteLast_Click(r.app);
    tmrPollInterval_Timer(r.app);
    const QStringList sent = r.Sent();
    EXPECT_TRUE(sent.contains("14 55 75 00 01"));
    EXPECT_FALSE(HasFrameEndingIn(sent, "09"));
    EXPECT_FALSE(HasFrameEndingIn(sent, "F9"));
}

// The set-memory dialog opened from a click that arrives during a wait of a tick:
// no second tick runs inside the first, and polling goes on afterwards.
TEST(MemoryTick, TheSetMemoryDialogOpenedInsideATickLetsNoTickRunInsideIt)
{
    const QStringList idle = IdleTick(RigModelId::FT817);
    Tuned r(RigModelId::FT817);
    int dialogs = 0;
    int ticksMeanwhile = 0;
    r.t.up.setMemoryDialog = [&] { ++dialogs; };  // answered with Cancel
    bool clicked = false;
    // Called whenever the program lets events through during a wait, so it stands in for the
    // operator and the timer at once.
    r.t.pump.OnProcessEvents = [&] {
        // The S-meter delay: after the status flags, before the signal read.
        const QStringList wire = r.Wire();
        if (!clicked && wire.contains("< FF") && !wire.contains("00 00 00 00 E7")) {
            // Set before the clicks, so that a wait inside them does not click again.
            clicked = true;
            lblStore_Click(r.app, 0);
            lblStore_DblClick(r.app, 0);
            return;
        }
        // The poll timer falls due while it is on.
        if (r.st.form1.tmrPollInterval.enabled) {
            ++ticksMeanwhile;
            tmrPollInterval_Timer(r.app);
        }
    };
    tmrPollInterval_Timer(r.app);
    // The hook refers to local variables of this test and must not outlive them.
    r.t.pump.OnProcessEvents = nullptr;
    EXPECT_TRUE(clicked);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(ticksMeanwhile, 0);
    // The clicks and the cancelled dialog must add nothing to the wire and take nothing from it.
    EXPECT_EQ(r.Sent(), idle);
    EXPECT_TRUE(r.st.form1.tmrPollInterval.enabled);
    EXPECT_FALSE(r.st.req.PollTimerStartWanted);
    EXPECT_FALSE(r.st.req.InTick);
}
