#pragma once

#include "rig/App.h"

namespace tarvik::frmCsvMem {

// Shows or hides every memory row by the filter bar and finds afresh whether
// a shown row is to be scanned. A message box it raises does not run it again.
void ApplyGridFilters(App& app);
// Column 0 of every memory row becomes its position; the edit panel's caption
// follows the memory it edits.
void RenumberGridRows(App& app);

// The filter bar's procedures.
void cboModeFilter_Click(App& app);
void cboShow_Click(App& app, int index);
void cboShow_Validate(App& app, int index);
void chkFilter_Click(App& app, int index);
// Sets a filter box from code; a change runs its click procedure. True when it changed.
bool SetFilter(App& app, int index, bool ticked);
void mnuClearFilters_Click(App& app);
// False: the box keeps the focus.
bool ValidateFreqLo(App& app);
bool ValidateFreqHi(App& app);
void txtFreqLo_GotFocus(App& app);
void txtFreqHi_GotFocus(App& app);

// The Edit menu's row commands.
void mnuRenumber_Click(App& app);
void mnuCopy_Click(App& app);
void mnuInsertAbove_Click(App& app);
void mnuMove_Click(App& app);
void mnuSwap_Click(App& app);

// The grid's events. ValidateEdit may change the text; true keeps the editor open.
void grdMemories_RowColChange(App& app);
void grdMemories_Click(App& app);
void grdMemories_DblClick(App& app);
void grdMemories_KeyUp(App& app, int keyCode);
bool grdMemories_ValidateEdit(App& app, int row, int col, QString& text);
void grdMemories_AfterEdit(App& app);
// Makes a cell current from code, its change procedure run as the grid would.
void SetCurrentCell(App& app, int row, int col);

}  // namespace tarvik::frmCsvMem
