#pragma once

#include "rig/App.h"

namespace tarvik {

class Form1Window;

// Scan speed 1 to 5 from its menu item: the channel dwell from the next step
// on, stored under "ScanSpeed". Refused while a sweep runs.
void mnuScanSpeed_Click(App& app, int speed);

// Hooks the main window's scan buttons, the "Scan" menu and the scan speed
// menu to their procedures. The "Stop On" options only store their choice.
void HookScanControls(Form1Window& form1, App& app);

}  // namespace tarvik
