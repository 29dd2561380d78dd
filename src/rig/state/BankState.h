#pragma once

#include "rig/state/TuneTarget.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tarvik {

// The loaded bank of 12 memories, the bank names and the current bank.
struct BankState {
};

}  // namespace tarvik
