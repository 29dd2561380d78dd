/*
 * Shows the message log in a window that stays usable beside modal dialogs. A stack of modal
 * windows decides which window owns the list and where it is placed, with the main window as owner
 * when the stack is empty. While the list is open, a timer drops closed modals from the stack,
 * corrects the position and paints new text. Focus changes decide whether the list is kept above
 * other windows. Closing stops the timer and clears the shown flag, so the next message opens the
 * list again.
 */
#include "mainwindow/MessageListWindow.h"

#include "mainwindow/MessageList.h"
#include "platform/qt/WindowStacking.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

namespace tarvik {

namespace {

constexpr int kPaintMs = 50;
// Half a second: a window manager frames a new window in that time.
constexpr int kSettlingTicks = 10;

}  // namespace

// A dialog: the kind of window whose owner the window system is told.
MessageListWindow::MessageListWindow(App& app, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Dialog), app_(app), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("frmErrorList"));
    // Messages come from the poll and from file loads: the keyboard stays where the operator works.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Messages"));
    txtErrors_ = new QPlainTextEdit(this);
    txtErrors_->setObjectName(QStringLiteral("txtErrors"));
    txtErrors_->setReadOnly(true);
    txtErrors_->setGeometry(4, 4, 525, 137);
    cmdClearMessages_ = new QPushButton(QStringLiteral("Clear messages"), this);
    cmdClearMessages_->setObjectName(QStringLiteral("cmdClearMessages"));
    cmdClearMessages_->setGeometry(10, 148, 131, 23);
    cmdCopyToClipboard_ = new QPushButton(QStringLiteral("Copy to clipboard"), this);
    cmdCopyToClipboard_->setObjectName(QStringLiteral("cmdCopyToClipboard"));
    cmdCopyToClipboard_->setGeometry(160, 148, 127, 23);
    cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setGeometry(464, 150, 63, 23);
    resize(534, 177);

    connect(cmdClearMessages_, &QPushButton::clicked, this, [this] { Run(cmdClearMessages_Click); });
    connect(cmdCopyToClipboard_, &QPushButton::clicked, this, [this] { Run(cmdCopyToClipboard_Click); });
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    painter_.setInterval(kPaintMs);
    connect(&painter_, &QTimer::timeout, this, [this] {
        // Messages are not painted as they arrive; the timer picks them up within about 50 ms.
        FollowModals();
        Paint();
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MessageListWindow::FollowFocus);
}

void MessageListWindow::Open()
{
    move(0, 0);
    // Entries from an earlier showing no longer count; the stack starts again from the modal
    // active now.
    modals_.clear();
    Paint();
    QWidget* modal = QApplication::activeModalWidget();
    // Without a native window the modal cannot be made the owner, so the list then opens at the
    // top left.
    if (modal && modal->windowHandle()) {
        modals_.push_back(modal);
        move(BesideModal());
        settling_ = kSettlingTicks;
    }
    BelongTo(Owner());
    show();
    raise();
    FollowFocus();
    painter_.start();
}

void MessageListWindow::StayBeside(QWidget* modal)
{
    if (!modal || !modal->windowHandle() || !isVisible())
        return;
    // A modal already on top is only raised over, so repeated calls neither stack it twice nor
    // move the list back from where the operator put it.
    if (modals_.empty() || modals_.back() != modal) {
        modals_.push_back(modal);
        // A window the modal one owns is not blocked by it.
        BelongTo(modal);
        move(BesideModal());
        settling_ = kSettlingTicks;
    }
    raise();
}

void MessageListWindow::FollowOwner()
{
    BelongTo(Owner());
}

QWidget* MessageListWindow::Owner() const
{
    // The innermost modal comes first, since it blocks windows that it does not own. The result is
    // null when the main window is hidden or gone.
    if (!modals_.empty())
        return modals_.back();
    return mainWindow_ && mainWindow_->isVisible() ? mainWindow_.data() : nullptr;
}

void MessageListWindow::BelongTo(QWidget* owner)
{
    // Makes the native window now, because windowHandle() would be null before the first show.
    create();
    QWindow* parent = owner ? owner->windowHandle() : nullptr;
    QWindow* own = windowHandle();
    if (!own || own->transientParent() == parent)
        return;
    own->setTransientParent(parent);
    // Not hidden and shown again: a window withdrawn must not be shown again
    // before the window manager has let it go, and it would blink.
    TellTransientParent(*own);
    // Being kept above depends on the owner, so it is worked out again after each change.
    FollowFocus();
}

void MessageListWindow::FollowFocus()
{
    QWindow* own = windowHandle();
    const QWidget* owner = modals_.empty() ? nullptr : modals_.back().data();
    const QWindow* focus = QGuiApplication::focusWindow();
    // True only while the list belongs to the top modal and one of those two has the focus. When
    // the operator changes to another program the list no longer covers it.
    const bool above = own && isVisible() && owner && owner->windowHandle() == own->transientParent() &&
                       (focus == own->transientParent() || focus == own);
    // The last state is remembered so that the window manager is told only of changes.
    if (above == above_)
        return;
    above_ = above;
    KeepAboveOthers(*own, above);
}

void MessageListWindow::hideEvent(QHideEvent* event)
{
    // Shown again, it is not above others until it is asked for; the window
    // manager may not yet have dropped that from the window's state. One
    // minimised keeps it.
    if (!event->spontaneous() && windowHandle()) {
        above_ = false;
        KeepAboveOthers(*windowHandle(), false);
    }
    QWidget::hideEvent(event);
}

QPoint MessageListWindow::BesideModal() const
{
    // Callers must make sure that the stack is not empty and its top still exists. With no screen
    // known, the modal's own frame serves as the area, and the list is placed over it.
    const QWidget* modal = modals_.back();
    const QScreen* screen = modal->screen();
    return MessageListBeside(modal->frameGeometry(), frameGeometry().size(),
                             screen ? screen->availableGeometry() : modal->frameGeometry());
}

void MessageListWindow::FollowModals()
{
    QWidget* active = QApplication::activeModalWidget();
    bool closed = false;
    // Destroyed windows read as null and are dropped like hidden ones. Several may have closed
    // since the last tick.
    while (!modals_.empty() && (!modals_.back() || !modals_.back()->isVisible())) {
        modals_.pop_back();
        closed = true;
    }
    if (closed && !modals_.empty()) {
        QWidget* under = modals_.back();
        // Taken off because StayBeside acts in full only on a window that is not on top. With A
        // below B, closing B removes both, and StayBeside puts A back, makes it the owner and
        // moves the list beside it.
        modals_.pop_back();
        StayBeside(under);
    } else if (closed) {
        // No modal is left, so the list goes back to the main window but keeps its place on the
        // screen.
        BelongTo(Owner());
        raise();
    } else if (!modals_.empty() && active == modals_.back() && lastActive_ != active) {
        // A box over that window has closed; the window manager may have put the list below others.
        raise();
    }
    // Remembered for the next tick, so the raise above happens once when a modal becomes active
    // again and not every 50 ms.
    lastActive_ = active;
    if (!modals_.empty() && settling_ > 0) {
        // The frame added by the window manager changes the outer size, and with it the right
        // place. Once the ticks run out, the operator can move the list freely.
        --settling_;
        if (frameGeometry().topLeft() != BesideModal())
            move(BesideModal());
    }
}

void MessageListWindow::Run(void (*procedure)(App&))
{
    procedure(app_);
    // Paints at once, so a click shows its effect without waiting for the timer.
    Paint();
}

void MessageListWindow::Paint()
{
    const QString& text = app_.st.main.MessageLog;
    if (text == painted_)
        return;
    // Text that only grew is appended: after "a\r\n", a log of "a\r\nb\r\n" inserts just "b\n". A
    // log that was cleared no longer starts with the painted text and is set afresh.
    if (!painted_.isEmpty() && text.startsWith(painted_)) {
        QString tail = text.mid(painted_.size());
        tail.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTextCursor end = txtErrors_->textCursor();
        end.movePosition(QTextCursor::End);
        end.insertText(tail);
    } else {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        txtErrors_->setPlainText(shown);
    }
    // Kept with its CR LF endings, because it is compared with the log and not with what the text
    // box holds.
    painted_ = text;
    txtErrors_->moveCursor(QTextCursor::End);
    txtErrors_->verticalScrollBar()->setValue(txtErrors_->verticalScrollBar()->maximum());
}

void MessageListWindow::closeEvent(QCloseEvent* event)
{
    painter_.stop();
    frmErrorList_Unload(app_);
    event->accept();
}

void MessageListWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimised window's size says nothing about the layout, so the controls stay where they
    // are.
    if (isMinimized())
        return;
    const int frameExtra = frameGeometry().height() - height();
    if (frameGeometry().height() < kMessageListMinHeight) {
        // The minimum is for the outer height: with 30 px of frame the inner height becomes 103.
        // This resize brings another event, which does the layout.
        resize(width(), kMessageListMinHeight - frameExtra);
        return;
    }
    const MessageListGeometry g =
        MessageListLayout(frameGeometry().width(), frameGeometry().height(), height());
    txtErrors_->setGeometry(g.txtErrors);
    cmdClearMessages_->move(cmdClearMessages_->x(), g.buttonsTop);
    cmdCopyToClipboard_->move(cmdCopyToClipboard_->x(), g.buttonsTop);
    cmdClose_->move(g.closeLeft, g.buttonsTop);
}

}  // namespace tarvik
