#pragma once

#include "rig/App.h"

namespace tarvik {

// A transverter option button chosen (0 "Plus", 1 "Minus"): stores the index.
void optXvtr_Click(App& app, int index);

}  // namespace tarvik
