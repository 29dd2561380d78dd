#pragma once

#include "platform/SerialPort.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <functional>

namespace tarvik::test {

// A serial port in memory. What the program writes is logged frame by frame;
// what the radio says is pushed into the input with Feed(). OnWrite lets a
// simulated radio answer each write.
class FakeSerialPort : public SerialPort {
public:
    void SetPortNumber(int number) override { portNumber = number; }
    int PortNumber() const override { return portNumber; }
    void SetSettings(const QString& s) override { settings = s; }
    QString Settings() const override { return settings; }
    void SetHandshaking(Handshaking h) override { handshaking = h; }

    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return open; }
    QString ErrorText() const override { return errorText; }

    void SetDtr(bool on) override;
    void SetRts(bool on) override;
    bool Dtr() const override { return dtr; }
    bool Rts() const override { return rts; }
    // What the lines carry now: the wanted state while open, low while closed.
    bool DtrLine() const override { return open && dtr; }
    bool RtsLine() const override;

    int BytesAvailable() override { return open ? static_cast<int>(input.size()) : 0; }
    QByteArray Read(int n) override;
    void ClearInput() override;
    void ClearOutput() override { pendingOut = 0; }
    void Write(const QByteArray& bytes) override;
    int BytesToWrite() override { return open ? pendingOut : 0; }
    bool WaitForBytesWritten(int ms) override;
    void Flush() override {}

    // Test side.
    void Feed(const QByteArray& bytes) { input += bytes; }
    QByteArray AllWritten() const;

    int portNumber = 1;
    QString settings = QStringLiteral("4800,N,8,2");
    Handshaking handshaking = Handshaking::None;
    bool open = false;
    bool refuseOpen = false;                              // Open() fails
    QString refuseText = QStringLiteral("Port refused");  // and ErrorText() says this
    bool neverDrains = false;                             // written bytes never leave
    QString errorText;
    bool dtr = false;
    bool rts = false;
    QByteArray input;
    QList<QByteArray> writes;  // every Write(), in order
    int pendingOut = 0;
    int clearInputCount = 0;
    int openCount = 0;
    // What reached the wire, in order: "open", then the lines it applied ("DTR=0",
    // "RTS=1"), each line change while open, the drop of both lines and "close".
    // Changes while closed are only remembered.
    QStringList events;
    std::function<void(const QByteArray&)> OnWrite;
    // Writes ('w') and the reads that returned bytes ('r'), in order.
    QList<QPair<char, QByteArray>> traffic;
    // Reported by WaitForBytesWritten through the fake clock, when set.
    std::function<void(int ms)> OnDrainWait;

private:
    void LogLines(bool dtrOn, bool rtsOn);
};

class FakePortCatalogue : public PortCatalogue {
public:
    // Numbers 1 to 32 have a device, as on the real table; none is usable until listed.
    FakePortCatalogue()
    {
        for (int n = 1; n <= 32; ++n)
            devices.insert(n, QStringLiteral("/dev/ttyFAKE%1").arg(n));
    }
    QString DeviceFor(int number) const override { return devices.value(number); }
    bool PortUsable(int number) const override { return usable.contains(number); }
    QString WhyUnusable(int number) const override
    {
        return usable.contains(number) ? QString()
                                       : reasons.value(number, QStringLiteral("No such file or directory"));
    }

    QMap<int, QString> devices;
    QList<int> usable;
    QMap<int, QString> reasons;  // why a number not listed as usable is not
};

}  // namespace tarvik::test
