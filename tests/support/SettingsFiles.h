#pragma once

#include <QString>

namespace tarvik::test {

// The settings file of a program in use, about 11 KB, as QSettings writes it:
// the options (the data folder homeDir, an FT-817 on port 5, not connecting at
// start), the thirteen band presets, six named banks and twenty scan ranges.
void WriteSettingsInUse(const QString& path, const QString& homeDir);

}  // namespace tarvik::test
