#pragma once

#include "rig/App.h"

namespace tarvik {

// Lays the main window out for the current rig model.
void CustomiseForms(App& app);

}  // namespace tarvik
