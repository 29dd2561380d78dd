#include "mainwindow/Form1MemoryHooks.h"

#include "grid/GridGoTo.h"
#include "mainwindow/Form1Window.h"
#include "memories/BankControls.h"
#include "memories/Notes.h"
#include "memories/ScanRanges.h"
#include "memories/ScannerForm.h"
#include "platform/qt/TypedComboBox.h"

#include <QComboBox>
#include <QMouseEvent>
#include <array>
#include <memory>

namespace tarvik {

namespace {

// A slot label's mouse: a double click gives one Click (on its first release)
// and one DblClick, never a Click on its last release; a right-button release
// is the label's MouseUp, and on a set label also its Click.
void HookSlotLabels(Form1Window& form1, App& app, std::array<Ctl, 12>& labels, void (*click)(App&, int),
                    void (*dblClick)(App&, int), void (*mouseUp)(App&, int, MouseButton), bool rightClicks)
{
    auto afterDouble = std::make_shared<std::array<bool, 12>>();
    for (int i = 0; i < 12; ++i) {
        Ctl& label = labels[i];
        QWidget* w = form1.Widget(label);
        // The window system's context menu would follow a right release.
        w->setContextMenuPolicy(Qt::PreventContextMenu);
        form1.OnClick(label, [&app, click, i] { click(app, i); });
        form1.OnDblClick(label, [&app, dblClick, i] { dblClick(app, i); });
        form1.OnEvent(label, QEvent::MouseButtonDblClick, [afterDouble, i](QEvent* e) {
            // Only the left button double-clicks: a quick second right click is
            // one more right click, never a clear.
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
                return true;
            (*afterDouble)[i] = true;
            return false;
        });
        form1.OnEvent(label, QEvent::MouseButtonRelease,
                      [&app, afterDouble, i, w, click, mouseUp, rightClicks](QEvent* e) {
                          auto* mouse = static_cast<QMouseEvent*>(e);
                          if (std::exchange((*afterDouble)[i], false))
                              return true;
                          if (mouse->button() != Qt::RightButton)
                              return false;
                          mouseUp(app, i, MouseButton::Right);
                          if (rightClicks && w->rect().contains(mouse->position().toPoint()))
                              click(app, i);
                          return true;
                      });
    }
}

}  // namespace

void HookMemoryControls(Form1Window& form1, App& app)
{
    auto& f = app.st.form1;
    HookSlotLabels(form1, app, f.lblStore, lblStore_Click, lblStore_DblClick, lblStore_MouseUp, false);
    HookSlotLabels(form1, app, f.lblSet, lblSet_Click, lblSet_DblClick, lblSet_MouseUp, true);
    form1.OnClick(f.mnuSetM, [&app](int i) { lblSet_Click(app, i); });
    form1.OnClick(f.mnuGoToM, [&app](int i) { lblStore_Click(app, i); });
    form1.OnClick(f.cmdBankNumber, [&app](int i) { cmdBankNumber_Click(app, i); });
    form1.OnClick(f.cmdClearBank, [&app] { cmdClearBank_Click(app); });

    form1.OnClick(f.mnuAddToGrid, [&app] { mnuAddToGrid_Click(app); });
    form1.OnClick(f.cmdNoteFreq, [&app] { cmdNoteFreq_Click(app); });
    form1.OnClick(f.cmdBack, [&app] { cmdBack_Click(app); });
    form1.OnClick(f.cmdForward, [&app] { cmdForward_Click(app); });
    form1.OnClick(f.cmdNoteLast, [&app] { cmdNoteLast_Click(app); });
    form1.OnClick(f.cmdClearNotes, [&app] { cmdClearNotes_Click(app); });

    // Typed text is never added to the list: a list position is a definition.
    auto* box = static_cast<QComboBox*>(form1.Widget(f.cboScanRange));
    MakeTypedComboBox(box);
    form1.Binder().Refresh(box);
    form1.OnClick(f.cboScanRange, [&app] { cboScanRange_Click(app); });
    // A wheel turned over the box in passing would choose another range.
    form1.OnEvent(f.cboScanRange, QEvent::Wheel, [box](QEvent*) { return !box->hasFocus(); });
    form1.OnClick(f.cmdShowScanSettings, [&app] { cmdShowScanSettings_Click(app); });
}

}  // namespace tarvik
