#include "mainwindow/MessageList.h"

#include "mainwindow/Version.h"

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
        frmErrorList_Load(app);
        app.up.ShowMessageList();
        m.MessageLog.clear();
    }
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
    timeFormat.remove(QLatin1Char('t'));  // the time of day without its zone
    const QString note = QStringLiteral("Copied to Clipboard ") +
                         locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                         now.time().toString(timeFormat.trimmed()) + QLatin1Char(' ') + app.st.app.Title +
                         QStringLiteral(" V") + VersionNumbers() + kCrLf;
    AddMessage(app, note);
    app.pf.clipboard->SetText(app.st.main.MessageLog);
}

MessageListGeometry MessageListLayout(int outerWidth, int outerHeight, int innerHeight)
{
    // The design margins: the text box leaves 18 px at the right and 67 px below
    // it; the buttons sit 27 px above the bottom, Close 77 px from the right.
    MessageListGeometry g;
    g.txtErrors = QRect(4, 4, qMax(0, outerWidth - 18), qMax(0, outerHeight - 67));
    g.buttonsTop = qMax(0, innerHeight - 27);
    g.closeLeft = qMax(0, outerWidth - 77);
    return g;
}

QPoint MessageListBeside(const QRect& window, const QSize& list, const QRect& screen)
{
    auto along = [](int from, int length, int low, int high) {
        return qMax(low, qMin(from, high - length + 1));
    };
    const int y = along(window.top(), list.height(), screen.top(), screen.bottom());
    const int x = along(window.left(), list.width(), screen.left(), screen.right());
    const int right = screen.right() - window.right();
    const int left = window.left() - screen.left();
    const int below = screen.bottom() - window.bottom();
    const int above = window.top() - screen.top();
    if (right >= list.width())
        return {window.right() + 1, y};
    if (left >= list.width())
        return {window.left() - list.width(), y};
    if (below >= list.height())
        return {x, window.bottom() + 1};
    if (above >= list.height())
        return {x, window.top() - list.height()};
    // No side has room: it overlaps the window, and is raised above it.
    const int most = qMax(qMax(right, left), qMax(below, above));
    if (most == right)
        return {along(window.right() + 1, list.width(), screen.left(), screen.right()), y};
    if (most == left)
        return {along(window.left() - list.width(), list.width(), screen.left(), screen.right()), y};
    if (most == below)
        return {x, along(window.bottom() + 1, list.height(), screen.top(), screen.bottom())};
    return {x, along(window.top() - list.height(), list.height(), screen.top(), screen.bottom())};
}

}  // namespace tarvik
