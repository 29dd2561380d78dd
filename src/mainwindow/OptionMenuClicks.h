#pragma once

#include "rig/App.h"

namespace tarvik {

// The main window's option menus. Each stores its setting at once under
// "Settings" and sets its group's checks; the poll tick, the status poll and the
// scan engine read the settings at their next use. Toggle items first reverse
// their own check.

// Hang delay in seconds: 2, 4, 8, 16, or HangDelayPermanent.
void ChooseHangDelay(App& app, int32_t seconds);
// Polling: 99 (none), 200, 500, 1000, 2000, 5000 or 10000 ms. NextPollTime is
// kept, so a shorter interval waits for the current one.
void ChoosePollingDelay(App& app, int32_t delay);
// Talk speed 1 to 5: the poll timer's interval, also while timed events run.
void ChooseTalkSpeed(App& app, int32_t speed);
// One status poll now; with a polling delay set only the delay decides.
void mnuPollingUpdateNow_Click(App& app);

void mnuHangDelayOnSignalLoss_Click(App& app);
void mnuUseSquelch_Click(App& app);
void mnuMemoryTag_Click(App& app);
void mnuShowLargeGoTo_Click(App& app);
void mnuRaiseDTR_Click(App& app);
void mnuXvtr_Click(App& app);
void mnuFT817AGCmonitor_Click(App& app);
// The three RTS items exclude each other; all three may be off.
void mnuRaiseRTS_Click(App& app);
void mnuLinkRTS_Click(App& app);
void mnuTXRXcontrolsRTS_Click(App& app);
void mnuResetMemoryGridPosition_Click(App& app);
void mnuSpectrumOnly_Click(App& app);
// The "Delays" box shows and hides the delay sliders.
void chkSliders_Click(App& app);

}  // namespace tarvik
