/*
 * Builds and runs a Qt main window over the control state in app.st.csvMem: menus, a filter bar,
 * an edit panel that takes the bar's place, and a grid. User input is stored in a Ctl, then a
 * procedure of the form runs inside Run, which traps a RuntimeError, paints the new state and
 * follows up requests to print or close. Paint goes the other way, from the state to the widgets,
 * and a timer repeats it for changes made elsewhere. The constructor builds, fits, places and
 * loads in that order; closeEvent unloads once, and unloaded_ then stops the painting.
 */
#include "grid/CsvMemWindow.h"

#include "grid/CsvMemForm.h"
#include "grid/GridEditPanel.h"
#include "grid/GridFilters.h"
#include "grid/GridGoTo.h"
#include "platform/WindowPlace.h"
#include "platform/qt/GridWidget.h"
#include "platform/qt/TypedComboBox.h"
#include "rig/RuntimeError.h"
#include "ui/DialogWidgets.h"
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace tarvik {

namespace G = frmCsvMem;

namespace {

constexpr int kDesignWidth = 700;
constexpr int kDesignHeight = 400;
// The panel is 72 pixels taller than the filter bar's 60 before fitting; Paint grows and shrinks
// the window by that difference, measured from the real widgets.
constexpr int kEditPanelHeight = 132;
constexpr int kPrintRetryMs = 20;

}  // namespace

// The order matters: checks_ must exist before Build registers boxes with it, and Build must have
// put the controls in shape_ before the window is fitted. Form_Load comes after the placing.
// Nothing is shown here; Open does that.
CsvMemWindow::CsvMemWindow(App& app) : QMainWindow(nullptr), app_(app)
{
    setObjectName(QStringLiteral("frmCsvMem"));
    // An accepted close also deletes the object, so a pointer to this window must not be used
    // after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    checks_ = new FocusChecks([this](const std::function<void()>& p) { Run(p); }, this);
    resize(kDesignWidth, kDesignHeight);
    Build();
    // 1. Fitted, and placed as it was left, unless the windows keep their design size.
    // Its design place, and the place with none stored, is centred over the main window.
    const FormScale scale = FitToolWindow(app_, shape_);
    CentreOver(shape_, app_.up.Form1Shape(), *app_.pf.screen);
    if (app_.st.cfg.ScreenSize != QLatin1String("None")) {
        // The stored place is in twips and Qt works in pixels. At 15 twips per pixel a width of
        // 700 pixels is passed as 10500; the current place serves as the default for values not
        // stored.
        const int tpp = Tpp();
        const QRect g = shape_.Geometry();
        const G::GridPlace place =
            G::ReadGridPlace(app_, {0, g.height() * tpp, g.width() * tpp, g.y() * tpp, g.x() * tpp});
        // A place stored at another screen density keeps its physical size: 10500 twips give 700
        // pixels at 15 twips per pixel and 1050 at 10.
        const QRect stored(place.left / tpp, place.top / tpp, place.width / tpp, place.height / tpp);
        shape_.SetGeometry(OnSomeScreen(stored, app_.pf.screen->AvailableGeometries()));
        // Kept for Open, because the window is not shown yet.
        loadedState_ = place.state;
    }
    // 2500 twips at 15 per pixel and a scale of 1 give 166.67, rounded to 167 pixels.
    minHeightPx_ = qRound(2500 * scale.y / Tpp());
    setMinimumHeight(minHeightPx_);
    // 2. to 11.
    Run([this] { G::Form_Load(app_); });
    binder_.Invalidate();
    Paint();
    // A Print put off while a tick or a CAT transfer ran is tried again until it can start.
    printLater_.setSingleShot(true);
    // The timer fires once per start. The retry goes through Run, which starts it again if
    // PrintWanted is still set afterwards, so the attempts go on about 20 ms apart until the flag
    // is cleared.
    printLater_.setInterval(kPrintRetryMs);
    connect(&printLater_, &QTimer::timeout, this, [this] {
        if (!unloaded_)
            Run([this] { G::mnuPrint_Click(app_); });
    });
    // The main window's procedures change the grid too ("Add frequency to grid").
    painter_.setInterval(50);
    // Twenty times a second this paints without going through Run, so PrintWanted or
    // CloseRequested set from outside is not acted on until the next Run.
    connect(&painter_, &QTimer::timeout, this, [this] {
        if (!unloaded_)
            Paint();
    });
    painter_.start();
}

// Nothing is saved here: Form_Unload and StoreGridPlace run from closeEvent, so the window has to
// go by way of close().
CsvMemWindow::~CsvMemWindow() = default;

// Twips per pixel, from 1440 twips to the inch: 96 dpi gives 15, 120 gives 12, 144 gives 10. The
// division drops fractions, so 110 dpi gives 13. The result is at least 1, which lets callers
// divide by it; a dpi of zero or less counts as 15.
int CsvMemWindow::Tpp() const
{
    const int dpi = app_.pf.screen ? app_.pf.screen->LogicalDpi() : 96;
    return dpi > 0 ? qMax(1, 1440 / dpi) : 15;
}

// The one way a widget gets tied to a Ctl: the binder is given the Ctl's address for painting, and
// shape_ gets the widget for the fitting. The Ctl must therefore stay at its address as long as
// the window lives. The geometry is in design pixels relative to the parent.
template <class W>
W* CsvMemWindow::Make(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    binder_.Bind(&ctl, w);
    shape_.Add(w);
    return w;
}

// textEdited comes from typing and not from setText, so painting a caption into the box does not
// come back here as input. Typing is just stored; no form procedure runs.
QLineEdit* CsvMemWindow::Edit(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry)
{
    auto* edit = Make<QLineEdit>(ctl, name, parent, geometry);
    connect(edit, &QLineEdit::textEdited, this, [this, &ctl, edit](const QString& text) {
        ctl.caption = text;
        binder_.Refresh(edit);
    });
    return edit;
}

// The choice is stored before picked runs, so the procedure already finds the new value in the
// Ctl. An empty picked means that choosing has no further effect. The activated signal also comes
// when the user picks the same entry again.
QComboBox* CsvMemWindow::Combo(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                               std::function<void()> picked)
{
    auto* combo = Make<QComboBox>(ctl, name, parent, geometry);
    MakeTypedComboBox(combo);
    connect(combo, &QComboBox::activated, this, [this, &ctl, combo, picked] {
        ControlBinder::StoreInput(&ctl, combo);
        binder_.Refresh(combo);
        if (picked)
            Run(picked);
    });
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, &ctl, combo](const QString& text) {
        ctl.caption = text;
        // Typed text that is not exactly a list entry gives -1: with the entries AM and FM, typing
        // F stores -1 and typing FM stores 1.
        ctl.listIndex = static_cast<int>(ctl.items.indexOf(text));
        binder_.Refresh(combo);
    });
    return combo;
}

// These captions have no Ctl behind them, so Paint leaves them alone; they are added to shape_ so
// that they are fitted along with the controls.
void CsvMemWindow::Label(const QString& name, const QString& caption, QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    shape_.Add(label);
}

// The Ctl's caption must be set before the window is built, since the action is created with it. A
// trigger that arrives while checks_ is busy is dropped, not queued. The object name is what
// Action looks up.
QAction* CsvMemWindow::MenuItem(Ctl& ctl, const QString& name, QMenu* menu, const QKeySequence& key,
                                std::function<void()> handler)
{
    QAction* action = menu->addAction(ctl.caption);
    action->setObjectName(name);
    if (!key.isEmpty())
        action->setShortcut(key);
    binder_.Bind(&ctl, action);
    connect(action, &QAction::triggered, this, [this, handler] {
        if (!checks_->Busy())
            Run(handler);
    });
    return action;
}

// Searches the menus below the window as well; an unknown name gives null.
QAction* CsvMemWindow::Action(const QString& name) const
{
    return findChild<QAction*>(name);
}

// The grid comes last but one because Layout uses the bar, the panel and the grid together and
// tests none of them for null.
void CsvMemWindow::Build()
{
    central_ = new QWidget(this);
    setCentralWidget(central_);
    central_->installEventFilter(this);
    BuildMenus();
    BuildFilterBar(central_);
    BuildEditPanel(central_);
    CsvMemControls& w = app_.st.csvMem;
    grid_ = new GridWidget(w.grdMemories, central_);
    grid_->setObjectName(QStringLiteral("grdMemories"));
    shape_.Add(grid_);
    // Gives the grid the window's own Run, so that its procedures can have the same error trap and
    // repaint as the menus and buttons.
    grid_->runner = [this](const std::function<void()>& p) { Run(p); };
    grid_->onRowColChange = [this] { G::grdMemories_RowColChange(app_); };
    grid_->onClick = [this] { G::grdMemories_Click(app_); };
    grid_->onDblClick = [this] { G::grdMemories_DblClick(app_); };
    grid_->onKeyUp = [this](int key) { G::grdMemories_KeyUp(app_, key); };
    // The text goes by reference, so the procedure can replace what was typed as well as return
    // its verdict.
    grid_->onValidateEdit = [this](int row, int col, QString& text) {
        return G::grdMemories_ValidateEdit(app_, row, col, text);
    };
    grid_->onAfterEdit = [this](int, int) { G::grdMemories_AfterEdit(app_); };
    Layout();
}

void CsvMemWindow::BuildMenus()
{
    CsvMemControls& w = app_.st.csvMem;
    App& a = app_;
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    MenuItem(w.mnuNewGrid, QStringLiteral("mnuNewGrid"), file, QKeySequence(Qt::CTRL | Qt::Key_N),
             [&a] { G::mnuNewGrid_Click(a); });
    MenuItem(w.mnuAddCSV, QStringLiteral("mnuAddCSV"), file, QKeySequence(Qt::CTRL | Qt::Key_A),
             [&a] { G::mnuAddCSV_Click(a); });
    file->addSeparator();
    MenuItem(w.mnuPrint, QStringLiteral("mnuPrint"), file, QKeySequence(Qt::CTRL | Qt::Key_P),
             [&a] { G::mnuPrint_Click(a); });
    file->addSeparator();
    MenuItem(w.mnuSaveCSV, QStringLiteral("mnuSaveCSV"), file, QKeySequence(Qt::CTRL | Qt::Key_S),
             [&a] { G::mnuSaveCSV_Click(a); });
    MenuItem(w.mnuSaveFiltered, QStringLiteral("mnuSaveFiltered"), file, {},
             [&a] { G::mnuSaveFiltered_Click(a); });
    file->addSeparator();
    MenuItem(w.mnuGoTo, QStringLiteral("mnuGoTo"), file, QKeySequence(Qt::Key_F2),
             [&a] { G::mnuGoTo_Click(a); });
    file->addSeparator();
    MenuItem(w.mnuExit, QStringLiteral("mnuExit"), file, {}, [&a] { G::mnuExit_Click(a); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEditList"));
    MenuItem(w.mnuEdit, QStringLiteral("mnuEdit"), edit, QKeySequence(Qt::CTRL | Qt::Key_E),
             [&a] { G::mnuEdit_Click(a); });
    MenuItem(w.mnuRenumber, QStringLiteral("mnuRenumber"), edit, QKeySequence(Qt::CTRL | Qt::Key_R),
             [&a] { G::mnuRenumber_Click(a); });
    edit->addSeparator();
    MenuItem(w.mnuCopy, QStringLiteral("mnuCopy"), edit, QKeySequence(Qt::CTRL | Qt::Key_C),
             [&a] { G::mnuCopy_Click(a); });
    MenuItem(w.mnuInsertAbove, QStringLiteral("mnuInsertAbove"), edit, QKeySequence(Qt::CTRL | Qt::Key_I),
             [&a] { G::mnuInsertAbove_Click(a); });
    MenuItem(w.mnuMove, QStringLiteral("mnuMove"), edit, QKeySequence(Qt::CTRL | Qt::Key_M),
             [&a] { G::mnuMove_Click(a); });
    MenuItem(w.mnuSwap, QStringLiteral("mnuSwap"), edit, QKeySequence(Qt::CTRL | Qt::Key_W),
             [&a] { G::mnuSwap_Click(a); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuFiltersList"));
    MenuItem(w.mnuClearFilters, QStringLiteral("mnuClearFilters"), view, {},
             [&a] { G::mnuClearFilters_Click(a); });
}

void CsvMemWindow::BuildFilterBar(QWidget* parent)
{
    CsvMemControls& w = app_.st.csvMem;
    filterBar_ =
        Make<QFrame>(w.frmMainControl, QStringLiteral("frmMainControl"), parent, {0, 0, kDesignWidth, 60});
    QWidget* bar = filterBar_;
    Label(QStringLiteral("lblShowGroups"), QStringLiteral("Show Groups"), bar, {8, 6, 120, 18});
    Label(QStringLiteral("lblOr"), QStringLiteral(" or "), bar, {80, 30, 24, 18});
    Label(QStringLiteral("lblShowMode"), QStringLiteral("Show Mode"), bar, {184, 6, 100, 18});
    Label(QStringLiteral("lblLo"), QStringLiteral(" Lo"), bar, {318, 30, 22, 18});
    Label(QStringLiteral("lblHi"), QStringLiteral(" Hi"), bar, {416, 30, 22, 18});
    // Indexed by the number of the check box. Number 2 has no widget here, so its 0 is a filler
    // that keeps 3 and 4 in their slots.
    const int xs[5] = {8, 104, 0, 184, 298};
    for (int k : {0, 1, 3, 4}) {
        Ctl& box = w.chkFilter[static_cast<size_t>(k)];
        auto* check = Make<QCheckBox>(box, QStringLiteral("chkFilter_%1").arg(k), bar, {xs[k], 30, 20, 20});
        // The value is written before Run because chkFilter_Click is told just the index and has
        // to find the new tick in the state. The clicked signal does not come from setChecked, so
        // painting cannot set it off.
        connect(check, &QCheckBox::clicked, this, [this, &box, check, k](bool ticked) {
            box.value = ticked ? 1 : 0;
            binder_.Refresh(check);
            Run([this, k] { G::chkFilter_Click(app_, k); });
        });
    }
    for (int k = 0; k < 2; ++k) {
        Ctl& box = w.cboShow[static_cast<size_t>(k)];
        QComboBox* combo = Combo(box, QStringLiteral("cboShow_%1").arg(k), bar, {28 + 96 * k, 28, 48, 24},
                                 [this, k] { G::cboShow_Click(app_, k); });
        combo->installEventFilter(this);
        // The position in focusOuts_ must equal k: eventFilter passes the index it finds on to
        // cboShow_Validate.
        focusOuts_.emplace_back(combo, &box);
    }
    Combo(w.cboModeFilter, QStringLiteral("cboModeFilter"), bar, {204, 28, 84, 24},
          [this] { G::cboModeFilter_Click(app_); });
    QLineEdit* lo = Edit(w.txtFreqLo, QStringLiteral("txtFreqLo"), bar, {342, 28, 70, 24});
    QLineEdit* hi = Edit(w.txtFreqHi, QStringLiteral("txtFreqHi"), bar, {440, 28, 70, 24});
    // One loop gives both frequency boxes the same wiring: the check is registered with checks_,
    // Enter runs it through Run with its result ignored, and the event filter selects the text on
    // focus. The check pointer is copied into the lambdas because the loop variable is gone when
    // they run.
    for (auto [edit, check] : {std::pair{lo, &G::ValidateFreqLo}, std::pair{hi, &G::ValidateFreqHi}}) {
        checks_->Add(edit, [this, check = check] { return check(app_); });
        connect(edit, &QLineEdit::returnPressed, this,
                [this, check = check] { Run([this, check] { check(app_); }); });
        edit->installEventFilter(this);
    }
    auto* goTo = Make<QPushButton>(w.cmdGoTo, QStringLiteral("cmdGoTo"), bar, {530, 26, 72, 28});
    connect(goTo, &QPushButton::clicked, this, [this] {
        if (!checks_->Busy())
            Run([this] { G::mnuGoTo_Click(app_); });
    });
}

void CsvMemWindow::BuildEditPanel(QWidget* parent)
{
    CsvMemControls& w = app_.st.csvMem;
    // Lies at the same origin as the filter bar, so the two must not be visible together; Layout
    // starts the grid below whichever panelShown_ names.
    editPanel_ =
        Make<QFrame>(w.frmEdit, QStringLiteral("frmEdit"), parent, {0, 0, kDesignWidth, kEditPanelHeight});
    QWidget* p = editPanel_;
    Make<QLabel>(w.lblEditing, QStringLiteral("lblEditing"), p, {8, 2, 200, 18});
    const struct {
        const char* name;
        const char* caption;
        QRect where;
    } labels[] = {{"lblRX", "RX", {8, 24, 80, 16}},
                  {"lblTX", "TX/Offset", {96, 24, 80, 16}},
                  {"lblMode", "RX Mode", {184, 24, 70, 16}},
                  {"lblShift", "Shift", {262, 24, 80, 16}},
                  {"lblTXMode", "TX Mode", {350, 24, 70, 16}},
                  {"lblDecode", "Encoding", {8, 64, 124, 16}},
                  {"lblCTCSS", "CTCSS", {140, 64, 70, 16}},
                  {"lblDCS", "DCS", {218, 64, 70, 16}},
                  {"lblName", "Name", {8, 104 - 2, 40, 16}},
                  {"lblGroup", "Group", {152, 102, 40, 16}},
                  {"lblDescription", "Description", {226, 102, 70, 16}}};
    for (const auto& l : labels)
        Label(QString::fromLatin1(l.name), QString::fromLatin1(l.caption), p, l.where);

    QLineEdit* rx = Edit(w.txtFreqRX, QStringLiteral("txtFreqRX"), p, {8, 40, 80, 22});
    QLineEdit* tx = Edit(w.txtFreqTX, QStringLiteral("txtFreqTX"), p, {96, 40, 80, 22});
    Combo(w.cboMode, QStringLiteral("cboMode"), p, {184, 40, 70, 22}, [this] { G::cboMode_Click(app_); });
    Combo(w.cboShift, QStringLiteral("cboShift"), p, {262, 40, 80, 22}, [this] { G::cboShift_Click(app_); });
    Combo(w.cboTXMode, QStringLiteral("cboTXMode"), p, {350, 40, 70, 22}, {});
    // Wide enough for "CTCSS Enc+Dec".
    Combo(w.cboDecode, QStringLiteral("cboDecode"), p, {8, 80, 124, 22},
          [this] { G::cboDecode_Click(app_); });
    Combo(w.cboCTCSS, QStringLiteral("cboCTCSS"), p, {140, 80, 70, 22}, {});
    Combo(w.cboDCS, QStringLiteral("cboDCS"), p, {218, 80, 70, 22}, {});

    auto* frame = new QGroupBox(QStringLiteral("Display on rig"), p);
    frame->setObjectName(QStringLiteral("frmFreqName"));
    frame->setGeometry(430, 20, 130, 60);
    shape_.Add(frame);
    // Button 1 is made first and stands on the left: 8 + 60 * 0 is x 8 for it, and 8 + 60 * 1 is x
    // 68 for button 0. Being made first also puts it first in the tab order.
    for (int k : {1, 0}) {
        auto* radio =
            Make<QRadioButton>(w.optName[static_cast<size_t>(k)], QStringLiteral("optName_%1").arg(k), frame,
                               {8 + 60 * (1 - k), 26, 58, 22});
        // Qt must not switch the pair by itself, as the two Ctl values decide what is ticked. The
        // click handler writes both, 1 for the clicked button and 0 for the other, so clicking the
        // ticked one again leaves it chosen.
        radio->setAutoExclusive(false);
        connect(radio, &QRadioButton::clicked, this, [this, k, radio] {
            binder_.Refresh(radio);
            Run([this, k] {
                for (int i = 0; i < 2; ++i)
                    app_.st.csvMem.optName[static_cast<size_t>(i)].value = i == k ? 1 : 0;
            });
        });
    }
    QLineEdit* name = Edit(w.txtName, QStringLiteral("txtName"), p, {48, 100, 90, 22});
    auto* scan = Make<QCheckBox>(w.chkScan, QStringLiteral("chkScan"), p, {298, 80, 60, 22});
    connect(scan, &QCheckBox::clicked, this, [this, scan](bool ticked) {
        binder_.Refresh(scan);
        Run([this, ticked] { app_.st.csvMem.chkScan.value = ticked ? 1 : 0; });
    });
    Edit(w.txtGroup, QStringLiteral("txtGroup"), p, {192, 100, 28, 22});
    Edit(w.txtDescription, QStringLiteral("txtDescription"), p, {298, 100, 200, 22});
    auto* ok = Make<QPushButton>(w.cmdEditOK, QStringLiteral("cmdEditOK"), p, {510, 96, 70, 28});
    auto* cancel = Make<QPushButton>(w.cmdEditCancel, QStringLiteral("cmdEditCancel"), p, {590, 96, 70, 28});
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!checks_->Busy())
            Run([this] { G::cmdEditOK_Click(app_); });
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (!checks_->Busy())
            Run([this] { G::cmdEditCancel_Click(app_); });
    });
    // Just these three boxes have a check of their own; the group and description are stored as
    // typed.
    const std::pair<QLineEdit*, bool (*)(App&)> boxes[] = {
        {rx, &G::ValidateFreqRX}, {tx, &G::ValidateFreqTX}, {name, &G::ValidateName}};
    for (auto [edit, check] : boxes) {
        checks_->Add(edit, [this, check = check] { return check(app_); });
        // Enter runs the check and is swallowed; the focus stays.
        connect(edit, &QLineEdit::returnPressed, this,
                [this, check = check] { Run([this, check] { check(app_); }); });
        edit->installEventFilter(this);
    }
}

// The grid takes what is left below the visible strip, with 4 pixels free at the left, right and
// bottom. In an area of 700 by 400 it is 692 by 336 under a 60 pixel bar and 692 by 264 under a
// 132 pixel panel. The lower bound of 0 keeps a very small window from giving negative sizes.
void CsvMemWindow::Layout()
{
    if (!central_)
        return;
    const int width = central_->width();
    filterBar_->setGeometry(0, 0, width, filterBar_->height());
    editPanel_->setGeometry(0, 0, width, editPanel_->height());
    const int top = panelShown_ ? editPanel_->height() : filterBar_->height();
    grid_->setGeometry(4, top, qMax(0, width - 8), qMax(0, central_->height() - top - 4));
}

void CsvMemWindow::Paint()
{
    const CsvMemControls& w = app_.st.csvMem;
    // Paint runs on a timer, so the title is set only when it differs.
    if (windowTitle() != w.caption)
        setWindowTitle(w.caption);
    binder_.Paint();
    grid_->Paint();
    if (panelShown_ != w.frmEdit.visible) {
        panelShown_ = w.frmEdit.visible;
        // The window grows by the panel's extra height, so the grid keeps its own.
        const int delta = editPanel_->height() - filterBar_->height();
        // A minimised, maximised or full-screen window keeps its size, and the grid gives up or
        // gains the room instead. Otherwise, with the unscaled heights, 400 becomes 472 when the
        // panel opens and 400 again when it goes.
        if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            resize(width(), height() + (panelShown_ ? delta : -delta));
        // Needed even after a resize was skipped: the top of the grid moves although no resize
        // event will arrive.
        Layout();
    }
}

// Other exceptions than RuntimeError are not caught. After an error the steps below still run, so
// whatever the procedure changed before it failed is painted.
void CsvMemWindow::Run(const std::function<void()>& procedure)
{
    try {
        procedure();
    } catch (const RuntimeError& e) {
        app_.pf.prompter->MsgBox(
            TrapMessage(e, 0, QStringLiteral("frmCsvMem"), QStringLiteral("Form frmCsvMem")), MsgButtons::Ok,
            MsgIcon::None, app_.st.app.Title);
    }
    // The procedure may have let the window close while it ran; nothing may then be painted or
    // started.
    if (unloaded_)
        return;
    Paint();
    // A timer already running is left alone, since starting it again would push the retry back.
    if (app_.st.csvMem.PrintWanted && !printLater_.isActive())
        printLater_.start();
    // The flag is cleared first so that one request gives one close. The close waits for the event
    // loop, which lets the handler that called Run return before closeEvent starts.
    if (app_.st.csvMem.CloseRequested) {
        app_.st.csvMem.CloseRequested = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void CsvMemWindow::Open()
{
    if (loadedState_ == 1)
        showMinimized();
    else if (loadedState_ == 2)
        showMaximized();
    else
        show();
    // The loaded state counts once; a later Open shows the window normally.
    loadedState_ = 0;
    raise();
    activateWindow();
}

void CsvMemWindow::Place(int top, int left, int height, int width)
{
    const int tpp = Tpp();
    // The parameters come as top, left, height, width, whereas QRect wants x, y, width, height.
    shape_.SetGeometry(QRect(left / tpp, top / tpp, width / tpp, height / tpp));
    Layout();
}

void CsvMemWindow::closeEvent(QCloseEvent* event)
{
    // The print runs inside this window's handler while it waits: the window goes once it returns.
    if (app_.st.csvMem.Printing) {
        // Run finds this flag when the print procedure returns and closes the window then.
        app_.st.csvMem.CloseRequested = true;
        event->ignore();
        return;
    }
    // A second close event must not save and store again.
    if (!unloaded_) {
        // The editor would commit only when it loses the focus, after the grid was saved.
        grid_->EndEdit();
        const int tpp = Tpp();
        const QRect g = shape_.Geometry();
        // Minimised is tested first, so a window that is both counts as minimised.
        const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
        // Both calls share one Run: if Form_Unload raises a RuntimeError it is reported and the
        // place is not stored, but the window closes all the same.
        Run([&] {
            G::Form_Unload(app_);
            G::StoreGridPlace(app_, {state, g.height() * tpp, g.width() * tpp, g.y() * tpp, g.x() * tpp});
        });
        // Set after Run, so the unload is still painted; from here on the timers and changeEvent
        // do nothing more with the form.
        unloaded_ = true;
    }
    event->accept();
}

// activeWindow() is null when another program takes over, so switching programs does not count as
// leaving the grid. The ApplyingFilters flag also holds the procedure back.
void CsvMemWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Another window of the program became active (not a box this window opened).
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !unloaded_ &&
        QApplication::activeWindow() && !QApplication::activeModalWidget() && !app_.st.csvMem.ApplyingFilters)
        Run([this] { G::Form_Deactivate(app_); });
}

// Watches the central widget, the checked text boxes and the two cboShow lists. Events are acted
// on but not swallowed; they go on to the base class.
bool CsvMemWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == central_ && event->type() == QEvent::Resize) {
        Layout();
    } else if (event->type() == QEvent::FocusIn) {
        // Selecting waits for the event loop because the mouse press that gave the focus would
        // otherwise clear the selection again. With the box as context, the call is dropped if the
        // box is deleted first.
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
        // Switching windows or opening a popup, such as the list itself, does not count as leaving
        // the box, so no validation runs then.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int k = 0; k < 2; ++k)
                if (focusOuts_[static_cast<size_t>(k)].first == watched)
                    Run([this, k] { G::cboShow_Validate(app_, k); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tarvik
