/*
 * Carries control state to Qt widgets, actions and timers, and user input back into that state.
 * Paint compares each bound state with the copy it last painted and touches only bindings that
 * differ or are marked fresh; Invalidate and Refresh set that mark. States are held by plain
 * pointer and must outlive every Paint, while a destroyed widget, action or timer is noticed
 * through its QPointer and skipped.
 */
#include "platform/qt/ControlBinder.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace tarvik {

namespace {

QString Rgb(const Colour& c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b);
}

}  // namespace

QString StyleFor(const Ctl& c)
{
    QString s;
    if (!c.back.IsDefault())
        s += QStringLiteral("background-color: %1; ").arg(Rgb(c.back));
    if (!c.fore.IsDefault())
        s += QStringLiteral("color: %1; ").arg(Rgb(c.fore));
    if (c.bold)
        s += QStringLiteral("font-weight: bold; ");
    return s.trimmed();
}

void ControlBinder::Bind(Ctl* ctl, QWidget* widget)
{
    // Starts out fresh, so the first Paint applies the state in full instead of comparing it with
    // an empty copy.
    widgets_.push_back({ctl, widget, {}, true});
}

void ControlBinder::Bind(Ctl* ctl, QAction* action)
{
    actions_.push_back({ctl, action, {}, true});
}

void ControlBinder::Bind(TimerCtl* timer, QTimer* qtimer)
{
    timers_.push_back({timer, qtimer, {}, true});
}

void ControlBinder::Invalidate()
{
    for (auto& b : widgets_)
        b.fresh = true;
    for (auto& b : actions_)
        b.fresh = true;
    for (auto& b : timers_)
        b.fresh = true;
}

// Needed when the state itself did not change: if a user ticks a box and the state stays 0, state
// and painted copy still agree, and without the mark Paint would leave the tick standing.
void ControlBinder::Refresh(const QObject* widgetOrAction)
{
    for (auto& b : widgets_)
        if (b.widget == widgetOrAction)
            b.fresh = true;
    for (auto& b : actions_)
        if (b.action == widgetOrAction)
            b.fresh = true;
    for (auto& b : timers_)
        if (b.qtimer == widgetOrAction)
            b.fresh = true;
}

void ControlBinder::PaintWidget(const Ctl& c, const Ctl* old, QWidget* w)
{
    // Keeps the changes made here from coming back through the widget's signals as if the user had
    // made them.
    const QSignalBlocker block(w);
    // Without an old state everything counts as changed.
    auto changed = [&](auto member) { return !old || old->*member != c.*member; };

    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (changed(&Ctl::items)) {
            combo->clear();
            combo->addItems(c.items);
        }
        // Refilling the list disturbs the current index, so it is set again after new items too.
        // An index past the end selects nothing: 5 in a list of 3 becomes -1.
        if (changed(&Ctl::items) || changed(&Ctl::listIndex))
            combo->setCurrentIndex(c.listIndex < combo->count() ? c.listIndex : -1);
        if (combo->isEditable() && combo->currentText() != c.caption)
            combo->setEditText(c.caption);
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (changed(&Ctl::items)) {
            list->clear();
            list->addItems(c.items);
        }
        list->setCurrentRow(c.listIndex);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Compared with the widget, not the painted copy: setting text that is already there would
        // move the cursor while the user types.
        if (edit->text() != c.caption)
            edit->setText(c.caption);
        // A new serial number is a request to select. It runs from the event loop, after the
        // present handler returns, and is dropped if the edit is destroyed first.
        if (old && old->selectSerial != c.selectSerial)
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        if (changed(&Ctl::caption))
            text->setPlainText(c.caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text() != c.caption)
            button->setText(c.caption);
        if (button->isCheckable())
            button->setChecked(c.value != 0);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text() != c.caption)
            label->setText(c.caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title() != c.caption)
            group->setTitle(c.caption);
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
        // The range goes first because a slider clamps its value to the current range: moving from
        // 0-99 to 0-200, a value of 150 set first would end as 99.
        slider->setRange(c.min, c.max);
        slider->setValue(c.value);
    } else if (auto* bar = qobject_cast<QProgressBar*>(w)) {
        bar->setRange(c.min, c.max);
        // A progress bar ignores a value outside its range, so 120 of 100 is bounded to show as
        // 100.
        bar->setValue(qBound(c.min, c.value, c.max));
    }

    if (changed(&Ctl::toolTip))
        w->setToolTip(c.toolTip);
    if (changed(&Ctl::enabled))
        w->setEnabled(c.enabled);
    // One style sheet holds both colours and the weight, so a change to any of them rebuilds it
    // whole.
    if (changed(&Ctl::back) || changed(&Ctl::fore) || changed(&Ctl::bold))
        w->setStyleSheet(StyleFor(c));
    if (changed(&Ctl::visible))
        w->setHidden(!c.visible);
    // Focus moves only when the serial differs from an earlier paint; a fresh pass has nothing to
    // compare with and leaves focus alone.
    if (old && old->focusSerial != c.focusSerial)
        w->setFocus();
}

void ControlBinder::Paint()
{
    // Setting a widget can run event handlers; a Paint called from one returns at once instead of
    // entering these loops again.
    if (painting_)
        return;
    painting_ = true;
    for (auto& b : widgets_) {
        if (!b.widget)
            continue;
        if (b.fresh || !(b.painted == *b.ctl)) {
            PaintWidget(*b.ctl, b.fresh ? nullptr : &b.painted, b.widget);
            b.painted = *b.ctl;
            b.fresh = false;
        }
    }
    for (auto& b : actions_) {
        if (!b.action || (!b.fresh && b.painted == *b.ctl))
            continue;
        const QSignalBlocker block(b.action);
        b.action->setText(b.ctl->caption);
        b.action->setToolTip(b.ctl->toolTip);
        b.action->setVisible(b.ctl->visible);
        b.action->setEnabled(b.ctl->enabled);
        if (b.action->isCheckable())
            b.action->setChecked(b.ctl->value != 0);
        b.painted = *b.ctl;
        b.fresh = false;
    }
    for (auto& b : timers_) {
        if (!b.qtimer || (!b.fresh && b.painted == *b.timer))
            continue;
        // Setting the interval of a running timer restarts its wait, so this is reached only for a
        // changed or fresh binding.
        if (b.timer->interval > 0)
            b.qtimer->setInterval(b.timer->interval);
        // An interval of 0 counts as off, since a QTimer would then fire on every turn of the
        // event loop.
        const bool run = b.timer->enabled && b.timer->interval > 0;
        // Asks the timer itself, so one that has stopped on its own starts again on a fresh pass
        // while its state is still enabled.
        if (run && !b.qtimer->isActive())
            b.qtimer->start();
        else if (!run && b.qtimer->isActive())
            b.qtimer->stop();
        b.painted = *b.timer;
        b.fresh = false;
    }
    painting_ = false;
}

// Paint later sees the stored input as a change; for a line edit it finds the text already equal
// and only updates its copy. Widgets of other kinds leave the state as it was.
void ControlBinder::StoreInput(Ctl* ctl, QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        ctl->listIndex = combo->currentIndex();
        ctl->caption = combo->currentText();
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        ctl->caption = edit->text();
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        ctl->caption = text->toPlainText();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->isCheckable())
            ctl->value = button->isChecked() ? 1 : 0;
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
        ctl->value = slider->value();
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        ctl->listIndex = list->currentRow();
    }
}

}  // namespace tarvik
