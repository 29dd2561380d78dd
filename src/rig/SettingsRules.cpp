/*
 * Rules that turn stored or locale text into values the program can run with; unrecognised input
 * gets a fixed fallback instead of an error.
 */
#include "rig/SettingsRules.h"

#include <QLocale>
#include <QStringList>

namespace tarvik {

int PollIntervalMs(int32_t talkFreq)
{
    const int32_t speed = talkFreq >= 1 && talkFreq <= 5 ? talkFreq : 5;
    // Speed 1 gives 130 ms and speed 5 gives 26 ms.
    return (6 - speed) * 26;
}

QString CommSpeedForPort(const QString& stored)
{
    QStringList fields = stored.split(QLatin1Char(','));
    const QString baud = fields.value(0).trimmed();
    // An empty baud field must start as false, since the loop would not run and would leave it
    // true.
    bool numeric = !baud.isEmpty();
    for (QChar c : baud)
        numeric = numeric && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (fields.size() != 4 || !numeric)
        return QStringLiteral("4800,N,8,2");
    // "9600,E,7,1" becomes "9600,E,7,2".
    fields[3] = QStringLiteral("2");
    return fields.join(QLatin1Char(','));
}

QString DelayKeyPrefix(const QString& rigType)
{
    static const char* const kPrefixes[][2] = {
        {"FRG100", "FRG100"}, {"VR5000", "VR5000"}, {"FT450", "FT450"},       {"FT817", "FT817"},
        {"FT817ND", "FT817"}, {"FT897", "FT897"},   {"FT897D", "FT897"},      {"FT857", "FT857"},
        {"FT857D", "FT857"},  {"FT847", "FT847"},   {"FT1000MP", "FT1000MP"}, {"FT920", "FT920"},
    };
    for (const auto& row : kPrefixes) {
        // The match is exact and case-sensitive, so a new model needs its own row even when it
        // shares a prefix.
        if (rigType == QLatin1String(row[0]))
            return QString::fromLatin1(row[1]);
    }
    return {};
}

QChar ProbeDecimalSeparator()
{
    // With one digit before the mark, the mark is at index 1: "1,1" gives ",".
    const QString shown = QLocale().toString(1.1, 'f', 1);
    return shown.size() > 1 && shown[1] == QLatin1Char(',') ? QLatin1Char(',') : QLatin1Char('.');
}

}  // namespace tarvik
