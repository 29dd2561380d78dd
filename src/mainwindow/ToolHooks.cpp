/*
 * Connects the timed controls to their handlers; the hooks hold app by reference, so it must
 * outlive them.
 */
#include "mainwindow/ToolHooks.h"

#include "mainwindow/Form1Window.h"
#include "mainwindow/TimedEvents.h"

namespace tarvik {

void HookTimedEvents(Form1Window& form1, App& app)
{
    form1.OnClick(app.st.form1.cboTimedEvents, [&app] { cboTimedEvents_Click(app); });
    form1.OnClick(app.st.form1.cmdTimed, [&app] { cmdTimed_Click(app); });
}

}  // namespace tarvik
