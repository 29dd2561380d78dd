#pragma once

#include "platform/Control.h"

#include <array>

namespace tarvik {

// The controls of the settings dialog frmSettings, as its load finds them: the
// designed captions, tips and fixed lists. The dialog's logic sets and reads
// these; its window paints them and stores the operator's input back.
struct FrmSettingsControls {
    FrmSettingsControls();

    QString caption;

    Ctl chkAutoMemoryGrid;
    Ctl cmdSetFiles;
    Ctl chkClearBuffer;
    Ctl chkAutoPowerOff;
    Ctl chkAutoStart;

    // The band editor.
    Ctl frmBands;  // "Customise the details of the Band buttons"
    Ctl frmBandDetails;
    Ctl lblBandNumber;
    Ctl cboBandNumber;
    Ctl lblMode;
    Ctl cboMode;
    Ctl lblFreq;
    Ctl txtFreq;
    Ctl lblBandName;
    Ctl txtBandName;
    Ctl frmRepeaterDetails;
    std::array<Ctl, 3> optRepeaterShift;  // Simplex, Minus shift, Plus shift
    Ctl lblOffset;
    Ctl txtOffset;
    Ctl lblTone;
    Ctl lblCTCSS;
    Ctl cboCTCSS;
    Ctl chkEnc;
    Ctl chkDec;
    Ctl cmdAccept;
    Ctl cmdReset;

    Ctl frmBankNames;
    std::array<Ctl, 6> lblBank;
    std::array<Ctl, 6> txtBank;

    Ctl frmPorts;     // "Comm port, rig and screen settings"
    Ctl cboCommPort;  // "1  /dev/ttyUSB0": each number with its device
    Ctl lblCommSpeed;
    Ctl cboCommSpeed;
    Ctl lblRigType;
    Ctl cboRigType;
    Ctl lblScreenSize;
    Ctl cboScreenSize;
    Ctl lblFontScale;
    Ctl cboFontScale;
    Ctl lblPelmora;
    Ctl cmdGetPelmoraSettings;

    Ctl frmExtraPttPort;
    Ctl lblExtraPttPort;
    Ctl cboExtraPttPort;
    Ctl chkExtraPttPortEnabled;
    std::array<Ctl, 3> optExtraPttPort;  // DTR, RTS, Both

    Ctl cmdOK;
    Ctl cmdCancel;
};

}  // namespace tarvik
