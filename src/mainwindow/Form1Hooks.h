#pragma once

#include "rig/App.h"

namespace tarvik {

class Form1Window;

// Hooks the main window's own procedures: the ways out, the launchers, the
// clock, About, help and the small handlers; and keeps carrying out a close that
// waited for an exchange and reporting settings files that fail.
void HookForm1Life(Form1Window& form1, App& app);

}  // namespace tarvik
