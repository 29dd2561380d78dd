/*
 * Ties the main window's tuning, panel and general controls to free procedures that all work on
 * the one shared App. HookRigControls makes three passes, and no control is hooked in more than
 * one of them, so their order does not matter. The handlers hold App by reference and look up
 * control state in app.st.form1, so App must live as long as the hooks can fire. An event handler
 * that returns true keeps the event from the widget, and one that returns false lets the widget
 * handle it as usual.
 */
#include "mainwindow/RigControlHooks.h"

#include "mainwindow/Form1Window.h"
#include "mainwindow/RigButtons.h"
#include "mainwindow/Transmit.h"
#include "mainwindow/TuningControls.h"
#include "ui/Form1Input.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <memory>

namespace tarvik {

namespace {

// Qt reports the main key as Key_Return and the keypad key as Key_Enter, so both have to be
// tested.
bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Enter in a text box runs its KeyPress procedure; a swallowed key goes no further.
void OnEnter(Form1Window& form1, Ctl& box, std::function<int(int)> keyPress)
{
    // keyPress is captured by value because the handler outlives this call. It runs only for
    // Enter; a result of 0 swallows the key, and another result lets the box see it too.
    form1.OnEvent(box, QEvent::KeyPress, [keyPress](QEvent* e) {
        const auto* key = static_cast<QKeyEvent*>(e);
        return IsEnter(key) && keyPress(kKeyEnter) == 0;
    });
}

void HookTuning(Form1Window& form1, App& app)
{
    Form1Controls& f = app.st.form1;
    form1.OnClick(f.cmdGoTo, [&app] { cmdGoToFreq_Click(app); });
    OnEnter(form1, f.txtGoToFreq, [&app](int k) { return txtGoToFreq_KeyPress(app, k); });
    OnEnter(form1, f.txtShowLargeGoTo, [&app](int k) { return txtShowLargeGoTo_KeyPress(app, k); });
    form1.OnClick(f.txtShowLargeGoTo, [&app] { txtShowLargeGoTo_Click(app); });
    form1.OnClick(f.lblMemoryMT, [&app] { lblMemoryMT_Click(app); });
    form1.OnClick(f.cmdMhzPlus, [&app] { cmdMhzPlus_Click(app); });
    form1.OnClick(f.cmdMhzMinus, [&app] { cmdMhzMinus_Click(app); });

    // Up and down stay with the list and change its row; left and right step.
    form1.OnChange(f.grdTuning, [&app] { grdTuning_RowColChange(app); });
    form1.OnClick(f.grdTuning, [&app] { grdTuning_Click(app); });
    form1.OnEvent(f.grdTuning, QEvent::KeyPress, [&app](QEvent* e) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Left && key != Qt::Key_Right)
            return false;
        // Qt key codes are turned into the program's own before the call. Returning true then
        // keeps the list from also acting on the arrow key.
        grdTuning_KeyDown(app, key == Qt::Key_Left ? kKeyLeft : kKeyRight);
        return true;
    });
    // A held key repeats press and release: only the real release ends key tuning.
    form1.OnEvent(f.grdTuning, QEvent::KeyRelease, [&app](QEvent* e) {
        // A key held through three repeats calls grdTuning_KeyDown four times but grdTuning_KeyUp
        // once.
        if (!static_cast<QKeyEvent*>(e)->isAutoRepeat())
            grdTuning_KeyUp(app);
        return false;
    });

    // One change per drag, as the design's Change event gives it.
    if (auto* bar = qobject_cast<QScrollBar*>(form1.Widget(f.VScroll1)))
        bar->setTracking(false);
    // With tracking off, Qt reports a dragged value when the mouse lets go of the bar. If the
    // widget is not a QScrollBar the cast gives null, and the hook is still made.
    form1.OnChange(f.VScroll1, [&app] { VScroll1_Change(app); });

    // Returning false leaves the box to do its own focus handling, such as showing the cursor.
    form1.OnEvent(f.txtXvtrBase, QEvent::FocusIn, [&app](QEvent*) {
        txtXvtrBase_GotFocus(app);
        return false;
    });
    // The message box of a refused base takes the focus: no second check meanwhile.
    auto validating = std::make_shared<bool>(false);
    // The flag sits behind a shared pointer because this lambda is copied into two handlers, and
    // the copies must see the same flag.
    auto guarded = [validating](const std::function<void()>& check) {
        if (*validating)
            return;
        *validating = true;
        check();
        *validating = false;
    };
    // If Enter leads to a message box, the box loses the focus while the flag is still set, and
    // the FocusOut handler below skips its check. The procedure's result is dropped and 0
    // returned, so Enter is swallowed here whatever it decided.
    OnEnter(form1, f.txtXvtrBase, [&app, guarded](int k) {
        guarded([&app, k] { txtXvtrBase_KeyPress(app, k); });
        return 0;
    });
    // Leaving the box by mouse or Tab runs the same kind of check as Enter. The event itself goes
    // on to the widget.
    form1.OnEvent(f.txtXvtrBase, QEvent::FocusOut, [&app, guarded](QEvent*) {
        guarded([&app] { txtXvtrBase_Validate(app); });
        return false;
    });
}

void HookPanels(Form1Window& form1, App& app)
{
    Form1Controls& f = app.st.form1;
    form1.OnClick(f.lbl450AGC, [&app](int i) { lbl450AGC_Click(app, i); });
    form1.OnClick(f.lbl450Att, [&app] { lbl450Att_Click(app); });
    form1.OnClick(f.lbl450Ipo, [&app] { lbl450Ipo_Click(app); });
    form1.OnClick(f.lbl450Tuner, [&app] { lbl450Tuner_Click(app); });
    form1.OnClick(f.cmd450Tune, [&app] { cmd450Tune_Click(app); });
    form1.OnCheck(f.chkShowDSP, [&app](bool on) {
        SetCheckBox(app.st.form1.chkShowDSP, on, [&app] { chkShowDSP_Click(app); });
    });

    // Pairs a control, as a pointer to a member of Form1Panels, with the procedure its click runs.
    // This works on f because Form1Controls derives from Form1Panels.
    struct Button {
        Ctl Form1Panels::*ctl;
        void (*click)(App&);
    };
    // Holds only buttons whose procedure takes nothing but App; those that need an index or a
    // ticked state are hooked one by one.
    const Button buttons[] = {
        {&Form1Panels::cmdFT857Processor, cmdFT857Processor_Click},
        {&Form1Panels::cmdFT857NoiseBlanker, cmdFT857NoiseBlanker_Click},
        {&Form1Panels::cmdFT857DNF, cmdFT857DNF_Click},
        {&Form1Panels::cmdFT857DNR, cmdFT857DNR_Click},
        {&Form1Panels::cmdFT857DBF, cmdFT857DBF_Click},
        {&Form1Panels::cmdFT857Lock, cmdFT857Lock_Click},
        {&Form1Panels::cmdFT857Fast, cmdFT857Fast_Click},
        {&Form1Panels::cmdFT897Processor, cmdFT897Processor_Click},
        {&Form1Panels::cmdFT897NoiseBlanker, cmdFT897NoiseBlanker_Click},
        {&Form1Panels::cmdFT897DNF, cmdFT897DNF_Click},
        {&Form1Panels::cmdFT897DNR, cmdFT897DNR_Click},
        {&Form1Panels::cmdFT897DBF, cmdFT897DBF_Click},
        {&Form1Panels::cmdFT897Lock, cmdFT897Lock_Click},
        {&Form1Panels::cmdFT897Fast, cmdFT897Fast_Click},
        {&Form1Panels::cmdFT920Tuner, cmdFT920Tuner_Click},
        {&Form1Panels::cmdFT920StartTune, cmdFT920StartTune_Click},
    };
    // The function pointer is copied into the handler, as the table is gone once this function
    // returns.
    for (const Button& b : buttons)
        form1.OnClick(f.*b.ctl, [&app, click = b.click] { click(app); });

    form1.OnOption(f.optFT817AGC, [&app](int index) {
        SelectOption(app.st.form1.optFT817AGC, index, [&app](int i) { optFT817AGC_Click(app, i); });
    });
    form1.OnClick(f.cmdFT1000MP_Filter_455, [&app](int i) { cmdFT1000MP_Filter_455_Click(app, i); });
    form1.OnClick(f.cmdFT1000MP_Filter_82, [&app](int i) { cmdFT1000MP_Filter_82_Click(app, i); });
    form1.OnClick(f.cmdXBand, [&app] { cmdXBand_Click(app); });
}

void HookGeneral(Form1Window& form1, App& app)
{
    Form1Controls& f = app.st.form1;
    form1.OnClick(f.cmdMeters, [&app] { cmdMeters_Click(app); });
    form1.OnClick(f.cmdVFOtoggle, [&app] { cmdVFOtoggle_Click(app); });
    form1.OnClick(f.cmdVFOBOff, [&app] { cmdVFOBOff_Click(app); });
    form1.OnClick(f.cmdVFOSEqual, [&app] { cmdVFOSEqual_Click(app); });
    // The new state goes through SetCheckBox together with the click procedure, so the handler
    // does not write the box's value itself.
    form1.OnCheck(f.chkSplit, [&app](bool on) {
        SetCheckBox(app.st.form1.chkSplit, on, [&app] { chkSplit_Click(app); });
    });
    form1.OnClick(f.cmdShiftMinus, [&app] { cmdShiftMinus_Click(app); });
    form1.OnClick(f.cmdShiftPlus, [&app] { cmdShiftPlus_Click(app); });
    form1.OnClick(f.cmdShiftSimplex, [&app] { cmdShiftSimplex_Click(app); });
    form1.OnClick(f.Command2, [&app](int i) { Command2_Click(app, i); });
    form1.OnClick(f.cmdTenMinCounter, [&app] { cmdTenMinCounter_Click(app); });
    form1.OnCheck(f.chkTransmitEnable, [&app](bool on) {
        SetCheckBox(app.st.form1.chkTransmitEnable, on, [&app] { chkTransmitEnable_Click(app); });
    });
    form1.OnClick(f.cmdTxRx, [&app] { cmdTxRx_Click(app); });
}

}  // namespace

void HookRigControls(Form1Window& form1, App& app)
{
    HookTuning(form1, app);
    HookPanels(form1, app);
    HookGeneral(form1, app);
}

}  // namespace tarvik
