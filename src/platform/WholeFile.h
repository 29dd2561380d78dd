#pragma once

#include <QByteArray>
#include <QString>

namespace tarvik {

// Writes a file whole or not at all: the bytes go to a temporary file that
// replaces the old one only when complete, so a failure leaves the old file as
// it was. On failure *error (when given) says why.
bool WriteWholeFile(const QString& path, const QByteArray& content, QString* error);

}  // namespace tarvik
