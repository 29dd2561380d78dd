/*
 * Checks that text typed into an editable combo box is not completed to a longer list entry that
 * begins the same way. Two tests open a window, list its editable boxes in a table and pass it to
 * TypeAPrefixIntoEach, which fills each box through its control, types into the widget and reads
 * both back. A third test makes sure that the dialogs have no editable box at all. The windows
 * work on the state of the TestApp, so a test creates that first and it outlives them.
 */
#include "grid/ConvertWindow.h"
#include "grid/CsvMemWindow.h"
#include "mainwindow/Form1MemoryHooks.h"
#include "mainwindow/Form1Window.h"
#include "mainwindow/RecordWindow.h"
#include "mainwindow/SpectrumHooks.h"
#include "memories/ScannerWindow.h"
#include "memories/SetMemoryWindow.h"
#include "settings/SettingsWindow.h"
#include "support/TestApp.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace tarvik {
namespace {

using test::TestApp;

// An editable box of a window, its control, and what leaving it with "15"
// typed sets (nullptr: nothing the test reads).
struct TypedBox {
    const char* name;
    Ctl* ctl;
    // A pointer to member lets one table name different fields; it is applied to t.st.scan.
    Frequency ScanState::*used = nullptr;
};

QStringList EditableBoxes(const QWidget& window)
{
    QStringList names;
    for (const QComboBox* box : window.findChildren<QComboBox*>())
        if (box->isEditable())
            names << box->objectName();
    // Sorted here and in Names, so the comparison does not depend on the order of the child
    // widgets or of the table.
    names.sort();
    return names;
}

QStringList Names(std::span<const TypedBox> boxes)
{
    QStringList names;
    for (const TypedBox& b : boxes)
        names << QString::fromLatin1(b.name);
    names.sort();
    return names;
}

// Each box, its list holding "150", gets "15" typed and is left for another
// widget: the box, its control and what it sets hold 15, not 150.
void TypeAPrefixIntoEach(TestApp& t, QWidget& window, std::span<const TypedBox> boxes, QWidget* elsewhere,
                         const std::function<void()>& paint)
{
    // An editable box missing from the table, or a table name without such a box, ends the run
    // here before anything is typed.
    ASSERT_EQ(EditableBoxes(window), Names(boxes));
    for (const TypedBox& b : boxes) {
        auto* box = window.findChild<QComboBox*>(QString::fromLatin1(b.name));
        ASSERT_NE(box, nullptr) << b.name;
        // "150" begins with "15", so a completing box would end up with 150.
        b.ctl->items = QStringList{"150", "12.5", "1.25"};
        b.ctl->listIndex = -1;
        b.ctl->caption.clear();
        // The control's list and empty caption have to reach the widget before the typing starts.
        paint();
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box->lineEdit(), QStringLiteral("15"));
        elsewhere->setFocus(Qt::MouseFocusReason);
        // Leaving the box may queue further events; a few passes let them run before the results
        // are read.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_EQ(box->currentText(), "15") << b.name;
        EXPECT_EQ(b.ctl->caption, "15") << b.name;
        // The typed text must not be added to the list as a fourth item.
        EXPECT_EQ(box->count(), 3) << b.name;
        if (b.used) {
            // The field holds the typed number times 100: 15 gives 1500, while a completed 150
            // would give 15000.
            EXPECT_EQ(t.st.scan.*b.used, 1500) << b.name;
        }
    }
}

void Activate(QWidget& w)
{
    w.show();
    w.activateWindow();
    // The focus changes that follow need an active window, or the box would not receive and lose
    // the focus as it does in use.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kEventMs));
}

TEST(TypedComboBoxes, TheMainWindowsEditableBoxesKeepWhatIsTyped)
{
    TestApp t;
    t.st.form1.chkOnOff.value = 1;
    Form1Window w(t.app);
    HookMemoryControls(w, t.app);
    HookSpectrumControls(w, t.app);
    Activate(w);
    Form1Controls& f = t.st.form1;
    const TypedBox boxes[] = {
        {"cboScanRange", &f.cboScanRange},
        {"cboSpectrumStart", &f.cboSpectrumStart, &ScanState::SpectrumStart},
        {"cboSpectrumStep", &f.cboSpectrumStep, &ScanState::SpectrumStepSize},
        {"cboSpectrumWidth", &f.cboSpectrumWidth, &ScanState::SpectrumWidth},
        {"cboTimedEvents", &f.cboTimedEvents},
    };
    TypeAPrefixIntoEach(t, w, boxes, w.Widget(QStringLiteral("cmdStartSpectrum")), [&w] { w.Paint(); });
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}

TEST(TypedComboBoxes, TheMemoryGridsFilterAndEditBoxesKeepWhatIsTyped)
{
    TestApp t;
    QTemporaryDir dir;
    t.st.cfg.HomeDir = dir.path();
    t.st.cfg.ScreenSize = QStringLiteral("None");
    t.st.rig.RigType = QStringLiteral("FT817");
    QPointer<CsvMemWindow> w = new CsvMemWindow(t.app);
    w->Open();
    Activate(*w);
    CsvMemControls& g = t.st.csvMem;
    // The edit panel shows beside the filter bar for the test.
    g.frmEdit.visible = true;
    w->Paint();
    const TypedBox boxes[] = {
        {"cboShow_0", &g.cboShow[0]}, {"cboShow_1", &g.cboShow[1]}, {"cboModeFilter", &g.cboModeFilter},
        {"cboMode", &g.cboMode},      {"cboShift", &g.cboShift},    {"cboTXMode", &g.cboTXMode},
        {"cboDecode", &g.cboDecode},  {"cboCTCSS", &g.cboCTCSS},    {"cboDCS", &g.cboDCS},
    };
    TypeAPrefixIntoEach(t, *w, boxes, w->findChild<QWidget*>(QStringLiteral("cmdGoTo")),
                        [&w] { w->Paint(); });
    // The QPointer is null if the window has already been destroyed, and deleting null does
    // nothing.
    delete w.data();
}

// The dialogs' boxes are drop-down lists: they take only their own items, and
// nothing typed is completed.
TEST(TypedComboBoxes, TheDialogsHaveNoEditableBox)
{
    TestApp t;
    t.st.rig.RigType = QStringLiteral("FT817");
    // Declared after t, so the windows are destroyed before the app they were built on.
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<SettingsWindow>(t.app, SettingsForm::PortOpener{}, nullptr));
    windows.push_back(std::make_unique<ScannerWindow>(t.app, nullptr));
    windows.push_back(std::make_unique<SetMemoryWindow>(t.app, nullptr));
    windows.push_back(std::make_unique<ConvertWindow>(t.app, nullptr));
    windows.push_back(std::make_unique<RecordWindow>(t.app, nullptr));
    for (const auto& w : windows) {
        // Without a combo box in the window the next check would pass while proving nothing.
        EXPECT_FALSE(w->findChildren<QComboBox*>().isEmpty()) << w->objectName().toStdString();
        EXPECT_EQ(EditableBoxes(*w), QStringList{}) << w->objectName().toStdString();
    }
}

}  // namespace
}  // namespace tarvik
