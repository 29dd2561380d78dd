#pragma once

#include <QByteArray>
#include <QString>

namespace tarvik {

enum class Handshaking { None, RtsCts };

// One serial line as the program uses it: opened by port number, polled, never
// notified. Every call is harmless on a closed port. DTR and RTS are remembered
// while closed and applied right after the port opens.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual void SetPortNumber(int number) = 0;
    virtual int PortNumber() const = 0;
    // Line settings as text: "4800,N,8,2".
    virtual void SetSettings(const QString& settings) = 0;
    virtual QString Settings() const = 0;
    virtual void SetHandshaking(Handshaking handshaking) = 0;

    // False when the port cannot be opened; ErrorText() then says why. A port
    // whose device goes away (a hang-up, end of file, a pulled adapter) closes
    // itself, whatever the program is doing, and ErrorText() says so.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual QString ErrorText() const = 0;

    virtual void SetDtr(bool on) = 0;
    virtual void SetRts(bool on) = 0;
    virtual bool Dtr() const = 0;
    virtual bool Rts() const = 0;
    // What a line carries now: the level last set successfully while open, low
    // while closed. Decisions about a keyed transmitter read these, never Dtr().
    virtual bool DtrLine() const = 0;
    virtual bool RtsLine() const = 0;

    virtual int BytesAvailable() = 0;
    // Reads at most n bytes; n of 0 reads everything waiting.
    virtual QByteArray Read(int n) = 0;
    virtual void ClearInput() = 0;
    virtual void ClearOutput() = 0;
    virtual void Write(const QByteArray& bytes) = 0;
    virtual int BytesToWrite() = 0;
    // Waits up to ms for the queued bytes to leave; false when some remain.
    virtual bool WaitForBytesWritten(int ms) = 0;
    // Pushes queued bytes out without waiting for them to leave.
    virtual void Flush() = 0;
};

// Maps the program's port numbers (1 to 32) to devices.
class PortCatalogue {
public:
    virtual ~PortCatalogue() = default;
    // The device of port n, or "" when n has none.
    virtual QString DeviceFor(int number) const = 0;
    // Whether the port can be used, without opening it.
    virtual bool PortUsable(int number) const = 0;
    // Why the port cannot be used, in the system's words; "" when it can.
    virtual QString WhyUnusable(int number) const = 0;
};

}  // namespace tarvik
