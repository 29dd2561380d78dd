#pragma once

#include "rig/App.h"

namespace tarvik {

// Appends a line to the message list and shows it.
void AddMessage(App& app, const QString& text);

}  // namespace tarvik
