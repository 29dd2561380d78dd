#pragma once

#include "rig/App.h"

namespace tarvik {

// The status record, section "CurrentValues" of the program's store, kept for
// other programs to read; nothing in the program reads it back.

// "Status": "Active" after control of the radio is taken, "InActive" after release.
void WriteStatus(App& app, const QString& status);

// Writes "Frequency", "Mode", "Date", "Time", "RigType" and "GotSignal" in that
// order, from one reading of the clock and with no event processed in between,
// so that the store's deferred write never holds half a record.
void SaveCurrentValues(App& app, const QString& frequencyText, const QString& modeText);

}  // namespace tarvik
