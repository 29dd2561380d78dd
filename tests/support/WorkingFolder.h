#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tarvik::test {

// Makes an empty folder of its own the working folder while it lives, for
// code that reads files by bare name.
class ScopedWorkingFolder {
public:
    ScopedWorkingFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~ScopedWorkingFolder() { QDir::setCurrent(previous_); }
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

    bool Write(const QString& name, const QByteArray& content) const
    {
        QFile f(dir_.filePath(name));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
    }

private:
    QTemporaryDir dir_;
    QString previous_;
};

}  // namespace tarvik::test
