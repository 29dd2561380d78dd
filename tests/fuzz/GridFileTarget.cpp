#include "FuzzApp.h"
#include "FuzzTargets.h"
#include "grid/CsvMemForm.h"
#include "grid/MemoryRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tarvik::fuzz {

namespace {

bool SameCells(const GridCtl& a, const GridCtl& b)
{
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols())
        return false;
    for (int r = 0; r < a.Rows(); ++r)
        if (a.RowTexts(r) != b.RowTexts(r))
            return false;
    return true;
}

// The grid control alone: a file it takes is kept whole by its next save, and
// one it refuses says why and leaves the grid as it was. False when refused.
bool LoadIntoControl(const QByteArray& content)
{
    GridCtl grid;
    QString error;
    if (!grid.Deserialise(content, &error)) {
        FuzzCheck(!error.isEmpty(), "a refused grid file says why");
        FuzzCheck(grid.Rows() == 0 && grid.Cols() == 0, "a refused grid file changes nothing");
        return false;
    }
    const QByteArray saved = grid.Serialise();
    GridCtl again;
    FuzzCheck(again.Deserialise(saved, &error), "a saved grid loads again");
    FuzzCheck(SameCells(grid, again), "a saved grid loads as it was");
    FuzzCheck(again.Serialise() == saved, "a grid saved twice gives the same file");
    return true;
}

// The memory grid window's open and close over the file as its last-used grid.
void OpenAndCloseWindow(const QByteArray& content, char decimal)
{
    // The save at close syncs the file to disk: on a memory file system that costs nothing.
    static QTemporaryDir home(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                  ? QStringLiteral("/dev/shm/tarvik-fuzz-XXXXXX")
                                  : QDir::temp().filePath(QStringLiteral("tarvik-fuzz-XXXXXX")));
    QDir dir(home.path());
    for (const QString& left : dir.entryList(QDir::Files))
        dir.remove(left);
    const QString path = dir.filePath(QStringLiteral("LastUsed.TVK"));
    {
        QFile f(path);
        FuzzCheck(f.open(QIODevice::WriteOnly) && f.write(content) == content.size(),
                  "the grid file is written");
    }
    const auto t = FuzzApp(decimal);
    t->st.cfg.HomeDir = home.path();
    t->st.cfg.PrinterAvailable = true;
    frmCsvMem::Form_Load(t->app);
    const GridCtl& grid = t->st.csvMem.grdMemories;
    FuzzCheck(grid.Cols() == kMemoryColumns && grid.Rows() >= 1, "the window always opens on a memory grid");
    const GridCtl opened = grid;
    frmCsvMem::Form_Unload(t->app);
    if (t->st.csvMem.KeepLastUsedFile)
        return;
    QFile f(path);
    FuzzCheck(f.open(QIODevice::ReadOnly), "the close saves the grid");
    GridCtl saved;
    FuzzCheck(saved.Deserialise(f.readAll()), "the saved grid file can be read");
    FuzzCheck(SameCells(saved, opened), "the close saves every memory the window showed");
}

}  // namespace

int FuzzGridFile(const uint8_t* data, size_t size)
{
    const QByteArray content = Input(data, size);
    // The window refuses what the control refuses, whatever the bytes; its load
    // reserves the file size limit, which is slow under the sanitizers.
    if (!LoadIntoControl(content))
        return 0;
    for (char decimal : {'.', ','})
        OpenAndCloseWindow(content, decimal);
    return 0;
}

}  // namespace tarvik::fuzz
