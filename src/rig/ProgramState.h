#pragma once

#include "rig/state/AppState.h"
#include "rig/state/BandState.h"
#include "rig/state/BankState.h"
#include "rig/state/CsvMemControls.h"
#include "rig/state/Form1Controls.h"
#include "rig/state/LinkState.h"
#include "rig/state/MainWindowState.h"
#include "rig/state/RecorderState.h"
#include "rig/state/Requests.h"
#include "rig/state/RigState.h"
#include "rig/state/ScanState.h"
#include "rig/state/ScreenState.h"
#include "rig/state/SettingsValues.h"
#include "rig/state/Tables.h"
#include "rig/state/TimedEventsState.h"
#include "rig/state/ToolPanels.h"
#include "rig/state/TuneTarget.h"

namespace tarvik {

// The program's one shared state, grouped by subsystem. Created at start-up,
// owned by the application, passed by reference; a test makes a fresh one.
struct ProgramState {
    AppState app;
    SettingsValues cfg;
    Tables tables;
    LinkState link;
    RigState rig;
    TuneTarget tune;
    Requests req;
    BandState bands;
    BankState banks;
    ScanState scan;
    TimedEventsState timed;
    ScreenState screen;
    MainWindowState main;
    Form1Controls form1;
    RecorderState recorder;
    ToolPanels tools;
    CsvMemControls csvMem;  // the memory grid window
};

}  // namespace tarvik
