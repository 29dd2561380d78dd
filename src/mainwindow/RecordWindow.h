#pragma once

#include "mainwindow/Recorder.h"
#include "platform/qt/ControlBinder.h"
#include "platform/qt/QtFormShape.h"
#include "rig/App.h"
#include "ui/ScreenFit.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tarvik {

class Form1Window;

// The recorder window frmRecord: paints st.recorder.frmRecord and hands clicks
// to its logic. Made anew on each load, so it is fitted to the screen once.
class RecordWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs its load procedure; it is not shown yet.
    RecordWindow(App& app, QWidget* mainWindow);

    RecorderForm& Logic() { return logic_; }
    // The window and its controls, for fitting it to the screen.
    QtFormShape& Shape() { return shape_; }
    // The factors it was fitted with; 1 when it was not.
    FormScale Scale() const { return scale_; }
    void Paint();
    // Runs the unload procedure, then the window goes.
    void Unload();

protected:
    // The close box is the "Close" button.
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void Run(const std::function<void()>& handler);

    App& app_;
    RecorderForm logic_;
    ControlBinder binder_;
    QtFormShape shape_{this};
    FormScale scale_;
    QTimer painter_;
    bool unloaded_ = false;
};

// Keeps the one recorder window of the program: loads, shows and unloads it
// for the services.
class RecordWindowHost {
public:
    // The window is made for app, above the main window.
    void Attach(App& app, QWidget* mainWindow)
    {
        app_ = &app;
        mainWindow_ = mainWindow;
    }

    void Load();
    void Show();
    void Unload();
    RecordWindow* Window() const { return window_; }

private:
    App* app_ = nullptr;
    QWidget* mainWindow_ = nullptr;
    QPointer<RecordWindow> window_;
};

// Hooks the main window's "Record" and "Volume" buttons.
void HookRecorderButtons(Form1Window& form1, App& app);

}  // namespace tarvik
