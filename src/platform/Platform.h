#pragma once

#include "platform/AudioInput.h"
#include "platform/Desktop.h"
#include "platform/EventPump.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"

namespace tarvik {

// Everything the program does to the outside world, in one place; the program
// fills it with the Qt implementations, tests with fakes.
struct Platform {
    SerialPort* cat = nullptr;
    SerialPort* ptt = nullptr;
    PortCatalogue* ports = nullptr;
    SettingsStore* store = nullptr;
    EventPump* pump = nullptr;
    Clock* clock = nullptr;
    Prompter* prompter = nullptr;
    FileDialogs* files = nullptr;
    Clipboard* clipboard = nullptr;
    Launcher* launcher = nullptr;
    ScreenInfo* screen = nullptr;
    PointerState* pointer = nullptr;
    Printer* printer = nullptr;
    AudioInput* audio = nullptr;
    AudioOutput* audioOut = nullptr;
};

}  // namespace tarvik
