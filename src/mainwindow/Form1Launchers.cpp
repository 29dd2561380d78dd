#include "mainwindow/Form1Launchers.h"

#include "mainwindow/Form1Life.h"
#include "mainwindow/MessageList.h"
#include "mainwindow/PollTimer.h"
#include "rig/EndProgram.h"
#include "rig/ExchangeRunning.h"
#include "ui/ScreenFit.h"

namespace tarvik {

namespace {

bool Connected(const App& app)
{
    return app.st.form1.chkOnOff.Checked() && app.st.rig.RigType != QLatin1String("Not set");
}

// True when the window is to open at once, false when the poll tick opens it.
bool LaunchNow(const App& app)
{
    if (!Connected(app))
        return true;
    return !app.st.form1.tmrPollInterval.enabled && !TickOrExchangeInProgress(app);
}

}  // namespace

void Form_DblClick(App& app)
{
    // A close waiting for a tick is not held up by a dialog.
    if (Busy(app) || CloseUnderWay(app.st))
        return;
    auto& st = app.st;
    int line = 1;
    try {
        line = 2;
        st.form1.tmrPollInterval.enabled = false;
        line = 3;
        app.up.ShowSettingsDialog();
        line = 4;
        if (st.req.ScreenSizeChanged && !SetScreenSize(app))
            return;
        line = 5;
        // Polling a port that is not open would keep "Active" beside a stale frequency.
        if (st.rig.RigType != QLatin1String("Not set") && st.form1.chkOnOff.Checked() && app.pf.cat->IsOpen())
            StartPollTimer(app);
    } catch (const RuntimeError& e) {
        EndWithTrapMessage(app, e, line, QStringLiteral("Form_DblClick"), QStringLiteral("Form Form1"));
    }
}

void mnuSettings_Click(App& app)
{
    if (Busy(app))
        return;
    if (LaunchNow(app))
        Form_DblClick(app);
    else
        app.st.req.SettingsRequested = true;
}

void mnuConvert_Click(App& app)
{
    if (Busy(app))
        return;
    if (LaunchNow(app))
        OpenConverter(app);
    else
        app.st.req.PendingOpenConverter = true;
}

void OpenConverter(App& app)
{
    // Its window holds up a close that waits for the tick serving it.
    if (app.st.req.CloseRequested)
        return;
    app.st.req.PendingOpenConverter = false;
    app.up.ReleaseControl();
    AddMessage(app, QStringLiteral("Messages from the Convert routine"));
    app.up.ShowConverter();
    // A close asked for meanwhile releases the radio next: it is not taken again.
    if (app.st.form1.chkOnOff.Checked() && !CloseUnderWay(app.st))
        app.up.TakeControl();
}

void cmdCsvMem_Click(App& app)
{
    if (!Busy(app))
        app.up.ShowMemoryGrid();
}

}  // namespace tarvik
