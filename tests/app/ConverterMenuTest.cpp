/*
 * Runs the whole program in this process with fake dialogs, prompter and screen, and opens the
 * converter from its menu. The hook given to RunProgram queues a timer, which queues the checks,
 * triggers the menu and then closes the main window. What the checks see is copied into locals and
 * compared after RunProgram has returned.
 */
#include "app/Program.h"
#include "mainwindow/Form1Window.h"
#include "rig/App.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTest>
#include <QTimer>

namespace tarvik {
namespace {

// The Convert menu of the running program shows the converter modally, with its
// heading line in the message list; Exit closes it and the program goes on.
TEST(ConverterMenu, ShowsTheConverterModallyBelowItsHeadingInTheMessageList)
{
    {
        const QString ini =
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("TARVIK/TARVIK.ini"));
        // Leaving the block destroys the QSettings, which writes the file before the program
        // starts and reads it.
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Settings/HomeDir"), QDir::tempPath());
    }
    test::FakeFileDialogs files;
    test::FakePrompter prompter;
    test::FakeScreen screen;
    QString opened;
    QString caption;
    QString log;
    // Starts as the failing value, so a converter that never shows fails this check too.
    bool exitShownDisabled = true;
    ProgramParts parts{&files, &prompter, &screen, [&](Form1Window& w, App& app) {
                           QTimer::singleShot(0, &w, [&w, &app, &opened, &caption, &log, &exitShownDisabled] {
                               // Queued before the trigger, which returns only when the converter
                               // closes; it therefore fires in the converter's own loop.
                               QTimer::singleShot(0, [&] {
                                   QWidget* modal = QApplication::activeModalWidget();
                                   // Without a modal window the strings stay empty and the
                                   // comparisons at the end fail.
                                   if (!modal)
                                       return;
                                   opened = modal->objectName();
                                   caption = modal->windowTitle();
                                   log = app.st.main.MessageLog;
                                   auto* exit = modal->findChild<QWidget*>(QStringLiteral("cmdExit"));
                                   // Read before the click, since a disabled button ignores it.
                                   exitShownDisabled = !exit->isEnabled();
                                   QTest::mouseClick(exit, Qt::LeftButton);
                               });
                               w.Action(QStringLiteral("mnuConvert"))->trigger();
                               w.close();
                           });
                       }};
    EXPECT_EQ(RunProgram(*qApp, {QStringLiteral("tarvik")}, parts), 0);
    EXPECT_EQ(opened, QStringLiteral("frmConvert"));
    EXPECT_EQ(caption, QStringLiteral(" TARVIK - Convert memory files"));
    EXPECT_EQ(log, QStringLiteral("Messages from the Convert routine\r\n"));
    EXPECT_FALSE(exitShownDisabled);
}

}  // namespace
}  // namespace tarvik
