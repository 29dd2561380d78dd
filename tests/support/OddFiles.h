#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tarvik::test {

// What may stand where the program expects a regular file.
enum class OddFile { Fifo, LinkToDevice, Folder };

inline const char* Name(OddFile kind)
{
    return kind == OddFile::Fifo ? "FIFO" : kind == OddFile::LinkToDevice ? "link to a device" : "folder";
}

// Puts a FIFO, a link to a character device or an empty folder in place of a
// file. The device is a node of the test's own where it may make one (root), so
// that a fault cannot replace one of the system's.
class OddFiles {
public:
    bool Make(OddFile kind, const QString& path);
    // Whether path is still what Make() put there.
    bool Unchanged(OddFile kind, const QString& path) const;

private:
    QTemporaryDir devices_;
    QString device_;
};

}  // namespace tarvik::test
