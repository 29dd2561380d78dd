#pragma once

#include "rig/App.h"

namespace tarvik {

class Form1Window;
class Vr5000StepPanel;

// Hooks the main window's controls whose procedures belong to the settings:
// the band buttons and the VR-5000 step options.
void HookSettingsControls(Form1Window& form1, App& app, Vr5000StepPanel& panel);

}  // namespace tarvik
