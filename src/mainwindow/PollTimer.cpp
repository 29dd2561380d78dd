/*
 * Switches the poll timer; a start during a tick becomes a kept request, which a later stop
 * cancels.
 */
#include "mainwindow/PollTimer.h"

namespace tarvik {

void StartPollTimer(App& app)
{
    if (app.st.req.InTick)
        app.st.req.PollTimerStartWanted = true;
    else
        app.st.form1.tmrPollInterval.enabled = true;
}

void StopPollTimer(App& app)
{
    app.st.form1.tmrPollInterval.enabled = false;
    app.st.req.PollTimerStartWanted = false;
}

}  // namespace tarvik
