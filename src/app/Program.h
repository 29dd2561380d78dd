#pragma once

class QApplication;

namespace tarvik {

// Builds the services and the state, shows the main window and runs the event
// loop; returns the program's exit code.
int RunProgram(QApplication& qapp);

}  // namespace tarvik
