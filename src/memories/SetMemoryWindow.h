#pragma once

#include "memories/SetMemoryForm.h"
#include "rig/App.h"
#include "ui/DialogWidgets.h"

namespace tarvik {

// The set-memory dialog frmSetMemory: paints its controls and hands the
// operator's input to SetMemoryForm. Loaded anew each time it is opened.
class SetMemoryWindow : public FormDialog<SetMemoryForm> {
public:
    // Builds the dialog and runs its load procedure; it is not shown yet.
    SetMemoryWindow(App& app, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
};

}  // namespace tarvik
