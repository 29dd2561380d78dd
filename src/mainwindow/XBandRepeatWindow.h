#pragma once

#include "mainwindow/XBandRepeat.h"
#include "platform/qt/ControlBinder.h"

#include <QDialog>
#include <QTimer>
#include <functional>

namespace tarvik {

// The cross-band repeater window frmXBandRepeat: paints its logic's controls,
// hands clicks to it and runs the turns of a run from its own event loop, one
// turn at a time. It closes only between turns, so no code of it is on the
// stack when exec() returns.
class XBandRepeatWindow : public QDialog {
    Q_OBJECT
public:
    XBandRepeatWindow(App& app, QWidget* parent = nullptr);

    XBandRepeater& Logic() { return logic_; }
    void Paint();

protected:
    // The close box and Escape are Exit.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Build();
    void Run(const std::function<void()>& handler, const char* procedure);
    void AfterHandler();

    App& app_;
    XBandRepeater logic_;
    ControlBinder binder_;
    QTimer turn_;
    // Looks for a close of the main window, which waits for this window.
    QTimer closeWatch_;
    bool turning_ = false;
};

// Shows the window modally and returns when it has closed.
void ShowXBandRepeater(App& app, QWidget* parent);

}  // namespace tarvik
