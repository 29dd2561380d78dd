/*
 * Checks how bank memories travel between the settings store, the program state and the controls
 * of form1. The tests drive LoadBank, SaveBank, LoadBankNames and SaveBankNames over a TestApp
 * whose store keeps a log of its writes. The functions take a bank index from 0, while the store
 * keys count banks from 1 and slots from 0. A load fills the shared slots and paints the labels; a
 * save writes out what those slots hold, so the save test loads first.
 */
#include "memories/Banks.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// Expected back colour of a lblStore label whose slot has ClickToSet "N"; the free slots of the
// first test show LightGreen instead.
constexpr Colour kLightOrange{255, 224, 192};

// Seeds the store directly, not through SaveBank, so the load tests do not depend on the save
// code. Bank number 6 with slot 11 gives keys such as Bank6M11Freq. The list must hold nine
// values, as they are paired with the field names by index.
void SetSlot(TestApp& t, int bankNumber, int slot, const QStringList& nine)
{
    // Keep this order in step with Fields() and with the write order that the save test expects.
    const char* fields[] = {"ClickToSet", "Name",  "Freq", "Mode",  "CTCSS",
                            "EncDec",     "Shift", "Scan", "Offset"};
    for (int f = 0; f < 9; ++f)
        t.store.Set("TARVIK", "Banks", QStringLiteral("Bank%1M%2%3").arg(bankNumber).arg(slot).arg(fields[f]),
                    nine[f]);
}

// Flattens a slot in key order, so that one comparison covers all nine fields.
QStringList Fields(const BankMemory& m)
{
    return {m.ClickToSet, m.Name, m.Freq, m.Mode, m.CTCSS, m.EncDec, m.Shift, m.Scan, m.Offset};
}

}  // namespace

TEST(Banks, EmptyStoreGivesFreeSlotsAndTheDefaultBankNames)
{
    TestApp t;
    // A leftover caption shows that the load repaints a free slot and does not rely on the label's
    // first text.
    t.st.form1.lblStore[4].caption = "stale";
    LoadBank(t.app, 0);
    for (int i = 0; i < kBankSlots; ++i) {
        // These are the defaults for keys the store lacks; Name and Freq both read "Empty".
        EXPECT_EQ(Fields(t.st.banks.Slots[i]),
                  QStringList({"Y", "Empty", "Empty", "", "0", "00", "0", "Y", "600"}));
        EXPECT_EQ(t.st.form1.lblStore[i].caption, "Empty");
        EXPECT_EQ(t.st.form1.lblStore[i].back, Colours::LightGreen);
        EXPECT_EQ(t.st.form1.lblSet[i].back, Colours::LightGreen);
    }
    // Loading a bank also fills the bank buttons. Without a stored name, index 5 shows "Bank &6".
    for (int b = 0; b < kBankCount; ++b)
        EXPECT_EQ(t.st.form1.cmdBankNumber[b].caption, QStringLiteral("Bank &%1").arg(b + 1));
    // Defaults are made up on reading and must not be written back by a load.
    EXPECT_TRUE(t.store.writes.isEmpty());
}

TEST(Banks, SlotsAreReadUnderTheirBankAndSlotKeys)
{
    TestApp t;
    // Bank number 6 in the key is what LoadBank reads for index 5.
    SetSlot(t, 6, 11, {"N", "Repeater", "145.60000", "FM", "12", "10", "-", "N", "600"});
    SetSlot(t, 6, 0, {"Y", "Click", "7.05000", " LSB ", "0", "00", "0", "Y", "600"});
    // Same slot in another bank: if the key left out the bank number, slot 0 would show 1.00000.
    SetSlot(t, 1, 0, {"N", "wrong bank", "1.00000", "AM", "0", "00", "0", "Y", "600"});
    t.store.Set("TARVIK", "Banks", "Bank3Name", "Club");
    LoadBank(t.app, 5);

    EXPECT_EQ(Fields(t.st.banks.Slots[11]),
              QStringList({"N", "Repeater", "145.60000", "FM", "12", "10", "-", "N", "600"}));
    // With ClickToSet "N" the caption is name over frequency. With "Y", as in slot 0 below, it is
    // frequency over the trimmed mode, and the name "Click" is not shown.
    EXPECT_EQ(t.st.form1.lblStore[11].caption, "Repeater\r\n145.60000");
    EXPECT_EQ(t.st.form1.lblStore[11].back, kLightOrange);
    EXPECT_EQ(t.st.form1.lblSet[11].back, Colours::White);

    EXPECT_EQ(t.st.form1.lblStore[0].caption, "7.05000\r\nLSB");
    EXPECT_EQ(t.st.form1.lblSet[0].back, Colours::LightGreen);
    EXPECT_EQ(t.st.form1.lblStore[1].caption, "Empty");
    EXPECT_EQ(t.st.form1.cmdBankNumber[2].caption, "Club");
    EXPECT_EQ(t.st.form1.cmdBankNumber[5].caption, "Bank &6");
}

TEST(Banks, LoadingMendsTheDecimalMarkAndTheToneFlags)
{
    TestApp t;
    // Two values need mending here: the comma becomes the current decimal mark, and tone flags
    // "11" become "01", so the first flag gives way when both are set.
    SetSlot(t, 1, 3, {"Y", "Click", "145,57500", "FM", "8", "11", "+", "Y", "600"});
    // A named slot without a frequency still shows "Empty", yet its colours follow ClickToSet "N".
    SetSlot(t, 1, 4, {"N", "Named", "Empty", "FM", "8", "10", "0", "N", "600"});
    LoadBank(t.app, 0);
    EXPECT_EQ(t.st.banks.Slots[3].Freq, "145.57500");
    EXPECT_EQ(t.st.banks.Slots[3].EncDec, "01");
    EXPECT_EQ(t.st.form1.lblStore[3].caption, "145.57500\r\nFM");
    EXPECT_EQ(t.st.form1.lblStore[4].caption, "Empty");
    EXPECT_EQ(t.st.form1.lblStore[4].back, kLightOrange);
    EXPECT_EQ(t.st.form1.lblSet[4].back, Colours::White);

    // With the two marks swapped, the same mending runs the other way, from point to comma.
    t.st.app.DecimalSeparator = ',';
    t.st.app.OtherDecimalChar = '.';
    SetSlot(t, 2, 0, {"Y", "Click", "145.57500", "FM", "0", "00", "0", "Y", "600"});
    LoadBank(t.app, 1);
    EXPECT_EQ(t.st.banks.Slots[0].Freq, "145,57500");
}

TEST(Banks, SaveWritesEveryFieldOfTheLoadedBankUnderItsNumber)
{
    TestApp t;
    LoadBank(t.app, 0);
    // The slots were loaded from index 0 and go out under index 5: the argument of SaveBank picks
    // the keys, not the bank that was loaded.
    t.st.banks.Slots[11] = {"N", "Home", "433.50000", "FM", "3", "10", "-", "N", "1600"};
    SaveBank(t.app, 5);

    // Twelve slots of nine fields make 108 writes; untouched slots go out with their defaults.
    ASSERT_EQ(t.store.writes.size(), 12 * 9);
    EXPECT_EQ(t.store.writes.mid(0, 9),
              QStringList({"TARVIK/Banks/Bank6M0ClickToSet=Y", "TARVIK/Banks/Bank6M0Name=Empty",
                           "TARVIK/Banks/Bank6M0Freq=Empty",
                           "TARVIK/Banks/Bank6M0Mode=", "TARVIK/Banks/Bank6M0CTCSS=0",
                           "TARVIK/Banks/Bank6M0EncDec=00", "TARVIK/Banks/Bank6M0Shift=0",
                           "TARVIK/Banks/Bank6M0Scan=Y", "TARVIK/Banks/Bank6M0Offset=600"}));
    // Slot 11 begins at write 11 * 9 = 99, so these are the last nine.
    EXPECT_EQ(t.store.writes.mid(99, 9),
              QStringList({"TARVIK/Banks/Bank6M11ClickToSet=N", "TARVIK/Banks/Bank6M11Name=Home",
                           "TARVIK/Banks/Bank6M11Freq=433.50000", "TARVIK/Banks/Bank6M11Mode=FM",
                           "TARVIK/Banks/Bank6M11CTCSS=3", "TARVIK/Banks/Bank6M11EncDec=10",
                           "TARVIK/Banks/Bank6M11Shift=-", "TARVIK/Banks/Bank6M11Scan=N",
                           "TARVIK/Banks/Bank6M11Offset=1600"}));

    // Replays the write log into a second store, so the round trip shares no slots with the first
    // app.
    TestApp again;
    for (const QString& w : t.store.writes) {
        const QStringList parts = w.split('/');
        const QStringList kv = parts[2].split('=');
        // Joining the rest with '=' keeps a value whole if it holds that sign itself.
        again.store.Set(parts[0], parts[1], kv[0], kv.mid(1).join('='));
    }
    LoadBank(again.app, 5);
    EXPECT_EQ(again.st.banks.Slots, t.st.banks.Slots);
}

TEST(Banks, BankNamesAreTheButtonCaptions)
{
    TestApp t;
    // Fills the captions first, since the save takes the names from the buttons.
    LoadBankNames(t.app);
    t.st.form1.cmdBankNumber[1].caption = "&Repeaters";
    SaveBankNames(t.app);
    // All six names are written, though only one was changed, and the access-key mark is stored
    // with them.
    EXPECT_EQ(t.store.writes,
              QStringList({"TARVIK/Banks/Bank1Name=Bank &1", "TARVIK/Banks/Bank2Name=&Repeaters",
                           "TARVIK/Banks/Bank3Name=Bank &3", "TARVIK/Banks/Bank4Name=Bank &4",
                           "TARVIK/Banks/Bank5Name=Bank &5", "TARVIK/Banks/Bank6Name=Bank &6"}));
}
