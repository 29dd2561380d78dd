/*
 * Collects the opens and closes of one path through a non-blocking inotify descriptor. Nothing
 * runs in the background: the kernel queues the events until Events() drains them into the list,
 * which only grows, and Count() drains before it counts.
 */
#include "support/PortWatch.h"

#include <sys/inotify.h>
#include <unistd.h>
#include <cstring>

namespace tarvik::test {

PortWatch::PortWatch(const QByteArray& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (fd_ >= 0)
        wd_ = ::inotify_add_watch(fd_, path.constData(), IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
}

PortWatch::~PortWatch()
{
    if (fd_ >= 0)
        ::close(fd_);
}

const QList<PortWatch::Kind>& PortWatch::Events()
{
    if (fd_ < 0)
        return events_;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        // An empty queue gives -1 at once, as the descriptor does not block.
        if (n <= 0)
            break;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event e;
            std::memcpy(&e, buffer + at, sizeof e);
            if (e.mask & IN_OPEN)
                events_.append(Kind::Open);
            if (e.mask & (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE))
                events_.append(Kind::Close);
            // A name of e.len bytes may follow the fixed part.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e.len);
        }
    }
    return events_;
}

int PortWatch::Count(Kind kind)
{
    int n = 0;
    for (const Kind k : Events())
        n += k == kind ? 1 : 0;
    return n;
}

}  // namespace tarvik::test
