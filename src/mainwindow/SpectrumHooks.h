#pragma once

#include "rig/App.h"

namespace tarvik {

class Form1Window;

// Hooks the spectrum frame: its buttons, the checks of its boxes when they are
// left, and the plot's mouse.
void HookSpectrumControls(Form1Window& form1, App& app);

}  // namespace tarvik
