/*
 * Calls the handlers behind the memory bank buttons directly and checks what they leave in the
 * program state, the settings store and the labels. The loaded bank lives in st.banks.Slots:
 * recalling a slot copies it into the tune target for a later tune, while storing, clearing and
 * toggling change the slot, save it and repaint its labels. Because the slots are a copy, a test
 * that edits the store itself has to call LoadBank before a click can see the change. The state
 * flags for on, transmitting, scanning and sweeping decide which handlers act.
 */
#include "memories/BankControls.h"
#include "memories/Banks.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// Connected, showing 145.575 MHz FM, with a named repeater in slot 2 of bank 1.
struct Banked : TestApp {
    Banked()
    {
        st.form1.chkOnOff.value = 1;
        st.form1.txtVfoA.caption = "145.575.00";
        st.form1.txtMode.caption = " FM ";
        st.rig.FrequencyDisplayText = "145.575.00";
        // LoadBank counts banks from 0 but the store keys from 1, so bank 0 reads keys such as
        // Bank1M2Name. The slot has to be stored before the load.
        Slot(1, 2, {"N", "Rpt", "145.60000", "FM", "8", "10", "-", "Y", "600"});
        LoadBank(app, 0);
        store.writes.clear();
    }
    // Takes the nine values in the order of the fields array; a shorter list would be indexed past
    // its end.
    void Slot(int bankNumber, int slot, const QStringList& nine)
    {
        const char* fields[] = {"ClickToSet", "Name",  "Freq", "Mode",  "CTCSS",
                                "EncDec",     "Shift", "Scan", "Offset"};
        for (int f = 0; f < 9; ++f)
            store.Set("TARVIK", "Banks",
                      QStringLiteral("Bank%1M%2%3").arg(bankNumber).arg(slot).arg(fields[f]), nine[f]);
    }
    QString Stored(int bankNumber, int slot, const char* field) const
    {
        return store.Get("TARVIK", "Banks",
                         QStringLiteral("Bank%1M%2%3").arg(bankNumber).arg(slot).arg(field));
    }
    QStringList StoredSlot(int bankNumber, int slot) const
    {
        QStringList out;
        for (const char* f :
             {"ClickToSet", "Name", "Freq", "Mode", "CTCSS", "EncDec", "Shift", "Scan", "Offset"})
            out << Stored(bankNumber, slot, f);
        return out;
    }
};

QStringList Target(const TuneTarget& tt)
{
    return {QString::number(tt.TargetFreq),
            tt.TargetMode,
            tt.TargetShift,
            tt.TargetOffset,
            tt.TargetCTCSS,
            tt.TargetEnc,
            tt.TargetDec};
}

}  // namespace

TEST(BankRecall, FillsTheTuneTargetAndTheMemoryTagAndForcesShiftAndOffset)
{
    Banked t;
    // Values from an earlier tune. Recall empties the shift and offset so that the next tune
    // cannot take them as already sent; the tone key is left alone.
    t.st.tune.LastShiftSent = "+";
    t.st.tune.LastOffsetSent = "7600";
    t.st.tune.LastToneKey = "810";
    lblStore_Click(t.app, 2);
    EXPECT_TRUE(t.st.tune.PendingTune);
    // 145.60000 MHz becomes 14560000 in steps of 10 Hz, and the EncDec pair 10 is split into
    // encoder 1 and decoder 0.
    EXPECT_EQ(Target(t.st.tune), QStringList({"14560000", "FM", "-", "600", "8", "1", "0"}));
    EXPECT_EQ(t.st.tune.LastShiftSent, "");
    EXPECT_EQ(t.st.tune.LastOffsetSent, "");
    EXPECT_EQ(t.st.tune.LastToneKey, "810");
    EXPECT_EQ(t.st.form1.txtMemoryTag.caption, "Rpt");
    EXPECT_EQ(t.st.form1.txtMemoryFreq.caption, "145.60000");
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}

TEST(BankRecall, WaitsWhileOffBusyOrSweepingAndOnFreeSlots)
{
    // Each blocking row differs from a working recall in one condition. A paused sweep still has
    // its running flag set, yet allows the recall. Slot 3 was never filled, so it is free.
    const struct {
        const char* why;
        bool on, tx, scanning, sweeping, paused;
        int slot;
        bool tunes;
    } cases[] = {
        {"off", false, false, false, false, false, 2, false},
        {"transmitting", true, true, false, false, false, 2, false},
        {"scanning", true, false, true, false, false, 2, false},
        {"sweeping", true, false, false, true, false, 2, false},
        {"paused sweep", true, false, false, true, true, 2, true},
        {"free slot", true, false, false, false, false, 3, false},
    };
    for (const auto& c : cases) {
        Banked t;
        t.st.form1.chkOnOff.value = c.on ? 1 : 0;
        t.st.req.Transmitting = c.tx;
        t.st.req.Scanning = c.scanning;
        t.st.req.SpectrumRunning = c.sweeping;
        t.st.req.SpectrumPaused = c.paused;
        lblStore_Click(t.app, c.slot);
        EXPECT_EQ(t.st.tune.PendingTune, c.tunes) << c.why;
        EXPECT_EQ(t.st.tune.TargetFreq, c.tunes ? 14560000 : 0) << c.why;
    }
}

TEST(BankRecall, AFrequencyThatCannotBeReadChangesNothing)
{
    // The name, not the frequency, marks a slot as taken, so a slot called Rpt whose frequency
    // reads Empty is tried and gives a message. A plain 0 is a number and gives none, but it does
    // not tune either.
    const struct {
        QStringList slot;
        int messages;
    } cases[] = {
        {{"N", "Rpt", "Empty", "FM", "8", "10", "-", "Y", "600"}, 1},
        {{"N", "Bad", "145.5x", "FM", "8", "10", "-", "Y", "600"}, 1},
        {{"N", "Zero", "0", "FM", "8", "10", "-", "Y", "600"}, 0},
    };
    for (const auto& c : cases) {
        Banked t;
        t.Slot(1, 5, c.slot);
        LoadBank(t.app, 0);
        t.st.tune.LastShiftSent = "0";
        t.st.tune.LastOffsetSent = "600";
        t.st.form1.txtMemoryFreq.caption = "145.50000";
        const TuneTarget before = t.st.tune;
        lblStore_Click(t.app, 5);
        EXPECT_EQ(t.prompter.Texts(), QStringList(c.messages, "Not a numeric number"))
            << c.slot[2].toStdString();
        EXPECT_FALSE(t.st.tune.PendingTune) << c.slot[2].toStdString();
        EXPECT_EQ(Target(t.st.tune), Target(before)) << c.slot[2].toStdString();
        EXPECT_EQ(t.st.tune.LastShiftSent, "0");
        EXPECT_EQ(t.st.tune.LastOffsetSent, "600");
        EXPECT_EQ(t.st.form1.txtMemoryFreq.caption, "145.50000");
        EXPECT_EQ(t.st.form1.txtMemoryTag.caption, "");
    }
}

TEST(ClickToSet, StoresTheShownChannelAndRepaints)
{
    Banked t;
    t.st.banks.Slots[0].Offset = "1600";  // kept
    lblSet_Click(t.app, 0);
    // The shown text 145.575.00 is stored as 145.57500, with the second point dropped. Tone,
    // EncDec and shift get the defaults 0, 00 and 0, and the slot is named Click.
    EXPECT_EQ(t.StoredSlot(1, 0),
              QStringList({"Y", "Click", "145.57500", "FM", "0", "00", "0", "Y", "1600"}));
    EXPECT_EQ(t.st.form1.lblStore[0].caption, "145.57500\r\nFM");
    // 12 slots of 9 fields make 108 writes, though one slot changed.
    EXPECT_EQ(t.store.writes.size(), 108);  // the whole bank, once
    EXPECT_EQ(t.store.syncCount, 1);

    // The FT-450's own tone and shift from its last read-back.
    t.st.rig.RigType = "FT450";
    t.st.rig.RigToneNumber = "12";
    t.st.rig.RigEncoder = "1";
    t.st.rig.RigDecoder = "0";
    t.st.rig.RigShift = "+";
    // Encoder 1 and decoder 0 are joined to EncDec 10, the reverse of the split at recall.
    lblSet_Click(t.app, 1);
    EXPECT_EQ(t.StoredSlot(1, 1),
              QStringList({"Y", "Click", "145.57500", "FM", "12", "10", "+", "Y", "600"}));
}

TEST(ClickToSet, LeavesNamedSlotsAndStoresNothingBeforeAFrequencyIsShown)
{
    Banked t;
    lblSet_Click(t.app, 2);  // the named repeater
    EXPECT_EQ(t.st.banks.Slots[2].Freq, "145.60000");
    // Each guard is tried alone: the one before it is put back first, so a single missing check
    // would store slot 0.
    t.st.rig.FrequencyDisplayText = "";
    lblSet_Click(t.app, 0);
    t.st.rig.FrequencyDisplayText = "145.575.00";
    t.st.req.Scanning = true;
    lblSet_Click(t.app, 0);
    t.st.req.Scanning = false;
    t.st.form1.chkOnOff.value = 0;
    lblSet_Click(t.app, 0);
    EXPECT_TRUE(t.store.writes.isEmpty());
    EXPECT_EQ(t.st.banks.Slots[0].Name, "Empty");
}

TEST(ScanFlag, RightReleaseTogglesAndTheClickOfTheSameReleaseStoresNothing)
{
    Banked t;
    // A right release is followed by a click event for the same label; the flag set here makes
    // that click do nothing, or the slot would be overwritten as its scan mark changes.
    lblSet_MouseUp(t.app, 0, MouseButton::Right);
    EXPECT_EQ(t.Stored(1, 0, "Scan"), "N");
    EXPECT_EQ(t.st.form1.lblSet[0].back, Colours::White);
    EXPECT_TRUE(t.st.banks.SkipNextSetClick);

    // Off: the skip waits for a click that passes the guards.
    t.st.form1.chkOnOff.value = 0;
    // Turned down because the program is off, this click must not use up the flag.
    lblSet_Click(t.app, 0);
    EXPECT_TRUE(t.st.banks.SkipNextSetClick);
    t.st.form1.chkOnOff.value = 1;
    lblSet_Click(t.app, 0);
    EXPECT_FALSE(t.st.banks.SkipNextSetClick);
    EXPECT_EQ(t.st.banks.Slots[0].Name, "Empty");

    lblSet_MouseUp(t.app, 0, MouseButton::Left);
    EXPECT_EQ(t.st.banks.Slots[0].Scan, "N");
    lblSet_MouseUp(t.app, 0, MouseButton::Right);
    EXPECT_EQ(t.Stored(1, 0, "Scan"), "Y");
    EXPECT_EQ(t.st.form1.lblSet[0].back, Colours::LightGreen);
}

TEST(ClearSlot, DoubleClickFreesEvenANamedSlotWithoutAsking)
{
    Banked t;
    // Clearing works with the program off, unlike storing and recall.
    t.st.form1.chkOnOff.value = 0;
    lblSet_DblClick(t.app, 2);
    EXPECT_EQ(t.StoredSlot(1, 2), QStringList({"Y", "Empty", "Empty", "", "0", "00", "0", "Y", "600"}));
    EXPECT_EQ(t.st.form1.lblStore[2].caption, "Empty");
    EXPECT_EQ(t.st.form1.lblStore[2].back, Colours::LightGreen);
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}

TEST(BankButtons, LoadAnotherBankAndMoveTheGreen)
{
    Banked t;
    t.Slot(3, 0, {"Y", "Click", "7.05000", "LSB", "0", "00", "0", "Y", "600"});
    t.store.reads.clear();
    cmdBankNumber_Click(t.app, 0);  // the loaded bank: nothing
    EXPECT_TRUE(t.store.reads.isEmpty());
    EXPECT_EQ(t.st.form1.cmdBankNumber[0].back, Colours::Green);

    cmdBankNumber_Click(t.app, 2);
    EXPECT_EQ(t.st.banks.CurrentBank, 2);
    EXPECT_EQ(t.st.form1.lblStore[0].caption, "7.05000\r\nLSB");
    // Bank 3 holds only slot 0, so the repeater of bank 1 must vanish from slot 2.
    EXPECT_EQ(t.st.form1.lblStore[2].caption, "Empty");
    EXPECT_EQ(t.st.form1.cmdBankNumber[2].back, Colours::Green);
    EXPECT_EQ(t.st.form1.cmdBankNumber[0].back, Colours::LightGreen);
}

TEST(ClearBank, AsksByTheButtonsCaptionAndKeepsShiftScanAndOffset)
{
    Banked t;
    t.Slot(1, 4, {"N", "Home", "433.50000", "FM", "3", "10", "+", "N", "1600"});
    LoadBank(t.app, 0);
    t.store.writes.clear();

    t.prompter.answers = {MsgResult::No};
    cmdClearBank_Click(t.app);
    ASSERT_EQ(t.prompter.boxes.size(), 1);
    // The prompt takes the caption as it is, with the & that marks its shortcut key.
    EXPECT_EQ(t.prompter.boxes[0].text, "Are your sure you want to clear memory bank Bank &1");
    EXPECT_EQ(t.prompter.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(t.prompter.boxes[0].title, "TARVIK");
    EXPECT_TRUE(t.store.writes.isEmpty());

    t.st.req.Scanning = true;  // scans and sweeps do not stop it
    t.prompter.answers = {MsgResult::Yes};
    cmdClearBank_Click(t.app);
    // Six fields in each of 12 slots are written: ClickToSet, Name, Freq, Mode, CTCSS and EncDec.
    // Shift, Scan and Offset are not among them, so slot 4 keeps +, N and 1600.
    EXPECT_EQ(t.store.writes.size(), 12 * 6);
    EXPECT_EQ(t.StoredSlot(1, 4), QStringList({"Y", "Empty", "Empty", "", "0", "00", "+", "N", "1600"}));
    for (int i = 0; i < kBankSlots; ++i)
        EXPECT_EQ(t.st.form1.lblStore[i].caption, "Empty");
    EXPECT_EQ(t.st.form1.lblSet[4].back, Colours::White);
    EXPECT_EQ(t.st.banks.Slots[4].Offset, "1600");

    t.st.req.Transmitting = true;
    cmdClearBank_Click(t.app);
    // Transmitting stops the clear before it asks: the count of boxes stays at 2.
    EXPECT_EQ(t.prompter.boxes.size(), 2);
}

TEST(EditSlot, StopsThePollTimerWhileTheDialogIsOpen)
{
    for (const char* model : {"FT817", "Not set"}) {
        Banked t;
        t.st.rig.RigType = model;
        t.st.form1.tmrPollInterval = {true, 52};
        bool stoppedMeanwhile = false;
        int slotMeanwhile = -1;
        t.up.setMemoryDialog = [&] {
            stoppedMeanwhile = !t.st.form1.tmrPollInterval.enabled;
            slotMeanwhile = t.st.banks.SelectedBankSlot;
        };
        lblStore_MouseUp(t.app, 7, MouseButton::Left);
        EXPECT_TRUE(t.up.calls.isEmpty());
        lblStore_MouseUp(t.app, 7, MouseButton::Right);
        EXPECT_EQ(t.up.calls, QStringList{"ShowSetMemoryDialog"});
        EXPECT_TRUE(stoppedMeanwhile);
        EXPECT_EQ(slotMeanwhile, 7);
        // Without a model there is nothing to poll, so the timer stays off after the dialog.
        EXPECT_EQ(t.st.form1.tmrPollInterval.enabled, QString(model) != "Not set") << model;
        EXPECT_FALSE(t.st.req.PollTimerStartWanted);

        // Opened inside a tick's wait: the tick starts the timer when it ends.
        t.st.req.InTick = true;
        lblStore_DblClick(t.app, 3);
        // Inside a tick the handler leaves the timer off and only records the wish;
        // PollTimerStartWanted is set for a chosen model alone.
        EXPECT_FALSE(t.st.form1.tmrPollInterval.enabled) << model;
        EXPECT_EQ(t.st.req.PollTimerStartWanted, QString(model) != "Not set") << model;
    }
}

TEST(BankWriters, AFailedSaveIsReportedOncePerAction)
{
    Banked t;
    t.store.syncFails = true;
    const QString failed = "Your changes could not be saved to the settings store";
    lblSet_Click(t.app, 0);
    EXPECT_EQ(t.prompter.Texts(), QStringList{failed});
    EXPECT_EQ(t.prompter.boxes[0].title, "TARVIK");
    EXPECT_EQ(t.prompter.boxes[0].buttons, MsgButtons::Ok);
    lblSet_MouseUp(t.app, 0, MouseButton::Right);
    EXPECT_EQ(t.prompter.Texts(), QStringList(2, failed));
    t.prompter.answers = {MsgResult::Yes};
    cmdClearBank_Click(t.app);
    EXPECT_EQ(t.prompter.Texts().mid(2),
              QStringList({"Are your sure you want to clear memory bank Bank &1", failed}));
    SaveBankNames(t.app);
    // One for the store, one for the scan mark, two for the clear with its question, and one for
    // the names.
    EXPECT_EQ(t.prompter.Texts().size(), 5);
}
