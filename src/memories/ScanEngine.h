#pragma once

#include "rig/App.h"

namespace tarvik {

// The scan engine: the radio steps through the active scan range, the loaded
// bank's flagged slots or the memory grid's flagged rows, one channel per dwell
// of poll ticks, and stops on a channel by the "Stop On" choice. The buttons and
// menus only change the state; the poll tick does the stepping.

// Start, stop or resume, by the caption of cmdStartStopScan.
void cmdStartStopScan_Click(App& app);
// The next source: range, bank, grid, range again. A running scan goes on
// with the new source.
void cmdScanMemOrBank_Click(App& app);
// Holds or releases the scan, whether or not one runs.
void cmdScanHold_Click(App& app);
// The "Scan" menu: each item acts only when the button's caption fits it.
void mnuStart_Click(App& app);
void mnuStop_Click(App& app);
void mnuResume_Click(App& app);
void mnuHold_Click(App& app);

// Ends a running or paused scan as the Stop button does, for the ways out that
// cannot wait for a resume (closing the program, a lost connection).
void StopScan(App& app);

// Ticks per channel at a scan speed: 6 - speed, and one tick for a stored speed
// outside 1 to 5 (the speed menu shows "5 Fastest" then).
int ScanDwellTicksFor(int32_t speed);

// Run by the poll tick while a scan runs and is not held, in this order.
void ScanStep(App& app);
void CheckScanStopOnSignal(App& app);

// The sources' channels. A slot or row counts when it is flagged for scanning
// and its frequency reads as one; First sets TargetFreq and TargetMode, Next
// fills the TuneTarget. False when there is none.
bool FirstBankScanMemory(App& app);
bool NextBankScanMemory(App& app);
bool FirstGridScanMemory(App& app);
bool NextGridScanMemory(App& app);

}  // namespace tarvik
