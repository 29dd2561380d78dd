#pragma once

#include "grid/ConvertForm.h"
#include "ui/DialogWidgets.h"
#include "ui/ScreenFit.h"

namespace tarvik {

class GridWidget;

// The converter window frmConvert: paints its controls and grid and hands the
// operator's clicks to ConvertForm. Made anew each time it is opened.
class ConvertWindow : public StateDialog {
public:
    // Builds the window, fits it and runs its load procedure; it is not shown yet.
    ConvertWindow(App& app, QWidget* parent);
    // The grid widget goes first: it reads the grid state that the logic holds.
    ~ConvertWindow() override;

    ConvertForm& Logic() { return logic_; }
    GridWidget* Grid() const { return grid_; }

    // Esc and the close box are "Exit".
    void reject() override;

protected:
    bool Closed() const override { return logic_.Closed(); }
    Ctl* TakeFocusRequest() override { return nullptr; }
    const QString& Caption() const override { return logic_.f.caption; }
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    // The least size by the window's fit, at which the grid still shows four rows.
    void KeepMinimumSize();
    // Runs a procedure of the window and paints its grid with its controls.
    void RunWithGrid(void (ConvertForm::*procedure)());

    App& app_;
    ConvertForm logic_;
    GridWidget* grid_ = nullptr;
    FormScale scale_;
};

}  // namespace tarvik
