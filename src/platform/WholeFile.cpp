#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tarvik {

namespace {

void SetError(QString* error, const QString& why)
{
    if (error)
        *error = why;
}

// Writes on after a short write: the next one fails with the system's reason.
bool WriteAll(QSaveFile& file, const QByteArray& content)
{
    for (qint64 done = 0; done < content.size();) {
        const qint64 n = file.write(content.constData() + done, content.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return file.flush() && file.error() == QFileDevice::NoError;
}

}  // namespace

bool WriteWholeFile(const QString& path, const QByteArray& content, QString* error,
                    const std::function<bool(QString*)>& beforeReplace)
{
    // A link is followed, but a device, a pipe or a folder is never replaced by a file.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        SetError(error, QStringLiteral("Not a regular file"));
        return false;
    }
    QSaveFile file(path);
    // Never fall back to writing the file in place: a failure then would cut it short.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a full disk shows in write(): commit() renames a file
    // whose buffered tail could not be written and still says it succeeded.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, content)) {
        SetError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (beforeReplace && !beforeReplace(error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit() || file.error() != QFileDevice::NoError) {
        SetError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

QByteArray ReadAtMost(QFile& file, qint64 maxBytes)
{
    // Room for the size the file says it has; what lies beyond (a file that grew,
    // a device, which has no size) is read in steps, and never past the limit.
    constexpr qint64 kStep = 64 * 1024;
    QByteArray bytes = file.read(qMin(file.size(), maxBytes) + 1);
    while (bytes.size() <= maxBytes) {
        const QByteArray more = file.read(qMin(kStep, maxBytes + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    return bytes;
}

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes, const QString& tooLarge,
                                        QString* error)
{
    QFile file(path);
    QString why = tooLarge;
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
    } else if (file.size() <= maxBytes) {
        QByteArray bytes = ReadAtMost(file, maxBytes);
        if (file.error() != QFileDevice::NoError)
            why = file.errorString();
        else if (bytes.size() <= maxBytes)
            return bytes;
    }
    SetError(error, why);
    return std::nullopt;
}

}  // namespace tarvik
