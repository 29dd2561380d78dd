#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

namespace tarvik::test {

// A print server that takes every connection and never answers, on a socket
// of its own that CUPS_SERVER points to while it lives (and PRINTER to a
// default printer "Office", which a client knows without asking the server).
class SilentPrintServer {
public:
    SilentPrintServer();
    ~SilentPrintServer();
    SilentPrintServer(const SilentPrintServer&) = delete;
    SilentPrintServer& operator=(const SilentPrintServer&) = delete;

    bool Listening() const { return listener_ >= 0; }
    // The connections taken so far.
    int Connections() const { return connections_; }

private:
    void Accept();

    QTemporaryDir dir_;
    QByteArray path_;
    int listener_ = -1;
    std::atomic<int> connections_{0};
    std::vector<int> taken_;  // the accepting thread's own
    std::thread thread_;
    QByteArray oldServer_, oldPrinter_;
    bool hadServer_ = false, hadPrinter_ = false;
};

}  // namespace tarvik::test
