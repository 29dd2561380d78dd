#pragma once

#include "rig/App.h"

namespace tarvik {

// The noted-channel ring on the main window: note the channel shown, step back
// and forward through the notes, jump to the newest, empty the ring.
void cmdNoteFreq_Click(App& app);
void cmdBack_Click(App& app);
void cmdForward_Click(App& app);
void cmdNoteLast_Click(App& app);
void cmdClearNotes_Click(App& app);

}  // namespace tarvik
