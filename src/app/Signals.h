#pragma once

#include <functional>

class QObject;

namespace tarvik {

// SIGTERM and SIGINT: the first one runs close (on the event loop, never inside
// the signal handler), a second one ends the program at once.
void CloseOnTerminationSignals(QObject* owner, std::function<void()> close);

// A write past the file-size limit of the process fails with "File too large",
// which every writer reports, instead of SIGXFSZ ending the program unsaved.
void SurviveFileSizeLimit();

}  // namespace tarvik
