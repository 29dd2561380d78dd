#pragma once

#include "grid/CsvMemForm.h"
#include "grid/GridGoTo.h"
#include "grid/MemoryRecord.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tarvik::test {

// A program with a data folder of its own and an FT-817, the decimal mark
// given; Load() runs the grid window's load procedure.
struct GridApp {
    explicit GridApp(char decimal = '.', const char* rig = "FT817")
    {
        t.st.app.DecimalSeparator = QLatin1Char(decimal);
        t.st.app.OtherDecimalChar = QLatin1Char(decimal == '.' ? ',' : '.');
        t.st.app.CsvSeparator = QLatin1Char(decimal == '.' ? ',' : ';');
        t.st.rig.RigType = QString::fromLatin1(rig);
        t.st.cfg.HomeDir = dir.path();
        t.st.cfg.PrinterAvailable = true;
    }
    void Load() { frmCsvMem::Form_Load(t.app); }
    GridCtl& Grid() { return t.st.csvMem.grdMemories; }
    CsvMemControls& W() { return t.st.csvMem; }
    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    bool Write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    QByteArray Read(const QString& name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Replaces the memory rows by these (13 texts each, fewer are padded).
    void Rows(const QList<QStringList>& rows)
    {
        GridCtl& g = Grid();
        g.SetRows(1 + static_cast<int>(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < kMemoryColumns; ++c)
                g.SetTextMatrix(r + 1, c, c < rows[r].size() ? rows[r][c] : QString());
    }
    QStringList Column(int c)
    {
        QStringList out;
        for (int r = 1; r < Grid().Rows(); ++r)
            out << Grid().TextMatrix(r, c);
        return out;
    }
    QList<int> Shown()
    {
        QList<int> out;
        for (int r = 1; r < Grid().Rows(); ++r)
            if (!Grid().RowHidden(r))
                out << r;
        return out;
    }

    QTemporaryDir dir;
    TestApp t;
};

// A memory row: frequency, mode, group, scan; the rest as a new grid has it.
inline QStringList Memory(const QString& rx, const QString& mode = QStringLiteral("FM"),
                          const QString& group = QStringLiteral("0"),
                          const QString& scan = QStringLiteral("Y"))
{
    return {QString(), rx,        mode,      QStringLiteral("Simplex"), QStringLiteral(".60000"),
            QString(), QString(), QString(), QStringLiteral("Freq"),    QString(),
            scan,      group,     QString()};
}

// F4 on the main window while it shows 7.050.00 LSB, the grid window loaded.
inline void AddFromMainWindow(GridApp& g)
{
    g.t.st.form1.chkOnOff.value = 1;
    g.t.st.form1.txtVfoA.caption = QStringLiteral("7.050.00");
    g.t.st.rig.FrequencyDisplayText = QStringLiteral("7.050.00");
    g.t.st.form1.txtMode.caption = QStringLiteral("LSB");
    g.t.st.form1.lblUTC.caption = QStringLiteral("07:05:09");
    g.t.up.gridLoaded = true;
    mnuAddToGrid_Click(g.t.app);
}

}  // namespace tarvik::test
