#pragma once

#include "rig/App.h"

namespace tarvik {

// The face name of the system menu font; "" when it cannot be read.
QString GetMenuFontName(App& app);

// The folder picker: the chosen folder's full path, or "" when cancelled.
QString BrowseForFolder(App& app, const QString& title);

}  // namespace tarvik
