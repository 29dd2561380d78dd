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

}  // namespace

WholeFileWriter::WholeFileWriter(const QString& path) : file_(path)
{
    // A link is followed, but a device, a pipe or a folder is never replaced by a file.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        error_ = QStringLiteral("Not a regular file");
        return;
    }
    // Never fall back to writing the file in place: a failure then would cut it short.
    file_.setDirectWriteFallback(false);
    // Unbuffered, so that a full disk shows in write(): commit() renames a file
    // whose buffered tail could not be written and still says it succeeded.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail();
}

bool WholeFileWriter::Fail()
{
    error_ = file_.errorString();
    file_.cancelWriting();
    return false;
}

bool WholeFileWriter::Write(const char* data, qint64 size)
{
    if (!error_.isEmpty())
        return false;
    // A short write is no failure yet: the next one fails with the system's reason.
    for (qint64 done = 0; done < size;) {
        const qint64 n = file_.write(data + done, size - done);
        if (n <= 0)
            return Fail();
        done += n;
    }
    return true;
}

bool WholeFileWriter::Commit(const std::function<bool(QString*)>& beforeReplace)
{
    if (!error_.isEmpty())
        return false;
    if (!file_.flush() || file_.error() != QFileDevice::NoError)
        return Fail();
    if (beforeReplace && !beforeReplace(&error_)) {
        file_.cancelWriting();
        return false;
    }
    if (!file_.commit() || file_.error() != QFileDevice::NoError)
        return Fail();
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& content, QString* error,
                    const std::function<bool(QString*)>& beforeReplace)
{
    WholeFileWriter file(path);
    if (file.Write(content.constData(), content.size()) && file.Commit(beforeReplace))
        return true;
    SetError(error, file.Error());
    return false;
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
