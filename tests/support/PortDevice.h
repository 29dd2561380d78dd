#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace tarvik::test {

// A device path of the test's own: a link, in a folder of its own, to a
// device such as a pseudo-terminal. A pty's number goes to the next terminal
// made on the machine as soon as its far end closes, so its own path may lead
// to another test's terminal, or to one that another program holds (Qt's lock
// file or an exclusive open: "Device or resource busy"). The link leads to this
// test's device only; once removed, there is no such file, for certain.
class DeviceLink {
public:
    DeviceLink() = default;
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // Points the link at device; its path, or nothing when it cannot be made.
    QByteArray To(const QByteArray& device)
    {
        Remove();
        const QString link = folder_.filePath(QStringLiteral("device"));
        if (folder_.isValid() && !device.isEmpty() && QFile::link(QFile::decodeName(device), link))
            path_ = QFile::encodeName(link);
        return path_;
    }
    QByteArray Path() const { return path_; }
    // The device is pulled out: its path names nothing from now on.
    void Remove()
    {
        if (!path_.isEmpty())
            QFile::remove(QFile::decodeName(path_));
    }

private:
    QTemporaryDir folder_;
    QByteArray path_;
};

// Points port number n at a device while it lives, as TARVIK_COM<n> does, and
// then leaves the environment as it found it, also when a test ends early.
class PortOverride {
public:
    PortOverride(int number, const QByteArray& device)
        : name_("TARVIK_COM" + QByteArray::number(number)),
          had_(qEnvironmentVariableIsSet(name_.constData())),
          old_(qgetenv(name_.constData()))
    {
        Point(device);
    }
    ~PortOverride()
    {
        if (had_)
            qputenv(name_.constData(), old_);
        else
            qunsetenv(name_.constData());
    }
    PortOverride(const PortOverride&) = delete;
    PortOverride& operator=(const PortOverride&) = delete;

    void Point(const QByteArray& device) { qputenv(name_.constData(), device); }

private:
    QByteArray name_;
    bool had_;
    QByteArray old_;
};

}  // namespace tarvik::test
