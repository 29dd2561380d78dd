#pragma once

#include "rig/App.h"

namespace tarvik {

// Sends the mode of the mode button RequestedModeIndex, whatever LastModeSent
// holds; run by the poll tick for PendingModeChange.
void SetRigMode(App& app);

}  // namespace tarvik
