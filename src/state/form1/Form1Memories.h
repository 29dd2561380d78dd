#pragma once

#include "platform/Control.h"

#include <array>

namespace tarvik {

// Banks, noted channels, scanning and the spectrum plot on the main window.
struct Form1Memories {
    Form1Memories();

    std::array<Ctl, 6> cmdBankNumber;
    std::array<Ctl, 12> lblStore;
    std::array<Ctl, 12> lblSet;
    Ctl cmdClearBank;

    Ctl cmdNoteFreq;
    Ctl cmdNoteLast;
    Ctl cmdBack;
    Ctl cmdForward;
    Ctl cmdClearNotes;
    Ctl lblNotes;
    Ctl lblCurrentNote;

    Ctl cboScanRange;
    Ctl cmdStartStopScan;
    Ctl cmdScanHold;
    Ctl cmdScanMemOrBank;
    Ctl cmdShowScanSettings;
    std::array<Ctl, 3> optStopOn;

    Ctl frmSpectrum;
    Ctl cboSpectrumStart;
    Ctl cboSpectrumWidth;
    Ctl cboSpectrumStep;
    Ctl cmdStartSpectrum;
    Ctl cmdStopSpectrum;
    Ctl cmdSpectrumResume;
    Ctl txtSpectrumFreq;
    Ctl sldFrequency;
    Ctl picSpectrum;

    Ctl frmStop;       // the "Stop On" frame of optStopOn
    Ctl frmMemoryTag;  // the memory-tag frame
    Ctl txtMemoryTag;
    Ctl txtMemoryFreq;
    Ctl lblMemoryMT;  // "Off Freq": the radio is no longer on the tagged channel
};

}  // namespace tarvik
