#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QFile;

namespace tarvik {

// Writes a file whole or not at all: the bytes go to a temporary file that
// replaces the old one only when complete, so a failure leaves the old file as
// it was. A link is followed; a target that is no regular file is refused. On
// failure *error (when given) says why. beforeReplace, when given, runs once
// the bytes are safely written and before they replace the file; its false
// (with its reason) cancels the write.
bool WriteWholeFile(const QString& path, const QByteArray& content, QString* error,
                    const std::function<bool(QString*)>& beforeReplace = {});

// Reads from an open file up to its end, but no more than maxBytes + 1 bytes,
// so that a caller sees a file that holds more than it may. Asks for no more
// memory than the file holds.
QByteArray ReadAtMost(QFile& file, qint64 maxBytes);

// Reads a file whole when it holds no more than maxBytes. Otherwise, or when it
// cannot be opened, nothing, with *error (when given) saying why: the file's own
// error or tooLarge.
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes, const QString& tooLarge,
                                        QString* error);

}  // namespace tarvik
