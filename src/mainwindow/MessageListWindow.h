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
// and can be used while that window is open.
class MessageListWindow : public QWidget {
    Q_OBJECT
public:
    explicit MessageListWindow(App& app, QWidget* parent = nullptr);

    // Shows the window at the top left corner (its load procedure has run).
    void Open();
    // Shows the state's text, keeping the newest line in view.
    void Paint();
    // Beside the modal window (not under it), raised, and not blocked by it.
    void StayBeside(QWidget* modal);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Run(void (*procedure)(App&));
    // Where the frame goes beside the newest modal window it was brought to.
    QPoint BesideModal() const;
    // Each tick: back beside the window below when that modal window has
    // closed, raised again when a box over it has closed, and kept beside it
    // while the window manager is still framing either window.
    void FollowModals();

    App& app_;
    QPlainTextEdit* txtErrors_;
    QPushButton* cmdClearMessages_;
    QPushButton* cmdCopyToClipboard_;
    QPushButton* cmdClose_;
    // The modal windows it was brought beside, the newest last.
    std::vector<QPointer<QWidget>> modals_;
    QPointer<QWidget> lastActive_;  // the modal window on top at the last tick
    int settling_ = 0;              // ticks left to keep it beside the newest
    QString painted_;
    QTimer painter_;
};

}  // namespace tarvik
