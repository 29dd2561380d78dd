#pragma once

#include "platform/Control.h"

#include <array>

namespace tarvik {

// The main window itself: caption, timers, the On/Off box, the main display,
// the status lamps and bars, and the delay sliders.
struct Form1Core {
    Form1Core();  // the designed captions, tips, ranges and colours

    QString caption;      // window caption
    bool loaded = false;  // Form_Load has run
    TimerCtl tmrPollInterval;
    TimerCtl tmrClock{true, 1000};

    Ctl chkOnOff;
    Ctl lblTimeoutCount;
    Ctl lblUTC;
    Ctl cmdTenMinCounter;

    Ctl txtVfoA;  // main frequency display
    Ctl txtMode;  // mode box
    Ctl txtGoToFreq;
    Ctl cmdGoTo;
    Ctl txtShowLargeGoTo;
    Ctl lblRigMode;

    Ctl pbarSmeter;
    Ctl pbarGotSignal;
    Ctl lblTX;
    Ctl lblRX;
    Ctl lblSQL;
    Ctl lblDISC;
    Ctl lblDCS;
    Ctl lblCTCSSFreq;
    Ctl lblEnc;
    Ctl lblDec;

    Ctl sldCMDdelay;
    Ctl sldSmeterDelay;
    Ctl sldExtra;
    Ctl lblCmdDelay;
    Ctl lblAGCdelay;
    Ctl lblExtra;
    Ctl chkSliders;  // shows and hides the delay sliders
    Ctl Label1;      // the S-meter scale above pbarSmeter
};

}  // namespace tarvik
