#pragma once

#include <QByteArray>
#include <QList>

namespace tarvik::test {

// Every open and close of a device node, by any process, as the kernel reports
// it (inotify): what a program did with a serial port, seen from outside it.
class PortWatch {
public:
    enum class Kind { Open, Close };

    explicit PortWatch(const QByteArray& path);
    ~PortWatch();
    PortWatch(const PortWatch&) = delete;
    PortWatch& operator=(const PortWatch&) = delete;

    bool Ready() const { return fd_ >= 0 && wd_ >= 0; }
    // Every open and close since the watch began, in order; what the kernel
    // has reported since the last call is taken in first.
    const QList<Kind>& Events();
    int Count(Kind kind);

private:
    int fd_ = -1;
    int wd_ = -1;
    QList<Kind> events_;
};

}  // namespace tarvik::test
