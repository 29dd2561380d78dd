#include "platform/WholeFile.h"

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

}  // namespace tarvik
