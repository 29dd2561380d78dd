#include "grid/GridGoTo.h"

#include "grid/GridFilters.h"
#include "grid/GridSettings.h"
#include "grid/MemoryRecord.h"
#include "rig/ChannelTune.h"
#include "rig/FreqConvert.h"

namespace tarvik {

namespace {

bool Busy(const App& app)
{
    return app.st.req.Transmitting || app.st.req.Scanning || SweepRunningUnpaused(app);
}

// MHz text to whole kHz; nothing when it is no number.
std::optional<int64_t> Khz(const App& app, const QString& mhzText)
{
    const QChar mark = app.st.app.DecimalSeparator;
    QString t = mhzText.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // An offset is MHz: text without a mark is whole MHz.
    if (!t.contains(mark))
        t += mark + QStringLiteral("0");
    const auto f = FreqFromText(mark, t);
    if (!f)
        return std::nullopt;
    return DivRoundHalfEven(*f, 100);
}

}  // namespace

namespace frmCsvMem {

void mnuGoTo_Click(App& app)
{
    if (!app.st.form1.chkOnOff.Checked() || Busy(app))
        return;
    const GridCtl& g = app.st.csvMem.grdMemories;
    const int r = g.row;
    if (r < 1 || r >= g.Rows())
        return;
    auto cell = [&](int c) { return g.TextMatrix(r, c); };
    const QString shift = cell(colShift);
    // A row whose frequency reads as none tunes nothing: half a target would
    // still send its mode, shift and tone.
    const Frequency rx = StrToFreq(app, cell(colRxFreq));
    if (rx < 1)
        return;
    const bool split = shift == QLatin1String("Split") && !cell(colTxMode).isEmpty();
    const Frequency tx = split ? StrToFreq(app, cell(colTxFreq)) : 0;
    if (split && tx < 1)
        return;

    TuneTarget& tt = app.st.tune;
    // Any other shift word keeps the shift of the last tune.
    QString targetShift = tt.TargetShift;
    if (shift == QLatin1String("Simplex") || shift == QLatin1String("Split"))
        targetShift = QStringLiteral("0");
    else if (shift == QLatin1String("Plus"))
        targetShift = QStringLiteral("+");
    else if (shift == QLatin1String("Minus"))
        targetShift = QStringLiteral("-");
    const bool repeater = targetShift == QLatin1String("+") || targetShift == QLatin1String("-");
    std::optional<int64_t> offset = repeater ? Khz(app, cell(colTxFreq)) : std::nullopt;
    // A negative offset would send the shift and leave the radio's old offset:
    // the row is not tuned, as one whose frequency is unreadable. A model that
    // takes no offset is tuned all the same.
    if (offset && *offset < 0 && ChannelSendsOffset(app, targetShift, cell(colRxMode))) {
        Tell(app, OffsetFaultMessage(GridMemoryName(cell(colMemory), r), cell(colTxFreq),
                                     OffsetFault::Negative, QStringLiteral("not tuned")));
        return;
    }

    tt.TargetFreq = rx;
    tt.TargetMode = cell(colRxMode);
    tt.SplitTxMode.clear();
    tt.TargetShift = targetShift;
    if (split) {
        tt.SplitTxFreq = tx;
        tt.SplitTxMode = cell(colTxMode);
        tt.SplitRxFreq = tt.TargetFreq;
        tt.SplitRxMode = tt.TargetMode;
    }
    if (repeater) {
        if (!offset || *offset < 0 || *offset > 7600)
            offset = Khz(app, DefaultRepeaterOffset(app, tt.TargetFreq));
        tt.TargetOffset = QString::number(offset.value_or(0));
    }
    const QString decode = cell(colDecode);
    const std::optional<int> tone =
        decode.left(3) == QLatin1String("CTC") ? GridToneIndex(app, cell(colTone)) : std::nullopt;
    if (tone) {
        const bool squelch = decode.right(3) == QLatin1String("Dec");
        tt.TargetEnc = squelch ? QStringLiteral("0") : QStringLiteral("1");
        tt.TargetDec = squelch ? QStringLiteral("1") : QStringLiteral("0");
        tt.TargetCTCSS = QString::number(*tone);
    } else if (decode.left(3) == QLatin1String("CTC")) {
        // A tone the model lacks is none: never the first of its list.
        tt.TargetEnc = tt.TargetDec = tt.TargetCTCSS = QStringLiteral("0");
    } else {
        tt.TargetEnc = QStringLiteral("0");
        tt.TargetDec = QStringLiteral("0");
    }
    tt.LastShiftSent.clear();
    tt.LastOffsetSent.clear();
    if (tt.SplitTxMode.isEmpty()) {
        Ctl& box = app.st.form1.chkSplit;
        if (box.value != 0) {
            box.value = 0;
            app.up.chkSplit_Click();
        }
        tt.PendingTune = true;
    } else {
        tt.PendingSplitMemory = true;
    }
    app.st.form1.txtMemoryTag.caption = cell(colName);
    app.st.form1.txtMemoryFreq.caption = cell(colRxFreq);
}

}  // namespace frmCsvMem

void mnuAddToGrid_Click(App& app)
{
    if (!app.st.form1.chkOnOff.Checked() || Busy(app) || app.st.rig.FrequencyDisplayText.size() < 7)
        return;
    CsvMemControls& w = app.st.csvMem;
    if (!app.st.scan.GridHasScanMemories)
        app.up.ShowMemoryGrid();
    if (!app.st.main.MemoryGridOpen)
        return;
    bool changed = false;
    for (int k : {0, 1, 3, 4})
        changed = frmCsvMem::SetFilter(app, k, false) || changed;
    if (changed)
        frmCsvMem::ApplyGridFilters(app);
    GridCtl& g = w.grdMemories;
    g.AddItem(1);
    frmCsvMem::RenumberGridRows(app);
    const QString rx = DisplayedFrequencyText(app);
    const QDateTime now = app.pf.clock->LocalNow();
    const QStringList row{
        QString(),
        rx,
        app.st.form1.txtMode.caption.trimmed(),
        QStringLiteral("Simplex"),
        DefaultRepeaterOffset(app, StrToFreq(app, rx)),
        QString(),
        QString(),
        QString(),
        QStringLiteral("Freq"),
        QString(),
        QStringLiteral("Y"),
        QStringLiteral("0"),
        now.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') + app.st.form1.lblUTC.caption};
    for (int c = colRxFreq; c < kMemoryColumns; ++c)
        g.SetTextMatrix(1, c, row[c]);
}

}  // namespace tarvik
