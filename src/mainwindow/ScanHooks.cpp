/*
 * Hooks the scan buttons and menus to their procedures and applies a chosen scan speed to the live
 * settings, the dwell, the stored settings and the menu.
 */
#include "mainwindow/ScanHooks.h"

#include "mainwindow/Form1Window.h"
#include "mainwindow/OptionMenus.h"
#include "memories/ScanEngine.h"

namespace tarvik {

void mnuScanSpeed_Click(App& app, int speed)
{
    // Leaves before anything is written, so setting, dwell and stored value stay in step.
    if (app.st.req.SpectrumRunning)
        return;
    app.st.cfg.ScanSpeed = speed;
    app.st.scan.ScanDwellTicks = ScanDwellTicksFor(speed);
    app.pf.store->Write(app.st.app.AppName, QStringLiteral("Settings"), QStringLiteral("ScanSpeed"),
                        QString::number(speed));
    ShowScanSpeedMenu(app);
}

void HookScanControls(Form1Window& form1, App& app)
{
    Form1Controls& f = app.st.form1;
    const std::pair<Ctl*, void (*)(App&)> items[] = {
        {&f.cmdStartStopScan, cmdStartStopScan_Click},
        {&f.cmdScanMemOrBank, cmdScanMemOrBank_Click},
        {&f.cmdScanHold, cmdScanHold_Click},
        {&f.mnuStart, mnuStart_Click},
        {&f.mnuStop, mnuStop_Click},
        {&f.mnuHold, mnuHold_Click},
        {&f.mnuResume, mnuResume_Click},
    };
    for (auto [ctl, click] : items)
        form1.OnClick(*ctl, [&app, click = click] { click(app); });
    // Menu items count from 0 and speeds from 1: item 0 gives speed 1, item 4 speed 5.
    form1.OnClick(f.mnuScanSpeed, [&app](int i) { mnuScanSpeed_Click(app, i + 1); });
}

}  // namespace tarvik
