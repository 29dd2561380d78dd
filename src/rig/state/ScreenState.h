#pragma once

#include "rig/state/TuneTarget.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tarvik {

// Screen fitting: the design size, the scale factors and the font face.
struct ScreenState {
};

}  // namespace tarvik
