/*
 * Holds the state of the model-specific panels as public Ctl members grouped by frame, with arrays
 * where like controls are told apart by index. Constructing the struct sets the captions and LED
 * colours; the frames themselves keep the defaults of Ctl.
 */
#pragma once

#include "platform/Control.h"

#include <array>

namespace tarvik {

// The per-model panels that share one place of the main window.
struct Form1Panels {
    Form1Panels();

    Ctl frmFT450;
    Ctl lblFT450;
    Ctl chkShowDSP;
    Ctl cmd450Tune;
    // Index order is Off, Fast, Slow, Auto, fixed by the captions in the constructor.
    std::array<Ctl, 4> lbl450AGC;
    Ctl lbl450Ipo;
    Ctl lbl450Att;
    Ctl lbl450Tuner;

    Ctl frmFT817;
    Ctl lblFT817;
    std::array<Ctl, 4> optFT817AGC;

    Ctl frmFT847;
    Ctl lblFT847;
    Ctl cmdXBand;

    Ctl frmFT857;
    Ctl Label18;
    Ctl cmdFT857Processor;
    Ctl cmdFT857NoiseBlanker;
    Ctl cmdFT857DNF;
    Ctl cmdFT857DNR;
    Ctl cmdFT857DBF;
    Ctl cmdFT857Lock;
    Ctl cmdFT857Fast;

    Ctl frmFT897;
    Ctl Label14;
    Ctl cmdFT897Processor;
    Ctl cmdFT897NoiseBlanker;
    Ctl cmdFT897DNF;
    Ctl cmdFT897DNR;
    Ctl cmdFT897DBF;
    Ctl cmdFT897Lock;
    Ctl cmdFT897Fast;

    Ctl frmFT920;
    Ctl Label19;
    Ctl cmdFT920StartTune;
    Ctl cmdFT920Tuner;
    Ctl lblNarrow;
    Ctl lblRXant;
    Ctl lblTune;
    Ctl lblAnt;
    Ctl ledVFOaTX;
    Ctl ledVFOaRX;
    Ctl ledVFObTX;
    Ctl ledVFObRX;

    Ctl frmFT1000MP;
    Ctl lblFT1000MP;
    std::array<Ctl, 5> cmdFT1000MP_Filter_82;
    std::array<Ctl, 5> cmdFT1000MP_Filter_455;
    // Three entries against five in the other two filter arrays, so indexes do not carry over: 1
    // is "2.4" here and "500" there.
    std::array<Ctl, 3> cmdFT1000MP_Filter_SubVFO;

    Ctl frmFRG100;
    Ctl lblFRG100;

    // VR-5000 tuning-step panels; options hold one step each.
    Ctl frmVR5000LSB;
    Ctl frmVR5000AM;
    Ctl frmVR5000FMN;
    Ctl frmVR5000WFM;
    // The array sizes must match the caption lists in the constructor; a new step needs both
    // changed.
    std::array<Ctl, 5> optLSBUSB;
    std::array<Ctl, 9> optAM;
    std::array<Ctl, 9> optFMN;
    std::array<Ctl, 4> optWFM;
};

}  // namespace tarvik
