/*
 * Wraps the cross-band logic in a modal dialog. Build creates the widgets and binds them to the
 * logic's controls; clicks then reach the logic through Run, which ends in AfterHandler to repaint
 * and decide what follows. While a run lasts, AfterHandler arms a zero-interval timer for the next
 * turn, so the event loop gets control between turns. turning_ marks a turn on the stack: handlers
 * that fire inside its wait just repaint, and the turn's end acts on what they asked for.
 */
#include "mainwindow/XBandRepeatWindow.h"

#include "platform/WindowPlace.h"
#include "platform/qt/QtFormShape.h"
#include "rig/RuntimeError.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace tarvik {

XBandRepeatWindow::XBandRepeatWindow(App& app, QWidget* parent) : QDialog(parent), app_(app), logic_(app)
{
    setObjectName(QStringLiteral("frmXBandRepeat"));
    setModal(true);
    resize(640, 268);
    Build();
    // Single shot: a turn happens because AfterHandler armed the timer again, so a run ends by not
    // being armed.
    turn_.setSingleShot(true);
    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, [this] {
        // Run calls AfterHandler itself while turning_ is still true, which only repaints. The
        // second call, after the flag is cleared, is the one that closes the window or arms the
        // next turn.
        turning_ = true;
        Run([this] { logic_.Turn(); }, "cmdStart_Click");
        turning_ = false;
        AfterHandler();
    });
    // The program's close waits for the poll tick, and the tick for this
    // window: a close asked for meanwhile (the close box, a termination signal)
    // is an Exit, as the window's own close box is.
    closeWatch_.setInterval(100);
    connect(&closeWatch_, &QTimer::timeout, this, [this] {
        // While the close request stands, Exit is asked again at each tick until the logic agrees
        // to close.
        if (app_.st.req.CloseRequested && !logic_.CloseWanted())
            Run([this] { logic_.cmdExit_Click(); }, "cmdExit_Click");
    });
    closeWatch_.start();
    // Must follow Build, because Run ends in a paint of the bound widgets.
    Run([this] { logic_.Form_Load(); }, "Form_Load");
}

void XBandRepeatWindow::Build()
{
    FrmXBandRepeatControls& f = logic_.Controls();
    // The widget must be bound here, or Paint would not carry its control's state to the screen.
    auto bind = [this](QWidget* w, Ctl& ctl, const QString& name, const QRect& r) {
        w->setObjectName(name);
        w->setGeometry(r);
        binder_.Bind(&ctl, w);
    };
    // Builds one band: a read-only frequency box with eight plus buttons above it and eight minus
    // buttons below.
    auto side = [&](XBandSide s, Ctl& frame, Ctl& box, std::array<Ctl, 8>& plus, std::array<Ctl, 8>& minus,
                    const char* prefix, const QString& frameName, const QString& boxName, int x) {
        auto* group = new QGroupBox(this);
        bind(group, frame, frameName, {x, 8, 252, 112});
        auto* edit = new QLineEdit(group);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignCenter);
        QFont font = edit->font();
        font.setFamily(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::TypeWriter);
        font.setPointSize(12);
        edit->setFont(font);
        bind(edit, box, boxName, {10, 48, 232, 28});
        // Column i starts at x = 10 + 29 * i: index 0 at 10, index 7 at 213, ending at 239 within
        // the group's 252. The click lambdas take s and i by value, since they outlive this loop.
        for (int i = 0; i < 8; ++i) {
            auto* up = new QPushButton(group);
            bind(up, plus[i], QStringLiteral("%1Plus_%2").arg(QLatin1String(prefix)).arg(i),
                 {10 + i * 29, 20, 26, 24});
            connect(up, &QPushButton::clicked, this,
                    [this, s, i] { Run([this, s, i] { logic_.FreqPlus_Click(s, i); }, "FreqPlus_Click"); });
            auto* down = new QPushButton(group);
            bind(down, minus[i], QStringLiteral("%1Minus_%2").arg(QLatin1String(prefix)).arg(i),
                 {10 + i * 29, 80, 26, 24});
            connect(down, &QPushButton::clicked, this,
                    [this, s, i] { Run([this, s, i] { logic_.FreqMinus_Click(s, i); }, "FreqMinus_Click"); });
        }
    };
    side(XBandSide::Vhf, f.fraVHF, f.txtVfoA, f.cmdFreqAPlus, f.cmdFreqAMinus, "cmdFreqA",
         QStringLiteral("fraVHF"), QStringLiteral("txtVfoA"), 8);
    side(XBandSide::Uhf, f.fraUHF, f.txtVFOB, f.cmdFreqBPlus, f.cmdFreqBMinus, "cmdFreqB",
         QStringLiteral("fraUHF"), QStringLiteral("txtVFOB"), 380);

    auto* slider = new QSlider(Qt::Horizontal, this);
    bind(slider, f.Slider1, QStringLiteral("Slider1"), {8, 130, 252, 26});
    // Does not go through Run: the value is put into the control and no method of the logic is
    // called.
    connect(slider, &QSlider::valueChanged, this,
            [this, slider] { ControlBinder::StoreInput(&logic_.Controls().Slider1, slider); });

    auto button = [&](Ctl& ctl, const QString& name, int x, void (XBandRepeater::*handler)(),
                      const char* proc) {
        auto* b = new QPushButton(this);
        bind(b, ctl, name, {x, 130, 80, 26});
        connect(b, &QPushButton::clicked, this,
                [this, handler, proc] { Run([this, handler] { (logic_.*handler)(); }, proc); });
    };
    button(f.cmdStart, QStringLiteral("cmdStart"), 380, &XBandRepeater::cmdStart_Click, "cmdStart_Click");
    button(f.cmdStop, QStringLiteral("cmdStop"), 466, &XBandRepeater::cmdStop_Click, "cmdStop_Click");
    button(f.cmdExit, QStringLiteral("cmdExit"), 552, &XBandRepeater::cmdExit_Click, "cmdExit_Click");

    auto* help = new QLabel(this);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bind(help, f.Label1, QStringLiteral("Label1"), {8, 166, 624, 96});
}

void XBandRepeatWindow::Paint()
{
    const QString& caption = logic_.Controls().caption;
    if (windowTitle() != caption)
        setWindowTitle(caption);
    binder_.Paint();
}

// Catches a RuntimeError here so that it does not unwind through Qt's event loop, and names the
// procedure in the message. AfterHandler runs after a failure too, so what the handler changed
// before it failed is still painted.
void XBandRepeatWindow::Run(const std::function<void()>& handler, const char* procedure)
{
    try {
        handler();
    } catch (const RuntimeError& e) {
        app_.pf.prompter->MsgBox(
            TrapMessage(e, 0, QString::fromLatin1(procedure), QStringLiteral("Form frmXBandRepeat")),
            MsgButtons::Ok, MsgIcon::None, app_.st.app.Title);
    }
    AfterHandler();
}

void XBandRepeatWindow::AfterHandler()
{
    Paint();
    // A handler run inside a turn's wait only asks; the turn's end decides.
    if (turning_)
        return;
    // Tested before Running(), so a granted close also cancels a turn that is already queued.
    if (logic_.CloseWanted()) {
        turn_.stop();
        closeWatch_.stop();
        done(QDialog::Accepted);
        return;
    }
    // A click between two turns finds the timer active and leaves the queued turn as it is.
    if (logic_.Running() && !turn_.isActive())
        turn_.start();
}

void XBandRepeatWindow::closeEvent(QCloseEvent* event)
{
    if (logic_.CloseWanted()) {
        event->accept();
        return;
    }
    // Refused first; if the logic agrees to close, AfterHandler ends the dialog with done().
    event->ignore();
    Run([this] { logic_.cmdExit_Click(); }, "cmdExit_Click");
}

// The base version would hide the dialog at once, even with a turn on the stack, so it is called
// only after the logic has agreed.
void XBandRepeatWindow::reject()
{
    if (logic_.CloseWanted()) {
        QDialog::reject();
        return;
    }
    Run([this] { logic_.cmdExit_Click(); }, "cmdExit_Click");
}

// The window lives in this stack frame, so its logic and timers are gone when the call returns.
void ShowXBandRepeater(App& app, QWidget* parent)
{
    XBandRepeatWindow window(app, parent);
    QtFormShape shape(&window);
    CentreOver(shape, app.up.Form1Shape(), *app.pf.screen);
    window.exec();
}

}  // namespace tarvik
