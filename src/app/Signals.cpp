#include "app/Signals.h"

#include <sched.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>
#include <QObject>
#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <ctime>
#include <functional>

namespace tarvik {

namespace {

// A signal handler can reach the program only through these: each is safe to
// touch from a handler, on whatever thread the signal lands.
int signalPipe[2] = {-1, -1};
std::atomic<int> signalsSeen{0};
std::atomic<int> catPort{-1};
std::atomic<int> pttPort{-1};
// The exit code of the second signal, for the deadline's handler.
std::atomic<int> endCode{0};
timer_t deadline{};
bool deadlineReady = false;
// The second signal's release and whether it has begun: the main thread's alone.
std::function<void()> release;
bool releasing = false;
int releaseOwners = 0;
static_assert(std::atomic<int>::is_always_lock_free);

bool RadioHeld()
{
    return catPort.load() >= 0 || pttPort.load() >= 0;
}

// Ends the program now. What the ports still hold for the line is dropped: the
// system's close of a line that does not move waits for it, up to 30 s.
[[noreturn]] void EndNow(int code)
{
    for (const std::atomic<int>* port : {&catPort, &pttPort})
        if (const int fd = port->load(); fd >= 0)
            tcflush(fd, TCOFLUSH);
    _exit(code);
}

bool SecondSignalCame()
{
    return signalsSeen.load() >= 2;
}

// The handler counts a signal before it keeps its code: on another thread it
// may be between the two.
int SecondSignalCode()
{
    int code = 0;
    while ((code = endCode.load()) == 0)
        sched_yield();
    return code;
}

void OnDeadline(int)
{
    EndNow(endCode.load());
}

void OnSignal(int signal)
{
    const int seen = signalsSeen.fetch_add(1);
    if (seen == 1)
        endCode.store(128 + signal);
    if (seen >= 2 || (seen == 1 && (!RadioHeld() || !deadlineReady)))
        EndNow(128 + signal);
    if (seen == 1) {
        itimerspec at{};
        at.it_value.tv_sec = kReleaseDeadlineMs / 1000;
        at.it_value.tv_nsec = static_cast<long>(kReleaseDeadlineMs % 1000) * 1000000L;
        timer_settime(deadline, 0, &at, nullptr);
    }
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
}

// The deadline signals with a real-time signal of its own: SIGALRM may serve
// others (a test's alarm()).
void PrepareDeadline()
{
    if (deadlineReady)
        return;
    struct sigaction action = {};
    action.sa_handler = OnDeadline;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGRTMIN, &action, nullptr) != 0)
        return;
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGRTMIN;
    deadlineReady = timer_create(CLOCK_MONOTONIC, &event, &deadline) == 0;
}

}  // namespace

void CloseOnTerminationSignals(QObject* owner, std::function<void()> close,
                               std::function<void()> releaseRadio)
{
    if (signalPipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    PrepareDeadline();
    signalsSeen.store(0);
    endCode.store(0);
    SetRadioPorts(-1, -1);
    release = std::move(releaseRadio);
    releasing = false;
    // The release reaches into what the owner's life spans.
    const int mine = ++releaseOwners;
    QObject::connect(owner, &QObject::destroyed, [mine] {
        if (mine == releaseOwners)
            release = nullptr;
    });
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [close = std::move(close)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = read(signalPipe[0], &byte, 1);
        // The close's boxes run event loops of their own, in which the
        // notifier is served again.
        if (signalsSeen.load() < 2)
            close();
        else
            ServeSecondSignal();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGINT);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void SetRadioPorts(int cat, int ptt)
{
    catPort.store(cat);
    pttPort.store(ptt);
}

void ServeSecondSignal()
{
    if (!SecondSignalCame() || releasing)
        return;
    releasing = true;
    if (release)
        release();
    EndNow(SecondSignalCode());
}

int ExitCode(int code)
{
    return SecondSignalCame() ? SecondSignalCode() : code;
}

void SurviveFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace tarvik
