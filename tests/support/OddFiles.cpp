/*
 * Creates a FIFO, an empty folder or a link to a character device at a path, and later checks that
 * the same kind of thing still stands there. Both halves share the device path chosen when the
 * first link is made, so a link is to be checked with the object that made it.
 */
#include "support/OddFiles.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <QDir>
#include <QFile>

namespace tarvik::test {

namespace {

bool Stat(const QString& path, struct stat& st, bool follow)
{
    const QByteArray name = QFile::encodeName(path);
    return (follow ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) == 0;
}

}  // namespace

bool OddFiles::Make(OddFile kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
        case OddFile::Fifo:
            return ::mkfifo(name.constData(), 0600) == 0;
        case OddFile::Folder:
            return QDir().mkdir(path);
        case OddFile::LinkToDevice:
            // Chosen once and then kept, since Unchanged() compares a link's target with it.
            if (device_.isEmpty()) {
                // The null device's numbers; without root, the system's own, which a
                // user cannot replace.
                const QString own = devices_.filePath(QStringLiteral("null"));
                device_ = ::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0
                              ? own
                              : QStringLiteral("/dev/null");
            }
            return QFile::link(device_, path);
    }
    return false;
}

bool OddFiles::Unchanged(OddFile kind, const QString& path) const
{
    struct stat st {};
    if (!Stat(path, st, false))
        return false;
    switch (kind) {
        case OddFile::Fifo:
            return S_ISFIFO(st.st_mode);
        case OddFile::Folder:
            return S_ISDIR(st.st_mode) &&
                   QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        case OddFile::LinkToDevice:
            // The second Stat follows the link and overwrites st, so the test for a link has to
            // come first.
            return S_ISLNK(st.st_mode) && QFile::symLinkTarget(path) == device_ && Stat(path, st, true) &&
                   S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 3);
    }
    return false;
}

}  // namespace tarvik::test
