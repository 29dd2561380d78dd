#pragma once

#include "rig/App.h"

namespace tarvik {

// Lays the main window out for RigType alone: from one baseline it shows the
// model's panel, its shift, VFO, split and meters controls, enables or
// disables transmitting, captions the mode buttons and the two status lamps,
// fills the tone box with the model's tones (none chosen), puts the model into
// the On/Off box's tip and takes the menu font's face. Any number of runs give
// the same window. A failure of its own is reported and ends the program.
void CustomiseForms(App& app);

}  // namespace tarvik
