#pragma once

#include "rig/state/TuneTarget.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tarvik {

// The built-in tables filled at start-up.
struct Tables {
};

}  // namespace tarvik
