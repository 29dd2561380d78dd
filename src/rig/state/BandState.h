#pragma once

#include "rig/state/TuneTarget.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tarvik {

// The 13 band presets of section "Bands".
struct BandState {
};

}  // namespace tarvik
