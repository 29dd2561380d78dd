#include "mainwindow/PollingHooks.h"

#include "mainwindow/Connect.h"
#include "mainwindow/Form1Window.h"
#include "mainwindow/PollTick.h"

namespace tarvik {

void HookConnectAndPolling(Form1Window& form1, App& app)
{
    Form1Controls& f = app.st.form1;
    form1.OnCheck(f.chkOnOff, [&app](bool on) { chkOnOff_UserClick(app, on); });
    form1.OnTimer(f.tmrPollInterval, [&app] { tmrPollInterval_Timer(app); });
    form1.OnClick(f.mnuPolling, [&app] { mnuPolling_Click(app); });

    const std::pair<Ctl*, void (*)(App&)> items[] = {
        {&f.sldCMDdelay, sldCMDdelay_Click},
        {&f.sldSmeterDelay, sldSmeterDelay_Click},
        {&f.sldExtra, sldExtra_Click},
    };
    for (auto [ctl, click] : items)
        form1.OnClick(*ctl, [&app, click] { click(app); });
}

}  // namespace tarvik
