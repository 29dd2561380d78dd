/*
 * Builds the main window and carries input and state between its widgets and the Ctl records in
 * app.st.form1. Each widget or menu entry is registered under the address of its Ctl, and handlers
 * are hooked by that address. Input arrives by Qt signal or, for widgets without a click signal,
 * through eventFilter; it is stored in the Ctl, then the hook runs inside Run, and the state is
 * painted back. Handlers thus work on the state and need not touch widgets. The Ctl records have
 * to keep their addresses while the window lives.
 */
#include "mainwindow/Form1Window.h"

#include "mainwindow/Form1WindowBuild.h"
#include "rig/RuntimeError.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QSignalBlocker>

namespace tarvik {

namespace {

// Widgets whose click Qt does not signal: labels, bars, boxes and frames.
bool ClickedByFilter(const QObject* o)
{
    return !qobject_cast<const QAbstractButton*>(o) && !qobject_cast<const QComboBox*>(o) &&
           !qobject_cast<const QAbstractSlider*>(o) && !qobject_cast<const QListWidget*>(o);
}

}  // namespace

Form1Window::Form1Window(App& app, QWidget* parent) : QMainWindow(parent), app_(app), shape_(this)
{
    setObjectName(QStringLiteral("Form1"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    // The background is no registered control, so it needs the filter installed here for the
    // window's own double click.
    central->installEventFilter(this);
    setCentralWidget(central);

    BuildMenus();
    BuildCore();
    BuildTuning();
    BuildPanels();
    BuildMemories();
    BuildTools();
    resize(1000, 700 + menuBar()->sizeHint().height());

    // The timers are members as well as children. Members are destroyed before QObject deletes its
    // children, and a destroyed timer leaves its parent, so neither is deleted twice.
    tmrPollInterval_.setParent(this);
    tmrClock_.setParent(this);
    tmrPollInterval_.setObjectName(QStringLiteral("tmrPollInterval"));
    tmrClock_.setObjectName(QStringLiteral("tmrClock"));
    binder_.Bind(&app_.st.form1.tmrPollInterval, &tmrPollInterval_);
    binder_.Bind(&app_.st.form1.tmrClock, &tmrClock_);
    for (auto [timer, qtimer] : {std::pair{&app_.st.form1.tmrPollInterval, &tmrPollInterval_},
                                 std::pair{&app_.st.form1.tmrClock, &tmrClock_}}) {
        const QString proc = qtimer->objectName() + QStringLiteral("_Timer");
        // The init captures give the lambda its own copies of the two pointers. The hook is looked
        // up at each tick, so OnTimer may be called after the timer has been built.
        connect(qtimer, &QTimer::timeout, this, [this, timer = timer, qtimer = qtimer, proc] {
            // The state decides: a timer switched off there stops now, not at the
            // next paint, which a box's own event loop may not reach first.
            if (!timer->enabled) {
                qtimer->stop();
                binder_.Refresh(qtimer);
                return;
            }
            auto it = timers_.find(timer);
            if (it != timers_.end() && it->second)
                Run(it->second, proc);
        });
    }

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (helpKey_)
            Run(helpKey_);
    });

    // A safety net: state changed outside a handler still reaches the screen.
    painter_.setInterval(50);
    connect(&painter_, &QTimer::timeout, this, [this] { Paint(); });
    painter_.start();
}

Form1Window::~Form1Window() = default;

// Runs about 20 times a second and after each handler, so the title is set only when it differs.
void Form1Window::Paint()
{
    const QString caption = app_.st.form1.caption;
    if (windowTitle() != caption)
        setWindowTitle(caption);
    binder_.Paint();
}

// The one place where a handler's RuntimeError is caught: it must not travel through Qt's event
// loop. The message box names the procedure, such as cmdBack_Click, or Form1 when none is given.
// The paint comes after both outcomes, so what a failed handler had already changed is shown too.
void Form1Window::Run(const std::function<void()>& handler, const QString& procedure)
{
    try {
        handler();
    } catch (const RuntimeError& e) {
        app_.pf.prompter->MsgBox(TrapMessage(e, 0, procedure.isEmpty() ? QStringLiteral("Form1") : procedure,
                                             QStringLiteral("Form Form1")),
                                 MsgButtons::Ok, MsgIcon::None, QStringLiteral("TARVIK"));
    }
    Paint();
}

// Null for a control that was not registered, and also for a menu entry, whose object is a
// QAction.
QWidget* Form1Window::Widget(const Ctl& ctl) const
{
    auto it = byCtl_.find(&ctl);
    return it == byCtl_.end() ? nullptr : qobject_cast<QWidget*>(it->second);
}

QWidget* Form1Window::Widget(const QString& name) const
{
    return widgets_.value(name);
}

QAction* Form1Window::Action(const Ctl& ctl) const
{
    auto it = byCtl_.find(&ctl);
    return it == byCtl_.end() ? nullptr : qobject_cast<QAction*>(it->second);
}

QAction* Form1Window::Action(const QString& name) const
{
    return actions_.value(name);
}

QMenu* Form1Window::Menu(const QString& name) const
{
    return menus_.value(name);
}

Ctl* Form1Window::Control(const QString& name) const
{
    return ctlByName_.value(name);
}

// A second call for the same control replaces the first hook. The key is only an address, so
// hooking may come before or after the control is built.
void Form1Window::OnClick(Ctl& ctl, std::function<void()> handler)
{
    click_[&ctl] = std::move(handler);
}

void Form1Window::OnDblClick(Ctl& ctl, std::function<void()> handler)
{
    dblClick_[&ctl] = std::move(handler);
}

void Form1Window::OnCheck(Ctl& box, std::function<void(bool)> setter)
{
    check_[&box] = std::move(setter);
}

void Form1Window::OnChange(Ctl& ctl, std::function<void()> handler)
{
    change_[&ctl] = std::move(handler);
}

// Unlike the other hooks this one needs the control registered already, otherwise nothing is
// added. Hooks for the same control and event add up and are tried in the order they were added.
void Form1Window::OnEvent(Ctl& ctl, QEvent::Type type, std::function<bool(QEvent*)> handler)
{
    if (QObject* o = byCtl_.count(&ctl) ? byCtl_.at(&ctl) : nullptr)
        events_.emplace_back(o, type, std::move(handler));
}

void Form1Window::OnTimer(TimerCtl& timer, std::function<void()> handler)
{
    timers_[&timer] = std::move(handler);
}

// Enters one control in all the tables at once: its place in the layout, its painting, lookup by
// address and by name, and its input. A control missing from one of them would, for example, be
// painted but never clicked.
void Form1Window::Register(Ctl& ctl, QWidget* w, const QString& name)
{
    w->setObjectName(name);
    shape_.Add(w);
    binder_.Bind(&ctl, w);
    byCtl_[&ctl] = w;
    procName_.emplace(&ctl, name);
    widgets_.insert(name, w);
    ctlOf_.insert(w, &ctl);
    ctlByName_.insert(name, &ctl);
    w->installEventFilter(this);
    ConnectInput(ctl, w);
}

QWidget* Form1Window::MakeFrame(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry)
{
    return Make<QGroupBox>(ctl, name, parent, geometry);
}

// A label without a Ctl: its caption is not painted from the state and it takes no hooks, but it
// follows the layout and can be found by name.
QWidget* Form1Window::MakeStatic(const QString& name, const QString& caption, QWidget* parent,
                                 const QRect& geometry)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    shape_.Add(label);
    widgets_.insert(name, label);
    return label;
}

// The text is taken from the Ctl, so its caption should be set before; later changes arrive
// through the binder.
QAction* Form1Window::MakeAction(Ctl& ctl, const QString& name, QMenu* menu, bool checkable)
{
    auto* a = menu->addAction(ctl.caption);
    a->setObjectName(name);
    a->setCheckable(checkable);
    binder_.Bind(&ctl, a);
    byCtl_[&ctl] = a;
    procName_.emplace(&ctl, name);
    actions_.insert(name, a);
    ctlByName_.insert(name, &ctl);
    connect(a, &QAction::triggered, this, [this, &ctl, a] {
        // The menu entry's procedure sets its own check: undo the one Qt made.
        if (a->isCheckable()) {
            const QSignalBlocker block(a);
            a->setChecked(ctl.value != 0);
        }
        Dispatch(click_, ctl, a, QStringLiteral("Click"));
    });
    return a;
}

QMenu* Form1Window::MakeMenu(const QString& name, const QString& title, QMenu* parent)
{
    QMenu* m = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
    m->setObjectName(name);
    menus_.insert(name, m);
    return m;
}

// A title only opens its menu, so it is bound for painting and lookup but gets no click
// connection.
void Form1Window::BindMenuTitle(Ctl& ctl, QMenu* menu, const QString& name)
{
    QAction* a = menu->menuAction();
    a->setObjectName(name);
    binder_.Bind(&ctl, a);
    byCtl_[&ctl] = a;
    procName_.emplace(&ctl, name);
    actions_.insert(name, a);
    ctlByName_.insert(name, &ctl);
}

// Chooses the signals by widget type, the first match deciding. A type not named here, such as a
// label or a frame, gets none and depends on eventFilter.
void Form1Window::ConnectInput(Ctl& ctl, QWidget* w)
{
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        // Options are exclusive in the state, so that none may be chosen.
        radio->setAutoExclusive(false);
        connect(radio, &QRadioButton::clicked, this, [this, &ctl, radio] { ClickOption(ctl, radio); });
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        connect(box, &QCheckBox::clicked, this, [this, &ctl, box](bool checked) {
            binder_.Refresh(box);
            auto it = check_.find(&ctl);
            // With a setter the new value is not stored here: the setter decides. If it refuses,
            // the Ctl keeps its value and the paint after Run turns the box back. Without a setter
            // the tick is simply stored.
            if (it != check_.end() && it->second) {
                auto setter = it->second;
                Run([&] { setter(checked); }, procName_[&ctl] + QStringLiteral("_Click"));
            } else {
                ctl.value = checked ? 1 : 0;
                Paint();
            }
        });
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        connect(button, &QPushButton::clicked, this,
                [this, &ctl, button] { Dispatch(click_, ctl, button, QStringLiteral("Click")); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        connect(combo, &QComboBox::activated, this,
                [this, &ctl, combo] { Dispatch(click_, ctl, combo, QStringLiteral("Click")); });
        connect(combo, &QComboBox::editTextChanged, this,
                [this, &ctl, combo] { Dispatch(change_, ctl, combo, QStringLiteral("Change")); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, &ctl, edit] { Dispatch(change_, ctl, edit, QStringLiteral("Change")); });
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
        // Painting blocks the signals, so a value change here is the operator's.
        connect(slider, &QAbstractSlider::valueChanged, this, [this, &ctl, slider] {
            // A drag gives a Change for each value and one Click when the slider is let go. A step
            // by key or wheel, with the slider not held, gives both at once.
            Dispatch(change_, ctl, slider, QStringLiteral("Change"));
            if (!slider->isSliderDown())
                Dispatch(click_, ctl, slider, QStringLiteral("Click"));
        });
        connect(slider, &QAbstractSlider::sliderReleased, this,
                [this, &ctl, slider] { Dispatch(click_, ctl, slider, QStringLiteral("Click")); });
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        connect(list, &QListWidget::currentRowChanged, this,
                [this, &ctl, list] { Dispatch(change_, ctl, list, QStringLiteral("Change")); });
        connect(list, &QListWidget::itemClicked, this,
                [this, &ctl, list] { Dispatch(click_, ctl, list, QStringLiteral("Click")); });
    }
}

// The input is stored before the hook runs, so a handler reads the new value from its Ctl. A menu
// entry is no widget and has nothing to store. Without a hook the input still counts and is
// painted.
void Form1Window::Dispatch(std::unordered_map<const Ctl*, std::function<void()>>& hooks, Ctl& ctl,
                           QObject* source, const QString& event)
{
    if (auto* w = qobject_cast<QWidget*>(source))
        ControlBinder::StoreInput(&ctl, w);
    binder_.Refresh(source);
    auto it = hooks.find(&ctl);
    if (it != hooks.end() && it->second) {
        auto handler = it->second;  // the handler may replace its own hook
        Run(handler, procName_[&ctl] + QLatin1Char('_') + event);
    } else {
        Paint();
    }
}

void Form1Window::ClickOption(Ctl& ctl, QObject* source)
{
    binder_.Refresh(source);
    auto hook = option_.find(&ctl);
    if (hook != option_.end() && hook->second) {
        auto setter = hook->second;
        Run(setter, procName_[&ctl] + QStringLiteral("_Click"));
        return;
    }
    // Without a setter the group is marked here: in a group of three, a click on index 1 leaves
    // the values 0, 1, 0.
    auto group = optionGroups_.find(&ctl);
    if (group != optionGroups_.end())
        for (int i = 0; i < group->second.count; ++i)
            group->second.first[i].value = i == group->second.index ? 1 : 0;
    Paint();
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event)
{
    for (auto& [object, type, handler] : events_) {
        // These hooks see the raw event before the Click and DblClick handling below. A hook that
        // returns false lets the event go on, and so does one that throws, because eaten is then
        // still false.
        if (object == watched && type == event->type()) {
            bool eaten = false;
            auto h = handler;
            Ctl* ctl = ctlOf_.value(watched);
            Run([&] { eaten = h(event); }, ctl ? procName_[ctl] : QString());
            if (eaten)
                return true;
        }
    }
    const auto type = event->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QMainWindow::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == centralWidget()) {
        // Only the bare background counts as the window's own double click.
        if (type == QEvent::MouseButtonDblClick && formDblClick_ &&
            !centralWidget()->childAt(mouse->position().toPoint())) {
            auto h = formDblClick_;
            Run(h, QStringLiteral("Form_DblClick"));
            return true;
        }
        return false;
    }
    Ctl* ctl = ctlOf_.value(watched);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!ctl || !w)
        return false;
    // Qt sends press, release, double click, release. The first release has already given a Click,
    // and the last gives another unless an OnEvent hook takes it.
    if (type == QEvent::MouseButtonDblClick && dblClick_.count(ctl)) {
        Dispatch(dblClick_, *ctl, w, QStringLiteral("DblClick"));
        // A line edit still gets the event, since it needs the mouse for its cursor and selection;
        // for other widgets it ends here.
        return !qobject_cast<QLineEdit*>(w);
    }
    // A release outside the widget is no click, so the operator can drag away to cancel, as with a
    // button.
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && ClickedByFilter(w) &&
        w->rect().contains(mouse->position().toPoint()) && click_.count(ctl)) {
        Dispatch(click_, *ctl, w, QStringLiteral("Click"));
        return !qobject_cast<QLineEdit*>(w);
    }
    return false;
}

// Without a close hook the window closes. A hook that answers false keeps it open, which is how a
// close that has to wait is put off.
void Form1Window::closeEvent(QCloseEvent* event)
{
    if (!close_ || close_())
        event->accept();
    else
        event->ignore();
}

}  // namespace tarvik
