/*
 * Translates Qt's clicks, focus changes and mouse events on the spectrum frame into calls of the
 * spectrum procedures. The three entry boxes share one flag that holds back further checks while
 * one is being checked or has just been refused. Mouse positions go through the plot widget's
 * scale first, so the procedures work in sweep points and not in pixels.
 */
#include "mainwindow/SpectrumHooks.h"

#include "mainwindow/Form1Window.h"
#include "mainwindow/SpectrumPlotWidget.h"
#include "memories/Spectrum.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QTimer>
#include <memory>

namespace tarvik {

namespace {

// The bits add up: Shift with Ctrl gives 3, all three keys give 7.
int ShiftMask(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

MouseButton ButtonOf(Qt::MouseButton b)
{
    // A button that is neither right nor middle counts as left, extra side buttons included.
    if (b == Qt::RightButton)
        return MouseButton::Right;
    return b == Qt::MiddleButton ? MouseButton::Middle : MouseButton::Left;
}

}  // namespace

void HookSpectrumControls(Form1Window& form1, App& app)
{
    Form1Controls& f = app.st.form1;
    form1.OnClick(f.cmdStartSpectrum, [&app] { cmdStartSpectrum_Click(app); });
    form1.OnClick(f.cmdStopSpectrum, [&app] { cmdStopSpectrum_Click(app); });
    form1.OnClick(f.cmdSpectrumResume, [&app] { cmdSpectrumResume_Click(app); });
    form1.OnClick(f.cboSpectrumStep, [&app] { cboSpectrumStep_Click(app); });

    // A refused box takes the focus back; the box that loses it then is not
    // checked, so that two refused boxes never hand the focus to and fro.
    auto returning = std::make_shared<bool>(false);
    const std::pair<Ctl*, bool (*)(App&)> boxes[] = {{&f.cboSpectrumStart, cboSpectrumStart_LostFocus},
                                                     {&f.cboSpectrumStep, cboSpectrumStep_LostFocus},
                                                     {&f.cboSpectrumWidth, cboSpectrumWidth_LostFocus}};
    for (auto [box, check] : boxes) {
        QWidget* w = form1.Widget(*box);
        form1.OnEvent(*box, QEvent::FocusOut, [&app, check = check, returning, w](QEvent* e) {
            // A message box or the box's own list takes the focus for a while only.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (*returning || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            *returning = true;
            // True means the entry was accepted. The flag is set before the call because the check
            // itself can move the focus and so bring another FocusOut.
            if (check(app)) {
                *returning = false;
                return false;
            }
            // After a refusal the flag stays set until control is back in the event loop. With w
            // as context, the timer does nothing if the box is destroyed first.
            QTimer::singleShot(0, w, [returning] { *returning = false; });
            return false;
        });
    }

    auto* plot = static_cast<SpectrumPlotWidget*>(form1.Widget(f.picSpectrum));
    form1.OnEvent(f.picSpectrum, QEvent::MouseButtonPress, [&app, plot](QEvent* e) {
        auto* m = static_cast<QMouseEvent*>(e);
        picSpectrum_MouseDown(app, ButtonOf(m->button()), ShiftMask(m->modifiers()),
                              plot->ScaleX(m->position().x()));
        return true;
    });
    // Moves arrive with no button held too, as the plot widget tracks the mouse.
    form1.OnEvent(f.picSpectrum, QEvent::MouseMove, [&app, plot](QEvent* e) {
        picSpectrum_MouseMove(app, plot->ScaleX(static_cast<QMouseEvent*>(e)->position().x()));
        return true;
    });
    form1.OnEvent(f.picSpectrum, QEvent::MouseButtonRelease, [&app](QEvent*) {
        picSpectrum_MouseUp(app);
        return true;
    });
}

}  // namespace tarvik
