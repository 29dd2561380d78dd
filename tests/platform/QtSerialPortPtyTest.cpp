#include "platform/qt/QtSerialPort.h"
#include "support/PortDevice.h"
#include "support/Waits.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <utility>

using tarvik::QtPortCatalogue;
using tarvik::QtSerialPort;
using tarvik::test::DeviceLink;
using tarvik::test::kEventMs;
using tarvik::test::PortOverride;

namespace {

// A pseudo-terminal whose far end the test holds, and the serial port opened on
// it, through a link of the test's own, as port 6.
struct PtyPort {
    PtyPort()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return;
        com6.Point(link.To(::ptsname(master)));
        port.SetPortNumber(6);
        opened = port.Open();
    }
    ~PtyPort() { HangUp(); }
    // The far end goes: the radio's cable pulled, the bridge ended.
    void HangUp()
    {
        if (master >= 0)
            ::close(master);
        master = -1;
    }

    int master = -1;
    DeviceLink link;
    PortOverride com6{6, QByteArray()};
    QtPortCatalogue ports;
    QtSerialPort port{ports};
    bool opened = false;
};

// Runs event passes until the port closes or ms have passed; the passes it took.
// The time is kept by a timer of the event loop's own: one the port's watch
// would beat comes after it also when a loaded machine holds the loop back.
int PassesUntilClosed(const QtSerialPort& port, int ms)
{
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    limit.start(ms);
    int passes = 0;
    while (port.IsOpen() && limit.isActive()) {
        QCoreApplication::processEvents();
        ++passes;
        ::usleep(2000);
    }
    return passes;
}

// Writes to the far end without blocking; what it took.
qsizetype Offer(int fd, const QByteArray& bytes)
{
    const ssize_t n = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    return n > 0 ? n : 0;
}

}  // namespace

// A port opened and not read (the settings dialog's OK with the radio off) whose
// far end hangs up closes itself at once, idle or with its input full, and then
// costs nothing: no event pass finds it open again.
TEST(QtSerialPortPty, AHangUpClosesTheOpenPortWithinABoundedNumberOfPasses)
{
    struct Case {
        const char* name;
        bool inputFull;  // a radio that talked while nothing read
        int withinMs;
        int maxPasses;  // 0: only the time counts (a full input is found by the port's watch)
    };
    for (const Case& c :
         {Case{"idle", false, kEventMs, 2}, Case{"input full", true, QtSerialPort::kWatchMs + 300, 0}}) {
        PtyPort pty;
        QtSerialPort& port = pty.port;
        ASSERT_TRUE(pty.opened) << qPrintable(port.ErrorText());
        if (c.inputFull) {
            ::fcntl(pty.master, F_SETFL, O_NONBLOCK);
            const QByteArray chunk(512, 'x');
            for (int i = 0; i < 200; ++i) {
                Offer(pty.master, chunk);
                QCoreApplication::processEvents();
            }
            ASSERT_EQ(port.BytesAvailable(), QtSerialPort::kReadBufferSize) << c.name;
        }
        pty.HangUp();
        const int passes = PassesUntilClosed(port, c.withinMs);
        EXPECT_FALSE(port.IsOpen()) << c.name << " after " << passes << " passes";
        if (c.maxPasses) {
            EXPECT_LE(passes, c.maxPasses) << c.name;
        }
        EXPECT_EQ(port.ErrorText(), QStringLiteral("The device hung up")) << c.name;
        EXPECT_FALSE(port.DtrLine() || port.RtsLine()) << c.name;
        EXPECT_EQ(port.BytesAvailable(), 0) << c.name;
        EXPECT_EQ(port.Read(0), QByteArray()) << c.name;
    }
}

// A radio that never stops sending while nothing reads: what is held stays
// within the read buffer's size, and what is read later comes in order.
TEST(QtSerialPortPty, TheInputHeldWhileNothingReadsStaysWithinTheBufferSize)
{
    PtyPort pty;
    QtSerialPort& port = pty.port;
    ASSERT_TRUE(pty.opened) << qPrintable(port.ErrorText());

    constexpr int kMegabyte = 1 << 20;
    QByteArray stream(kMegabyte, '\0');
    for (int i = 0; i < kMegabyte; ++i)
        stream[i] = static_cast<char>('a' + i % 26);
    std::atomic<qsizetype> sent{0};
    std::thread radio([&] {
        while (sent < kMegabyte) {
            const ssize_t n = ::write(pty.master, stream.constData() + sent, kMegabyte - sent);
            if (n <= 0 && errno != EINTR)
                return;
            if (n > 0)
                sent += n;
        }
    });

    // Nothing reads: only the event loop runs.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QCoreApplication::processEvents();
    EXPECT_LE(port.BytesAvailable(), QtSerialPort::kReadBufferSize);
    EXPECT_LT(sent.load(), kMegabyte);

    // Read at last: the whole stream comes through, never more held than the size.
    QByteArray got;
    qint64 most = 0;
    clock.restart();
    while (got.size() < kMegabyte && clock.elapsed() < 20000) {
        QCoreApplication::processEvents();
        most = std::max<qint64>(most, port.BytesAvailable());
        got += port.Read(0);
    }
    radio.join();
    EXPECT_LE(most, QtSerialPort::kReadBufferSize);
    EXPECT_EQ(got.size(), kMegabyte);
    EXPECT_TRUE(got == stream);
}

// A send waiting for a line that takes nothing serves no events: what may not
// wait for the line runs inside the wait, in slices, and may close the port.
TEST(QtSerialPortPty, AWaitForALineThatTakesNothingRunsItsHookThroughoutAndKeepsItsLimit)
{
    PtyPort pty;
    QtSerialPort& port = pty.port;
    ASSERT_TRUE(pty.opened) << qPrintable(port.ErrorText());
    // The far end never reads: the system's buffer fills, the rest waits in the port.
    port.Write(QByteArray(1 << 20, 'x'));
    int calls = 0;
    port.DuringWaits([&calls] { ++calls; });
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(port.WaitForBytesWritten(300));
    EXPECT_GE(waited.elapsed(), 300);
    // Not once only: a loaded machine may stretch the slices, never skip them.
    EXPECT_GE(calls, 3);

    // The hook closes the port, as a release does: the wait ends there.
    bool closing = false;
    port.DuringWaits([&port, &closing] {
        if (!std::exchange(closing, true))
            port.Close();
    });
    waited.restart();
    EXPECT_TRUE(port.WaitForBytesWritten(kEventMs));
    EXPECT_LT(waited.elapsed(), kEventMs);
    EXPECT_FALSE(port.IsOpen());
}
