#pragma once

#include <QString>

namespace tarvik {

// Screen fitting: the design size, the scale factors and the font face.
struct ScreenState {
    // Taken from the screen by whoever fits a window, just before it scales.
    int TwipsPerPixelX = 15;
    int TwipsPerPixelY = 15;
    // The screen in pixels as the fitting sees it: the main window's fit snaps
    // it to 640, 800 or 1024 by 480, 600 or 768; a tool window's caps it there.
    int ScreenWidthPx = 0;
    int ScreenHeightPx = 0;
    // Set just before each scaling: the window itself is moved and sized too.
    bool ResizeFormItself = false;
    // The screen size the windows are to look as designed on; 0 until the main
    // window's fit has computed it.
    int DesignWidthPx = 0;
    int DesignHeightPx = 0;

    // The main window's own fit: its last factors and the design size it was
    // last scaled to (0 and "" until it has been scaled once).
    float FormScaleX = 1;
    float FormScaleY = 1;
    int LastDesignWidthPx = 0;
    int LastDesignHeightPx = 0;
    QString LastScreenSize;

    // The system menu font's face, given to the controls when fonts are rescaled.
    QString MenuFontName;
};

}  // namespace tarvik
