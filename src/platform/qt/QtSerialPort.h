#pragma once

#include "platform/SerialPort.h"

#include <QSerialPort>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace tarvik {

// Port numbers 1-8 are /dev/ttyUSB0-7, 9-16 /dev/ttyACM0-7, 17-32 /dev/ttyS0-15;
// TARVIK_COM<n> in the environment points number n at any other device.
class QtPortCatalogue : public PortCatalogue {
public:
    QString DeviceFor(int number) const override;
    bool PortUsable(int number) const override;
    QString WhyUnusable(int number) const override;
};

class QtSerialPort : public SerialPort {
public:
    explicit QtSerialPort(const PortCatalogue& catalogue);
    ~QtSerialPort() override;

    void SetPortNumber(int number) override { portNumber_ = number; }
    int PortNumber() const override { return portNumber_; }
    void SetSettings(const QString& settings) override { settings_ = settings; }
    QString Settings() const override { return settings_; }
    void SetHandshaking(Handshaking handshaking) override { handshaking_ = handshaking; }

    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return port_.isOpen(); }
    QString ErrorText() const override { return error_; }

    void SetDtr(bool on) override;
    void SetRts(bool on) override;
    bool Dtr() const override { return dtr_; }
    bool Rts() const override { return rts_; }
    bool DtrLine() const override { return port_.isOpen() && dtrLine_; }
    bool RtsLine() const override { return port_.isOpen() && rtsLine_; }

    int BytesAvailable() override;
    QByteArray Read(int n) override;
    void ClearInput() override;
    void ClearOutput() override;
    void Write(const QByteArray& bytes) override;
    int BytesToWrite() override;
    bool WaitForBytesWritten(int ms) override;
    void Flush() override;

    // The port's descriptor while open, else -1.
    int Handle() const { return port_.isOpen() ? static_cast<int>(port_.handle()) : -1; }
    // Runs after the port opened or closed, by a call or because its device went.
    void OnOpenChanged(std::function<void()> changed) { openChanged_ = std::move(changed); }
    // Runs every kWaitSliceMs of a wait for the line, which serves no events:
    // what may not wait for the line (the release of a second signal) runs there.
    void DuringWaits(std::function<void()> during) { duringWaits_ = std::move(during); }

    // Parses "4800,N,8,2"; false when the text is not of that form.
    static bool ParseSettings(const QString& text, qint32& baud, QSerialPort::Parity& parity,
                              QSerialPort::DataBits& dataBits, QSerialPort::StopBits& stopBits);
    // Why a port did not open, for the operator: a denied open names the group
    // that may use serial devices, and a port another program holds is busy.
    static QString OpenFailureText(QSerialPort::SerialPortError error, const QString& errorString);

    // The most input held while nothing reads: the longest reply is far
    // shorter, and a radio that never stops talking must not fill memory.
    static constexpr qint64 kReadBufferSize = 4096;
    // How often an open port is checked for a device that went away unseen.
    static constexpr int kWatchMs = 500;
    // How long a close waits for what the system still holds for the line.
    static constexpr int kCloseDrainMs = 250;
    static constexpr int kWaitSliceMs = 10;

private:
    void ApplyLines();
    // Closes a port whose device has gone; reason is kept in ErrorText().
    void DeviceGone(const QString& reason);
    void CheckDevice();
    // Lets what the system holds for the line go out, up to kCloseDrainMs, and
    // drops the rest.
    void DrainSystemQueue();
    void OpenChanged();
    void DuringWait();

    const PortCatalogue& catalogue_;
    QSerialPort port_;
    int portNumber_ = 1;
    QString settings_ = QStringLiteral("4800,N,8,2");
    Handshaking handshaking_ = Handshaking::None;
    bool dtr_ = false;
    bool rts_ = false;
    // The levels the port accepted, as last applied.
    bool dtrLine_ = false;
    bool rtsLine_ = false;
    QString error_;
    // Qt stops reading once its buffer is full and then sees no hang-up.
    QTimer watch_;
    std::function<void()> openChanged_;
    std::function<void()> duringWaits_;
};

}  // namespace tarvik
