/*
 * Holds the logic of the two docking tool windows, apart from their widgets. The DSP panel's
 * buttons, labels and sliders set flags in the shared request state, with a chosen index stored
 * beside the flag where one is needed, and return at once. Since a request is a flag, repeating an
 * action before it is served still leaves one request. Docking places the window beside the main
 * one and records the side in the shared state, from where Redock takes it again.
 */
#include "mainwindow/ToolPanelForms.h"

#include "mainwindow/RigButtons.h"
#include "ui/Form1Input.h"

namespace tarvik {

namespace {

// Gives a pointer to the flag rather than its value, so that Slider_Change can set the right one
// in a single statement: Notch leads to PendingFT450NotchFreq. The switch names each slider; the
// return after it serves a value outside the enum.
bool Requests::*SliderRequest(DspSlider slider)
{
    switch (slider) {
        case DspSlider::NoiseReduction:
            return &Requests::PendingFT450NrLevel;
        case DspSlider::Notch:
            return &Requests::PendingFT450NotchFreq;
        case DspSlider::Filter:
            return &Requests::PendingFT450Width;
        case DspSlider::AFGain:
            return &Requests::PendingFT450AfGain;
        case DspSlider::RFGain:
            return &Requests::PendingFT450RfGain;
    }
    return &Requests::PendingFT450AfGain;
}

void DockButtons(Ctl& left, Ctl& right, Ctl& close, const char* closeTip)
{
    left.caption = QStringLiteral("L");
    left.toolTip = QStringLiteral(" Dock on left ");
    right.caption = QStringLiteral("R");
    right.toolTip = QStringLiteral(" Dock on right ");
    close.caption = QStringLiteral("Close");
    close.toolTip = QString::fromLatin1(closeTip);
}

// Docks beside the main window and keeps the side for the poll tick or the meter reading.
void Dock(App& app, FormShape& self, bool left, bool& dockedLeft)
{
    // Without a main window nothing moves, yet the side is still recorded for the next Redock.
    if (FormShape* main = app.up.Form1Shape())
        DockBeside(self, main->Geometry(), left);
    dockedLeft = left;
}

}  // namespace

Frm450DspOwnControls::Frm450DspOwnControls()
{
    caption = QStringLiteral("450DSP");
    cmdVM.caption = QStringLiteral("V/M");
    cmdVM.toolTip = QStringLiteral(" Switch between VFO/Memory ");
    lbl450Filter.caption = QStringLiteral("Nar        Filter      Wide");
    lblAFGain.caption = QStringLiteral("AF Gain");
    lblRFGain.caption = QStringLiteral("RF Gain");
    // The panel's Close has carried the meters window's tip from the start.
    DockButtons(cmdDockLeft, cmdDockRight, cmdClose, " Close meters window ");
}

// Keeps references to both arguments, so the application state and the window's shape must outlive
// this object.
DspPanelForm::DspPanelForm(App& app, FormShape& self) : app_(app), self_(self) {}

void DspPanelForm::Form_Load()
{
    // Loading starts on the left and overwrites the side recorded earlier.
    Dock(app_, self_, true, app_.st.main.DspPanelDockedLeft);
    own_.lbl450Filter.back = Colours::Green;
}

void DspPanelForm::Form_Unload()
{
    app_.st.main.DspPanelShown = false;
    // A release while the panel is gone never arrives.
    app_.st.tools.DspSliderDragging = false;
}

void DspPanelForm::cmdClose_Click()
{
    // Unticked first, or the next tick would show the panel again.
    SetCheckBox(app_.st.form1.chkShowDSP, false, [this] { chkShowDSP_Click(app_); });
}

void DspPanelForm::cmdDockLeft_Click()
{
    Dock(app_, self_, true, app_.st.main.DspPanelDockedLeft);
}

void DspPanelForm::cmdDockRight_Click()
{
    Dock(app_, self_, false, app_.st.main.DspPanelDockedLeft);
}

// Passes the recorded side both as the wish and as the place to store it. That works because Dock
// takes the wish by value.
void DspPanelForm::Redock()
{
    Dock(app_, self_, app_.st.main.DspPanelDockedLeft, app_.st.main.DspPanelDockedLeft);
}

void DspPanelForm::cmdVM_Click()
{
    app_.st.req.PendingFT450VfoMemory = true;
}

void DspPanelForm::lbl450NoiseBlanker_Click()
{
    app_.st.req.PendingNoiseBlanker = true;
}

void DspPanelForm::lbl450NoiseReduction_Click()
{
    app_.st.req.PendingFT450NoiseReduction = true;
}

void DspPanelForm::lbl450Notch_Click()
{
    app_.st.req.PendingFT450Notch = true;
}

void DspPanelForm::lblSqlRFGain_Click()
{
    app_.st.req.PendingFT450SqlRfGain = true;
}

void DspPanelForm::lblContour_Click(int index)
{
    // The panel has six contour labels, 0 to 5; another index raises no request. The index is
    // stored before the flag, and a second click before the request is served replaces it.
    if (index < 0 || index > 5)
        return;
    app_.st.req.FT450ContourLevel = index;
    app_.st.req.PendingFT450Contour = true;
}

void DspPanelForm::lblContourFreq_Click(int index)
{
    if (index < 0 || index > 5)
        return;
    // While the contour is off ("Off" green) its frequency cannot be chosen.
    if (app_.st.tools.frm450DSP.lblContour[3].back == Colours::Green)
        return;
    app_.st.req.FT450ContourFreq = index;
    app_.st.req.PendingFT450ContourFreq = true;
}

void DspPanelForm::Slider_Change(DspSlider slider)
{
    app_.st.req.*SliderRequest(slider) = true;
}

// One flag serves all the sliders, so the argument is not needed.
void DspPanelForm::Slider_MouseDown(DspSlider)
{
    app_.st.tools.DspSliderDragging = true;
}

void DspPanelForm::Slider_MouseUp(DspSlider)
{
    app_.st.tools.DspSliderDragging = false;
}

FrmMetersOwnControls::FrmMetersOwnControls()
{
    caption = QStringLiteral("Meters");
    DockButtons(cmdDockLeft, cmdDockRight, cmdClose, " Close meters window ");
}

MetersForm::MetersForm(App& app, FormShape& self) : app_(app), self_(self) {}

void MetersForm::Form_Load()
{
    Dock(app_, self_, true, app_.st.main.MetersDockedLeft);
}

// The side stays recorded, but the next Form_Load sets it back to left.
void MetersForm::Form_Unload()
{
    app_.st.main.MetersWindowShown = false;
}

void MetersForm::cmdDockLeft_Click()
{
    Dock(app_, self_, true, app_.st.main.MetersDockedLeft);
}

void MetersForm::cmdDockRight_Click()
{
    Dock(app_, self_, false, app_.st.main.MetersDockedLeft);
}

void MetersForm::Redock()
{
    Dock(app_, self_, app_.st.main.MetersDockedLeft, app_.st.main.MetersDockedLeft);
}

// One row per meter, from top to bottom. The heading also forms the names of the row's widgets,
// and the member pointer picks the meter out of the live FrmMetersControls. MetersWindow::Build
// places the VFO B block below a fixed thirteen rows, so a changed count needs a changed layout
// there too.
const std::array<MeterDesign, 13> kMeterDesign = {{
    {"ALC", " ALC voltage ", &FrmMetersControls::ALC},
    {"VLT", " Final amp transistor supply voltage ", &FrmMetersControls::VLT},
    {"AMP", " Final amp transistor drain current ", &FrmMetersControls::AMP},
    {"FWD", " Forward power ", &FrmMetersControls::FWD},
    {"REV", " Reverse power ", &FrmMetersControls::REV},
    {"SFT", " IF shift ", &FrmMetersControls::SFT},
    {"PCH", " CW pitch ", &FrmMetersControls::PCH},
    {"SQL", " Squelch ", &FrmMetersControls::SQL},
    {"HPF", " High pass filter ", &FrmMetersControls::HPF},
    {"LPF", " Low pass filter ", &FrmMetersControls::LPF},
    {"NR", " Noise reduction ", &FrmMetersControls::NR},
    {"PRC", " Processor compression level ", &FrmMetersControls::PRC},
    {"DSC", " FM discriminator ", &FrmMetersControls::DSC},
}};

}  // namespace tarvik
