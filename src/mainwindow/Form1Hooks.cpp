/*
 * Ties the main window's controls and timers to the procedures that serve them, and starts a watch
 * timer of its own. The window runs a hook when the operator acts or a timer fires; the hook
 * passes app on, so app has to outlive the window. The watch timer does the work that no single
 * event triggers.
 */
#include "mainwindow/Form1Hooks.h"

#include "mainwindow/About.h"
#include "mainwindow/Form1Clock.h"
#include "mainwindow/Form1Launchers.h"
#include "mainwindow/Form1Life.h"
#include "mainwindow/Form1Window.h"
#include "mainwindow/XvtrOption.h"
#include "ui/Form1Input.h"

#include <QMouseEvent>
#include <QTimer>

namespace tarvik {

void HookForm1Life(Form1Window& form1, App& app)
{
    auto& f = app.st.form1;
    form1.OnClose([&app] { return RequestClose(app); });
    form1.OnClick(f.mnuExit, [&app] { mnuExit_Click(app); });
    form1.OnFormDblClick([&app] { mnuSettings_Click(app); });
    form1.OnClick(f.mnuSettings, [&app] { mnuSettings_Click(app); });
    form1.OnClick(f.mnuConvert, [&app] { mnuConvert_Click(app); });
    form1.OnClick(f.cmdCsvMem, [&app] { cmdCsvMem_Click(app); });
    form1.OnTimer(f.tmrClock, [&app] { tmrClock_Timer(app); });
    form1.OnClick(f.mnuAbout, [&app] { mnuAbout_Click(app); });
    form1.OnClick(f.mnuHelp, [&app] { OpenHelpFile(app); });
    form1.OnHelpKey([&app] { OpenHelpFile(app); });
    form1.OnClick(f.txtGoToFreq, [&app] { txtGoToFreq_Click(app); });
    form1.OnOption(f.optXvtr, [&app](int index) {
        SelectOption(app.st.form1.optXvtr, index, [&app](int i) { optXvtr_Click(app, i); });
    });
    QWidget* bar = form1.Widget(f.pbarGotSignal);
    // The bar reports no press of its own, so the raw event is taken, and returning true keeps it
    // from the widget.
    form1.OnEvent(f.pbarGotSignal, QEvent::MouseButtonPress, [&app, bar](QEvent* e) {
        pbarGotSignal_MouseDown(app, static_cast<QMouseEvent*>(e)->position().x(), bar->width());
        return true;
    });

    auto* watch = new QTimer(&form1);
    watch->setInterval(250);
    // Run shows a trapped error in a box and paints afterwards. The close comes first, because it
    // may shut the program down, and after that no message may be added to the list.
    QObject::connect(watch, &QTimer::timeout, &form1, [&form1, &app] {
        form1.Run([&app] {
            CloseIfRequested(app);
            if (!app.st.app.ShutDown)
                ReportStoreFailures(app);
        });
    });
    watch->start();
}

}  // namespace tarvik
