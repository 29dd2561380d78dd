#pragma once

#include "rig/App.h"

namespace tarvik {

// Every second: the UTC clock, the ten-minute counter and the memory grid's
// one automatic opening.
void tmrClock_Timer(App& app);

// The data-folder prompt of the first start; cancelling changes nothing.
void ChooseHomeFolder(App& app);
// A press on the signal-threshold bar at x of its width: one of 32 steps.
void pbarGotSignal_MouseDown(App& app, double x, int width);
// A click in the GoTo box selects its whole text, so typing replaces it.
void txtGoToFreq_Click(App& app);
// The F1 key and the Help menu: the help file, any failure ignored.
void OpenHelpFile(App& app);
// A settings file that could not be read or written is reported once.
void ReportStoreFailures(App& app);

}  // namespace tarvik
