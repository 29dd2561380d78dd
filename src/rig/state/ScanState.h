#pragma once

#include "rig/state/TuneTarget.h"

#include <QString>
#include <array>
#include <cstdint>

namespace tarvik {

inline constexpr int kScanRanges = 20;

// The 20 scan range definitions, the active range and the scan engine's state.
struct ScanState {
    // A mouse button is held on the spectrum plot, and whether it is the right one.
    bool SpectrumMouseHeld = false;
    bool SpectrumRightDrag = false;

    // Definition i is number i + 1 in messages; "Empty" in Desc marks a free one.
    std::array<QString, kScanRanges> ScanRangeStart;  // MHz
    std::array<QString, kScanRanges> ScanRangeStop;
    std::array<QString, kScanRanges> ScanRangeStep;  // kHz as typed
    std::array<QString, kScanRanges> ScanRangeMode;
    std::array<QString, kScanRanges> ScanRangeDesc;
    std::array<QString, kScanRanges> ScanRangeCTCSS;
    std::array<QString, kScanRanges> ScanRangeEnc;
    std::array<QString, kScanRanges> ScanRangeDec;
    std::array<QString, kScanRanges> ScanRangeShift;
    std::array<QString, kScanRanges> ScanRangeOffset;

    // The active scan range.
    Frequency ScanStartFreq = 0;
    Frequency ScanStopFreq = 0;
    Frequency ScanStepSize = 0;
    QString ScanMode;
    int CurrentScanRange = 0;  // stored as "LastScanRange"
    // The definition whose fields a range scan takes: the one made active, which
    // loading may find below CurrentScanRange; -1 while none is.
    int ActiveScanDefinition = -1;

    bool ScanResumed = false;
    bool ScanSourceRange = true;  // the scan runs over a range, not memories

    int SpectrumScaleWidth = 1;      // point count of the spectrum plot
    Frequency SpectrumStepSize = 1;  // 10 Hz units

    bool ScanHold = false;  // held by the operator: the tick polls instead of stepping
    // The current sweep, and a click on its plot that the status poll tunes to.
    Frequency SpectrumStart = 0;
    Frequency SpectrumWidth = 0;
    Frequency SpectrumClickFreq = 0;
    bool PendingSpectrumTune = false;

    // The scan engine; Scanning itself is a busy flag of Requests.
    bool ScanPaused = false;  // stopped on a channel by the "Stop On" rule
    bool ScanSourceBank = false;
    bool ScanSourceGrid = false;
    int ScanBankSlot = 0;         // bank slot tuned last by the bank scan
    int ScanGridRow = 0;          // grid row tuned last by the grid scan; row 0 holds the headings
    int ScanDwellCount = 0;       // ticks counted on the current channel
    int ScanDwellTicks = 1;       // ticks per channel
    uint32_t ScanResumeTime = 0;  // clock time after which a paused scan resumes
    // A memory-grid row that the filters show has "Y" in its Scan column; set
    // by the grid's filters, False while the grid window is closed.
    bool GridHasScanMemories = false;
};

}  // namespace tarvik
