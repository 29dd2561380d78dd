#pragma once

#include "rig/state/TuneTarget.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tarvik {

// The timed events read from "TimedEvents.txt".
struct TimedEventsState {
};

}  // namespace tarvik
