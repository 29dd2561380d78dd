#pragma once

#include <QString>

namespace tarvik {

// State of the main window's own procedures and the message list.
struct MainWindowState {
    int TenMinuteCounter = 0;
    bool MemoryGridOpen = false;

    // The message list's text with CR LF line ends; the window shows it.
    QString MessageLog;
    bool MessageListShown = false;
};

}  // namespace tarvik
