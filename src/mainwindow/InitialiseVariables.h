#pragma once

#include "rig/App.h"

namespace tarvik {

// Reads the settings and gives the shared state its start values; a failure it
// traps is shown and ends the program (st.app.EndRequested).
void InitialiseVariables(App& app);

}  // namespace tarvik
