#pragma once

#include "rig/App.h"

namespace tarvik {

// The application name the earlier program stored this configuration under:
// "Pelmora" and whatever follows the sixth character of AppName ("_HOME").
QString PelmoraAppName(const QString& appName);

// Copies the earlier program's sections "Bands", "Banks", "CurrentValues",
// "Scanner" and "Settings" key by key into this program's store, when that
// program left settings (its key "Band1EncDec"). The loaded bank and the scan
// ranges are then reloaded from the store, with the loader's own messages;
// nothing else is reloaded. Without its settings nothing happens.
void ImportPelmoraSettings(App& app);

}  // namespace tarvik
