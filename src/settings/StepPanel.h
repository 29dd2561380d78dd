#pragma once

#include "rig/App.h"

#include <cstdint>
#include <span>

namespace tarvik {

// One option of a VR-5000 step panel: the step code the radio takes and the
// same step in 10 Hz units.
struct StepOption {
    const char* caption;
    uint8_t code;
    Frequency step;
};

// The four panels, in the order of their frames on the main window.
enum class StepPanelId { LSB, AM, FMN, WFM };

// The options of a panel, in index order.
std::span<const StepOption> StepOptions(StepPanelId panel);

// The VR-5000 tuning-step panels of the main window: shows the panel of the
// mode in the mode box with its stored step chosen, and takes the operator's
// choice of a step.
class Vr5000StepPanel {
public:
    explicit Vr5000StepPanel(App& app) : app_(app) {}

    // After a VR-5000 mode has been written into txtMode: the mode group's panel
    // in view and its stored step chosen. Nothing happens while the mode text is
    // the one the panel was last worked out for.
    void ShowVR5000StepPanel();

    // The operator chose option index of a panel: the mode group's step changes and
    // is stored, and the mode is sent again with it when connected.
    void optLSBUSB_Click(int index);
    void optAM_Click(int index);
    void optFMN_Click(int index);
    void optWFM_Click(int index);

    // True only while ShowVR5000StepPanel chooses an option; the option
    // procedures then do nothing.
    bool StepPanelUpdating = false;
    // The mode text the panel was last worked out for.
    QString LastStepPanelMode;

private:
    void OptionChosen(StepPanelId panel, int index);
    void ChooseOption(StepPanelId panel, int index);

    App& app_;
};

}  // namespace tarvik
