/*
 * Drives the Set Memory window with key presses, clicks and focus changes, and checks what it
 * shows, refuses and stores. The fixture writes one slot of a bank into a test store, loads the
 * bank into the application state and opens the window on that slot. A test then types into a box
 * and leaves it or confirms, and compares the stored fields, the recorded messages and the focus.
 * Table cases build a fresh fixture per row, so a store or message from one row can't reach the
 * next.
 */
#include "memories/Banks.h"
#include "memories/SetMemoryWindow.h"
#include "support/TestApp.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// The order here is the order of the nine-item slot lists in the tests: the constructor writes
// slot[f] under kFields[f] and Stored() reads back the same way. Item 5 holds two flags, encoder
// first, so "10" is encoder on and decoder off.
const char* const kFields[] = {"ClickToSet", "Name",  "Freq", "Mode",  "CTCSS",
                               "EncDec",     "Shift", "Scan", "Offset"};
const QString kNonNumeric = "You have entered a non numeric value for Set Memory frequency - please retry";
const QString kOutOfRange =
    "You have entered a Set Memory frequency outside the range of the rig - please retry";

// The dialog opened on slot 1 of bank 2, which holds a named repeater, and shown
// as the active window so that focus moves as the operator moves it.
struct SetMemoryDialog {
    // The slot list needs nine items, since the loop below reads items 0 to 8. The model is set
    // before the window is built because the tone list depends on it: 50 entries for the FT817, 33
    // for the FT1000MP, none for "Not set".
    explicit SetMemoryDialog(const char* model = "FT817",
                             const QStringList& slot = {"N", "Home", "145.60000", "FM", "8", "10", "-", "Y",
                                                        "600"})
    {
        t.st.rig.RigType = model;
        for (int f = 0; f < 9; ++f)
            t.store.Set("TARVIK", "Banks", QStringLiteral("Bank2M1%1").arg(kFields[f]), slot[f]);
        // Both indexes count from zero, but the bank number in the store keys counts from one:
        // CurrentBank 1 with slot 1 is the key prefix Bank2M1 and the title "Bank 2  Memory 2".
        t.st.banks.CurrentBank = 1;
        LoadBank(t.app, 1);
        t.st.banks.SelectedBankSlot = 1;
        // Forget what was written up to here, so that a test expecting no writes, or a number of
        // them, counts the window's own.
        t.store.writes.clear();
        w = std::make_unique<SetMemoryWindow>(t.app, nullptr);
        w->show();
        w->activateWindow();
        // hasFocus() is true only in the active window, so the focus checks would fail without
        // this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get(), test::kEventMs));
    }
    template <class W = QLineEdit>
    W* Child(const char* name) const
    {
        W* c = w->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Puts the focus into the box and types the text over what it held.
    void Type(const char* box, const QString& text)
    {
        // Delete empties the box first because typing an empty string sends no keys; without it
        // the "" case would leave the old text in place.
        QLineEdit* e = Child(box);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    void Leave(const char* to)
    {
        // Taking the focus away is what runs the window's check of the box being left. The events
        // are then processed so that a refusal can bring the focus back before the test looks.
        Child(to)->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    QStringList Stored() const
    {
        QStringList out;
        for (const char* f : kFields)
            out << t.store.Get("TARVIK", "Banks", QStringLiteral("Bank2M1%1").arg(f));
        return out;
    }

    TestApp t;
    // Declared after t so that it is destroyed first, while the application state it was given
    // still exists.
    std::unique_ptr<SetMemoryWindow> w;
};

}  // namespace

TEST(SetMemoryDialog, LoadsTheSlotIntoItsControls)
{
    SetMemoryDialog d("FT817", {"N", "Home", "145.60000", "FM", "8", "11", "+", "N", "1600 "});
    EXPECT_EQ(d.w->objectName(), "frmSetMemory");
    EXPECT_EQ(d.w->windowTitle(), " TARVIK - Set memory");
    EXPECT_EQ(d.Child<QGroupBox>("frmBankAndMemory")->title(), "Bank 2  Memory 2");
    EXPECT_EQ(d.Child("txtName")->text(), "Home");
    EXPECT_EQ(d.Child("txtFreq")->text(), "145.60000");
    auto* mode = d.Child<QComboBox>("cboMode");
    EXPECT_EQ(mode->count(), 21);
    EXPECT_EQ(mode->itemText(0), "AMN");
    EXPECT_EQ(mode->itemText(20), "USRL");
    EXPECT_EQ(mode->currentText(), "FM");
    auto* tone = d.Child<QComboBox>("cboCTCSS");
    EXPECT_EQ(tone->count(), 50);
    EXPECT_EQ(tone->currentIndex(), 8);
    EXPECT_EQ(tone->currentText(), "88.5");
    // "11" shows the decoder alone: the two boxes exclude each other.
    EXPECT_FALSE(d.Child<QCheckBox>("chkEnc")->isChecked());
    EXPECT_TRUE(d.Child<QCheckBox>("chkDec")->isChecked());
    EXPECT_TRUE(d.Child<QRadioButton>("optRepeaterShift_2")->isChecked());
    EXPECT_FALSE(d.Child<QRadioButton>("optRepeaterShift_0")->isChecked());
    EXPECT_FALSE(d.Child<QCheckBox>("chkScan")->isChecked());
    EXPECT_EQ(d.Child("txtOffset")->text(), "1600 ");
    EXPECT_TRUE(d.Child<QGroupBox>("Frame4")->isEnabled());
    EXPECT_TRUE(d.Child("txtName")->hasFocus());
    EXPECT_TRUE(d.Child<QPushButton>("cmdOK")->isDefault());
    EXPECT_EQ(d.Child<QPushButton>("cmdOK")->text(), "&OK");

    // Checking "Enc only" unchecks "Enc + Dec".
    d.Child<QCheckBox>("chkEnc")->click();
    EXPECT_TRUE(d.Child<QCheckBox>("chkEnc")->isChecked());
    EXPECT_FALSE(d.Child<QCheckBox>("chkDec")->isChecked());
}

TEST(SetMemoryDialog, AFreedSlotOpensEmptyAndReceiversHaveNoRepeaterFrame)
{
    // A freed slot stores the word Empty as name and frequency, and the window turns both into
    // blank boxes.
    SetMemoryDialog d("FT1000MP", {"Y", "Empty", "Empty", "", "0", "00", "0", "N", "600"});
    EXPECT_EQ(d.Child("txtName")->text(), "");
    EXPECT_EQ(d.Child("txtFreq")->text(), "");
    EXPECT_EQ(d.Child<QComboBox>("cboMode")->currentIndex(), -1);
    EXPECT_EQ(d.Child<QComboBox>("cboCTCSS")->count(), 33);
    EXPECT_EQ(d.Child<QComboBox>("cboCTCSS")->currentIndex(), 0);
    EXPECT_TRUE(d.Child<QRadioButton>("optRepeaterShift_0")->isChecked());
    EXPECT_FALSE(d.Child<QGroupBox>("Frame4")->isEnabled());

    // Under "Not set" the tone list is empty and a stored index selects nothing.
    SetMemoryDialog none("Not set");
    EXPECT_EQ(none.Child<QComboBox>("cboCTCSS")->count(), 0);
    EXPECT_EQ(none.Child<QComboBox>("cboCTCSS")->currentIndex(), -1);
}

TEST(SetMemoryDialog, LeavingTheFrequencyBoxRewritesItAndTheDefaultOffset)
{
    const struct {
        const char* typed;
        const char* shown;
        const char* offset;
    } cases[] = {
        {"145.5", "145.50000", "600"}, {"145500", "145.50000", "600"}, {"435.0", "435.00000", "5000"},
        {"50.5", "50.50000", "1000"},  {"7.05", "7.05000", "100"},     {"0.0", "Empty", "7600"},
        {"00", "Empty", "7600"},       {"0 ", "Empty", "7600"},        {"", "Empty", "7600"},
    };
    for (const auto& c : cases) {
        SetMemoryDialog d;
        // An offset of 7600 is no default in the table, so the last column shows whether leaving
        // the frequency box replaced it: 145.5 gives 600, 435.0 gives 5000, while a zero or blank
        // frequency keeps 7600. A whole number such as 145500 is read as kHz and becomes
        // 145.50000.
        d.Type("txtOffset", "7600");
        d.Type("txtFreq", c.typed);
        d.Leave("txtName");
        EXPECT_EQ(d.Child("txtFreq")->text(), c.shown) << c.typed;
        EXPECT_EQ(d.Child("txtOffset")->text(), c.offset) << c.typed;
        EXPECT_TRUE(d.t.prompter.boxes.isEmpty()) << c.typed;
    }

    // A box that reads "Empty" is refused when it is left again.
    SetMemoryDialog d;
    d.Type("txtFreq", "0");
    d.Leave("txtName");
    // Coming back without typing leaves "Empty" in the box, and this time the leaving check meets
    // that word rather than a zero.
    d.Child("txtFreq")->setFocus(Qt::MouseFocusReason);
    d.Child("txtName")->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.t.prompter.Texts(), QStringList{kNonNumeric});
    EXPECT_TRUE(d.Child("txtFreq")->hasFocus());
}

TEST(SetMemoryDialog, EnterChecksTheBoxesBeforeStoring)
{
    const QStringList freed = {"Y", "Empty", "Empty", "", "0", "00", "0", "N", "600"};
    const QStringList kept = {"N", "Home", "145.60000", "FM", "8", "10", "-", "Y", "600"};
    const struct {
        const char* box;
        const char* typed;
        QStringList stored;
        QString message;
    } cases[] = {
        {"txtFreq", "0", freed, {}},
        {"txtFreq", "0.00", freed, {}},
        {"txtFreq", "Empty", freed, {}},
        {"txtFreq", "145.5", {"N", "Home", "145.50000", "FM", "8", "10", "-", "Y", "7600"}, {}},
        {"txtFreq", "145500", {"N", "Home", "145.50000", "FM", "8", "10", "-", "Y", "7600"}, {}},
        {"txtFreq", "abc", kept, kNonNumeric},
        {"txtFreq", "200.0", kept, kOutOfRange},
        {"txtOffset", "6x", kept, "Repeater offset is not numeric"},
        {"txtOffset", "600 ", {"N", "Home", "145.60000", "FM", "8", "10", "-", "Y", "600 "}, {}},
    };
    for (const auto& c : cases) {
        SetMemoryDialog d;
        // The offset shows whether the default was applied. Enter is pressed inside the frequency
        // box, so 145.5 is stored with the typed 7600 instead of the 600 that leaving the box
        // would have filled in.
        d.Type("txtOffset", "7600");
        d.Type(c.box, c.typed);
        QTest::keyClick(d.Child(c.box), Qt::Key_Return);
        QCoreApplication::processEvents();
        const bool refused = !c.message.isEmpty();
        EXPECT_EQ(d.t.prompter.Texts(), refused ? QStringList{c.message} : QStringList()) << c.typed;
        EXPECT_EQ(d.Stored(), c.stored) << c.typed;
        EXPECT_EQ(d.w->isVisible(), refused) << c.typed;
        if (refused) {
            EXPECT_TRUE(d.t.store.writes.isEmpty()) << c.typed;
            EXPECT_TRUE(d.Child(c.box)->hasFocus()) << c.typed;
        } else {
            // An accepted entry writes far more than the nine fields of this slot, and the count
            // is the same for a freed slot and a named one.
            EXPECT_EQ(d.t.store.writes.size(), 108) << c.typed;
        }
    }

    SetMemoryDialog d;
    d.Type("txtFreq", "abc");
    QTest::keyClick(d.Child("txtFreq"), Qt::Key_Return);
    ASSERT_EQ(d.t.prompter.boxes.size(), 1);
    EXPECT_EQ(d.t.prompter.boxes[0].title, "Invalid number");
    EXPECT_EQ(d.t.prompter.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(d.t.prompter.boxes[0].buttons, MsgButtons::Ok);
}

TEST(SetMemoryDialog, ANegativeFrequencyIsOutOfRangeWithoutAModelToo)
{
    // A minus sign still makes a number, so the refusal names the range and not the format, even
    // with no model set. The message comes once on leaving and again on Enter, hence two copies.
    SetMemoryDialog d("Not set");
    d.Type("txtFreq", "-145.5");
    d.Leave("txtName");
    QCoreApplication::processEvents();
    EXPECT_EQ(d.t.prompter.Texts(), QStringList{kOutOfRange});
    EXPECT_TRUE(d.Child("txtFreq")->hasFocus());
    QTest::keyClick(d.Child("txtFreq"), Qt::Key_Return);
    EXPECT_EQ(d.t.prompter.Texts(), QStringList(2, kOutOfRange));
    EXPECT_TRUE(d.t.store.writes.isEmpty());
}

TEST(SetMemoryDialog, OkStoresTheControlsAsANamedMemory)
{
    SetMemoryDialog d;
    d.Type("txtName", "  Club  ");
    d.Type("txtFreq", "145.5");
    d.Leave("txtName");
    // The offset is typed after the frequency box has been left, because leaving it at 145.5 would
    // put 600 here. Its trailing space is kept in the store, whereas the name loses its outer
    // spaces.
    d.Type("txtOffset", "1600 ");
    auto* mode = d.Child<QComboBox>("cboMode");
    mode->setCurrentIndex(12);
    d.Child<QComboBox>("cboCTCSS")->setCurrentIndex(12);
    d.Child<QCheckBox>("chkDec")->click();
    d.Child<QRadioButton>("optRepeaterShift_0")->click();
    d.Child<QCheckBox>("chkScan")->click();
    QTest::mouseClick(d.Child<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(d.Stored(), QStringList({"N", "Club", "145.50000", "USB", "12", "01", "0", "N", "1600 "}));
    EXPECT_FALSE(d.w->isVisible());
    EXPECT_EQ(d.t.st.form1.lblStore[1].caption, "Club\r\n145.50000");
    EXPECT_TRUE(d.t.prompter.boxes.isEmpty());

    // Both flags off: the tone index is stored as 0, whatever was chosen.
    SetMemoryDialog off;
    off.Child<QCheckBox>("chkEnc")->click();
    off.Child<QComboBox>("cboCTCSS")->setCurrentIndex(20);
    QTest::mouseClick(off.Child<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(off.Stored()[4] + off.Stored()[5], "000");
}

TEST(SetMemoryDialog, CancelEscAndTheCloseBoxStoreNothing)
{
    for (int way = 0; way < 3; ++way) {
        SetMemoryDialog d;
        d.Type("txtFreq", "433.5");
        if (way == 0)
            QTest::mouseClick(d.Child<QPushButton>("cmdCancel"), Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(d.w.get(), Qt::Key_Escape);
        else
            d.w->close();
        EXPECT_FALSE(d.w->isVisible()) << way;
        EXPECT_TRUE(d.t.store.writes.isEmpty()) << way;
        // The slot in memory has to keep its old frequency too, not just the store.
        EXPECT_EQ(d.t.st.banks.Slots[1].Freq, "145.60000") << way;
    }
}

TEST(SetMemoryDialog, TwoRefusedBoxesDoNotHandTheFocusBackAndForth)
{
    SetMemoryDialog d;
    d.Type("txtFreq", "0");
    d.Leave("txtName");
    ASSERT_EQ(d.Child("txtFreq")->text(), "Empty");
    // Both boxes now hold text that is refused on leaving: "Empty" and "6x". Going from the second
    // to the first refuses the offset and sends the focus back, which leaves the frequency box in
    // turn; its check must stay silent there, or the two would go on refusing each other.
    d.Type("txtOffset", "6x");
    d.Child("txtFreq")->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(d.t.prompter.Texts(), QStringList{"Repeater offset is not numeric"});
    EXPECT_TRUE(d.Child("txtOffset")->hasFocus());

    // A click on OK that moves the focus out of a refused box is not taken as OK.
    QTest::mouseClick(d.Child<QPushButton>("cmdOK"), Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(d.t.prompter.Texts(), QStringList(2, "Repeater offset is not numeric"));
    EXPECT_TRUE(d.w->isVisible());
    EXPECT_TRUE(d.t.store.writes.isEmpty());
}
