#pragma once

#include "rig/App.h"

namespace tarvik {

// Loads the scan range definitions of a set from section "Scanner".
void LoadScanDefinitions(App& app, int scanSet);
// Writes the scan range definitions of a set to section "Scanner".
void SaveScanDefinitions(App& app, int scanSet);

}  // namespace tarvik
