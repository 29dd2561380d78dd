#include "app/Signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace tarvik {
namespace {

// The release of these cases says that it ran on standard error.
void SayReleased()
{
    std::fputs("released\n", stderr);
    std::fflush(stderr);
}

// In a process of its own (a death test): the signals installed, the radio held
// or not, the signals raised from the event loop, which then runs until the
// program ends. Never returns.
void RunSignalled(bool held, std::function<void()> close, std::function<void()> release,
                  std::vector<int> raised)
{
    QObject owner;
    CloseOnTerminationSignals(&owner, std::move(close), std::move(release));
    // A descriptor that is no terminal stands for a port: the ends drop nothing there.
    SetRadioPorts(held ? ::open("/dev/null", O_RDWR) : -1, -1);
    QTimer::singleShot(0, &owner, [raised] {
        for (const int s : raised)
            std::raise(s);
    });
    QEventLoop loop;
    loop.exec();
    std::_Exit(99);
}

// A close whose box stays up: an event loop of its own that never ends.
void BoxThatStaysUp()
{
    QEventLoop box;
    box.exec();
}

class Signals : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Signals, ASecondSignalWhileTheRadioIsHeldRunsTheReleaseThenEndsWith128AndTheSignal)
{
    for (const int second : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(RunSignalled(true, BoxThatStaysUp, SayReleased, {SIGTERM, second}),
                    ::testing::ExitedWithCode(128 + second), "released")
            << second;
    }
}

TEST_F(Signals, ASecondSignalThatComesWhileTheClosesBoxIsUpIsServedThere)
{
    // The second signal is raised from inside the close's box, once it is up.
    const auto close = [] {
        QEventLoop box;
        QTimer::singleShot(20, &box, [] { std::raise(SIGTERM); });
        box.exec();
    };
    EXPECT_EXIT(RunSignalled(true, close, SayReleased, {SIGTERM}), ::testing::ExitedWithCode(128 + SIGTERM),
                "released");
}

TEST_F(Signals, ASecondSignalWithNoRadioHeldEndsAtOnceWithoutTheRelease)
{
    // A release that ran would end with 7.
    EXPECT_EXIT(RunSignalled(false, BoxThatStaysUp, [] { std::_Exit(7); }, {SIGTERM, SIGINT}),
                ::testing::ExitedWithCode(128 + SIGINT), "");
}

TEST_F(Signals, AReleaseThatDoesNotReturnIsEndedAtTheDeadline)
{
    const auto stuck = [] {
        SayReleased();
        for (;;)
            ::pause();
    };
    EXPECT_EXIT(RunSignalled(true, BoxThatStaysUp, stuck, {SIGTERM, SIGTERM}),
                ::testing::ExitedWithCode(128 + SIGTERM), "released");
}

TEST_F(Signals, AThirdSignalEndsAStuckReleaseAtOnce)
{
    // Ended by the deadline it would say 128 + SIGTERM.
    const auto stuck = [] {
        std::raise(SIGINT);
        for (;;)
            ::pause();
    };
    EXPECT_EXIT(RunSignalled(true, BoxThatStaysUp, stuck, {SIGTERM, SIGTERM}),
                ::testing::ExitedWithCode(128 + SIGINT), "");
}

TEST_F(Signals, ASecondSignalDuringAWaitThatServesNoEventsIsReleasedFromThatWait)
{
    // A send waiting for a line that takes nothing: no event is served, only
    // the wait's own slices ask for the second signal. The deadline would end
    // it too, but without the release.
    const auto close = [] {
        std::raise(SIGTERM);
        for (;;) {
            ServeSecondSignal();
            ::usleep(1000);
        }
    };
    EXPECT_EXIT(RunSignalled(true, close, SayReleased, {SIGTERM}), ::testing::ExitedWithCode(128 + SIGTERM),
                "released");
}

TEST_F(Signals, ACloseThatEndsAfterASecondSignalEndsWithThatSignalsCode)
{
    // The second signal comes while the close releases the radio, which then
    // closes its ports and ends the event loop without serving it.
    for (const int second : {SIGTERM, SIGINT}) {
        const auto close = [second] {
            std::raise(second);
            SetRadioPorts(-1, -1);
            std::_Exit(ExitCode(0));
        };
        EXPECT_EXIT(RunSignalled(true, close, [] { std::_Exit(7); }, {SIGTERM}),
                    ::testing::ExitedWithCode(128 + second), "")
            << second;
    }
}

TEST_F(Signals, ServingTheSecondSignalBeforeItCameDoesNothingAndTheExitCodeStaysTheCloses)
{
    const auto close = [] {
        ServeSecondSignal();
        SetRadioPorts(-1, -1);
        std::_Exit(ExitCode(3));
    };
    EXPECT_EXIT(RunSignalled(true, close, [] { std::_Exit(7); }, {SIGTERM}), ::testing::ExitedWithCode(3),
                "");
}

}  // namespace
}  // namespace tarvik
