#pragma once

#include "rig/App.h"

namespace tarvik {

// The maker's web page shown in the About box. Built in, so that no setting can
// make the link open a local file or start a program.
inline constexpr char kMakerAddress[] = "https://tarvik.example.org/";

// Opens a web address in the desktop's browser: only http and https addresses,
// and never through a shell. Anything else, and a failed launch, is ignored.
void HyperJump(App& app, const QString& address);

// The About box's link: opens the maker's page, every click again.
void lblLink_Click(App& app);
// The Help menu's "About" entry: shows the About box modally.
void mnuAbout_Click(App& app);

}  // namespace tarvik
