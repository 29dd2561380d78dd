#include "platform/qt/QtPrinter.h"
#include "support/QtPrinters.h"
#include "support/SilentPrintServer.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace tarvik {
namespace {

// What a wait may take beyond its limit on a loaded machine.
constexpr qint64 kSlackMs = 400;

TEST(QtPrinterSilence, TheLookForPrintersAtStartEndsAtItsLimitAndLeavesPrintingOpen)
{
    test::SilentPrintServer server;
    ASSERT_TRUE(server.Listening());
    QtPrinter printer(1000, 300);
    QElapsedTimer clock;
    clock.start();
    // Not known: a print will ask again.
    EXPECT_EQ(printer.PrinterCount(), -1);
    EXPECT_TRUE(printer.HasPrinter());
    const qint64 took = clock.elapsed();
    EXPECT_GE(took, 300 - 10);
    EXPECT_LT(took, 300 + kSlackMs);
    EXPECT_GE(server.Connections(), 1) << "the server was asked";
}

TEST(QtPrinterSilence, APrintIsGivenUpAtItsLimitWhileTheProgramsTimersRun)
{
    const struct {
        const char* what;
        int limitMs;
        bool lookedAtStart;
        QString reason;
    } cases[] = {
        {"after a start that found no answer", 1000, true,
         QStringLiteral("the print server did not answer within 1 s")},
        {"with no look at start", 1500, false,
         QStringLiteral("the print server did not answer within 1.5 s")},
    };
    for (const auto& c : cases) {
        test::SilentPrintServer server;
        ASSERT_TRUE(server.Listening());
        QtPrinter printer(c.limitMs, 100);
        if (c.lookedAtStart) {
            ASSERT_EQ(printer.PrinterCount(), -1) << c.what;
        }
        printer.PrintLine(QStringLiteral("               Memories print"));
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(20);
        int passes = 0;
        PrintFailure failed;
        QElapsedTimer clock;
        clock.start();
        const bool printed = printer.EndDoc(&failed, [&passes] {
            ++passes;
            QCoreApplication::processEvents();
            return true;
        });
        const qint64 took = clock.elapsed();
        EXPECT_FALSE(printed) << c.what;
        EXPECT_EQ(failed.printer, QStringLiteral("Office")) << c.what;
        EXPECT_EQ(failed.reason, c.reason) << c.what;
        EXPECT_GE(took, c.limitMs - 10) << c.what;
        EXPECT_LT(took, c.limitMs + kSlackMs) << c.what;
        // A timer tick every 20 ms and the events every 5 ms, all the while.
        EXPECT_GE(ticks, c.limitMs / 20 / 2) << c.what;
        EXPECT_GE(passes, c.limitMs / 5 / 2) << c.what;
        EXPECT_GE(server.Connections(), 1) << c.what;
    }
}

TEST(QtPrinterSilence, AProgramThatClosesWhileAPrintWaitsEndsAtOnceAndLeavesNoQuestionOut)
{
    test::SilentPrintServer server;
    ASSERT_TRUE(server.Listening());
    QElapsedTimer clock;
    clock.start();
    qint64 gaveUp = -1;
    {
        // A limit far beyond the case: only the close can end it.
        QtPrinter printer(60000, 100);
        printer.PrintLine(QStringLiteral("x"));
        PrintFailure failed{QStringLiteral("?"), QStringLiteral("?")};
        const bool printed = printer.EndDoc(&failed, [&clock] { return clock.elapsed() < 200; });
        gaveUp = clock.elapsed();
        EXPECT_FALSE(printed);
        EXPECT_EQ(failed.printer, QStringLiteral("Office"));
        EXPECT_EQ(failed.reason, QString()) << "nothing to tell a program that closes";
    }
    EXPECT_GE(gaveUp, 200);
    EXPECT_LT(gaveUp, 200 + kSlackMs);
    // The question still out noticed it was given up at its next wait.
    EXPECT_LT(clock.elapsed() - gaveUp, 1500);
}

}  // namespace
}  // namespace tarvik
