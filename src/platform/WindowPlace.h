#pragma once

#include "platform/Desktop.h"
#include "platform/FormShape.h"

#include <QList>
#include <QRect>

namespace tarvik {

// Places of windows on the screens, all in pixels with frames included.

// The screen that shows most of a window; when none shows any of it, the one
// nearest to it. An empty rectangle without screens.
QRect NearestScreen(const QRect& window, const QList<QRect>& screens);
// The window moved as little as it takes to lie within the screen; one larger
// than the screen keeps its top left corner in view.
QRect MovedInside(const QRect& window, const QRect& screen);
// The window centred over its owner, within the screen that shows most of the owner.
QRect CentredOver(const QRect& window, const QRect& owner, const QList<QRect>& screens);
// A stored place as it is while a screen shows any of it; otherwise moved onto
// the nearest screen, so that a window is never lost off every screen.
QRect OnSomeScreen(const QRect& window, const QList<QRect>& screens);

// A window whose place nothing else fixes opens centred over its owner, the main
// window; without an owner it stays where it is.
void CentreOver(FormShape& window, const FormShape* owner, ScreenInfo& screen);

}  // namespace tarvik
