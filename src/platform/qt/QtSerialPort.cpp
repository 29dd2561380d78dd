#include "platform/qt/QtSerialPort.h"

#include "platform/LineSettings.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cerrno>

namespace tarvik {

namespace {

// A hang-up or an error on the descriptor: the device has gone. Reads nothing.
bool HungUp(const QSerialPort& port)
{
    pollfd p{static_cast<int>(port.handle()), POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

QString QtPortCatalogue::DeviceFor(int number) const
{
    // A stored number outside the program's 32 ports names no device, not even by override.
    if (number < 1 || number > 32)
        return {};
    const QByteArray override = qgetenv(QStringLiteral("TARVIK_COM%1").arg(number).toLatin1());
    if (!override.isEmpty())
        return QString::fromLocal8Bit(override);
    if (number >= 1 && number <= 8)
        return QStringLiteral("/dev/ttyUSB%1").arg(number - 1);
    if (number >= 9 && number <= 16)
        return QStringLiteral("/dev/ttyACM%1").arg(number - 9);
    if (number >= 17 && number <= 32)
        return QStringLiteral("/dev/ttyS%1").arg(number - 17);
    return {};
}

bool QtPortCatalogue::PortUsable(int number) const
{
    return WhyUnusable(number).isEmpty();
}

QString QtPortCatalogue::WhyUnusable(int number) const
{
    // Opening a tty raises DTR and RTS, which can key a transmitter: look, do not touch.
    const QString device = DeviceFor(number);
    if (device.isEmpty())
        return QStringLiteral("No device for port %1").arg(number);
    if (::eaccess(QFile::encodeName(device).constData(), R_OK | W_OK) == 0)
        return {};
    const int error = errno;
    if (error == EACCES)
        return QtSerialPort::OpenFailureText(QSerialPort::PermissionError, qt_error_string(error));
    return qt_error_string(error);
}

QtSerialPort::QtSerialPort(const PortCatalogue& catalogue) : catalogue_(catalogue)
{
    port_.setReadBufferSize(kReadBufferSize);
    QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
        // Reading nothing (end of file), a failed write or a pulled-out adapter: a
        // device that has gone is closed, so every caller takes the closed-port path.
        if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError || !port_.isOpen())
            return;
        if (e == QSerialPort::ResourceError || e == QSerialPort::DeviceNotFoundError)
            DeviceGone(port_.errorString());
        else
            CheckDevice();
    });
    watch_.setInterval(kWatchMs);
    QObject::connect(&watch_, &QTimer::timeout, [this] { CheckDevice(); });
}

QString QtSerialPort::OpenFailureText(QSerialPort::SerialPortError error, const QString& errorString)
{
    if (error != QSerialPort::PermissionError)
        return errorString;
    if (errorString == qt_error_string(EACCES))
        return errorString + QStringLiteral(": add the user to the group dialout");
    // Qt's lock file or another program's exclusive open.
    return qt_error_string(EBUSY);
}

void QtSerialPort::CheckDevice()
{
    if (port_.isOpen() && HungUp(port_))
        DeviceGone(QStringLiteral("The device hung up"));
}

void QtSerialPort::DeviceGone(const QString& reason)
{
    error_ = reason;
    watch_.stop();
    // A device that has gone takes no line changes: it is closed as it stands.
    port_.close();
    port_.clearError();
    dtrLine_ = false;
    rtsLine_ = false;
    OpenChanged();
}

void QtSerialPort::OpenChanged()
{
    if (openChanged_)
        openChanged_();
}

QtSerialPort::~QtSerialPort() = default;

bool QtSerialPort::ParseSettings(const QString& text, qint32& baud, QSerialPort::Parity& parity,
                                 QSerialPort::DataBits& dataBits, QSerialPort::StopBits& stopBits)
{
    const std::optional<LineSettings> s = ParseLineSettings(text);
    if (!s)
        return false;
    baud = s->baud;
    switch (s->parity) {
        case 'E':
            parity = QSerialPort::EvenParity;
            break;
        case 'O':
            parity = QSerialPort::OddParity;
            break;
        case 'M':
            parity = QSerialPort::MarkParity;
            break;
        case 'S':
            parity = QSerialPort::SpaceParity;
            break;
        default:
            parity = QSerialPort::NoParity;
            break;
    }
    dataBits = static_cast<QSerialPort::DataBits>(s->dataBits);
    stopBits = s->stopBits == 1 ? QSerialPort::OneStop : QSerialPort::TwoStop;
    return true;
}

bool QtSerialPort::Open()
{
    error_.clear();
    Close();
    const QString device = catalogue_.DeviceFor(portNumber_);
    if (device.isEmpty()) {
        error_ = QStringLiteral("No device for port %1").arg(portNumber_);
        return false;
    }
    qint32 baud = 4800;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::TwoStop;
    if (!ParseSettings(settings_, baud, parity, dataBits, stopBits)) {
        error_ = QStringLiteral("Invalid line settings %1").arg(settings_);
        return false;
    }
    port_.setPortName(device);
    if (!port_.open(QIODevice::ReadWrite)) {
        error_ = OpenFailureText(port_.error(), port_.errorString());
        return false;
    }
    // Linux raised both lines on open; put them where the settings want them at once.
    ApplyLines();
    port_.setBaudRate(baud);
    port_.setParity(parity);
    port_.setDataBits(dataBits);
    port_.setStopBits(stopBits);
    port_.setFlowControl(handshaking_ == Handshaking::RtsCts ? QSerialPort::HardwareControl
                                                             : QSerialPort::NoFlowControl);
    ApplyLines();
    watch_.start();
    OpenChanged();
    return true;
}

void QtSerialPort::Close()
{
    watch_.stop();
    if (!port_.isOpen())
        return;
    DrainSystemQueue();
    // Both lines down before the port goes; the wanted states stay for the next open.
    port_.setDataTerminalReady(false);
    if (handshaking_ != Handshaking::RtsCts)
        port_.setRequestToSend(false);
    port_.clearError();
    port_.close();
    OpenChanged();
}

void QtSerialPort::DrainSystemQueue()
{
    // A serial line that does not move (flow control held by a radio switched
    // off) would hold close() for the system's closing wait, up to 30 s.
    const int fd = static_cast<int>(port_.handle());
    QElapsedTimer t;
    t.start();
    int queued = 0;
    while (::ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0) {
        if (t.elapsed() >= kCloseDrainMs) {
            ::tcflush(fd, TCOFLUSH);
            return;
        }
        ::usleep(2000);
        DuringWait();
    }
}

void QtSerialPort::DuringWait()
{
    if (duringWaits_)
        duringWaits_();
}

void QtSerialPort::ApplyLines()
{
    if (!port_.isOpen())
        return;
    // A pty has no modem lines and hardware flow owns RTS: neither is an error here.
    const bool dtrSet = port_.setDataTerminalReady(dtr_);
    if (!dtrSet)
        qDebug() << "DTR not set on" << port_.portName() << port_.errorString();
    dtrLine_ = dtrSet && dtr_;
    const bool rtsSet = handshaking_ != Handshaking::RtsCts && port_.setRequestToSend(rts_);
    if (!rtsSet && handshaking_ != Handshaking::RtsCts)
        qDebug() << "RTS not set on" << port_.portName() << port_.errorString();
    rtsLine_ = rtsSet && rts_;
    port_.clearError();
}

void QtSerialPort::SetDtr(bool on)
{
    dtr_ = on;
    ApplyLines();
}

void QtSerialPort::SetRts(bool on)
{
    rts_ = on;
    ApplyLines();
}

int QtSerialPort::BytesAvailable()
{
    if (!port_.isOpen())
        return 0;
    // Reads what the system holds, up to the buffer's size; may find the device gone.
    port_.waitForReadyRead(0);
    return port_.isOpen() ? static_cast<int>(port_.bytesAvailable()) : 0;
}

QByteArray QtSerialPort::Read(int n)
{
    if (!port_.isOpen())
        return {};
    return n <= 0 ? port_.readAll() : port_.read(n);
}

void QtSerialPort::ClearInput()
{
    if (port_.isOpen())
        port_.clear(QSerialPort::Input);
}

void QtSerialPort::ClearOutput()
{
    if (port_.isOpen())
        port_.clear(QSerialPort::Output);
}

void QtSerialPort::Write(const QByteArray& bytes)
{
    if (port_.isOpen())
        port_.write(bytes);
}

int QtSerialPort::BytesToWrite()
{
    return port_.isOpen() ? static_cast<int>(port_.bytesToWrite()) : 0;
}

bool QtSerialPort::WaitForBytesWritten(int ms)
{
    if (!port_.isOpen())
        return true;
    QElapsedTimer t;
    t.start();
    while (port_.isOpen() && port_.bytesToWrite() > 0) {
        const qint64 left = ms - t.elapsed();
        if (left <= 0)
            return false;
        port_.waitForBytesWritten(static_cast<int>(std::min<qint64>(left, kWaitSliceMs)));
        DuringWait();
    }
    return true;
}

void QtSerialPort::Flush()
{
    if (port_.isOpen())
        port_.flush();
}

}  // namespace tarvik
