#pragma once

#include <QString>

namespace tarvik {

// The program's own life: its name in the store, its caption, how it ends.
struct AppState {
    QString AppName = QStringLiteral("TARVIK");
    QString CommandLine;  // upper-cased and trimmed
    QString VersionText;  // "V1.0.0"
    QString HelpFile;

    // Locale separators found at start-up.
    QChar DecimalSeparator = QLatin1Char('.');
    QChar OtherDecimalChar = QLatin1Char(',');
    QChar CsvSeparator = QLatin1Char(',');

    // Set when the program must end; the event loop is left as soon as the
    // code that asked for it has returned.
    bool EndRequested = false;
    int ExitCode = 0;
    // Shutdown has run: nothing is sent to the radio or written after it.
    bool ShutDown = false;
    // The program's title, shown on its message boxes.
    QString Title = QStringLiteral("TARVIK");
    // The shutdown steps are running: a close that arrives meanwhile changes nothing.
    bool Closing = false;
    // The main window's load procedure is running: a close waits until it is done.
    bool Loading = false;
};

}  // namespace tarvik
