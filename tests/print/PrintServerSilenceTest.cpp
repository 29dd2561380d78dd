#include "app/AppServices.h"
#include "app/EndToEnd.h"
#include "app/Program.h"
#include "grid/CsvMemWindow.h"
#include "mainwindow/Form1Window.h"
#include "platform/qt/QtPrinter.h"
#include "support/SilentPrintServer.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace tarvik {
namespace {

using test::SimulatedRadio;
using test::StatusRecord;

// What a wait may take beyond its limit on a loaded machine.
constexpr qint64 kSlackMs = 500;
constexpr int kLimitMs = 3000;
constexpr int kStartLimitMs = 300;

struct Seen {
    bool available = false;  // a printer was taken to be there at start
    qint64 printMs = -1;     // from Print to the end of its handler
    int clockTicks = 0;      // served while Print waited
    int pollTicks = 0;
    qint64 reads = -1;    // frequency reads the radio answered meanwhile
    QStringList boxes;    // but the start-up's word on a missing timed events file
    qint64 closeMs = -1;  // from a close put in during the wait to the program's end
};

// The whole program, offscreen, connected to a simulated FT-817 on a pty while
// the print server takes every question and answers none; File > Print of the
// memory grid, and during its wait whatever meanwhile does.
Seen PrintAgainstSilence(const std::function<void(Form1Window&)>& meanwhile)
{
    test::SilentPrintServer server;
    EXPECT_TRUE(server.Listening());
    SimulatedRadio radio("FT817", "14500000", "01");
    EXPECT_TRUE(radio.Ready()) << radio.path.constData();
    test::PortOverride com5(5, radio.device);
    test::WriteStartSettings("FT817");
    // The grid's file goes to a folder of this case's own.
    QTemporaryDir home;
    QSettings(test::SettingsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("Settings/HomeDir"), home.path());
    test::FakeFileDialogs files;
    test::FakePrompter prompter;
    test::FakeScreen screen;
    QtPrinter printer(kLimitMs, kStartLimitMs);
    Seen seen;
    bool waiting = false;  // Print is waiting: the ticks are counted
    QElapsedTimer closing;
    ProgramParts parts{
        &files, &prompter, &screen,
        [&](Form1Window& w, App& app) {
            seen.available = app.st.cfg.PrinterAvailable;
            QTimer::singleShot(0, &w, [&] {
                EXPECT_TRUE(QTest::qWaitFor(
                    [] {
                        return StatusRecord().value(QStringLiteral("Frequency")) ==
                               QStringLiteral("145.000.00");
                    },
                    test::kEventMs));
                app.up.ShowMemoryGrid();
                auto* up = dynamic_cast<AppServices*>(&app.up);
                QAction* print =
                    up && up->MemoryGrid() ? up->MemoryGrid()->Action(QStringLiteral("mnuPrint")) : nullptr;
                ASSERT_NE(print, nullptr);
                for (auto [name, count] :
                     {std::pair{"tmrClock", &seen.clockTicks}, std::pair{"tmrPollInterval", &seen.pollTicks}})
                    QObject::connect(w.findChild<QTimer*>(QLatin1String(name)), &QTimer::timeout, &w,
                                     [&waiting, count = count] { *count += waiting; });
                const qint64 readsBefore = radio.Reads();
                QTimer::singleShot(1000, &w, [&] {
                    closing.start();
                    meanwhile(w);
                });
                QElapsedTimer clock;
                clock.start();
                waiting = true;
                print->trigger();
                waiting = false;
                seen.printMs = clock.elapsed();
                seen.reads = radio.Reads() - readsBefore;
                w.close();
            });
        },
        &printer};
    EXPECT_EQ(RunProgram(*qApp, {QStringLiteral("tarvik")}, parts), 0);
    if (closing.isValid())
        seen.closeMs = closing.elapsed();
    for (const QString& box : prompter.Texts())
        if (!box.contains(QLatin1String("TimedEvents.txt")))
            seen.boxes << box;
    EXPECT_GE(server.Connections(), 2) << "asked at start and by the print";
    return seen;
}

TEST(PrintServerSilence, ThePollAndTheClockGoOnWhilePrintWaitsAndTheMessageComesAtTheLimit)
{
    const Seen seen = PrintAgainstSilence([](Form1Window&) {});
    EXPECT_TRUE(seen.available) << "a start with no answer leaves Print to ask again";
    EXPECT_EQ(seen.boxes,
              QStringList{QStringLiteral("The memory list could not be printed on Office\r\nthe print "
                                         "server did not answer within 3 s\r\nNothing was printed.")});
    EXPECT_GE(seen.printMs, kLimitMs - 10);
    EXPECT_LT(seen.printMs, kLimitMs + kSlackMs);
    // A clock tick a second; a poll tick, with the radio's answers, 52 ms after
    // the last one ended (about 8 a second here): at least 3 a second.
    EXPECT_GE(seen.clockTicks, kLimitMs / 1000 - 1);
    EXPECT_GE(seen.pollTicks, 3 * kLimitMs / 1000);
    EXPECT_GE(seen.reads, 3 * kLimitMs / 1000);
    RecordProperty("clockTicks", seen.clockTicks);
    RecordProperty("pollTicks", seen.pollTicks);
    RecordProperty("reads", static_cast<int>(seen.reads));
    RecordProperty("printMs", static_cast<int>(seen.printMs));
}

TEST(PrintServerSilence, ClosingTheProgramWhilePrintWaitsEndsItAtOnceWithoutABox)
{
    const Seen seen = PrintAgainstSilence([](Form1Window& w) { w.close(); });
    EXPECT_EQ(seen.boxes, QStringList{});
    EXPECT_GE(seen.printMs, 1000);
    EXPECT_LT(seen.printMs, 1000 + kSlackMs) << "the close ended the wait";
    // The close put off by the wait is carried out as soon as the wait has ended.
    EXPECT_LT(seen.closeMs, 1000);
    RecordProperty("closeMs", static_cast<int>(seen.closeMs));
}

}  // namespace
}  // namespace tarvik
