#pragma once

#include "rig/App.h"

namespace tarvik {

class Form1Window;

// Hooks the On/Off box, the poll timer, the option menus, the delay sliders
// and the "Delays" box of the main window to their procedures.
void HookConnectAndPolling(Form1Window& form1, App& app);

}  // namespace tarvik
