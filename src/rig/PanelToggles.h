#pragma once

#include "rig/App.h"

namespace tarvik {

// The FT-857 and FT-897 front-panel functions kept in the radio's memory, the
// FT-450's noise blanker and the FT-817's AGC. Poll-loop actions: each clears
// its request at entry and raises it again when the memory read failed, so the
// next tick tries again; nothing is written from a read that failed.
void ToggleProcessor(App& app);
void ToggleNoiseBlanker(App& app);
void ToggleDnf(App& app);
void ToggleDnr(App& app);
void ToggleDbf(App& app);
void ToggleLock(App& app);
void ToggleFast(App& app);

// FT817AgcChoice (0 Auto, 1 Fast, 2 Slow, 3 Off) into the AGC bits; FT-817 only.
void SetFT817Agc(App& app);

}  // namespace tarvik
