/*
 * Starts the whole program afresh for one table row after another, opens that row's window as an
 * operator would and checks its name, title, modality and place. The hook in ProgramParts queues
 * the work for the running event loop, ShownWindow() finds what came up, and look copies its
 * geometry into seen before closing it. Closing the main window lets RunProgram() return, and the
 * checks read seen after that.
 */
#include "app/Program.h"
#include "mainwindow/Form1Window.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>

namespace tarvik {
namespace {

// How the operator opens a window from the running program.
struct Opening {
    const char* window;
    const char* title;
    std::function<void(Form1Window&)> open;
};

// What the operator saw of the window opened.
struct Seen {
    QString window;
    QString title;
    QRect place;
    QRect mainPlace;
    bool modal = false;
};

// An active modal widget is returned whatever its name, so an unexpected box lands in seen and
// fails the name check; name picks only among windows that are not modal.
QWidget* ShownWindow(const char* name)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

// Every window the main window opens whose place nothing else fixes opens
// centred over the main window, the modal ones as modal boxes: the settings
// dialog, the About box, the converter, the set-memory and scan range dialogs
// and the memory grid.
TEST(DialogPlace, TheMainWindowsDialogsOpenCentredOverIt)
{
    {
        const QString ini =
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("TARVIK/TARVIK.ini"));
        // Destroying this object at the end of the inner scope writes the values to disk before
        // the first run reads them.
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Settings/HomeDir"), QDir::tempPath());
        settings.setValue(QStringLiteral("Settings/RigType"), QStringLiteral("FT817"));
        settings.setValue(QStringLiteral("Settings/AutoStart"), QStringLiteral("No"));
    }
    auto menu = [](const char* name) {
        return [name](Form1Window& w) { w.Action(QString::fromLatin1(name))->trigger(); };
    };
    const Opening openings[] = {
        {"frmSettings", " TARVIK - Settings", menu("mnuSettings")},
        {"frmAbout", "About TARVIK", menu("mnuAbout")},
        {"frmConvert", " TARVIK - Convert memory files", menu("mnuConvert")},
        {"frmSetMemory", " TARVIK - Set memory",
         [](Form1Window& w) { QTest::mouseDClick(w.Widget(QStringLiteral("lblStore_0")), Qt::LeftButton); }},
        {"frmScanner", " TARVIK - Scanner Ranges",
         [](Form1Window& w) {
             QTest::mouseClick(w.Widget(QStringLiteral("cmdShowScanSettings")), Qt::LeftButton);
         }},
        {"frmCsvMem", " TARVIK - Memory Grid",
         [](Form1Window& w) { QTest::mouseClick(w.Widget(QStringLiteral("cmdCsvMem")), Qt::LeftButton); }},
    };
    for (const Opening& o : openings) {
        test::FakeFileDialogs files;
        test::FakePrompter prompter;
        test::FakeScreen screen;
        Seen seen;
        // Called twice in a run: the call that finds the window records and closes it, and one
        // that finds none must leave seen as it is.
        auto look = [&seen, &o](Form1Window& w) {
            QWidget* shown = ShownWindow(o.window);
            if (!shown)
                return;
            seen = {shown->objectName(), shown->windowTitle(), shown->frameGeometry(), w.frameGeometry(),
                    shown->isModal()};
            shown->close();
        };
        ProgramParts parts{&files, &prompter, &screen, [&](Form1Window& w, App&) {
                               QTimer::singleShot(0, &w, [&w, &o, look] {
                                   // A modal window is looked at from inside its own loop.
                                   QTimer::singleShot(0, &w, [&w, look] { look(w); });
                                   o.open(w);
                                   QApplication::processEvents();
                                   look(w);
                                   w.close();
                               });
                           }};
        EXPECT_EQ(RunProgram(*qApp, {QStringLiteral("tarvik")}, parts), 0) << o.window;
        // With no window found, seen is still empty and this fails; the distance below would be 0
        // and pass.
        EXPECT_EQ(seen.window, QString::fromLatin1(o.window));
        EXPECT_EQ(seen.title, QString::fromLatin1(o.title)) << o.window;
        EXPECT_EQ(seen.modal, QLatin1String(o.window) != QLatin1String("frmCsvMem")) << o.window;
        // Centres are whole pixels, hence the tolerance of 1. A dialog 301 wide at x 250 over a
        // main window 800 wide at x 0 has centres 400 and 399 and passes; one pixel off in both
        // directions adds up to 2 and fails.
        const QPoint off = seen.place.center() - seen.mainPlace.center();
        EXPECT_LE(off.manhattanLength(), 1) << o.window << " at " << seen.place.x() << "," << seen.place.y()
                                            << " over " << seen.mainPlace.x() << "," << seen.mainPlace.y();
    }
}

}  // namespace
}  // namespace tarvik
