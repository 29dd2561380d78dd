#pragma once

#include "rig/App.h"

namespace tarvik {

// Reads bank 0 to 5 from section "Banks" into the loaded bank, paints its
// twelve recall and set labels and loads the bank names. CurrentBank is the
// caller's to set.
void LoadBank(App& app, int bank);
// Writes the nine fields of the twelve slots of the loaded bank as bank 0 to 5.
void SaveBank(App& app, int bank);
// Empties a bank in the store (not its shift, scan flag and offset) and its
// recall labels; the loaded records are the caller's to reload.
void ClearBank(App& app, int bank);
// The bank buttons' captions from the stored bank names, and back.
void LoadBankNames(App& app);
void SaveBankNames(App& app);

// A slot of the loaded bank as messages name it: the bank button's caption
// without its access-key mark and the slot's label ("Bank 1 M3").
QString BankSlotName(const App& app, int slot);

}  // namespace tarvik
