/*
 * Builds the converter's widgets over the control state held by ConvertForm and sends each click
 * to it. A click runs a procedure of the logic, which changes only the state; the grid is then
 * painted from that state. The constructor's order matters: the widgets must exist before the
 * window is fitted, and the load procedure must have filled the state before the first paint.
 * Every later resize works out the least size and the grid's size again with the scale found by
 * that fit.
 */
#include "grid/ConvertWindow.h"

#include "platform/qt/GridWidget.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>

namespace tarvik {

ConvertWindow::ConvertWindow(App& app, QWidget* parent)
    : StateDialog(parent, QStringLiteral("frmConvert")), app_(app), logic_(app)
{
    resize(640, 430);
    Build();
    // Needs the widgets that Build has made, among them the grid it adds to shape_; the scale is
    // kept for every later size calculation.
    scale_ = FitToolWindow(app_, shape_);
    logic_.Form_Load();
    Paint();
    grid_->Paint();
    // Comes last because it needs both scale_ and the grid's heading and row heights.
    KeepMinimumSize();
}

ConvertWindow::~ConvertWindow()
{
    delete grid_;
}

void ConvertWindow::Build()
{
    FrmConvertControls& f = logic_.f;
    auto* frame = Make<QGroupBox>(f.frmRigType, QStringLiteral("frmRigType"), this, {4, 2, 262, 58});
    // Two rows: "TH-G71", "TH-D7A(G)", "ARRL Rpt" above "TM-D700", "TH-D7A".
    const QPoint places[] = {{8, 18}, {8, 36}, {92, 18}, {92, 36}, {180, 18}};
    // Button i stands at places[i] and passes i on as the file type, so places has to follow the
    // order of ConvertFileType.
    for (int i = 0; i < static_cast<int>(f.optProgFile.size()); ++i) {
        auto* option =
            Make<QRadioButton>(f.optProgFile[static_cast<size_t>(i)], QStringLiteral("optProgFile_%1").arg(i),
                               frame, {places[i], QSize(84, 18)});
        // The options are exclusive in the state.
        option->setAutoExclusive(false);
        // Without auto-exclusion Qt lets a click clear the marked option, so the button is
        // refreshed before the logic takes the choice.
        connect(option, &QRadioButton::clicked, this, [this, i, option] {
            binder_.Refresh(option);
            Run([this, i] { logic_.optProgFile_Click(i); });
        });
    }
    Make<QLabel>(f.lblFileLoaded, QStringLiteral("lblFileLoaded"), this, {4, 64, 200, 22});
    MakeList(f.cboCTCSS, QStringLiteral("cboCTCSS"), this, {210, 62, 72, 24});
    MakeList(f.cboDCS, QStringLiteral("cboDCS"), this, {288, 62, 72, 24});

    const struct {
        Ctl& ctl;
        const char* name;
        QRect geometry;
        void (ConvertForm::*click)();
    } buttons[] = {
        {f.cmdLoadFile, "cmdLoadFile", {380, 4, 124, 26}, &ConvertForm::cmdLoadFile_Click},
        {f.cmdImport, "cmdImport", {380, 34, 124, 26}, &ConvertForm::cmdImport_Click},
        {f.cmdExportKenwood, "cmdExportKenwood", {510, 4, 124, 26}, &ConvertForm::cmdExportKenwood_Click},
        {f.cmdExport, "cmdExport", {510, 34, 124, 26}, &ConvertForm::cmdExport_Click},
        {f.cmdExit, "cmdExit", {510, 64, 124, 26}, &ConvertForm::cmdExit_Click}};
    // These run through RunWithGrid, since the file commands can change the grid's content as well
    // as the buttons.
    for (const auto& b : buttons)
        MakeButton(b.ctl, QString::fromLatin1(b.name), this, b.geometry,
                   [this, click = b.click] { RunWithGrid(click); });

    grid_ = new GridWidget(f.grdMemories, this);
    grid_->setObjectName(QStringLiteral("grdMemories"));
    // The grid's top edge at 1470 twips, 30 from the left.
    grid_->setGeometry(2, 98, width() - 9, height() - 130);
    shape_.Add(grid_);
    grid_->runner = [this](const std::function<void()>& handler) {
        Run([this, &handler] {
            handler();
            grid_->Paint();
        });
    };
    grid_->onAfterEdit = [this](int, int) { logic_.grdMemories_AfterEdit(); };
}

void ConvertWindow::RunWithGrid(void (ConvertForm::*procedure)())
{
    (logic_.*procedure)();
    grid_->Paint();
}

void ConvertWindow::reject()
{
    // The base class's reject is not called; the click only sets the flag that Closed() reports.
    Run([this] { logic_.cmdExit_Click(); });
}

void ConvertWindow::KeepMinimumSize()
{
    // The heading, four rows, the frame and a horizontal scroll bar, in the grid's own font.
    const int fourRows = grid_->horizontalHeader()->sizeHint().height() +
                         4 * grid_->verticalHeader()->defaultSectionSize() + 2 * grid_->frameWidth() +
                         grid_->horizontalScrollBar()->sizeHint().height();
    const QSize outer = ConvertMinimumSize(fourRows, scale_.x, scale_.y);
    // The frame is known once the window is shown; until then the client takes the whole size.
    const QSize frame = frameGeometry().size() - size();
    // The least size is an outer one while Qt wants the client's. With a frame of 2 by 30, an
    // outer 640 by 230 becomes 638 by 200.
    setMinimumSize(outer - frame);
}

void ConvertWindow::resizeEvent(QResizeEvent* event)
{
    StateDialog::resizeEvent(event);
    // A resize can arrive before Build has made the grid.
    if (isMinimized() || !grid_)
        return;
    // Repeated at each resize because the frame's share of the size is not known before the window
    // is shown.
    KeepMinimumSize();
    const QRect outer = frameGeometry();
    grid_->resize(ConvertGridSize(outer.width(), outer.height(), scale_.x, scale_.y));
}

}  // namespace tarvik
