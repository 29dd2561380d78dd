#pragma once

#include "rig/state/TuneTarget.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tarvik {

// The 20 scan range definitions, the active range and the scan engine's state.
struct ScanState {
};

}  // namespace tarvik
