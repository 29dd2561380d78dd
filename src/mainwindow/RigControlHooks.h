#pragma once

#include "rig/App.h"

namespace tarvik {

class Form1Window;

// Hooks the main window's tuning controls, model panels, VFO, split, shift,
// mode and transmit controls to their procedures.
void HookRigControls(Form1Window& form1, App& app);

}  // namespace tarvik
