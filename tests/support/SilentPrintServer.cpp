/*
 * Imitates print servers that leave a client waiting, by pointing CUPS_SERVER at sockets of the
 * test's own. One server accepts connections on a Unix socket in a thread and sends nothing; the
 * other never accepts, and its filled queue keeps further TCP connections pending. Both set the
 * variables only once their socket is ready, and the base class restores them after the derived
 * destructor has run.
 */
#include "support/SilentPrintServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace tarvik::test {

// Whether a variable was set is kept apart from its value, since an unset variable and an empty
// one both read as empty.
PrintServerVariables::PrintServerVariables()
    : oldServer_(qgetenv("CUPS_SERVER")),
      oldPrinter_(qgetenv("PRINTER")),
      hadServer_(qEnvironmentVariableIsSet("CUPS_SERVER")),
      hadPrinter_(qEnvironmentVariableIsSet("PRINTER"))
{
}

PrintServerVariables::~PrintServerVariables()
{
    if (hadServer_)
        qputenv("CUPS_SERVER", oldServer_);
    else
        qunsetenv("CUPS_SERVER");
    if (hadPrinter_)
        qputenv("PRINTER", oldPrinter_);
    else
        qunsetenv("PRINTER");
}

void PrintServerVariables::PointTo(const QByteArray& server)
{
    qputenv("CUPS_SERVER", server);
    qputenv("PRINTER", "Office");
}

SilentPrintServer::SilentPrintServer() : path_(QFile::encodeName(dir_.filePath(QStringLiteral("cups.sock"))))
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit with its closing zero byte, which the zeroed address supplies.
    if (!dir_.isValid() || static_cast<size_t>(path_.size()) >= sizeof(address.sun_path))
        return;
    std::memcpy(address.sun_path, path_.constData(), static_cast<size_t>(path_.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 64) != 0) {
        close(fd);
        return;
    }
    listener_ = fd;
    thread_ = std::thread([this] { Accept(); });
    PointTo(path_);
}

SilentPrintServer::~SilentPrintServer()
{
    if (listener_ < 0)
        return;
    // Wakes the accepting thread.
    shutdown(listener_, SHUT_RDWR);
    // The thread must end before its listener is closed and taken_ is read, as nothing locks them.
    thread_.join();
    close(listener_);
    for (const int fd : taken_)
        close(fd);
}

void SilentPrintServer::Accept()
{
    for (;;) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0 && errno == EINTR)
            continue;
        if (fd < 0)
            return;
        taken_.push_back(fd);
        ++connections_;
    }
}

UnreachablePrintServer::UnreachablePrintServer()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel choose a free port, which getsockname() then writes into address.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 0) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    // Connections that nobody accepts, until one is no longer made: the queue is full.
    for (int i = 0; i < 16 && !full_; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return;
        queued_.push_back(fd);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0)
            continue;
        if (errno != EINPROGRESS)
            return;
        pollfd made{fd, POLLOUT, 0};
        // Still pending after 100 ms counts as a full queue; a connection made in time just takes
        // a place in it.
        full_ = poll(&made, 1, 100) == 0;
    }
    if (full_)
        PointTo("127.0.0.1:" + QByteArray::number(ntohs(address.sin_port)));
}

UnreachablePrintServer::~UnreachablePrintServer()
{
    for (const int fd : queued_)
        close(fd);
    if (listener_ >= 0)
        close(listener_);
}

}  // namespace tarvik::test
