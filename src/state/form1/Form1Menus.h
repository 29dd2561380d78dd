#pragma once

#include "platform/Control.h"

#include <array>

namespace tarvik {

// Menu entries of the main window: caption, checked (value), visible, enabled.
struct Form1Menus {
    Form1Menus();

    Ctl mnuFile;
    Ctl mnuSettings;
    Ctl mnuConvert;
    Ctl mnuExit;

    Ctl mnuPolling;
    Ctl mnuPollingOff;
    Ctl mnuPolling02;
    Ctl mnuPolling05;
    Ctl mnuPolling1;
    Ctl mnuPolling2;
    Ctl mnuPolling5;
    Ctl mnuPolling10;
    Ctl mnuPollingUpdateNow;

    std::array<Ctl, 5> mnuTalk;       // mnuTalk1 .. mnuTalk5, index 0 is "1"
    std::array<Ctl, 5> mnuScanSpeed;  // mnuScanSpeed1 .. mnuScanSpeed5
    Ctl mnuHangDelay2;
    Ctl mnuHangDelay4;
    Ctl mnuHangDelay8;
    Ctl mnuHangDelay16;
    Ctl mnuHangDelayPerm;
    Ctl mnuHangDelayOnSignalLoss;

    Ctl mnuRaiseDTR;
    Ctl mnuRaiseRTS;
    Ctl mnuLinkRTS;
    Ctl mnuTXRXcontrolsRTS;
    Ctl mnuUseSquelch;
    Ctl mnuXvtr;
    Ctl mnuFT817AGCmonitor;
    Ctl mnuShowLargeGoTo;
    Ctl mnuResetMemoryGridPosition;
    Ctl mnuSpectrumOnly;

    Ctl mnuClickSet;
    std::array<Ctl, 12> mnuSetM;   // mnuSetM1 .. mnuSetM12
    std::array<Ctl, 12> mnuGoToM;  // mnuGoToM1 .. mnuGoToM12

    Ctl mnuHelp;
    Ctl mnuAbout;
    Ctl mnuMemoryTag;
    Ctl mnuAddToGrid;

    Ctl mnuScan;  // the "Scan" menu
    Ctl mnuStart;
    Ctl mnuStop;
    Ctl mnuHold;
    Ctl mnuResume;
};

}  // namespace tarvik
