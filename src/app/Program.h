#pragma once

#include <QStringList>
#include <functional>

class QApplication;

namespace tarvik {

class FileDialogs;
class Form1Window;
class Printer;
class Prompter;
class ScreenInfo;
struct App;

// What a test puts in place of the program's own desktop parts, so that no real
// box or folder picker opens; and a look at the window once it is shown.
struct ProgramParts {
    FileDialogs* files = nullptr;
    Prompter* prompter = nullptr;
    ScreenInfo* screen = nullptr;
    std::function<void(Form1Window&, App&)> shown;
    Printer* printer = nullptr;
};

// Builds the services and the state, runs the start-up, shows the main window
// and runs the event loop; returns the program's exit code: 0 after a normal
// shutdown, 1 when a failure ended it.
int RunProgram(QApplication& qapp, const QStringList& arguments, const ProgramParts& parts = {});

}  // namespace tarvik
