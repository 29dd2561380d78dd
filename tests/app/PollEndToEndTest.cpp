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

QString SettingsFile()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("TARVIK/TARVIK.ini"));
}

// The status record as another program finds it: read from the file on disk.
QMap<QString, QString> StatusRecord()
{
    QMap<QString, QString> record;
    QFile f(SettingsFile());
    if (!f.open(QIODevice::ReadOnly))
        return record;
    bool inRecord = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inRecord = line == QLatin1String("[CurrentValues]");
        else if (inRecord && line.contains(QLatin1Char('=')))
            record.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return record;
}

// tarvik-radiosim on a pseudo-terminal, turned by commands on its input.
struct SimulatedRadio {
    SimulatedRadio(const char* model, const char* freq, const char* mode)
    {
        process.start(
            QStringLiteral(TARVIK_RADIOSIM),
            {QStringLiteral("--model"), QLatin1String(model), QStringLiteral("--freq"), QLatin1String(freq),
             QStringLiteral("--mode"), QLatin1String(mode), QStringLiteral("--watch-input")});
        if (process.waitForStarted(5000) && process.waitForReadyRead(5000))
            path = process.readLine().trimmed();
    }
    ~SimulatedRadio()
    {
        process.closeWriteChannel();  // ends it
        if (!process.waitForFinished(3000))
            process.kill();
    }
    void Say(const QByteArray& command)
    {
        process.write(command + '\n');
        process.waitForBytesWritten(1000);
    }

    QProcess process;
    QByteArray path;
};

struct Outcome {
    QMap<QString, QString> connected;  // the record once the program polls
    QMap<QString, QString> retuned;    // after the radio's knob was turned
    qint64 retuneMs = -1;
    QMap<QString, QString> closed;
};

// The whole program, offscreen, starting from a settings file that names the
// model, the pty as port 5 and "AutoStart" "Yes".
Outcome RunAgainst(SimulatedRadio& radio, const char* model, const QString& firstFreq, const QByteArray& turn,
                   const QString& turnedFreq)
{
    qputenv("TARVIK_COM5", radio.path);
    {
        QSettings ini(SettingsFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/RigType"), QLatin1String(model));
        ini.setValue(QStringLiteral("Settings/AutoStart"), QStringLiteral("Yes"));
        ini.setValue(QStringLiteral("Settings/Commport"), QStringLiteral("5"));
        ini.setValue(QStringLiteral("Settings/CommSpeed"), QStringLiteral("4800,N,8,2"));
        ini.setValue(QStringLiteral("Settings/HomeDir"), QDir::tempPath());
    }
    test::FakeFileDialogs files;
    test::FakePrompter prompter;
    test::FakeScreen screen;
    Outcome out;
    ProgramParts parts{&files, &prompter, &screen, [&](Form1Window& w, App&) {
                           QTimer::singleShot(0, &w, [&] {
                               const bool polled = QTest::qWaitFor(
                                   [&] {
                                       out.connected = StatusRecord();
                                       return out.connected.value(QStringLiteral("Frequency")) == firstFreq;
                                   },
                                   5000);
                               EXPECT_TRUE(polled);
                               radio.Say(turn);
                               QElapsedTimer clock;
                               clock.start();
                               if (QTest::qWaitFor(
                                       [&] {
                                           out.retuned = StatusRecord();
                                           return out.retuned.value(QStringLiteral("Frequency")) ==
                                                  turnedFreq;
                                       },
                                       3000))
                                   out.retuneMs = clock.elapsed();
                               w.close();
                           });
                       }};
    EXPECT_EQ(RunProgram(*qApp, {QStringLiteral("tarvik")}, parts), 0);
    // No box but the start-up's word on a missing timed events file.
    EXPECT_TRUE(prompter.Texts().filter(QStringLiteral("TimedEvents.txt")).size() == prompter.boxes.size())
        << qPrintable(prompter.Texts().join(QLatin1Char('|')));
    out.closed = StatusRecord();
    return out;
}

TEST(PollEndToEnd, AnFt817OnAPtyIsPolledIntoTheStatusRecord)
{
    SimulatedRadio radio("FT817", "14500000", "01");
    ASSERT_TRUE(radio.path.startsWith("/dev/")) << radio.path.constData();
    const Outcome o = RunAgainst(radio, "FT817", QStringLiteral("145.000.00"), "freq 14550000",
                                 QStringLiteral("145.500.00"));
    EXPECT_EQ(o.connected.value(QStringLiteral("Mode")), QStringLiteral("USB"));
    EXPECT_EQ(o.connected.value(QStringLiteral("RigType")), QStringLiteral("FT817"));
    EXPECT_EQ(o.connected.value(QStringLiteral("Status")), QStringLiteral("Active"));
    EXPECT_EQ(o.connected.value(QStringLiteral("GotSignal")), QStringLiteral("False"));
    EXPECT_GE(o.retuneMs, 0) << qPrintable(o.retuned.value(QStringLiteral("Frequency")));
    EXPECT_LT(o.retuneMs, 1000);
    EXPECT_EQ(o.closed.value(QStringLiteral("Status")), QStringLiteral("InActive"));
}

TEST(PollEndToEnd, AnFt450OnAPtyIsPolledIntoTheStatusRecord)
{
    SimulatedRadio radio("FT450", "1425000", "32");  // '2', USB
    ASSERT_TRUE(radio.path.startsWith("/dev/")) << radio.path.constData();
    const Outcome o =
        RunAgainst(radio, "FT450", QStringLiteral("14.250.00"), "freq 707400", QStringLiteral("7.074.00"));
    EXPECT_EQ(o.connected.value(QStringLiteral("Mode")), QStringLiteral("USB"));
    EXPECT_EQ(o.connected.value(QStringLiteral("RigType")), QStringLiteral("FT450"));
    EXPECT_EQ(o.connected.value(QStringLiteral("Status")), QStringLiteral("Active"));
    EXPECT_GE(o.retuneMs, 0) << qPrintable(o.retuned.value(QStringLiteral("Frequency")));
    EXPECT_LT(o.retuneMs, 1000);
    EXPECT_EQ(o.closed.value(QStringLiteral("Status")), QStringLiteral("InActive"));
}

}  // namespace
}  // namespace tarvik
