#pragma once

#include "rig/App.h"

#include <optional>

namespace tarvik {

// Ends a writer: the store goes to disk now. When that fails the operator is
// told once, so that a change shown on the screen is never silently lost.
bool CommitSettings(App& app);

// The file and the reason of a failed save: "<file>: <reason>".
QString WriteFailureText(const SettingsWriteFailure& failure);

// A stored index as a whole number: blanks around it aside, an optional sign and
// digits. Nothing for any other text; a value beyond an int is held at its limit.
std::optional<int> WholeNumber(const QString& text);

}  // namespace tarvik
