#pragma once

#include "rig/App.h"

namespace tarvik {

// "VGA" when the screen runs at 96 pixels per inch (small fonts), "8514" otherwise.
QString GetScreenType(App& app);

}  // namespace tarvik
