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

}  // namespace
}  // namespace tarvik
