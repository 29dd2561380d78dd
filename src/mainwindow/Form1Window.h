#pragma once

#include "platform/qt/ControlBinder.h"
#include "rig/App.h"

#include <QMainWindow>
#include <QTimer>

namespace tarvik {

// The main window's widgets. Procedures set the control state in
// ProgramState::form1; this window paints it and feeds user input back.
class Form1Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1Window(App& app, QWidget* parent = nullptr);

    // Paints every changed control; run after each handler and before each
    // pass of pending events.
    void Paint();
    ControlBinder& Binder() { return binder_; }

    // Runs a handler for a user action, then paints what it changed.
    void Run(const std::function<void()>& handler);

signals:
    void CloseAsked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildCore();

    App& app_;
    ControlBinder binder_;
    QTimer tmrPollInterval_;
    QTimer tmrClock_;
    QTimer painter_;
};

}  // namespace tarvik
