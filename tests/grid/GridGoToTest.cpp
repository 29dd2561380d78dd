/*
 * Follows a grid row on its way to the radio. mnuGoTo_Click reads the current row into the
 * TuneTarget and marks it pending, or refuses it; the next tmrPollInterval_Timer call sends the
 * commands and clears the mark. The first tests look just at the target after the click, while
 * those with GridRig also run the tick against a simulated radio and compare the bytes on the
 * wire. The last test goes the other way and turns the channel on the main window into a grid row.
 */
#include "grid/GridFilters.h"
#include "grid/GridFixture.h"
#include "grid/GridGoTo.h"
#include "mainwindow/PollTick.h"
#include "rig/FreqConvert.h"
#include "support/RigFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::GridApp;
using test::Memory;
namespace G = frmCsvMem;

// The 13 texts stand in grid column order. Rpt, at index 9, is the tag that the first test expects
// to find on the main window.
QStringList Row(const char* rx, const char* shift, const char* tx, const char* txMode, const char* decode,
                const char* tone)
{
    return {"1", rx, "FM", shift, tx, txMode, decode, tone, "Freq", "Rpt", "Y", "0", ""};
}

TEST(GridGoTo, TheCurrentRowFillsTheTuneTarget)
{
    const struct {
        const char* what;
        const char* rig;
        QStringList row;
        // The shift word becomes +, - or 0. Simplex leaves the old offset alone, while an unknown
        // word such as Odd keeps the old shift but still takes the row's offset.
        const char* shift;
        // Offset in kHz from a cell in MHz: .60000 gives 600. Up to 7600 kHz is taken as it is; an
        // empty, unreadable or larger one falls back to a value that goes with the frequency, 100
        // at 29.6, 600 at 145 and 5000 at 433 MHz.
        const char* offset;
        // Tone index, which depends on the model: 254.1 is 49 on the FT817 but unknown on the
        // FT847, which gives 0 and leaves the encoder off. DCS keeps the earlier index 5.
        const char* ctcss;
        const char* enc;
        const char* dec;
    } cases[] = {
        {"plus 0.6", "FT817", Row("145.00000", "Plus", ".60000", "", "", ""), "+", "600", "5", "0", "0"},
        {"minus 7.6", "FT817", Row("145.00000", "Minus", "7.60000", "", "", ""), "-", "7600", "5", "0", "0"},
        {"beyond 7600 kHz", "FT817", Row("145.00000", "Minus", "7.60100", "", "", ""), "-", "600", "5", "0",
         "0"},
        {"empty offset", "FT817", Row("433.00000", "Plus", "", "", "", ""), "+", "5000", "5", "0", "0"},
        {"offset no number", "FT817", Row("29.60000", "Minus", "abc", "", "", ""), "-", "100", "5", "0", "0"},
        {"two decimal marks", "FT817", Row("145.00000", "Minus", "0.6.1", "", "", ""), "-", "600", "5", "0",
         "0"},
        {"more digits than a frequency", "FT817", Row("433.00000", "Plus", "99999999999", "", "", ""), "+",
         "5000", "5", "0", "0"},
        {"a plus sign", "FT817", Row("145.00000", "Plus", "+1.6", "", "", ""), "+", "1600", "5", "0", "0"},
        {"simplex keeps the offset", "FT817", Row("145.00000", "Simplex", "1.00000", "", "", ""), "0", "123",
         "5", "0", "0"},
        {"unknown shift keeps the shift", "FT817", Row("145.00000", "Odd", "1.00000", "", "", ""), "-",
         "1000", "5", "0", "0"},
        {"encoder", "FT847", Row("145.00000", "Simplex", "", "", "CTCSS Enc", "88.5"), "0", "123", "8", "1",
         "0"},
        {"tone squelch", "FT817", Row("145.00000", "Simplex", "", "", "CTCSS Enc+Dec", "254.1"), "0", "123",
         "49", "0", "1"},
        {"tone the model lacks is none", "FT847", Row("145.00000", "Simplex", "", "", "CTCSS Enc", "254.1"),
         "0", "123", "0", "0", "0"},
        {"DCS keeps the tone index", "FT817", Row("145.00000", "Simplex", "", "", "DCS", "023"), "0", "123",
         "5", "0", "0"},
    };
    for (const auto& c : cases) {
        GridApp g('.', c.rig);
        g.Load();
        g.Rows({c.row});
        g.t.st.form1.chkOnOff.value = 1;
        TuneTarget& tt = g.t.st.tune;
        // The preset values make kept and overwritten fields look different: 123 surviving a
        // Simplex row means that the offset was not touched.
        tt.TargetShift = QStringLiteral("-");
        tt.TargetOffset = QStringLiteral("123");
        tt.TargetCTCSS = QStringLiteral("5");
        tt.TargetEnc = tt.TargetDec = QStringLiteral("1");
        tt.LastShiftSent = tt.LastOffsetSent = QStringLiteral("x");
        tt.SplitTxMode = QStringLiteral("USB");
        G::SetCurrentCell(g.t.app, 1, 0);
        G::mnuGoTo_Click(g.t.app);
        EXPECT_EQ(tt.TargetFreq, StrToFreq(g.t.app, c.row[1])) << c.what;
        EXPECT_EQ(tt.TargetMode, "FM") << c.what;
        EXPECT_EQ(tt.TargetShift, c.shift) << c.what;
        EXPECT_EQ(tt.TargetOffset, c.offset) << c.what;
        EXPECT_EQ(tt.TargetCTCSS, c.ctcss) << c.what;
        if (c.row[colDecode].isEmpty()) {
            EXPECT_EQ(tt.TargetEnc + tt.TargetDec, "00") << c.what;
        } else {
            EXPECT_EQ(tt.TargetEnc, c.enc) << c.what;
            EXPECT_EQ(tt.TargetDec, c.dec) << c.what;
        }
        // Once emptied, the last sent shift and offset can't match the new targets, and no split
        // mode of an earlier tune lingers.
        EXPECT_EQ(tt.LastShiftSent + tt.LastOffsetSent, "") << c.what;
        EXPECT_EQ(tt.SplitTxMode, "") << c.what;
        EXPECT_TRUE(tt.PendingTune) << c.what;
        EXPECT_FALSE(tt.PendingSplitMemory) << c.what;
        EXPECT_EQ(g.t.st.form1.txtMemoryTag.caption, "Rpt") << c.what;
        EXPECT_EQ(g.t.st.form1.txtMemoryFreq.caption, c.row[1]) << c.what;
    }
}

TEST(GridGoTo, NothingChangesWhileOffOrBusyOrWithoutAFrequency)
{
    const struct {
        const char* what;
        void (*set)(ProgramState&);
        const char* rx;
        QStringList texts;
    } cases[] = {
        {"off", [](ProgramState& s) { s.form1.chkOnOff.value = 0; }, "145.00000", {}},
        {"transmitting", [](ProgramState& s) { s.req.Transmitting = true; }, "145.00000", {}},
        {"scanning", [](ProgramState& s) { s.req.Scanning = true; }, "145.00000", {}},
        {"sweeping", [](ProgramState& s) { s.req.SpectrumRunning = true; }, "145.00000", {}},
        {"empty frequency", [](ProgramState&) {}, "", {"Not a numeric number"}},
        {"an empty memory", [](ProgramState&) {}, "Empty", {"Not a numeric number"}},
    };
    for (const auto& c : cases) {
        GridApp g;
        g.Load();
        g.Rows({Row(c.rx, "Plus", ".60000", "", "", "")});
        g.t.st.form1.chkOnOff.value = 1;
        // Runs after the radio has been marked on, so that the first case can switch it off again.
        c.set(g.t.st);
        G::mnuGoTo_Click(g.t.app);
        EXPECT_FALSE(g.t.st.tune.PendingTune) << c.what;
        // The row asks for Plus, so a target filled only in part would show + here.
        EXPECT_EQ(g.t.st.tune.TargetShift, "0") << c.what;
        EXPECT_EQ(g.t.st.form1.txtMemoryTag.caption, "") << c.what;
        EXPECT_EQ(g.t.prompter.Texts(), c.texts) << c.what;
    }
    // A paused sweep allows it.
    GridApp g;
    g.Load();
    g.t.st.form1.chkOnOff.value = 1;
    // SpectrumRunning stays set during the pause, so the pause flag alone makes the difference to
    // the sweeping case above. The row tuned is the one that Load supplies.
    g.t.st.req.SpectrumRunning = g.t.st.req.SpectrumPaused = true;
    G::mnuGoTo_Click(g.t.app);
    EXPECT_TRUE(g.t.st.tune.PendingTune);
}

// Switched on to a simulated radio, with the grid window loaded.
struct GridRig : test::OffRig {
    // HomeDir is set before Form_Load so that the grid is loaded with the temporary folder in
    // place. Clearing the wire and the boxes at the end drops what switching on produced, and a
    // test can compare from its first command.
    explicit GridRig(RigModelId model) : OffRig(model)
    {
        st.cfg.HomeDir = dir.path();
        G::Form_Load(app);
        SwitchOn();
        ClearWire();
        t.prompter.boxes.clear();
    }
    QTemporaryDir dir;
};

TEST(GridGoToTick, ARowIsTunedByTheNextTickAsABankMemoryWouldBe)
{
    GridRig r(RigModelId::FT817);
    r.st.csvMem.grdMemories.SetRows(2);
    const QStringList row{"1",    "145.50000", "FM",  "Minus", ".60000", "", "CTCSS Enc",
                          "88.5", "Freq",      "Rpt", "Y",     "0",      ""};
    for (int c = 0; c < kMemoryColumns; ++c)
        r.st.csvMem.grdMemories.SetTextMatrix(1, c, row[c]);
    G::SetCurrentCell(r.app, 1, 0);
    G::mnuGoTo_Click(r.app);
    tmrPollInterval_Timer(r.app);
    // Commands alternate with replies, which are marked by <. The row's values can be read in
    // them: 88.5 as 08 85, 145.50000 as 14 55 and the .60000 offset as 00 06. Mode and tone go out
    // before the frequency, shift and offset after it, and then the frequency is read back. Only
    // the first 14 entries are compared, so later polling doesn't matter.
    EXPECT_EQ(r.Wire().mid(0, 14),
              QStringList({"08 00 00 00 07", "< 00", "08 85 00 00 0B", "< 00", "4A 85 00 00 0A", "< 00",
                           "14 55 00 00 01", "< 00", "09 00 00 00 09", "< 00", "00 06 00 00 F9", "< 00",
                           "00 00 00 00 03", "< 14 55 00 00 08"}));
    EXPECT_FALSE(r.st.tune.PendingTune);
    EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
}

TEST(GridGoToTick, ASplitRowTurnsSplitOnAndTunesBothSides)
{
    GridRig r(RigModelId::FT817);
    r.st.form1.chkSplit.value = 1;
    GridCtl& g = r.st.csvMem.grdMemories;
    const QStringList row{"1", "145.00000", "FM", "Split", "145.60000", "FM", "",
                          "",  "Freq",      "",   "Y",     "0",         ""};
    for (int c = 0; c < kMemoryColumns; ++c)
        g.SetTextMatrix(1, c, row[c]);
    G::SetCurrentCell(r.app, 1, 0);
    G::mnuGoTo_Click(r.app);
    const TuneTarget& tt = r.st.tune;
    EXPECT_TRUE(tt.PendingSplitMemory);
    EXPECT_FALSE(tt.PendingTune);
    EXPECT_EQ(r.st.form1.chkSplit.value, 1);
    // Frequencies count in steps of 10 Hz: 145.60000 MHz is 14560000. In a Split row the fifth
    // column holds the full transmit frequency, not an offset as in Plus and Minus rows.
    EXPECT_EQ(tt.SplitTxFreq, 14560000);
    EXPECT_EQ(tt.SplitRxFreq, 14500000);
    EXPECT_EQ(tt.TargetShift, "0");
    tmrPollInterval_Timer(r.app);
    const QStringList wire = r.Wire();
    EXPECT_TRUE(wire.contains("14 56 00 00 01")) << wire.join(' ').toStdString();
    EXPECT_TRUE(wire.contains("14 50 00 00 01")) << wire.join(' ').toStdString();
    EXPECT_FALSE(r.st.tune.PendingSplitMemory);
    // With the box ticked the split itself is switched on by the tick after.
    r.ClearWire();
    tmrPollInterval_Timer(r.app);
    EXPECT_EQ(r.Wire().mid(0, 2), (QStringList{"00 00 00 00 02", "< 00"}));
    EXPECT_TRUE(r.sim->split);
}

TEST(GridGoToTick, ARowWithANegativeOffsetIsNamedByItsMemoryNumberAndNotTuned)
{
    const struct {
        const char* what;
        const char* memory;
        const char* shift;
        // The message names the memory by its trimmed number, 7 for a cell with blanks around it,
        // and falls back to the grid row when the cell is empty or no number, as with A1.
        const char* box;
    } cases[] = {
        {"plus", "12", "Plus", "Memory 12: offset -0.6 is negative - not tuned"},
        {"minus, the number with blanks", " 7 ", "Minus", "Memory 7: offset -0.6 is negative - not tuned"},
        {"an unknown word keeps the minus of the last tune", "3", "Odd",
         "Memory 3: offset -0.6 is negative - not tuned"},
        {"no memory number", "", "Plus", "Grid row 2: offset -0.6 is negative - not tuned"},
        {"a memory cell that is no number", "A1", "Plus", "Grid row 2: offset -0.6 is negative - not tuned"},
    };
    for (const auto& c : cases) {
        GridRig r(RigModelId::FT817);
        // Differs from the 0.6 MHz in the rows, so an offset command that went out would show in
        // the check at the end.
        r.sim->offset = 100000;
        GridCtl& g = r.st.csvMem.grdMemories;
        g.SetRows(3);
        const QStringList row{c.memory, "145.50000", "FM",  c.shift, "-0.6", "", "",
                              "",       "Freq",      "Rpt", "Y",     "0",    ""};
        for (int col = 0; col < kMemoryColumns; ++col)
            g.SetTextMatrix(2, col, row[col]);
        r.st.tune.TargetShift = QStringLiteral("-");
        // A copy, not a reference: it has to keep the values from before the click.
        const TuneTarget before = r.st.tune;
        G::SetCurrentCell(r.app, 2, 0);
        G::mnuGoTo_Click(r.app);
        EXPECT_EQ(r.t.prompter.Texts(), QStringList{c.box}) << c.what;
        EXPECT_FALSE(r.st.tune.PendingTune) << c.what;
        EXPECT_EQ(r.st.tune.TargetFreq, before.TargetFreq) << c.what;
        EXPECT_EQ(r.st.tune.TargetShift + r.st.tune.TargetOffset, before.TargetShift + before.TargetOffset)
            << c.what;
        EXPECT_EQ(r.st.form1.txtMemoryTag.caption, "") << c.what;
        // The next tick polls the radio and tunes nothing.
        tmrPollInterval_Timer(r.app);
        // Just reads appear here, one of the frequency and two of the status, with no tuning
        // command before them.
        EXPECT_EQ(r.Wire(), QStringList({"00 00 00 00 03", "< 14 50 00 00 00", "00 00 00 00 F7", "< FF",
                                         "00 00 00 00 E7", "< 80"}))
            << c.what;
        EXPECT_EQ(r.sim->offset, 100000) << c.what;
        EXPECT_TRUE(r.t.up.messages.isEmpty()) << c.what;
    }
    // Simplex and split rows do not read the offset; a repeater row with a
    // positive one goes out whole, its offset included.
    GridRig r(RigModelId::FT817);
    r.sim->offset = 100000;
    GridCtl& g = r.st.csvMem.grdMemories;
    g.SetRows(4);
    const QList<QStringList> rows{
        {"8", "145.50000", "FM", "Simplex", "-0.6", "", "", "", "Freq", "S", "Y", "0", ""},
        {"9", "145.62500", "FM", "Minus", "+0.6", "", "", "", "Freq", "R", "Y", "0", ""},
        {"10", "145.75000", "FM", "Split", "-0.6", "", "", "", "Freq", "X", "Y", "0", ""},
    };
    for (int i = 0; i < rows.size(); ++i)
        for (int col = 0; col < kMemoryColumns; ++col)
            g.SetTextMatrix(i + 1, col, rows[i][col]);
    QList<QStringList> wires;
    // All three rows run on the same radio, so each wire depends on the one before: the mode
    // command goes out for the first row only, since the next two are FM as well.
    for (int i = 1; i <= 3; ++i) {
        r.ClearWire();
        G::SetCurrentCell(r.app, i, 0);
        G::mnuGoTo_Click(r.app);
        tmrPollInterval_Timer(r.app);
        wires << r.Wire();
    }
    // The tick reads back what it tuned, then polls the status.
    auto polled = [](const char* reply) {
        const QString back = QLatin1String("< ") + QLatin1String(reply);
        return QStringList{"00 00 00 00 03", back,   "00 00 00 00 03", back,
                           "00 00 00 00 F7", "< FF", "00 00 00 00 E7", "< 80"};
    };
    // Simplex and Split both send 89 with opcode 09 where Minus sends 09, and only the Minus row
    // adds the offset command, ending in F9. The Split row, with the split box left alone, sends
    // just its receive frequency.
    EXPECT_EQ(wires,
              (QList<QStringList>{
                  QStringList{"08 00 00 00 07", "< 00", "14 55 00 00 01", "< 00", "8A 00 00 00 0A", "< 00",
                              "89 00 00 00 09", "< 00"} +
                      polled("14 55 00 00 08"),
                  QStringList{"14 56 25 00 01", "< 00", "09 00 00 00 09", "< 00", "00 06 00 00 F9", "< 00"} +
                      polled("14 56 25 00 08"),
                  QStringList{"14 57 50 00 01", "< 00", "89 00 00 00 09", "< 00"} + polled("14 57 50 00 08"),
              }));
    // This is 0.6 MHz in steps of 10 Hz, set by the Minus row; the Split row after it, with -0.6,
    // did not change it.
    EXPECT_EQ(r.sim->offset, 60000);
    EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
}

TEST(GridAddToGrid, TheShownChannelBecomesTheFirstRowWithEveryFilterCleared)
{
    GridApp g;
    g.Load();
    g.Rows({Memory("145.00000", "FM", "A"), Memory("433.00000", "FM", "B", "N")});
    G::RenumberGridRows(g.t.app);
    g.W().chkFilter[0].value = 1;
    g.W().cboShow[0].caption = QStringLiteral("B");
    G::ApplyGridFilters(g.t.app);
    // Group B leaves only the second memory, whose scan is N. The add has to undo this filter, or
    // the other rows would stay hidden.
    ASSERT_FALSE(g.t.st.scan.GridHasScanMemories);
    g.t.st.form1.chkOnOff.value = 1;
    g.t.st.form1.txtVfoA.caption = QStringLiteral("7.050.00");
    g.t.st.rig.FrequencyDisplayText = QStringLiteral("7.050.00");
    g.t.st.form1.txtMode.caption = QStringLiteral(" LSB ");
    g.t.st.form1.lblUTC.caption = QStringLiteral("07:05:09");
    g.t.up.gridLoaded = true;
    g.t.st.main.MemoryGridOpen = true;
    mnuAddToGrid_Click(g.t.app);
    EXPECT_EQ(g.t.up.calls, QStringList{"ShowMemoryGrid"});
    // 7.050.00 on the display becomes 7.05000, the mode loses its blanks, and the time at the end
    // is the one in lblUTC.
    EXPECT_EQ(g.Grid().RowTexts(1), QStringList({"1", "7.05000", "LSB", "Simplex", ".10000", "", "", "",
                                                 "Freq", "", "Y", "0", "2026/12/19 07:05:09"}));
    EXPECT_EQ(g.Column(colMemory), QStringList({"1", "2", "3"}));
    EXPECT_EQ(g.Shown(), QList<int>({1, 2, 3}));
    EXPECT_EQ(g.W().chkFilter[0].value, 0);
    EXPECT_EQ(g.t.store.Get("TARVIK", "Settings", "Filter0"), "0");

    // Refused while nothing has been shown on the display.
    g.t.st.rig.FrequencyDisplayText = QStringLiteral("7.050");
    mnuAddToGrid_Click(g.t.app);
    EXPECT_EQ(g.Grid().Rows(), 4);
}

}  // namespace
}  // namespace tarvik
