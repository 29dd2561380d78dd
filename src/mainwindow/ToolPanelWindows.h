#pragma once

#include "mainwindow/ToolPanelForms.h"
#include "platform/qt/ControlBinder.h"
#include "platform/qt/QtFormShape.h"
#include "ui/ScreenFit.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <unordered_map>

namespace tarvik {

// What the two tool windows share: a tool window above the main window that
// paints its controls, fits itself to the screen once when it is made, hands
// clicks to its logic and goes away (deleted later) when unloaded.
class ToolPanelWindow : public QWidget {
    Q_OBJECT
public:
    ToolPanelWindow(App& app, QWidget* mainWindow, const QString& name);

    QtFormShape& Shape() { return shape_; }
    FormScale Scale() const { return scale_; }
    void Paint();
    // Runs the unload procedure, then the window goes.
    void Unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The frame is known only once shown: the load's docking is made again then.
    void showEvent(QShowEvent* event) override;
    virtual void Redock() = 0;

    // A widget of a control, named and placed, painted from ctl.
    template <class W>
    W* Make(Ctl& ctl, const QString& name, const QRect& r);
    void OnClick(QWidget* w, std::function<void()> handler);
    // Fits the window and runs its load procedure; the subclass's Build() has run.
    void Loaded(const std::function<void()>& formLoad);
    void Run(const std::function<void()>& handler);

    virtual QString Caption() const = 0;
    virtual void FormUnload() = 0;
    // The close box is the "Close" button.
    virtual void CloseClicked() = 0;

    App& app_;

private:
    ControlBinder binder_;
    QtFormShape shape_{this};
    FormScale scale_;
    QTimer painter_;
    std::unordered_map<const QObject*, std::function<void()>> clicks_;
    bool unloaded_ = false;
    bool shownOnce_ = false;
};

// The FT-450 DSP panel frm450DSP.
class DspPanelWindow : public ToolPanelWindow {
    Q_OBJECT
public:
    DspPanelWindow(App& app, QWidget* mainWindow);
    DspPanelForm& Logic() { return logic_; }

protected:
    QString Caption() const override { return logic_.Controls().caption; }
    void FormUnload() override { logic_.Form_Unload(); }
    void CloseClicked() override;
    void Redock() override { logic_.Redock(); }
    // A release on a slider after the panel has gone is never seen.
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    DspPanelForm logic_;
    std::unordered_map<const QObject*, DspSlider> sliders_;
};

// The meters window frmMeters.
class MetersWindow : public ToolPanelWindow {
    Q_OBJECT
public:
    MetersWindow(App& app, QWidget* mainWindow);
    MetersForm& Logic() { return logic_; }

protected:
    QString Caption() const override { return logic_.Controls().caption; }
    void FormUnload() override { logic_.Form_Unload(); }
    void CloseClicked() override { Unload(); }
    void Redock() override { logic_.Redock(); }

private:
    void Build();
    MetersForm logic_;
};

// Keeps the one window of a kind: made (loaded) when first shown, hidden and
// shown, unloaded by its own Close.
template <class Window>
class ToolPanelHost {
public:
    ToolPanelHost() = default;
    // A window still there goes with its host: it paints the state of the App it was made for.
    ~ToolPanelHost() { delete window_.data(); }
    ToolPanelHost(const ToolPanelHost&) = delete;
    ToolPanelHost& operator=(const ToolPanelHost&) = delete;

    void Attach(App& app, QWidget* mainWindow)
    {
        app_ = &app;
        mainWindow_ = mainWindow;
    }
    void SetVisible(bool visible)
    {
        if (!visible) {
            if (window_)
                window_->hide();
            return;
        }
        if (!window_ && app_)
            window_ = new Window(*app_, mainWindow_);
        if (window_)
            window_->show();
    }
    FormShape* Shape() const { return window_ ? &window_->Shape() : nullptr; }
    Window* Current() const { return window_; }

private:
    App* app_ = nullptr;
    QWidget* mainWindow_ = nullptr;
    QPointer<Window> window_;
};

}  // namespace tarvik
