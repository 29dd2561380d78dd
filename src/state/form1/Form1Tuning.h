#pragma once

#include "platform/Control.h"

#include <array>

namespace tarvik {

// Tuning, mode, tone, shift, VFO, split and transmit controls.
struct Form1Tuning {
    Form1Tuning();

    std::array<Ctl, 13> cmdBand;
    std::array<Ctl, 12> Command2;  // mode buttons
    Ctl cmdMhzPlus;
    Ctl cmdMhzMinus;
    Ctl VScroll1;
    Ctl grdTuning;  // items: the 19 step texts; listIndex: the current row

    Ctl cboCTCSS;
    Ctl cmdShiftMinus;
    Ctl cmdShiftSimplex;
    Ctl cmdShiftPlus;

    Ctl cmdVFOtoggle;
    Ctl cmdVFOSEqual;
    Ctl cmdVFOBOff;
    Ctl chkSplit;
    Ctl lblVFOB;
    Ctl lblModeB;
    Ctl lblTxRx;

    Ctl chkTransmitEnable;
    Ctl cmdTxRx;

    Ctl txtXvtr;
    Ctl txtXvtrBase;
    std::array<Ctl, 2> optXvtr;
    Ctl frmXvtr;  // the transverter frame
};

}  // namespace tarvik
