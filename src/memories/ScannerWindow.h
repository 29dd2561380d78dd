#pragma once

#include "memories/ScannerForm.h"
#include "rig/App.h"
#include "ui/DialogWidgets.h"

namespace tarvik {

// The scan range dialog frmScanner: paints its controls and hands the
// operator's input to ScannerForm. Loaded anew each time it is opened.
class ScannerWindow : public FormDialog<ScannerForm> {
public:
    // Builds the dialog and runs its load procedure; it is not shown yet.
    ScannerWindow(App& app, QWidget* parent);

private:
    void Build();
};

}  // namespace tarvik
