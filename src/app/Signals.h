#pragma once

#include <functional>

class QObject;

namespace tarvik {

// SIGTERM and SIGINT. The first one runs close on the event loop, never inside
// the signal handler. A second one ends the program with 128 + its number: at
// once when no port to the radio is open (see SetRadioPorts); otherwise release
// runs first, on the event loop or in a wait for the line (ServeSecondSignal),
// and the program ends when it returns, or kReleaseDeadlineMs after the signal
// when nothing gets to it or it does not finish in time. A third one ends the
// program at once.
void CloseOnTerminationSignals(QObject* owner, std::function<void()> close, std::function<void()> release);
inline constexpr int kReleaseDeadlineMs = 900;

// The descriptors of the CAT and extra PTT ports while open, -1 for a port
// that is not: while one is open a second signal still owes the radio its
// release, and an end that cannot wait for it drops what the port still holds
// for the line, so that the system's close does not wait for a line that does
// not move. Safe to call at any time; the signal handlers read them.
void SetRadioPorts(int cat, int ptt);

// Once a second signal has come, runs the release (once) and ends the program
// with 128 + that signal; before that, does nothing. For the waits that serve
// no events (a send waiting for the line), so that the release runs there
// instead of after them. Without a release to run (its owner gone) it ends
// the program at once.
void ServeSecondSignal();

// The program's exit code: code, or 128 + the second signal once one has come,
// whatever the close did meanwhile. For the end of main(), once the ports are
// closed: a signal after that ends the program itself.
int ExitCode(int code);

// A write past the file-size limit of the process fails with "File too large",
// which every writer reports, instead of SIGXFSZ ending the program unsaved.
void SurviveFileSizeLimit();

}  // namespace tarvik
