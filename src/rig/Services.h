#pragma once

#include <QString>

namespace tarvik {

// What the rig layer and the window logic call of the layers above them and of
// the windows. The application fills it with the real procedures and windows;
// tests record the calls. Every default does nothing.
class Services {
public:
    virtual ~Services() = default;

    // Message list (main window).
    virtual void AddMessage(const QString& /*text*/) {}
    // Per-model layout and the VR-5000 step panel (settings).
    virtual void CustomiseForms() {}
    virtual void ShowVR5000StepPanel() {}
    // Memory grid window (grid).
    virtual bool MemoryGridLoaded() { return false; }
    virtual void ShowMemoryGrid() {}
    virtual void UnloadMemoryGrid() {}
    // Modal windows, shown and returned from when closed.
    virtual void ShowSettingsDialog() {}
    virtual void ShowConverter() {}
};

}  // namespace tarvik
