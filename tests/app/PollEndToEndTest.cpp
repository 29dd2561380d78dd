/*
 * Runs the whole program against a simulated radio on a pseudo-terminal and judges it by the
 * status record it leaves on disk. RunAgainst() waits for the first frequency to reach the record,
 * turns the radio's knob, measures how long and how many reads the new frequency takes, then
 * closes the window. The records and figures come back in an Outcome, which the tests compare with
 * what the radio was told.
 */
#include "app/EndToEnd.h"
#include "app/Program.h"
#include "mainwindow/Form1Window.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

namespace tarvik {
namespace {

using test::kEventMs;
using test::SettingsFile;
using test::SimulatedRadio;
using test::StatusRecord;

struct Outcome {
    QMap<QString, QString> connected;  // the record once the program polls
    QMap<QString, QString> retuned;    // after the radio's knob was turned
    // Stays -1 when the new frequency never reached the record in time, which the tests catch by
    // asking for at least 0.
    qint64 retuneMs = -1;
    qint64 retunePolls = -1;  // frequency reads the radio answered from the turn to the record
    QMap<QString, QString> closed;
};

// The whole program, offscreen, starting from a settings file that names the
// model, the pty as port 5 and "AutoStart" "Yes".
Outcome RunAgainst(SimulatedRadio& radio, const char* model, const QString& firstFreq, const QByteArray& turn,
                   const QString& turnedFreq)
{
    // Must be in place before RunProgram() opens port 5, and lasts until this function returns.
    test::PortOverride com5(5, radio.device);
    test::WriteStartSettings(model);
    test::FakeFileDialogs files;
    test::FakePrompter prompter;
    test::FakeScreen screen;
    Outcome out;
    ProgramParts parts{&files, &prompter, &screen, [&](Form1Window& w, App&) {
                           QTimer::singleShot(0, &w, [&] {
                               const bool polled = QTest::qWaitFor(
                                   [&] {
                                       // Overwritten at every pass, so the record kept is the very
                                       // one whose frequency matched, or the last one read before
                                       // the time-out.
                                       out.connected = StatusRecord();
                                       return out.connected.value(QStringLiteral("Frequency")) == firstFreq;
                                   },
                                   kEventMs);
                               EXPECT_TRUE(polled);
                               // Say() only writes. The command and the "stats" request of Reads()
                               // go down the same input in order, so the answer to the second
                               // shows that the turn has been taken in.
                               radio.Say(turn);
                               // Timed and counted from the moment the radio says it has been turned.
                               const qint64 turned = radio.Reads();
                               QElapsedTimer clock;
                               clock.start();
                               if (QTest::qWaitFor(
                                       [&] {
                                           out.retuned = StatusRecord();
                                           return out.retuned.value(QStringLiteral("Frequency")) ==
                                                  turnedFreq;
                                       },
                                       kEventMs)) {
                                   // Taken before Reads(), which waits for the radio and would add
                                   // to the time.
                                   out.retuneMs = clock.elapsed();
                                   out.retunePolls = radio.Reads() - turned;
                               }
                               // Reached after a time-out too, so a failed wait still ends the
                               // run.
                               w.close();
                           });
                       }};
    EXPECT_EQ(RunProgram(*qApp, {QStringLiteral("tarvik")}, parts), 0);
    // No box but the start-up's word on a missing timed events file.
    EXPECT_TRUE(prompter.Texts().filter(QStringLiteral("TimedEvents.txt")).size() == prompter.boxes.size())
        << qPrintable(prompter.Texts().join(QLatin1Char('|')));
    // Read once RunProgram() has returned, so it holds what the program left behind on closing.
    out.closed = StatusRecord();
    return out;
}

TEST(PollEndToEnd, AnFt817OnAPtyIsPolledIntoTheStatusRecord)
{
    SimulatedRadio radio("FT817", "14500000", "01");
    // Stops here if the terminal or its link is missing, as port 5 would otherwise point at an
    // empty path.
    ASSERT_TRUE(radio.Ready()) << radio.path.constData();
    // The radio takes a frequency as plain digits in tens of hertz, and the record groups them
    // from the right by two and three: 14550000 becomes 145.500.00.
    const Outcome o = RunAgainst(radio, "FT817", QStringLiteral("145.000.00"), "freq 14550000",
                                 QStringLiteral("145.500.00"));
    EXPECT_EQ(o.connected.value(QStringLiteral("Mode")), QStringLiteral("USB"));
    EXPECT_EQ(o.connected.value(QStringLiteral("RigType")), QStringLiteral("FT817"));
    EXPECT_EQ(o.connected.value(QStringLiteral("Status")), QStringLiteral("Active"));
    EXPECT_EQ(o.connected.value(QStringLiteral("GotSignal")), QStringLiteral("False"));
    EXPECT_GE(o.retuneMs, 0) << qPrintable(o.retuned.value(QStringLiteral("Frequency")));
    EXPECT_LT(o.retuneMs, 1000);
    // A second read may be answered before the record with the first one's result is looked at, so
    // two are allowed.
    EXPECT_LE(o.retunePolls, 2);
    EXPECT_EQ(o.closed.value(QStringLiteral("Status")), QStringLiteral("InActive"));
}

TEST(PollEndToEnd, AnFt450OnAPtyIsPolledIntoTheStatusRecord)
{
    SimulatedRadio radio("FT450", "1425000", "32");  // '2', USB
    ASSERT_TRUE(radio.Ready()) << radio.path.constData();
    // The same grouping with fewer digits: 1425000 becomes 14.250.00 and 707400 becomes 7.074.00,
    // with no leading zero in front.
    const Outcome o =
        RunAgainst(radio, "FT450", QStringLiteral("14.250.00"), "freq 707400", QStringLiteral("7.074.00"));
    EXPECT_EQ(o.connected.value(QStringLiteral("Mode")), QStringLiteral("USB"));
    EXPECT_EQ(o.connected.value(QStringLiteral("RigType")), QStringLiteral("FT450"));
    EXPECT_EQ(o.connected.value(QStringLiteral("Status")), QStringLiteral("Active"));
    EXPECT_GE(o.retuneMs, 0) << qPrintable(o.retuned.value(QStringLiteral("Frequency")));
    EXPECT_LT(o.retuneMs, 1000);
    EXPECT_LE(o.retunePolls, 2);
    EXPECT_EQ(o.closed.value(QStringLiteral("Status")), QStringLiteral("InActive"));
}

}  // namespace
}  // namespace tarvik
