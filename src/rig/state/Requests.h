#pragma once

namespace tarvik {

// Request flags raised by handlers and served by the poll tick, and the busy
// flags that make handlers refuse new work.
struct Requests {
    bool Transmitting = false;
    bool SpectrumRunning = false;
    bool Scanning = false;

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
};

}  // namespace tarvik
