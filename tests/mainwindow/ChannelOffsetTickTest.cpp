#include "grid/GridFilters.h"
#include "grid/GridGoTo.h"
#include "grid/MemoryRecord.h"
#include "mainwindow/PollTick.h"
#include "memories/BankControls.h"
#include "memories/Notes.h"
#include "memories/ScanEngine.h"
#include "memories/ScanRanges.h"
#include "rig/RigModel.h"
#include "support/RigFixture.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::OffRig;

namespace {

// Switched on to a simulated radio whose offset is 1 MHz, so that an offset
// left over shows; the wire, boxes and messages cleared.
struct OffsetRig : OffRig {
    explicit OffsetRig(RigModelId model = RigModelId::FT817) : OffRig(model)
    {
        SwitchOn();
        sim->offset = 100000;
        ClearWire();
        t.prompter.boxes.clear();
        t.up.messages.clear();
    }
    // A grid row on 145.500 MHz, "Minus" unless said, its "Memory" cell 7.
    QStringList GridRow(const char* offset, const char* shift = "Minus", const char* mode = "FM") const
    {
        return {"7", "145.50000", mode, shift, offset, "", "", "", "Freq", "Rpt", "Y", "0", ""};
    }
    void Tick() { tmrPollInterval_Timer(app); }
};

// Each source puts a channel on 145.500 MHz, FM, shift minus, with this offset
// as the source keeps it (kHz in banks, notes and ranges, MHz in the grid),
// and the tick that follows tunes it.
void BankSlot(OffsetRig& r, const char* offset)
{
    r.st.banks.Slots[2] = {"N", "Rpt", "145.50000", "FM", "0", "00", "-", "Y", offset};
    lblStore_Click(r.app, 2);
    r.Tick();
}

void NotedChannel(OffsetRig& r, const char* offset)
{
    r.st.form1.txtVfoA.caption = "145.500.00";
    r.st.form1.txtMode.caption = "FM";
    r.st.tune.TargetShift = "-";
    r.st.tune.TargetOffset = offset;
    cmdNoteFreq_Click(r.app);
    cmdNoteLast_Click(r.app);
    r.Tick();
}

void ScanRange(OffsetRig& r, const char* offset)
{
    const char* fields[] = {"Start", "Stop", "Step", "Mode",  "Desc",
                            "CTCSS", "Enc",  "Dec",  "Shift", "Offset"};
    const QStringList range{"145.50000", "145.55000", "25", "FM", "2m rpt", "0", "0", "0", "-", offset};
    for (int f = 0; f < 10; ++f)
        r.t.store.Set("TARVIK", "Scanner", QStringLiteral("Scan0%1%2").arg(fields[f]).arg(2), range[f]);
    r.t.store.Set("TARVIK", "Settings", "LastScanRange", "2");
    LoadScanDefinitions(r.app, 0);
    cmdStartStopScan_Click(r.app);
    r.Tick();
}

void GridScan(OffsetRig& r, const char* offset)
{
    r.t.up.gridRows = {{"Memory", "RX Freq"}, r.GridRow(offset)};
    r.st.scan.GridHasScanMemories = true;
    cmdScanMemOrBank_Click(r.app);
    cmdScanMemOrBank_Click(r.app);
    cmdStartStopScan_Click(r.app);
    r.Tick();
}

void GridGoTo(OffsetRig& r, const char* offset)
{
    GridCtl& g = r.st.csvMem.grdMemories;
    g.SetCols(kMemoryColumns);
    g.SetRows(2);
    const QStringList row = r.GridRow(offset);
    for (int c = 0; c < kMemoryColumns; ++c)
        g.SetTextMatrix(1, c, row[c]);
    frmCsvMem::SetCurrentCell(r.app, 1, 0);
    frmCsvMem::mnuGoTo_Click(r.app);
    r.Tick();
}

// The status poll of a tick that tunes nothing, the radio on 145.000 MHz LSB.
const QStringList kIdle{"00 00 00 00 03", "< 14 50 00 00 00", "00 00 00 00 F7",
                        "< FF",           "00 00 00 00 E7",   "< 80"};
// A tune to 145.500 MHz FM without a tone, then the shift minus.
const QStringList kMinus{"08 00 00 00 07", "< 00", "14 55 00 00 01", "< 00",
                         "8A 00 00 00 0A", "< 00", "09 00 00 00 09", "< 00"};
// The read-back after a tune, then the status poll.
const QStringList kTunedPoll{"00 00 00 00 03", "< 14 55 00 00 08",
                             "00 00 00 00 03", "< 14 55 00 00 08",
                             "00 00 00 00 F7", "< FF",
                             "00 00 00 00 E7", "< 80"};

QStringList Offset(const char* bcd)
{
    return {QStringLiteral("%1 F9").arg(QLatin1String(bcd)), "< 00"};
}

}  // namespace

// A negative or unreadable offset from any source: nothing is tuned with the
// offset the radio had. A single recall says so in a box, a scan in the
// message list; an offset of 0 goes out like any other.
TEST(ChannelOffsetTick, EverySourceTreatsANegativeOrUnreadableOffsetAlike)
{
    // The range scan's first tick also makes its first step.
    const QStringList rangeStep{"00 00 00 00 F7", "< FF", "14 55 25 00 01", "< 00", "00 00 00 00 E7", "< 80"};
    const QStringList rangeReadBack{"00 00 00 00 03", "< 14 55 00 00 08"};
    // A grid of one row tunes it again.
    const QStringList gridStep{"00 00 00 00 03", "< 14 55 00 00 08",
                               "00 00 00 00 F7", "< FF",
                               "14 55 00 00 01", "< 00",
                               "00 00 00 00 E7", "< 80"};
    const struct {
        const char* source;
        void (*put)(OffsetRig&, const char*);
        const char* offset;
        QStringList wire;
        Frequency radioOffset;  // 10 Hz units
        QStringList boxes;
        QStringList messages;
    } cases[] = {
        {"bank slot",
         BankSlot,
         "-0.6",
         kIdle,
         100000,
         {"Bank 1 M3: offset -0.6 is negative - not tuned"},
         {}},
        {"bank slot",
         BankSlot,
         "abc",
         kIdle,
         100000,
         {"Bank 1 M3: offset abc is not a number - not tuned"},
         {}},
        {"bank slot", BankSlot, "0", kMinus + Offset("00 00 00 00") + kTunedPoll, 0, {}, {}},
        {"bank slot", BankSlot, "0.6", kMinus + Offset("00 00 01 00") + kTunedPoll, 100, {}, {}},
        {"noted channel",
         NotedChannel,
         "-0.6",
         kIdle,
         100000,
         {"Noted channel 1: offset -0.6 is negative - not tuned"},
         {}},
        {"noted channel",
         NotedChannel,
         "abc",
         kIdle,
         100000,
         {"Noted channel 1: offset abc is not a number - not tuned"},
         {}},
        {"noted channel", NotedChannel, "0", kMinus + Offset("00 00 00 00") + kTunedPoll, 0, {}, {}},
        {"noted channel", NotedChannel, "0.6", kMinus + Offset("00 00 01 00") + kTunedPoll, 100, {}, {}},
        {"scan range",
         ScanRange,
         "-0.6",
         kIdle,
         100000,
         {"Select a valid scan range first"},
         {"Scan range 3 (2m rpt): offset -0.6 is negative - not scanned"}},
        {"scan range",
         ScanRange,
         "abc",
         kIdle,
         100000,
         {"Select a valid scan range first"},
         {"Scan range 3 (2m rpt): offset abc is not a number - not scanned"}},
        {"scan range", ScanRange, "0", kMinus + Offset("00 00 00 00") + rangeReadBack + rangeStep, 0, {}, {}},
        {"scan range",
         ScanRange,
         "0.6",
         kMinus + Offset("00 00 01 00") + rangeReadBack + rangeStep,
         100,
         {},
         {}},
        {"grid row scan",
         GridScan,
         "-0.6",
         kIdle,
         100000,
         {"No CSV memories found to scan"},
         {"Memory 7: offset -0.6 is negative - not scanned"}},
        // An offset that is no number is the band's in the grid.
        {"grid row scan", GridScan, "abc", kMinus + Offset("00 06 00 00") + gridStep, 60000, {}, {}},
        {"grid row scan", GridScan, "0", kMinus + Offset("00 00 00 00") + gridStep, 0, {}, {}},
        {"grid row scan", GridScan, "0.6", kMinus + Offset("00 06 00 00") + gridStep, 60000, {}, {}},
        {"grid GoTo", GridGoTo, "-0.6", kIdle, 100000, {"Memory 7: offset -0.6 is negative - not tuned"}, {}},
        {"grid GoTo", GridGoTo, "abc", kMinus + Offset("00 06 00 00") + kTunedPoll, 60000, {}, {}},
        {"grid GoTo", GridGoTo, "0", kMinus + Offset("00 00 00 00") + kTunedPoll, 0, {}, {}},
        {"grid GoTo", GridGoTo, "0.6", kMinus + Offset("00 06 00 00") + kTunedPoll, 60000, {}, {}},
    };
    for (const auto& c : cases) {
        OffsetRig r;
        c.put(r, c.offset);
        const std::string what = std::string(c.source) + " " + c.offset;
        EXPECT_EQ(r.Wire(), c.wire) << what;
        EXPECT_EQ(r.sim->offset, c.radioOffset) << what;
        EXPECT_EQ(r.t.prompter.Texts(), c.boxes) << what;
        EXPECT_EQ(r.t.up.messages, c.messages) << what;
    }
}

// Only a Plus or Minus shift takes an offset, and only on a model with an
// offset command (the FT-450's in FM): elsewhere whatever the offset says
// blocks nothing.
TEST(ChannelOffsetTick, AnOffsetBlocksOnlyWhereItWouldGoOut)
{
    const struct {
        RigModelId model;
        const char* mode;
        const char* shift;
        const char* offset;
        QStringList box;  // none: tuned
    } cases[] = {
        {RigModelId::FT920, "FM", "-", "-0.6", {}},
        {RigModelId::FT1000MP, "FM", "+", "abc", {}},
        {RigModelId::FRG100, "FM", "-", "-0.6", {}},
        {RigModelId::VR5000, "FM", "+", "abc", {}},
        {RigModelId::FT450, "USB", "-", "-0.6", {}},
        {RigModelId::FT450, "FMN", "-", "-0.6", {"Bank 1 M1: offset -0.6 is negative - not tuned"}},
        {RigModelId::FT450, "FM", "+", "99949", {}},
        {RigModelId::FT450, "FM", "+", "99950", {"Bank 1 M1: offset 99950 is too large - not tuned"}},
        {RigModelId::FT847, "FM", "+", "abc", {"Bank 1 M1: offset abc is not a number - not tuned"}},
        {RigModelId::FT897, "USB", "-", "1000000", {"Bank 1 M1: offset 1000000 is too large - not tuned"}},
        {RigModelId::FT817, "FM", "-", " ", {"Bank 1 M1: offset is empty - not tuned"}},
        {RigModelId::FT817, "FM", "-", "-0.4", {}},
        {RigModelId::FT817, "FM", "0", "abc", {}},
        {RigModelId::FT817, "FM", "0", "-0.6", {}},
    };
    for (const auto& c : cases) {
        OffsetRig r(c.model);
        r.st.banks.Slots[0] = {"N", "Rpt", "29.62000", c.mode, "0", "00", c.shift, "Y", c.offset};
        lblStore_Click(r.app, 0);
        const std::string what = std::string(ModelOf(c.model).name) + " " + c.mode + " " + c.shift + c.offset;
        EXPECT_EQ(r.t.prompter.Texts(), c.box) << what;
        EXPECT_EQ(r.st.tune.PendingTune, c.box.isEmpty()) << what;
        EXPECT_EQ(r.st.form1.txtMemoryTag.caption, c.box.isEmpty() ? "Rpt" : "") << what;
    }
    // GoTo reads the grid's offset in MHz: a negative one is the band's where
    // no offset goes out.
    const struct {
        RigModelId model;
        const char* mode;
        QStringList box;
        const char* offset;
    } rows[] = {
        {RigModelId::FT920, "FM", {}, "600"},
        {RigModelId::FT450, "USB", {}, "600"},
        {RigModelId::FT450, "FM", {"Memory 7: offset -0.6 is negative - not tuned"}, "123"},
        {RigModelId::FT847, "FM", {"Memory 7: offset -0.6 is negative - not tuned"}, "123"},
    };
    for (const auto& c : rows) {
        OffsetRig r(c.model);
        r.st.tune.TargetOffset = "123";
        GridCtl& g = r.st.csvMem.grdMemories;
        g.SetCols(kMemoryColumns);
        g.SetRows(2);
        const QStringList row = r.GridRow("-0.6", "Minus", c.mode);
        for (int col = 0; col < kMemoryColumns; ++col)
            g.SetTextMatrix(1, col, row[col]);
        frmCsvMem::SetCurrentCell(r.app, 1, 0);
        frmCsvMem::mnuGoTo_Click(r.app);
        const std::string what = std::string(ModelOf(c.model).name) + " " + c.mode;
        EXPECT_EQ(r.t.prompter.Texts(), c.box) << what;
        EXPECT_EQ(r.st.tune.PendingTune, c.box.isEmpty()) << what;
        EXPECT_EQ(r.st.tune.TargetOffset, c.offset) << what;
    }
}
