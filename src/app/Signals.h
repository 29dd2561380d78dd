#pragma once

#include <functional>

class QObject;

namespace tarvik {

// SIGTERM and SIGINT: the first one runs close (on the event loop, never inside
// the signal handler), a second one ends the program at once.
void CloseOnTerminationSignals(QObject* owner, std::function<void()> close);

}  // namespace tarvik
