#pragma once

#include "rig/App.h"

namespace tarvik {

// Each sets the check marks of one menu group of the main window from its setting.
void ShowHangDelayMenu(App& app);
void ShowUseSquelchMenu(App& app);
void ShowPollingMenu(App& app);
void ShowTalkSpeedMenu(App& app);
void ShowScanSpeedMenu(App& app);

}  // namespace tarvik
