#include "app/EndToEnd.h"
#include "app/ProgramProcess.h"
#include "app/Program.h"
#include "mainwindow/Form1Window.h"
#include "support/PortWatch.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <csignal>

namespace tarvik {
namespace {

using test::PortWatch;
using test::SimulatedRadio;

// Whether the settings store can save: a failing one makes the close show a
// box, with an event loop of its own, after the radio has been released.
enum class Store { Working, Failing };

struct CloseCase {
    const char* model;
    const char* mode;  // the start mode, as the radio codes it (USB)
    Store store;
};

std::string CaseName(const ::testing::TestParamInfo<CloseCase>& info)
{
    return std::string(info.param.model) +
           (info.param.store == Store::Failing ? "StoreFailing" : "StoreWorking");
}

const CloseCase kCases[] = {{"FT817", "01", Store::Working},
                            {"FT817", "01", Store::Failing},
                            {"FT847", "01", Store::Working},
                            {"FT847", "01", Store::Failing}};

// Closes per case: the close comes at any moment of the poll cycle, a tick's
// wait for the radio included, so one close proves little.
constexpr int kCloses = 6;
// How long the close's box stays up: some ten poll ticks.
constexpr int kBoxUpMs = 600;
using test::kEventMs;

const QByteArray kCatOff = QByteArray::fromHex("0000000080");
const QString kUnsaved = QStringLiteral("Your changes could not be saved to the settings store");

// A pipe where the settings file was: every save from now on fails.
bool BreakStore(const QString& ini)
{
    QFile::remove(ini);
    return ::mkfifo(QFile::encodeName(ini).constData(), 0600) == 0;
}

int Opens(PortWatch& watch)
{
    return watch.Count(PortWatch::Kind::Open);
}

// What one close left on the port and the wire.
struct CloseSeen {
    int opensAtClose = -1;           // opens of the port by the time the close was asked for
    std::optional<QByteArray> wire;  // what the radio heard from just before the close on
};

// The radio was released for good: nothing opened its port once the close had
// begun, the port ended closed, and an FT-847 heard CAT switched off last.
void ExpectReleasedForGood(const CloseCase& c, PortWatch& watch, const CloseSeen& seen, int run)
{
    const QList<PortWatch::Kind>& events = watch.Events();
    EXPECT_EQ(Opens(watch), seen.opensAtClose) << "close " << run;
    ASSERT_FALSE(events.isEmpty()) << "close " << run;
    EXPECT_EQ(events.back(), PortWatch::Kind::Close) << "close " << run;
    ASSERT_TRUE(seen.wire.has_value()) << "close " << run;
    if (QByteArray(c.model) == "FT847") {
        EXPECT_TRUE(seen.wire->endsWith(kCatOff))
            << "close " << run << ": " << seen.wire->toHex(' ').constData();
    }
}

// Runs an event loop of its own for ms, as a box does until it is clicked.
void BoxUpFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A case's radio on a pseudo-terminal, and the watch on its port.
class CloseTest : public ::testing::TestWithParam<CloseCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(radio.Ready()) << radio.path.constData();
        ASSERT_TRUE(watch.Ready());
    }

    const CloseCase c = GetParam();
    SimulatedRadio radio{c.model, "14500000", c.mode};
    test::PortOverride port{5, radio.device};
    PortWatch watch{radio.path};
};

// The whole program in this process, closed through its window.
class WindowClose : public CloseTest {};

TEST_P(WindowClose, ReleasesTheRadioForGoodWhateverRunsDuringTheClose)
{
    for (int run = 0; run < kCloses; ++run) {
        QFile::remove(test::SettingsFile());  // the last run's pipe
        test::WriteStartSettings(c.model);
        test::FakeFileDialogs files;
        test::FakeScreen screen;
        test::FakePrompter prompter;
        prompter.WhileOpen = [](const test::MsgBoxCall&) { BoxUpFor(kBoxUpMs); };
        CloseSeen seen;
        bool polled = false;
        ProgramParts parts{
            &files, &prompter, &screen, [&](Form1Window& w, App& app) {
                QTimer::singleShot(0, &w, [&] {
                    polled = QTest::qWaitFor(
                        [&] { return app.st.form1.txtVfoA.caption == QLatin1String("145.000.00"); },
                        kEventMs);
                    if (c.store == Store::Failing) {
                        EXPECT_TRUE(BreakStore(test::SettingsFile()));
                    }
                    radio.Heard();
                    // Anywhere in the poll cycle, inside a tick's waits too.
                    const int at = QRandomGenerator::global()->bounded(130);
                    QTimer::singleShot(at, &w, [&] {
                        seen.opensAtClose = Opens(watch);
                        w.close();
                    });
                });
            }};
        EXPECT_EQ(RunProgram(*qApp, {QStringLiteral("tarvik")}, parts), 0) << "close " << run;
        ASSERT_TRUE(polled) << "close " << run;
        seen.wire = radio.Heard();
        ExpectReleasedForGood(c, watch, seen, run);
        const QStringList boxes = prompter.Texts().filter(kUnsaved);
        EXPECT_EQ(boxes.size(), c.store == Store::Failing ? 1 : 0) << "close " << run;
        if (c.store == Store::Working) {
            EXPECT_EQ(test::StatusRecord().value(QStringLiteral("Status")), QStringLiteral("InActive"));
        }
    }
    QFile::remove(test::SettingsFile());
}

INSTANTIATE_TEST_SUITE_P(Closes, WindowClose, ::testing::ValuesIn(kCases), CaseName);

// The real program in a process of its own, with the real boxes, ended by
// SIGTERM as a desktop's logout or a service manager ends it.
class SignalClose : public CloseTest {};

TEST_P(SignalClose, ReleasesTheRadioForGoodAndASecondSignalEndsABoxThatStaysUp)
{
    for (int run = 0; run < kCloses; ++run) {
        test::ProgramProcess p(c.model, radio.device);
        ASSERT_TRUE(p.Ready());
        const qint64 readsAtStart = radio.Reads();
        ASSERT_TRUE(p.Start()) << "close " << run;
        // Polled: the radio is asked for its frequency again and again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return radio.Reads() >= readsAtStart + 3; }, kEventMs))
            << "close " << run << ": " << p.program.readAll().constData();
        if (c.store == Store::Failing) {
            ASSERT_TRUE(BreakStore(p.ini));
        }
        radio.Heard();
        QTest::qWait(QRandomGenerator::global()->bounded(130));
        CloseSeen seen;
        seen.opensAtClose = Opens(watch);
        const int closes = watch.Count(PortWatch::Kind::Close);
        ASSERT_TRUE(p.Signal(SIGTERM));
        // The release: the port closes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return watch.Count(PortWatch::Kind::Close) > closes; }, kEventMs))
            << "close " << run;
        if (c.store == Store::Failing) {
            // The box of the changes that could not be saved is up, ticks and all.
            EXPECT_FALSE(p.Ended(kBoxUpMs)) << "close " << run;
            p.Signal(SIGTERM);
            ASSERT_TRUE(p.Ended(kEventMs)) << "close " << run;
            EXPECT_EQ(p.program.exitCode(), 128 + SIGTERM) << "close " << run;
        } else {
            ASSERT_TRUE(p.Ended(kEventMs)) << "close " << run;
            EXPECT_EQ(p.program.exitStatus(), QProcess::NormalExit) << "close " << run;
            EXPECT_EQ(p.program.exitCode(), 0) << "close " << run << ": " << p.program.readAll().constData();
            EXPECT_EQ(p.Status(), QStringLiteral("InActive"));
        }
        seen.wire = radio.Heard();
        ExpectReleasedForGood(c, watch, seen, run);
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, SignalClose, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace tarvik
