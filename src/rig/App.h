#pragma once

#include "platform/Platform.h"
#include "rig/Services.h"
#include "state/ProgramState.h"

namespace tarvik {

// What every procedure works on: the shared state, the outside world and the
// layers above.
struct App {
    ProgramState& st;
    Platform& pf;
    Services& up;
};

}  // namespace tarvik
