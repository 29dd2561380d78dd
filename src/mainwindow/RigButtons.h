#pragma once

#include "rig/App.h"

namespace tarvik {

// The main window's model panels and general buttons. Each handler checks its
// guard, stores its parameter and raises a request that the poll tick serves.
// "Connected" is the On/Off box ticked.

void lbl450AGC_Click(App& app, int index);
void lbl450Att_Click(App& app);
void lbl450Ipo_Click(App& app);
void lbl450Tuner_Click(App& app);
// The FT-450's tuner transmits: only while connected with the CAT port open.
void cmd450Tune_Click(App& app);
// Ticked: the next tick shows the DSP panel; unticked: it goes at once.
void chkShowDSP_Click(App& app);

void cmdFT857Processor_Click(App& app);
void cmdFT857NoiseBlanker_Click(App& app);
void cmdFT857DNF_Click(App& app);
void cmdFT857DNR_Click(App& app);
void cmdFT857DBF_Click(App& app);
void cmdFT857Lock_Click(App& app);
void cmdFT857Fast_Click(App& app);
void cmdFT897Processor_Click(App& app);
void cmdFT897NoiseBlanker_Click(App& app);
void cmdFT897DNF_Click(App& app);
void cmdFT897DNR_Click(App& app);
void cmdFT897DBF_Click(App& app);
void cmdFT897Lock_Click(App& app);
void cmdFT897Fast_Click(App& app);

// The FT-817 AGC options; a change the read-back made (FT817AgcUpdating) requests nothing.
void optFT817AGC_Click(App& app, int index);

void cmdFT920Tuner_Click(App& app);
// A tune cycle transmits: only with the tuner shown in, connected and the CAT port open.
void cmdFT920StartTune_Click(App& app);
void cmdFT1000MP_Filter_455_Click(App& app, int index);
void cmdFT1000MP_Filter_82_Click(App& app, int index);

void cmdXBand_Click(App& app);
void cmdMeters_Click(App& app);
void cmdVFOtoggle_Click(App& app);
void cmdVFOBOff_Click(App& app);
void cmdVFOSEqual_Click(App& app);
// A change the program made (SplitSetByProgram) requests nothing.
void chkSplit_Click(App& app);
void cmdShiftMinus_Click(App& app);
void cmdShiftPlus_Click(App& app);
void cmdShiftSimplex_Click(App& app);
void Command2_Click(App& app, int index);
void cmdTenMinCounter_Click(App& app);

}  // namespace tarvik
