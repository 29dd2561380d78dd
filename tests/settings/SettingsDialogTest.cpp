/*
 * Drives a real SettingsWindow with keys and mouse over fake ports, store and prompter, then
 * checks the program state, the stored keys and the ports opened. StartUp prepares the state, a
 * Dialog wraps it, Open builds the window, and Choose, Type and Click act on widgets by name. The
 * tests pin down the order of an OK: band checks, saving bands and bank names, testing model and
 * speed, storing settings, opening ports, and closing once the CAT port is open. Opening goes
 * through a logging opener or, with realPorts, through the program's own, during whose pause
 * further events can arrive.
 */
#include "mainwindow/Connect.h"
#include "mainwindow/Form1Launchers.h"
#include "memories/Banks.h"
#include "rig/RigModel.h"
#include "rig/TuneCommands.h"
#include "settings/Bands.h"
#include "settings/CustomiseForms.h"
#include "settings/SettingsWindow.h"
#include "support/Waits.h"
#include "support/sim/SimRig.h"
#include "ui/ScreenFit.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// The message carries the full speed text, so tests that refuse another speed spell out their own
// version.
const QString kSpeedRefused =
    "A Comm speed of 57600,N,8,2 is not valid for\r\nthe chosen rig. Please choose another speed";

// A settings dialog shown modeless over a program of fakes. The ports open as
// the catalogue says; each opening is logged as "port|line settings".
struct Dialog {
    // Uses the TestApp's own App unless another is given. That lets a test put different services
    // behind the same state and ports.
    explicit Dialog(TestApp& app, App* other = nullptr) : t(app), a(other ? *other : app.app)
    {
        // These lines overwrite what the test had set before. Other ports must be set after the
        // Dialog is made and before Open, which fills the lists from them.
        t.ports.usable = {1, 2, 3, 17};
        t.ports.devices = {{1, "/dev/ttyUSB0"}, {2, "/dev/ttyUSB1"}, {3, "/dev/ttyUSB2"}, {17, "/dev/ttyS0"}};
    }
    void Open()
    {
        SettingsForm::PortOpener opener;
        // With realPorts the opener stays empty, which makes the window open the ports as the
        // program does.
        if (!realPorts) {
            opener = [this](App& app, int port, const QString& speed) {
                opened << QStringLiteral("%1|%2").arg(port).arg(speed);
                // Runs while OK is still waiting for the opener, so a test can act from inside an
                // unfinished OK.
                if (duringOpen)
                    duringOpen();
                // The port is closed first and opened again just for a usable number. Otherwise it
                // ends up closed, and the dialog then stays open after OK.
                app.pf.cat->Close();
                if (t.ports.usable.contains(port))
                    app.pf.cat->Open();
            };
        }
        // Replaces an earlier window, so one Dialog can be opened again on the state that the
        // first round left.
        w = std::make_unique<SettingsWindow>(a, opener, nullptr);
        w->show();
        // Focus and its loss need the window active.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get(), test::kEventMs));
    }
    template <class W = QWidget>
    W* Get(const QString& name)
    {
        auto* widget = qobject_cast<W*>(w->Widget(name));
        // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing. A null is
        // reported here and still returned.
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // Chooses an entry by keys, as the operator can: Home, then Down to it.
    void Choose(const QString& list, const QString& text)
    {
        auto* combo = Get<QComboBox>(list);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setFocus();
        // Real key presses make the list report a choice by the operator. The entry at index 2
        // takes Home and two Downs, and the entries on the way are chosen in passing.
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), text);
    }
    void Click(const QString& control) { QTest::mouseClick(Get(control), Qt::LeftButton); }
    void Type(const QString& box, const QString& text)
    {
        auto* edit = Get<QLineEdit>(box);
        edit->setFocus();
        // With the old text selected, the typed keys replace it. The focus stays in the box, so
        // checks made on leaving it run when the test moves the focus away.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    bool IsOpen() const { return w->isVisible(); }

    TestApp& t;
    // Differs from t.app when a test brings its own services; the window works on this one.
    App& a;
    std::unique_ptr<SettingsWindow> w;
    QStringList opened;
    // May stay empty; the logging opener tests it before calling. It has no effect with realPorts.
    std::function<void()> duringOpen;
    bool realPorts = false;  // OK opens the fake ports as the program does
};

// A program with the main window's state loaded as at start-up.
void StartUp(TestApp& t, const char* rig = "FT817")
{
    // The order matters: the model is set before CustomiseForms lays the window out for it, and
    // the presets are loaded before ShowBandButtons puts their names on the buttons.
    t.st.rig.RigType = rig;
    t.st.cfg.ScreenSize = "None";
    LoadBands(t.app);
    ShowBandButtons(t.app);
    LoadBank(t.app, 0);
    CustomiseForms(t.app);
}

}  // namespace

TEST(SettingsDialog, EveryControlShowsItsCaptionAndTip)
{
    TestApp t;
    StartUp(t);
    Dialog d(t);
    d.Open();
    EXPECT_EQ(d.w->windowTitle(), " TARVIK - Settings");
    struct Row {
        const char* name;
        const char* caption;
        const char* tip;
    };
    // For edit boxes and lists the caption column holds the text shown at start, so an empty one
    // means that nothing is entered or chosen yet.
    const Row rows[] = {
        {"chkAutoMemoryGrid", "Auto open Memory Grid", ""},
        {"cmdSetFiles", "Set files location", ""},
        {"chkClearBuffer", "Clear Buffer", " Only used as a diagnostic aid. Normally un-ticked. "},
        {"chkAutoPowerOff", "Auto power off", " Automatically power off (FRG-100 only) "},
        {"chkAutoStart", "Auto start", " Automatically start talking to the rig at program start "},
        {"frmBands", "Customise the details of the Band buttons", ""},
        {"frmBandDetails", "Band details", ""},
        {"lblBandNumber", "Band Number", ""},
        {"cboBandNumber", "", " Band number to change "},
        {"lblMode", "Mode", ""},
        {"cboMode", "", " Mode for this memory "},
        {"lblFreq", "Frequency (MHz)", ""},
        {"txtFreq", "", " Frequency for this memory "},
        {"lblBandName", "Band name", ""},
        {"txtBandName", "", " Name to show in the memory box "},
        {"frmRepeaterDetails", "Repeater details", ""},
        {"optRepeaterShift_0", "Simplex", ""},
        {"optRepeaterShift_1", "Minus shift", ""},
        {"optRepeaterShift_2", "Plus shift", ""},
        {"lblOffset", "Khz offset", ""},
        {"txtOffset", "600", ""},
        {"lblTone", "Tone", ""},
        {"lblCTCSS", "CTCSS", ""},
        {"cboCTCSS", "", "CTCSS frequency for this memory"},
        {"chkEnc", "Enc only", "Encode on/off for this memory"},
        {"chkDec", "Enc + Dec", "Decode on/off for this memory"},
        {"cmdAccept", "&Set Band", " Set the definition of the band number "},
        {"cmdReset", "Clear &Band", " Clear the definition of the band number "},
        {"frmBankNames", "Customise the names of memory banks", ""},
        {"lblBank_0", "Bank 1", ""},
        {"lblBank_5", "Bank 6", ""},
        {"txtBank_0", "Bank &1", " Name on bank change button face "},
        {"frmPorts", "Comm port, rig and screen settings", ""},
        {"cboCommPort", "1  /dev/ttyUSB0", " Comm port number "},
        {"lblCommSpeed", "Rig Speed", ""},
        {"cboCommSpeed", "4800,N,8,2", " Comm speed "},
        {"lblRigType", "Rig", ""},
        {"cboRigType", "FT817", " Rig type "},
        {"lblScreenSize", "Window resize", ""},
        {"cboScreenSize", "None", " Window size "},
        {"lblFontScale", "Font Scale", ""},
        {"cboFontScale", "Yes", " Scale fonts according to window size "},
        {"lblPelmora", "Pelmora settings", ""},
        {"cmdGetPelmoraSettings", "Retrieve", " Retrieve Pelmora registry settings "},
        {"frmExtraPttPort", "Extra PTT port", ""},
        {"lblExtraPttPort", "Port number", ""},
        {"cboExtraPttPort", "3  /dev/ttyUSB2", " Comm port number "},
        {"chkExtraPttPortEnabled", "Enable", ""},
        {"optExtraPttPort_0", "DTR", ""},
        {"optExtraPttPort_1", "RTS", ""},
        {"optExtraPttPort_2", "Both", ""},
        {"cmdOK", "&OK", ""},
        {"cmdCancel", "&Cancel", ""},
    };
    for (const Row& r : rows) {
        QWidget* w = d.Get(r.name);
        ASSERT_NE(w, nullptr);
        QString text;
        // The shown text sits in a different property for each widget class. None of these classes
        // derives from another, so the order of the casts does not change the result.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            text = c->currentText();
        EXPECT_EQ(text, r.caption) << r.name;
        EXPECT_EQ(w->toolTip(), r.tip) << r.name;
    }
    auto items = [&](const char* name) {
        QStringList list;
        auto* c = d.Get<QComboBox>(name);
        for (int i = 0; i < c->count(); ++i)
            list << c->itemText(i);
        return list;
    };
    EXPECT_EQ(items("cboCommSpeed"),
              QStringList({"4800,N,8,2", "9600,N,8,2", "19200,N,8,2", "38400,N,8,2", "57600,N,8,2"}));
    EXPECT_EQ(items("cboRigType"),
              QStringList({"Not set", "FT450", "FT817", "FT817ND", "FT847", "FT857", "FT857D", "FT897",
                           "FT897D", "FT920", "FRG100", "FT1000MP", "VR5000"}));
    EXPECT_EQ(items("cboScreenSize"), QStringList({"Small", "Medium", "Large", "None"}));
    EXPECT_EQ(items("cboFontScale"), QStringList({"Yes", "No"}));
    // Each usable number with the device it stands for.
    const QStringList ports = {"1  /dev/ttyUSB0", "2  /dev/ttyUSB1", "3  /dev/ttyUSB2", "17  /dev/ttyS0"};
    EXPECT_EQ(items("cboCommPort"), ports);
    EXPECT_EQ(items("cboExtraPttPort"), ports);
    EXPECT_EQ(items("cboBandNumber").size(), 13);
    // The editor starts without a band: its lists are filled, but band, mode and tone are left
    // unchosen.
    EXPECT_EQ(d.Get<QComboBox>("cboBandNumber")->currentIndex(), -1);
    EXPECT_EQ(d.Get<QComboBox>("cboMode")->currentIndex(), -1);
    EXPECT_EQ(d.Get<QComboBox>("cboCTCSS")->count(), 50);
    EXPECT_EQ(d.Get<QComboBox>("cboCTCSS")->currentIndex(), -1);
    // In Qt dialogs Enter can click a default or auto-default button. With both flags off, Enter
    // in a text box cannot set off an OK.
    for (const char* b :
         {"cmdOK", "cmdCancel", "cmdAccept", "cmdReset", "cmdSetFiles", "cmdGetPelmoraSettings"})
        EXPECT_FALSE(d.Get<QPushButton>(b)->autoDefault() || d.Get<QPushButton>(b)->isDefault()) << b;
}

TEST(SettingsDialog, LoadShowsTheSettingsInUse)
{
    TestApp t;
    StartUp(t, "FT1000MP");
    // Changed after StartUp, to show that the dialog takes the bank names from the buttons of the
    // main window.
    t.st.form1.cmdBankNumber[2].caption = "Club";
    t.st.cfg.Commport = 2;
    t.st.cfg.CommSpeed = "9600,N,8,2";
    t.st.cfg.ExtraPttPortPins = 2;
    t.st.cfg.AutoStart = "Yes";
    t.st.cfg.ClearBuffer = "Y";
    t.st.cfg.ScreenSize = "Medium";
    t.st.cfg.RescaleFonts = "No";
    // Raised on purpose: loading the dialog must clear all three requests.
    t.st.req.SettingsRequested = t.st.req.PendingXBand = t.st.req.ScreenSizeChanged = true;
    // These three values are put in the store and not in cfg. Loading reads them from there, and
    // the 17 also arrives in cfg.ExtraPttPort. The Boolean is accepted as True and as true.
    t.store.Set("TARVIK", "Settings", "ExtraPttPort", "17");
    t.store.Set("TARVIK", "Settings", "ExtraPttPortEnabled", "True");
    t.store.Set("TARVIK", "Settings", "AutoMemoryGrid", "true");
    Dialog d(t);
    d.Open();

    // The clock stands still while the dialog is open. Unloading must start it again, as the end
    // of this test checks.
    EXPECT_FALSE(t.st.form1.tmrClock.enabled);
    EXPECT_FALSE(t.st.req.SettingsRequested || t.st.req.PendingXBand || t.st.req.ScreenSizeChanged);
    EXPECT_EQ(d.Get<QLineEdit>("txtBank_2")->text(), "Club");
    EXPECT_EQ(d.Get<QComboBox>("cboCommPort")->currentText(), "2  /dev/ttyUSB1");
    EXPECT_EQ(d.Get<QComboBox>("cboCommSpeed")->currentText(), "9600,N,8,2");
    EXPECT_EQ(d.Get<QComboBox>("cboRigType")->currentText(), "FT1000MP");
    EXPECT_EQ(d.Get<QComboBox>("cboScreenSize")->currentText(), "Medium");
    EXPECT_EQ(d.Get<QComboBox>("cboFontScale")->currentText(), "No");
    EXPECT_EQ(d.Get<QComboBox>("cboExtraPttPort")->currentText(), "17  /dev/ttyS0");
    EXPECT_EQ(t.st.cfg.ExtraPttPort, 17);
    EXPECT_TRUE(d.Get<QCheckBox>("chkExtraPttPortEnabled")->isChecked());
    EXPECT_TRUE(d.Get<QRadioButton>("optExtraPttPort_2")->isChecked());
    EXPECT_FALSE(d.Get<QRadioButton>("optExtraPttPort_1")->isChecked());
    EXPECT_TRUE(d.Get<QCheckBox>("chkAutoMemoryGrid")->isChecked());
    EXPECT_TRUE(d.Get<QCheckBox>("chkAutoStart")->isChecked());
    EXPECT_TRUE(d.Get<QCheckBox>("chkClearBuffer")->isChecked());
    EXPECT_FALSE(d.Get<QCheckBox>("chkAutoPowerOff")->isChecked());
    // The tone list depends on the model: 33 entries here against 50 for the FT817.
    EXPECT_EQ(d.Get<QComboBox>("cboCTCSS")->count(), 33);
    // The FT-1000MP takes no tone or shift: shown, but not to be changed.
    EXPECT_FALSE(d.Get("frmRepeaterDetails")->isEnabled());
    EXPECT_FALSE(d.Get("txtOffset")->isEnabled());

    // Closing by any way runs the unload: the clock runs again.
    d.w->close();
    EXPECT_TRUE(t.st.form1.tmrClock.enabled);
    EXPECT_FALSE(d.IsOpen());
}

// Stored numbers pick list entries and options only when they name one.
TEST(SettingsDialog, StoredNumbersOutsideTheirListsChooseNothing)
{
    TestApp t;
    StartUp(t, "FT847");
    t.st.cfg.ExtraPttPortPins = 5;
    t.st.cfg.Commport = 40;
    t.st.cfg.CommSpeed = "2400,N,8,2";
    t.st.cfg.ScreenSize = "Tiny";
    t.st.rig.RigType = "FT847";
    t.store.Set("TARVIK", "Settings", "ExtraPttPort", "0");
    t.store.Set("TARVIK", "Settings", "ExtraPttPortEnabled", "Maybe");
    // The FT847 has 39 tones, so 45 lies past the end of the list. Band 4 gets the valid number
    // 12, which is the entry 100.0.
    t.st.bands.BandCTCSS[4] = "45";
    t.st.bands.BandCTCSS[3] = "12";
    Dialog d(t);
    d.Open();
    for (const char* list : {"cboCommPort", "cboExtraPttPort", "cboCommSpeed", "cboScreenSize"})
        EXPECT_EQ(d.Get<QComboBox>(list)->currentIndex(), -1) << list;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(d.Get<QRadioButton>(QStringLiteral("optExtraPttPort_%1").arg(i))->isChecked());
    // The unreadable Boolean ends its step: the option and the box keep their designed state.
    EXPECT_FALSE(d.Get<QCheckBox>("chkExtraPttPortEnabled")->isChecked());

    d.Choose("cboBandNumber", "4");
    EXPECT_EQ(d.Get<QComboBox>("cboCTCSS")->currentText(), "100.0");
    // Number 45 chooses nothing, so the list keeps the 100.0 left by band 4. OK later takes what
    // is shown, and band 5 ends up with 12.
    d.Choose("cboBandNumber", "5");
    EXPECT_EQ(d.Get<QComboBox>("cboCTCSS")->currentText(), "100.0");

    d.Click("cmdOK");
    EXPECT_TRUE(t.prompter.boxes.isEmpty()) << t.prompter.Texts().join("|").toStdString();
    // No option is chosen, so OK keeps the number 5 in use and stores it again.
    EXPECT_EQ(t.st.cfg.ExtraPttPortPins, 5);
    EXPECT_EQ(t.store.Get("TARVIK", "Settings", "ExtraPttPortPins"), "5");
    // A port list without a choice gives 0, so the 40 in use is replaced. An unlisted speed or
    // screen size is kept instead.
    EXPECT_EQ(t.store.Get("TARVIK", "Settings", "Commport"), "0");
    EXPECT_EQ(t.store.Get("TARVIK", "Settings", "ExtraPttPort"), "0");
    EXPECT_EQ(t.st.bands.BandCTCSS[4], "12");
    EXPECT_EQ(t.st.cfg.ScreenSize, "Tiny");
    EXPECT_EQ(d.opened, QStringList{"0|2400,N,8,2"});
    // Port 0 is not among the usable ones, so the CAT port stays closed and the dialog remains.
    EXPECT_TRUE(d.IsOpen());
}

TEST(SettingsDialog, ModelAndSpeedDecideWhetherOkGoesOn)
{
    struct Case {
        const char* rig;  // "" chooses nothing
        const char* speed;
        QStringList messages;
        const char* rigAfter;
        const char* storedSpeed;  // "" when OK stopped before storing it
    };
    // There are three outcomes: the speed is refused with a message and not stored, it is stored
    // as chosen, or it is replaced without a message. The last happens to FT1000MP, FT920 and
    // FRG100, which end with 4800,N,8,2 whatever was chosen here.
    const Case cases[] = {
        {"FT817", "57600,N,8,2", {kSpeedRefused}, "FT817", ""},
        {"FT857D",
         "19200,N,8,2",
         {"A Comm speed of 19200,N,8,2 is not valid for\r\nthe chosen rig. Please choose another speed"},
         "FT857D",
         ""},
        {"FT847",
         "38400,N,8,2",
         {"A Comm speed of 38400,N,8,2 is not valid for\r\nthe chosen rig. Please choose another speed"},
         "FT847",
         ""},
        {"VR5000",
         "19200,N,8,2",
         {"A Comm speed of 19200,N,8,2 is not valid for\r\nthe chosen rig. Please choose another speed"},
         "VR5000",
         ""},
        {"FT450", "57600,N,8,2", {kSpeedRefused}, "FT450", ""},
        {"FT450", "38400,N,8,2", {}, "FT450", "38400,N,8,2"},
        {"FT847", "57600,N,8,2", {}, "FT847", "57600,N,8,2"},
        {"FT1000MP", "57600,N,8,2", {}, "FT1000MP", "4800,N,8,2"},
        {"FT920", "9600,N,8,2", {}, "FT920", "4800,N,8,2"},
        {"FRG100", "19200,N,8,2", {}, "FRG100", "4800,N,8,2"},
        {"Not set", "57600,N,8,2", {}, "Not set", "57600,N,8,2"},
        {"", "9600,N,8,2", {"Rig type not yet supported - changed to Not set"}, "Not set", "9600,N,8,2"},
    };
    for (const Case& c : cases) {
        TestApp t;
        // The empty case starts with FT2000, which the list does not offer. Nothing is chosen
        // then, and OK changes the model to "Not set".
        StartUp(t, c.rig[0] ? "FT817" : "FT2000");
        Dialog d(t);
        d.Open();
        if (c.rig[0])
            d.Choose("cboRigType", c.rig);
        d.Choose("cboCommSpeed", c.speed);
        d.Click("cmdOK");
        EXPECT_EQ(t.prompter.Texts(), c.messages) << c.rig << " " << c.speed;
        EXPECT_EQ(t.st.rig.RigType, c.rigAfter);
        // An empty stored speed marks a refusal, and the other results follow from it: no port
        // opened, the dialog still there and AutoStart not written.
        const bool refused = QString(c.storedSpeed).isEmpty();
        EXPECT_EQ(t.store.Get("TARVIK", "Settings", "CommSpeed"), c.storedSpeed) << c.rig;
        EXPECT_EQ(d.opened.size(), refused ? 0 : 1) << c.rig;
        EXPECT_EQ(d.IsOpen(), refused) << c.rig;
        // The presets and bank names are saved before the model is looked at.
        EXPECT_TRUE(t.store.Has("TARVIK", "Bands", "Band13RepeaterOffset"));
        EXPECT_TRUE(t.store.Has("TARVIK", "Banks", "Bank6Name"));
        EXPECT_EQ(t.store.Has("TARVIK", "Settings", "AutoStart"), !refused);
    }
}

TEST(SettingsDialog, OkAppliesInOrderAndClosesOnceTheCatPortIsOpen)
{
    TestApp t;
    StartUp(t, "FT817");
    t.st.cfg.ClearBuffer = "Y";
    t.st.form1.sldExtra.value = 120;
    // The chosen model will be FT857D, but its delays are read from keys that say FT857. The
    // second value, 300, is larger than its slider allows.
    t.store.Set("TARVIK", "Settings", "FT857SmeterDelay", "80");
    t.store.Set("TARVIK", "Settings", "FT857CMDdelay", "300");
    Dialog d(t);
    d.Open();
    d.Choose("cboRigType", "FT857D");
    d.Choose("cboCommSpeed", "9600,N,8,2");
    d.Choose("cboCommPort", "2  /dev/ttyUSB1");
    d.Choose("cboExtraPttPort", "17  /dev/ttyS0");
    d.Click("chkExtraPttPortEnabled");
    d.Click("optExtraPttPort_0");
    d.Click("chkAutoPowerOff");
    d.Click("chkAutoMemoryGrid");
    d.Type("txtBank_1", "Repeaters");
    d.Choose("cboScreenSize", "Large");
    d.Choose("cboFontScale", "No");
    // Choosing a size raises this request at once, before OK is clicked.
    EXPECT_TRUE(t.st.req.ScreenSizeChanged);
    d.Click("cmdOK");

    EXPECT_TRUE(t.prompter.boxes.isEmpty()) << t.prompter.Texts().join("|").toStdString();
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(d.opened, QStringList{"2|9600,N,8,2"});
    EXPECT_EQ(t.st.rig.RigType, "FT857D");
    EXPECT_EQ(t.st.form1.cmdBankNumber[1].caption, "Repeaters");
    const SettingsValues& cfg = t.st.cfg;
    EXPECT_EQ(cfg.Commport, 2);
    EXPECT_EQ(cfg.ExtraPttPort, 17);
    // The stored values are the numbers, not the texts the lists show.
    EXPECT_EQ(t.store.Get("TARVIK", "Settings", "Commport"), "2");
    EXPECT_EQ(t.store.Get("TARVIK", "Settings", "ExtraPttPort"), "17");
    EXPECT_TRUE(cfg.ExtraPttPortEnabled);
    EXPECT_EQ(cfg.ExtraPttPortPins, 0);
    EXPECT_TRUE(cfg.AutoMemoryGrid);
    EXPECT_EQ(cfg.AutoPowerOff, "Y");
    EXPECT_EQ(cfg.MouseTuningStep, 25);
    EXPECT_EQ(cfg.ScreenSize, "Large");
    EXPECT_EQ(cfg.RescaleFonts, "No");
    // The model's delay keys, with the dialog's own defaults, as far as the sliders go.
    EXPECT_EQ(t.st.form1.sldCMDdelay.value, 125);
    // The stored 300 was cut to 125 just above, while 80 fits and is taken as it is.
    EXPECT_EQ(t.st.form1.sldSmeterDelay.value, 80);
    // No delay was stored for this slider, so the 120 left from before gives way to the default of
    // 50.
    EXPECT_EQ(t.st.form1.sldExtra.value, 50);
    // The main window was laid out for the new model.
    EXPECT_EQ(t.st.form1.chkOnOff.toolTip, " FT857D ");

    QStringList settings;
    // Keeps the order of the writes and drops the bands and banks. The prefix "TARVIK/Settings/"
    // has 16 characters, so mid(16) starts at the key.
    for (const QString& w : t.store.writes)
        if (w.startsWith("TARVIK/Settings/"))
            settings << w.mid(16);
    EXPECT_EQ(settings, QStringList({"AutoStart=No", "Commport=2", "CommSpeed=9600,N,8,2", "ExtraPttPort=17",
                                     "ExtraPttPortEnabled=True", "ExtraPttPortPins=0", "AutoMemoryGrid=True",
                                     "AutoPowerOff=Y", "ClearBuffer=Y"}));
    // Bands first, then the bank names.
    EXPECT_TRUE(t.store.writes.first().startsWith("TARVIK/Bands/Band1Name="));
    // The bands take writes 0 to 90 and Bank1Name comes at 91, which puts Bank2Name at 92.
    EXPECT_EQ(t.store.writes.indexOf("TARVIK/Banks/Bank2Name=Repeaters"), 91 + 1);
    EXPECT_TRUE(t.st.form1.tmrClock.enabled);
}

// A speed that is not one of the list's is the one in use: it stays, and is tested.
TEST(SettingsDialog, AnUnlistedSpeedInUseIsKeptAndTested)
{
    TestApp t;
    StartUp(t, "FT817");
    t.st.cfg.CommSpeed = "2400,N,8,2";
    // Store and state differ in the last digit to show which one counts: OK tests and opens the
    // speed in the state, and leaves the stored text alone.
    t.store.Set("TARVIK", "Settings", "CommSpeed", "2400,N,8,1");
    Dialog d(t);
    d.Open();
    d.Click("cmdOK");
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
    EXPECT_EQ(t.store.Get("TARVIK", "Settings", "CommSpeed"), "2400,N,8,1");
    EXPECT_EQ(t.st.cfg.CommSpeed, "2400,N,8,2");
    EXPECT_EQ(d.opened, QStringList{"1|2400,N,8,2"});

    TestApp r;
    StartUp(r, "FT817");
    // Also missing from the list, but too fast for the FT817. The message must name the speed in
    // use, as no entry is chosen.
    r.st.cfg.CommSpeed = "57600,N,8,1";
    Dialog e(r);
    e.Open();
    e.Click("cmdOK");
    EXPECT_EQ(r.prompter.Texts(),
              QStringList{"A Comm speed of 57600,N,8,1 is not valid for\r\nthe chosen rig. "
                          "Please choose another speed"});
    EXPECT_TRUE(e.opened.isEmpty());
}

// Enter clicks no button, and OK reaches the band editor without a focus change.
TEST(SettingsDialog, EnterConfirmsNothingAndOkRunsTheBandChecksFirst)
{
    TestApp t;
    StartUp(t, "FT817");
    Dialog d(t);
    d.Open();
    d.Choose("cboBandNumber", "3");
    d.Type("txtBandName", "Forty");
    // Return and the Enter of the number pad are separate keys in Qt, so both are tried.
    QTest::keyClick(d.Get("txtBandName"), Qt::Key_Return);
    QTest::keyClick(d.Get("txtBandName"), Qt::Key_Enter);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(d.opened.isEmpty());
    EXPECT_TRUE(t.store.writes.isEmpty());

    d.Type("txtOffset", "abc");
    // click() leaves the focus in the offset box, so the check on leaving it has not run. OK has
    // to run the band checks itself.
    d.Get<QPushButton>("cmdOK")->click();
    EXPECT_EQ(t.prompter.Texts(), QStringList{"Repeater offset is not numeric"});
    // A refusal applies nothing: the name Forty was acceptable, yet the preset keeps its old name
    // along with its old offset.
    EXPECT_EQ(t.st.bands.BandRepeaterOffset[2], "600");
    EXPECT_EQ(t.st.bands.BandName[2], "7");
    EXPECT_TRUE(t.store.writes.isEmpty());
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(d.Get("txtOffset")->hasFocus());
    // OK disables the buttons while it works, so a return after a failed check must enable them
    // again.
    EXPECT_TRUE(d.Get("cmdOK")->isEnabled());
}

TEST(SettingsDialog, LeavingTheBoxesChecksAndRewritesThem)
{
    TestApp t;
    StartUp(t, "FT817");
    Dialog d(t);
    d.Open();
    d.Choose("cboBandNumber", "12");
    d.Type("txtFreq", "433");
    QTest::keyClick(d.Get("txtFreq"), Qt::Key_Tab);
    // Lets queued events run first, so that a change of text or focus made through one has arrived
    // before the checks.
    QCoreApplication::processEvents();
    // Leaving the box turns 433 into .43300, a thousandth of the number typed. The offset follows
    // the new frequency, from the band's 600 to 100.
    EXPECT_EQ(d.Get<QLineEdit>("txtFreq")->text(), ".43300");
    EXPECT_EQ(d.Get<QLineEdit>("txtOffset")->text(), "100");

    // "0" is "Empty"; leaving "Empty" again is refused and the focus goes back.
    d.Type("txtFreq", "0");
    d.Click("txtBandName");
    QCoreApplication::processEvents();
    EXPECT_EQ(d.Get<QLineEdit>("txtFreq")->text(), "Empty");
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
    // The box needs the focus again before it can be left a second time, now with "Empty" already
    // in it.
    d.Get("txtFreq")->setFocus();
    d.Click("txtOffset");
    QCoreApplication::processEvents();
    EXPECT_EQ(t.prompter.Texts(),
              QStringList{"You have entered a non numeric value for the Band frequency - please retry"});
    EXPECT_TRUE(d.Get("txtFreq")->hasFocus());

    // The offset box left with a bad text says so once, and gets the focus back.
    d.Type("txtFreq", "145.5");
    QTest::keyClick(d.Get("txtFreq"), Qt::Key_Tab);
    QCoreApplication::processEvents();
    // Drops the earlier message, so that the boxes from here on belong to the offset.
    t.prompter.boxes.clear();
    d.Type("txtOffset", " 1.5 ");
    d.Click("txtBandName");
    QCoreApplication::processEvents();
    EXPECT_EQ(t.prompter.Texts(), QStringList{"Repeater offset is not numeric"});
    // The outer blanks are removed even though the value is refused.
    EXPECT_EQ(d.Get<QLineEdit>("txtOffset")->text(), "1.5");
    EXPECT_TRUE(d.Get("txtOffset")->hasFocus());
    d.Type("txtOffset", "  ");
    d.Click("txtBandName");
    QCoreApplication::processEvents();
    EXPECT_EQ(d.Get<QLineEdit>("txtOffset")->text(), "600");
    // Still the one message about 1.5: a blank offset is replaced by 600 without asking.
    EXPECT_EQ(t.prompter.boxes.size(), 1);

    // "Empty" can be applied: Set Band stores what the box shows.
    d.Type("txtFreq", "0");
    d.Click("cmdAccept");
    QCoreApplication::processEvents();
    // The box held 0 when the button was clicked. "Empty" arriving here shows that the rewrite on
    // leaving ran before Set Band stored the text.
    EXPECT_EQ(t.st.bands.BandFreq[11], "Empty");
}

TEST(SettingsDialog, OptionsThatActAtOnceAndCancelUndoesNone)
{
    TestApp t;
    StartUp(t, "FT817");
    t.files.answers = {"/tmp/radio"};
    Dialog d(t);
    d.Open();
    d.Click("chkAutoStart");
    EXPECT_EQ(t.st.cfg.AutoStart, "Yes");
    d.Click("chkClearBuffer");
    EXPECT_EQ(t.st.cfg.ClearBuffer, "Y");
    d.Click("cmdSetFiles");
    EXPECT_EQ(t.files.calls, QStringList{"folder|Choose a folder to use for storing memory and .CSV files"});
    EXPECT_EQ(t.st.cfg.HomeDir, "/tmp/radio");
    // The folder is stored at once. The two options clicked before it have changed cfg but wait
    // for an OK to reach the store.
    EXPECT_EQ(t.store.writes, QStringList{"TARVIK/Settings/HomeDir=/tmp/radio"});
    EXPECT_GE(t.store.syncCount, 1);
    // No second answer is queued for the folder picker, so this click must leave HomeDir alone.
    d.Click("cmdSetFiles");
    EXPECT_EQ(t.st.cfg.HomeDir, "/tmp/radio");

    d.Choose("cboBandNumber", "1");
    d.Type("txtBandName", "Top");
    d.Click("cmdAccept");
    // Set Band changes the preset and the button in memory; the count of writes at the end shows
    // that it stores nothing.
    EXPECT_EQ(t.st.form1.cmdBand[0].caption, "Top");
    d.Choose("cboScreenSize", "Small");
    EXPECT_TRUE(t.st.req.ScreenSizeChanged);

    // Esc is Cancel.
    QTest::keyClick(d.w.get(), Qt::Key_Escape);
    EXPECT_FALSE(d.IsOpen());
    // Cancel withdraws the request for a new size. ScreenSize had not been touched by the choice,
    // so it is still None below.
    EXPECT_FALSE(t.st.req.ScreenSizeChanged);
    EXPECT_EQ(t.st.cfg.AutoStart, "Yes");
    EXPECT_EQ(t.st.bands.BandName[0], "Top");
    EXPECT_EQ(t.st.cfg.ScreenSize, "None");
    EXPECT_TRUE(t.st.form1.tmrClock.enabled);
    // The single write is that of the folder, so Cancel stored nothing itself.
    EXPECT_EQ(t.store.writes.size(), 1);
}

namespace {

// Services whose settings dialog is the real one, driven by the test while "open".
class DialogServices : public RecordingServices {
public:
    // Records the call, then runs the test's script in place of an operator. The caller carries on
    // when the script returns, as it would after a dialog that was closed.
    void ShowSettingsDialog() override
    {
        RecordingServices::ShowSettingsDialog();
        if (whileOpen)
            whileOpen();
    }
    std::function<void()> whileOpen;
};

}  // namespace

// A size that an OK put in force is fitted after the dialog, even when it was cancelled later.
TEST(SettingsDialog, ACancelAfterAnOkThatFailedStillFitsTheNewSize)
{
    TestApp t;
    StartUp(t, "FT817");
    t.st.cfg.ScreenSize = "None";
    t.ports.usable = {};
    DialogServices up;
    App app{t.st, t.pf, up};
    // Given after app exists, because the callback needs that App to set the model in it. The App
    // shares state and platform with the TestApp but has its own services.
    up.setRigType = [&app](const QString& rigType) { SetRigType(app, rigType); };
    Dialog d(t, &app);
    // Set again, since making the Dialog filled the list of ports. With just port 2 usable, the
    // port in use finds no entry, OK cannot open one, and the dialog stays.
    d.t.ports.usable = {2};
    up.whileOpen = [&] {
        d.Open();
        d.Choose("cboScreenSize", "Small");
        d.Click("cmdOK");
        EXPECT_TRUE(d.IsOpen());
        d.Click("cmdCancel");
        EXPECT_FALSE(d.IsOpen());
    };
    // Runs the whole script through ShowSettingsDialog and comes back after the Cancel, so the
    // checks below see what is done once the dialog has closed.
    Form_DblClick(app);
    // The OK's layout reaches the grid window's lists too.
    EXPECT_EQ(up.calls, QStringList({"ShowSettingsDialog", "CustomiseMemoryGrid"}));
    // The OK had put Small in force before the port failed, and the later Cancel does not take it
    // back.
    EXPECT_EQ(t.st.cfg.ScreenSize, "Small");
    // The design width being set shows that the main window was fitted to the new size.
    EXPECT_EQ(t.st.screen.DesignWidthPx, 1024);
    FakeFormShape tool;
    tool.Add("x", {10, 10, 100, 20});
    const FormScale f = FitToolWindow(app, tool);
    EXPECT_FLOAT_EQ(f.x, 1.0f);

    // Without a design width a tool window is left as designed.
    TestApp n;
    n.st.cfg.ScreenSize = "Small";
    const FormScale one = FitToolWindow(n.app, tool);
    EXPECT_FLOAT_EQ(one.x, 1.0f);
    EXPECT_FLOAT_EQ(one.y, 1.0f);
}

// A refused speed leaves the new model unlaid-out: Cancel goes back to the model in use.
TEST(SettingsDialog, CancelAfterARefusedSpeedKeepsTheModelInUse)
{
    SimRig r(RigModelId::FT847);
    StartUp(r.t, "FT847");
    Dialog d(r.t);
    d.t.ports.usable = {1};
    d.Open();
    d.Choose("cboRigType", "FT817");
    d.Choose("cboCommSpeed", "57600,N,8,2");
    d.Click("cmdOK");
    EXPECT_EQ(r.t.prompter.Texts(), QStringList{kSpeedRefused});
    // The refusal comes after RigType was changed but before the window was laid out. State and
    // window therefore disagree until Cancel brings the FT847 back.
    EXPECT_EQ(r.st.rig.RigType, "FT817");
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(d.opened.isEmpty());
    d.Click("cmdCancel");
    EXPECT_EQ(r.st.rig.RigType, "FT847");
    // Narrow belongs to the FT847's layout; the FT817 shows DIG on this button.
    EXPECT_EQ(r.st.form1.Command2[6].caption, "Narrow");

    // The next frames are the FT-847's: no acknowledgement is read.
    r.ClearWire();
    Frequency f = 14550000;
    QString mode = QStringLiteral("FM");
    // With no last mode remembered, FM counts as new and its frame is sent too.
    r.st.tune.LastModeSent.clear();
    SetFreqAndMode(r.app, f, mode);
    // The second frame carries 14550000 as pairs of decimal digits, 14 55 00 00, followed by its
    // fifth byte. Frames in this form show that the FT847 is the model being addressed.
    EXPECT_EQ(r.Wire(), QStringList({"08 00 00 00 07", "14 55 00 00 01", "8A 00 00 00 0A"}));
}

// Opening the ports pauses: a second OK in that pause does not start over.
TEST(SettingsDialog, OkCannotRunInsideItsOwnPause)
{
    TestApp t;
    StartUp(t, "FT817");
    Dialog d(t);
    // Without a usable port the outer OK leaves the dialog open, so the buttons can be examined
    // afterwards.
    d.t.ports.usable = {};
    d.Open();
    int inside = 0;
    // Tries to start over or leave by each way an operator has, while the outer OK is still inside
    // the opener.
    d.duringOpen = [&] {
        ++inside;
        for (const char* b :
             {"cmdOK", "cmdCancel", "cmdAccept", "cmdReset", "cmdSetFiles", "cmdGetPelmoraSettings"})
            EXPECT_FALSE(d.Get(b)->isEnabled()) << b;
        d.Click("cmdOK");
        // This call goes past the disabled button, so the logic needs a guard of its own and
        // cannot rely on the widgets.
        d.w->Logic().cmdOK_Click();
        QTest::keyClick(d.w.get(), Qt::Key_Escape);
        d.w->close();
    };
    d.Click("cmdOK");
    // A nested OK that got through would call the opener again and raise this count.
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(d.opened.size(), 1);
    // The Esc and the close made inside were refused as well; the window has to outlive the OK
    // that is using it.
    EXPECT_TRUE(d.IsOpen());
    EXPECT_LE(t.prompter.boxes.size(), 1);
    for (const char* b :
         {"cmdOK", "cmdCancel", "cmdAccept", "cmdReset", "cmdSetFiles", "cmdGetPelmoraSettings"})
        EXPECT_TRUE(d.Get(b)->isEnabled()) << b;
}

// Stored port numbers that name no device fail as a busy port does, with the whole message.
TEST(SettingsDialog, PortsWithoutADeviceAreReportedWhenOkOpensThem)
{
    struct Case {
        const char* commport;
        const char* pttPort;
        bool pttEnabled;
        QStringList messages;
        // Tells both whether the CAT port opens and whether the dialog closes, since the second
        // depends on the first.
        bool closes;
    };
    const QString busy0 =
        "COM Port 0 is not available. It may be in use by another program\r\nIf yes, then close that program "
        "and retry by clicking the On/Off button.\r\nIf no, then change the CommPort to another port and try "
        "again.";
    // The PTT port reports the same text with its own word in front.
    const QString ptt0 = "PTT " + busy0;
    // A stored 40 is reported as port 0, because the list has no entry for it and OK takes 0. A
    // PTT port that fails or equals the main port gives a message, but the dialog still closes:
    // the CAT port alone decides that.
    const Case cases[] = {
        {"0", "3", false, {busy0}, false},
        {"40", "3", false, {busy0}, false},
        {"1", "0", true, {ptt0}, true},
        {"1",
         "1",
         true,
         {"The Extra PTT port must be different to the main Com port (port 1)\r\nThe Extra PTT port feature "
          "has "
          "been disabled. Use the Settings screen to re-enable."},
         true},
        {"1", "3", true, {}, true},
    };
    for (const Case& c : cases) {
        TestApp t;
        StartUp(t, "FT817");
        t.st.cfg.Commport = QString(c.commport).toInt();
        // No option has this number. It must come through OK unchanged, as checked below.
        t.st.cfg.ExtraPttPortPins = 5;
        t.store.Set("TARVIK", "Settings", "ExtraPttPort", c.pttPort);
        t.store.Set("TARVIK", "Settings", "ExtraPttPortEnabled", c.pttEnabled ? "True" : "False");
        Dialog d(t);
        // Numbers the catalogue has no device for are not listed; stored ones stay in use.
        d.t.ports.usable = {1, 3};
        d.t.ports.devices = {{1, "/dev/ttyUSB0"}, {3, "/dev/ttyUSB2"}};
        // Uses the program's own opening, since its messages are what this test compares.
        d.realPorts = true;
        d.Open();
        if (QString(c.commport) != "1") {
            // Nothing is chosen for a number outside the list: OK stores and opens port 0.
            EXPECT_EQ(d.Get<QComboBox>("cboCommPort")->currentIndex(), -1);
        }
        d.Click("cmdOK");
        const QString port = QString(c.commport) == "1" ? "1" : "0";
        EXPECT_EQ(t.prompter.Texts(), c.messages) << c.commport << "/" << c.pttPort;
        EXPECT_EQ(t.store.Get("TARVIK", "Settings", "Commport"), port);
        EXPECT_EQ(t.cat.IsOpen(), c.closes);
        EXPECT_EQ(d.IsOpen(), !c.closes);
        EXPECT_EQ(t.st.cfg.ExtraPttPortPins, 5);
        if (c.closes) {
            EXPECT_EQ(t.cat.settings, "4800,N,8,2");
        }
    }
}

// The pause after opening the port runs events: a second OK then does nothing.
TEST(SettingsDialog, ASecondOkDuringThePortsPauseIsRefused)
{
    TestApp t;
    StartUp(t, "FT817");
    Dialog d(t);
    d.realPorts = true;
    d.Open();
    bool clicked = false;
    // Hooks the fake event pump, so the second OK arrives while the port routine is pausing. It is
    // tried by mouse and by a direct call.
    t.pump.AtPass(1, [&] {
        clicked = true;
        EXPECT_FALSE(d.Get("cmdOK")->isEnabled());
        d.Click("cmdOK");
        d.w->Logic().cmdOK_Click();
    });
    d.Click("cmdOK");
    // Shows that the pause was reached; otherwise the checks below would pass without a second OK
    // having been tried.
    EXPECT_TRUE(clicked);
    EXPECT_EQ(t.cat.openCount, 1);
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
    EXPECT_FALSE(d.IsOpen());
    // A single stored port number, like the single opening above, shows that the second OK did no
    // part of the work.
    EXPECT_EQ(t.store.writes.filter("Settings/Commport=").size(), 1);
}

namespace {

// Each open of the port followed by the lines it was given at once.
QList<QStringList> LinesAtEachOpen(const FakeSerialPort& port)
{
    QList<QStringList> opens;
    // For each "open" the two entries after it are taken, or fewer at the end of the log. The
    // entries open, DTR=1, RTS=0 give one list with DTR=1 and RTS=0; an entry in between would
    // show up as a difference.
    for (qsizetype i = 0; i < port.events.size(); ++i)
        if (port.events[i] == QLatin1String("open"))
            opens << port.events.mid(i + 1, 2);
    return opens;
}

}  // namespace

// A tty raises DTR and RTS each time it opens: OK leaves an extra PTT port that
// needs no change open, and every port it does open gets its lines at once.
TEST(SettingsDialog, OkLeavesAnUnchangedPttPortOpenAndGivesEveryOpenedPortItsLinesAtOnce)
{
    TestApp t;
    StartUp(t, "FT817");
    // Makes DTR=1 the wanted line of the CAT port, so its result differs from the PTT port, whose
    // lines must stay low.
    t.st.cfg.RaiseDTR = "Y";
    t.st.cfg.ExtraPttPort = 3;
    t.st.cfg.ExtraPttPortEnabled = true;
    // Stored as well as set in cfg, because opening the dialog reads the PTT port from the store.
    // A different value there would count as a change and reopen the port.
    t.store.Set("TARVIK", "Settings", "ExtraPttPort", "3");
    t.store.Set("TARVIK", "Settings", "ExtraPttPortEnabled", "True");
    // Connected.
    t.st.form1.chkOnOff.value = 1;
    t.cat.Open();
    t.ptt.SetPortNumber(3);
    t.ptt.Open();
    // Forgets the openings made to set the scene. The open counts are not reset, so the count of 1
    // checked later is the opening above.
    t.cat.events.clear();
    t.ptt.events.clear();
    Dialog d(t);
    d.realPorts = true;
    d.Open();
    d.Click("cmdOK");
    EXPECT_FALSE(d.IsOpen());
    EXPECT_TRUE(t.prompter.boxes.isEmpty()) << t.prompter.Texts().join("|").toStdString();
    // The lines are set low again without an "open" entry before them: the port stayed open
    // throughout.
    EXPECT_EQ(t.ptt.events, QStringList({"DTR=0", "RTS=0"}));
    EXPECT_EQ(t.ptt.openCount, 1);
    // The CAT port, by contrast, is opened anew even when its number has not changed.
    EXPECT_EQ(LinesAtEachOpen(t.cat), QList<QStringList>{QStringList({"DTR=1", "RTS=0"})});

    // Other ports: each opened port starts with the lines the settings want, the PTT port's low.
    t.cat.events.clear();
    t.ptt.events.clear();
    // Builds a second window on the state that the first OK left, with both logs empty again.
    d.Open();
    d.Choose("cboCommPort", "2  /dev/ttyUSB1");
    d.Choose("cboExtraPttPort", "17  /dev/ttyS0");
    d.Click("cmdOK");
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(t.cat.portNumber, 2);
    EXPECT_EQ(t.ptt.portNumber, 17);
    EXPECT_EQ(LinesAtEachOpen(t.cat), QList<QStringList>{QStringList({"DTR=1", "RTS=0"})});
    EXPECT_EQ(LinesAtEachOpen(t.ptt), QList<QStringList>{QStringList({"DTR=0", "RTS=0"})});
    // Looks at the whole log and not just at the two lines after an opening, so a line raised at
    // some other moment of this round would be caught too.
    EXPECT_FALSE(t.ptt.events.join("|").contains("=1"));
}
