#pragma once

#include "rig/App.h"

#include <QRect>

namespace tarvik {

// The message list window frmErrorList: messages reported outside message boxes.
// Its text is st.main.MessageLog, each line ending in CR LF; the window shows it.

// Appends a line. A closed window is opened first and its old text dropped; a
// text past 64000 characters is dropped before the line is added.
void AddMessage(App& app, const QString& text);

// The window's load and unload procedures.
void frmErrorList_Load(App& app);
void frmErrorList_Unload(App& app);
void cmdClearMessages_Click(App& app);
// Adds a dated note and puts the whole list, note included, on the clipboard.
void cmdCopyToClipboard_Click(App& app);

// Where the window's controls go for a window of the given outer size and inner
// height, in pixels; no size below 0.
struct MessageListGeometry {
    QRect txtErrors;
    int buttonsTop = 0;  // the three buttons
    int closeLeft = 0;   // cmdClose follows the right edge
};
MessageListGeometry MessageListLayout(int outerWidth, int outerHeight, int innerHeight);
// The lowest outer height the window may take.
inline constexpr int kMessageListMinHeight = 133;

// Where the window's outer top left goes so that it lies beside a window (the
// modal one that is open) and on the screen's free area: to its right, else
// to its left, below, above; where none has room, on the side with the most,
// kept on the screen.
QPoint MessageListBeside(const QRect& window, const QSize& list, const QRect& screen);

}  // namespace tarvik
