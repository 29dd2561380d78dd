/*
 * Runs InitialiseVariables on a TestApp whose store holds chosen texts, and checks the settings,
 * controls and lists it leaves behind. Values are mended or limited in memory while the stored
 * texts stay as they were; the one write seen comes from selecting the transverter option. Errors
 * take two routes: one raised before the data folder is read is reported in a box and ends the
 * program, while later ones pass to the caller, where Failure catches them. Store entries, locale
 * and timed events file must be in place before the call.
 */
#include "mainwindow/InitialiseVariables.h"
#include "rig/RuntimeError.h"
#include "support/TestApp.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <QTemporaryDir>
#include <optional>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

const QString kNoTimedEvents =
    QStringLiteral("The TimedEvents.txt file is missing or empty.\r\nAll timed activities are disabled");

// Runs each case in a working folder of its own, so that "TimedEvents.txt"
// is what the case puts there, and in the locale the case chooses.
class InitialiseVariablesTest : public ::testing::Test {
protected:
    // The default locale belongs to the whole process. It is set again after the case as well, so
    // that a case that chose German does not change the decimal character for tests that run
    // later.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void Settings(TestApp& t, const QString& key, const QString& value)
    {
        // Files the value under the AppName of this moment, so a case that changes the name has to
        // do so before its first call.
        t.store.Set(t.st.app.AppName, "Settings", key, value);
    }
    void WriteTimedEvents(const QByteArray& content) { ASSERT_TRUE(work_.Write("TimedEvents.txt", content)); }
    // The run-time error InitialiseVariables passes to its caller, if any.
    static std::optional<RuntimeError> Failure(TestApp& t)
    {
        // An empty result does not by itself mean success: an error that InitialiseVariables
        // reports in its own box does not come out here either. Such a case has to look at the
        // boxes and at EndRequested.
        try {
            InitialiseVariables(t.app);
        } catch (const RuntimeError& e) {
            return e;
        }
        return std::nullopt;
    }

    // GoogleTest builds a new fixture for each case, so a file written by one case is not there
    // for the next.
    tarvik::test::ScopedWorkingFolder work_;
};

}  // namespace

TEST_F(InitialiseVariablesTest, EmptyStoreGivesEveryDefault)
{
    TestApp t;
    Form1Controls& f = t.st.form1;
    // These values differ from the defaults on purpose. The checks below tell what is left alone
    // (the sliders), what is reset (the bank colour, the scan source and the shift texts) and what
    // is copied (123 into LastVScrollValue).
    f.sldCMDdelay.value = 11;
    f.sldSmeterDelay.value = 22;
    f.sldExtra.value = 50;
    f.VScroll1.value = 123;
    f.cmdBankNumber[0].back = Colours::LightGreen;
    t.st.scan.ScanSourceRange = false;
    t.st.tune.TargetOffset = "x";
    t.st.tune.LastShiftSent = "+";
    ASSERT_FALSE(Failure(t));

    const SettingsValues& c = t.st.cfg;
    // In units of 10 Hz, 14500000 is 145 MHz and 43300000 below is 433 MHz.
    EXPECT_EQ(c.VHFfreq, 14500000);
    EXPECT_EQ(c.UHFfreq, 43300000);
    EXPECT_EQ(c.HomeDir, "");
    EXPECT_EQ(c.Commport, 1);
    EXPECT_EQ(c.ExtraPttPort, 3);
    EXPECT_FALSE(c.ExtraPttPortEnabled);
    EXPECT_EQ(c.ExtraPttPortPins, 1);
    EXPECT_EQ(c.CommSpeed, "4800,N,8,2");
    EXPECT_FALSE(c.AutoMemoryGrid);
    EXPECT_EQ(c.AutoStart, "No");
    EXPECT_EQ(c.XvtrBaseFreq, 0);
    EXPECT_EQ(c.XvtrOffsetIndex, 0);
    EXPECT_EQ(c.TalkFreq, 4);
    EXPECT_EQ(c.PollingDelay, 0);
    // The next poll is due at the clock's time plus the delay, and the delay is 0 here.
    EXPECT_EQ(c.NextPollTime, t.clock.now);
    EXPECT_EQ(c.ScanSpeed, 5);
    EXPECT_EQ(t.st.rig.RigType, "Not set");
    EXPECT_EQ(c.AutoPowerOff, "N");
    EXPECT_EQ(c.ClearBuffer, "N");
    EXPECT_TRUE(c.UseSquelch);
    EXPECT_EQ(c.HangDelay, 4);
    EXPECT_TRUE(c.HangDelayOnSignalLoss);
    EXPECT_EQ(QStringList({c.RaiseRTS, c.LinkRTS, c.TXRXcontrolsRTS, c.RaiseDTR, c.ShowMemoryTag}),
              QStringList({"N", "N", "N", "N", "N"}));
    EXPECT_EQ(
        QList<int>({c.StepLSB, c.StepUSB, c.StepCW, c.StepAM, c.StepAMN, c.StepWAM, c.StepFMN, c.StepWFM}),
        QList<int>({33, 33, 33, 3, 67, 99, 20, 68}));
    EXPECT_EQ(QList<int>({c.MouseLSB, c.MouseUSB, c.MouseCW, c.MouseAM, c.MouseAMN, c.MouseWAM, c.MouseFMN,
                          c.MouseWFM}),
              QList<int>({2, 2, 2, 100, 500, 900, 1250, 5000}));
    EXPECT_EQ(c.MouseTuningStep, 20);
    EXPECT_EQ(c.ScreenSize, "Small");
    EXPECT_EQ(c.ScreenType, "VGA");
    EXPECT_EQ(c.RescaleFonts, "Yes");
    EXPECT_TRUE(c.PrinterAvailable);

    // No model: the sliders keep their design values.
    EXPECT_EQ(f.sldCMDdelay.value, 11);
    EXPECT_EQ(f.sldSmeterDelay.value, 22);
    EXPECT_EQ(f.sldExtra.value, 50);
    // The timer is set but stays off. Its interval depends on the talk speed: 4 gives 52 ms, and
    // other cases here show 2 giving 104 and 5 giving 26, which fits 26 * (6 - speed).
    EXPECT_EQ(f.tmrPollInterval, (TimerCtl{false, 52}));
    EXPECT_EQ(f.pbarGotSignal.value, 3);
    EXPECT_EQ(f.optXvtr[0].value, 1);
    EXPECT_EQ(f.optXvtr[1].value, 0);
    // The menu arrays count from 0 and the settings from 1, so speed 4 checks element 3, and scan
    // speed 5 below checks element 4.
    EXPECT_TRUE(f.mnuTalk[3].Checked());
    EXPECT_TRUE(f.mnuPolling.Checked());
    EXPECT_TRUE(f.mnuScanSpeed[4].Checked());
    EXPECT_TRUE(f.mnuUseSquelch.Checked());
    EXPECT_TRUE(f.mnuHangDelay4.Checked());
    EXPECT_TRUE(f.mnuHangDelayOnSignalLoss.Checked());
    EXPECT_FALSE(f.mnuRaiseRTS.Checked() || f.mnuLinkRTS.Checked() || f.mnuTXRXcontrolsRTS.Checked());
    EXPECT_FALSE(f.mnuRaiseDTR.Checked() || f.mnuMemoryTag.Checked());

    // The start state and the fixed lists.
    EXPECT_EQ(t.st.app.DecimalSeparator, '.');
    EXPECT_EQ(t.st.app.OtherDecimalChar, ',');
    EXPECT_EQ(t.st.app.CsvSeparator, ',');
    EXPECT_EQ(t.st.tables.DefaultOffsetTexts,
              (std::array<QString, 5>{"5.00000", ".60000", "1.00000", ".10000", ".00000"}));
    EXPECT_EQ(t.st.tables.CsvColumnNames[1], "Memory");
    EXPECT_EQ(t.st.tables.CsvColumnNames[13], "Description");
    EXPECT_EQ(t.st.tables.HangDelayPermanent, 20);
    EXPECT_EQ(t.st.tables.BanksSection, "Banks");
    EXPECT_TRUE(t.st.scan.ScanSourceRange);
    EXPECT_EQ(f.cmdScanMemOrBank.caption, "Scan Rnge");
    EXPECT_EQ(t.st.tune.TargetOffset, "600");
    EXPECT_EQ(t.st.tune.LastShiftSent, "");
    EXPECT_EQ(f.cmdBand[11].caption, "145");
    EXPECT_EQ(t.st.bands.BandFreq[11], "145.575");
    EXPECT_EQ(f.cmdBankNumber[0].back, Colours::Green);
    // Green marks the current bank and LightGreen the others. Bank 0 was made LightGreen before
    // the call, so its Green is set by the start-up and not left over.
    for (int b = 1; b < kBankCount; ++b)
        EXPECT_EQ(f.cmdBankNumber[b].back, Colours::LightGreen);
    EXPECT_EQ(f.cmdBankNumber[0].caption, "Bank &1");
    EXPECT_EQ(f.lblStore[0].caption, "Empty");
    EXPECT_EQ(t.st.banks.CurrentBank, 0);
    // With no definitions in the store, the list still has its 20 entries, so an index into it
    // stays usable.
    EXPECT_EQ(f.cboScanRange.items, QStringList(20, "Empty"));
    EXPECT_EQ(f.cboScanRange.caption, "Empty");
    EXPECT_EQ(f.cboSpectrumStart.items,
              QStringList({"1.8", "3.5", "7.0", "10.1", "14.0", "18.068", "21.0", "24.890", "28.0", "50.0",
                           "70.0", "144.0", "145.0", "430.0"}));
    EXPECT_EQ(f.cboSpectrumStep.items,
              QStringList({"0.1", "0.25", "0.5", "0.75", "1.0", "1.25", "1.5", "1.75", "2.0", "3.0", "5.0",
                           "9.0", "10.0", "12.5", "25.0"}));
    EXPECT_EQ(f.grdTuning.items,
              QStringList({"20", "100", "200", "500", "1k", "2.5k", "5k", "6.25k", "8.33k", "9k", "10k",
                           "12.5k", "15k", "20k", "25k", "30k", "50k", "100k", "500k"}));
    EXPECT_EQ(t.st.main.LastVScrollValue, 123);
    EXPECT_EQ(t.st.main.GridTuningStep, 2);

    // The only box is the missing timed events file; the only write the transverter option's.
    EXPECT_EQ(t.prompter.Texts(), QStringList({kNoTimedEvents}));
    EXPECT_FALSE(f.cmdTimed.enabled);
    EXPECT_EQ(t.store.writes, QStringList({"TARVIK/Settings/XvtrOffsetIndex=0"}));
    EXPECT_FALSE(t.st.app.EndRequested);
    EXPECT_EQ(t.pump.exitCalls, 0);
}

TEST_F(InitialiseVariablesTest, CommaLocaleGivesCommaTextsAndMendsStoredPoints)
{
    // Set before the call because the separators are taken from the default locale. A decimal
    // comma moves the CSV separator to a semicolon, as the two must differ.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TestApp t;
    Settings(t, "RigType", "VR5000");
    ASSERT_FALSE(Failure(t));
    EXPECT_EQ(t.st.app.DecimalSeparator, ',');
    EXPECT_EQ(t.st.app.OtherDecimalChar, '.');
    EXPECT_EQ(t.st.app.CsvSeparator, ';');
    EXPECT_EQ(t.st.tables.DefaultOffsetTexts,
              (std::array<QString, 5>{"5,00000", ",60000", "1,00000", ",10000", ",00000"}));
    EXPECT_EQ(t.st.cfg.VR5000LastFreqMode, "145,575f");
    EXPECT_EQ(t.st.form1.cboSpectrumStart.items.mid(0, 3), QStringList({"1,8", "3,5", "7,0"}));
    EXPECT_EQ(t.st.form1.cboSpectrumStep.items.mid(0, 2), QStringList({"0,1", "0,25"}));
    // The tuning step texts keep their point in a comma locale, unlike the spectrum lists above.
    EXPECT_EQ(t.st.form1.grdTuning.items[5], "2.5k");
    EXPECT_EQ(t.st.bands.BandFreq[0], "1,825");

    TestApp stored;
    Settings(stored, "RigType", "VR5000");
    // Written with a point and read in a comma locale: the text is changed in memory, and the
    // store keeps the point.
    Settings(stored, "VR5000LastFreqMode", "145.57500f");
    ASSERT_FALSE(Failure(stored));
    EXPECT_EQ(stored.st.cfg.VR5000LastFreqMode, "145,57500f");
    EXPECT_EQ(stored.store.Get("TARVIK", "Settings", "VR5000LastFreqMode"), "145.57500f");

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TestApp point;
    Settings(point, "RigType", "VR5000");
    // The same the other way round: a stored comma becomes a point in a point locale.
    Settings(point, "VR5000LastFreqMode", "145,57500f");
    ASSERT_FALSE(Failure(point));
    EXPECT_EQ(point.st.cfg.VR5000LastFreqMode, "145.57500f");
    TestApp pointDefault;
    Settings(pointDefault, "RigType", "VR5000");
    ASSERT_FALSE(Failure(pointDefault));
    EXPECT_EQ(pointDefault.st.cfg.VR5000LastFreqMode, "145.575f");
}

TEST_F(InitialiseVariablesTest, StoredValuesGoThroughTheirReadingForms)
{
    TestApp t;
    // The name is part of the store path, so the keys below are filed, read and written under
    // TARVIK_CLUB.
    t.st.app.AppName = "TARVIK_CLUB";
    // The texts try the limits of each reading: a key in lower case still matches, "4x" gives 4, "
    // 2 " gives 2, "43400000.5" gives 43400000, and "TRUE", "-1", "False" and "0" are read as
    // Booleans.
    const QStringList stored[] = {
        {"VHFfreq", "14600000"},
        {"uhffreq", "43400000.5"},
        {"Commport", "32767"},
        {"ExtraPttPort", "4x"},
        {"ExtraPttPortEnabled", "TRUE"},
        {"ExtraPttPortPins", " 2 "},
        {"CommSpeed", "9600,N,8,1"},
        {"AutoMemoryGrid", "-1"},
        {"AutoStart", "Yes"},
        {"XvtrBaseFreq", "11600000"},
        {"XvtrOffsetIndex", "1"},
        {"TalkFreq", "2"},
        {"PollingDelay", "5"},
        {"ScanSpeed", "3"},
        {"AutoPowerOff", "Y"},
        {"ClearBuffer", "Y"},
        {"UseSquelch", "False"},
        {"HangDelay", "20"},
        {"HangDelayOnSignalLoss", "0"},
        {"GotSignal", "31"},
        {"StepAM", "255"},
        {"ScreenSize", "None"},
        {"RescaleFonts", "No"},
    };
    for (const QStringList& kv : stored)
        Settings(t, kv[0], kv[1]);
    // With no printers counted, PrinterAvailable has to come out false.
    t.printer.count = 0;
    ASSERT_FALSE(Failure(t));

    const SettingsValues& c = t.st.cfg;
    EXPECT_EQ(c.VHFfreq, 14600000);
    EXPECT_EQ(c.UHFfreq, 43400000);
    EXPECT_EQ(c.Commport, 32767);
    EXPECT_EQ(c.ExtraPttPort, 4);
    EXPECT_TRUE(c.ExtraPttPortEnabled);
    EXPECT_EQ(c.ExtraPttPortPins, 2);
    // The last field is 2 in memory although 1 is stored; the check at the end shows that the
    // stored text is not rewritten.
    EXPECT_EQ(c.CommSpeed, "9600,N,8,2");
    EXPECT_TRUE(c.AutoMemoryGrid);
    EXPECT_EQ(c.AutoStart, "Yes");
    EXPECT_EQ(c.XvtrBaseFreq, 11600000);
    EXPECT_EQ(t.st.form1.optXvtr[0].value, 0);
    EXPECT_EQ(t.st.form1.optXvtr[1].value, 1);
    EXPECT_EQ(t.st.form1.tmrPollInterval.interval, 104);
    EXPECT_TRUE(t.st.form1.mnuTalk[1].Checked());
    EXPECT_EQ(c.PollingDelay, 5000);
    // The 5 is taken as seconds, and the same 5000 ms is added to the clock for the next poll.
    EXPECT_EQ(c.NextPollTime, t.clock.now + 5000);
    EXPECT_TRUE(t.st.form1.mnuPolling5.Checked());
    EXPECT_TRUE(t.st.form1.mnuScanSpeed[2].Checked());
    EXPECT_EQ(c.AutoPowerOff, "Y");
    EXPECT_EQ(c.ClearBuffer, "Y");
    EXPECT_FALSE(t.st.form1.mnuUseSquelch.Checked());
    // 20 equals HangDelayPermanent, so the permanent entry is checked and not one for a number of
    // seconds.
    EXPECT_TRUE(t.st.form1.mnuHangDelayPerm.Checked());
    EXPECT_FALSE(t.st.form1.mnuHangDelayOnSignalLoss.Checked());
    // 31 is the highest value accepted; the failure cases further down show 32 raising error 380.
    EXPECT_EQ(t.st.form1.pbarGotSignal.value, 31);
    EXPECT_EQ(c.StepAM, 255);
    EXPECT_EQ(c.ScreenSize, "None");
    EXPECT_EQ(c.RescaleFonts, "No");
    EXPECT_FALSE(c.PrinterAvailable);

    // Only the option click writes; the stored speed keeps its stop bit.
    EXPECT_EQ(t.store.writes, QStringList({"TARVIK_CLUB/Settings/XvtrOffsetIndex=1"}));
    EXPECT_EQ(t.store.Get("TARVIK_CLUB", "Settings", "CommSpeed"), "9600,N,8,1");
}

TEST_F(InitialiseVariablesTest, PollingDelayBelowNinetyNineIsSeconds)
{
    // Values under 99 are multiplied by 1000, so 5 becomes 5000 and -1 becomes -1000, while 200 is
    // kept as milliseconds. 99 itself means off: it stays 99 but adds nothing to the next poll
    // time.
    const struct {
        const char* stored;
        int32_t delay;
        uint32_t after;  // NextPollTime - clock
        const char* checked;
    } cases[] = {{"5", 5000, 5000, "mnuPolling5"},
                 {"99", 99, 0, "mnuPollingOff"},
                 {"0", 0, 0, "mnuPolling"},
                 {"200", 200, 200, "mnuPolling02"},
                 {"-1", -1000, uint32_t(-1000), ""}};
    for (const auto& c : cases) {
        TestApp t;
        // This clock value is above the largest signed 32-bit number, 2147483647, so the sum has
        // to be made unsigned. With -1 stored, the next poll time is 3999999000, and the unsigned
        // difference equals uint32_t(-1000).
        t.clock.now = 4000000000u;
        Settings(t, "PollingDelay", c.stored);
        ASSERT_FALSE(Failure(t));
        EXPECT_EQ(t.st.cfg.PollingDelay, c.delay) << c.stored;
        EXPECT_EQ(t.st.cfg.NextPollTime - t.clock.now, c.after) << c.stored;
        const Form1Controls& f = t.st.form1;
        const std::pair<const char*, const Ctl*> menus[] = {{"mnuPolling5", &f.mnuPolling5},
                                                            {"mnuPollingOff", &f.mnuPollingOff},
                                                            {"mnuPolling", &f.mnuPolling},
                                                            {"mnuPolling02", &f.mnuPolling02}};
        // Each of the four entries is compared, so a second checked one fails as well. The empty
        // name in the last case expects none of them checked.
        for (const auto& [name, menu] : menus)
            EXPECT_EQ(menu->Checked(), QString(name) == c.checked) << c.stored << " " << name;
    }
}

TEST_F(InitialiseVariablesTest, TalkSpeedOutsideTheMenuRunsFastestAndStaysStored)
{
    // Texts on both sides of the range 1 to 5. The last is the largest 32-bit number, so it can be
    // read but must not overflow while the interval is worked out.
    for (const char* stored : {"0", "6", "7", "-3", "2147483647"}) {
        TestApp t;
        Settings(t, "TalkFreq", stored);
        ASSERT_FALSE(Failure(t));
        // 26 ms is the interval of speed 5, and the loop below expects the fifth entry, index 4,
        // as the only one checked.
        EXPECT_EQ(t.st.form1.tmrPollInterval, (TimerCtl{false, 26})) << stored;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(t.st.form1.mnuTalk[i].Checked(), i == 4) << stored;
        EXPECT_EQ(t.store.Get("TARVIK", "Settings", "TalkFreq"), stored);
    }
}

TEST_F(InitialiseVariablesTest, OnlyTheCurrentModelsDelayKeysAreRead)
{
    TestApp t;
    // FT857D shares the keys of the FT857. The 99 under the full model name and the 98 of another
    // model are decoys: either one in sldCMDdelay would show that the wrong key was read.
    Settings(t, "RigType", "FT857D");
    Settings(t, "FT857CMDdelay", "12");
    Settings(t, "FT857SmeterDelay", "34");
    Settings(t, "FT857ExtraDelay", "56");
    Settings(t, "FT857DCMDdelay", "99");
    Settings(t, "FT817CMDdelay", "98");
    ASSERT_FALSE(Failure(t));
    EXPECT_EQ(t.st.form1.sldCMDdelay.value, 12);
    EXPECT_EQ(t.st.form1.sldSmeterDelay.value, 34);
    EXPECT_EQ(t.st.form1.sldExtra.value, 56);
    EXPECT_EQ(t.st.cfg.VR5000LastFreqMode, "145.575f");
    // The setting still gets its default above, but for another model the store is not even asked
    // for it.
    EXPECT_FALSE(t.store.reads.contains("TARVIK/Settings/VR5000LastFreqMode"));

    TestApp vr;
    Settings(vr, "RigType", "VR5000");
    ASSERT_FALSE(Failure(vr));
    // With no delays stored, the defaults depend on the model: the VR5000 starts with a command
    // delay of 25, the FT817 below with 0, and both with 250 for the extra delay.
    EXPECT_EQ(vr.st.form1.sldCMDdelay.value, 25);
    EXPECT_EQ(vr.st.form1.sldSmeterDelay.value, 50);
    EXPECT_EQ(vr.st.form1.sldExtra.value, 250);

    TestApp ft817;
    Settings(ft817, "RigType", "FT817");
    ASSERT_FALSE(Failure(ft817));
    EXPECT_EQ(ft817.st.form1.sldCMDdelay.value, 0);
    EXPECT_EQ(ft817.st.form1.sldExtra.value, 250);
}

// Each command and S-meter reading sleeps for these delays without handling
// events: a hand-edited key must not freeze the program for days.
TEST_F(InitialiseVariablesTest, StoredDelaysAreHeldToTheirSlidersOrDefaults)
{
    // One stored text goes under all three delay keys, and each is limited by itself: command and
    // S-meter delay to 0 to 125, the extra delay to 50 to 250. So 251 gives 125, 125 and 250, -5
    // gives 0, 0 and 50, and 125 passes unchanged three times.
    const struct {
        const char* rig;
        const char* prefix;
        const char* stored;
        int cmd;
        int smeter;
        int extra;
    } cases[] = {
        {"FT817", "FT817", "2000000000", 125, 125, 250}, {"VR5000", "VR5000", "99999", 125, 125, 250},
        {"FT857D", "FT857", "-2147483648", 0, 0, 50},    {"FT817ND", "FT817", "-5", 0, 0, 50},
        {"FT897", "FT897", "251", 125, 125, 250},        {"FT920", "FT920", "125", 125, 125, 125},
    };
    for (const auto& c : cases) {
        TestApp t;
        // Kept apart from the rig name because FT857D and FT817ND read the keys of FT857 and
        // FT817.
        const QString prefix = QString::fromLatin1(c.prefix);
        Settings(t, "RigType", c.rig);
        for (const char* suffix : {"CMDdelay", "SmeterDelay", "ExtraDelay"})
            Settings(t, prefix + QLatin1String(suffix), c.stored);
        ASSERT_FALSE(Failure(t)) << c.rig << " " << c.stored;
        EXPECT_EQ(t.st.form1.sldCMDdelay.value, c.cmd) << c.rig << " " << c.stored;
        EXPECT_EQ(t.st.form1.sldSmeterDelay.value, c.smeter) << c.rig << " " << c.stored;
        EXPECT_EQ(t.st.form1.sldExtra.value, c.extra) << c.rig << " " << c.stored;
        // The store keeps what it holds.
        EXPECT_EQ(t.store.Get("TARVIK", "Settings", prefix + "CMDdelay"), c.stored);
    }
}

TEST_F(InitialiseVariablesTest, AtMostOneRtsOptionHoldsInMemory)
{
    // TXRXcontrolsRTS wins over LinkRTS, and LinkRTS over RaiseRTS; the losers become "N" in
    // memory. So Y, Y, N ends as NYN with the second menu checked. A small "y" is kept as it is
    // but checks no menu, because the comparison is exact.
    const struct {
        const char* raise;
        const char* link;
        const char* txrx;
        const char* memory;  // RaiseRTS, LinkRTS, TXRXcontrolsRTS
        const char* menus;   // checked: mnuRaiseRTS, mnuLinkRTS, mnuTXRXcontrolsRTS
    } cases[] = {{"N", "N", "N", "NNN", "000"}, {"Y", "N", "N", "YNN", "100"}, {"Y", "Y", "N", "NYN", "010"},
                 {"N", "Y", "Y", "NNY", "001"}, {"Y", "Y", "Y", "NNY", "001"}, {"Y", "N", "Y", "NNY", "001"},
                 {"y", "N", "N", "yNN", "000"}};
    for (const auto& c : cases) {
        TestApp t;
        Settings(t, "RaiseRTS", c.raise);
        Settings(t, "LinkRTS", c.link);
        Settings(t, "TXRXcontrolsRTS", c.txrx);
        ASSERT_FALSE(Failure(t));
        const SettingsValues& v = t.st.cfg;
        const Form1Controls& f = t.st.form1;
        const QString tag = QString("%1%2%3").arg(c.raise, c.link, c.txrx);
        EXPECT_EQ(v.RaiseRTS + v.LinkRTS + v.TXRXcontrolsRTS, QString(c.memory)) << tag.toStdString();
        EXPECT_EQ(QString("%1%2%3")
                      .arg(f.mnuRaiseRTS.value)
                      .arg(f.mnuLinkRTS.value)
                      .arg(f.mnuTXRXcontrolsRTS.value),
                  QString(c.menus))
            << tag.toStdString();
        // Options that lost to another one keep their stored "Y"; they are switched off in memory
        // alone.
        EXPECT_EQ(t.store.Get("TARVIK", "Settings", "RaiseRTS"), c.raise);
        EXPECT_EQ(t.store.Get("TARVIK", "Settings", "LinkRTS"), c.link);
    }

    TestApp t;
    Settings(t, "RaiseDTR", "Y");
    Settings(t, "ShowMemoryTag", "Y");
    // Hidden beforehand, so that its being visible at the end can be traced to the stored "Y".
    t.st.form1.frmMemoryTag.visible = false;
    ASSERT_FALSE(Failure(t));
    EXPECT_TRUE(t.st.form1.mnuRaiseDTR.Checked());
    EXPECT_TRUE(t.st.form1.mnuMemoryTag.Checked());
    EXPECT_TRUE(t.st.form1.frmMemoryTag.visible);
}

TEST_F(InitialiseVariablesTest, MouseStepBelowOneReadsAsItsDefault)
{
    // 0 and negative steps fall back to the default of their own mode, such as 2 for MouseLSB and
    // 1250 for MouseFMN. 1 is the smallest step that is kept, and 625 stays although the default
    // there is 500.
    const struct {
        const char* key;
        const char* stored;
        int32_t value;
    } cases[] = {{"MouseLSB", "0", 2},     {"MouseAM", "-5", 100}, {"MouseFMN", "0", 1250},
                 {"MouseWFM", "-1", 5000}, {"MouseUSB", "1", 1},   {"MouseAMN", "625", 625}};
    for (const auto& c : cases) {
        TestApp t;
        Settings(t, c.key, c.stored);
        ASSERT_FALSE(Failure(t));
        const SettingsValues& v = t.st.cfg;
        const std::pair<const char*, Frequency> steps[] = {
            {"MouseLSB", v.MouseLSB}, {"MouseUSB", v.MouseUSB}, {"MouseCW", v.MouseCW},
            {"MouseAM", v.MouseAM},   {"MouseAMN", v.MouseAMN}, {"MouseWAM", v.MouseWAM},
            {"MouseFMN", v.MouseFMN}, {"MouseWFM", v.MouseWFM}};
        // Picks out the one field that belongs to the stored key and passes over the others.
        for (const auto& [key, step] : steps) {
            if (QString(key) == c.key) {
                EXPECT_EQ(step, c.value) << c.key << "=" << c.stored;
            }
        }
        EXPECT_EQ(t.store.Get("TARVIK", "Settings", c.key), c.stored);
    }
}

TEST_F(InitialiseVariablesTest, DataFolderThatIsGoneIsForgottenInMemoryOnly)
{
    QTemporaryDir data;
    TestApp t;
    Settings(t, "HomeDir", data.path());
    ASSERT_FALSE(Failure(t));
    EXPECT_EQ(t.st.cfg.HomeDir, data.path());

    TestApp gone;
    // A name inside a new and empty temporary folder, so the path surely does not exist. The
    // folder itself serves as the existing one above.
    const QString missing = data.filePath("no such folder");
    Settings(gone, "HomeDir", missing);
    ASSERT_FALSE(Failure(gone));
    EXPECT_EQ(gone.st.cfg.HomeDir, "");
    EXPECT_EQ(gone.store.Get("TARVIK", "Settings", "HomeDir"), missing);
}

TEST_F(InitialiseVariablesTest, ValuesThatDoNotFitFailToTheCaller)
{
    // Error 6 is an overflow of the target type: 70000 and -40000 leave the 16-bit range, 256 is
    // one above the top of StepAM, and -3000000 overflows 32 bits once it is multiplied by 1000.
    // Error 9 is an index outside the two transverter options, and 13 comes for text such as "abc"
    // that is not a number.
    const struct {
        const char* key;
        const char* stored;
        int error;
    } cases[] = {
        {"Commport", "70000", 6},
        {"ExtraPttPort", "-40000", 6},
        {"ExtraPttPortPins", "x", 13},
        {"ExtraPttPortEnabled", "Y", 13},
        {"XvtrBaseFreq", "99999999999", 6},
        {"XvtrOffsetIndex", "2", 9},
        {"XvtrOffsetIndex", "-1", 9},
        {"TalkFreq", "3000000000", 6},
        {"PollingDelay", "-3000000", 6},
        {"UseSquelch", "Y", 13},
        {"HangDelayOnSignalLoss", "", 13},
        {"GotSignal", "32", 380},
        {"GotSignal", "-1", 380},
        {"StepAM", "256", 6},
        {"MouseFMN", "abc", 13},
    };
    for (const auto& c : cases) {
        TestApp t;
        Settings(t, c.key, c.stored);
        const auto e = Failure(t);
        // ASSERT is needed because the next check reads the error, which would not exist without a
        // failure.
        ASSERT_TRUE(e) << c.key << "=" << c.stored;
        EXPECT_EQ(e->Number(), c.error) << c.key << "=" << c.stored;
        // The caller reports it under its own name and ends the program.
        EXPECT_FALSE(t.st.app.EndRequested);
        EXPECT_EQ(t.pump.exitCalls, 0);
        const QStringList boxes = t.prompter.Texts();
        // Whether the timed events box has been shown already depends on how far the start-up got
        // before the key failed, so either outcome is accepted. A box about the failure itself is
        // not.
        EXPECT_TRUE(boxes.isEmpty() || boxes == QStringList({kNoTimedEvents})) << c.key;
    }

    TestApp t;
    Settings(t, "XvtrOffsetIndex", "2");
    const auto e = Failure(t);
    ASSERT_TRUE(e);
    // The caller puts in its own procedure name and line, so the same error reads as one of
    // Form_Load.
    EXPECT_EQ(TrapMessage(*e, 1, "Form_Load", "Form Form1"),
              "Error 9 (Subscript out of range) in line 1 of procedure Form_Load of Form Form1");
    // The index is refused before the option's click can store it, so the log lacks even the write
    // that a normal start makes.
    EXPECT_TRUE(t.store.writes.isEmpty());
}

TEST_F(InitialiseVariablesTest, FailureBeforeTheDataFolderEndsTheProgramWithItsOwnMessage)
{
    TestApp t;
    // The value does not fit 32 bits, and it is read before the data folder. Unlike the cases
    // above, the error stays inside InitialiseVariables, so Failure returns nothing.
    Settings(t, "UHFfreq", "99999999999");
    ASSERT_FALSE(Failure(t));
    // Stops the case if there is no box, as the lines below read the first one.
    ASSERT_EQ(t.prompter.boxes.size(), 1);
    EXPECT_EQ(t.prompter.boxes[0].text,
              "Error 6 (Overflow) in line 2 of procedure InitialiseVariables of Module PelmoraGeneral");
    EXPECT_EQ(t.prompter.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(t.prompter.boxes[0].title, "TARVIK");
    EXPECT_TRUE(t.st.app.EndRequested);
    EXPECT_EQ(t.pump.exitCalls, 1);
    // HomeDir is missing from the read log, which shows that the start-up stopped at the error and
    // did not go on with the remaining settings.
    EXPECT_FALSE(t.store.reads.contains("TARVIK/Settings/HomeDir"));
    EXPECT_TRUE(t.store.writes.isEmpty());
}

TEST_F(InitialiseVariablesTest, TimedEventsFileInTheWorkingFolderIsRead)
{
    // Written before the call, since the file is read during start-up. Each line becomes one entry
    // with its commas turned into spaces: "0600 Forty,7050,LSB" is listed as "0600 Forty 7050
    // LSB".
    WriteTimedEvents("0600 Forty,7050,LSB\r\n1200 Two,145.500,FM\r\n");
    TestApp t;
    ASSERT_FALSE(Failure(t));
    // With a usable file the missing file box stays away, and the button that is disabled in the
    // default case is enabled.
    EXPECT_TRUE(t.prompter.Texts().isEmpty());
    EXPECT_TRUE(t.st.form1.cmdTimed.enabled);
    EXPECT_EQ(t.st.form1.cboTimedEvents.items, QStringList({"0600 Forty 7050 LSB", "1200 Two 145.500 FM"}));
}
