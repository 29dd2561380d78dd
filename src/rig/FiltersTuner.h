#pragma once

#include "rig/App.h"

namespace tarvik {

// The FT-1000MP's IF filter buttons and the FT-920's antenna tuner. Poll-loop
// actions: each clears its request first and sends one frame, only to its model.
void SelectFT1000MPFilter455(App& app);
void SelectFT1000MPFilter82(App& app);
void ToggleFT920Tuner(App& app);
// Starts a tune cycle, which transmits.
void StartFT920Tune(App& app);

}  // namespace tarvik
