#include "app/EndToEnd.h"
#include "app/ProgramProcess.h"
#include "grid/MemoryRecord.h"
#include "platform/GridControl.h"
#include "support/PortWatch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QElapsedTimer>
#include <QTest>
#include <csignal>

namespace tarvik {
namespace {

using test::kEventMs;
using test::PortWatch;
using test::ProgramProcess;
using test::SimulatedRadio;

// The second signal comes this long after the first, with the grid's box up.
constexpr int kBetweenSignalsMs = 500;
// The program must have ended this long after the second signal.
constexpr qint64 kEndedWithinMs = 1500;

struct SecondSignalCase {
    const char* model;
    int first;
    int second;
    bool radioStopsReading;  // and the program's writes block
    const char* name;
};

void PrintTo(const SecondSignalCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<SecondSignalCase>& info)
{
    return info.param.name;
}

const SecondSignalCase kCases[] = {
    {"FT847", SIGTERM, SIGTERM, false, "FT847Terminated"},
    {"FT847", SIGINT, SIGINT, false, "FT847CtrlCTwice"},
    {"VR5000", SIGTERM, SIGTERM, false, "VR5000Terminated"},
    {"FT847", SIGTERM, SIGTERM, true, "FT847ThatStopsReading"},
};
constexpr int kRuns = 2;

const QByteArray kCatOff = QByteArray::fromHex("0000000080");

// A memory grid of one memory where the grid keeps its rows.
bool WriteGridFile(const QString& path)
{
    GridCtl g;
    g.SetCols(kMemoryColumns);
    g.SetRows(2);
    const QStringList heading{"Mem",  "RxFreq", "RxMode", "Shift", "TxFreq", "TxMode",     "Decode",
                              "Tone", "Show",   "Name",   "Scan",  "Group",  "Description"};
    const QStringList memory{"1", "145.500", "FM", "Simplex", "145.500", "FM", "",
                             "",  "Freq",    "",   "Y",       "0",       ""};
    for (int c = 0; c < kMemoryColumns; ++c) {
        g.SetTextMatrix(0, c, heading[c]);
        g.SetTextMatrix(1, c, memory[c]);
    }
    return g.SaveGrid(path);
}

// The real program, connected and polling with its memory grid open, is closed
// by a signal; the grid's save fails, so its box is up and the radio not yet
// released when the second signal comes.
class SecondSignal : public ::testing::TestWithParam<SecondSignalCase> {};

TEST_P(SecondSignal, BeforeTheReleaseSendsWhatTheReleaseSendsClosesThePortAndEndsInTime)
{
    const SecondSignalCase& c = GetParam();
    for (int run = 0; run < kRuns; ++run) {
        // A radio of each run's own: one that stopped reading does so for good.
        SimulatedRadio radio{c.model, "14500000", "01"};
        ASSERT_TRUE(radio.Ready()) << radio.path.constData();
        PortWatch watch{radio.path};
        ASSERT_TRUE(watch.Ready());
        ProgramProcess p(c.model, radio.device, {{QStringLiteral("AutoMemoryGrid"), QStringLiteral("True")}});
        ASSERT_TRUE(p.Ready());
        const QString grid = p.DataFile("LastUsed.TVK");
        ASSERT_TRUE(WriteGridFile(grid));
        PortWatch gridWatch(QFile::encodeName(grid));
        ASSERT_TRUE(gridWatch.Ready());
        const qint64 heardAtStart = radio.BytesHeard();
        ASSERT_TRUE(p.Start()) << "run " << run;
        // Polled, three frames at least, and the grid has read its file.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return radio.BytesHeard() >= heardAtStart + 15 && gridWatch.Count(PortWatch::Kind::Close) > 0;
            },
            kEventMs))
            << "run " << run << ": " << p.program.readAll().constData();
        // A pipe where the grid's file was: its save at the close fails.
        ASSERT_TRUE(QFile::remove(grid));
        ASSERT_EQ(::mkfifo(QFile::encodeName(grid).constData(), 0600), 0);
        radio.Heard();
        if (c.radioStopsReading)
            radio.Say("stall");
        const int opens = watch.Count(PortWatch::Kind::Open);
        const int closes = watch.Count(PortWatch::Kind::Close);

        ASSERT_TRUE(p.Signal(c.first));
        // The grid's box is up, before the release.
        EXPECT_FALSE(p.Ended(kBetweenSignalsMs)) << "run " << run;
        EXPECT_EQ(watch.Count(PortWatch::Kind::Close), closes) << "run " << run;
        QElapsedTimer sinceSecond;
        sinceSecond.start();
        ASSERT_TRUE(p.Signal(c.second));
        ASSERT_TRUE(p.Ended(kEventMs)) << "run " << run;
        EXPECT_LE(sinceSecond.elapsed(), kEndedWithinMs) << "run " << run;
        EXPECT_EQ(p.program.exitStatus(), QProcess::NormalExit) << "run " << run;
        EXPECT_EQ(p.program.exitCode(), 128 + c.second) << "run " << run;

        // Released: the port ended closed and was not opened again.
        const QList<PortWatch::Kind>& events = watch.Events();
        EXPECT_EQ(watch.Count(PortWatch::Kind::Open), opens) << "run " << run;
        ASSERT_FALSE(events.isEmpty());
        EXPECT_EQ(events.back(), PortWatch::Kind::Close) << "run " << run;
        EXPECT_EQ(p.Status(), QStringLiteral("InActive")) << "run " << run;
        if (!c.radioStopsReading) {
            const std::optional<QByteArray> heard = radio.Heard();
            ASSERT_TRUE(heard.has_value());
            EXPECT_TRUE(heard->endsWith(kCatOff)) << "run " << run << ": " << heard->toHex(' ').constData();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, SecondSignal, ::testing::ValuesIn(kCases), CaseName);

struct StalledLineCase {
    int signal;     // both signals
    int stalledMs;  // from the radio's stall to the first signal
    int betweenMs;
};

std::string StalledCaseName(const ::testing::TestParamInfo<StalledLineCase>& info)
{
    const StalledLineCase& c = info.param;
    return std::string(c.signal == SIGINT ? "CtrlC" : "Terminated") + "After" + std::to_string(c.stalledMs) +
           "msThenAgainAfter" + std::to_string(c.betweenMs) + "ms";
}

void PrintTo(const StalledLineCase& c, std::ostream* os)
{
    *os << StalledCaseName({c, 0});
}

// Soon after the line stops taking bytes the program is in a send that waits
// for it to take a frame; these land the second signal there, in the wait for
// a reply and in the close.
const StalledLineCase kStalledCases[] = {
    {SIGTERM, 300, 100}, {SIGTERM, 300, 500},  {SIGTERM, 300, 900}, {SIGTERM, 300, 1150}, {SIGTERM, 500, 300},
    {SIGTERM, 500, 700}, {SIGTERM, 500, 1150}, {SIGTERM, 700, 500}, {SIGTERM, 700, 700},  {SIGTERM, 900, 500},
    {SIGINT, 300, 900},  {SIGINT, 500, 700},   {SIGINT, 700, 500},  {SIGINT, 900, 300},
};

// Runs in which the second signal came while the program ran; one that the
// first signal alone ended in time is tried again, up to kStalledTries in all.
constexpr int kStalledRuns = 2;
constexpr int kStalledTries = 6;

// An FT-847 whose line stops taking bytes, no box up: the second signal may
// come while a send waits for the line, which serves no events.
class SecondSignalOnAStalledLine : public ::testing::TestWithParam<StalledLineCase> {};

TEST_P(SecondSignalOnAStalledLine, EndsWith128AndTheSignalInTimeWithTheRadioReleased)
{
    const StalledLineCase& c = GetParam();
    int runs = 0;
    for (int tries = 0; runs < kStalledRuns && tries < kStalledTries; ++tries) {
        SimulatedRadio radio{"FT847", "14500000", "08"};
        ASSERT_TRUE(radio.Ready()) << radio.path.constData();
        PortWatch watch{radio.path};
        ASSERT_TRUE(watch.Ready());
        ProgramProcess p("FT847", radio.device);
        ASSERT_TRUE(p.Ready());
        const qint64 heardAtStart = radio.BytesHeard();
        ASSERT_TRUE(p.Start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return radio.BytesHeard() >= heardAtStart + 15; }, kEventMs))
            << p.program.readAll().constData();
        radio.Say("stall");
        QTest::qWait(c.stalledMs);

        ASSERT_TRUE(p.Signal(c.signal));
        const bool endedOnFirst = p.Ended(c.betweenMs);
        QElapsedTimer sinceSecond;
        sinceSecond.start();
        if (!endedOnFirst) {
            ++runs;
            ASSERT_TRUE(p.Signal(c.signal));
            ASSERT_TRUE(p.Ended(kEventMs)) << "run " << runs;
            EXPECT_LE(sinceSecond.elapsed(), kEndedWithinMs) << "run " << runs;
        }
        EXPECT_EQ(p.program.exitStatus(), QProcess::NormalExit) << "run " << runs;
        EXPECT_EQ(p.program.exitCode(), endedOnFirst ? 0 : 128 + c.signal)
            << (endedOnFirst ? "ended on the first signal" : "run ") << runs << ", ended "
            << sinceSecond.elapsed() << " ms after the second";

        const QList<PortWatch::Kind>& events = watch.Events();
        ASSERT_FALSE(events.isEmpty());
        EXPECT_EQ(events.back(), PortWatch::Kind::Close) << "run " << runs;
        EXPECT_EQ(p.Status(), QStringLiteral("InActive")) << "run " << runs;
    }
    EXPECT_EQ(runs, kStalledRuns) << "the first signal alone ended the program in " << kStalledTries - runs
                                  << " of " << kStalledTries << " tries";
}

INSTANTIATE_TEST_SUITE_P(Closes, SecondSignalOnAStalledLine, ::testing::ValuesIn(kStalledCases),
                         StalledCaseName);

}  // namespace
}  // namespace tarvik
