#pragma once

#include "rig/App.h"

namespace tarvik {

// The poll timer on and off. A start asked for while a tick runs is kept and
// made when the tick ends, so that no tick ever runs inside another.
void StartPollTimer(App& app);
void StopPollTimer(App& app);

}  // namespace tarvik
