#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <optional>

class QFile;

namespace tarvik {

// A file written whole or not at all, piece by piece: the pieces go to a
// temporary file that replaces the old one at Commit(), so a failure at any
// step, or no Commit(), leaves the old file as it was. A link is followed; a
// target that is no regular file is refused. After a failure Error() says why.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString& path);
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    bool Write(const char* data, qint64 size);
    // beforeReplace, when given, runs once every piece is safely written and
    // before the file is replaced; its false (with its reason) cancels.
    bool Commit(const std::function<bool(QString*)>& beforeReplace = {});
    const QString& Error() const { return error_; }

private:
    bool Fail();

    QSaveFile file_;
    QString error_;
};

// Writes a file whole or not at all, as WholeFileWriter does. On failure
// *error (when given) says why.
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
