#pragma once

#include <functional>

class QObject;

namespace tarvik {

// SIGTERM and SIGINT. The first one runs close on the event loop, never inside
// the signal handler. A second one ends the program with 128 + its number: at
// once when no port to the radio is open (see SetRadioHeld); otherwise release
// runs on the event loop first, and the program ends when it returns, or
// kReleaseDeadlineMs after the signal when the loop does not get to it or it
// does not finish in time. A third one ends the program at once.
void CloseOnTerminationSignals(QObject* owner, std::function<void()> close, std::function<void()> release);
inline constexpr int kReleaseDeadlineMs = 900;

// Whether a port to the radio is open, so that a second signal still owes the
// radio its release. Safe to call at any time; the signal handler reads it.
void SetRadioHeld(bool held);

// A write past the file-size limit of the process fails with "File too large",
// which every writer reports, instead of SIGXFSZ ending the program unsaved.
void SurviveFileSizeLimit();

}  // namespace tarvik
