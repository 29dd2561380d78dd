#include "platform/qt/CupsErrand.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace tarvik {

namespace {

// How often a wait of the connection asks whether to go on.
constexpr double kPollSeconds = 0.1;
// How often the asker's own events are handled while it waits.
constexpr std::chrono::milliseconds kPass(5);

// Nobody could type a password on this thread.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

}  // namespace

QString LastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

std::shared_ptr<CupsErrand> CupsErrand::Start(QDeadlineTimer deadline, Work work)
{
    auto errand = std::make_shared<CupsErrand>(deadline);
    try {
        std::thread([errand, work] { errand->Run(work); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the work is told that no server can be reached, which asks nothing.
        work(nullptr, *errand);
        const std::lock_guard lock(errand->mutex_);
        errand->done_ = true;
    }
    return errand;
}

void CupsErrand::Run(const Work& work)
{
    cupsSetPasswordCB2(NoPassword, nullptr);
    const qint64 left = deadline_.remainingTime();
    http_t* http = nullptr;
    if (left != 0)
        http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                            static_cast<int>(std::clamp<qint64>(left, 1, 24 * 3600 * 1000)), &cancelled_);
    if (!http && deadline_.hasExpired())
        gaveUp_ = true;
    if (http)
        httpSetTimeout(http, kPollSeconds, &CupsErrand::KeepWaiting, this);
    work(http, *this);
    if (http)
        httpClose(http);
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    ended_.notify_all();
}

int CupsErrand::KeepWaiting(http_t*, void* errand)
{
    auto* e = static_cast<CupsErrand*>(errand);
    if (e->Cancelled() || e->deadline_.hasExpired()) {
        e->gaveUp_ = true;
        return 0;
    }
    return 1;
}

CupsErrand::Outcome CupsErrand::Await(const std::function<bool()>& keepWaiting)
{
    std::unique_lock lock(mutex_);
    // A wait of the work that gave up, or a connection not made in time, is the deadline's.
    auto ended = [this] { return gaveUp_ ? Outcome::TooLate : Outcome::Answered; };
    for (;;) {
        if (done_)
            return ended();
        if (deadline_.hasExpired())
            return Outcome::TooLate;
        if (keepWaiting) {
            lock.unlock();
            const bool goOn = keepWaiting();
            lock.lock();
            if (done_)
                return ended();
            if (!goOn)
                return Outcome::Left;
        }
        const auto left = std::chrono::milliseconds(std::max<qint64>(deadline_.remainingTime(), 0));
        ended_.wait_for(lock, keepWaiting ? std::min(left, kPass) : left);
    }
}

void CupsErrand::Cancel()
{
    std::atomic_ref<int>(cancelled_).store(1);
}

bool CupsErrand::Done()
{
    const std::lock_guard lock(mutex_);
    return done_;
}

bool CupsErrand::WaitEnded(int ms)
{
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done_; });
}

void CupsErrand::SetPrinter(const QString& name)
{
    const std::lock_guard lock(mutex_);
    printer_ = name;
}

QString CupsErrand::Printer()
{
    const std::lock_guard lock(mutex_);
    return printer_;
}

}  // namespace tarvik
