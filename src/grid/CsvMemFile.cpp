/*
 * Saves the memory grid as a CSV file, imports such a file into it and starts a new grid. Every
 * command first sets the CSV separator from the decimal mark and keeps the menus disabled while
 * its dialogs and boxes are open; only the new grid's question comes before that. An import makes
 * all its checks and asks all its questions before it changes a row, so stopping at any of them
 * leaves the grid as it was. A new grid and a finished import both end by clearing the filters.
 */
#include "grid/CsvMemForm.h"
#include "grid/GridFilters.h"
#include "grid/GridSettings.h"
#include "grid/MemoriesCsv.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace tarvik::frmCsvMem {

namespace {

const QString kFilter = QStringLiteral("Memories CSV Files (*.CSV)|All Files (*.*)");
constexpr qint64 kMaxCsvBytes = 64LL * 1024 * 1024;

QString WithCsvEnding(QString name)
{
    if (name.right(4).toUpper() != QLatin1String(".CSV"))
        name += QStringLiteral(".CSV");
    return name;
}

// NotSaved means that the operator backed out, Failed that the file could not be written.
// mnuNewGrid_Click needs the difference.
enum class SaveOutcome { Saved, NotSaved, Failed };

SaveOutcome SaveCsv(App& app)
{
    app.st.app.CsvSeparator = LocaleCsvSeparator(app.st.app.DecimalSeparator);
    // From here on each return has to be preceded by EnableMenus, or the commands stay off.
    DisableMenus(app);
    QString path = app.pf.files->SaveFile(QStringLiteral("Save As"), app.st.cfg.HomeDir, kFilter, QString());
    if (path.isEmpty()) {
        EnableMenus(app);
        return SaveOutcome::NotSaved;
    }
    // Comes before the look for an existing file, so the question about replacing concerns the
    // file that will be written.
    path = WithCsvEnding(path);
    const QFileInfo found(path);
    if (found.exists() && path.toUpper().endsWith(found.fileName().toUpper())) {
        const QString ask = QStringLiteral("Filename ") + found.fileName().toUpper() +
                            QStringLiteral(" already exists") + kCrLf +
                            QStringLiteral("Do you wish to replace it?");
        if (Ask(app, ask, MsgButtons::YesNo) != MsgResult::Yes) {
            EnableMenus(app);
            return SaveOutcome::NotSaved;
        }
    }
    QString error;
    const bool written =
        WriteCsvFile(app, path, app.st.csvMem.grdMemories, app.st.csvMem.SaveFilteredOnly, &error);
    // Enabled before the result is told, on success and failure alike.
    EnableMenus(app);
    if (!written) {
        Tell(app,
             QStringLiteral("The file ") + path + QStringLiteral(" could not be written: ") + error + kCrLf +
                 QStringLiteral("Nothing was saved."),
             MsgIcon::Exclamation);
        return SaveOutcome::Failed;
    }
    Tell(app, QStringLiteral("Save completed"));
    return SaveOutcome::Saved;
}

// Tones and codes are those the window's own lists offer, which FillToneLists sets for the current
// rig; the other rules keep their defaults.
CsvImportRules GridRules(const App& app)
{
    CsvImportRules rules;
    rules.ctcss = app.st.csvMem.cboCTCSS.items;
    rules.dcs = app.st.csvMem.cboDCS.items;
    return rules;
}

void LoadRecords(App& app, const QList<MemoryRecord>& records)
{
    GridCtl& g = app.st.csvMem.grdMemories;
    // Starts at the last row in use, so records are added behind it. With a heading and two
    // memories, two records make five rows and go to rows 3 and 4.
    int r = g.Rows() - 1;
    g.SetRows(g.Rows() + static_cast<int>(records.size()));
    // Drawing is off while the cells are filled one by one and must be switched on again below.
    g.redraw = false;
    for (MemoryRecord rec : records) {
        ++r;
        // The number in the file is replaced by the grid row, so numbering runs on from the
        // memories already there.
        rec[colMemory] = QString::number(r);
        for (int c = 0; c < kMemoryColumns; ++c)
            g.SetTextMatrix(r, c, rec[c]);
    }
    g.redraw = true;
}

}  // namespace

void mnuSaveCSV_Click(App& app)
{
    SaveCsv(app);
}

void mnuSaveFiltered_Click(App& app)
{
    // SaveCsv reads this from the shared state, so it is set for this one call and cleared
    // whatever the outcome; a later full save would otherwise leave rows out.
    app.st.csvMem.SaveFilteredOnly = true;
    SaveCsv(app);
    app.st.csvMem.SaveFilteredOnly = false;
}

void mnuNewGrid_Click(App& app)
{
    const MsgResult answer =
        Ask(app, QStringLiteral("This will destroy the existing memory grid. Do you want to save it first?"),
            MsgButtons::YesNoCancel);
    if (answer == MsgResult::Cancel)
        return;
    // A save that was asked for and failed keeps the grid: it would be lost.
    if (answer == MsgResult::Yes && SaveCsv(app) == SaveOutcome::Failed)
        return;
    ResetGrid(app);
    mnuClearFilters_Click(app);
}

namespace {

// The import behind "Add CSV", with the menus disabled around it.
void ImportCsv(App& app)
{
    QString path = app.pf.files->OpenFile(QStringLiteral("Open"), app.st.cfg.HomeDir, kFilter, QString());
    if (path.isEmpty()) {
        return;
    }
    path = WithCsvEnding(path);
    if (!QFileInfo(path).isFile()) {
        Tell(app, QStringLiteral("Filename ") + path + QStringLiteral(" does not exist"));
        return;
    }
    QString error;
    const std::optional<QByteArray> bytes = ReadWholeFile(
        path, kMaxCsvBytes, QStringLiteral("the file is too large for a memories file"), &error);
    if (!bytes) {
        Tell(app, QStringLiteral("The file ") + path + QStringLiteral(" could not be read: ") + error,
             MsgIcon::Exclamation);
        return;
    }
    // One reading serves both passes, so a file changed meanwhile cannot load what was not checked.
    const CsvImport in = ReadMemoriesCsv(app, *bytes, GridRules(app));
    // Tested before the findings are listed, so a file with a bad header adds nothing to the
    // message list.
    if (in.outcome == CsvImport::Outcome::BadHeader) {
        Tell(app, QStringLiteral("First record is not a valid header record - import aborted"));
        return;
    }
    for (const QString& finding : in.findings)
        app.up.AddMessage(finding);
    if (in.outcome == CsvImport::Outcome::Failed) {
        Tell(app, CsvFailureMessage(in));
        if (in.errorNumber == kCsvBlankRecordError)
            Tell(app, CsvBlankRecordHint());
        return;
    }
    // The findings are in the message list by now, where the operator can read them before
    // answering.
    if (in.HasErrors() &&
        Ask(app, QStringLiteral("One or more errors existing in this file. Do you want to try to load it?"),
            MsgButtons::YesNo) != MsgResult::Yes) {
        return;
    }
    const MsgResult clear =
        Ask(app, QStringLiteral("Do you want to clear all of the existing memories before importing?"),
            MsgButtons::YesNoCancel);
    if (clear == MsgResult::Cancel) {
        return;
    }
    GridCtl& g = app.st.csvMem.grdMemories;
    // Leaves only the heading, so the import starts at memory 1; with No the records follow the
    // present ones.
    if (clear == MsgResult::Yes)
        g.SetRows(1);
    LoadRecords(app, in.records);
    ++g.autoSizeSerial;
    ++g.focusSerial;
    // Row 1 exists only when some memory does.
    if (g.Rows() > 1) {
        SetCurrentCell(app, 0, 1);
        SetCurrentCell(app, 1, 1);
    }
    mnuClearFilters_Click(app);
}

}  // namespace

// The menus are switched here and not in ImportCsv, so its many early returns need not enable
// them.
void mnuAddCSV_Click(App& app)
{
    app.st.app.CsvSeparator = LocaleCsvSeparator(app.st.app.DecimalSeparator);
    DisableMenus(app);
    ImportCsv(app);
    EnableMenus(app);
}

}  // namespace tarvik::frmCsvMem
