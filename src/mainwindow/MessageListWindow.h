#pragma once

#include "rig/App.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace tarvik {

// The message list window frmErrorList. It shows st.main.MessageLog, opens at
// the top left corner and loses nothing of the state when it closes: the text
// is dropped by the next AddMessage. Brought beside a modal window, it is raised
// and can be used while that window is open. The window manager is told that
// it belongs to that window, or else to the main window, so that it keeps the
// list above it; shown, it never takes the keyboard from the operator.
class MessageListWindow : public QWidget {
    Q_OBJECT
public:
    // mainWindow is only pointed at, not owned: the window the list belongs to
    // while no modal window is open.
    explicit MessageListWindow(App& app, QWidget* mainWindow = nullptr);

    // Shows the window at the top left corner (its load procedure has run).
    void Open();
    // Shows the state's text, keeping the newest line in view.
    void Paint();
    // Beside the modal window (not under it), raised, and not blocked by it.
    void StayBeside(QWidget* modal);
    // Belongs to the window it is beside again; for the main window once that
    // has been shown after the list.
    void FollowOwner();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Run(void (*procedure)(App&));
    // The newest modal window it was brought beside, else the main window while shown.
    QWidget* Owner() const;
    // Makes the list's window transient for owner's, and tells the window
    // manager so, also while the list is shown.
    void BelongTo(QWidget* owner);
    // Above every window while the modal window it belongs to, or the list
    // itself, has the keyboard: a window manager may stack a modal window over
    // all the windows that belong to it. Dropped when another box opens over
    // that window or the operator goes to another program.
    void FollowFocus();
    // Where the frame goes beside the newest modal window it was brought to.
    QPoint BesideModal() const;
    // Each tick: back beside the window below when that modal window has
    // closed, raised again when a box over it has closed, and kept beside it
    // while the window manager is still framing either window.
    void FollowModals();

    App& app_;
    QPointer<QWidget> mainWindow_;
    QPlainTextEdit* txtErrors_;
    QPushButton* cmdClearMessages_;
    QPushButton* cmdCopyToClipboard_;
    QPushButton* cmdClose_;
    // The modal windows it was brought beside, the newest last.
    std::vector<QPointer<QWidget>> modals_;
    QPointer<QWidget> lastActive_;  // the modal window on top at the last tick
    int settling_ = 0;              // ticks left to keep it beside the newest
    bool above_ = false;            // asked to be kept above every window
    QString painted_;
    QTimer painter_;
};

}  // namespace tarvik
