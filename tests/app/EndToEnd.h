#pragma once

#include "support/PortDevice.h"
#include "support/Waits.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <optional>

namespace tarvik::test {

// The whole program's settings file, in the tests' own settings folder.
inline QString SettingsFile()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("TARVIK/TARVIK.ini"));
}

// The status record as another program finds it: read from the file on disk.
inline QMap<QString, QString> StatusRecord()
{
    QMap<QString, QString> record;
    QFile f(SettingsFile());
    if (!f.open(QIODevice::ReadOnly))
        return record;
    bool inRecord = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inRecord = line == QLatin1String("[CurrentValues]");
        else if (inRecord && line.contains(QLatin1Char('=')))
            record.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return record;
}

// A data folder of the test's own, so a memory grid saved there meets no other test's.
inline QString DataFolder()
{
    const QString folder = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("home"));
    QDir().mkpath(folder);
    return folder;
}

// A settings file that starts the program connected to model on port 5.
inline void WriteStartSettings(const char* model)
{
    QSettings ini(SettingsFile(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Settings/RigType"), QLatin1String(model));
    ini.setValue(QStringLiteral("Settings/AutoStart"), QStringLiteral("Yes"));
    ini.setValue(QStringLiteral("Settings/Commport"), QStringLiteral("5"));
    ini.setValue(QStringLiteral("Settings/CommSpeed"), QStringLiteral("4800,N,8,2"));
    ini.setValue(QStringLiteral("Settings/HomeDir"), DataFolder());
}

// tarvik-radiosim on a pseudo-terminal, turned by commands on its input. The
// program is pointed at device, a link of this radio's own to the terminal.
struct SimulatedRadio {
    SimulatedRadio(const char* model, const char* freq, const char* mode)
    {
        process.start(
            QStringLiteral(TARVIK_RADIOSIM),
            {QStringLiteral("--model"), QLatin1String(model), QStringLiteral("--freq"), QLatin1String(freq),
             QStringLiteral("--mode"), QLatin1String(mode), QStringLiteral("--watch-input")});
        if (process.waitForStarted(kEventMs) && LineCame())
            path = process.readLine().trimmed();
        if (path.startsWith("/dev/"))
            device = link.To(path);
    }
    ~SimulatedRadio() { End(); }
    // Its terminal came up, with a link to it.
    bool Ready() const { return path.startsWith("/dev/") && !device.isEmpty(); }
    void Say(const QByteArray& command)
    {
        process.write(command + '\n');
        process.waitForBytesWritten(kEventMs);
    }
    // The frequency read-backs the radio has been asked for; -1 when it does not say.
    qint64 Reads() { return Stat("reads"); }
    // The bytes the radio has heard; -1 when it does not say.
    qint64 BytesHeard() { return Stat("in"); }
    // Every byte the radio heard since the last call, in order; nothing when it does not say.
    std::optional<QByteArray> Heard()
    {
        Say("heard");
        if (!LineCame())
            return std::nullopt;
        const QByteArray line = process.readLine().trimmed();
        if (!line.startsWith("heard "))
            return std::nullopt;
        const QByteArray hex = line.mid(6);
        return hex == "-" ? QByteArray() : QByteArray::fromHex(hex);
    }
    // Pulled out: the device's path goes, then closing its input ends it, and its
    // end of the terminal with it: a hang-up.
    void End()
    {
        link.Remove();
        if (process.state() == QProcess::NotRunning)
            return;
        process.closeWriteChannel();
        if (!process.waitForFinished(kEventMs))
            process.kill();
    }

    QProcess process;
    QByteArray path;  // the terminal
    DeviceLink link;
    QByteArray device;  // the link, as the program names it

private:
    // One figure of "stats": "in <bytes> out <bytes> reads <n>".
    qint64 Stat(const QByteArray& name)
    {
        Say("stats");
        if (!LineCame())
            return -1;
        const QList<QByteArray> w = process.readLine().simplified().split(' ');
        if (w.size() != 6)
            return -1;
        for (int i = 0; i < 6; i += 2)
            if (w[i] == name)
                return w[i + 1].toLongLong();
        return -1;
    }
    // A whole line of its output is there to be read.
    bool LineCame()
    {
        const QDeadlineTimer deadline(kEventMs);
        while (!process.canReadLine())
            if (!process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                return false;
        return true;
    }
};

}  // namespace tarvik::test
