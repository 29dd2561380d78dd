/*
 * Turns the command line into the name settings are stored under, or into a refusal, upper-casing
 * the whole line before it looks for the prefix, so lower-case input matches too.
 */
#include "rig/AppName.h"

namespace tarvik {

namespace {

bool AllowedInName(QChar c)
{
    return c.isLetter() || c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char('_') ||
           c == QLatin1Char('-') || c == QLatin1Char('.');
}

}  // namespace

AppNameResult AppNameFromCommandLine(const QString& commandLine)
{
    const QString line = commandLine.trimmed().toUpper();
    const QLatin1String prefix("/CONFIG=");
    if (!line.startsWith(prefix))
        return {QStringLiteral("TARVIK"), {}};
    const QString name = line.mid(prefix.size()).trimmed();
    // An empty name passes this loop: "/CONFIG=" alone gives "TARVIK_".
    for (QChar c : name) {
        if (!AllowedInName(c))
            return {{},
                    QStringLiteral("Invalid configuration name: use letters, digits, blanks and _ - . only")};
    }
    return {QStringLiteral("TARVIK_") + name, {}};
}

}  // namespace tarvik
