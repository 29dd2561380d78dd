/*
 * Checks scanning over its three sources, a frequency range, the loaded bank and the memory grid,
 * and the buttons that control it. With a memory source, a start puts the first usable entry into
 * st.tune, and later steps take the next one and wrap. The scan's state is spread over
 * st.req.Scanning, st.scan and the caption of cmdStartStopScan, which must agree because a click
 * acts on the caption. Engine tests look at that state alone; GridScan and BankScan add a
 * simulated rig and compare the frames sent. The source is chosen before the start.
 */
#include "memories/ScanEngine.h"
#include "support/TestApp.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>
#include <cstdint>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// Connected, with an FT-817 chosen; the loaded bank and the grid are the test's.
struct Engine : TestApp {
    // The model matters here: for the FT-817 a grid row sets shift, offset and tone, while four
    // other models tested below keep those of the last tune.
    Engine()
    {
        st.rig.RigType = QStringLiteral("FT817");
        st.form1.chkOnOff.value = 1;
        st.form1.cmdStartStopScan.enabled = true;
    }
    // A grid row: RX Freq, RX Mode, Shift, TX Shift/Freq, CTCSS/DCS, Tone/Code, Scan.
    void Row(const QStringList& seven)
    {
        // Row 0 is the heading, so the first memory is grid row 1.
        if (up.gridRows.isEmpty())
            up.gridRows << QStringList{"Memory", "RX Freq"};
        // The size is taken before the row is added, so the "Memory" cell equals the grid row: 1
        // for the first row after the heading.
        up.gridRows << QStringList{QString::number(up.gridRows.size()),
                                   seven[0],
                                   seven[1],
                                   seven[2],
                                   seven[3],
                                   "",
                                   seven[4],
                                   seven[5],
                                   "Y",
                                   "Name",
                                   seven[6]};
        // Without this flag the grid scan refuses to start, whatever rows there are.
        st.scan.GridHasScanMemories = true;
    }
    QString Caption() const { return st.form1.cmdStartStopScan.caption; }
};

}  // namespace

TEST(ScanSources, TheSourceButtonCyclesRangeBankGrid)
{
    Engine e;
    // The caption names the source just chosen. A new app starts on the range, so the first click
    // gives the bank, the third returns to the range and the fourth shows the bank again.
    const char* captions[] = {"Scan Bank", "Scan Grid", "Scan Rnge", "Scan Bank"};
    for (int i = 0; i < 4; ++i) {
        cmdScanMemOrBank_Click(e.app);
        EXPECT_EQ(e.st.form1.cmdScanMemOrBank.caption, captions[i]);
        const ScanState& s = e.st.scan;
        // The three flags are added as numbers to show that exactly one source is set.
        EXPECT_EQ(s.ScanSourceRange + s.ScanSourceBank + s.ScanSourceGrid, 1);
        // Each click moves the focus to the start button, and the serial counts those moves.
        EXPECT_EQ(e.st.form1.cmdStartStopScan.focusSerial, i + 1);
    }
    // A disabled button is not given the focus, so the serial stays at 4.
    e.st.form1.cmdStartStopScan.enabled = false;
    cmdScanMemOrBank_Click(e.app);
    EXPECT_EQ(e.st.form1.cmdStartStopScan.focusSerial, 4);
    // Pointers to members let one loop try both busy flags, each on a fresh app still on the range
    // with its first caption.
    for (bool Requests::*busy : {&Requests::Transmitting, &Requests::SpectrumRunning}) {
        Engine b;
        b.st.req.*busy = true;
        cmdScanMemOrBank_Click(b.app);
        EXPECT_TRUE(b.st.scan.ScanSourceRange);
        EXPECT_EQ(b.st.form1.cmdScanMemOrBank.caption, "Scan Bnk");
    }
}

TEST(ScanSources, MemorySourcesWithNothingToScanRefuseTheStart)
{
    // One click chooses the bank and two the grid. All cases share the same slots and rows, so
    // only the source and the grid flag decide the message.
    const struct {
        const char* why;
        int sourceClicks;
        bool gridHasMemories;
        const char* message;
    } cases[] = {
        {"bank of free and unflagged slots", 1, false, "No frequencies found in the current bank"},
        {"grid window closed", 2, false, "No CSV memories found to scan"},
        {"grid whose flagged rows are hidden", 2, true, "No CSV memories found to scan"},
    };
    for (const auto& c : cases) {
        Engine e;
        // Two slots that cannot be scanned for different reasons: one has its scan flag off, the
        // other is flagged but its frequency is no number.
        e.st.banks.Slots[0] = {"Y", "Off", "145.50000", "FM", "0", "00", "0", "N", "600"};
        e.st.banks.Slots[1] = {"Y", "Bad", "145.5x", "FM", "0", "00", "0", "Y", "600"};
        e.Row({"145.50000", "FM", "Simplex", "", "", "", "Y"});
        // Hides the only data row, so a flagged row does not count unless it is shown.
        e.up.gridHidden = {1};
        e.st.scan.GridHasScanMemories = c.gridHasMemories;
        for (int i = 0; i < c.sourceClicks; ++i)
            cmdScanMemOrBank_Click(e.app);
        // A refused start must leave the target as it was, so it is copied first.
        const TuneTarget before = e.st.tune;
        cmdStartStopScan_Click(e.app);
        EXPECT_EQ(e.prompter.Texts(), QStringList{c.message}) << c.why;
        EXPECT_FALSE(e.st.req.Scanning) << c.why;
        EXPECT_FALSE(e.st.tune.PendingTune) << c.why;
        EXPECT_EQ(e.st.tune.TargetFreq, before.TargetFreq) << c.why;
        EXPECT_EQ(e.Caption(), "Start") << c.why;
    }
}

TEST(ScanSources, TheBankScanTakesEachSlotWholeFromTheFirstOnAndWrapsPastSlot12)
{
    Engine e;
    // Left over from an earlier tune. The values differ from those of both slots, so a field the
    // scan failed to set would show up.
    e.st.tune.TargetShift = "+";
    e.st.tune.TargetOffset = "1000";
    e.st.tune.TargetCTCSS = "4";
    e.st.tune.TargetEnc = "1";
    e.st.tune.LastToneKey = "410";
    // Slots 2 and 11 are the only ones filled, so the scan has to pass over free slots both before
    // the first and between the two.
    e.st.banks.Slots[2] = {"Y", "Two", "145.50000", "FMN", "8", "10", "-", "Y", "600"};
    e.st.banks.Slots[11] = {"Y", "Twelve", "433.50000", "FM", "0", "01", "0", "Y", "1600"};
    const TuneTarget& tt = e.st.tune;
    // Reads the target afresh at each call, since tt is a reference; the memory tag is added to
    // check the slot's name.
    auto target = [&] {
        return QStringList({QString::number(tt.TargetFreq), tt.TargetMode, tt.TargetShift, tt.TargetOffset,
                            tt.TargetCTCSS, tt.TargetEnc, tt.TargetDec, e.st.form1.txtMemoryTag.caption});
    };
    cmdScanMemOrBank_Click(e.app);
    cmdStartStopScan_Click(e.app);
    // The start takes slot 2, the first usable one, and not slot 0.
    EXPECT_EQ(e.st.scan.ScanBankSlot, 2);
    EXPECT_EQ(target(), QStringList({"14550000", "FMN", "-", "600", "8", "1", "0", "Two"}));
    EXPECT_TRUE(tt.PendingTune);
    // The tone goes out when it differs from the last one sent, as for every later slot.
    EXPECT_EQ(tt.LastToneKey, "410");

    ASSERT_TRUE(NextBankScanMemory(e.app));
    EXPECT_EQ(e.st.scan.ScanBankSlot, 11);
    // The flags "01" are split into encoder "0" and decoder "1", and the shift and offset of slot
    // 2 are fully replaced.
    EXPECT_EQ(target(), QStringList({"43350000", "FM", "0", "1600", "0", "0", "1", "Twelve"}));
    ASSERT_TRUE(NextBankScanMemory(e.app));
    // After slot 11, the last of the twelve, the search goes on at slot 0 and finds slot 2 again.
    EXPECT_EQ(e.st.scan.ScanBankSlot, 2);
    EXPECT_EQ(target(), QStringList({"14550000", "FMN", "-", "600", "8", "1", "0", "Two"}));
    EXPECT_TRUE(e.prompter.boxes.isEmpty());
}

TEST(ScanSources, AGridRowFillsTheTuneTargetForTheRig)
{
    // Offsets in the grid are in MHz and become whole kHz: 0.6 gives "600". 0.0125 is 12.5 kHz and
    // rounds to 12, while 0.0135 is 13.5 and rounds to 14. Where no usable offset is given, the
    // expected one depends on the band: 100 at 29 MHz, 600 at 145 and 5000 at 433. Tones become
    // their place in the tone list, counted from 0, so 88.5 is "8" and 254.1 is "49".
    const struct {
        const char* why;
        QStringList row;       // RX Freq, RX Mode, Shift, TX Shift/Freq, CTCSS/DCS, Tone/Code
        QStringList expected;  // TargetShift, TargetOffset, TargetCTCSS, TargetEnc, TargetDec
    } cases[] = {
        {"plus with its offset, encoder",
         {"145.50000", "FMN", "Plus", "0.6", "CTCSS Enc", "88.5"},
         {"+", "600", "8", "1", "0"}},
        {"minus without an offset, tone squelch",
         {"145.50000", "FM", "Minus", "", "CTCSS Enc+Dec", "71.9"},
         {"-", "600", "2", "0", "1"}},
        {"an offset above 5 MHz is the band's",
         {"433.50000", "FM", "Minus", "7.6", "", ""},
         {"-", "5000", "0", "0", "0"}},
        {"whole kHz, a half to the even one",
         {"29.62000", "FM", "Plus", "0.0125", "", ""},
         {"+", "12", "0", "0", "0"}},
        {"and up to the even one", {"29.62000", "FM", "Plus", "0.0135", "", ""}, {"+", "14", "0", "0", "0"}},
        {"an offset that is no number is the band's",
         {"29.62000", "FM", "Plus", "abc", "", ""},
         {"+", "100", "0", "0", "0"}},
        {"nor is one of two decimal marks",
         {"145.50000", "FM", "Minus", "0.6.1", "", ""},
         {"-", "600", "0", "0", "0"}},
        {"nor one of more digits than any offset",
         {"433.50000", "FM", "Plus", "99999999999999999999", "", ""},
         {"+", "5000", "0", "0", "0"}},
        {"a plus sign is read", {"145.50000", "FM", "Minus", "+1.6", "", ""}, {"-", "1600", "0", "0", "0"}},
        {"a tone the model lacks is none",
         {"145.50000", "FM", "Plus", "0.6", "CTCSS Enc", "99.9"},
         {"+", "600", "0", "0", "0"}},
        {"a tone of the 50-tone list",
         {"145.50000", "FM", "Plus", "0.6", "CTCSS Enc+Dec", "254.1"},
         {"+", "600", "49", "0", "1"}},
        {"simplex keeps the offset, DCS sends no tone",
         {"145.50000", "FM", "Simplex", "0.6", "DCS", "023"},
         {"0", "777", "0", "0", "0"}},
        {"split is simplex",
         {"145.50000", "FM", "Split", "146.1", "DEN", "023"},
         {"0", "777", "0", "0", "0"}},
    };
    // The first row of a scan is taken as every later one.
    for (auto* take : {FirstGridScanMemory, NextGridScanMemory}) {
        // Both functions have the same signature, so comparing the pointer is enough to name the
        // one under test in a failure.
        const char* which = take == FirstGridScanMemory ? "first" : "next";
        for (const auto& c : cases) {
            Engine e;
            // 777 appears in no row, so finding it afterwards proves that simplex left the offset
            // alone. The tone 5 must be replaced even where the row has none.
            e.st.tune.TargetOffset = "777";
            e.st.tune.TargetCTCSS = "5";
            e.Row(c.row + QStringList{"Y"});
            ASSERT_TRUE(take(e.app)) << c.why << " " << which;
            const TuneTarget& tt = e.st.tune;
            EXPECT_EQ(tt.TargetMode, c.row[1]) << c.why << " " << which;
            EXPECT_EQ(
                QStringList({tt.TargetShift, tt.TargetOffset, tt.TargetCTCSS, tt.TargetEnc, tt.TargetDec}),
                c.expected)
                << c.why << " " << which;
        }
        // These models take only the frequency from such a row: the shift, offset and tone in it
        // must not reach the target.
        for (const char* model : {"FT920", "FT1000MP", "FRG100", "VR5000"}) {
            Engine e;
            e.st.rig.RigType = model;
            e.Row({"145.50000", "FM", "Plus", "0.6", "CTCSS Enc", "88.5", "Y"});
            const TuneTarget before = e.st.tune;
            ASSERT_TRUE(take(e.app)) << model << " " << which;
            EXPECT_EQ(e.st.tune.TargetFreq, 14550000) << model << " " << which;
            EXPECT_EQ(
                e.st.tune.TargetShift + e.st.tune.TargetOffset + e.st.tune.TargetCTCSS + e.st.tune.TargetEnc,
                before.TargetShift + before.TargetOffset + before.TargetCTCSS + before.TargetEnc)
                << model << " " << which;
        }
    }
}

TEST(ScanSources, TheGridScanPassesOverRowsItCannotTuneAndWraps)
{
    // Rows 1 and 4 are usable. Row 2 is not flagged, row 3 has a bad frequency and row 5 is
    // hidden.
    Engine e;
    e.Row({"145.50000", "FM", "Simplex", "", "", "", "Y"});
    e.Row({"145.52500", "FM", "Simplex", "", "", "", "N"});
    e.Row({"145.5x", "FM", "Simplex", "", "", "", "Y"});
    e.Row({"145.55000", "FM", "Simplex", "", "", "", "Y"});
    e.Row({"145.57500", "FM", "Simplex", "", "", "", "Y"});
    e.up.gridHidden = {5};
    ASSERT_TRUE(FirstGridScanMemory(e.app));
    EXPECT_EQ(e.st.scan.ScanGridRow, 1);
    QList<int> rows;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(NextGridScanMemory(e.app));
        rows << e.st.scan.ScanGridRow;
    }
    // From row 1 the search passes 2 and 3 to reach 4, then passes 5 and wraps beyond the heading
    // to 1.
    EXPECT_EQ(rows, (QList<int>{4, 1, 4, 1}));
    EXPECT_TRUE(e.prompter.boxes.isEmpty());
    // Clearing the flag ends the scan source even though the usable rows are still there, and both
    // functions report it by returning false.
    e.st.scan.GridHasScanMemories = false;
    EXPECT_FALSE(NextGridScanMemory(e.app));
    EXPECT_FALSE(FirstGridScanMemory(e.app));
}

TEST(ScanSources, AMemoryWhoseFrequencyIsNoNumberIsNamedOncePerScan)
{
    // The bank message counts slots from 1, so index 3 is M4. The grid message uses the "Memory"
    // cell, which is 2 for the second row.
    const struct {
        const char* source;
        int sourceClicks;
        const char* message;
    } cases[] = {
        {"bank", 1, "Bank 1 M4: frequency 145.5x is not a number - not scanned"},
        {"grid", 2, "Memory 2: frequency 145.5x is not a number - not scanned"},
    };
    for (const auto& c : cases) {
        Engine e;
        e.st.banks.Slots[1] = {"Y", "One", "145.50000", "FM", "0", "00", "0", "Y", "600"};
        e.st.banks.Slots[3] = {"Y", "Bad", "145.5x", "FM", "0", "00", "0", "Y", "600"};
        // A bad frequency in an entry without the scan flag is not reported, as nobody asked to
        // scan it.
        e.st.banks.Slots[5] = {"Y", "Unflagged", "145.5y", "FM", "0", "00", "0", "N", "600"};
        e.Row({"145.50000", "FM", "Simplex", "", "", "", "Y"});
        e.Row({"145.5x", "FM", "Simplex", "", "", "", "Y"});
        e.Row({"145.5y", "FM", "Simplex", "", "", "", "N"});
        for (int i = 0; i < c.sourceClicks; ++i)
            cmdScanMemOrBank_Click(e.app);
        // Picks the step function that matches the chosen source.
        auto next = c.sourceClicks == 1 ? NextBankScanMemory : NextGridScanMemory;
        cmdStartStopScan_Click(e.app);
        ASSERT_TRUE(e.st.req.Scanning) << c.source;
        // With one good entry, each step comes round to it again and passes the bad one on the
        // way. Four rounds must still give a single message.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(next(e.app)) << c.source;
        EXPECT_EQ(e.up.messages, QStringList{c.message}) << c.source;
        EXPECT_TRUE(e.prompter.boxes.isEmpty()) << c.source;
        // Stopped and started again: a new scan names it again.
        cmdStartStopScan_Click(e.app);
        // The first click stopped the scan, this one starts it and so forgets which memories were
        // named.
        cmdStartStopScan_Click(e.app);
        next(e.app);
        EXPECT_EQ(e.up.messages, QStringList({c.message, c.message})) << c.source;
    }
}

// A grid scan on a simulated FT-817 whose offset is 1 MHz; the rows, with
// their "Memory" cells, are the test's.
struct GridScan : test::SimRig {
    // 100000 stands for 1 MHz, so the simulated offset counts in units of 10 Hz. It differs from
    // the 0.6 MHz of the rows, which makes a sent offset visible.
    GridScan() : SimRig(RigModelId::FT817)
    {
        sim->offset = 100000;
        st.form1.cmdStartStopScan.enabled = true;
        t.up.gridRows << QStringList{"Memory", "RX Freq"};
        st.scan.GridHasScanMemories = true;
        // Two clicks go from the range past the bank to the grid. The flag is set before them.
        cmdScanMemOrBank_Click(app);
        cmdScanMemOrBank_Click(app);
    }
    // Unlike Engine::Row, this takes the text of the "Memory" cell, so a memory number can differ
    // from its grid row or be missing. The mode is FM, there is no tone and the scan flag is "Y".
    void Row(const char* memory, const char* rx, const char* shift, const char* offset)
    {
        t.up.gridRows << QStringList{memory, rx, "FM", shift, offset, "", "", "", "Freq", "Name", "Y"};
    }
    // The frames of each step, one list a step.
    QList<QStringList> Steps(int n)
    {
        QList<QStringList> out;
        for (int i = 0; i < n; ++i) {
            // Emptied before each step, so a list holds the frames of that step only.
            ClearWire();
            ScanStep(app);
            out << Wire();
        }
        return out;
    }
};

TEST(ScanSources, AGridRowWithANegativeOffsetIsNamedByItsMemoryNumberAndNotScanned)
{
    GridScan s;
    // Grid rows 1 to 6 in order. Only rows 1 and 5 can be scanned: row 2 has a negative offset
    // with a shift, and rows 3, 4 and 6 have bad frequencies. Row 6 also has a bad offset, but
    // only its frequency is reported.
    s.Row("5", "145.50000", "Minus", "0.6");
    s.Row("7", "145.62500", "Plus", "-0.6");
    s.Row("9", "145.5x", "Simplex", "");
    s.Row("", "145.8x", "Simplex", "");
    s.Row("12", "145.75000", "Simplex", "-0.6");
    s.Row("x1", "145.9x", "Minus", "-0.6");
    cmdStartStopScan_Click(s.app);
    ASSERT_TRUE(s.st.req.Scanning);
    // The start already takes row 1, so the first step below moves on to row 5, which is memory
    // 12.
    EXPECT_EQ(s.st.scan.ScanGridRow, 1);
    const QStringList status{"00 00 00 00 F7", "< FF"};
    // Memory 12 is simplex: its offset is not read. Memory 5 sends its shift
    // and offset; no step tunes memory 7, whose offset would not go out.
    const QStringList simplex12 = status + QStringList{"14 57 50 00 01", "< 00", "89 00 00 00 09", "< 00"};
    const QStringList minus5 = status + QStringList{"14 55 00 00 01", "< 00", "09 00 00 00 09", "< 00"};
    // The frames ending in 07 and 0A are expected in the first step only. The offset frame goes
    // out when memory 5 is first tuned and is not repeated in the fourth step, as nothing changed
    // it in between.
    EXPECT_EQ(s.Steps(4), (QList<QStringList>{
                              status + QStringList{"08 00 00 00 07", "< 00", "14 57 50 00 01", "< 00",
                                                   "8A 00 00 00 0A", "< 00", "89 00 00 00 09", "< 00"},
                              minus5 + QStringList{"00 06 00 00 F9", "< 00"},
                              simplex12,
                              minus5,
                          }));
    // The last step tuned memory 5, so the rig is left on minus with 600 kHz, which is 60000 in
    // units of 10 Hz.
    EXPECT_EQ(s.sim->shift, -1);
    EXPECT_EQ(s.sim->offset, 60000);
    // Each named once, by the number the operator sees, or by its grid row
    // when the "Memory" cell holds none.
    EXPECT_EQ(s.t.up.messages, QStringList({"Memory 7: offset -0.6 is negative - not scanned",
                                            "Memory 9: frequency 145.5x is not a number - not scanned",
                                            "Grid row 4: frequency 145.8x is not a number - not scanned",
                                            "Grid row 6: frequency 145.9x is not a number - not scanned"}));
    EXPECT_TRUE(s.t.prompter.boxes.isEmpty());
    // Stopped and started again: a new scan names them again.
    s.t.up.messages.clear();
    // Stop, then start.
    cmdStartStopScan_Click(s.app);
    cmdStartStopScan_Click(s.app);
    // One step goes from row 1 to row 5 and so passes rows 2, 3 and 4. Row 6 comes after that and
    // is not named yet.
    s.Steps(1);
    EXPECT_EQ(s.t.up.messages, QStringList({"Memory 7: offset -0.6 is negative - not scanned",
                                            "Memory 9: frequency 145.5x is not a number - not scanned",
                                            "Grid row 4: frequency 145.8x is not a number - not scanned"}));
}

// A bank scan on a simulated FT-817 whose offset is 1 MHz.
struct BankScan : test::SimRig {
    BankScan() : SimRig(RigModelId::FT817)
    {
        sim->offset = 100000;
        st.form1.cmdStartStopScan.enabled = true;
        cmdScanMemOrBank_Click(app);
    }
    void Slot(int slot, const char* freq, const char* shift, const char* offset)
    {
        st.banks.Slots[slot] = {"N", "Rpt", freq, "FM", "0", "00", shift, "Y", offset};
    }
};

// What a start leaves: its boxes and messages, whether it scans and what it sent.
QStringList StartOutcome(test::SimRig& s)
{
    // The parts are joined in a fixed order: boxes, messages, scanning state, tune request,
    // frames. A refused start sends nothing, so its list must end with "no tune".
    cmdStartStopScan_Click(s.app);
    return s.t.prompter.Texts() + s.t.up.messages +
           QStringList{s.st.req.Scanning ? "scanning" : "stopped",
                       s.st.tune.PendingTune ? "tune" : "no tune"} +
           s.Wire();
}

TEST(ScanSources, AMemorySourceWhoseOnlyChannelHasABadOffsetDoesNotStart)
{
    GridScan grid;
    grid.Row("3", "145.62500", "Minus", "-0.6");
    grid.Row("4", "145.65000", "Plus", "1.0");
    // Row 2 is memory 4 and column 10 its scan flag. Its offset is fine, but without the flag it
    // must not rescue the start.
    grid.t.up.gridRows[2][10] = "N";
    EXPECT_EQ(StartOutcome(grid),
              QStringList({"No CSV memories found to scan", "Memory 3: offset -0.6 is negative - not scanned",
                           "stopped", "no tune"}));
    BankScan bank;
    bank.Slot(3, "145.62500", "-", "-0.6");
    bank.Slot(5, "145.65000", "+", "1000");
    // The same for the bank: slot 5 is usable but not flagged.
    bank.st.banks.Slots[5].Scan = "N";
    EXPECT_EQ(StartOutcome(bank),
              QStringList({"No frequencies found in the current bank",
                           "Bank 1 M4: offset -0.6 is negative - not scanned", "stopped", "no tune"}));
    // The models that keep the offset of the last tune do not read it.
    GridScan ft920;
    // Same negative offset, but this model never uses it, so the row stays scannable and nothing
    // is reported.
    ft920.st.rig.RigType = "FT920";
    ft920.Row("3", "145.62500", "Minus", "-0.6");
    cmdStartStopScan_Click(ft920.app);
    EXPECT_TRUE(ft920.st.req.Scanning);
    EXPECT_EQ(ft920.t.up.messages, QStringList{});
}

TEST(ScanSources, ABankSlotWhoseOffsetCannotGoOutIsNamedByItsBankAndSlotAndNotScanned)
{
    BankScan s;
    // The bank button's access-key mark is no part of the name.
    s.st.form1.cmdBankNumber[0].caption = "R&pt && FM";
    // Slots 0, 2, 4 and 6 are M1, M3, M5 and M7 in the messages. Bank offsets are in kHz, so "600"
    // here matches 0.6 in the grid.
    s.Slot(0, "145.50000", "-", "600");
    s.Slot(2, "145.62500", "+", "-0.6");
    s.Slot(4, "145.65000", "-", "abc");
    s.Slot(6, "145.75000", "0", "abc");
    cmdStartStopScan_Click(s.app);
    ASSERT_TRUE(s.st.req.Scanning);
    // The start takes M1; the first step then passes M3 and M5 and tunes M7, and the second wraps
    // back to M1.
    EXPECT_EQ(s.st.scan.ScanBankSlot, 0);
    QList<QStringList> steps;
    for (int i = 0; i < 4; ++i) {
        s.ClearWire();
        ScanStep(s.app);
        steps << s.Wire();
    }
    // M7 is simplex: its offset is not read. M1 sends its shift and offset;
    // no step tunes M3 or M5, whose offsets would not go out.
    const QStringList status{"00 00 00 00 F7", "< FF"};
    const QStringList simplex7 = status + QStringList{"14 57 50 00 01", "< 00", "89 00 00 00 09", "< 00"};
    const QStringList minus1 = status + QStringList{"14 55 00 00 01", "< 00", "09 00 00 00 09", "< 00"};
    // M7 is 145.75000 and M1 is 145.50000, so the frames match those of the grid test. Only M1's
    // first tune sends the offset.
    EXPECT_EQ(steps, (QList<QStringList>{
                         status + QStringList{"08 00 00 00 07", "< 00", "14 57 50 00 01", "< 00",
                                              "8A 00 00 00 0A", "< 00", "89 00 00 00 09", "< 00"},
                         minus1 + QStringList{"00 06 00 00 F9", "< 00"},
                         simplex7,
                         minus1,
                     }));
    EXPECT_EQ(s.sim->offset, 60000);
    const QStringList named{"Rpt & FM M3: offset -0.6 is negative - not scanned",
                            "Rpt & FM M5: offset abc is not a number - not scanned"};
    EXPECT_EQ(s.t.up.messages, named);
    EXPECT_TRUE(s.t.prompter.boxes.isEmpty());
    // Stopped and started again: a new scan names them again.
    cmdStartStopScan_Click(s.app);
    cmdStartStopScan_Click(s.app);
    // One step is enough, because both bad slots lie between M1 and M7.
    ScanStep(s.app);
    EXPECT_EQ(s.t.up.messages, named + named);
}

TEST(ScanButtons, StartStopAndResumeFollowTheCaption)
{
    Engine e;
    // The scan runs from 145.60000 to 145.80000 in units of 10 Hz, with the range as the source
    // since no source button was clicked.
    e.st.scan.ActiveScanDefinition = 0;
    e.st.scan.ScanStartFreq = 14560000;
    e.st.scan.ScanStopFreq = 14580000;
    e.st.scan.ScanStepSize = 1250;
    e.st.scan.ScanMode = "FM";
    e.st.form1.cboScanRange.caption = "2m";
    e.st.cfg.ScanSpeed = 2;
    e.st.scan.ScanHold = true;  // a hold made before the start holds the new scan

    cmdStartStopScan_Click(e.app);
    EXPECT_EQ(e.Caption(), "Stop");
    EXPECT_TRUE(e.st.req.Scanning);
    EXPECT_TRUE(e.st.scan.ScanHold);
    // Speed 2 gives four ticks, and the count of a new scan starts at 0.
    EXPECT_EQ(e.st.scan.ScanDwellTicks, 4);
    EXPECT_EQ(e.st.scan.ScanDwellCount, 0);
    // The first frequency tuned is the start of the range itself.
    EXPECT_EQ(e.st.tune.TargetFreq, 14560000);
    EXPECT_TRUE(e.st.tune.LastToneKey.isEmpty());

    // Puts the scan into the paused state by hand: the flag and the caption must be set together,
    // as the click follows the caption.
    e.st.scan.ScanPaused = true;
    e.st.form1.cmdStartStopScan.caption = "Resume";
    e.st.form1.cmdScanHold.back = Colour{255, 192, 192};
    cmdStartStopScan_Click(e.app);
    EXPECT_EQ(e.Caption(), "Stop");
    EXPECT_FALSE(e.st.scan.ScanPaused);
    EXPECT_TRUE(e.st.scan.ScanResumed);
    // A resume sets the count to the full four ticks, where a start sets it to 0.
    EXPECT_EQ(e.st.scan.ScanDwellCount, 4);
    EXPECT_FALSE(e.st.scan.ScanHold);
    EXPECT_EQ(e.st.form1.cmdScanHold.back, (Colour{255, 192, 192}));

    cmdStartStopScan_Click(e.app);
    EXPECT_EQ(e.Caption(), "Start");
    EXPECT_FALSE(e.st.req.Scanning);
    // The range list is usable again once the scan has stopped.
    EXPECT_TRUE(e.st.form1.cboScanRange.enabled);

    // The plus sign turns the lambdas into function pointers of one type, which the list in braces
    // needs.
    for (auto refuse :
         {+[](Engine& x) { x.st.form1.chkOnOff.value = 0; }, +[](Engine& x) { x.st.req.Transmitting = true; },
          +[](Engine& x) { x.st.req.SpectrumRunning = true; }}) {
        refuse(e);
        cmdStartStopScan_Click(e.app);
        EXPECT_EQ(e.Caption(), "Start");
        EXPECT_FALSE(e.st.req.Scanning);
        // Undoes all three refusals, so that the next one is tried on its own.
        e.st.form1.chkOnOff.value = 1;
        e.st.req.Transmitting = e.st.req.SpectrumRunning = false;
    }
    EXPECT_TRUE(e.prompter.boxes.isEmpty());
}

TEST(ScanButtons, MenuItemsActOnlyWhenTheCaptionFits)
{
    // An item works only if the caption is its own word: Start, Stop or Resume. In the other cases
    // the click must change nothing, so a paused scan cannot be stopped from the menu.
    const struct {
        const char* caption;
        void (*item)(App&);
        const char* after;
    } cases[] = {
        {"Start", mnuStop_Click, "Start"},    {"Start", mnuResume_Click, "Start"},
        {"Stop", mnuStart_Click, "Stop"},     {"Stop", mnuResume_Click, "Stop"},
        {"Stop", mnuStop_Click, "Start"},     {"Resume", mnuStop_Click, "Resume"},
        {"Resume", mnuStart_Click, "Resume"}, {"Resume", mnuResume_Click, "Stop"},
    };
    for (const auto& c : cases) {
        Engine e;
        // Scanning is set in all cases, even under "Start", so the caption alone decides the
        // outcome.
        e.st.req.Scanning = true;
        e.st.scan.ScanPaused = QString(c.caption) == "Resume";
        e.st.form1.cmdStartStopScan.caption = c.caption;
        c.item(e.app);
        EXPECT_EQ(e.Caption(), c.after) << c.caption;
    }
}

TEST(ScanButtons, HoldTogglesWhileConnectedWithItsColour)
{
    Engine e;
    // The menu item and the button are the same toggle: one sets the hold and the other takes it
    // off again.
    mnuHold_Click(e.app);
    EXPECT_TRUE(e.st.scan.ScanHold);
    EXPECT_EQ(e.st.form1.cmdScanHold.back, (Colour{255, 192, 192}));
    cmdScanHold_Click(e.app);
    EXPECT_FALSE(e.st.scan.ScanHold);
    EXPECT_EQ(e.st.form1.cmdScanHold.back, Colours::Yellow);
    // Disconnected, a click must not set the hold.
    e.st.form1.chkOnOff.value = 0;
    cmdScanHold_Click(e.app);
    EXPECT_FALSE(e.st.scan.ScanHold);
}

TEST(ScanButtons, StopScanEndsAPausedScanToo)
{
    Engine e;
    // A paused scan keeps Scanning set and has a second flag and the caption "Resume". StopScan
    // has to undo all three and enable the range list.
    e.st.req.Scanning = true;
    e.st.scan.ScanPaused = true;
    e.st.form1.cmdStartStopScan.caption = "Resume";
    e.st.form1.cboScanRange.enabled = false;
    StopScan(e.app);
    EXPECT_EQ(e.Caption(), "Start");
    EXPECT_FALSE(e.st.req.Scanning || e.st.scan.ScanPaused);
    EXPECT_TRUE(e.st.form1.cboScanRange.enabled);
}

TEST(ScanButtons, DwellTicksComeFromTheSpeedAndNeverFromAnUnusableOne)
{
    // Speeds 1 to 5 give 6 minus the speed, so a higher speed dwells for less time. Anything
    // outside that range gives 1, as a count of zero or below would be no dwell time. The check
    // has to come before the subtraction, since 6 minus INT32_MIN overflows.
    const std::pair<int32_t, int> cases[] = {{1, 5}, {2, 4}, {3, 3},  {4, 2},         {5, 1},
                                             {0, 1}, {6, 1}, {-3, 1}, {INT32_MIN, 1}, {INT32_MAX, 1}};
    for (auto [speed, ticks] : cases)
        EXPECT_EQ(ScanDwellTicksFor(speed), ticks) << speed;
}
