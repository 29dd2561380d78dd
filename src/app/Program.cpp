#include "app/Program.h"

#include "app/AppServices.h"
#include "mainwindow/Form1Window.h"
#include "platform/qt/QtAudio.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtSerialPort.h"
#include "platform/qt/QtSettingsStore.h"
#include "rig/App.h"

#include <QApplication>

namespace tarvik {

int RunProgram(QApplication& qapp)
{
    QtPortCatalogue ports;
    QtSerialPort cat(ports);
    QtSerialPort ptt(ports);
    QtSettingsStore store;
    QtEventPump pump;
    QtClock clock;
    QtPrompter prompter;
    QtFileDialogs files;
    QtClipboard clipboard;
    QtLauncher launcher;
    QtScreenInfo screen;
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
    pf.prompter = &prompter;
    pf.files = &files;
    pf.clipboard = &clipboard;
    pf.launcher = &launcher;
    pf.screen = &screen;
    pf.printer = &printer;
    pf.audio = &audio;
    pf.audioOut = &audioOut;

    ProgramState st;
    AppServices up;
    App app{st, pf, up};

    st.form1.caption = QStringLiteral(" TARVIK");
    Form1Window form1(app);
    up.Attach(app, &form1);
    HookRecorderButtons(form1, app);
    pump.AddBeforeProcess([&form1] { form1.Paint(); });
    form1.Paint();
    form1.show();
    const int code = qapp.exec();
    store.Sync();
    return code;
}

}  // namespace tarvik
