/*
 * Checks how scan definitions are loaded from the settings store, chosen in the main form's list
 * and saved back. A test seeds the store of a TestApp with texts, calls LoadScanDefinitions, then
 * reads the application state, the recorded prompts and the recorded writes. Seeding has to come
 * before the load, and the load before a choice, which is made from the list the load has filled.
 * Indexes run from 0 to 19 in keys and state.
 */
#include "memories/ScanRanges.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// Definition index i (0 to 19) with its ten fields.
void Define(TestApp& t, int i, const QStringList& ten)
{
    const char* fields[] = {"Start", "Stop", "Step", "Mode",  "Desc",
                            "CTCSS", "Enc",  "Dec",  "Shift", "Offset"};
    // Field "Start" with index 12 gives the key Scan0Start12. Seeding through Set leaves no trace
    // in store.writes, so the tests can count just the writes of the code under test.
    for (int f = 0; f < 10; ++f)
        t.store.Set("TARVIK", "Scanner", QStringLiteral("Scan0%1%2").arg(fields[f]).arg(i), ten[f]);
}

void LastScanRange(TestApp& t, const QString& value)
{
    t.store.Set("TARVIK", "Settings", "LastScanRange", value);
}

// Messages count definitions from 1: the range with index 5 is reported as scan definition 6.
QString Invalid(const char* what, int definition)
{
    return QStringLiteral("The Scan %1 frequency is not valid in scan definition %2")
        .arg(what)
        .arg(definition);
}

}  // namespace

TEST(ScanRanges, NoScannerSectionListsTwentyFreeDefinitions)
{
    TestApp t;
    // Marker values that the load must leave alone. The item "old" has to vanish instead, as the
    // list is rebuilt and not appended to.
    t.st.scan.ScanStartFreq = 111;
    t.st.scan.ScanStepSize = 222;
    t.st.tune.TargetShift = "+";
    t.st.form1.cboScanRange.items = QStringList{"old"};
    LoadScanDefinitions(t.app, 0);
    EXPECT_EQ(t.st.form1.cboScanRange.items, QStringList(20, "Empty"));
    EXPECT_EQ(t.st.form1.cboScanRange.caption, "Empty");
    EXPECT_EQ(t.st.form1.cboScanRange.listIndex, -1);
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
    EXPECT_EQ(t.st.scan.ScanStartFreq, 111);
    EXPECT_EQ(t.st.scan.ScanStepSize, 222);
    EXPECT_EQ(t.st.tune.TargetShift, "+");
    EXPECT_EQ(t.st.scan.ScanRangeOffset[19], "600");
    EXPECT_EQ(t.st.scan.ScanRangeEnc[0], "0");
    EXPECT_EQ(t.st.scan.ScanRangeStart[0], "");
    EXPECT_TRUE(t.store.writes.isEmpty());
}

// A remembered "0" also stands for "none chosen". Definition 0 is free here, so the load goes on
// to the first defined one, index 3, while CurrentScanRange keeps the stored 0.
TEST(ScanRanges, FirstDefinedRangeBecomesActiveWhenNoneWasChosen)
{
    TestApp t;
    Define(t, 3, {"145.50000", "146.00000", "12.5", "FM", "2 m FM", "4", "1", "0", "-", "600"});
    Define(t, 5, {"430.00000", "440.00000", "25", "FM", "70 cm", "0", "0", "0", "0", "7600"});
    LastScanRange(t, "0");
    LoadScanDefinitions(t.app, 0);
    EXPECT_EQ(t.st.form1.cboScanRange.caption, "2 m FM");
    EXPECT_EQ(t.st.form1.cboScanRange.items[3], "2 m FM");
    EXPECT_EQ(t.st.form1.cboScanRange.items[5], "70 cm");
    EXPECT_EQ(t.st.scan.CurrentScanRange, 0);
    // Frequencies are counted in units of 10 Hz. Limits are texts in MHz, so 145.50000 becomes
    // 14550000; steps are texts in kHz, so 12.5 becomes 1250.
    EXPECT_EQ(t.st.scan.ScanStartFreq, 14550000);
    EXPECT_EQ(t.st.scan.ScanStopFreq, 14600000);
    EXPECT_EQ(t.st.scan.ScanStepSize, 1250);
    EXPECT_EQ(t.st.scan.ScanMode, "FM");
    EXPECT_EQ(t.st.tune.TargetShift, "-");
    EXPECT_EQ(t.st.tune.TargetOffset, "600");
    EXPECT_EQ(t.st.tune.TargetCTCSS, "0");  // tones are the scan start's business
    EXPECT_TRUE(t.prompter.boxes.isEmpty());

    // Index 5 is now taken directly, though 3 is defined earlier. The repeated load shows that the
    // list stays at 20 items.
    LastScanRange(t, "5");
    LoadScanDefinitions(t.app, 0);
    LoadScanDefinitions(t.app, 0);
    EXPECT_EQ(t.st.form1.cboScanRange.items.size(), 20);
    EXPECT_EQ(t.st.scan.CurrentScanRange, 5);
    EXPECT_EQ(t.st.scan.ScanStartFreq, 43000000);
    EXPECT_EQ(t.st.scan.ScanStepSize, 2500);
    EXPECT_EQ(t.st.tune.TargetOffset, "7600");
}

// Index 5 is inside the list but free, so the load tries it and reports three texts that give no
// number, leaving -1 for each. Index 25 is outside: no message comes and the old values stay, yet
// CurrentScanRange takes the 25.
TEST(ScanRanges, ChosenDefinitionThatIsFreeReportsStartStopAndStep)
{
    TestApp t;
    LastScanRange(t, "5");
    LoadScanDefinitions(t.app, 0);
    EXPECT_EQ(t.st.form1.cboScanRange.caption, "Empty");
    EXPECT_EQ(t.prompter.Texts(), QStringList({Invalid("Start", 6), Invalid("Stop", 6), Invalid("Step", 6)}));
    EXPECT_EQ(t.prompter.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(t.prompter.boxes[0].title, "TARVIK");
    EXPECT_EQ(t.st.scan.ScanStartFreq, -1);
    EXPECT_EQ(t.st.scan.ScanStopFreq, -1);
    EXPECT_EQ(t.st.scan.ScanStepSize, -1);

    TestApp far;
    far.st.scan.ScanStartFreq = 7;
    LastScanRange(far, "25");
    LoadScanDefinitions(far.app, 0);
    EXPECT_EQ(far.st.form1.cboScanRange.caption, "Empty");
    EXPECT_TRUE(far.prompter.boxes.isEmpty());
    EXPECT_EQ(far.st.scan.ScanStartFreq, 7);
    EXPECT_EQ(far.st.scan.CurrentScanRange, 25);
}

TEST(ScanRanges, StepTextsAreKilohertzWithOrWithoutDecimals)
{
    TestApp t;
    // Text without a number gives -1, whereas "0.0" is a number and gives 0, so the two can be
    // told apart.
    const struct {
        const char* step;
        Frequency value;
    } cases[] = {{"25", 2500}, {"25.0", 2500}, {"12.5", 1250}, {"6.25", 625},
                 {"0.0", 0},   {"Empty", -1},  {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ScanStepFromText(t.app, c.step, true), c.value) << c.step;

    // The load turns the other decimal sign into the current one, so texts stored with either sign
    // read the same: "145.50000" becomes "145,50000" and still gives 14550000.
    TestApp comma;
    comma.st.app.DecimalSeparator = ',';
    comma.st.app.OtherDecimalChar = '.';
    Define(comma, 0, {"145.50000", "146,00000", "25.0", "FM", "two", "0", "0", "0", "0", "600"});
    LoadScanDefinitions(comma.app, 0);
    EXPECT_EQ(comma.st.scan.ScanRangeStart[0], "145,50000");
    EXPECT_EQ(comma.st.scan.ScanRangeStep[0], "25,0");
    EXPECT_EQ(comma.st.scan.ScanStepSize, 2500);
    EXPECT_EQ(comma.st.scan.ScanStartFreq, 14550000);
}

TEST(ScanRanges, StoredTextsOfTheOtherLocaleReadRight)
{
    TestApp t;
    // Only the first comma becomes a point, so "145,50000,1" turns into "145.50000,1", which is no
    // number and is reported. The stop converts to a valid number and gives no message. The offset
    // keeps its comma.
    Define(t, 0, {"145,50000,1", "146,00000", "Empty", "FM", "bad step", "0", "0", "0", "0", "0,6"});
    LoadScanDefinitions(t.app, 0);
    EXPECT_EQ(t.st.scan.ScanRangeStart[0], "145.50000,1");
    EXPECT_EQ(t.st.scan.ScanRangeStop[0], "146.00000");
    EXPECT_EQ(t.st.scan.ScanRangeOffset[0], "0,6");
    EXPECT_EQ(t.prompter.Texts(), QStringList({Invalid("Start", 1), Invalid("Step", 1)}));
}

// Saving takes the arrays in memory, free definitions included, so the changed ScanRangeDesc[19]
// is written although the store never held it. The remembered index is left alone.
TEST(ScanRanges, SaveWritesTheTwoHundredKeysOfTheSet)
{
    TestApp t;
    Define(t, 12, {"7.00000", "7.20000", "1", "LSB", "Forty", "", "0", "0", "0", "600"});
    LoadScanDefinitions(t.app, 0);
    t.st.scan.ScanRangeDesc[19] = "Last";
    SaveScanDefinitions(t.app, 0);
    ASSERT_EQ(t.store.writes.size(), 200);
    // A write's position is the index times 10 plus the field: definition 12 starts at 120, and
    // Desc, field 4, of definition 19 is at 194.
    EXPECT_EQ(t.store.writes.mid(120, 10),
              QStringList({"TARVIK/Scanner/Scan0Start12=7.00000", "TARVIK/Scanner/Scan0Stop12=7.20000",
                           "TARVIK/Scanner/Scan0Step12=1", "TARVIK/Scanner/Scan0Mode12=LSB",
                           "TARVIK/Scanner/Scan0Desc12=Forty", "TARVIK/Scanner/Scan0CTCSS12=",
                           "TARVIK/Scanner/Scan0Enc12=0", "TARVIK/Scanner/Scan0Dec12=0",
                           "TARVIK/Scanner/Scan0Shift12=0", "TARVIK/Scanner/Scan0Offset12=600"}));
    EXPECT_EQ(t.store.writes[0], "TARVIK/Scanner/Scan0Start0=");
    EXPECT_EQ(t.store.writes[194], "TARVIK/Scanner/Scan0Desc19=Last");
    EXPECT_EQ(t.store.writes.last(), "TARVIK/Scanner/Scan0Offset19=600");
    EXPECT_FALSE(t.store.Has("TARVIK", "Settings", "LastScanRange"));
}

TEST(ScanRanges, ARememberedRangeOutsideTheListActivatesNothing)
{
    // 20 is the first index past the end, and the 14-digit text does not fit a 32-bit integer. The
    // list is still filled, but no range becomes active and no message appears.
    for (const char* stored : {"25", "-3", "99999", "99999999999999", "20"}) {
        TestApp t;
        Define(t, 0, {"145.00000", "146.00000", "25", "FM", "2 m", "0", "0", "0", "0", "600"});
        LastScanRange(t, stored);
        LoadScanDefinitions(t.app, 0);
        EXPECT_EQ(t.st.form1.cboScanRange.caption, "Empty") << stored;
        EXPECT_EQ(t.st.form1.cboScanRange.items.size(), 20) << stored;
        EXPECT_TRUE(t.prompter.boxes.isEmpty()) << stored;
        EXPECT_EQ(t.st.scan.ActiveScanDefinition, -1) << stored;
        EXPECT_EQ(t.st.scan.ScanStartFreq, 0) << stored;
        EXPECT_FALSE(RangeScanReady(t.st.scan)) << stored;
    }
    // Text that is no whole number reads as 0: the first defined range.
    for (const char* stored : {"abc", "1.5", ""}) {
        TestApp t;
        Define(t, 2, {"145.00000", "146.00000", "25", "FM", "2 m", "0", "0", "0", "0", "600"});
        LastScanRange(t, stored);
        LoadScanDefinitions(t.app, 0);
        EXPECT_EQ(t.st.scan.CurrentScanRange, 0) << stored;
        EXPECT_EQ(t.st.scan.ActiveScanDefinition, 2) << stored;
        EXPECT_EQ(t.st.form1.cboScanRange.caption, "2 m") << stored;
    }
}

// The two indexes differ here: CurrentScanRange holds the remembered 0, ActiveScanDefinition the 3
// whose values were loaded. Whatever needs the range in use must take the second.
TEST(ScanRanges, TheActiveDefinitionIsTheOneTheLoaderFoundNotTheRememberedIndex)
{
    TestApp t;
    Define(t, 3, {"145.60000", "145.80000", "12.5", "FM", "2m rpt", "8", "1", "0", "-", "600"});
    LastScanRange(t, "0");
    LoadScanDefinitions(t.app, 0);
    EXPECT_EQ(t.st.scan.CurrentScanRange, 0);
    EXPECT_EQ(t.st.scan.ActiveScanDefinition, 3);
    EXPECT_TRUE(RangeScanReady(t.st.scan));

    // A later reload that activates nothing keeps the active definition.
    LastScanRange(t, "25");
    LoadScanDefinitions(t.app, 0);
    EXPECT_EQ(t.st.scan.ActiveScanDefinition, 3);
    // The caption reads "Empty" while definition 3 is still active, so it does not tell whether a
    // range can be scanned.
    EXPECT_EQ(t.st.form1.cboScanRange.caption, "Empty");
}

TEST(ScanRanges, ChoosingADefinedRangeMakesItActiveAndRemembersIt)
{
    TestApp t;
    Define(t, 19, {"430.00000", "440.00000", "25.0", "FM", "70 cm", "12", "0", "1", "+", "7600"});
    LoadScanDefinitions(t.app, 0);
    t.st.form1.cmdStartStopScan.enabled = true;
    const int focus = t.st.form1.cmdStartStopScan.focusSerial;
    t.st.form1.cboScanRange.listIndex = 19;
    cboScanRange_Click(t.app);
    const ScanState& scan = t.st.scan;
    EXPECT_EQ(scan.CurrentScanRange, 19);
    EXPECT_EQ(scan.ActiveScanDefinition, 19);
    EXPECT_EQ(QList<Frequency>({scan.ScanStartFreq, scan.ScanStopFreq, scan.ScanStepSize}),
              QList<Frequency>({43000000, 44000000, 2500}));
    EXPECT_EQ(scan.ScanMode, "FM");
    const TuneTarget& tt = t.st.tune;
    // Unlike the load, a choice also hands the tone settings to the target: CTCSS 12, Enc 0 and
    // Dec 1.
    EXPECT_EQ(QStringList({tt.TargetShift, tt.TargetOffset, tt.TargetCTCSS, tt.TargetEnc, tt.TargetDec}),
              QStringList({"+", "7600", "12", "0", "1"}));
    EXPECT_EQ(t.store.writes, QStringList{"TARVIK/Settings/LastScanRange=19"});
    EXPECT_EQ(t.store.syncCount, 1);
    EXPECT_EQ(t.st.form1.cmdStartStopScan.focusSerial, focus + 1);
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}

TEST(ScanRanges, ChoicesThatChangeNothingButTheRememberedIndex)
{
    TestApp t;
    Define(t, 0, {"145.00000", "146.00000", "25", "FM", "2 m", "0", "0", "0", "0", "600"});
    LoadScanDefinitions(t.app, 0);
    const ScanState before = t.st.scan;

    // A free item: the index moves, the active range stays, nothing is stored.
    t.st.form1.cboScanRange.listIndex = 4;
    cboScanRange_Click(t.app);
    EXPECT_EQ(t.st.scan.CurrentScanRange, 4);
    EXPECT_EQ(t.st.scan.ActiveScanDefinition, 0);
    EXPECT_TRUE(t.store.writes.isEmpty());

    // Positions outside the list (typed text the box could add) are ignored.
    for (int position : {-1, 20, 21}) {
        t.st.form1.cboScanRange.listIndex = position;
        cboScanRange_Click(t.app);
        EXPECT_EQ(t.st.scan.CurrentScanRange, 4) << position;
    }

    // While a sweep runs nothing changes at all.
    t.st.req.SpectrumRunning = true;
    t.st.form1.cboScanRange.listIndex = 0;
    cboScanRange_Click(t.app);
    EXPECT_EQ(t.st.scan.CurrentScanRange, 4);
    EXPECT_EQ(t.st.scan.ScanStartFreq, before.ScanStartFreq);
    EXPECT_TRUE(t.store.writes.isEmpty());
}

TEST(ScanRanges, ChoosingARangeWithBadTextsSaysSoAndCannotBeScanned)
{
    TestApp t;
    // "14x" is no number, so it gives -1 and a message. "-5" is a number and gives -500 without
    // one, but still keeps the range from being scanned.
    Define(t, 1, {"14x", "146.00000", "-5", "FM", "broken", "0", "0", "0", "0", "600"});
    LoadScanDefinitions(t.app, 0);
    // The load has already tried this range as the first defined one. Clearing the prompts leaves
    // just those of the click.
    t.prompter.boxes.clear();
    t.st.form1.cboScanRange.listIndex = 1;
    cboScanRange_Click(t.app);
    EXPECT_EQ(t.prompter.Texts(), QStringList{"Not a numeric number"});
    EXPECT_EQ(t.st.scan.ScanStartFreq, -1);
    EXPECT_EQ(t.st.scan.ScanStepSize, -500);
    EXPECT_FALSE(RangeScanReady(t.st.scan));
}

TEST(ScanRanges, RangeScanReadyNeedsAnActiveDefinitionWithUsableLimits)
{
    ScanState scan;
    EXPECT_FALSE(RangeScanReady(scan));
    scan.ActiveScanDefinition = 3;
    scan.ScanStartFreq = 14600000;
    scan.ScanStopFreq = 14500000;  // downwards is allowed
    scan.ScanStepSize = 1250;
    EXPECT_TRUE(RangeScanReady(scan));
    // Spoils one value at a time and puts it back, so a refusal is due to that value alone. Zero
    // is refused as well as the -1 left by unreadable text.
    for (Frequency* f : {&scan.ScanStartFreq, &scan.ScanStopFreq, &scan.ScanStepSize}) {
        const Frequency kept = *f;
        for (Frequency bad : {0, -1, -500}) {
            *f = bad;
            EXPECT_FALSE(RangeScanReady(scan)) << bad;
        }
        *f = kept;
    }
}

TEST(ScanRanges, AFailedSaveIsReportedOnce)
{
    TestApp t;
    // The failure gives one message for the whole save, not one per key, and all 200 writes are
    // still made.
    t.store.syncFails = true;
    SaveScanDefinitions(t.app, 0);
    EXPECT_EQ(t.prompter.Texts(), QStringList{"Your changes could not be saved to the settings store"});
    EXPECT_EQ(t.store.writes.size(), 200);
}
