#pragma once

#include "memories/Spectrum.h"  // SpectrumSliderValue
#include "rig/App.h"

namespace tarvik {

// The status poll, once per tick: the 1 MHz steps and the tone indicators on
// every call; then, when the polling delay says a poll is due, a click on the
// spectrum plot, frequency and mode, status flags, S-meter and the model's panel
// state. A run-time error is shown once, and again only after a clean poll.
void PerformStatusUpdate(App& app);

// Serves the 1 MHz buttons. A step out of the model's coverage sends nothing and
// changes no frequency; a pending minus step then waits for the next call.
void ApplyMhzStep(App& app);

}  // namespace tarvik
