#pragma once

#include "rig/App.h"

#include <optional>

namespace tarvik {

// Ends a writer: the store goes to disk now. When that fails the operator is
// told once, so that a change shown on the screen is never silently lost; a
// failure not told yet is named in the box, with its reason.
bool CommitSettings(App& app);

// After the shutdown's last save: a failure not told yet is told in a box, the
// message list being gone with the window.
void TellUnsavedSettings(App& app);

// The file and the reason of a failed save: "<file>: <reason>".
QString WriteFailureText(const SettingsWriteFailure& failure);

// A stored index as a whole number: blanks around it aside, an optional sign and
// digits. Nothing for any other text; a value beyond an int is held at its limit.
std::optional<int> WholeNumber(const QString& text);

}  // namespace tarvik
