#pragma once

namespace tarvik {

// Request flags raised by handlers and served by the poll tick, and the busy
// flags that make handlers refuse new work.
struct Requests {
    bool Transmitting = false;
    bool SpectrumRunning = false;
    bool Scanning = false;
    bool SpectrumPaused = false;  // a running sweep is paused

    bool SettingsRequested = false;
    bool ScreenSizeChanged = false;
    bool PendingOpenConverter = false;
    bool PendingGoTo = false;
    bool PendingModeChange = false;
    bool PendingPttOn = false;
    bool PendingPttOff = false;
    bool PendingXBand = false;
    bool PendingOpenRecorder = false;

    // A tick is running; a tick entered meanwhile returns at once.
    bool InTick = false;
    // The On/Off box is reading back after a connect; ticks return at once.
    bool ConnectReadBack = false;
    // A close arrived while a tick or an exchange ran; carried out afterwards.
    bool CloseRequested = false;

    // Index of the mode button whose mode PendingModeChange sends.
    int RequestedModeIndex = 0;

    // The rest of the poll tick's order table (see PollRows), in its order.
    bool PendingMetersToggle = false;
    bool PendingDspToggle = false;
    bool PendingFT920Tuner = false;
    bool PendingFT920StartTune = false;
    bool PendingFT817Agc = false;
    bool PendingFT1000MPFilter82 = false;
    bool PendingFT1000MPFilter455 = false;
    bool PendingVfoToggle = false;
    bool PendingSplit = false;
    bool PendingProcessor = false;
    bool PendingFT450Tune = false;
    bool PendingFT450Tuner = false;
    bool PendingFT450Att = false;
    bool PendingFT450Agc = false;
    bool PendingFT450Ipo = false;
    bool PendingFT450SqlRfGain = false;
    bool PendingFT450VfoMemory = false;
    bool PendingNoiseBlanker = false;
    bool PendingFT450NoiseReduction = false;
    bool PendingFT450Notch = false;
    bool PendingFT450NrLevel = false;
    bool PendingFT450AfGain = false;
    bool PendingFT450RfGain = false;
    bool PendingFT450NotchFreq = false;
    bool PendingFT450Width = false;
    bool PendingFT450Contour = false;
    bool PendingFT450ContourFreq = false;
    bool PendingDnf = false;
    bool PendingDnr = false;
    bool PendingDbf = false;
    bool PendingLock = false;
    bool PendingFast = false;
    bool PendingVfoEqual = false;
    bool PendingVfoBOff = false;

    // Served outside the table: by the sweep start and the status poll.
    bool PendingSpectrumStart = false;
    bool UpdateNowRequested = false;  // one status poll although polling is off
    bool MhzPlusRequested = false;
    bool MhzMinusRequested = false;
    // An arrow key or the scroll bar is tuning: no status poll meanwhile.
    bool KeyTuningActive = false;

    // chkOnOff_Click is running: the operator cannot change the box meanwhile.
    bool OnOffClickRunning = false;
    // The poll timer was asked to start during a tick; it starts when the tick ends.
    bool PollTimerStartWanted = false;

    // What the panel buttons store for the actions their requests run.
    int FT450AgcIndex = 0;      // lbl450AGC clicked: 0 to 3
    int FT450ContourLevel = 0;  // lblContour clicked: 1 to 5; 0, the heading, sends nothing
    int FT450ContourFreq = 0;   // lblContourFreq chosen: 1 to 5
    int FT1000MPFilter455Index = 0;
    int FT1000MPFilter82Index = 0;
    int FT817AgcChoice = 0;  // optFT817AGC: 0 Auto, 1 Fast, 2 Slow, 3 Off
};

}  // namespace tarvik
