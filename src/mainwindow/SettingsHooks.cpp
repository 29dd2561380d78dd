/*
 * Routes the band buttons to their procedure with App, and the four VR-5000 option groups to the
 * step panel through SelectOption. The handlers keep references to App, its controls and the
 * panel, so these must outlive the hooks.
 */
#include "mainwindow/SettingsHooks.h"

#include "mainwindow/Form1Window.h"
#include "settings/Bands.h"
#include "settings/StepPanel.h"
#include "ui/Form1Input.h"

namespace tarvik {

void HookSettingsControls(Form1Window& form1, App& app, Vr5000StepPanel& panel)
{
    Form1Controls& f = app.st.form1;
    form1.OnClick(f.cmdBand, [&app](int i) { cmdBand_Click(app, i); });
    // SelectOption passes the index on to the panel's procedure.
    form1.OnOption(f.optLSBUSB, [&f, &panel](int index) {
        SelectOption(f.optLSBUSB, index, [&panel](int i) { panel.optLSBUSB_Click(i); });
    });
    form1.OnOption(f.optAM, [&f, &panel](int index) {
        SelectOption(f.optAM, index, [&panel](int i) { panel.optAM_Click(i); });
    });
    form1.OnOption(f.optFMN, [&f, &panel](int index) {
        SelectOption(f.optFMN, index, [&panel](int i) { panel.optFMN_Click(i); });
    });
    form1.OnOption(f.optWFM, [&f, &panel](int index) {
        SelectOption(f.optWFM, index, [&panel](int i) { panel.optWFM_Click(i); });
    });
}

}  // namespace tarvik
