#pragma once

#include <sys/resource.h>
#include <QString>
#include <QTemporaryDir>

namespace tarvik::test {

// A folder on a file system about to be full, in one of two forms: a small
// tmpfs of its own (only where the test may mount one, as root), or an
// ordinary folder under a per-process limit on file size, which any user can
// set. After Fill() a new file takes at most kRoom bytes: a write of more
// fails partway, as on a full disk.
class SmallDisk {
public:
    enum class Kind { Tmpfs, SizeLimit };
    static constexpr qint64 kRoom = 4096;

    explicit SmallDisk(Kind kind);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // False when this kind cannot be had here (a mount refused).
    bool Ready() const { return ready_; }
    // The folder for the test's files; nothing else lies in it.
    QString Folder() const;
    QString Path(const QString& name) const;
    // Leaves room bytes (a multiple of the page size on a tmpfs) for what is
    // written from now on; once, or again after Free().
    void Fill(qint64 room = kRoom);
    // Undoes Fill(): the disk has room again.
    void Free();
    // The system's reason for a write that does not fit.
    QString Reason() const;

    static const char* Name(Kind kind) { return kind == Kind::Tmpfs ? "Tmpfs" : "SizeLimit"; }

private:
    QString FillerPath() const;

    Kind kind_;
    QTemporaryDir dir_;
    bool ready_ = false;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit oldLimit_{};
    void (*oldHandler_)(int) = nullptr;
};

bool WriteBytes(const QString& path, const QByteArray& bytes);
// The file's bytes, or "(missing)".
QByteArray ReadBytes(const QString& path);

}  // namespace tarvik::test
