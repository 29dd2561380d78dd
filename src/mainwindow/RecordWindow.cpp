/*
 * Shows the recorder as Qt widgets over plain control records in st.recorder.frmRecord. A click
 * runs a RecorderForm procedure, which changes those records, and Paint then copies them to the
 * widgets. A timer repeats the painting for changes that come from elsewhere, such as a capture
 * ending. RecordWindowHost holds the window through a QPointer, which turns null once Qt has
 * deleted it, so a later load can make a new one.
 */
#include "mainwindow/RecordWindow.h"

#include "mainwindow/Form1Window.h"
#include "platform/WindowPlace.h"
#include "ui/ScreenFit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tarvik {

namespace {

constexpr int kWidth = 330;
constexpr int kHeight = 232;

}  // namespace

RecordWindow::RecordWindow(App& app, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool), app_(app), logic_(app)
{
    setObjectName(QStringLiteral("frmRecord"));
    resize(kWidth, kHeight);
    // The widgets are bound before the load procedure runs. Form_Load assigns a fresh design into
    // the same control records, so the addresses bound here stay valid.
    Build();
    logic_.Form_Load();
    // A window without a sound input stays hidden; it is not fitted.
    if (app_.st.recorder.RecorderAvailable)
        scale_ = FitToolWindow(app_, shape_);
    // Centred after the fit, so that the final size is what gets centred.
    CentreOver(shape_, app_.up.Form1Shape(), *app_.pf.screen);
    Paint();
    // Every 50 ms the window catches up with changed records and retries a failure message that
    // was held back while a tick or a save was running.
    painter_.setInterval(50);
    connect(&painter_, &QTimer::timeout, this, [this] {
        logic_.ShowPendingError();
        Paint();
    });
    painter_.start();
}

void RecordWindow::Build()
{
    FrmRecordControls& f = app_.st.recorder.frmRecord;
    auto place = [this](QWidget* w, const QString& name, Ctl* ctl, int x, int y, int width, int height) {
        w->setObjectName(name);
        w->setGeometry(x, y, width, height);
        binder_.Bind(ctl, w);
        shape_.Add(w);
    };
    // Handlers go through Run, so that a click's effect shows at once instead of at the next timer
    // painting.
    auto button = [&](const QString& name, Ctl* ctl, int x, int y, void (RecorderForm::*handler)(),
                      QWidget* parent = nullptr) {
        auto* b = new QPushButton(parent ? parent : this);
        place(b, name, ctl, x, y, parent ? 62 : 74, 26);
        connect(b, &QPushButton::clicked, this,
                [this, handler] { Run([this, handler] { (logic_.*handler)(); }); });
    };

    place(new QLabel(this), QStringLiteral("Label3"), &f.Label3, 10, 12, 40, 20);
    auto* combo = new QComboBox(this);
    place(combo, QStringLiteral("Combo2"), &f.Combo2, 52, 10, 268, 24);
    // activated and clicked are emitted for user actions only, so painting a record into a widget
    // does not call back. The choice is just stored here; the next Record click reads it.
    connect(combo, &QComboBox::activated, this,
            [this, combo] { ControlBinder::StoreInput(&app_.st.recorder.frmRecord.Combo2, combo); });

    // Each row of option buttons is a group of its own.
    auto options = [&](auto& ctls, const char* name, int y, void (RecorderForm::*handler)(int)) {
        // Without separate groups Qt would make the radio buttons of one parent exclude each
        // other, and choosing a sample size would clear the rate.
        auto* group = new QButtonGroup(this);
        for (int i = 0; i < int(ctls.size()); ++i) {
            auto* o = new QRadioButton(this);
            place(o, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i), &ctls[i], 10 + i * 84, y, 80,
                  22);
            group->addButton(o);
            connect(o, &QRadioButton::clicked, this,
                    [this, i, handler] { Run([this, i, handler] { (logic_.*handler)(i); }); });
        }
    };
    options(f.optFreq, "optFreq", 42, &RecorderForm::optFreq_Click);
    options(f.optBits, "optBits", 66, &RecorderForm::optBits_Click);
    auto* squelch = new QCheckBox(this);
    place(squelch, QStringLiteral("chkSquelch"), &f.chkSquelch, 10, 92, 240, 22);
    connect(squelch, &QCheckBox::clicked, this,
            [this, squelch] { ControlBinder::StoreInput(&app_.st.recorder.frmRecord.chkSquelch, squelch); });

    auto* control = new QFrame(this);
    control->setFrameShape(QFrame::StyledPanel);
    // The frame is 310 wide and holds five buttons of 62, placed from 0 to 248 relative to the
    // frame.
    place(control, QStringLiteral("MMControl2"), &f.MMControl2, 10, 120, 320 - 10, 34);
    button(QStringLiteral("MMControl2Prev"), &f.MMControl2Prev, 0, 4, &RecorderForm::MMControl2_PrevClick,
           control);
    button(QStringLiteral("MMControl2Play"), &f.MMControl2Play, 62, 4, &RecorderForm::MMControl2_PlayClick,
           control);
    button(QStringLiteral("MMControl2Pause"), &f.MMControl2Pause, 124, 4,
           &RecorderForm::MMControl2_PauseClick, control);
    button(QStringLiteral("MMControl2Stop"), &f.MMControl2Stop, 186, 4, &RecorderForm::MMControl2_StopClick,
           control);
    button(QStringLiteral("MMControl2Record"), &f.MMControl2Record, 248, 4,
           &RecorderForm::MMControl2_RecordClick, control);

    button(QStringLiteral("recOpen"), &f.recOpen, 10, 164, &RecorderForm::recOpen_Click);
    button(QStringLiteral("recSave"), &f.recSave, 90, 164, &RecorderForm::recSave_Click);
    button(QStringLiteral("cmdPlayer"), &f.cmdPlayer, 10, 198, &RecorderForm::cmdPlayer_Click);
    button(QStringLiteral("cmdVolume"), &f.cmdVolume, 90, 198, &RecorderForm::cmdVolume_Click);
    button(QStringLiteral("cmdClose"), &f.cmdClose, 246, 198, &RecorderForm::cmdClose_Click);
}

void RecordWindow::Paint()
{
    const QString& caption = app_.st.recorder.frmRecord.caption;
    // Compared first because this runs about twenty times a second.
    if (windowTitle() != caption)
        setWindowTitle(caption);
    binder_.Paint();
}

// The handler may unload this window. The object still exists on return, since deletion is
// deferred, but it is no longer painted.
void RecordWindow::Run(const std::function<void()>& handler)
{
    handler();
    if (!unloaded_)
        Paint();
}

void RecordWindow::Unload()
{
    if (unloaded_)
        return;
    logic_.Form_Unload();
    unloaded_ = true;
    painter_.stop();
    hide();
    // Deferred because the call can come from one of this window's own buttons, whose click is
    // still being delivered.
    deleteLater();
}

void RecordWindow::closeEvent(QCloseEvent* event)
{
    if (unloaded_) {
        event->accept();
        return;
    }
    // Closing is refused here and left to the logic, which keeps the window while a save runs.
    // Once unloaded, the event is accepted.
    event->ignore();
    Run([this] { logic_.cmdClose_Click(); });
}

// Does nothing before Attach or while a window exists.
void RecordWindowHost::Load()
{
    if (!window_ && app_)
        window_ = new RecordWindow(*app_, mainWindow_);
}

void RecordWindowHost::Show()
{
    if (!window_)
        return;
    window_->show();
    window_->raise();
}

void RecordWindowHost::Unload()
{
    if (window_)
        window_->Unload();
}

void HookRecorderButtons(Form1Window& form1, App& app)
{
    form1.OnClick(app.st.form1.cmdRecord, [&app] { cmdRecord_Click(app); });
    form1.OnClick(app.st.form1.cmdVolume, [&app] { StartVolumeControl(app); });
}

}  // namespace tarvik
