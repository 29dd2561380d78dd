#pragma once

#include "rig/App.h"

namespace tarvik {

// The main window's tuning surface: the GoTo boxes, the step grid with its
// arrow keys, the scroll bar, the 1 MHz buttons and the transverter base. The
// handlers compute where to go and raise a request; GoToFrequency, run by the
// poll tick, is the one that tunes.

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;

// The step of each row of grdTuning, in 10 Hz units; 0 outside its 19 rows.
Frequency GridStepOfRow(int row);

void cmdGoToFreq_Click(App& app);
// KeyAscii in, KeyAscii out: 0 when the key was swallowed.
int txtGoToFreq_KeyPress(App& app, int keyAscii);
int txtShowLargeGoTo_KeyPress(App& app, int keyAscii);
void txtShowLargeGoTo_Click(App& app);
void lblMemoryMT_Click(App& app);
void grdTuning_RowColChange(App& app);
void grdTuning_Click(App& app);
void grdTuning_KeyDown(App& app, int keyCode);
void grdTuning_KeyUp(App& app);
void VScroll1_Change(App& app);
void cmdMhzPlus_Click(App& app);
void cmdMhzMinus_Click(App& app);
void txtXvtrBase_GotFocus(App& app);
int txtXvtrBase_KeyPress(App& app, int keyAscii);
void txtXvtrBase_Validate(App& app);

// One step of the grid's step from TuningFrequency, shown in the GoTo box and
// requested. A result outside what a frequency holds leaves it unchanged.
void TuneStepDown(App& app);
void TuneStepUp(App& app);
// The poll tick's action for PendingGoTo: the GoTo box's frequency, with an
// optional mode letter. Refuses with a message what the rig cannot take.
void GoToFrequency(App& app);
// Reads and stores the transverter base; a failure keeps the old base.
void ValidateXvtrBase(App& app);

// A repeater offset's MHz text (".60000") as whole kHz ("600").
QString OffsetKhzText(App& app, const QString& mhz);

}  // namespace tarvik
