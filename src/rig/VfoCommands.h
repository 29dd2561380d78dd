#pragma once

#include "rig/App.h"

namespace tarvik {

// The two VFOs (the VR-5000's main and sub receivers) and split operation.
// Poll-loop actions: each clears its own request flag.

// Switches to the other VFO. Refused while transmitting, scanning or sweeping
// unpaused: the radio would change its transmit VFO under the operator.
void ToggleVfo(App& app);
// Puts the shown frequency and mode on the other VFO (the FT-450: B = A).
void EqualiseVfos(App& app);
// The VR-5000's sub receiver off, back to the main receiver's channel.
void SwitchOffVfoB(App& app);
// Split on or off as chkSplit shows.
void SetSplit(App& app);
// A split memory: the transmit pair on VFO B, the receive pair on VFO A, then
// split on in the next tick. Both frequencies are checked before anything goes out.
void SetSplitFrequencies(App& app);
// Selects RequestedVfo; false when the FT-817 family's memory read failed, and
// for a model without VFOs to select.
bool SelectVfo(App& app);

}  // namespace tarvik
