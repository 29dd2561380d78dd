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

TEST(QtPrinterSilence, AProgramClosedRightAfterAStartWithNoAnswerEndsAtOnce)
{
    const struct {
        const char* what;
        bool printerVariable;
    } cases[] = {
        {"with PRINTER", true},
        // The question for the server's default printer, before the list of printers, is the one left out.
        {"without PRINTER", false},
    };
    for (const auto& c : cases) {
        test::SilentPrintServer server;
        ASSERT_TRUE(server.Listening());
        if (!c.printerVariable)
            qunsetenv("PRINTER");
        QElapsedTimer clock;
        {
            QtPrinter printer(1000, 300);
            EXPECT_EQ(printer.PrinterCount(), -1) << c.what;
            clock.start();
        }
        // The question still out noticed it was given up at its next wait, and asked nothing more.
        EXPECT_LT(clock.elapsed(), 1500) << c.what;
    }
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

// A print that the program gives up 200 ms after it began, as a close does, and the program's end.
struct Closed {
    bool printed = true;
    PrintFailure failed{QStringLiteral("?"), QStringLiteral("?")};
    qint64 gaveUp = -1;  // from the print to its end
    qint64 ended = -1;   // from then to the printer's end
};

Closed CloseWhilePrintWaits()
{
    Closed c;
    QElapsedTimer clock;
    clock.start();
    {
        // A limit far beyond the case: only the close can end it.
        QtPrinter printer(60000, 100);
        printer.PrintLine(QStringLiteral("x"));
        c.printed = printer.EndDoc(&c.failed, [&clock] { return clock.elapsed() < 200; });
        c.gaveUp = clock.elapsed();
    }
    c.ended = clock.elapsed() - c.gaveUp;
    return c;
}

void ExpectEndedAtOnce(const Closed& c, const char* what)
{
    EXPECT_FALSE(c.printed) << what;
    EXPECT_EQ(c.failed.reason, QString()) << what << ": nothing to tell a program that closes";
    EXPECT_GE(c.gaveUp, 200) << what;
    EXPECT_LT(c.gaveUp, 200 + kSlackMs) << what;
    // The question still out noticed it was given up at its next wait.
    EXPECT_LT(c.ended, 1500) << what;
}

TEST(QtPrinterSilence, AProgramThatClosesWhileAPrintWaitsEndsAtOnceAndLeavesNoQuestionOut)
{
    {
        test::SilentPrintServer server;
        ASSERT_TRUE(server.Listening());
        const Closed c = CloseWhilePrintWaits();
        ExpectEndedAtOnce(c, "a server that never answers");
        EXPECT_EQ(c.failed.printer, QStringLiteral("Office"));
    }
    {
        // The connection itself is still being made when the close comes.
        test::UnreachablePrintServer server;
        ASSERT_TRUE(server.Full());
        ExpectEndedAtOnce(CloseWhilePrintWaits(), "a server that cannot be reached");
    }
}

}  // namespace
}  // namespace tarvik
