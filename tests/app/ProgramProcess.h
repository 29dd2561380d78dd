#pragma once

#include "app/EndToEnd.h"

#include <QTemporaryDir>
#include <csignal>

namespace tarvik::test {

// The real program (build/tarvik) in a process of its own, offscreen, with a
// folder of its own for its settings, its data and its working folder, set to
// connect at start to model on port 5, which is device. Ended when it goes.
struct ProgramProcess {
    ProgramProcess(const char* model, const QByteArray& device, const QMap<QString, QString>& settings = {})
    {
        ini = home.filePath(QStringLiteral("config/TARVIK/TARVIK.ini"));
        QDir().mkpath(QFileInfo(ini).path());
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(QStringLiteral("Settings/RigType"), QLatin1String(model));
            s.setValue(QStringLiteral("Settings/AutoStart"), QStringLiteral("Yes"));
            s.setValue(QStringLiteral("Settings/Commport"), QStringLiteral("5"));
            s.setValue(QStringLiteral("Settings/CommSpeed"), QStringLiteral("4800,N,8,2"));
            s.setValue(QStringLiteral("Settings/HomeDir"), home.path());
            // The offscreen screen is smaller than any window size but this one.
            s.setValue(QStringLiteral("Settings/ScreenSize"), QStringLiteral("None"));
            for (auto it = settings.begin(); it != settings.end(); ++it)
                s.setValue(QStringLiteral("Settings/") + it.key(), it.value());
        }
        // With no timed events the start asks about them in a box.
        QFile events(home.filePath(QStringLiteral("TimedEvents.txt")));
        if (events.open(QIODevice::WriteOnly))
            events.write("0700 Net,145.500,FM\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TARVIK_COM5"), QString::fromLocal8Bit(device));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home.path());
        program.setProcessChannelMode(QProcess::MergedChannels);
    }
    ~ProgramProcess()
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(kEventMs);
        }
    }
    bool Ready() const { return home.isValid() && QFileInfo(ini).isFile(); }
    bool Start()
    {
        program.start(QStringLiteral(TARVIK_PROGRAM), {});
        return program.waitForStarted(kEventMs);
    }
    bool Signal(int signal) { return ::kill(static_cast<pid_t>(program.processId()), signal) == 0; }
    // The process has ended, or ends within ms. (waitForFinished() says false for
    // one that ended while events were processed.)
    bool Ended(int ms) { return program.state() == QProcess::NotRunning || program.waitForFinished(ms); }
    // A file in its data folder.
    QString DataFile(const char* name) const { return home.filePath(QLatin1String(name)); }
    // "CurrentValues/Status" as another program finds it in the file.
    QString Status() const
    {
        return QSettings(ini, QSettings::IniFormat).value(QStringLiteral("CurrentValues/Status")).toString();
    }

    QTemporaryDir home;
    QString ini;  // its settings file
    QProcess program;
};

}  // namespace tarvik::test
