#pragma once

#include "rig/App.h"

namespace tarvik {

// The transmit box "TX" and the transmit button. Only the button keys the
// transmitter; every way out of transmitting lowers every PTT line at once.

// Ticked or unticked, the button shows receive, a pending transmit is dropped,
// the lines go low and the radio is asked to receive.
void chkTransmitEnable_Click(App& app);

// By CAT ("TXRXcontrolsRTS" not "Y"): a button showing transmit goes back to
// receive; otherwise it keys, while connected with "TX" ticked and neither a
// sweep nor a scan running. The extra PTT port's lines follow at once. By line:
// the driven line (the extra port's, or the CAT port's RTS) goes down when it
// is up, the radio was keyed by CAT or the button shows transmit, otherwise up
// under the same guards; the button shows transmit only when the port took the
// line.
void cmdTxRx_Click(App& app);

// The line the button drives by line is up now.
bool DrivenLineRaised(const App& app);

}  // namespace tarvik
