#pragma once

#include "rig/App.h"

#include <QTimer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace tarvik {

// The message list window frmErrorList. It shows st.main.MessageLog, always opens
// at the top left corner and loses nothing of the state when it closes: the text
// is dropped by the next AddMessage.
class MessageListWindow : public QWidget {
    Q_OBJECT
public:
    explicit MessageListWindow(App& app, QWidget* parent = nullptr);

    // Shows the window at the top left corner (its load procedure has run).
    void Open();
    // Shows the state's text, keeping the newest line in view.
    void Paint();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Run(void (*procedure)(App&));

    App& app_;
    QPlainTextEdit* txtErrors_;
    QPushButton* cmdClearMessages_;
    QPushButton* cmdCopyToClipboard_;
    QPushButton* cmdClose_;
    QString painted_;
    QTimer painter_;
};

}  // namespace tarvik
