#pragma once

#include "rig/App.h"

#include <array>

namespace tarvik::frmCsvMem {

// The edit panel frmEdit: one memory at a time, in the filter bar's place.
void mnuEdit_Click(App& app);
void LoadEditPanel(App& app);
void ShowEditPanel(App& app);
void HideEditPanel(App& app);
// While the panel is shown, its caption names the edited memory by its number
// now: a row added from the main window moves it down.
void FollowEditedRow(App& app);
// The commands that would change the rows under the panel or leave it: off
// while it is shown, besides Edit and Exit.
std::array<Ctl*, 7> CommandsOffWhileEditing(CsvMemControls& w);
// Tones are offered in FM only, by the tone mode.
void UpdateToneControls(App& app);
void cmdEditOK_Click(App& app);
void cmdEditCancel_Click(App& app);
void cboShift_Click(App& app);
void cboMode_Click(App& app);
void cboDecode_Click(App& app);
// The checks of the three boxes, run when the focus is about to leave one or
// Enter is pressed in it; false keeps the focus there.
bool ValidateFreqRX(App& app);
bool ValidateFreqTX(App& app);
bool ValidateName(App& app);

}  // namespace tarvik::frmCsvMem
