#pragma once

#include "mainwindow/PollTimer.h"
#include "rig/App.h"

#include <span>

namespace tarvik {

// The poll tick: while connected, window handlers only raise request flags, and
// each tick of tmrPollInterval serves them in one fixed order, then polls.

// The timer's event procedure.
void tmrPollInterval_Timer(App& app);

// One row of the order table: the request it serves and its action. A row
// whose action is not built yet has none and is passed over.
struct PollRow {
    const char* request;
    bool (*due)(const ProgramState& st);
    void (*action)(App& app);
};
// Rows 1 to 44, top to bottom; the tune request (row 45) follows them.
std::span<const PollRow> PollRows();

// Run by the tick for their requests.
void ToggleMetersWindow(App& app);
void ToggleDspPanel(App& app);

// "Fast polling": a status poll on every tick.
void mnuPolling_Click(App& app);
// The delay sliders store their value under the model's key.
void sldCMDdelay_Click(App& app);
void sldSmeterDelay_Click(App& app);
void sldExtra_Click(App& app);

}  // namespace tarvik
