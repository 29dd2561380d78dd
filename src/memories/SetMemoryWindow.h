#pragma once

#include "memories/DialogWidgets.h"
#include "memories/SetMemoryForm.h"
#include "rig/App.h"

namespace tarvik {

// The set-memory dialog frmSetMemory: paints its controls and hands the
// operator's input to SetMemoryForm. Loaded anew each time it is opened.
class SetMemoryWindow : public StateDialog {
public:
    // Builds the dialog and runs its load procedure; it is not shown yet.
    SetMemoryWindow(App& app, QWidget* parent);

    SetMemoryForm& Logic() { return logic_; }

    // Esc and the close box are Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool Closed() const override { return logic_.Closed(); }
    Ctl* TakeFocusRequest() override { return logic_.TakeFocusRequest(); }
    const QString& Caption() const override { return logic_.f.caption; }

private:
    void Build();

    App& app_;
    SetMemoryForm logic_;
};

}  // namespace tarvik
