/*
 * Drives the scan range dialog through its widgets, by typing, moving the focus and clicking, and
 * checks the boxes, prompts and store contents that result. The fixture seeds two definitions,
 * loads them and opens the window over the same TestApp that the assertions read. A box is checked
 * when the focus leaves it; Apply then stores the shown definition, saves the whole set and
 * reloads the main list. Events have to be processed after a focus change before its effects are
 * asserted.
 */
#include "memories/ScanRanges.h"
#include "memories/ScannerForm.h"
#include "memories/ScannerWindow.h"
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

// Define and Stored share this order, so in a list from Stored position 2 is the step, 4 the
// description, 6 Enc and 7 Dec.
const char* const kFields[] = {"Start", "Stop", "Step", "Mode",  "Desc",
                               "CTCSS", "Enc",  "Dec",  "Shift", "Offset"};

// The scan range dialog over two stored definitions, shown as the active window.
struct ScannerDialog {
    // The model, the definitions and the remembered index must be in place before the window is
    // built, as it opens on them. Clearing the writes lets tests count those of the dialog alone.
    explicit ScannerDialog(const char* model = "FT817", const char* lastScanRange = "3")
    {
        t.st.rig.RigType = model;
        Define(3, {"145.60000", "145.80000", "12.5", "FM", "2m rpt", "8", "1", "0", "-", "600"});
        Define(7, {"430.00000", "440.00000", "25", "USB", "70 cm", "-1", "0", "1", "+", "7600"});
        t.store.Set("TARVIK", "Settings", "LastScanRange", lastScanRange);
        LoadScanDefinitions(t.app, 0);
        t.store.writes.clear();
        w = std::make_unique<ScannerWindow>(t.app, nullptr);
        w->show();
        w->activateWindow();
        // Qt gives the keyboard focus to widgets of the active window, so the focus checks in
        // these tests depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get(), test::kEventMs));
    }
    void Define(int i, const QStringList& ten)
    {
        for (int f = 0; f < 10; ++f)
            t.store.Set("TARVIK", "Scanner", QStringLiteral("Scan0%1%2").arg(kFields[f]).arg(i), ten[f]);
    }
    QStringList Stored(int i) const
    {
        QStringList out;
        for (const char* f : kFields)
            out << t.store.Get("TARVIK", "Scanner", QStringLiteral("Scan0%1%2").arg(f).arg(i));
        return out;
    }
    template <class W = QLineEdit>
    W* Child(const char* name) const
    {
        W* c = w->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Deletes the old content first, so that an empty text really leaves an empty box. The focus
    // stays there, and the check waits until Leave or another Type moves it on.
    void Type(const char* box, const QString& text)
    {
        QLineEdit* e = Child(box);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // Moving the focus away triggers the check of the box just left. A refused box takes the focus
    // back, and the event rounds let that finish before the caller looks.
    void Leave(const char* to = "txtDescription")
    {
        Child(to)->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void Apply() { QTest::mouseClick(Child<QPushButton>("cmdOK"), Qt::LeftButton); }

    // Declared before w and so destroyed after it: the window was given t.app and has to go first.
    TestApp t;
    std::unique_ptr<ScannerWindow> w;
};

}  // namespace

TEST(ScannerDialog, OpensOnTheRememberedDefinition)
{
    ScannerDialog d("FT817", "7");
    EXPECT_EQ(d.w->objectName(), "frmScanner");
    EXPECT_EQ(d.w->windowTitle(), " TARVIK - Scanner Ranges");
    auto* list = d.Child<QComboBox>("cboMemoryNumber");
    EXPECT_EQ(list->count(), 20);
    EXPECT_EQ(list->currentIndex(), 7);
    EXPECT_EQ(list->itemText(3), "2m rpt");
    EXPECT_EQ(d.Child("txtDescription")->text(), "70 cm");
    EXPECT_EQ(d.Child("txtStart")->text(), "430.00000");
    EXPECT_EQ(d.Child("txtStep")->text(), "25");
    EXPECT_EQ(d.Child<QComboBox>("cboMode")->currentText(), "USB");
    // A stored -1 selects no tone. Other values are list positions, such as the 8 that shows
    // "88.5" below.
    EXPECT_EQ(d.Child<QComboBox>("cboCTCSS")->currentIndex(), -1);
    EXPECT_FALSE(d.Child<QCheckBox>("chkEnc")->isChecked());
    EXPECT_TRUE(d.Child<QCheckBox>("chkDec")->isChecked());
    EXPECT_TRUE(d.Child<QRadioButton>("optRepeaterShift_2")->isChecked());
    EXPECT_EQ(d.Child("txtOffset")->text(), "7600");
    EXPECT_TRUE(d.Child<QGroupBox>("Frame4")->isEnabled());

    // Choosing another definition shows it; a free one keeps the mode shown.
    list->setCurrentIndex(3);
    EXPECT_EQ(d.Child("txtDescription")->text(), "2m rpt");
    EXPECT_EQ(d.Child<QComboBox>("cboCTCSS")->currentText(), "88.5");
    EXPECT_TRUE(d.Child<QCheckBox>("chkEnc")->isChecked());
    EXPECT_TRUE(d.Child<QRadioButton>("optRepeaterShift_1")->isChecked());
    list->setCurrentIndex(0);
    EXPECT_EQ(d.Child("txtDescription")->text(), "Empty");
    // "FM" is left over from definition 3, while the tone goes back to position 0.
    EXPECT_EQ(d.Child<QComboBox>("cboMode")->currentText(), "FM");
    EXPECT_EQ(d.Child<QComboBox>("cboCTCSS")->currentIndex(), 0);

    // "0" remembered: definition 1 is shown, though the loader found definition 4.
    ScannerDialog first("FT1000MP", "0");
    EXPECT_EQ(first.Child<QComboBox>("cboMemoryNumber")->currentIndex(), 0);
    EXPECT_EQ(first.Child<QComboBox>("cboCTCSS")->count(), 33);
    // Frame4 depends on the model: it is enabled for the FT817 above and disabled here.
    EXPECT_FALSE(first.Child<QGroupBox>("Frame4")->isEnabled());
}

TEST(ScannerDialog, TheOpenerRefusesWithoutAModelAndWhileBusy)
{
    TestApp t;
    cmdShowScanSettings_Click(t.app);
    EXPECT_EQ(t.prompter.Texts(), QStringList{"You must choose a rig type before you can set Scan ranges"});
    EXPECT_TRUE(t.up.calls.isEmpty());
    t.st.rig.RigType = "FT817";
    // Raises one flag at a time, so each has to refuse by itself. These refusals are silent: the
    // count at the end still finds just the message about the missing model.
    for (bool* busy : {&t.st.req.Transmitting, &t.st.req.SpectrumRunning, &t.st.req.Scanning}) {
        *busy = true;
        cmdShowScanSettings_Click(t.app);
        *busy = false;
    }
    EXPECT_TRUE(t.up.calls.isEmpty());
    t.st.form1.tmrPollInterval = {true, 52};
    cmdShowScanSettings_Click(t.app);
    EXPECT_EQ(t.up.calls, QStringList{"ShowScannerDialog"});
    EXPECT_TRUE(t.st.form1.tmrPollInterval.enabled);
    EXPECT_EQ(t.prompter.boxes.size(), 1);
}

TEST(ScannerDialog, LeavingABoxChecksIt)
{
    // A null message means that the text is accepted, perhaps rewritten. "145.5" is read as MHz
    // and "145500" as kHz, and both show as 145.50000. Zero becomes "Empty" and a blank offset
    // 600, but an empty start stays empty. The step limit includes 100 kHz itself: 100 passes,
    // 100.5 does not. Refused text stays as typed.
    const struct {
        const char* box;
        const char* typed;
        const char* shown;
        const char* message;
    } cases[] = {
        {"txtStart", "145.5", "145.50000", nullptr},
        {"txtStart", "145500", "145.50000", nullptr},
        {"txtStart", "0", "Empty", nullptr},
        {"txtStart", "0.0", "Empty", nullptr},
        {"txtStart", "", "", nullptr},
        {"txtStart", "x1", "x1",
         "You have entered a non numeric value for Scanner Start frequency - please retry"},
        {"txtStart", "60.0", "60.0",
         "You have entered a Scanner Start frequency outside the range of the rig - please retry"},
        {"txtStop", "160.0", "160.0",
         "You have entered a Scanner Stop frequency outside the range of the rig - please retry"},
        {"txtStop", "146.0", "146.00000", nullptr},
        {"txtStop", "a", "a", "You have entered a non numeric value for Scanner Stop - please retry"},
        {"txtStep", "100", "100", nullptr},
        {"txtStep", "12.5", "12.5", nullptr},
        {"txtStep", "0", "Empty", nullptr},
        {"txtStep", "100.5", "100.5", "You have entered a Scanner Step increment > 100 KHz - please retry"},
        {"txtStep", "101", "101", "You have entered a Scanner Step increment > 100 KHz - please retry"},
        {"txtStep", "1x", "1x", "You have entered a non numeric value for Scanner Step - please retry"},
        {"txtOffset", "", "600", nullptr},
        {"txtOffset", " ", "600", nullptr},
        {"txtOffset", "6.5", "6.5", nullptr},
    };
    for (const auto& c : cases) {
        ScannerDialog d;
        d.Type(c.box, c.typed);
        d.Leave();
        EXPECT_EQ(d.Child(c.box)->text(), c.shown) << c.box << " " << c.typed;
        EXPECT_EQ(d.t.prompter.Texts(), c.message ? QStringList{c.message} : QStringList()) << c.typed;
        // Leave moved the focus to txtDescription, so finding it in the box again proves that the
        // refusal brought it back.
        if (c.message) {
            EXPECT_EQ(d.t.prompter.boxes[0].title, "Invalid number");
            EXPECT_EQ(d.t.prompter.boxes[0].icon, MsgIcon::Exclamation);
            EXPECT_TRUE(d.Child(c.box)->hasFocus()) << c.typed;
        }
    }

    // Tested apart from the table because this message has another title and no icon.
    ScannerDialog offset;
    offset.Type("txtOffset", "6x");
    offset.Leave();
    ASSERT_EQ(offset.t.prompter.Texts(), QStringList{"Repeater offset is not numeric"});
    EXPECT_EQ(offset.t.prompter.boxes[0].title, "TARVIK");
    EXPECT_EQ(offset.t.prompter.boxes[0].icon, MsgIcon::None);

    // Under "," the step limit counts whole kHz only.
    ScannerDialog comma;
    // Changed after the load, so the stored definitions were read under "." and just the typed
    // texts meet the comma.
    comma.t.st.app.DecimalSeparator = ',';
    comma.t.st.app.OtherDecimalChar = '.';
    // "100,5" counts as 100 and passes; "101,5" counts as 101 and gives the single message.
    comma.Type("txtStep", "100,5");
    comma.Leave();
    comma.Type("txtStep", "101,5");
    comma.Leave();
    EXPECT_EQ(comma.t.prompter.Texts(),
              QStringList{"You have entered a Scanner Step increment > 100 KHz - please retry"});
}

TEST(ScannerDialog, ApplyStoresTheDefinitionSavesAllAndReloads)
{
    ScannerDialog d;
    // Each Type below takes the focus from the box before it, whose check then rewrites "118.0" as
    // "118.00000". The final Leave does the same for the offset, which keeps its trailing space.
    d.Child<QComboBox>("cboMemoryNumber")->setCurrentIndex(12);
    d.Type("txtDescription", "Air");
    d.Type("txtStart", "118.0");
    d.Type("txtStop", "137.0");
    d.Type("txtStep", "25");
    d.Type("txtOffset", "600 ");
    d.Leave();
    d.Child<QComboBox>("cboMode")->setCurrentIndex(1);
    d.Child<QCheckBox>("chkEnc")->click();
    // Ticking Dec unticks Enc, which is why 0 and 1 are stored for them.
    d.Child<QCheckBox>("chkDec")->click();
    d.Apply();
    EXPECT_TRUE(d.t.prompter.boxes.isEmpty());
    EXPECT_EQ(d.Stored(12),
              QStringList({"118.00000", "137.00000", "25", "AM", "Air", "0", "0", "1", "0", "600 "}));
    EXPECT_EQ(d.Stored(3)[4], "2m rpt");
    EXPECT_EQ(d.t.store.writes.size(), 200);
    EXPECT_EQ(d.t.st.form1.cboScanRange.items[12], "Air");
    EXPECT_EQ(d.t.st.form1.cboScanRange.items.size(), 20);
    EXPECT_EQ(d.Child<QComboBox>("cboMemoryNumber")->itemText(12), "Air");
    EXPECT_TRUE(d.w->isVisible());
}

TEST(ScannerDialog, ApplyRefusesBadLimitsAndStepsThatGiveNoStep)
{
    // Steps are counted in units of 10 Hz. 0.001 kHz is 1 Hz and comes to 0, so it is refused like
    // "0.0", whereas 0.5 kHz comes to 50 and passes.
    const struct {
        const char* start;
        const char* step;
        const char* stop;
        const char* message;
        const char* focus;
    } cases[] = {
        {"145.00000", "-5", "146.00000", "Step frequency is not valid - please correct and retry", "txtStep"},
        {"145.00000", "0.0", "146.00000", "Step frequency is not valid - please correct and retry",
         "txtStep"},
        {"145.00000", "0.001", "146.00000", "Step frequency is not valid - please correct and retry",
         "txtStep"},
        {"145.00000", "Empty", "146.00000", "Step frequency is not valid - please correct and retry",
         "txtStep"},
        {"Empty", "25", "146.00000", "Start frequency is not valid - please correct and retry", "txtStart"},
        {"145.00000", "25", "", "Stop frequency is not valid - please correct and retry", "txtStop"},
        {"145.00000", "12.5", "146.00000", nullptr, nullptr},
        {"145.00000", "25", "146.00000", nullptr, nullptr},
        {"145.00000", "0.5", "146.00000", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        ScannerDialog d;
        // The texts go straight into the form's logic, and Paint brings them to the widgets.
        // Typing them would run the leaving checks first, which can turn a zero into "Empty"
        // before Apply sees it.
        ScannerForm& logic = d.w->Logic();
        logic.f.txtDescription.caption = "x";
        logic.f.txtStart.caption = c.start;
        logic.f.txtStep.caption = c.step;
        logic.f.txtStop.caption = c.stop;
        d.w->Paint();
        d.Apply();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (c.message) {
            EXPECT_EQ(d.t.prompter.Texts(), QStringList{c.message}) << c.step;
            // A refusal has to come before anything is stored: the old step is still there and no
            // write was made.
            EXPECT_EQ(d.Stored(3)[2], "12.5") << c.step;
            EXPECT_TRUE(d.t.store.writes.isEmpty()) << c.step;
            EXPECT_TRUE(d.Child(c.focus)->hasFocus()) << c.step;
        } else {
            EXPECT_EQ(d.t.prompter.Texts(), QStringList()) << c.step;
            EXPECT_EQ(d.Stored(3)[2], c.step);
        }
    }

    // A free definition is stored without the tests; the reload then reports
    // that the remembered range is no longer valid.
    ScannerDialog d;
    QTest::mouseClick(d.Child<QPushButton>("cmdClear"), Qt::LeftButton);
    EXPECT_EQ(d.Child<QComboBox>("cboMemoryNumber")->itemText(3), "Empty");
    d.Apply();
    EXPECT_EQ(d.t.prompter.Texts(),
              QStringList({"The Scan Start frequency is not valid in scan definition 4",
                           "The Scan Stop frequency is not valid in scan definition 4",
                           "The Scan Step frequency is not valid in scan definition 4"}));
    // Clearing does not blank every field: the limits and the step become empty texts and the tone
    // values 0, but shift "-" and offset 600 stay, and the mode is stored as USB.
    EXPECT_EQ(d.Stored(3), QStringList({"", "", "", "USB", "Empty", "0", "0", "0", "-", "600"}));
    EXPECT_EQ(d.t.st.form1.cboScanRange.caption, "Empty");
}

TEST(ScannerDialog, EncOnlyLeavesEncPlusDecAndApplyKeepsTheDecoder)
{
    ScannerDialog d;
    // Definition 3 starts with Enc ticked and Dec not. Ticking Dec removes Enc; ticking Enc
    // afterwards leaves both ticked.
    d.Child<QCheckBox>("chkDec")->click();
    EXPECT_FALSE(d.Child<QCheckBox>("chkEnc")->isChecked());
    d.Child<QCheckBox>("chkEnc")->click();
    EXPECT_TRUE(d.Child<QCheckBox>("chkDec")->isChecked());
    d.Apply();
    // With both ticked, Apply stores Enc as 0 and Dec as 1, the pair that definition 7 shows as
    // Dec alone.
    EXPECT_EQ(d.Stored(3).mid(6, 2), QStringList({"0", "1"}));
}

TEST(ScannerDialog, ExitAndEscStoreNothing)
{
    // Both ways out must also leave the array in memory unchanged: until Apply, an edit lives in
    // the dialog alone.
    for (bool esc : {false, true}) {
        ScannerDialog d;
        d.Type("txtDescription", "changed");
        if (esc)
            QTest::keyClick(d.w.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(d.Child<QPushButton>("cmdCancel"), Qt::LeftButton);
        EXPECT_FALSE(d.w->isVisible());
        EXPECT_TRUE(d.t.store.writes.isEmpty());
        EXPECT_EQ(d.t.st.scan.ScanRangeDesc[3], "2m rpt");
    }
}

TEST(ScannerDialog, ARefusedOffsetAndAnEmptiedStepGiveOneMessage)
{
    // Leaving the offset for the step box refuses "6x" and sends the focus back, so the step box
    // is left in turn while it shows "Empty". That text is no number, yet it must not add a second
    // message.
    ScannerDialog d;
    d.Type("txtStep", "0");
    d.Leave();
    ASSERT_EQ(d.Child("txtStep")->text(), "Empty");
    d.Type("txtOffset", "6x");
    d.Child("txtStep")->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(d.t.prompter.Texts(), QStringList{"Repeater offset is not numeric"});
    EXPECT_TRUE(d.Child("txtOffset")->hasFocus());
}
