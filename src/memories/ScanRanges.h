#pragma once

#include "rig/App.h"

namespace tarvik {

// Loads the scan range definitions of a set from section "Scanner".
void LoadScanDefinitions(App& app, int scanSet);
// Writes the scan range definitions of a set to section "Scanner".
void SaveScanDefinitions(App& app, int scanSet);

// The operator chose item cboScanRange.listIndex of the scan-range box: a
// defined range becomes the active one and is remembered as "LastScanRange".
void cboScanRange_Click(App& app);

// The TuneTarget's tone and repeater fields from definition d (0 to 19).
void TakeRangeToneAndShift(App& app, int d);

// A range scan may start: a definition is active, and its start, stop and step
// are usable frequencies (a stop below the start is allowed).
bool RangeScanReady(const ScanState& scan);

// A scan step text as a Frequency: with the decimal mark it is MHz-style text
// read as kHz ("12.5" gives 1250), without it kHz ("25" gives 2500); -1 when
// it is no number.
Frequency ScanStepFromText(App& app, const QString& step, bool quiet);

}  // namespace tarvik
