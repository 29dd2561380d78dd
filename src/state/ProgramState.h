#pragma once

#include "state/AppState.h"
#include "state/BandState.h"
#include "state/BankState.h"
#include "state/CsvMemControls.h"
#include "state/Form1Controls.h"
#include "state/LinkState.h"
#include "state/MainWindowState.h"
#include "state/RecorderState.h"
#include "state/Requests.h"
#include "state/RigState.h"
#include "state/ScanState.h"
#include "state/ScreenState.h"
#include "state/SettingsValues.h"
#include "state/Tables.h"
#include "state/TimedEventsState.h"
#include "state/ToolPanels.h"
#include "state/TuneTarget.h"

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
