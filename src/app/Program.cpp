/*
 * Builds the whole program inside one function: state, platform parts, services and main window,
 * then the hooks, the start-up and the event loop. The objects refer to one another and are
 * destroyed in reverse order, so the order of declarations is part of the design. A start-up that
 * fails or is closed early returns before the window is shown.
 */
#include "app/Program.h"

#include "app/AppServices.h"
#include "app/GuardedStore.h"
#include "app/Signals.h"
#include "mainwindow/Connect.h"
#include "mainwindow/Form1Clock.h"
#include "mainwindow/Form1Hooks.h"
#include "mainwindow/Form1Life.h"
#include "mainwindow/Form1MemoryHooks.h"
#include "mainwindow/Form1Window.h"
#include "mainwindow/PollingHooks.h"
#include "mainwindow/RigControlHooks.h"
#include "mainwindow/ScanHooks.h"
#include "mainwindow/SettingsHooks.h"
#include "mainwindow/SpectrumHooks.h"
#include "mainwindow/ToolHooks.h"
#include "platform/qt/QtAudio.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtSerialPort.h"
#include "platform/qt/QtSettingsStore.h"
#include "rig/App.h"

#include <QApplication>
#include <QPointer>

namespace tarvik {

namespace {

// A port still open at the end (a start-up that failed) closes as a close does:
// what the line still holds gets its bounded wait, both lines go low, and the
// signal handlers no longer take it for held.
struct ClosePortsAtEnd {
    QtSerialPort& cat;
    QtSerialPort& ptt;
    ~ClosePortsAtEnd()
    {
        ptt.Close();
        cat.Close();
    }
};

}  // namespace

int RunProgram(QApplication& qapp, const QStringList& arguments, const ProgramParts& parts)
{
    ProgramState st;

    QtPortCatalogue ports;
    QtSerialPort cat(ports);
    QtSerialPort ptt(ports);
    // Declared after the ports so that it runs on every return below while both still exist, and
    // after the window and services declared later are gone.
    const ClosePortsAtEnd closeAtEnd{cat, ptt};
    QtSettingsStore settings;
    // The guard holds a reference to the flag, so writes stop the moment shutdown sets it.
    GuardedStore store(settings, st.app.ShutDown);
    QtEventPump pump;
    QtClock clock;
    QtPrompter prompter;
    QtFileDialogs files;
    QtClipboard clipboard;
    QtLauncher launcher;
    QtScreenInfo screen;
    QtPointerState pointer;
    QtPrinter printer;
    QtAudioInput audio;
    QtAudioOutput audioOut;

    Platform pf;
    pf.cat = &cat;
    pf.ptt = &ptt;
    pf.ports = &ports;
    pf.store = &store;
    pf.pump = &pump;
    pf.clock = &clock;
    // A part supplied by the caller wins; null falls back to the Qt one.
    pf.prompter = parts.prompter ? parts.prompter : &prompter;
    pf.files = parts.files ? parts.files : &files;
    pf.clipboard = &clipboard;
    pf.launcher = &launcher;
    pf.screen = parts.screen ? parts.screen : &screen;
    pf.pointer = &pointer;
    pf.printer = parts.printer ? parts.printer : &printer;
    pf.audio = &audio;
    pf.audioOut = &audioOut;

    AppServices up;
    App app{st, pf, up};

    // Only the shutdown steps end the event loop.
    qapp.setQuitOnLastWindowClosed(false);
    Form1Window form1(app);
    // Must come before the hooks, since up.StepPanel() needs the panel that Attach() makes.
    up.Attach(app, &form1);
    HookForm1Life(form1, app);
    HookRecorderButtons(form1, app);
    HookSettingsControls(form1, app, up.StepPanel());
    HookTimedEvents(form1, app);
    HookMemoryControls(form1, app);
    HookSpectrumControls(form1, app);
    HookRigControls(form1, app);
    HookConnectAndPolling(form1, app);
    HookScanControls(form1, app);
    pump.AddBeforeProcess([&form1] { form1.Paint(); });
    QPointer<Form1Window> window(&form1);
    CloseOnTerminationSignals(
        &form1,
        [window] {
            if (window)
                window->close();
        },
        [&app] { ReleaseAtOnce(app); });
    // SetRadioPorts() replaces both descriptors, so a change of either port publishes the pair.
    // This is connected after CloseOnTerminationSignals(), which resets both to -1.
    const auto radioPorts = [&cat, &ptt] { SetRadioPorts(cat.Handle(), ptt.Handle()); };
    cat.OnOpenChanged(radioPorts);
    ptt.OnOpenChanged(radioPorts);
    cat.DuringWaits(ServeSecondSignal);
    ptt.DuringWaits(ServeSecondSignal);
    SurviveFileSizeLimit();

    // The program name is dropped and the rest joined with single blanks: "prog", "a", "b" gives
    // "a b".
    if (!Form_Load(app, arguments.mid(1).join(QLatin1Char(' ')), QCoreApplication::applicationDirPath()))
        return st.app.ExitCode;
    // A close that came during start-up; the event loop is not running yet.
    CloseIfRequested(app);
    // A quit asked for before exec() has no loop to end, so without this test the program would
    // show its window and run on after its shutdown.
    if (st.app.ShutDown)
        return st.app.ExitCode;
    form1.Paint();
    form1.show();
    up.RaiseMessageList();
    form1.Run([&app] { ReportStoreFailures(app); });
    // Runs before the event loop starts, so the loop waits until it returns.
    if (parts.shown)
        parts.shown(form1, app);
    const int code = qapp.exec();
    Form_Terminate(app);
    settings.Sync();
    // An end requested through the program state outranks the code the event loop returned.
    return st.app.EndRequested ? st.app.ExitCode : code;
}

}  // namespace tarvik
