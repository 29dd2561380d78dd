#pragma once

#include "platform/Control.h"
#include "state/TuneTarget.h"

#include <QString>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace tarvik {

inline constexpr int kScanRanges = 20;

// One point of the spectrum plot: the vertical line from (column, 32) up to
// (column, 32 - level) in the plot's user scale.
struct SpectrumLine {
    int column = 0;
    int level = 0;
    Colour colour;
    friend bool operator==(const SpectrumLine&, const SpectrumLine&) = default;
};

// What the plot picSpectrum shows; its background is picSpectrum.back.
struct SpectrumPlot {
    int scaleWidth = 100;  // user scale: one unit a sweep point while a sweep runs
    int scaleHeight = 32;
    Colour drawColour{128, 255, 255};
    int lineWidth = 3;  // pixels
    std::vector<SpectrumLine> lines;
    int revision = 0;  // raised on every change, so that the plot repaints
};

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
    // Bank slots (bank x 12 + slot) and grid rows whose frequency is no number,
    // grid rows whose repeater offset is negative and bank slots whose offset
    // cannot go out with their shift, named in the message list once in this scan.
    std::set<int> ScanUnreadableSlots;
    std::set<int> ScanUnreadableRows;
    std::set<int> ScanUnreadableOffsets;
    std::set<int> ScanBadSlotOffsets;
    // A memory-grid row that the filters show has "Y" in its Scan column; set
    // by the grid's filters, False while the grid window is closed.
    bool GridHasScanMemories = false;

    // The band spectrum sweep.
    Frequency SpectrumEnd = 0;
    int SpectrumPointCount = 0;  // steps across the plot; columns 0 to this
    int SpectrumColumn = 0;      // plot column of the next point
    bool SpectrumFirstPass = true;
    bool SpectrumButtonDown = false;  // pressed on the plot; also cleared by Resume and a start
    SpectrumPlot Plot;
    // The main window's mouse state over the plot: the shift keys at the press
    // (1 Shift, 2 Ctrl, 4 Alt), the last X of each button, the move handler running.
    int SpectrumPressShift = 0;
    double SpectrumRightX = 0;
    double SpectrumLeftX = 0;
    bool SpectrumMoveBusy = false;
};

}  // namespace tarvik
