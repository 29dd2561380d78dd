#pragma once

#include "rig/App.h"

namespace tarvik {

// The main window's life: start-up, shutdown and the ways out.

// Start-up. Takes the configuration name from the command line, reads the
// settings, builds the caption, fits and lays out the window, restores its
// position and connects when "AutoStart" asks for it. False when the program
// ends instead (a refused configuration name, a failure it traps): the window
// is then not shown.
bool Form_Load(App& app, const QString& commandLine, const QString& programFolder);

// Shutdown. A running transmission, scan or sweep is ended first; then the poll
// timer stops, the memory grid is unloaded, the radio released, the ports
// closed, the shutdown settings written and synced, and the program ends. Runs
// once; nothing is sent or written after it.
void Form_Unload(App& app);
// Run when the window object goes: shuts down when that has not happened yet
// and no failure trap ended the program.
void Form_Terminate(App& app);

// The close box, Exit and the termination signals come here. A close that
// arrives during start-up, or while a poll tick or a CAT exchange is in
// progress, is remembered and carried out once they have returned. True when the
// program has shut down.
bool RequestClose(App& app);
void mnuExit_Click(App& app);
// Carries out a remembered close once no tick or exchange is in progress.
void CloseIfRequested(App& app);

// The frame of one poll tick. A tick entered while another runs, or after
// shutdown, is not entered and must return at once, leaving its timer as it is.
// End() comes where the tick would start its timer again: a close that arrived
// during the tick is carried out then, and true means the program has shut down
// and the timer must stay off.
class TickScope {
public:
    explicit TickScope(App& app);
    ~TickScope();
    TickScope(const TickScope&) = delete;
    TickScope& operator=(const TickScope&) = delete;

    bool Entered() const { return entered_; }
    bool End();

private:
    App& app_;
    bool entered_;
};

// A tick, a CAT exchange or a print waiting for the print service is running.
bool TickOrExchangeInProgress(const App& app);
// Transmitting, sweeping or scanning.
bool Busy(const App& app);

}  // namespace tarvik
