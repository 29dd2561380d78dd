/*
 * Keeps the text of the message list and works out where its window and controls go. AddMessage is
 * the way in for new lines: it opens the window if needed, limits the text and reports the
 * addition through app.up. The load and unload procedures keep the flag by which it knows whether
 * the window is open. The layout functions use only their arguments, so they need no window.
 */
#include "mainwindow/MessageList.h"

#include "mainwindow/Version.h"
#include "platform/WindowPlace.h"

#include <QLocale>

namespace tarvik {

namespace {

constexpr int kMaxMessageLog = 64000;
const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

void AddMessage(App& app, const QString& text)
{
    auto& m = app.st.main;
    if (!m.MessageListShown) {
        // Sets the shown flag before the window is opened, so a message added during the opening
        // does not open it a second time.
        frmErrorList_Load(app);
        app.up.ShowMessageList();
        m.MessageLog.clear();
    }
    // Tested before the line is added, so the log can pass the limit by one message; at exactly
    // 64000 it is still kept.
    if (m.MessageLog.size() > kMaxMessageLog)
        m.MessageLog.clear();
    m.MessageLog += text + kCrLf;
    app.up.MessageAdded();
}

void frmErrorList_Load(App& app)
{
    app.st.main.MessageListShown = true;
}

void frmErrorList_Unload(App& app)
{
    app.st.main.MessageListShown = false;
}

void cmdClearMessages_Click(App& app)
{
    app.st.main.MessageLog.clear();
}

void cmdCopyToClipboard_Click(App& app)
{
    const QDateTime now = app.pf.clock->LocalNow();
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Removing the zone can leave a blank at the end, which trimmed() takes off below: "h:mm:ss AP
    // t" ends as "h:mm:ss AP".
    timeFormat.remove(QLatin1Char('t'));  // the time of day without its zone
    const QString note = QStringLiteral("Copied to Clipboard ") +
                         locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                         now.time().toString(timeFormat.trimmed()) + QLatin1Char(' ') + app.st.app.Title +
                         QStringLiteral(" V") + VersionNumbers() + kCrLf;
    // Added before the copy so that the clipboard text includes it.
    AddMessage(app, note);
    app.pf.clipboard->SetText(app.st.main.MessageLog);
}

MessageListGeometry MessageListLayout(int outerWidth, int outerHeight, int innerHeight)
{
    // The design margins: the text box leaves 18 px at the right and 67 px below
    // it; the buttons sit 27 px above the bottom, Close 77 px from the right.
    MessageListGeometry g;
    // An outer size of 540 by 210 with an inner height of 177 gives a text box of 522 by 143,
    // buttons at 150 and Close at 463.
    g.txtErrors = QRect(4, 4, qMax(0, outerWidth - 18), qMax(0, outerHeight - 67));
    g.buttonsTop = qMax(0, innerHeight - 27);
    g.closeLeft = qMax(0, outerWidth - 77);
    return g;
}

QPoint MessageListBeside(const QRect& window, const QSize& list, const QRect& screen)
{
    // Each place is kept on the screen.
    auto at = [&](int x, int y) { return MovedInside(QRect(QPoint(x, y), list), screen).topLeft(); };
    // QRect::right() is the last pixel inside, so the difference is the free width: 1919 - 999
    // leaves 920 px.
    const int right = screen.right() - window.right();
    const int left = window.left() - screen.left();
    const int below = screen.bottom() - window.bottom();
    const int above = window.top() - screen.top();
    if (right >= list.width())
        return at(window.right() + 1, window.top());
    if (left >= list.width())
        return at(window.left() - list.width(), window.top());
    if (below >= list.height())
        return at(window.left(), window.bottom() + 1);
    if (above >= list.height())
        return at(window.left(), window.top() - list.height());
    // No side has room: it overlaps the window, and is raised above it.
    const int most = qMax(qMax(right, left), qMax(below, above));
    // Equal room is settled in the order right, left, below, above.
    if (most == right)
        return at(window.right() + 1, window.top());
    if (most == left)
        return at(window.left() - list.width(), window.top());
    if (most == below)
        return at(window.left(), window.bottom() + 1);
    return at(window.left(), window.top() - list.height());
}

}  // namespace tarvik
