#pragma once

#include "rig/App.h"

namespace tarvik {

// Fills the band table from section "Bands", each key with its built-in default.
void LoadBands(App& app);
// Writes the 91 keys of the band table, band by band, values as held.
void SaveBands(App& app);
// Captions the band buttons with the presets' names.
void ShowBandButtons(App& app);

// Band button index (0 to 12): while connected and idle, the preset becomes the
// tune request of the next poll tick.
void cmdBand_Click(App& app, int index);

}  // namespace tarvik
