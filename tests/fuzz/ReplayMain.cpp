#include "FuzzTargets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

using tarvik::fuzz::FuzzTargets;

namespace {

// The files of a folder in name order, or the file itself, as absolute paths:
// a target may change the working folder.
QStringList Inputs(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return info.isFile() ? QStringList{info.absoluteFilePath()} : QStringList();
    QStringList files;
    const QDir dir(info.absoluteFilePath());
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

}  // namespace

// Feeds every file of the given folders (or the files themselves) to the same
// entry point the fuzzer drives; a crash or a broken promise ends it.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <target> <folder or file>...\n", argv[0]);
        return 2;
    }
    const tarvik::fuzz::FuzzTarget* target = nullptr;
    for (const auto& t : FuzzTargets())
        if (std::strcmp(t.name, argv[1]) == 0)
            target = &t;
    if (!target) {
        std::fprintf(stderr, "no fuzz target %s\n", argv[1]);
        return 2;
    }
    QStringList files;
    for (int i = 2; i < argc; ++i) {
        const QStringList found = Inputs(QString::fromLocal8Bit(argv[i]));
        if (found.isEmpty()) {
            std::fprintf(stderr, "no input in %s\n", argv[i]);
            return 1;
        }
        files += found;
    }
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray bytes = f.readAll();
        // Named before it runs: a crash ends the program.
        std::fprintf(stderr, "%s\n", qPrintable(path));
        target->entry(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    }
    std::printf("%s: %lld inputs replayed\n", target->name, static_cast<long long>(files.size()));
    return 0;
}
