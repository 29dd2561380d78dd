#pragma once

#include "platform/FormShape.h"
#include "rig/App.h"

#include <array>

namespace tarvik {

// The DSP panel's sliders, for their change and mouse procedures.
enum class DspSlider { NoiseReduction, Notch, Filter, AFGain, RFGain };

// The controls of the FT-450 DSP panel that only the panel itself sets.
struct Frm450DspOwnControls {
    Frm450DspOwnControls();

    QString caption;
    Ctl cmdVM;
    Ctl lbl450Filter;  // "Nar        Filter      Wide"
    Ctl lblAFGain;
    Ctl lblRFGain;
    Ctl cmdDockLeft;
    Ctl cmdDockRight;
    Ctl cmdClose;
};

// The logic of the FT-450 DSP panel frm450DSP. Every control only raises the
// request of its action (the poll tick sends it); what the radio answers, the
// status poll paints into st.tools.frm450DSP, and the panel shows that.
class DspPanelForm {
public:
    // self: the panel's own place, for docking.
    DspPanelForm(App& app, FormShape& self);

    Frm450DspOwnControls& Controls() { return own_; }
    const Frm450DspOwnControls& Controls() const { return own_; }

    void Form_Load();
    void Form_Unload();
    // Unticks the main window's "showDSP" (its procedure hides the panel), then
    // the window unloads the panel.
    void cmdClose_Click();
    void cmdDockLeft_Click();
    void cmdDockRight_Click();
    // Docks again on the side chosen last.
    void Redock();
    void cmdVM_Click();
    void lbl450NoiseBlanker_Click();
    void lbl450NoiseReduction_Click();
    void lbl450Notch_Click();
    void lblSqlRFGain_Click();
    void lblContour_Click(int index);
    void lblContourFreq_Click(int index);
    // A change made by the operator (a value the status poll sets raises nothing).
    void Slider_Change(DspSlider slider);
    void Slider_MouseDown(DspSlider slider);
    void Slider_MouseUp(DspSlider slider);

private:
    App& app_;
    FormShape& self_;
    Frm450DspOwnControls own_;
};

// The controls of the meters window that only it sets.
struct FrmMetersOwnControls {
    FrmMetersOwnControls();

    QString caption;
    Ctl cmdDockLeft;
    Ctl cmdDockRight;
    Ctl cmdClose;
};

// The logic of the meters window frmMeters: it only docks; the FT-920
// read-backs fill its bars (st.tools.frmMeters) and its VFO B labels.
class MetersForm {
public:
    MetersForm(App& app, FormShape& self);

    FrmMetersOwnControls& Controls() { return own_; }
    const FrmMetersOwnControls& Controls() const { return own_; }

    void Form_Load();
    void Form_Unload();
    void cmdDockLeft_Click();
    void cmdDockRight_Click();
    void Redock();

private:
    App& app_;
    FormShape& self_;
    FrmMetersOwnControls own_;
};

// The thirteen meters in their order on the window, with their headings and tips.
struct MeterDesign {
    const char* heading;
    const char* toolTip;
    MeterCtl FrmMetersControls::*meter;
};
extern const std::array<MeterDesign, 13> kMeterDesign;

}  // namespace tarvik
