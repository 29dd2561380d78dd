#pragma once

#include "rig/state/TuneTarget.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tarvik {

// The settings catalogue: every stored option as read at start-up and changed since.
struct SettingsValues {
};

}  // namespace tarvik
