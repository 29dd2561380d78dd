#pragma once

#include "rig/App.h"

namespace tarvik {

class Form1Window;

// Hooks the main window's timed events list and "Timed" button.
void HookTimedEvents(Form1Window& form1, App& app);

}  // namespace tarvik
