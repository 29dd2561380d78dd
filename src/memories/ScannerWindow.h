#pragma once

#include "memories/DialogWidgets.h"
#include "memories/ScannerForm.h"
#include "rig/App.h"

namespace tarvik {

// The scan range dialog frmScanner: paints its controls and hands the
// operator's input to ScannerForm. Loaded anew each time it is opened.
class ScannerWindow : public StateDialog {
public:
    // Builds the dialog and runs its load procedure; it is not shown yet.
    ScannerWindow(App& app, QWidget* parent);

    ScannerForm& Logic() { return logic_; }

    // Esc and the close box are "Exit".
    void reject() override;

protected:
    bool Closed() const override { return logic_.Closed(); }
    Ctl* TakeFocusRequest() override { return logic_.TakeFocusRequest(); }
    const QString& Caption() const override { return logic_.f.caption; }

private:
    void Build();

    App& app_;
    ScannerForm logic_;
};

}  // namespace tarvik
