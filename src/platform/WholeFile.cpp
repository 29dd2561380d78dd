#include "platform/WholeFile.h"

#include <QFile>
#include <QSaveFile>

namespace tarvik {

bool WriteWholeFile(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    // Never fall back to writing the file in place: a failure then would cut it short.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes, const QString& tooLarge,
                                        QString* error)
{
    QFile file(path);
    QString why = tooLarge;
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
    } else if (file.size() <= maxBytes) {
        // Read no further than the limit: a file may grow, a device has no size.
        QByteArray bytes = file.read(maxBytes + 1);
        if (bytes.size() <= maxBytes)
            return bytes;
    }
    if (error)
        *error = why;
    return std::nullopt;
}

}  // namespace tarvik
