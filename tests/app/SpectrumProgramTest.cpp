/*
 * Runs the whole program through RunProgram with fake file dialogs, prompter and screen, clicks
 * the spectrum start button and closes the main window while a sweep is marked as running. The
 * callback copies the state it finds into locals of the test, and the checks read those copies
 * once RunProgram has returned.
 */
#include "app/Program.h"
#include "mainwindow/Form1Window.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tarvik {
namespace {

// The whole program: its spectrum buttons are hooked, and closing during a sweep
// finishes the sweep before the shutdown.
TEST(Program, ClosingWhileSweepingFinishesTheSweepFirst)
{
    test::FakeFileDialogs files;
    test::FakePrompter prompter;
    test::FakeScreen screen;
    // Each of these starts at a value its check rejects, so the test also fails if the callback
    // never runs.
    bool pending = false;
    bool running = true;
    QString toneKey = QStringLiteral("unchanged");
    Colour plot = Colours::Black;
    ProgramParts parts{&files, &prompter, &screen, [&](Form1Window& w, App& app) {
                           // The zero timer puts the clicks off until the event loop runs.
                           QTimer::singleShot(0, &w, [&] {
                               QTest::mouseClick(qobject_cast<QPushButton*>(w.Widget("cmdStartSpectrum")),
                                                 Qt::LeftButton);
                               pending = app.st.req.PendingSpectrumStart;
                               // The running sweep is set by hand; the tone key and the black plot
                               // give the close something to reset.
                               app.st.req.SpectrumRunning = true;
                               app.st.tune.LastToneKey = QStringLiteral("000");
                               app.st.form1.picSpectrum.back = Colours::Black;
                               w.close();
                               running = app.st.req.SpectrumRunning;
                               toneKey = app.st.tune.LastToneKey;
                               plot = app.st.form1.picSpectrum.back;
                           });
                       }};
    EXPECT_EQ(RunProgram(*qApp, {QStringLiteral("tarvik")}, parts), 0);
    EXPECT_TRUE(pending);
    EXPECT_FALSE(running);
    EXPECT_TRUE(toneKey.isEmpty());
    EXPECT_EQ(plot, Colours::ButtonFace);
}

}  // namespace
}  // namespace tarvik
