#pragma once

#include "rig/App.h"

namespace tarvik {

class Form1Window;

// Hooks the main window's memory controls: the bank slot labels and buttons,
// the ClickSet menus, the noted-channel buttons, the scan-range box and "Set Scan".
void HookMemoryControls(Form1Window& form1, App& app);

}  // namespace tarvik
