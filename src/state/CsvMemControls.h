#pragma once

#include "platform/Control.h"
#include "platform/GridControl.h"

#include <array>

namespace tarvik {

// The memory grid window frmCsvMem: its controls and menus, which its
// procedures set and the main window, GoTo and the grid scan read back.
struct CsvMemControls {
    CsvMemControls();

    QString caption;
    GridCtl grdMemories;

    // The filter bar frmMainControl. There is no chkFilter(2).
    Ctl frmMainControl;
    std::array<Ctl, 5> chkFilter;
    std::array<Ctl, 2> cboShow;
    Ctl cboModeFilter;
    Ctl txtFreqLo;
    Ctl txtFreqHi;
    Ctl cmdGoTo;

    // The edit panel frmEdit, shown in the filter bar's place.
    Ctl frmEdit;
    Ctl lblEditing;
    Ctl txtFreqRX;
    Ctl txtFreqTX;
    Ctl cboMode;
    Ctl cboShift;
    Ctl cboTXMode;
    Ctl cboDecode;
    Ctl cboCTCSS;  // the current model's tones; GoTo and the grid scan look tone texts up here
    Ctl cboDCS;
    std::array<Ctl, 2> optName;  // 0 "Name", 1 "Freq"
    Ctl txtName;
    Ctl chkScan;
    Ctl txtGroup;
    Ctl txtDescription;
    Ctl cmdEditOK;
    Ctl cmdEditCancel;

    // Menus.
    Ctl mnuNewGrid;
    Ctl mnuAddCSV;
    Ctl mnuPrint;
    Ctl mnuSaveCSV;
    Ctl mnuSaveFiltered;
    Ctl mnuGoTo;
    Ctl mnuExit;
    Ctl mnuEdit;
    Ctl mnuRenumber;
    Ctl mnuCopy;
    Ctl mnuInsertAbove;
    Ctl mnuMove;
    Ctl mnuSwap;
    Ctl mnuClearFilters;

    // Only while a filtered save runs.
    bool SaveFilteredOnly = false;
    // The last-used grid file could not be read and could not be kept aside:
    // closing must not write over it.
    bool KeepLastUsedFile = false;
    // The filters are being applied: a message box they raise must not apply them again.
    bool ApplyingFilters = false;
    // The window should close (Exit); the window carries it out.
    bool CloseRequested = false;
    // The printed list is being handed to the print service, which the program
    // waits for while it goes on: Print does nothing, and closes wait for it.
    bool Printing = false;
    // Print was chosen inside a poll tick's or a CAT transfer's pauses, where
    // its wait would hold up the tick: the window runs it once that has ended.
    bool PrintWanted = false;
    // The row the edit panel was loaded from (its key), wherever it has moved since.
    quint64 EditRowKey = 0;
};

}  // namespace tarvik
