#pragma once

#include "grid/ConvertFiles.h"
#include "grid/MemoriesCsv.h"
#include "platform/GridControl.h"
#include "rig/App.h"

#include <QSize>
#include <array>

namespace tarvik {

// The controls of the converter window frmConvert.
struct FrmConvertControls {
    FrmConvertControls();

    QString caption;
    Ctl cmdLoadFile;
    Ctl cmdImport;
    Ctl cmdExportKenwood;
    Ctl cmdExport;
    Ctl cmdExit;
    Ctl frmRigType;
    std::array<Ctl, 5> optProgFile;  // "TH-G71", "TM-D700", "TH-D7A(G)", "TH-D7A", "ARRL Rpt"
    Ctl lblFileLoaded;
    Ctl cboCTCSS;  // the converter's look-up lists
    Ctl cboDCS;
    GridCtl grdMemories;
};

// The logic of frmConvert: reads Kenwood memory files, ARRL repeater lists and
// memories CSV files into its grid, and writes the grid out as a memories CSV
// file or into a Kenwood memory file. Problems with single records go to the
// message list; everything else is a message box. Loaded anew each time it opens.
class ConvertForm {
public:
    explicit ConvertForm(App& app) : app_(app) {}

    FrmConvertControls f;
    // Window variables.
    int FileType = ftThG71;
    bool GridLoaded = false;
    int RecordCount = 0;  // records found by the last load

    void Form_Load();
    void optProgFile_Click(int index);
    void cmdExit_Click() { closed_ = true; }
    // Numbers the memories 1 to n in grid order.
    void grdMemories_AfterEdit();
    void cmdLoadFile_Click();
    void cmdExportKenwood_Click();
    void cmdImport_Click();
    void cmdExport_Click();

    void DisableButtons();
    void EnableButtons();
    // Empties columns 1 to 12 of every memory row.
    void ClearGrid();

    bool Closed() const { return closed_; }

private:
    // The file dialog after DisableButtons; "" when it was cancelled, the
    // buttons then enabled again.
    QString ChooseFile(const QString& filter, bool save);
    // False after saying so when no such file exists, the buttons enabled again.
    bool Exists(const QString& path);
    // The existing file a load or export works on, or "".
    QString ChooseExistingFile(const QString& filter);
    // A memories CSV file ending in ".CSV" in any letter case, or "".
    QString ChooseCsvFile(bool save);
    bool Ask(const QString& question);
    // The end of a load or import that filled the grid from the file.
    void Loaded(const QString& path);
    // The whole file, or nothing after a message box saying why.
    std::optional<QByteArray> ReadFile(const QString& path);
    // Replaces the grid's memory rows.
    void FillGrid(const QList<MemoryRecord>& rows);
    QList<MemoryRecord> GridRows() const;
    void Message(const QString& text);
    void Report(const QStringList& findings);

    App& app_;
    bool closed_ = false;
};

// The converter's CSV import: its own tone and code lists, no "DEN", no default
// offset, and names that are numbers reported.
CsvImportRules ConverterCsvRules();
// The grid as the converter's CSV export writes it: an empty offset is the
// 0.1 MHz it stands for, which the import reads back.
GridCtl ConverterExportGrid(App& app, GridCtl grid);

// The open dialog's filter for a file type.
QString ConvertFileFilter(int fileType);

// The grid's size for a window of the given outer size in pixels, the design
// margins scaled by the window's fit.
QSize ConvertGridSize(int outerWidth, int outerHeight, float scaleX, float scaleY);
// The least outer size of the window, by the same fit: the top band's whole
// width, and a height that leaves the grid gridHeight pixels, never below 2500
// twips.
inline constexpr int kConvertMinHeight = 167;
QSize ConvertMinimumSize(int gridHeight, float scaleX, float scaleY);

}  // namespace tarvik
