/*
 * Connects main-window controls to the procedures that serve them, so a user action or timer tick
 * ends in a plain function taking App. The handlers hold app by reference, so app must outlive the
 * window's handlers. Menu items that differ only by a value share one procedure and are listed in
 * tables with that value.
 */
#include "mainwindow/PollingHooks.h"

#include "mainwindow/Connect.h"
#include "mainwindow/Form1Window.h"
#include "mainwindow/OptionMenuClicks.h"
#include "mainwindow/PollTick.h"
#include "ui/Form1Input.h"

namespace tarvik {

void HookConnectAndPolling(Form1Window& form1, App& app)
{
    Form1Controls& f = app.st.form1;
    form1.OnCheck(f.chkOnOff, [&app](bool on) { chkOnOff_UserClick(app, on); });
    form1.OnTimer(f.tmrPollInterval, [&app] { tmrPollInterval_Timer(app); });

    form1.OnClick(f.mnuPolling, [&app] { mnuPolling_Click(app); });
    // The number is what ChoosePollingDelay receives: mnuPolling05 passes 500. The Off item takes
    // the same path with 99, not zero.
    const std::pair<Ctl*, int32_t> polling[] = {
        {&f.mnuPollingOff, 99}, {&f.mnuPolling02, 200}, {&f.mnuPolling05, 500},  {&f.mnuPolling1, 1000},
        {&f.mnuPolling2, 2000}, {&f.mnuPolling5, 5000}, {&f.mnuPolling10, 10000}};
    for (auto [item, delay] : polling)
        form1.OnClick(*item, [&app, delay = delay] { ChoosePollingDelay(app, delay); });
    form1.OnClick(f.mnuPollingUpdateNow, [&app] { mnuPollingUpdateNow_Click(app); });
    // Menu indexes count from zero and the speeds passed on from one, so index 0 chooses speed 1.
    form1.OnClick(f.mnuTalk, [&app](int i) { ChooseTalkSpeed(app, i + 1); });

    const std::pair<Ctl*, int32_t> hang[] = {
        {&f.mnuHangDelay2, 2}, {&f.mnuHangDelay4, 4}, {&f.mnuHangDelay8, 8}, {&f.mnuHangDelay16, 16}};
    for (auto [item, seconds] : hang)
        form1.OnClick(*item, [&app, seconds = seconds] { ChooseHangDelay(app, seconds); });
    // The table value is read at the click, not when the hook is made.
    form1.OnClick(f.mnuHangDelayPerm, [&app] { ChooseHangDelay(app, app.st.tables.HangDelayPermanent); });

    const std::pair<Ctl*, void (*)(App&)> items[] = {
        {&f.mnuHangDelayOnSignalLoss, mnuHangDelayOnSignalLoss_Click},
        {&f.mnuUseSquelch, mnuUseSquelch_Click},
        {&f.mnuMemoryTag, mnuMemoryTag_Click},
        {&f.mnuShowLargeGoTo, mnuShowLargeGoTo_Click},
        {&f.mnuRaiseDTR, mnuRaiseDTR_Click},
        {&f.mnuXvtr, mnuXvtr_Click},
        {&f.mnuFT817AGCmonitor, mnuFT817AGCmonitor_Click},
        {&f.mnuRaiseRTS, mnuRaiseRTS_Click},
        {&f.mnuLinkRTS, mnuLinkRTS_Click},
        {&f.mnuTXRXcontrolsRTS, mnuTXRXcontrolsRTS_Click},
        {&f.mnuResetMemoryGridPosition, mnuResetMemoryGridPosition_Click},
        {&f.mnuSpectrumOnly, mnuSpectrumOnly_Click},
        {&f.sldCMDdelay, sldCMDdelay_Click},
        {&f.sldSmeterDelay, sldSmeterDelay_Click},
        {&f.sldExtra, sldExtra_Click},
    };
    for (auto [ctl, click] : items)
        form1.OnClick(*ctl, [&app, click = click] { click(app); });

    form1.OnCheck(f.chkSliders, [&app](bool on) {
        SetCheckBox(app.st.form1.chkSliders, on, [&app] { chkSliders_Click(app); });
    });
}

}  // namespace tarvik
