#include "support/SilentPrintServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace tarvik::test {

SilentPrintServer::SilentPrintServer()
    : path_(QFile::encodeName(dir_.filePath(QStringLiteral("cups.sock")))),
      oldServer_(qgetenv("CUPS_SERVER")),
      oldPrinter_(qgetenv("PRINTER")),
      hadServer_(qEnvironmentVariableIsSet("CUPS_SERVER")),
      hadPrinter_(qEnvironmentVariableIsSet("PRINTER"))
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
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
    qputenv("CUPS_SERVER", path_);
    qputenv("PRINTER", "Office");
}

SilentPrintServer::~SilentPrintServer()
{
    if (hadServer_)
        qputenv("CUPS_SERVER", oldServer_);
    else
        qunsetenv("CUPS_SERVER");
    if (hadPrinter_)
        qputenv("PRINTER", oldPrinter_);
    else
        qunsetenv("PRINTER");
    if (listener_ < 0)
        return;
    // Wakes the accepting thread.
    shutdown(listener_, SHUT_RDWR);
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

}  // namespace tarvik::test
