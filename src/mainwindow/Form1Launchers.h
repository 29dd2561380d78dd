#pragma once

#include "rig/App.h"

namespace tarvik {

// The launchers of the settings dialog, the converter and the memory grid.
//
// One rule for the background double click and both menus: while not connected
// (On/Off box off, or no model) the window opens at once; while connected it is
// left to the poll tick when the poll timer runs or a tick or exchange is in
// progress, and opened at once when polling has stopped.

// The settings dialog itself, run at once: the poll tick runs it for
// SettingsRequested, the On/Off box when no model is set. Does nothing while busy.
void Form_DblClick(App& app);
// The background double click and the Settings menu: the launch rule.
void mnuSettings_Click(App& app);
void mnuConvert_Click(App& app);
// Releases the radio, heads the message list, shows the converter and takes
// control again when the On/Off box is on.
void OpenConverter(App& app);
void cmdCsvMem_Click(App& app);

}  // namespace tarvik
