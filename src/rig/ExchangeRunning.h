#pragma once

#include "state/ProgramState.h"

namespace tarvik {

// A poll tick, the On/Off box's connect or a CAT transfer is running: what
// starts now runs inside one of its pauses, and a long wait there holds it up.
inline bool TickOrCatExchangeRunning(const ProgramState& st)
{
    return st.req.InTick || st.req.OnOffClickRunning || st.link.SendInProgress || st.link.ReceiveInProgress;
}

}  // namespace tarvik
