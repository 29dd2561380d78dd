#pragma once

#include "rig/App.h"

#include <QStringList>

namespace tarvik::frmCsvMem {

// The memory grid window's own procedures; its controls are app.st.csvMem.

// The last-used grid file: "LastUsed.TVK" in the data folder, or the
// application name followed by ".TVK" under a configuration. Without a data
// folder it lies in $XDG_DATA_HOME/TARVIK (~/.local/share/TARVIK).
QString LastUsedGridPath(const App& app);

// The 21 modes of the window's mode lists, in their fixed order.
QStringList GridModeList();

// The edit panel's tone and DCS lists for the model chosen now; the text each
// box shows stays.
void FillToneLists(App& app);

// The load steps after the window has been fitted: the last-used grid, the
// filters from the settings, the lists; MemoryGridOpen at the end.
void Form_Load(App& app);
// Saves the grid to the last-used file; GridHasScanMemories and MemoryGridOpen
// go False. The window stores its geometry (StoreGridPlace) between the two.
void Form_Unload(App& app);
void Form_Deactivate(App& app);

// A new grid of one memory.
void ResetGrid(App& app);
void DisableMenus(App& app);
void EnableMenus(App& app);
void mnuNewGrid_Click(App& app);
void mnuExit_Click(App& app);

// The window's place in twips and its state (0 normal, 1 minimised, 2 maximised).
struct GridPlace {
    int state = 0;
    int height = 0;
    int width = 0;
    int top = 0;
    int left = 0;
    friend bool operator==(const GridPlace&, const GridPlace&) = default;
};
// The stored place, each value defaulting to the current one.
GridPlace ReadGridPlace(App& app, const GridPlace& current);
void StoreGridPlace(App& app, const GridPlace& place);

// File menu: the memories CSV commands.
void mnuAddCSV_Click(App& app);
void mnuSaveCSV_Click(App& app);
void mnuSaveFiltered_Click(App& app);

// File menu: the printed list, and the lines it is made of.
void mnuPrint_Click(App& app);
QStringList MemoryListLines(const App& app);

}  // namespace tarvik::frmCsvMem
