#pragma once

#include "state/ProgramState.h"

namespace tarvik {

// A poll tick, the On/Off box's connect or a CAT transfer is running: what
// starts now runs inside one of its pauses, and a long wait there holds it up.
inline bool TickOrCatExchangeRunning(const ProgramState& st)
{
    return st.req.InTick || st.req.OnOffClickRunning || st.link.SendInProgress || st.link.ReceiveInProgress;
}

// The program is on its way out: a close was asked for (and may wait for a tick
// or an exchange), the shutdown steps run or have run, or a failure ends it.
// From then on nothing opens a port, takes control of the radio or polls it,
// whatever box or nested event loop runs meanwhile.
inline bool CloseUnderWay(const ProgramState& st)
{
    return st.req.CloseRequested || st.app.Closing || st.app.ShutDown || st.app.EndRequested;
}

}  // namespace tarvik
