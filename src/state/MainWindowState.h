#pragma once

#include "platform/Control.h"

#include <QString>
#include <cstdint>

namespace tarvik {

// State of the main window's own procedures and the message list.
struct MainWindowState {
    int TenMinuteCounter = 0;
    // The clock's reading when the ten minutes began: late clock ticks (a poll
    // holding the event loop) must not stretch them.
    uint32_t TenMinuteStartMs = 0;
    int LastVScrollValue = 0;    // the tuning scroll bar's value last seen
    int GridTuningStep = 2;      // 10 Hz units of the step grid's row
    bool VScrollTuning = false;  // the scroll bar stepped: the next GoTo keeps shift, offset and tone
    bool MemoryGridOpen = false;

    // The message list's text with CR LF line ends; the window shows it.
    QString MessageLog;
    bool MessageListShown = false;

    // The meters window is shown (the FT-920 read-back then reads VFO B too).
    bool MetersWindowShown = false;
    // The FT-450 DSP panel's VFO or memory label, set whether or not it is shown.
    Ctl lbl450Mode = [] {
        Ctl c;
        c.caption = QStringLiteral("Mode");
        c.toolTip = QStringLiteral(" Current operating mode ");
        return c;
    }();

    // The DSP panel is shown, and on which side of the main window the panels dock.
    bool DspPanelShown = false;
    bool DspPanelDockedLeft = false;
    bool MetersDockedLeft = false;
    // The status poll's error box was shown; again only after a clean poll.
    bool StatusPollErrorShown = false;
    // The spectrum frame's top and the window's size before "Spectrum display
    // only", in twips.
    int SavedSpectrumTop = 0;
    int SavedMainWidth = 0;
    int SavedMainHeight = 0;
};

}  // namespace tarvik
