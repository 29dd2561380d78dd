/*
 * Sends mouse, key and wheel events to the memory labels and the scan range box, triggers the
 * memory menus, and checks what arrives in the state, the store and the dialog calls. Each test
 * builds a Hooked, which fills state and store, loads bank 0 and the scan definitions, hooks the
 * controls and paints once. The store's write log is emptied during that set-up, so the writes a
 * test counts come from its own events.
 */
#include "mainwindow/Form1MemoryHooks.h"
#include "mainwindow/Form1Window.h"
#include "memories/Banks.h"
#include "memories/ScanRanges.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// The main window with its memory controls hooked, connected and showing a frequency.
struct Hooked {
    // The store is filled before LoadBank because the slots are read from it. Bank1 in a key is
    // bank index 0, while M4 is already the slot index, so this entry shows up on lblStore_4 and
    // on the menu mnuGoToM5.
    Hooked()
    {
        t.st.form1.chkOnOff.value = 1;
        t.st.form1.txtVfoA.caption = "145.575.00";
        t.st.form1.txtMode.caption = "FM";
        t.st.rig.FrequencyDisplayText = "145.575.00";
        t.st.rig.RigType = "FT817";
        t.store.Set("TARVIK", "Banks", "Bank1M4Name", "Rpt");
        t.store.Set("TARVIK", "Banks", "Bank1M4Freq", "145.60000");
        t.store.Set("TARVIK", "Banks", "Bank1M4ClickToSet", "N");
        LoadBank(t.app, 0);
        LoadScanDefinitions(t.app, 0);
        t.store.writes.clear();
        HookMemoryControls(w, t.app);
        w.Paint();
    }
    QWidget* Widget(const char* name) { return w.Widget(QString::fromLatin1(name)); }
    // What the window system delivers for one button at the label's centre.
    void Mouse(const char* name, QEvent::Type type, Qt::MouseButton button)
    {
        QWidget* label = Widget(name);
        const QPointF at(label->width() / 2.0, label->height() / 2.0);
        // Qt's buttons() gives what is still held after the event, so a release of the single
        // button reports none.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, at, label->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &e);
    }
    void DoubleClick(const char* name)
    {
        // Two releases are in this sequence, with the double click event between them. A hook that
        // acts on release would therefore run a second time after the double click unless it skips
        // that last one.
        for (QEvent::Type type :
             {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
            Mouse(name, type, Qt::LeftButton);
    }
    void RightClick(const char* name)
    {
        Mouse(name, QEvent::MouseButtonPress, Qt::RightButton);
        Mouse(name, QEvent::MouseButtonRelease, Qt::RightButton);
    }

    // Must stay declared before w: members are built in order of declaration and destroyed in
    // reverse, and the window is constructed from t.app.
    TestApp t;
    Form1Window w{t.app};
};

}  // namespace

TEST(MemoryHooks, ADoubleClickOnASetLabelStoresOnceAndClearsOnce)
{
    Hooked h;
    h.DoubleClick("lblSet_0");
    // The click before the double click stores, the double click clears; the last
    // release does not store again.
    EXPECT_EQ(h.t.store.writes.size(), 2 * 108);
    // One sync for the store and one for the clear, each behind 108 writes, 216 together.
    EXPECT_EQ(h.t.store.syncCount, 2);
    EXPECT_EQ(h.t.st.banks.Slots[0].Name, "Empty");
    EXPECT_EQ(h.t.st.form1.lblStore[0].caption, "Empty");

    // The skip that swallowed the last release must not outlive it: a plain click on the next
    // label has to store at once.
    h.Mouse("lblSet_1", QEvent::MouseButtonPress, Qt::LeftButton);
    h.Mouse("lblSet_1", QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(h.t.st.banks.Slots[1].Name, "Click");
}

TEST(MemoryHooks, ARightClickOnASetLabelTogglesTheScanFlagAndStoresNothing)
{
    Hooked h;
    h.RightClick("lblSet_0");
    EXPECT_EQ(h.t.st.banks.Slots[0].Scan, "N");
    EXPECT_EQ(h.t.st.banks.Slots[0].Name, "Empty");
    EXPECT_FALSE(h.t.st.banks.SkipNextSetClick);  // the same release consumed it
    // With this policy Qt hands right button presses and releases to the label itself and does not
    // pass a context menu on to its parent.
    EXPECT_EQ(h.Widget("lblSet_0")->contextMenuPolicy(), Qt::PreventContextMenu);

    // A quick second right click toggles back and clears nothing.
    h.t.store.Set("TARVIK", "Banks", "Bank1M0Name", "Kept");
    // The name goes through the store into the slot, so a clear by the double click event would
    // show as "Empty" in place of "Kept".
    LoadBank(h.t.app, 0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        h.Mouse("lblSet_0", type, Qt::RightButton);
    EXPECT_EQ(h.t.st.banks.Slots[0].Scan, "N");
    EXPECT_EQ(h.t.st.banks.Slots[0].Name, "Kept");
}

TEST(MemoryHooks, RecallLabelsRecallOnAClickAndEditOnADoubleOrRightClick)
{
    Hooked h;
    // The poll timer is switched on first so that the last check can tell that the dialog path
    // leaves it enabled.
    h.t.st.form1.tmrPollInterval = {true, 52};
    h.DoubleClick("lblStore_4");
    EXPECT_TRUE(h.t.st.tune.PendingTune);  // the click before the double click
    // Frequencies are whole numbers of 10 Hz: the stored 145.60000 MHz becomes 14560000.
    EXPECT_EQ(h.t.st.tune.TargetFreq, 14560000);
    EXPECT_EQ(h.t.up.calls, QStringList{"ShowSetMemoryDialog"});
    EXPECT_EQ(h.t.st.banks.SelectedBankSlot, 4);

    // Reset by hand, as the first click of the double click had set it; a right click must leave
    // it false.
    h.t.st.tune.PendingTune = false;
    h.RightClick("lblStore_4");
    EXPECT_EQ(h.t.up.calls, QStringList(2, "ShowSetMemoryDialog"));
    EXPECT_FALSE(h.t.st.tune.PendingTune);
    EXPECT_TRUE(h.t.st.form1.tmrPollInterval.enabled);
}

TEST(MemoryHooks, TheClickSetMenusAreTheLabels)
{
    Hooked h;
    // Menu numbers count from 1 and slots from 0, so M5 is slot 4 with the name "Rpt", and M12
    // below is Slots[11].
    h.w.Action(QStringLiteral("mnuGoToM5"))->trigger();
    EXPECT_TRUE(h.t.st.tune.PendingTune);
    EXPECT_EQ(h.t.st.form1.txtMemoryTag.caption, "Rpt");
    h.w.Action(QStringLiteral("mnuSetM12"))->trigger();
    EXPECT_EQ(h.t.st.banks.Slots[11].Freq, "145.57500");
    EXPECT_TRUE(h.w.Action(QStringLiteral("mnuSetM10"))->shortcut().isEmpty());
    EXPECT_EQ(h.w.Action(QStringLiteral("mnuGoToM1"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
}

TEST(MemoryHooks, TheScanRangeBoxNeverTakesTypedTextIntoItsList)
{
    Hooked h;
    h.t.store.Set("TARVIK", "Scanner", "Scan0Desc2", "2 m");
    h.t.store.Set("TARVIK", "Scanner", "Scan0Start2", "145.00000");
    h.t.store.Set("TARVIK", "Scanner", "Scan0Stop2", "146.00000");
    h.t.store.Set("TARVIK", "Scanner", "Scan0Step2", "25");
    // The list has 20 items, 0 to 19, so a stored 25 selects none of them: the index is -1 and the
    // caption falls back to "Empty", yet CurrentScanRange keeps the 25.
    h.t.store.Set("TARVIK", "Settings", "LastScanRange", "25");
    LoadScanDefinitions(h.t.app, 0);
    h.w.Paint();
    auto* box = static_cast<QComboBox*>(h.Widget("cboScanRange"));
    ASSERT_TRUE(box->isEditable());
    EXPECT_EQ(box->currentText(), "Empty");
    EXPECT_EQ(box->currentIndex(), -1);

    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "abc");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    // An editable QComboBox by default adds typed text to its list on Return, which would make 21
    // items and shift the meaning of an index.
    EXPECT_EQ(box->count(), 20);
    EXPECT_EQ(h.t.st.scan.CurrentScanRange, 25);
    EXPECT_EQ(h.t.st.form1.cboScanRange.caption, "abc");
    EXPECT_TRUE(h.t.store.writes.isEmpty());

    // The operator's choice of a defined item makes it active.
    box->setCurrentIndex(2);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the test has to emit
    // it itself.
    emit box->activated(2);
    EXPECT_EQ(h.t.st.scan.ActiveScanDefinition, 2);
    EXPECT_EQ(h.t.store.writes, QStringList{"TARVIK/Settings/LastScanRange=2"});

    // A wheel over the box without the focus does not choose.
    h.Widget("cmdClearBank")->setFocus();
    // An angle delta of -120 is one notch downwards, which would move a plain combo box from item
    // 2 to item 3.
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box, &wheel);
    EXPECT_EQ(box->currentIndex(), 2);
}
