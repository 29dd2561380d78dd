#pragma once

#include "state/TuneTarget.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace tarvik {

// The settings catalogue: every stored option as read at start-up and changed since.
// Names are the keys of section "Settings"; the comments give the stored form.
// RigType lives in RigState; the three delays are the values of the delay sliders;
// "GotSignal" is the value of pbarGotSignal; "LastScanRange" is ScanState::CurrentScanRange.
struct SettingsValues {
    // FT-847 cross-band frequencies, 10 Hz units.
    Frequency VHFfreq = 14500000;
    Frequency UHFfreq = 43300000;
    QString HomeDir;  // the data folder; "" until chosen or when it no longer exists

    // CAT and extra PTT ports.
    int Commport = 1;  // 16-bit
    int ExtraPttPort = 3;
    bool ExtraPttPortEnabled = false;
    int ExtraPttPortPins = 1;                          // 0 DTR, 1 RTS, 2 both
    QString CommSpeed = QStringLiteral("4800,N,8,2");  // as the port runs it: always two stop bits
    bool AutoMemoryGrid = false;                       // open the memory grid once after start
    QString AutoStart = QStringLiteral("No");          // "Yes": connect at start

    Frequency XvtrBaseFreq = 0;
    int XvtrOffsetIndex = 0;  // optXvtr: 0 "Plus", 1 "Minus"

    int32_t TalkFreq = 4;       // poll speed 1 to 5; see PollIntervalMs
    int32_t PollingDelay = 0;   // ms between status polls; 0 every tick, 99 never
    uint32_t NextPollTime = 0;  // clock time of the next status poll
    int32_t ScanSpeed = 5;      // 1 to 5

    QString VR5000LastFreqMode = QStringLiteral("145.575f");  // MHz text and mode letter
    QString AutoPowerOff = QStringLiteral("N");  // "Y": power the FRG-100 on at connect, off at release
    QString ClearBuffer = QStringLiteral("N");   // "Y": empty the input before each frame
    bool UseSquelch = true;
    int32_t HangDelay = 4;  // seconds; HangDelayPermanent never resumes
    bool HangDelayOnSignalLoss = true;

    // "Y" or "N". At most one of the three RTS keys is "Y" in memory.
    QString RaiseRTS = QStringLiteral("N");
    QString LinkRTS = QStringLiteral("N");
    QString TXRXcontrolsRTS = QStringLiteral("N");
    QString RaiseDTR = QStringLiteral("N");
    QString ShowMemoryTag = QStringLiteral("N");

    // VR-5000 step codes and tuning steps (10 Hz units) per mode group.
    uint8_t StepLSB = 33, StepUSB = 33, StepCW = 33, StepAM = 3, StepAMN = 67, StepWAM = 99, StepFMN = 20,
            StepWFM = 68;
    Frequency MouseLSB = 2, MouseUSB = 2, MouseCW = 2, MouseAM = 100, MouseAMN = 500, MouseWAM = 900,
              MouseFMN = 1250, MouseWFM = 5000;
    Frequency MouseTuningStep = 20;  // the step VR-5000 drags snap to

    QString ScreenSize = QStringLiteral("Small");  // "None", "Small", "Medium" or "Large"
    QString RescaleFonts = QStringLiteral("Yes");
    QString ScreenType;  // "VGA" (96 dpi) or "8514"

    // Read by the main window's load.
    int32_t MainTop = 10;
    int32_t MainLeft = 10;
    bool LargeGoTo = false;

    bool PrinterAvailable = false;  // a printer was installed at start-up
};

}  // namespace tarvik
