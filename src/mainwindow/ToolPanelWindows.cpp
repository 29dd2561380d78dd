/*
 * Puts the panels' logic into Qt tool windows. The shared base creates widgets bound to the Ctl
 * values in the program state, runs handlers and repaints after them; a 50 ms timer repaints too,
 * so values written elsewhere appear without a call to the window. A derived constructor sizes the
 * window, builds the controls and then calls Loaded, in that order. Closing by the title bar or
 * the Close button leads through CloseClicked, and Unload does its work once.
 */
#include "mainwindow/ToolPanelWindows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

namespace tarvik {

// The timer is set up here but starts in Loaded, once there are controls to paint.
ToolPanelWindow::ToolPanelWindow(App& app, QWidget* mainWindow, const QString& name)
    : QWidget(mainWindow, Qt::Tool), app_(app)
{
    setObjectName(name);
    painter_.setInterval(50);
    connect(&painter_, &QTimer::timeout, this, [this] { Paint(); });
}

// Binding makes the painter copy the Ctl into the widget, and adding it to the shape includes it
// in the fit to the window. The Ctl is bound by address, so it must stay in place as long as the
// window lives.
template <class W>
W* ToolPanelWindow::Make(Ctl& ctl, const QString& name, const QRect& r)
{
    auto* w = new W(this);
    w->setObjectName(name);
    w->setGeometry(r);
    binder_.Bind(&ctl, w);
    shape_.Add(w);
    return w;
}

void ToolPanelWindow::OnClick(QWidget* w, std::function<void()> handler)
{
    // A push button has a click signal of its own. A label has none, so its handler goes into a
    // map and the event filter below detects the click.
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        connect(button, &QPushButton::clicked, this, [this, handler] { Run(handler); });
        return;
    }
    clicks_[w] = std::move(handler);
    w->installEventFilter(this);
}

void ToolPanelWindow::Loaded(const std::function<void()>& formLoad)
{
    // The fit comes before the load handler, which docks the window and so should find it at its
    // fitted size.
    scale_ = FitToolWindow(app_, shape_);
    Run(formLoad);
    painter_.start();
}

void ToolPanelWindow::Run(const std::function<void()>& handler)
{
    handler();
    // A handler may unload the window. The object still exists then, since its deletion is
    // deferred, but it must not be painted again.
    if (!unloaded_)
        Paint();
}

void ToolPanelWindow::Paint()
{
    const QString caption = Caption();
    // Paint runs about twenty times a second, so the title is set only when it differs.
    if (windowTitle() != caption)
        setWindowTitle(caption);
    binder_.Paint();
}

void ToolPanelWindow::Unload()
{
    // Makes a second call harmless, for example when a handler has unloaded the window before its
    // caller does.
    if (unloaded_)
        return;
    FormUnload();
    unloaded_ = true;
    painter_.stop();
    hide();
    // Deferred, because the call can come from one of this window's own click handlers; an
    // immediate delete would destroy the object while its code is still running.
    deleteLater();
}

void ToolPanelWindow::closeEvent(QCloseEvent* event)
{
    if (unloaded_) {
        event->accept();
        return;
    }
    // The title bar's close is refused at first and handled as a click on Close, so both ways do
    // the same work. Once the window is unloaded, the event is accepted.
    event->ignore();
    CloseClicked();
}

void ToolPanelWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    // Set before docking, so that the first show alone docks the window on its recorded side;
    // later shows leave it where it is.
    shownOnce_ = true;
    Run([this] { Redock(); });
}

bool ToolPanelWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto it = clicks_.find(watched);
        auto* w = qobject_cast<QWidget*>(watched);
        // Counts as a click when the left button is released inside the widget, so dragging off a
        // label before letting go cancels it.
        if (it != clicks_.end() && w && mouse->button() == Qt::LeftButton &&
            w->rect().contains(mouse->position().toPoint())) {
            // A copy, so the handler stays whole while it runs even if the map changes.
            auto handler = it->second;
            Run(handler);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The base is constructed first, so its shape already exists when the logic takes a reference to
// it.
DspPanelWindow::DspPanelWindow(App& app, QWidget* mainWindow)
    : ToolPanelWindow(app, mainWindow, QStringLiteral("frm450DSP")), logic_(app, Shape())
{
    resize(232, 366);
    Build();
    Loaded([this] { logic_.Form_Load(); });
}

void DspPanelWindow::Build()
{
    Frm450DspControls& d = app_.st.tools.frm450DSP;
    Frm450DspOwnControls& own = logic_.Controls();
    // The click handlers outlive this function. Captured by reference, this name leads to the
    // member logic_, which lives as long as the window.
    DspPanelForm& l = logic_;

    OnClick(Make<QPushButton>(own.cmdVM, QStringLiteral("cmdVM"), {8, 8, 52, 22}), [&l] { l.cmdVM_Click(); });
    Make<QLabel>(app_.st.main.lbl450Mode, QStringLiteral("lbl450Mode"), {66, 8, 158, 22});

    // Headings pass no handler and so do not react to clicks.
    auto label = [&](Ctl& ctl, const QString& name, const QRect& r, std::function<void()> click) {
        auto* w = Make<QLabel>(ctl, name, r);
        w->setAlignment(Qt::AlignCenter);
        w->setFrameShape(QFrame::Panel);
        if (click)
            OnClick(w, std::move(click));
        return w;
    };
    label(d.lbl450NoiseBlanker, QStringLiteral("lbl450NoiseBlanker"), {8, 36, 106, 20},
          [&l] { l.lbl450NoiseBlanker_Click(); });
    label(d.lbl450NoiseReduction, QStringLiteral("lbl450NoiseReduction"), {118, 36, 106, 20},
          [&l] { l.lbl450NoiseReduction_Click(); });
    label(d.lbl450Notch, QStringLiteral("lbl450Notch"), {8, 60, 106, 20}, [&l] { l.lbl450Notch_Click(); });
    label(d.lblSqlRFGain, QStringLiteral("lblSqlRFGain"), {118, 60, 106, 20},
          [&l] { l.lblSqlRFGain_Click(); });

    auto slider = [&](Ctl& ctl, const char* name, const QRect& r, DspSlider which) {
        auto* s = Make<QSlider>(ctl, QString::fromLatin1(name), r);
        s->setOrientation(Qt::Horizontal);
        sliders_[s] = which;
        s->installEventFilter(this);
        // Painting blocks the signals: a change seen here is the operator's.
        connect(s, &QSlider::valueChanged, this, [this, s, &ctl, which] {
            // The new value must be in the Ctl before Run repaints from it; otherwise the slider
            // would jump back to the old position.
            ControlBinder::StoreInput(&ctl, s);
            Run([this, which] { logic_.Slider_Change(which); });
        });
    };
    slider(d.sldNoiseReduction, "sldNoiseReduction", {8, 86, 216, 22}, DspSlider::NoiseReduction);
    slider(d.sldNotch, "sldNotch", {8, 112, 216, 22}, DspSlider::Notch);
    label(own.lbl450Filter, QStringLiteral("lbl450Filter"), {8, 138, 216, 18}, nullptr);
    slider(d.sldFilter, "sldFilter", {8, 158, 216, 22}, DspSlider::Filter);
    label(own.lblAFGain, QStringLiteral("lblAFGain"), {8, 186, 58, 20}, nullptr)
        ->setFrameShape(QFrame::NoFrame);
    slider(d.sldAFGain, "sldAFGain", {70, 186, 154, 22}, DspSlider::AFGain);
    label(own.lblRFGain, QStringLiteral("lblRFGain"), {8, 212, 58, 20}, nullptr)
        ->setFrameShape(QFrame::NoFrame);
    slider(d.sldRFGain, "sldRFGain", {70, 212, 154, 22}, DspSlider::RFGain);

    for (int i = 0; i < 6; ++i) {
        const int y = 240;
        // Label 0 takes a full-width row and labels 1 to 5 share the row below it, 44 pixels
        // apart. Label 3 starts at 8 + 2 * 44 = 96; label 5 starts at 184 and ends at 224, level
        // with the wide row.
        const QRect level = i == 0 ? QRect(8, y, 216, 18) : QRect(8 + (i - 1) * 44, y + 20, 40, 20);
        label(d.lblContour[i], QStringLiteral("lblContour_%1").arg(i), level,
              [&l, i] { l.lblContour_Click(i); });
        const QRect freq = i == 0 ? QRect(8, y + 46, 216, 18) : QRect(8 + (i - 1) * 44, y + 66, 40, 20);
        label(d.lblContourFreq[i], QStringLiteral("lblContourFreq_%1").arg(i), freq,
              [&l, i] { l.lblContourFreq_Click(i); });
    }

    OnClick(Make<QPushButton>(own.cmdDockLeft, QStringLiteral("cmdDockLeft"), {8, 334, 30, 24}),
            [&l] { l.cmdDockLeft_Click(); });
    OnClick(Make<QPushButton>(own.cmdDockRight, QStringLiteral("cmdDockRight"), {42, 334, 30, 24}),
            [&l] { l.cmdDockRight_Click(); });
    OnClick(Make<QPushButton>(own.cmdClose, QStringLiteral("cmdClose"), {152, 334, 72, 24}),
            [this] { CloseClicked(); });
}

void DspPanelWindow::CloseClicked()
{
    // The main window's box is unticked while this window still exists, and the unload follows.
    Run([this] { logic_.cmdClose_Click(); });
    Unload();
}

void DspPanelWindow::hideEvent(QHideEvent* event)
{
    // A window hidden in the middle of a drag may get no button release, and the flag would then
    // stay set.
    app_.st.tools.DspSliderDragging = false;
    ToolPanelWindow::hideEvent(event);
}

bool DspPanelWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto it = sliders_.find(watched);
    if (it != sliders_.end()) {
        // Any press on a slider, also on its groove, holds its read-back.
        if (event->type() == QEvent::MouseButtonPress)
            logic_.Slider_MouseDown(it->second);
        else if (event->type() == QEvent::MouseButtonRelease)
            logic_.Slider_MouseUp(it->second);
        // The event is only observed: returning false lets the slider handle it and move as usual.
        return false;
    }
    return ToolPanelWindow::eventFilter(watched, event);
}

MetersWindow::MetersWindow(App& app, QWidget* mainWindow)
    : ToolPanelWindow(app, mainWindow, QStringLiteral("frmMeters")), logic_(app, Shape())
{
    resize(262, 432);
    Build();
    Loaded([this] { logic_.Form_Load(); });
}

void MetersWindow::Build()
{
    FrmMetersControls& m = app_.st.tools.frmMeters;
    for (int i = 0; i < static_cast<int>(kMeterDesign.size()); ++i) {
        const MeterDesign& d = kMeterDesign[static_cast<size_t>(i)];
        const QString name = QString::fromLatin1(d.heading);
        const int y = 8 + i * 24;
        // Headings hold fixed text and have no Ctl, so they are created directly and must be added
        // to the shape by hand.
        auto* heading = new QLabel(name, this);
        heading->setObjectName(QStringLiteral("lblHeading") + name);
        heading->setGeometry(8, y, 36, 20);
        Shape().Add(heading);
        // Applies the row's member pointer to the shared meters state, so bar and label show what
        // is written there.
        MeterCtl& meter = m.*(d.meter);
        meter.pbar.toolTip = meter.lbl.toolTip = QString::fromLatin1(d.toolTip);
        auto* bar = Make<QProgressBar>(meter.pbar, QStringLiteral("pbar") + name, {48, y + 2, 150, 16});
        bar->setTextVisible(false);
        Make<QLabel>(meter.lbl, QStringLiteral("lbl") + name, {204, y, 50, 20})->setAlignment(Qt::AlignRight);
    }
    // Below the thirteen rows of 24 pixels: 8 + 312 + 4 = 324. The VFO B labels then stand at 346
    // and the buttons at 374.
    const int y = 8 + 13 * 24 + 4;
    auto* vfoB = new QLabel(QStringLiteral("VFO B"), this);
    vfoB->setObjectName(QStringLiteral("lblHeadingVFOB"));
    vfoB->setGeometry(8, y, 60, 20);
    Shape().Add(vfoB);
    Form1Controls& f = app_.st.form1;
    // These Ctls belong to the main form's state, so the labels show whatever is written there.
    Ctl* labels[] = {&f.lblVFOB, &f.lblModeB, &f.lblTxRx};
    const char* names[] = {"lblVFOB", "lblModeB", "lblTxRx"};
    const QRect places[] = {{8, y + 22, 110, 20}, {122, y + 22, 60, 20}, {186, y + 22, 68, 20}};
    for (int i = 0; i < 3; ++i) {
        auto* l = Make<QLabel>(*labels[i], QString::fromLatin1(names[i]), places[i]);
        QFont font = l->font();
        font.setFamily(QStringLiteral("Courier New"));
        // Where Courier New is not installed, the hint asks for another typewriter-style font.
        font.setStyleHint(QFont::TypeWriter);
        l->setFont(font);
    }
    MetersForm& l = logic_;
    FrmMetersOwnControls& own = l.Controls();
    OnClick(Make<QPushButton>(own.cmdDockLeft, QStringLiteral("cmdDockLeft"), {8, y + 50, 30, 24}),
            [&l] { l.cmdDockLeft_Click(); });
    OnClick(Make<QPushButton>(own.cmdDockRight, QStringLiteral("cmdDockRight"), {42, y + 50, 30, 24}),
            [&l] { l.cmdDockRight_Click(); });
    OnClick(Make<QPushButton>(own.cmdClose, QStringLiteral("cmdClose"), {182, y + 50, 72, 24}),
            [this] { CloseClicked(); });
}

}  // namespace tarvik
