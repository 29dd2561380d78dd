#pragma once

#include "platform/FormShape.h"
#include "rig/App.h"

namespace tarvik {

// A fitted window's own factors; 1 when it is not fitted.
struct FormScale {
    float x = 1;
    float y = 1;
};

// Fits the main window to the screen-size choice and the real screen. May end
// the program with its own message when the screen is too small, and ends it
// after any run-time error of its own; false then.
bool SetScreenSize(App& app);

// The fit a tool window runs when it loads: scales it by the real screen width
// (at most 1024) over the main window's design width, even at factor 1 so that
// fonts still change. Nothing is scaled while "ScreenSize" is "None" or the
// design width has never been computed.
FormScale FitToolWindow(App& app, FormShape& window);

// Multiplies the position and size of every control of the window by the
// factors (x for left and width, y for top and height; a combo box keeps its
// height), and the window's own while ResizeFormItself is set; with
// "RescaleFonts" "Yes" also font sizes by the mean factor and faces to the menu
// font. The main window's S-meter scale keeps "Courier New" after every call.
void ScaleFormControls(App& app, float x, float y, FormShape& window);

}  // namespace tarvik
