#pragma once

#include "rig/App.h"

namespace tarvik::frmCsvMem {

// Asks the poll tick to tune to the grid's current row; silent while the
// radio is off or busy.
void mnuGoTo_Click(App& app);

}  // namespace tarvik::frmCsvMem

namespace tarvik {

// The main window's "Add frequency to grid": the channel on the display
// becomes a new first row of the memory grid, which is opened when needed.
void mnuAddToGrid_Click(App& app);

}  // namespace tarvik
