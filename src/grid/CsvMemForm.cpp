/*
 * Opens and closes the memory grid window and keeps its state between sessions. Loading puts the
 * edit panel away, reads the last used grid file or starts a default grid, restores the filters
 * from the settings and fills the edit lists. Unloading writes the grid back to the same path,
 * unless KeepLastUsedFile says that an unreadable file still lies there. All of it works on the
 * shared state in app.st.csvMem, which the menu and place procedures use too.
 */
#include "grid/CsvMemForm.h"

#include "grid/GridEditPanel.h"
#include "grid/GridFilters.h"
#include "grid/GridSettings.h"
#include "grid/MemoryRecord.h"
#include "platform/HeldBoxes.h"
#include "rig/DcsCodes.h"
#include "rig/FreqConvert.h"
#include "rig/RigModel.h"
#include "rig/RuntimeError.h"
#include "rig/SettingsReader.h"

#include <QDir>
#include <QFileInfo>

namespace tarvik::frmCsvMem {

namespace {

// One entry per grid column in column order; a column that is added or moved needs its entry here
// as well.
constexpr GridAlign kAlign[kMemoryColumns] = {
    GridAlign::Centre, GridAlign::Right,  GridAlign::Centre, GridAlign::Centre, GridAlign::Right,
    GridAlign::Centre, GridAlign::Centre, GridAlign::Centre, GridAlign::Centre, GridAlign::Left,
    GridAlign::Centre, GridAlign::Centre, GridAlign::Left};

void SetColumnLayout(GridCtl& g)
{
    for (int c = 0; c < kMemoryColumns; ++c)
        g.SetColAlignment(c, kAlign[c]);
}

QStringList Texts(std::span<const char* const> list)
{
    QStringList out;
    for (const char* t : list)
        out << QString::fromLatin1(t);
    return out;
}

// A stored text that raises a RuntimeError gives current, the same as a missing setting, so a
// damaged entry cannot stop the window from opening.
int StoredNumber(App& app, const QString& key, int current)
{
    try {
        return LenientNumber(ReadSettingText(app, key, QString::number(current)), NumberWidth::Int32);
    } catch (const RuntimeError&) {
        return current;
    }
}

// A grid file that cannot be read is moved aside, so that closing the window
// cannot write over the memories it may still hold. "" when it could not be.
QString KeepAside(const QString& path)
{
    // Tries ".bad", then ".bad1" up to ".bad99", and takes the first name that is free, so files
    // kept earlier are not written over. If that one rename fails, or all 100 names are taken, the
    // result is empty.
    for (int n = 0; n < 100; ++n) {
        const QString aside = path + (n == 0 ? QStringLiteral(".bad") : QStringLiteral(".bad%1").arg(n));
        if (QFileInfo::exists(aside))
            continue;
        return QFile::rename(path, aside) ? aside : QString();
    }
    return QString();
}

void LoadLastUsedGrid(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    GridCtl& g = w.grdMemories;
    // Cleared at each load; only an unreadable file that could not be moved sets it again.
    w.KeepLastUsedFile = false;
    const QString path = LastUsedGridPath(app);
    // No file is the ordinary case of a first start, so the default grid comes without a message.
    if (!QFileInfo(path).isFile()) {
        ResetGrid(app);
        return;
    }
    g.redraw = false;
    QString error;
    const bool read = g.LoadGrid(path, &error);
    g.redraw = true;
    // A file can be read and still not be a memory grid: it needs the exact number of columns and
    // at least the heading row.
    if (read && g.Cols() == kMemoryColumns && g.Rows() >= 1) {
        // Row 1 when there is a memory, otherwise the heading, the only row there is.
        g.row = g.Rows() > 1 ? 1 : 0;
        g.col = 0;
        SetColumnLayout(g);
        return;
    }
    // LoadGrid has succeeded here and the shape was wrong, so the reason for the message has to be
    // given.
    if (read)
        error = QStringLiteral("it holds no memory grid");
    const QString aside = KeepAside(path);
    QString text = QStringLiteral("The memory grid file ") + path + QStringLiteral(" could not be read (") +
                   error + QStringLiteral(").") + kCrLf;
    if (aside.isEmpty()) {
        // Form_Unload looks at this and then skips its save, which would go to the very same path.
        w.KeepLastUsedFile = true;
        text += QStringLiteral("It is left as it is and will not be written over; a new grid is started.");
    } else {
        text += QStringLiteral("It has been kept as ") + aside + QStringLiteral("; a new grid is started.");
    }
    Tell(app, text, MsgIcon::Exclamation);
    // Also replaces whatever the failed or unsuitable load has put into the grid.
    ResetGrid(app);
}

void RestoreFilters(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    // The list is filled before its text is set from the stored mode.
    w.cboModeFilter.items = GridModeList();
    SetComboText(w.cboModeFilter, ReadSettingText(app, QStringLiteral("ModeFilter"), QStringLiteral("All")));
    for (int k = 0; k < 2; ++k)
        SetComboText(w.cboShow[static_cast<size_t>(k)],
                     ReadSettingText(app, QStringLiteral("Show%1").arg(k), QStringLiteral("0")));
    for (int k : {0, 1, 3, 4}) {
        const int v = StoredNumber(app, QStringLiteral("Filter%1").arg(k), 0);
        // Any stored number but 0 counts as on, so -1 becomes 1.
        w.chkFilter[static_cast<size_t>(k)].value = v != 0 ? 1 : 0;
    }
    w.txtFreqLo.caption = ReadSettingText(app, QStringLiteral("FreqLo"), QStringLiteral("0"));
    w.txtFreqHi.caption = ReadSettingText(app, QStringLiteral("FreqHi"), QStringLiteral("0"));
}

// A frequency saved under the other decimal mark reads right again.
void RepairDecimalMarks(App& app)
{
    GridCtl& g = app.st.csvMem.grdMemories;
    const QChar other = app.st.app.OtherDecimalChar;
    for (int r = 1; r < g.Rows(); ++r) {
        for (int c : {int(colRxFreq), int(colTxFreq)}) {
            QString t = g.TextMatrix(r, c);
            // Only the first such mark in a cell is replaced. With a decimal point and a comma as
            // the other mark, "7,000" becomes "7.000".
            const qsizetype p = t.indexOf(other);
            if (p >= 0) {
                t[p] = app.st.app.DecimalSeparator;
                g.SetTextMatrix(r, c, t);
            }
        }
    }
}

void FillEditLists(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    w.txtFreqRX.caption.clear();
    w.txtFreqTX.caption.clear();
    w.cboMode.items = GridModeList();
    w.cboTXMode.items = GridModeList();
    w.cboShift.items = QStringList{"Minus", "Plus", "Simplex", "Split"};
    // The empty first entry stands for a memory without a tone.
    w.cboDecode.items = QStringList{"", "CTCSS Enc", "CTCSS Enc+Dec", "DCS", "DEN"};
    FillToneLists(app);
}

// A window closed while its edit panel was open opens with the filter bar.
void ResetPanel(CsvMemControls& w)
{
    w.frmEdit.visible = false;
    w.frmMainControl.visible = true;
    // The edit panel may have left the grid disabled and Exit off; both must work again in a
    // window that opens without the panel.
    w.grdMemories.enabled = true;
    w.cmdEditOK.enabled = false;
    w.cmdEditCancel.enabled = false;
    w.mnuExit.enabled = true;
    // A request left from the last closing must not carry over to the window just opened.
    w.CloseRequested = false;
}

}  // namespace

void FillToneLists(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    const RigModel& model = CurrentRig(app.st.rig);
    // Emptied for every rig, so with no rig set both lists stay empty.
    w.cboCTCSS.items.clear();
    w.cboDCS.items.clear();
    w.cboDCS.enabled = true;
    // The FT-1000MP's own tones are not offered: its memories keep no tone here.
    if (model.IsFt1000Mp()) {
        w.cboDCS.enabled = false;
    } else if (!model.IsNotSet()) {
        w.cboCTCSS.items = Texts(model.tones);
        w.cboDCS.items = Texts(kDcsCodes);
    }
    // The box keeps its text when the rig changes. If the new list lacks it, indexOf gives -1 and
    // no entry is selected.
    for (Ctl* box : {&w.cboCTCSS, &w.cboDCS})
        box->listIndex = static_cast<int>(box->items.indexOf(box->caption));
}

QString LastUsedGridPath(const App& app)
{
    const QString& name = app.st.app.AppName;
    // The name "TARVIK" gives "LastUsed.TVK"; any other program name gives a file named after
    // itself, so the two do not share a grid.
    const QString file =
        name == QLatin1String("TARVIK") ? QStringLiteral("LastUsed.TVK") : name + QStringLiteral(".TVK");
    QString folder = app.st.cfg.HomeDir;
    if (folder.isEmpty()) {
        // No data folder chosen: the user's own data folder, never "/" nor the working folder.
        QString base = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
        // An unset variable is empty and so not absolute; it and a relative path both fall back to
        // .local/share in the home folder.
        if (!QDir::isAbsolutePath(base))
            base = QDir(QDir::homePath()).filePath(QStringLiteral(".local/share"));
        folder = QDir(base).filePath(QStringLiteral("TARVIK"));
    }
    return QDir(folder).filePath(file);
}

QStringList GridModeList()
{
    return QStringList{"AMN", "AM",  "WAM", "AMS", "CW",   "CWN",  "CWR",  "CWRN", "FMN",  "FM",  "WFM",
                       "LSB", "USB", "DIG", "PKT", "PKTF", "PKTL", "RTYL", "RTYU", "USRU", "USRL"};
}

void Form_Load(App& app)
{
    // Loaded from the start, and its boxes shown at its end: a box runs
    // events, and a clock tick or a click inside it must not load it again.
    app.st.main.MemoryGridOpen = true;
    HeldBoxes boxes(app.pf.prompter);
    CsvMemControls& w = app.st.csvMem;
    // Comes before EnableMenus, which would keep the editing commands off if the panel still
    // counted as visible.
    ResetPanel(w);
    // The grid has to be there before the filters are applied to its rows and its decimal marks
    // are repaired.
    LoadLastUsedGrid(app);
    ++w.grdMemories.autoSizeSerial;
    RestoreFilters(app);
    ApplyGridFilters(app);
    EnableMenus(app);
    RepairDecimalMarks(app);
    if (app.st.cfg.PrinterAvailable && app.pf.printer)
        app.pf.printer->SetFont(QStringLiteral("Courier New"), 9);
    FillEditLists(app);
    grdMemories_RowColChange(app);
}

void Form_Unload(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    if (!w.KeepLastUsedFile) {
        const QString path = LastUsedGridPath(app);
        // Only the fallback folder is created here, as it may not exist yet; a HomeDir that was
        // set is used as it is.
        if (app.st.cfg.HomeDir.isEmpty())
            QDir().mkpath(QFileInfo(path).path());
        QString error;
        if (!w.grdMemories.SaveGrid(path, &error))
            Tell(app,
                 QStringLiteral("The memory grid could not be saved to ") + path + kCrLf + error + kCrLf +
                     QStringLiteral("The file as it was before is kept."),
                 MsgIcon::Exclamation);
    }
    // The flags below are cleared even when the save failed, since the window closes all the same.
    app.st.scan.GridHasScanMemories = false;
    app.st.main.MemoryGridOpen = false;
    w.PrintWanted = false;
}

void Form_Deactivate(App& app)
{
    ApplyGridFilters(app);
}

void ResetGrid(App& app)
{
    GridCtl& g = app.st.csvMem.grdMemories;
    g.SetCols(kMemoryColumns);
    // The heading and one memory with default values, so a new grid is never without a row to
    // edit.
    g.SetRows(2);
    SetColumnLayout(g);
    // The defaults carry the locale's decimal mark, as every other frequency of the grid.
    const QStringList first{"1",
                            FreqToText(app, Frequency(700000)),
                            "LSB",
                            "Simplex",
                            FreqToText(app, Frequency(10000)),
                            "",
                            "",
                            "",
                            "Freq",
                            "",
                            "Y",
                            "0",
                            ""};
    // The list has an entry for each of the 13 columns; heading texts are taken from entry 1 of
    // the name table on.
    for (int c = 0; c < kMemoryColumns; ++c) {
        g.SetTextMatrix(0, c, app.st.tables.CsvColumnNames[static_cast<size_t>(c + 1)]);
        g.SetTextMatrix(1, c, first[c]);
    }
    // A filter may have hidden this row while it held another memory.
    g.SetRowHidden(1, false);
    g.row = 1;
    g.col = 0;
}

void DisableMenus(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    for (Ctl* m : {&w.mnuNewGrid, &w.mnuAddCSV, &w.mnuPrint, &w.mnuSaveCSV, &w.mnuSaveFiltered, &w.mnuExit,
                   &w.mnuRenumber, &w.mnuCopy, &w.mnuInsertAbove, &w.mnuMove, &w.mnuSwap})
        m->enabled = false;
}

void EnableMenus(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    // Everything is switched on first and the commands barred during editing are taken back below,
    // so callers need not know whether the panel is open.
    for (Ctl* m : {&w.mnuNewGrid, &w.mnuAddCSV, &w.mnuPrint, &w.mnuSaveCSV, &w.mnuSaveFiltered, &w.mnuExit,
                   &w.mnuRenumber, &w.mnuCopy, &w.mnuInsertAbove, &w.mnuMove, &w.mnuSwap, &w.mnuEdit})
        m->enabled = true;
    // The edit panel keeps its own commands off until it is closed.
    if (w.frmEdit.visible) {
        w.mnuEdit.enabled = false;
        w.mnuExit.enabled = false;
        for (Ctl* m : CommandsOffWhileEditing(w))
            m->enabled = false;
    }
}

void mnuExit_Click(App& app)
{
    // Only a request: the grid is saved in Form_Unload, and ResetPanel clears the request at the
    // next opening.
    app.st.csvMem.CloseRequested = true;
}

GridPlace ReadGridPlace(App& app, const GridPlace& current)
{
    GridPlace p;
    p.state = StoredNumber(app, QStringLiteral("MemoryWindowState"), 0);
    // Only 0, 1 and 2 are accepted, so a stored 5 becomes 0. The sizes and positions below are not
    // limited; they fall back to the current ones when missing or unreadable.
    if (p.state < 0 || p.state > 2)
        p.state = 0;
    p.height = StoredNumber(app, QStringLiteral("MemoryHeight"), current.height);
    p.width = StoredNumber(app, QStringLiteral("MemoryWidth"), current.width);
    p.top = StoredNumber(app, QStringLiteral("MemoryTop"), current.top);
    p.left = StoredNumber(app, QStringLiteral("MemoryLeft"), current.left);
    return p;
}

void StoreGridPlace(App& app, const GridPlace& place)
{
    // The keys must match those in ReadGridPlace, or the place is not found again at the next
    // start.
    StoreSetting(app, QStringLiteral("MemoryWindowState"), QString::number(place.state));
    StoreSetting(app, QStringLiteral("MemoryHeight"), QString::number(place.height));
    StoreSetting(app, QStringLiteral("MemoryWidth"), QString::number(place.width));
    StoreSetting(app, QStringLiteral("MemoryTop"), QString::number(place.top));
    StoreSetting(app, QStringLiteral("MemoryLeft"), QString::number(place.left));
}

}  // namespace tarvik::frmCsvMem
