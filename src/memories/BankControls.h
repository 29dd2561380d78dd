#pragma once

#include "rig/App.h"

namespace tarvik {

// The mouse button of a MouseUp procedure, numbered as the procedures number it.
enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// The recall labels lblStore(0..11): a click recalls the slot through the poll
// tick; a double click (or a right-button release) edits it in frmSetMemory.
void lblStore_Click(App& app, int index);
void lblStore_DblClick(App& app, int index);
void lblStore_MouseUp(App& app, int index, MouseButton button);

// The set labels lblSet(0..11): a click stores the channel shown, a double
// click clears the slot, a right-button release toggles its scan flag.
void lblSet_Click(App& app, int index);
void lblSet_DblClick(App& app, int index);
void lblSet_MouseUp(App& app, int index, MouseButton button);

// The bank buttons cmdBankNumber(0..5) and "Clear Bank".
void cmdBankNumber_Click(App& app, int index);
void cmdClearBank_Click(App& app);

}  // namespace tarvik
