/*
 * Checks how port numbers become device paths, how a line settings string is split into serial
 * parameters, and how a failed open is worded for the operator. The catalogue tests work through
 * environment variables, which belong to the whole process and outlive a single test. The parsing
 * and wording tests call static functions, so they need no device.
 */
#include "platform/qt/QtSerialPort.h"

#include <gtest/gtest.h>
#include <QTemporaryFile>
#include <cerrno>

using tarvik::QtPortCatalogue;

TEST(QtPortCatalogue, NumbersMapToDevicesByTheFixedTable)
{
    // A variable inherited from the shell would take the place of the table's device for its
    // number.
    qunsetenv("TARVIK_COM1");
    qunsetenv("TARVIK_COM9");
    qunsetenv("TARVIK_COM32");
    QtPortCatalogue ports;
    // Both ends of each range: 1 to 8 count from ttyUSB0, 9 to 16 from ttyACM0, 17 to 32 from
    // ttyS0, so 32 gives 32 - 17 = 15. The numbers just outside, 0 and 33, give an empty path.
    const struct {
        int number;
        const char* device;
    } cases[] = {{1, "/dev/ttyUSB0"},
                 {8, "/dev/ttyUSB7"},
                 {9, "/dev/ttyACM0"},
                 {16, "/dev/ttyACM7"},
                 {17, "/dev/ttyS0"},
                 {32, "/dev/ttyS15"},
                 {0, ""},
                 {33, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ports.DeviceFor(c.number), QString::fromLatin1(c.device)) << c.number;
}

TEST(QtPortCatalogue, EnvironmentPointsANumberAtAnyDeviceAndUsabilityIsCheckedWithoutOpening)
{
    QTemporaryFile file;
    // The file gets its name only when opened.
    ASSERT_TRUE(file.open());
    qputenv("TARVIK_COM3", file.fileName().toLocal8Bit());
    QtPortCatalogue ports;
    EXPECT_EQ(ports.DeviceFor(3), file.fileName());
    EXPECT_TRUE(ports.PortUsable(3));
    // The same catalogue must see the new value, so the environment may not be cached at
    // construction.
    qputenv("TARVIK_COM3", "/dev/does-not-exist");
    EXPECT_FALSE(ports.PortUsable(3));
    qunsetenv("TARVIK_COM3");
    // Stored numbers such as 0 or 40 stay without a device, whatever the environment says.
    for (const char* n : {"0", "40", "-3"}) {
        // For -3 this makes TARVIK_COM-3, the name a lookup without a range check would find.
        const QByteArray name = QByteArray("TARVIK_COM") + n;
        qputenv(name.constData(), file.fileName().toLocal8Bit());
        EXPECT_EQ(ports.DeviceFor(QByteArray(n).toInt()), "") << n;
        EXPECT_FALSE(ports.PortUsable(QByteArray(n).toInt())) << n;
        qunsetenv(name.constData());
    }
}

TEST(QtSerialPort, LineSettingsParse)
{
    qint32 baud = 0;
    QSerialPort::Parity parity;
    QSerialPort::DataBits data;
    QSerialPort::StopBits stop;
    ASSERT_TRUE(tarvik::QtSerialPort::ParseSettings("38400,N,8,2", baud, parity, data, stop));
    EXPECT_EQ(baud, 38400);
    EXPECT_EQ(parity, QSerialPort::NoParity);
    EXPECT_EQ(data, QSerialPort::Data8);
    EXPECT_EQ(stop, QSerialPort::TwoStop);
    EXPECT_FALSE(tarvik::QtSerialPort::ParseSettings("", baud, parity, data, stop));
    EXPECT_FALSE(tarvik::QtSerialPort::ParseSettings("9600", baud, parity, data, stop));
    EXPECT_FALSE(tarvik::QtSerialPort::ParseSettings("fast,N,8,2", baud, parity, data, stop));
}

// What the operator is told for a port that did not open.
TEST(QtSerialPort, OpenFailuresAreToldInTheSystemsWords)
{
    struct Case {
        QSerialPort::SerialPortError error;
        QString text;
        QString told;
    };
    // PermissionError alone does not decide the wording: the text separates missing rights from a
    // port held elsewhere.
    const Case cases[] = {
        {QSerialPort::PermissionError, qt_error_string(EACCES),
         "Permission denied: add the user to the group dialout"},
        {QSerialPort::PermissionError, "Permission error while locking the device",
         "Device or resource busy"},
        {QSerialPort::PermissionError, qt_error_string(EBUSY), "Device or resource busy"},
        {QSerialPort::DeviceNotFoundError, qt_error_string(ENOENT), "No such file or directory"},
        {QSerialPort::OpenError, "Device is already open", "Device is already open"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tarvik::QtSerialPort::OpenFailureText(c.error, c.text), c.told) << qPrintable(c.text);
}
