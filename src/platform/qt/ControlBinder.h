#pragma once

#include "platform/Control.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QTimer;
class QWidget;

namespace tarvik {

// Paints widgets from their control state. Each binding remembers what it last
// painted, so a pass over unchanged controls costs next to nothing.
class ControlBinder : public QObject {
public:
    explicit ControlBinder(QObject* parent = nullptr) : QObject(parent) {}

    void Bind(Ctl* ctl, QWidget* widget);
    void Bind(Ctl* ctl, QAction* action);
    void Bind(TimerCtl* timer, QTimer* qtimer);

    // Applies every control whose state changed since the last pass.
    void Paint();
    // Forgets what was painted, so that the next pass paints everything.
    void Invalidate();
    // Forgets what was painted on one widget, menu entry or timer: user input (or a
    // timer's own stop) changed it behind the binder's back, and the next pass puts
    // it back to its state.
    void Refresh(const QObject* widgetOrAction);

    // Stores user input into the state before the handler runs.
    static void StoreInput(Ctl* ctl, QWidget* widget);

private:
    struct WidgetBinding {
        Ctl* ctl;
        QPointer<QWidget> widget;
        Ctl painted;
        bool fresh = true;
    };
    struct ActionBinding {
        Ctl* ctl;
        QPointer<QAction> action;
        Ctl painted;
        bool fresh = true;
    };
    struct TimerBinding {
        TimerCtl* timer;
        QPointer<QTimer> qtimer;
        TimerCtl painted;
        bool fresh = true;
    };
    static void PaintWidget(const Ctl& c, const Ctl* old, QWidget* w);

    std::vector<WidgetBinding> widgets_;
    std::vector<ActionBinding> actions_;
    std::vector<TimerBinding> timers_;
    bool painting_ = false;
};

// The style sheet text for a control's colours and weight; "" for the defaults.
QString StyleFor(const Ctl& c);

}  // namespace tarvik
