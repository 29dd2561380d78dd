/*
 * Keeps the scan range definitions as texts in ScanState, moves them to and from the settings
 * store, and turns one of them into the numbers a range scan runs on. Loading fills the text
 * arrays first, then makes the remembered definition active, or the first one in use when the
 * remembered index is 0. A click in the range box does the same for the chosen item. Both leave
 * start, stop, step and mode in ScanState, where RangeScanReady tests the numbers before a scan
 * starts or steps, so a text that did not parse blocks the scan.
 */
#include "memories/ScanRanges.h"

#include "rig/FreqConvert.h"
#include "rig/SettingsCommit.h"
#include "rig/SettingsReader.h"

namespace tarvik {

namespace {

using RangeArray = std::array<QString, kScanRanges> ScanState::*;

// The fields of a definition in the order they are read and written.
const struct {
    // Part of the stored key: with a changed word, definitions already saved are no longer found.
    const char* key;
    RangeArray array;
    // Read when the key is missing. "Empty" as the description is what marks a definition as free.
    const char* fallback;
} kFields[] = {
    {"Start", &ScanState::ScanRangeStart, ""},    {"Stop", &ScanState::ScanRangeStop, ""},
    {"Step", &ScanState::ScanRangeStep, ""},      {"Mode", &ScanState::ScanRangeMode, ""},
    {"Desc", &ScanState::ScanRangeDesc, "Empty"}, {"CTCSS", &ScanState::ScanRangeCTCSS, ""},
    {"Enc", &ScanState::ScanRangeEnc, "0"},       {"Dec", &ScanState::ScanRangeDec, "0"},
    {"Shift", &ScanState::ScanRangeShift, "0"},   {"Offset", &ScanState::ScanRangeOffset, "600"},
};

const QString kScanner = QStringLiteral("Scanner");
const QString kEmpty = QStringLiteral("Empty");

// "Scan0Desc12": set, field, definition index.
QString RangeKey(int scanSet, const char* field, int index)
{
    return QStringLiteral("Scan%1%2%3").arg(scanSet).arg(QString::fromLatin1(field)).arg(index);
}

void Report(App& app, const char* what, int definition)
{
    app.pf.prompter->MsgBox(QStringLiteral("The Scan %1 frequency is not valid in scan definition %2")
                                .arg(QString::fromLatin1(what))
                                .arg(definition),
                            MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
}

}  // namespace

Frequency ScanStepFromText(App& app, const QString& step, bool quiet)
{
    const Frequency f = StrToFreq(app, step, quiet);
    // The -1 must leave before the division, which would round it to 0 and hide the failure. With
    // the mark, "6.25" is read as 6.25 MHz, 625000 in units of 10 Hz, and gives 625, which is 6.25
    // kHz. A tiny step can still round to 0: "0.005" is read as 500, and the half goes to the even
    // number.
    if (f == -1 || !step.contains(app.st.app.DecimalSeparator))
        return f;
    return static_cast<Frequency>(DivRoundHalfEven(f, 1000));
}

void LoadScanDefinitions(App& app, int scanSet)
{
    ScanState& scan = app.st.scan;
    Ctl& box = app.st.form1.cboScanRange;
    box.items.clear();
    for (int i = 0; i < kScanRanges; ++i) {
        for (const auto& field : kFields) {
            (scan.*field.array)[i] =
                app.pf.store->Read(app.st.app.AppName, kScanner, RangeKey(scanSet, field.key, i),
                                   QString::fromLatin1(field.fallback));
            // Free definitions get an item too, so that the box's listIndex is the definition
            // index.
            if (field.array == &ScanState::ScanRangeDesc)
                box.items << scan.ScanRangeDesc[i];
        }
    }
    // This comes before any parsing, because ScanStepFromText chooses between MHz and kHz by
    // looking for the current decimal mark in the text.
    for (int i = 0; i < kScanRanges; ++i) {
        scan.ScanRangeStart[i] = FixDecimalMark(app, scan.ScanRangeStart[i]);
        scan.ScanRangeStop[i] = FixDecimalMark(app, scan.ScanRangeStop[i]);
        scan.ScanRangeStep[i] = FixDecimalMark(app, scan.ScanRangeStep[i]);
    }
    box.listIndex = -1;

    // Text that is no whole number reads as 0, as a missing key does.
    scan.CurrentScanRange =
        WholeNumber(ReadSettingText(app, QStringLiteral("LastScanRange"), QStringLiteral("0"))).value_or(0);
    int d = scan.CurrentScanRange;
    // Index 0 also stands for nothing remembered, so the search moves on to the first definition
    // in use. With 0 and 1 free, d becomes 2 while CurrentScanRange stays 0. Another remembered
    // index is taken as it stands.
    if (d == 0) {
        while (d < kScanRanges && scan.ScanRangeDesc[d] == kEmpty)
            ++d;
    }
    // d equals kScanRanges here when all definitions are free. The active definition and its
    // numbers then stay as they were.
    if (d < 0 || d >= kScanRanges) {
        box.caption = kEmpty;
        return;
    }
    box.caption = scan.ScanRangeDesc[d];
    scan.ActiveScanDefinition = d;
    scan.ScanStartFreq = StrToFreq(app, scan.ScanRangeStart[d], true);
    if (scan.ScanStartFreq == -1)
        Report(app, "Start", d + 1);
    scan.ScanStopFreq = StrToFreq(app, scan.ScanRangeStop[d], true);
    if (scan.ScanStopFreq == -1)
        Report(app, "Stop", d + 1);
    scan.ScanStepSize = ScanStepFromText(app, scan.ScanRangeStep[d], true);
    // Tested against 1 and not -1, since a step of 0 is a number but would keep the scan on one
    // frequency.
    if (scan.ScanStepSize < 1)
        Report(app, "Step", d + 1);
    scan.ScanMode = scan.ScanRangeMode[d];
    // The tone fields are not taken here; they follow when a range scan begins or the operator
    // picks a range.
    app.st.tune.TargetShift = scan.ScanRangeShift[d];
    app.st.tune.TargetOffset = scan.ScanRangeOffset[d];
}

void SaveScanDefinitions(App& app, int scanSet)
{
    for (int i = 0; i < kScanRanges; ++i) {
        for (const auto& field : kFields)
            app.pf.store->Write(app.st.app.AppName, kScanner, RangeKey(scanSet, field.key, i),
                                (app.st.scan.*field.array)[i]);
    }
    CommitSettings(app);
}

void cboScanRange_Click(App& app)
{
    ScanState& scan = app.st.scan;
    Form1Controls& form = app.st.form1;
    if (app.st.req.SpectrumRunning)
        return;
    const int d = form.cboScanRange.listIndex;
    if (d < 0 || d >= kScanRanges)
        return;
    // Set before the test for a free definition, so the settings dialog opens at a free choice
    // too, while the active range and the stored "LastScanRange" stay unchanged.
    scan.CurrentScanRange = d;
    if (scan.ScanRangeDesc[d] == kEmpty)
        return;
    scan.ScanStartFreq = StrToFreq(app, scan.ScanRangeStart[d]);
    scan.ScanStopFreq = StrToFreq(app, scan.ScanRangeStop[d]);
    scan.ScanStepSize = ScanStepFromText(app, scan.ScanRangeStep[d], false);
    scan.ScanMode = scan.ScanRangeMode[d];
    TakeRangeToneAndShift(app, d);
    // Made active even if a text failed to parse; the -1 left in its number makes RangeScanReady
    // refuse the scan.
    scan.ActiveScanDefinition = d;
    app.pf.store->Write(app.st.app.AppName, QStringLiteral("Settings"), QStringLiteral("LastScanRange"),
                        QString::number(d));
    CommitSettings(app);
    if (form.cmdStartStopScan.enabled)
        ++form.cmdStartStopScan.focusSerial;
}

void TakeRangeToneAndShift(App& app, int d)
{
    const ScanState& scan = app.st.scan;
    TuneTarget& tt = app.st.tune;
    tt.TargetShift = scan.ScanRangeShift[d];
    tt.TargetOffset = scan.ScanRangeOffset[d];
    tt.TargetCTCSS = scan.ScanRangeCTCSS[d];
    tt.TargetEnc = scan.ScanRangeEnc[d];
    tt.TargetDec = scan.ScanRangeDec[d];
}

bool RangeScanReady(const ScanState& scan)
{
    // The lower limit of 1 turns away both 0 and the -1 of a failed parse. With a stop below the
    // start, StepRange finds each next frequency out of range and tunes the start again.
    return scan.ActiveScanDefinition >= 0 && scan.ActiveScanDefinition < kScanRanges &&
           scan.ScanStartFreq >= 1 && scan.ScanStopFreq >= 1 && scan.ScanStepSize >= 1;
}

}  // namespace tarvik
