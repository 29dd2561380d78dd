#pragma once

class QWindow;

namespace tarvik {

// Asks an X window manager to keep a window above all others, or to stack it
// as usual again (_NET_WM_STATE_ABOVE): a shown window through the window
// manager, a hidden one in the state it will be shown with. Qt's own flag for
// this makes the window anew at its next showing, in another place; this
// leaves the window as it is. Does nothing off X.
void KeepAboveOthers(QWindow& window, bool above);

// Tells an X window manager again which window a shown window belongs to
// (WM_TRANSIENT_FOR): its transient parent, or none. Qt tells it only when it
// shows a window. Does nothing off X or for a window not shown.
void TellTransientParent(QWindow& window);

}  // namespace tarvik
