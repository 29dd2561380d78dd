/*
 * Checks the ring of noted channels: noting the shown frequency, stepping through the notes,
 * jumping to the last one and clearing. cmdNoteFreq_Click copies the display and the fields of the
 * last tune request into st.banks.Notes. Back, Forward and Last read an entry into st.tune and set
 * PendingTune, which is how the tests see that a tune was asked for. The write index, count and
 * current index are shared by all of these; entries run from 1 to 30, and 0 stands for no note.
 */
#include "memories/Notes.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// Connected and showing a frequency; the last tune request asked for a repeater.
struct Noting : TestApp {
    // Gives the tune target values that differ from field to field, so a mix-up shows in the noted
    // entry. The mode caption ends in a blank to check that it is trimmed.
    Noting()
    {
        st.form1.chkOnOff.value = 1;
        st.form1.txtMode.caption = "FM ";
        TuneTarget& tt = st.tune;
        tt.TargetCTCSS = "8";
        tt.TargetEnc = "1";
        tt.TargetDec = "0";
        tt.TargetShift = "-";
        tt.TargetOffset = "600";
    }
    // Notes the display "145.5nn.00" for n = 1, 2, ...
    void Note(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The counter runs on between calls, so a frequency tells which note it came from: the
            // fifth shows 145.505.00, is kept as 145.50500 and is tuned as 14550500.
            st.form1.txtVfoA.caption =
                QStringLiteral("145.%1.00").arg(500 + (++noted_), 3, 10, QLatin1Char('0'));
            cmdNoteFreq_Click(app);
        }
    }
    // Number of notes, then the current one, as shown on the form: "5/2" would be the second of
    // five.
    QString Counters() const { return st.form1.lblNotes.caption + "/" + st.form1.lblCurrentNote.caption; }

private:
    int noted_ = 0;
};

}  // namespace

TEST(NotedChannels, NotingFillsTheRingFromTheDisplayAndTheLastTuneRequest)
{
    Noting t;
    t.Note(1);
    const QuickMemory& q = t.st.banks.Notes;
    // The first note goes to entry 1, not 0. The separate flags "1" and "0" of the target are kept
    // joined as "10".
    EXPECT_EQ(QStringList({q.Freq[1], q.Mode[1], q.CTCSS[1], q.EncDec[1], q.Shift[1], q.Offset[1]}),
              QStringList({"145.50100", "FM", "8", "10", "-", "600"}));
    EXPECT_EQ(t.Counters(), "1/1");
    // With a single note there is nowhere to step, so both buttons wait for the second.
    EXPECT_FALSE(t.st.form1.cmdBack.enabled);
    EXPECT_FALSE(t.st.form1.cmdForward.enabled);
    // Noting only records; it must not ask the rig to tune.
    EXPECT_FALSE(t.st.tune.PendingTune);
    t.Note(1);
    EXPECT_EQ(t.Counters(), "2/2");
    EXPECT_TRUE(t.st.form1.cmdBack.enabled);
    EXPECT_TRUE(t.st.form1.cmdForward.enabled);
}

TEST(NotedChannels, NotingWaitsOnlyForARunningScanAndAShownFrequency)
{
    // Holding a scan is what makes noting possible during it. Transmitting and sweeping do not
    // stop it, unlike the stepping buttons tested further down.
    const struct {
        const char* why;
        bool on, scanning, held, tx, sweeping;
        const char* display;
        bool notes;
    } cases[] = {
        {"off", false, false, false, false, false, "145.500.00", false},
        {"running scan", true, true, false, false, false, "145.500.00", false},
        {"held scan", true, true, true, false, false, "145.500.00", true},
        {"transmitting", true, false, false, true, false, "145.500.00", true},
        {"sweeping", true, false, false, false, true, "145.500.00", true},
        {"nothing shown", true, false, false, false, false, "", false},
    };
    for (const auto& c : cases) {
        Noting t;
        t.st.form1.chkOnOff.value = c.on ? 1 : 0;
        t.st.req.Scanning = c.scanning;
        t.st.scan.ScanHold = c.held;
        t.st.req.Transmitting = c.tx;
        t.st.req.SpectrumRunning = c.sweeping;
        t.st.form1.txtVfoA.caption = c.display;
        cmdNoteFreq_Click(t.app);
        // The write index moves from 0 to 1 when the click was accepted and stays at 0 when it was
        // refused.
        EXPECT_EQ(t.st.banks.NoteWriteIndex, c.notes ? 1 : 0) << c.why;
    }
}

TEST(NotedChannels, BackAndForwardWrapWithinTheWrittenEntries)
{
    Noting t;
    t.Note(5);
    // From entry 1, Back must land on entry 5, the last one written, and not on the empty entry
    // 30.
    t.st.banks.NoteCurrentIndex = 1;
    cmdBack_Click(t.app);
    EXPECT_EQ(t.st.banks.NoteCurrentIndex, 5);
    EXPECT_EQ(t.st.form1.lblCurrentNote.caption, "5");
    EXPECT_TRUE(t.st.tune.PendingTune);
    EXPECT_EQ(t.st.tune.TargetFreq, 14550500);
    cmdForward_Click(t.app);
    EXPECT_EQ(t.st.banks.NoteCurrentIndex, 1);
    EXPECT_EQ(t.st.tune.TargetFreq, 14550100);
    // The plain case without a wrap: from 1 to 2.
    cmdForward_Click(t.app);
    EXPECT_EQ(t.st.tune.TargetFreq, 14550200);

    // The 31st note overwrites entry 1; the count stays 30 and both directions stay there.
    Noting full;
    full.Note(31);
    EXPECT_EQ(full.st.banks.NoteWriteIndex, 1);
    // The count stops at 30 while the current entry starts again at 1.
    EXPECT_EQ(full.Counters(), "30/1");
    EXPECT_EQ(full.st.banks.Notes.Freq[1], "145.53100");
    // The thirtieth note is still in place, so only the oldest entry gave way.
    EXPECT_EQ(full.st.banks.Notes.Freq[30], "145.53000");
    cmdBack_Click(full.app);
    EXPECT_EQ(full.st.banks.NoteCurrentIndex, 1);
    cmdForward_Click(full.app);
    EXPECT_EQ(full.st.banks.NoteCurrentIndex, 1);
    // Forward still asks for a tune of entry 1, which now holds the 31st frequency, 145.53100.
    EXPECT_EQ(full.st.tune.TargetFreq, 14553100);
}

TEST(NotedChannels, TuningToANoteTakesItsFieldsAndLeavesTheMemos)
{
    Noting t;
    t.Note(2);
    TuneTarget& tt = t.st.tune;
    // Clears what the target shares with the note, so that the values checked below can only have
    // come from entry 1.
    tt.TargetCTCSS = "0";
    tt.TargetEnc = tt.TargetDec = "0";
    tt.TargetShift = "0";
    tt.TargetOffset = "0";
    // These hold what the rig was last sent. Stepping to a note must leave them alone, as changing
    // them would hide which settings still have to go out.
    tt.LastShiftSent = "-";
    tt.LastOffsetSent = "600";
    tt.LastToneKey = "810";
    cmdBack_Click(t.app);
    EXPECT_EQ(QStringList({QString::number(tt.TargetFreq), tt.TargetMode, tt.TargetShift, tt.TargetOffset,
                           tt.TargetCTCSS, tt.TargetEnc, tt.TargetDec}),
              QStringList({"14550100", "FM", "-", "600", "8", "1", "0"}));
    // The three joined in order: "-", "600" and "810".
    EXPECT_EQ(tt.LastShiftSent + tt.LastOffsetSent + tt.LastToneKey, "-600810");
    // A note has no name, so the memory tag stays blank.
    EXPECT_EQ(t.st.form1.txtMemoryTag.caption, "");
}

TEST(NotedChannels, StepsWaitForBusyFlagsAndLastOnlyForTransmitAndScan)
{
    // Back and Forward share the column steps. A running sweep stops them but a paused one does
    // not, while Last ignores the sweep altogether.
    const struct {
        const char* why;
        bool tx, scanning, sweeping, paused;
        bool steps, last;
    } cases[] = {
        {"idle", false, false, false, false, true, true},
        {"transmitting", true, false, false, false, false, false},
        {"scanning", false, true, false, false, false, false},
        {"running sweep", false, false, true, false, false, true},
        {"paused sweep", false, false, true, true, true, true},
    };
    for (const auto& c : cases) {
        Noting t;
        // Noted before the flags are set, because a running scan would refuse the notes.
        t.Note(3);
        t.st.req.Transmitting = c.tx;
        t.st.req.Scanning = c.scanning;
        t.st.req.SpectrumRunning = c.sweeping;
        t.st.req.SpectrumPaused = c.paused;
        cmdBack_Click(t.app);
        EXPECT_EQ(t.st.tune.PendingTune, c.steps) << c.why;
        // Reset between clicks, or a request left by Back would make a refused Forward look
        // accepted.
        t.st.tune.PendingTune = false;
        cmdForward_Click(t.app);
        EXPECT_EQ(t.st.tune.PendingTune, c.steps) << c.why;
        t.st.tune.PendingTune = false;
        // Moved away from the newest note, so that Last has to change the index to 3 to pass.
        t.st.banks.NoteCurrentIndex = 1;
        cmdNoteLast_Click(t.app);
        EXPECT_EQ(t.st.tune.PendingTune, c.last) << c.why;
        EXPECT_EQ(t.st.banks.NoteCurrentIndex, c.last ? 3 : 1) << c.why;
    }
}

TEST(NotedChannels, LastOnAnEmptyRingSaysSoAndTunesNothing)
{
    Noting t;
    // A copy of the target as it was, to compare with after the click.
    const TuneTarget before = t.st.tune;
    cmdNoteLast_Click(t.app);
    EXPECT_EQ(t.prompter.Texts(), QStringList{"Not a numeric number"});
    EXPECT_FALSE(t.st.tune.PendingTune);
    // The box alone is not enough: the frequency, shift and tone of the last request must survive,
    // or a later tune would use damaged values.
    EXPECT_EQ(t.st.tune.TargetFreq, before.TargetFreq);
    EXPECT_EQ(t.st.tune.TargetShift, "-");
    EXPECT_EQ(t.st.tune.TargetCTCSS, "8");
    EXPECT_EQ(t.st.form1.lblCurrentNote.caption, "0");
}

TEST(NotedChannels, ClearAsksAndEmptiesTheRing)
{
    Noting t;
    t.Note(4);
    // Answers are queued before the click that asks for them. With No, both counters must stay as
    // they were.
    t.prompter.answers = {MsgResult::No};
    cmdClearNotes_Click(t.app);
    ASSERT_EQ(t.prompter.boxes.size(), 1);
    EXPECT_EQ(t.prompter.boxes[0].text, "Are your sure you want to clear the Quick Memory Banks?");
    EXPECT_EQ(t.prompter.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(t.prompter.boxes[0].title, "TARVIK");
    EXPECT_EQ(t.Counters(), "4/4");

    t.st.req.Transmitting = true;  // no busy guard
    t.prompter.answers = {MsgResult::Yes};
    cmdClearNotes_Click(t.app);
    EXPECT_EQ(t.Counters(), "0/0");
    EXPECT_EQ(t.st.banks.NoteWriteIndex, 0);
    EXPECT_EQ(t.st.banks.NoteCount, 0);
    EXPECT_FALSE(t.st.form1.cmdBack.enabled);
    EXPECT_FALSE(t.st.form1.cmdForward.enabled);
    // Entry 0 is checked too, so the loop runs to kNoteEntries inclusive. A cleared offset is
    // "600" and not blank.
    for (int k = 0; k <= kNoteEntries; ++k) {
        EXPECT_EQ(t.st.banks.Notes.Freq[k], "");
        EXPECT_EQ(t.st.banks.Notes.Offset[k], "600");
    }
}
