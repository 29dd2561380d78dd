#pragma once

#include "platform/qt/ControlBinder.h"
#include "platform/qt/QtFormShape.h"
#include "rig/App.h"

#include <QEvent>
#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

class QAction;
class QMenu;

namespace tarvik {

// The main window's widgets. Procedures set the control state in
// ProgramState::form1; this window paints it and feeds user input back.
//
// Every control of st.form1 has a widget (or a menu entry) named after it; an
// element of a control array is "name_index" ("cmdBand_3"). The procedures of the
// controls are hooked with the On... methods; each runs through Run, which
// paints what the procedure changed. Construction is split by area, one file per
// area of st.form1 (Form1Window<Area>.cpp).
class Form1Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1Window(App& app, QWidget* parent = nullptr);
    ~Form1Window() override;

    // Paints every changed control; run after each handler and before each
    // pass of pending events.
    void Paint();
    ControlBinder& Binder() { return binder_; }

    // Runs a handler for a user action, then paints what it changed. A run-time
    // error the handler did not trap is reported, never passed to the event loop.
    void Run(const std::function<void()>& handler, const QString& procedure = {});

    // The widget or menu entry of a control, by its state or its object name.
    QWidget* Widget(const Ctl& ctl) const;
    QWidget* Widget(const QString& name) const;
    QAction* Action(const Ctl& ctl) const;
    QAction* Action(const QString& name) const;
    // The state of a control by the object name of its widget or menu entry.
    Ctl* Control(const QString& name) const;
    // A menu by object name: "mnuFileMenu", "mnuOptionsMenu", "mnuPollingMenu" ...
    QMenu* Menu(const QString& name) const;

    // Click of a button, label, text box or menu entry.
    void OnClick(Ctl& ctl, std::function<void()> handler);
    template <size_t N>
    void OnClick(std::array<Ctl, N>& ctls, std::function<void(int)> handler)
    {
        for (size_t i = 0; i < N; ++i)
            OnClick(ctls[i], [handler, i] { handler(static_cast<int>(i)); });
    }
    void OnDblClick(Ctl& ctl, std::function<void()> handler);
    template <size_t N>
    void OnDblClick(std::array<Ctl, N>& ctls, std::function<void(int)> handler)
    {
        for (size_t i = 0; i < N; ++i)
            OnDblClick(ctls[i], [handler, i] { handler(static_cast<int>(i)); });
    }
    // A check box's user click calls its setter with the new value; the setter
    // stores it and runs the click procedure, and code that changes the box calls
    // the same setter, so one click never runs the procedure twice. Without a
    // setter the value is only stored.
    void OnCheck(Ctl& box, std::function<void(bool)> setter);
    // Likewise for an array of option buttons: the setter gets the chosen index.
    template <size_t N>
    void OnOption(std::array<Ctl, N>& options, std::function<void(int)> setter)
    {
        for (size_t i = 0; i < N; ++i)
            option_[&options[i]] = [setter, i] { setter(static_cast<int>(i)); };
    }
    // A user change of a slider, scroll bar, list, combo or text box, after the
    // new value is stored.
    void OnChange(Ctl& ctl, std::function<void()> handler);
    // Any other event of a control's widget (mouse, keys, focus). The handler sees
    // the event; returning true eats it.
    void OnEvent(Ctl& ctl, QEvent::Type type, std::function<bool(QEvent*)> handler);
    void OnTimer(TimerCtl& timer, std::function<void()> handler);
    // A double click on the window's background.
    void OnFormDblClick(std::function<void()> handler) { formDblClick_ = std::move(handler); }
    // The close box and the window system's close: true lets the window close.
    void OnClose(std::function<bool()> handler) { close_ = std::move(handler); }
    // The F1 key.
    void OnHelpKey(std::function<void()> handler) { helpKey_ = std::move(handler); }

    // The window and its controls for fitting and for its stored position.
    QtFormShape& Shape() { return shape_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCore();
    void BuildMenus();
    void BuildTuning();
    void BuildPanels();
    void BuildMemories();
    void BuildTools();

    // Makes the widget of a control: named, placed, bound, its input stored.
    template <class W>
    W* Make(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry);
    template <class W, size_t N>
    void MakeArray(std::array<Ctl, N>& ctls, const QString& name, QWidget* parent,
                   const std::function<QRect(int)>& geometry);
    // A frame that other controls sit in.
    QWidget* MakeFrame(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry);
    // A label that no procedure sets; registered for fitting only.
    QWidget* MakeStatic(const QString& name, const QString& caption, QWidget* parent, const QRect& geometry);
    QAction* MakeAction(Ctl& ctl, const QString& name, QMenu* menu, bool checkable);
    QMenu* MakeMenu(const QString& name, const QString& title, QMenu* parent = nullptr);
    // A menu whose title is a control of its own ("mnuFile").
    void BindMenuTitle(Ctl& ctl, QMenu* menu, const QString& name);

    void Register(Ctl& ctl, QWidget* w, const QString& name);
    void ConnectInput(Ctl& ctl, QWidget* w);
    void UserInput(Ctl& ctl, QObject* source, const std::function<void()>& handler, const QString& event);
    void Dispatch(std::unordered_map<const Ctl*, std::function<void()>>& hooks, Ctl& ctl, QObject* source,
                  const QString& event);
    void ClickOption(Ctl& ctl, QObject* source);

    struct OptionGroup {
        Ctl* first;
        int count;
        int index;
    };

    App& app_;
    ControlBinder binder_;
    QtFormShape shape_;
    QTimer tmrPollInterval_;
    QTimer tmrClock_;
    QTimer painter_;

    std::unordered_map<const Ctl*, QObject*> byCtl_;
    std::unordered_map<const Ctl*, QString> procName_;
    QHash<QString, QWidget*> widgets_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<const QObject*, Ctl*> ctlOf_;
    QHash<QString, Ctl*> ctlByName_;
    std::unordered_map<const Ctl*, OptionGroup> optionGroups_;

    std::unordered_map<const Ctl*, std::function<void()>> click_;
    std::unordered_map<const Ctl*, std::function<void()>> dblClick_;
    std::unordered_map<const Ctl*, std::function<void()>> change_;
    std::unordered_map<const Ctl*, std::function<void(bool)>> check_;
    std::unordered_map<const Ctl*, std::function<void()>> option_;
    std::vector<std::tuple<const QObject*, QEvent::Type, std::function<bool(QEvent*)>>> events_;
    std::unordered_map<const TimerCtl*, std::function<void()>> timers_;
    std::function<void()> formDblClick_;
    std::function<bool()> close_;
    std::function<void()> helpKey_;
};

}  // namespace tarvik
