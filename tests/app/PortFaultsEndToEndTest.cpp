#include "app/EndToEnd.h"
#include "app/Program.h"
#include "mainwindow/Connect.h"
#include "mainwindow/Form1Window.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

namespace tarvik {
namespace {

using test::kEventMs;
using test::PortOverride;
using test::SimulatedRadio;
using test::StatusRecord;

// Runs the whole program, offscreen, connected at start to the radio on port 5
// (with these further settings of the section "Settings"); run drives it once
// the window shows, then the window is closed.
void RunProgramWith(test::FakePrompter& prompter, const char* model,
                    const std::function<void(Form1Window&, App&)>& run,
                    std::initializer_list<std::pair<const char*, const char*>> settings = {})
{
    test::WriteStartSettings(model);
    {
        QSettings ini(test::SettingsFile(), QSettings::IniFormat);
        for (const auto& [key, value] : settings)
            ini.setValue(QStringLiteral("Settings/") + QLatin1String(key), QLatin1String(value));
    }
    test::FakeFileDialogs files;
    test::FakeScreen screen;
    ProgramParts parts{&files, &prompter, &screen, [&](Form1Window& w, App& app) {
                           QTimer::singleShot(0, &w, [&] {
                               run(w, app);
                               w.close();
                           });
                       }};
    EXPECT_EQ(RunProgram(*qApp, {QStringLiteral("tarvik")}, parts), 0);
}

bool Shows(const App& app, const char* freq, const char* mode)
{
    return app.st.form1.txtVfoA.caption == QLatin1String(freq) &&
           app.st.form1.txtMode.caption == QLatin1String(mode);
}

QStringList PortBoxes(const test::FakePrompter& prompter)
{
    return prompter.Texts().filter(QStringLiteral("is not available"));
}

// Waits until the record on disk holds value under key; record is the last one read.
bool RecordComes(QMap<QString, QString>& record, const char* key, const char* value)
{
    return QTest::qWaitFor(
        [&] {
            record = StatusRecord();
            return record.value(QLatin1String(key)) == QLatin1String(value);
        },
        kEventMs);
}

// Whether the display shows freq and mode at every event pass while the radio
// answers polls more frequency reads (each is called at every pass too).
bool KeepsShowing(
    SimulatedRadio& radio, const App& app, const char* freq, const char* mode, int polls,
    const std::function<void()>& each = [] {})
{
    const qint64 from = radio.Reads();
    if (from < 0)
        return false;
    bool kept = true;
    const bool polled = QTest::qWaitFor(
        [&] {
            each();
            kept = kept && Shows(app, freq, mode);
            return !kept || radio.Reads() >= from + polls;
        },
        kEventMs);
    return kept && polled;
}

// The FT-450's cable is pulled while it is polled: its device goes and the far
// end of the terminal closes. One box, one line naming the device, the box
// unticked and "InActive" in the record; no stale "Active" beside a frozen
// frequency. Plugged in again and ticked, it is polled again.
TEST(PortFaultsEndToEnd, AnFt450WhoseFarEndGoesIsSwitchedOffAndPollsAgainOnceBack)
{
    auto radio = std::make_unique<SimulatedRadio>("FT450", "1425000", "32");  // '2', USB
    ASSERT_TRUE(radio->Ready()) << radio->path.constData();
    PortOverride com5(5, radio->device);
    const QString gone = QString::fromLocal8Bit(radio->device);
    test::FakePrompter prompter;
    QString log;
    QMap<QString, QString> off;
    bool unticked = false;
    bool repolled = false;
    RunProgramWith(prompter, "FT450", [&](Form1Window& w, App& app) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(app, "14.250.00", "USB"); }, kEventMs));
        radio->End();
        unticked = QTest::qWaitFor([&] { return !app.st.form1.chkOnOff.Checked(); }, kEventMs);
        // A few more ticks' worth: nothing more may come.
        EXPECT_TRUE(test::RunIntervals(app.st.form1.tmrPollInterval.interval, 6));
        log = app.st.main.MessageLog;
        EXPECT_TRUE(RecordComes(off, "Status", "InActive"));

        radio = std::make_unique<SimulatedRadio>("FT450", "707400", "33");  // '3', CW
        ASSERT_TRUE(radio->Ready()) << radio->path.constData();
        com5.Point(radio->device);
        w.findChild<QCheckBox*>(QStringLiteral("chkOnOff"))->click();
        repolled = QTest::qWaitFor(
            [&] {
                return Shows(app, "7.074.00", "CW") &&
                       StatusRecord().value(QStringLiteral("Status")) == QLatin1String("Active");
            },
            kEventMs);
    });
    EXPECT_TRUE(unticked);
    EXPECT_EQ(PortBoxes(prompter), QStringList{PortNotAvailableMessage(QString(), 5)});
    EXPECT_EQ(log, "OpenCommPorts: COM Port 5 (" + gone + "): No such file or directory\r\n");
    EXPECT_EQ(off.value(QStringLiteral("Status")), QStringLiteral("InActive"));
    EXPECT_EQ(off.value(QStringLiteral("Frequency")), QStringLiteral("14.250.00"));
    EXPECT_TRUE(repolled);
}

// An FT-817 answers 700 ms late, past the reply time-out, for a few seconds,
// then on time at a new frequency and mode: the program shows them within two
// polls of the radio answering on time, and keeps showing them.
TEST(PortFaultsEndToEnd, AnFt817ThatAnsweredLateIsReadRightWithinTwoPollsOfAnsweringOnTime)
{
    SimulatedRadio radio("FT817", "14500000", "01");
    ASSERT_TRUE(radio.Ready()) << radio.path.constData();
    PortOverride com5(5, radio.device);
    test::FakePrompter prompter;
    qint64 polls = -1;
    bool stayed = true;
    QMap<QString, QString> record;
    RunProgramWith(prompter, "FT817", [&](Form1Window&, App& app) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(app, "145.000.00", "USB"); }, kEventMs));
        radio.Say("late 700");
        QTest::qWait(4000);
        radio.Say("freq 43312500");
        radio.Say("mode 02");
        radio.Say("late 0");
        const qint64 onTime = radio.Reads();
        // The radio's count first, then the display: a poll between the two is not counted.
        const bool shown = QTest::qWaitFor(
            [&] {
                const qint64 reads = radio.Reads();
                if (!Shows(app, "433.125.00", "CW"))
                    return false;
                polls = reads - onTime;
                return true;
            },
            kEventMs);
        EXPECT_TRUE(shown);
        stayed = KeepsShowing(radio, app, "433.125.00", "CW", 8);  // about a second's polls
        EXPECT_TRUE(RecordComes(record, "Frequency", "433.125.00"));
    });
    EXPECT_GE(polls, 0);
    EXPECT_LE(polls, 2);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(record.value(QStringLiteral("Frequency")), QStringLiteral("433.125.00"));
    EXPECT_EQ(record.value(QStringLiteral("Mode")), QStringLiteral("CW"));
    EXPECT_TRUE(prompter.Texts().filter(QStringLiteral("Bad frequency")).isEmpty())
        << qPrintable(prompter.Texts().join(QLatin1Char('|')));
}

// The program's CAT port with every raise of RTS counted: a pty has no modem
// lines to look at, so the record is what the program asked of the port.
class RtsRecord : public SerialPort {
public:
    explicit RtsRecord(SerialPort& port) : port_(port) {}
    void SetPortNumber(int number) override { port_.SetPortNumber(number); }
    int PortNumber() const override { return port_.PortNumber(); }
    void SetSettings(const QString& settings) override { port_.SetSettings(settings); }
    QString Settings() const override { return port_.Settings(); }
    void SetHandshaking(Handshaking h) override { port_.SetHandshaking(h); }
    bool Open() override { return port_.Open(); }
    void Close() override { port_.Close(); }
    bool IsOpen() const override { return port_.IsOpen(); }
    QString ErrorText() const override { return port_.ErrorText(); }
    void SetDtr(bool on) override { port_.SetDtr(on); }
    void SetRts(bool on) override
    {
        raised += on ? 1 : 0;
        port_.SetRts(on);
    }
    bool Dtr() const override { return port_.Dtr(); }
    bool Rts() const override { return port_.Rts(); }
    bool DtrLine() const override { return port_.DtrLine(); }
    bool RtsLine() const override { return port_.RtsLine(); }
    int BytesAvailable() override { return port_.BytesAvailable(); }
    QByteArray Read(int n) override { return port_.Read(n); }
    void ClearInput() override { port_.ClearInput(); }
    void ClearOutput() override { port_.ClearOutput(); }
    void Write(const QByteArray& bytes) override { port_.Write(bytes); }
    int BytesToWrite() override { return port_.BytesToWrite(); }
    bool WaitForBytesWritten(int ms) override { return port_.WaitForBytesWritten(ms); }
    void Flush() override { port_.Flush(); }

    int raised = 0;

private:
    SerialPort& port_;
};

// The fault as it was seen, on the real serial port: an FT-817 on 145.502.00 FM
// with its squelch open answers the 1-byte status and S-meter reads 700 ms late
// for 3 s, then everything on time, retuned to 433.125.00 CW. With "LinkRTS" set
// the program never asks for RTS, and the display and the record show the new
// frequency and mode within 2 s and keep them.
TEST(PortFaultsEndToEnd, AnFt817WhoseShortRepliesCameLateIsReadRightAndNeverRaisesRts)
{
    SimulatedRadio radio("FT817", "14550200", "08");
    ASSERT_TRUE(radio.Ready()) << radio.path.constData();
    radio.Say("signal 14550200 5");
    radio.Say("signal 43312500 5");
    PortOverride com5(5, radio.device);
    test::FakePrompter prompter;
    qint64 toRight = -1;
    bool stayed = true;
    bool red = false;
    int raised = -1;
    RunProgramWith(prompter, "FT817",
                   [&](Form1Window&, App& app) {
                       ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(app, "145.502.00", "FM"); }, kEventMs));
                       SerialPort* real = app.pf.cat;
                       RtsRecord record(*real);
                       app.pf.cat = &record;
                       const auto watch = [&] { red = red || app.st.form1.lblTX.back == Colours::Red; };
                       radio.Say("answer late-short 700");
                       QElapsedTimer late;
                       late.start();
                       while (late.elapsed() < 3000) {
                           QTest::qWait(20);
                           watch();
                       }
                       radio.Say("freq 43312500");
                       radio.Say("mode 02");
                       radio.Say("answer normal");
                       // Timed from the moment the radio says it answers normally.
                       radio.Reads();
                       QElapsedTimer normal;
                       normal.start();
                       if (QTest::qWaitFor(
                               [&] {
                                   watch();
                                   return Shows(app, "433.125.00", "CW") &&
                                          StatusRecord().value(QStringLiteral("Frequency")) ==
                                              QLatin1String("433.125.00");
                               },
                               kEventMs))
                           toRight = normal.elapsed();
                       // About two seconds' polls.
                       stayed = KeepsShowing(radio, app, "433.125.00", "CW", 16, watch);
                       app.pf.cat = real;
                       raised = record.raised;
                   },
                   {{"LinkRTS", "Y"}});
    std::printf("pty: right %lld ms after the radio answered normally again\n",
                static_cast<long long>(toRight));
    EXPECT_GE(toRight, 0);
    EXPECT_LE(toRight, 2000);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(red);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(prompter.Texts().filter(QStringLiteral("Bad frequency")).isEmpty())
        << qPrintable(prompter.Texts().join(QLatin1Char('|')));
}

// What the window stack saw: each top-level window shown or raised, in order.
struct StackWatch : QObject {
    StackWatch() { qApp->installEventFilter(this); }
    ~StackWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isWindow() && (e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange))
            seen << w->objectName() +
                        (e->type() == QEvent::Show ? QStringLiteral(" shown") : QStringLiteral(" raised"));
        return false;
    }
    QStringList seen;
};

// A start whose handshake fails (an FT-450 chosen, another radio on the line)
// writes its reason into the message list before the main window shows: the
// list is raised once the main window is up, so it does not lie hidden under it.
TEST(PortFaultsEndToEnd, AMessageListOpenedDuringTheStartIsRaisedOverTheMainWindow)
{
    SimulatedRadio radio("FT817", "14500000", "01");
    ASSERT_TRUE(radio.Ready()) << radio.path.constData();
    PortOverride com5(5, radio.device);
    test::FakePrompter prompter;
    StackWatch stack;
    QString log;
    RunProgramWith(prompter, "FT450", [&](Form1Window&, App& app) { log = app.st.main.MessageLog; });
    EXPECT_EQ(log,
              QStringLiteral("TakeControl: no communication with radio - check cabling and Com setup\r\n"));
    const QStringList order = stack.seen.filter(QRegularExpression(QStringLiteral("^(Form1|frmErrorList) ")));
    const qsizetype mainShown = order.indexOf(QStringLiteral("Form1 shown"));
    ASSERT_GE(mainShown, 0) << qPrintable(order.join(QLatin1Char('|')));
    EXPECT_GE(order.lastIndexOf(QStringLiteral("frmErrorList raised")), mainShown)
        << qPrintable(order.join(QLatin1Char('|')));
}

}  // namespace
}  // namespace tarvik
