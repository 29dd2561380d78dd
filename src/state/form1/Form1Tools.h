#pragma once

#include "platform/Control.h"

namespace tarvik {

// Launchers of the tool windows and the timed events on the main window.
struct Form1Tools {
    Form1Tools();

    Ctl cboTimedEvents;
    Ctl cmdTimed;
    Ctl cmdCsvMem;
    Ctl cmdMeters;
    Ctl cmdRecord;
    Ctl cmdVolume;
};

}  // namespace tarvik
