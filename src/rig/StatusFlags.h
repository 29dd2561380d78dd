#pragma once

#include "rig/App.h"

namespace tarvik {

// The radio's transmit, split and VFO or memory state, the FT-920's panel lamps
// and, with "AGC monitor" checked, the FT-817's AGC. Changes no request; the
// read-back's own change of chkSplit or optFT817AGC is marked so that their
// click procedures request nothing. Transmit that the program did not key is
// shown only when a second request says it too and nothing follows that reply
// within its time-out.
void ReadStatusFlags(App& app);

// Three pairs of the FT-897's or FT-857's memory (0x68, 0x6A, 0xA8) into their
// store, and the VFO or memory caption. A failed pair keeps its old bytes;
// CommError afterwards is that of the 0xA8 read.
void ReadFT897PanelStatus(App& app);
void ReadFT857PanelStatus(App& app);

// The FT-817's AGC from its memory, shown on optFT817AGC.
void ReadFT817AgcSetting(App& app);

}  // namespace tarvik
