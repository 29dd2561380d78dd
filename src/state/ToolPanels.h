#pragma once

#include "platform/Control.h"

#include <array>

namespace tarvik {

// The controls of the FT-450 DSP panel frm450DSP that the status poll paints.
struct Frm450DspControls {
    Frm450DspControls();  // the designed captions and ranges

    Ctl lbl450NoiseBlanker;
    Ctl lbl450NoiseReduction;
    Ctl lbl450Notch;
    Ctl lblSqlRFGain;
    Ctl sldNoiseReduction;
    Ctl sldNotch;
    Ctl sldFilter;
    Ctl sldAFGain;
    Ctl sldRFGain;
    std::array<Ctl, 6> lblContour;      // 0 the title, 1 "-12" .. 5 "+12"
    std::array<Ctl, 6> lblContourFreq;  // 0 the title, 1 "250" .. 5 "4k"
};

// One FT-920 meter of the meters window: a bar of 0 to 255 and its number.
struct MeterCtl {
    Ctl pbar;
    Ctl lbl;
};

// The meters window frmMeters: thirteen FT-920 meters.
struct FrmMetersControls {
    FrmMetersControls();

    MeterCtl ALC, VLT, AMP, FWD, REV, SFT, PCH, SQL, HPF, LPF, NR, PRC, DSC;
};

// The FT-450 DSP panel and the meters window, as the read-backs fill them.
struct ToolPanels {
    Frm450DspControls frm450DSP;
    FrmMetersControls frmMeters;
    bool DspSliderDragging = false;  // a DSP panel slider is held: its read-backs wait
};

}  // namespace tarvik
