#pragma once

#include <QString>

namespace tarvik {

// The application name that the settings (and a configuration's grid file)
// are stored under, or the message that refuses the configuration name.
struct AppNameResult {
    QString appName;  // "" when refused
    QString error;    // "" when accepted
};

// "TARVIK"; with "/CONFIG=name" first on the command line, "TARVIK_" and the
// name, upper-cased and trimmed. Only letters, digits, blanks, "_", "-" and
// "." may form a name, so that it can never lead out of the settings folder.
AppNameResult AppNameFromCommandLine(const QString& commandLine);

}  // namespace tarvik
