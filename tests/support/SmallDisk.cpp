/*
 * Makes writes fail for want of room, either by filling a small tmpfs with a filler file or by
 * lowering the process's limit on file size. The constructor prepares the folder, Fill() takes the
 * room away and Free() gives it back; the destructor undoes what is still in force. The size limit
 * holds for the whole process, so files outside the folder are bound by it too until Free().
 */
#include "support/SmallDisk.h"

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tarvik::test {

namespace {

const QString kFiles = QStringLiteral("files");

}  // namespace

SmallDisk::SmallDisk(Kind kind) : kind_(kind)
{
    if (!dir_.isValid())
        return;
    const QByteArray root = QFile::encodeName(dir_.path());
    if (kind_ == Kind::Tmpfs) {
        // Sixteen pages: room for a few small files besides the filler.
        mounted_ =
            ::mount("tmpfs", root.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") == 0;
        if (!mounted_)
            return;
    }
    ready_ = QDir(dir_.path()).mkdir(kFiles);
}

SmallDisk::~SmallDisk()
{
    if (limited_) {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // Detaching works even while files are open, and comes before dir_ removes its folder.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString SmallDisk::Folder() const
{
    return QDir(dir_.path()).filePath(kFiles);
}

QString SmallDisk::Path(const QString& name) const
{
    return QDir(Folder()).filePath(name);
}

void SmallDisk::Fill(qint64 room)
{
    if (kind_ == Kind::Tmpfs) {
        struct statvfs fs {};
        if (::statvfs(QFile::encodeName(dir_.path()).constData(), &fs) != 0)
            return;
        const qint64 free = static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
        // With 65536 bytes free and a room of 4096, the filler takes 61440.
        WriteBytes(FillerPath(), QByteArray(free - room, 'f'));
        return;
    }
    // Saved once, so that a second Fill() does not take its own limit for the old one.
    if (!limited_) {
        ::getrlimit(RLIMIT_FSIZE, &oldLimit_);
        // A write past the limit then fails with EFBIG instead of ending the process.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    rlimit limit = oldLimit_;
    // The hard limit stays as it was, so that the soft one can be raised again without privileges.
    limit.rlim_cur = static_cast<rlim_t>(room);
    if (::setrlimit(RLIMIT_FSIZE, &limit) == 0)
        limited_ = true;
}

void SmallDisk::Free()
{
    if (kind_ == Kind::Tmpfs) {
        QFile::remove(FillerPath());
        return;
    }
    if (limited_) {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
        std::signal(SIGXFSZ, oldHandler_);
        limited_ = false;
    }
}

QString SmallDisk::FillerPath() const
{
    // Outside the test's folder, so that its listing stays the test's own.
    return QDir(dir_.path()).filePath(QStringLiteral("filler"));
}

QString SmallDisk::Reason() const
{
    return QString::fromLocal8Bit(std::strerror(kind_ == Kind::Tmpfs ? ENOSPC : EFBIG));
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // QFile buffers, so a full disk may show only at the flush.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}  // namespace tarvik::test
