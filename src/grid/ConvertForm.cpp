/*
 * Moves memories between one grid and Kenwood memory files, ARRL lists and CSV files; the grid is
 * the only store between a load and an export. Once a command has chosen a file, exit and both
 * exports are switched off, so each way out has to pass through EnableButtons, directly or inside
 * ChooseFile, Exists or Loaded. A load that succeeds fills the grid and ends in Loaded, whose
 * GridLoaded flag decides whether the export buttons come back. Findings about single records go
 * to the message list before the outcome is shown, and a load that stops early leaves the earlier
 * grid as it was.
 */
#include "grid/ConvertForm.h"

#include "grid/ArrlFile.h"
#include "grid/KenwoodFile.h"
#include "grid/MemoriesCsv.h"
#include "platform/WholeFile.h"
#include "rig/FreqConvert.h"
#include "rig/TuneCommands.h"

#include <QFileInfo>
#include <cmath>

namespace tarvik {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kCsvFilter = QStringLiteral("Memories CSV Files (*.CSV)|All Files (*.*)");
// No memory file of any program is near this size; a larger one is refused
// rather than read into memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// The design margins: 130 twips beside the grid and 1950 above and below it.
int WidthMargin(float scaleX)
{
    // 15 twips count as one pixel, so at scale 1 this is 8.67, rounded to 9.
    return static_cast<int>(std::lround(130.0 / 15.0 * scaleX));
}

int HeightMargin(float scaleY)
{
    // At scale 1 this is exactly 130 pixels, at scale 1.5 it is 195.
    return static_cast<int>(std::lround(1950.0 / 15.0 * scaleY));
}

// Only the last four characters count: "list.csv" stays as it is, while "list.txt" becomes
// "list.txt.CSV".
QString WithCsvEnding(const QString& path)
{
    return path.right(4).toUpper() == QLatin1String(".CSV") ? path : path + QStringLiteral(".CSV");
}

}  // namespace

FrmConvertControls::FrmConvertControls()
{
    caption = QStringLiteral(" TARVIK - Convert memory files");
    auto set = [](Ctl& c, const char* text, const char* tip) {
        c.caption = QString::fromLatin1(text);
        c.toolTip = QString::fromLatin1(tip);
    };
    set(cmdLoadFile, "Read &Disk File", " Read a Kenwood memory file or an ARRL Repeater file ");
    set(cmdImport, "&Import CSV", " Import a CSV file ready for Export to Kenwood ");
    set(cmdExportKenwood, "Export &Kenwood", " Export a CSV file of memories ");
    set(cmdExport, "&Export CSV", " Export a CSV file of memories ");
    set(cmdExit, "E&xit", " Exit this screen ");
    // Both exports stay off until Loaded has run, because EnableButtons sets them from GridLoaded.
    cmdExportKenwood.enabled = false;
    cmdExport.enabled = false;
    frmRigType.caption = QStringLiteral("Supported Kenwood rig types");
    // The position in the array is the ConvertFileType number, so the order of the buttons and of
    // the enum must stay the same.
    for (size_t i = 0; i < optProgFile.size(); ++i)
        optProgFile[i].caption = FileTypeCaption(static_cast<int>(i));
    // Agrees with the initial FileType, ftThG71, so a load without any click on an option uses the
    // type that is marked.
    optProgFile[0].value = 1;
    set(lblFileLoaded, "No file loaded", "The name of the File last loaded");
}

QString ConvertFileFilter(int fileType)
{
    switch (fileType) {
        case ftThG71:
            return QStringLiteral("Kenwood memory files (*.71)|All Files (*.*)");
        case ftTmD700:
            return QStringLiteral("Kenwood memory files (*.700)|All Files (*.*)");
        case ftThD7G:
            return QStringLiteral("Kenwood memory files (*.D7G)|All Files (*.*)");
        case ftThD7:
            return QStringLiteral("Kenwood memory files (*.D7)|All Files (*.*)");
        // Takes ftArrl and also any number outside the enum.
        default:
            return QStringLiteral(
                "ARRL repeater (pre Ver 7) files (*.tpe)|ARRL repeater (Ver 7) files (*.CSV)|All Files "
                "(*.*)");
    }
}

QSize ConvertGridSize(int outerWidth, int outerHeight, float scaleX, float scaleY)
{
    // A window of 640 by 430 at scale 1 gives a grid of 631 by 300. A window smaller than the
    // margins gives 0, never a negative size.
    return {std::max(0, outerWidth - WidthMargin(scaleX)), std::max(0, outerHeight - HeightMargin(scaleY))};
}

QSize ConvertMinimumSize(int gridHeight, float scaleX, float scaleY)
{
    // The design's width of 640 px holds the options and both button columns.
    const int width = static_cast<int>(std::lround(640.0 * scaleX));
    // Adds the margin that ConvertGridSize takes off. At scale 1 a grid height of 100 needs 230; a
    // grid height of 20 would need 150 and is raised to 167.
    return {width, std::max(kConvertMinHeight, gridHeight + HeightMargin(scaleY))};
}

void ConvertForm::Form_Load()
{
    GridCtl& g = f.grdMemories;
    g.SetCols(kMemoryColumns);
    // The heading and 49 empty memory rows; FillGrid later sets the number of rows to suit what
    // was read.
    g.SetRows(50);
    for (int c = 0; c < kMemoryColumns; ++c) {
        const GridAlign align = c == colRxFreq || c == colTxFreq      ? GridAlign::Right
                                : c == colName || c == colDescription ? GridAlign::Left
                                                                      : GridAlign::Centre;
        g.SetColAlignment(c, align);
        // The name table is used from entry 1 on, so grid column 0 takes entry 1.
        g.SetTextMatrix(0, c, app_.st.tables.CsvColumnNames[static_cast<size_t>(c + 1)]);
    }
    ++g.autoSizeSerial;
    g.row = 1;
    g.col = 0;
    // Emptied first, so that running the load procedure again does not double the entries.
    f.cboCTCSS.items.clear();
    for (const char* tone : ConverterToneList())
        f.cboCTCSS.items << QString::fromLatin1(tone);
    f.cboDCS.items.clear();
    for (const char* code : ConverterDcsList())
        f.cboDCS.items << QString::fromLatin1(code);
}

void ConvertForm::optProgFile_Click(int index)
{
    if (index < 0 || index >= static_cast<int>(f.optProgFile.size()))
        return;
    FileType = index;
    // Exactly one option ends with value 1. The radio buttons do not exclude each other by
    // themselves, so this loop is what keeps the choice single.
    for (size_t i = 0; i < f.optProgFile.size(); ++i)
        f.optProgFile[i].value = static_cast<int>(i) == index ? 1 : 0;
}

void ConvertForm::grdMemories_AfterEdit()
{
    GridCtl& g = f.grdMemories;
    // The whole column is written again whichever cell was edited, so a number typed into it does
    // not last.
    for (int i = 1; i < g.Rows(); ++i)
        g.SetTextMatrix(i, colMemory, QString::number(i));
}

void ConvertForm::DisableButtons()
{
    f.cmdExit.enabled = false;
    f.cmdExport.enabled = false;
    f.cmdExportKenwood.enabled = false;
}

void ConvertForm::EnableButtons()
{
    f.cmdExit.enabled = true;
    f.cmdLoadFile.enabled = true;
    f.cmdImport.enabled = true;
    // After a failed first load both exports stay off; after a failed later one they come back,
    // for the grid loaded before is still there.
    f.cmdExport.enabled = GridLoaded;
    f.cmdExportKenwood.enabled = GridLoaded;
}

void ConvertForm::ClearGrid()
{
    GridCtl& g = f.grdMemories;
    // Row 0 with the headings is spared, and so is column 0 with the memory numbers.
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 1; c < kMemoryColumns; ++c)
            g.SetTextMatrix(r, c, QString());
}

void ConvertForm::Message(const QString& text)
{
    app_.pf.prompter->MsgBox(text, MsgButtons::Ok, MsgIcon::None, app_.st.app.Title);
}

void ConvertForm::Report(const QStringList& findings)
{
    for (const QString& line : findings)
        app_.up.AddMessage(line);
}

QString ConvertForm::ChooseFile(const QString& filter, bool save)
{
    // When a path is returned the buttons are still off, so the caller has to finish with
    // EnableButtons or Loaded.
    DisableButtons();
    const QString& folder = app_.st.cfg.HomeDir;
    const QString path = save ? app_.pf.files->SaveFile(QStringLiteral("Save As"), folder, filter, QString())
                              : app_.pf.files->OpenFile(QStringLiteral("Open"), folder, filter, QString());
    if (path.isEmpty())
        EnableButtons();
    return path;
}

bool ConvertForm::Exists(const QString& path)
{
    // A folder of that name counts as missing, since isFile is false for it.
    if (QFileInfo(path).isFile())
        return true;
    Message(QStringLiteral("Filename ") + path + QStringLiteral(" does not exist"));
    EnableButtons();
    return false;
}

QString ConvertForm::ChooseExistingFile(const QString& filter)
{
    const QString path = ChooseFile(filter, false);
    // Exists is not asked after a cancelled dialog, which therefore brings no message. In both
    // empty cases the buttons are on again, so callers can simply return.
    return path.isEmpty() || !Exists(path) ? QString() : path;
}

QString ConvertForm::ChooseCsvFile(bool save)
{
    AppState& a = app_.st.app;
    // Worked out again from the decimal mark for each import and export, before the file is read
    // or written.
    a.CsvSeparator = LocaleCsvSeparator(a.DecimalSeparator);
    const QString path = ChooseFile(kCsvFilter, save);
    // The ending can make this another file than the one picked in the dialog, so the import tests
    // the final path with Exists and the export looks for a file to replace under the final name.
    return path.isEmpty() ? path : WithCsvEnding(path);
}

bool ConvertForm::Ask(const QString& question)
{
    // Any result other than Yes counts as a refusal.
    return app_.pf.prompter->MsgBox(question, MsgButtons::YesNo, MsgIcon::None, app_.st.app.Title) ==
           MsgResult::Yes;
}

void ConvertForm::Loaded(const QString& path)
{
    f.lblFileLoaded.caption = QLatin1Char(' ') + QFileInfo(path).fileName();
    // Has to come before EnableButtons, which reads it for the two exports.
    GridLoaded = true;
    GridCtl& g = f.grdMemories;
    ++g.autoSizeSerial;
    g.row = 1;
    g.col = 1;
    EnableButtons();
}

// Unlike Exists, this leaves the buttons off when it fails; the caller enables them.
std::optional<QByteArray> ConvertForm::ReadFile(const QString& path)
{
    QString why;
    if (std::optional<QByteArray> bytes =
            ReadWholeFile(path, kMaxFileSize, QStringLiteral("The file is too large"), &why))
        return bytes;
    Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be read") + kCrLf + why);
    return std::nullopt;
}

void ConvertForm::FillGrid(const QList<MemoryRecord>& rows)
{
    GridCtl& g = f.grdMemories;
    // One row more for the heading: three records make four rows, with record 0 in row 1.
    g.SetRows(static_cast<int>(rows.size()) + 1);
    ClearGrid();
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kMemoryColumns; ++c)
            g.SetTextMatrix(r + 1, c, rows[r][c]);
}

QList<MemoryRecord> ConvertForm::GridRows() const
{
    const GridCtl& g = f.grdMemories;
    QList<MemoryRecord> rows;
    // Rows are taken as they stand, empty ones too, so entry n always belongs to grid row n + 1.
    for (int r = 1; r < g.Rows(); ++r) {
        MemoryRecord m;
        for (int c = 0; c < kMemoryColumns; ++c)
            m[c] = g.TextMatrix(r, c);
        rows << m;
    }
    return rows;
}

CsvImportRules ConverterCsvRules()
{
    // The lists come from the functions that also fill cboCTCSS and cboDCS in Form_Load, so the
    // import rules and the window's lists cannot drift apart.
    CsvImportRules rules;
    for (const char* tone : ConverterToneList())
        rules.ctcss << QString::fromLatin1(tone);
    for (const char* code : ConverterDcsList())
        rules.dcs << QString::fromLatin1(code);
    rules.kinds = QStringLiteral("||DCS|CTCSS Enc+Dec|CTCSS Enc|");
    rules.dcsKinds = QStringList{QStringLiteral("DCS")};
    rules.emptyTxIsDefault = false;
    rules.checkNameNumber = true;
    return rules;
}

GridCtl ConverterExportGrid(App& app, GridCtl grid)
{
    // Frequencies count in steps of 10 Hz, so 10000 is 0.1 MHz.
    const QString defaultOffset = FreqToText(app, Frequency{10000});
    // Rows without a receive frequency are left alone. An offset of nothing but blanks counts as
    // empty, because it is trimmed before the test.
    for (int r = 1; r < grid.Rows(); ++r)
        if (!grid.TextMatrix(r, colRxFreq).isEmpty() && TrimmedField(grid.TextMatrix(r, colTxFreq)).isEmpty())
            grid.SetTextMatrix(r, colTxFreq, defaultOffset);
    return grid;
}

void ConvertForm::cmdLoadFile_Click()
{
    const QString path = ChooseExistingFile(ConvertFileFilter(FileType));
    if (path.isEmpty())
        return;
    const auto content = ReadFile(path);
    if (!content) {
        EnableButtons();
        return;
    }
    // The marked option and not the file's name picks the reader; the four Kenwood types share
    // one.
    const MemoryFileRead read =
        FileType == ftArrl ? ReadArrlFile(app_, *content) : ReadKenwoodFile(app_, *content);
    // The CSV export and import of such a grid would not hold it all.
    if (read.tooMany) {
        // Refused before Report and FillGrid, so neither the message list nor the grid takes
        // anything from the file.
        Message(QStringLiteral("The file holds more than %1 memory records - please try another file")
                    .arg(kMaxMemoryRecords));
        EnableButtons();
        return;
    }
    // Comes before the test for no rows, so a file in which every record failed still leaves its
    // reasons in the message list.
    Report(read.findings);
    // Counts the rows that could be read, which can be fewer than read.records.
    RecordCount = static_cast<int>(read.rows.size());
    if (read.rows.isEmpty()) {
        Message(QStringLiteral("No memory records found - please try another file"));
        EnableButtons();
        return;
    }
    FillGrid(read.rows);
    Loaded(path);
}

void ConvertForm::cmdExportKenwood_Click()
{
    // This test and the next come before the file dialog, while the buttons are untouched, so they
    // return without EnableButtons.
    if (!GridLoaded) {
        Message(QStringLiteral(
            "Import a CSV file or read a Kenwood file into the grid before trying to Export to Kenwood"));
        return;
    }
    if (FileType == ftArrl) {
        Message(QStringLiteral("Select a Kenwood rig to export to"));
        return;
    }
    // The memories are written into a Kenwood file that already exists, which is why an open
    // dialog is used for an export.
    const QString path = ChooseExistingFile(ConvertFileFilter(FileType));
    if (path.isEmpty())
        return;
    const auto source = ReadFile(path);
    if (!source) {
        EnableButtons();
        return;
    }
    // The bytes read above are both the base of the rewrite and what ReplaceKeepingBackup is given
    // as the earlier content.
    const KenwoodRewrite out = RewriteKenwoodFile(app_, *source, GridRows(), FileType);
    // The text says that the file is unchanged, so this is only for failures before the
    // replacement or of the replacement itself.
    auto failed = [&](const QString& why) {
        EnableButtons();
        Message(QStringLiteral("Export to Kenwood failed: the file ") + path +
                QStringLiteral(" is unchanged") + kCrLf + why);
    };
    if (!out.memorySection) {
        failed(QStringLiteral("It has no memory section: no line begins with \"MEMORY\"."));
        return;
    }
    Report(out.findings);
    QString error;
    if (!ReplaceKeepingBackup(path, *source, out.content, &error)) {
        failed(error);
        return;
    }
    EnableButtons();
    Message(QStringLiteral("Export to Kenwood complete"));
}

void ConvertForm::cmdImport_Click()
{
    const QString path = ChooseCsvFile(false);
    if (path.isEmpty() || !Exists(path))
        return;
    const auto content = ReadFile(path);
    if (!content) {
        EnableButtons();
        return;
    }
    const CsvImport import = ReadMemoriesCsv(app_, *content, ConverterCsvRules());
    if (import.outcome == CsvImport::Outcome::BadHeader) {
        Message(QStringLiteral("First record is not a valid header record - import aborted"));
        EnableButtons();
        return;
    }
    // A bad header has returned by now; in the other cases the findings are listed before the
    // question below, so the operator can weigh them.
    Report(import.findings);
    if (import.outcome == CsvImport::Outcome::Failed) {
        Message(CsvFailureMessage(import));
        if (import.errorNumber == kCsvBlankRecordError)
            Message(CsvBlankRecordHint());
        EnableButtons();
        return;
    }
    if (import.HasErrors() &&
        !Ask(QStringLiteral("One or more errors existing in this file. Do you want to try to load it?"))) {
        EnableButtons();
        return;
    }
    QList<MemoryRecord> rows = import.records;
    for (int r = 0; r < rows.size(); ++r) {
        // The numbers follow the order of the file, whatever it called them: the first record
        // becomes " 1".
        rows[r][colMemory] = QLatin1Char(' ') + QString::number(r + 1);
        // The file's modes in any letter case; the rig's table knows them in capitals.
        rows[r][colRxMode] = MapModeForRig(app_, TrimmedField(rows[r][colRxMode]).toUpper());
        rows[r][colTxMode] = MapModeForRig(app_, TrimmedField(rows[r][colTxMode]).toUpper());
    }
    GridCtl& g = f.grdMemories;
    // Cut down to the heading only here, after the last way to abort, so a refused or failed
    // import does not touch the grid.
    g.SetRows(1);
    FillGrid(rows);
    ++g.focusSerial;
    g.row = 0;
    Loaded(path);
}

void ConvertForm::cmdExport_Click()
{
    const QString path = ChooseCsvFile(true);
    if (path.isEmpty())
        return;
    // Asks about the path with its final ending. There is no test of GridLoaded in this procedure:
    // it relies on the button being off until something is loaded.
    if (QFileInfo(path).exists() &&
        !Ask(QStringLiteral("Filename ") + QFileInfo(path).fileName().toUpper() +
             QStringLiteral(" already exists") + kCrLf + QStringLiteral("Do you wish to replace it?"))) {
        EnableButtons();
        return;
    }
    QString error;
    // Writes a completed grid that is not put back into the window, where empty offsets stay
    // empty. The false means that the rows are not limited to the filtered ones.
    const bool written = WriteCsvFile(app_, path, ConverterExportGrid(app_, f.grdMemories), false, &error);
    EnableButtons();
    if (!written) {
        Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be written") + kCrLf + error);
        return;
    }
    Message(QStringLiteral("Export completed"));
}

}  // namespace tarvik
