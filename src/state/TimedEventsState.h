#pragma once

#include <QList>
#include <QStringList>

namespace tarvik {

// The timed events read from "TimedEvents.txt", in file order.
struct TimedEventsState {
    QStringList TimedPresetText;  // label, frequency and mode joined by blanks: the combo's text
    QStringList TimedPresetFreq;  // with the locale's decimal mark
    QStringList TimedPresetMode;
    int TimedPresetMax = -1;

    QStringList TimedShellTime;  // HHMM
    QStringList TimedShellCommand;
    QList<bool> TimedShellDone;  // started in the current minute
    int TimedShellMax = -1;

    bool TimedEventsActive = false;
};

}  // namespace tarvik
