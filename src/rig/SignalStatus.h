#pragma once

#include "rig/App.h"

namespace tarvik {

// Reads the S-meter once: its level (0 to 31) into pbarSmeter, the receive
// lamps, and the signal decision into SignalPresent, which starts False so that
// a failed reading means no signal. For the FT-920 it also fills the meters
// window while that is shown. A closed port or a reply that is not a reading
// ends the call with nothing changed.
void ReadSignalStatus(App& app);

}  // namespace tarvik
