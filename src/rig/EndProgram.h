#pragma once

#include "rig/App.h"
#include "rig/RuntimeError.h"

namespace tarvik {

// Ends the program at once, without the shutdown steps: start-up stops where it
// is, and the event loop is left as soon as control returns to it.
inline void EndProgram(App& app, int exitCode = 1)
{
    app.st.app.EndRequested = true;
    app.st.app.ExitCode = exitCode;
    app.pf.pump->ExitLoop(exitCode);
}

// A procedure's failure trap: shows "Error n (description) in line L of procedure
// P of <owner>" with an OK button and the program's title, then ends the program.
inline void EndWithTrapMessage(App& app, const RuntimeError& e, int line, const QString& procedure,
                               const QString& owner)
{
    app.pf.prompter->MsgBox(TrapMessage(e, line, procedure, owner), MsgButtons::Ok, MsgIcon::None,
                            app.st.app.Title);
    EndProgram(app);
}

}  // namespace tarvik
