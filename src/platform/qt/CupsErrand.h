#pragma once

#include <cups/cups.h>

#include <QDeadlineTimer>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace tarvik {

// Work for the print server, done on a thread of its own over a connection of
// its own whose every wait gives up at a deadline: a server that takes the
// connection and never answers holds that thread, never the one that asked.
// The work touches nothing of the program; it keeps what it learns in the
// answer it was given, which the asker reads once Done().
class CupsErrand {
public:
    // The connection is null when the server could not be reached, or the asker left first.
    using Work = std::function<void(http_t* http, CupsErrand& errand)>;

    static std::shared_ptr<CupsErrand> Start(QDeadlineTimer deadline, Work work);

    enum class Outcome {
        Answered,  // the work is done, and no wait of it gave up
        TooLate,   // the deadline passed first
        Left,      // the asker stopped waiting
    };
    // Until the work is done, the deadline passes or keepWaiting says no;
    // keepWaiting, when there is one, runs every few milliseconds. The work
    // goes on after TooLate or Left until Cancel reaches it.
    Outcome Await(const std::function<bool()>& keepWaiting);
    // The connection, or the making of it, gives up at its next wait, and the work ends soon after.
    void Cancel();
    bool Done();
    // A wait of the work gave up, at the deadline or once cancelled: nobody waits for the rest of it.
    bool GaveUp() const { return gaveUp_; }
    // Until the thread has ended, at most ms; true when it has.
    bool WaitEnded(int ms);

    // The printer the work is for, as soon as it knows: named by an asker
    // that stops waiting before the work is done.
    void SetPrinter(const QString& name);
    QString Printer();

    // Use Start.
    explicit CupsErrand(QDeadlineTimer deadline) : deadline_(deadline) {}

private:
    static int KeepWaiting(http_t* http, void* errand);
    void Run(const Work& work);

    bool Cancelled() { return std::atomic_ref<int>(cancelled_).load(); }

    const QDeadlineTimer deadline_;
    // libcups reads it while it makes the connection, as its API takes a plain int.
    alignas(std::atomic_ref<int>::required_alignment) int cancelled_ = 0;
    std::atomic<bool> gaveUp_{false};
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    QString printer_;
};

// The last error libcups met on this thread.
QString LastCupsError();

}  // namespace tarvik
