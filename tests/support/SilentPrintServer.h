#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

namespace tarvik::test {

// CUPS_SERVER pointing to a server of the case's own while it lives, and
// PRINTER to a default printer "Office", which a client knows without asking
// the server.
class PrintServerVariables {
public:
    PrintServerVariables();
    ~PrintServerVariables();
    PrintServerVariables(const PrintServerVariables&) = delete;
    PrintServerVariables& operator=(const PrintServerVariables&) = delete;

protected:
    void PointTo(const QByteArray& server);

private:
    QByteArray oldServer_, oldPrinter_;
    bool hadServer_ = false, hadPrinter_ = false;
};

// A print server that takes every connection and never answers, on a socket of its own.
class SilentPrintServer : public PrintServerVariables {
public:
    SilentPrintServer();
    ~SilentPrintServer();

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
};

// A print server on a local TCP port whose queue of connections is full, so
// that a connection to it is never made, as to a host that drops them.
class UnreachablePrintServer : public PrintServerVariables {
public:
    UnreachablePrintServer();
    ~UnreachablePrintServer();

    // False when the queue could not be filled.
    bool Full() const { return full_; }

private:
    int listener_ = -1;
    std::vector<int> queued_;
    bool full_ = false;
};

}  // namespace tarvik::test
