/*
 * Reads the four comma-separated fields in turn and gives nothing at the first bad one, so a
 * caller never gets a half-filled result.
 */
#include "platform/LineSettings.h"

#include <QStringList>

namespace tarvik {

std::optional<LineSettings> ParseLineSettings(const QString& text)
{
    const QStringList f = text.split(QLatin1Char(','));
    if (f.size() != 4)
        return std::nullopt;
    LineSettings s;
    bool ok = false;
    s.baud = f[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        return std::nullopt;
    const QString p = f[1].trimmed().toUpper();
    // The length is tested too, since contains() alone would accept an empty field or a run such
    // as "NE".
    if (p.size() != 1 || !QStringLiteral("NEOMS").contains(p))
        return std::nullopt;
    s.parity = p[0].toLatin1();
    s.dataBits = f[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8)
        return std::nullopt;
    s.stopBits = f[3].trimmed().toInt(&ok);
    if (!ok || (s.stopBits != 1 && s.stopBits != 2))
        return std::nullopt;
    return s;
}

}  // namespace tarvik
