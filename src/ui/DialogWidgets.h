#pragma once

#include "platform/qt/ControlBinder.h"
#include "platform/qt/QtFormShape.h"
#include "rig/App.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvik {

struct RepeaterDetailsControls;

// The checks of a dialog's boxes when they lose the focus. While one check's
// message is up or its box is taking the focus back, the others do nothing, so
// that two refused boxes cannot hand the focus back and forth for ever. Focus
// that a message box or a popup takes does not count as leaving a box.
class FocusChecks : public QObject {
public:
    using Check = std::function<bool()>;  // false: the box takes the focus back
    // runner runs a check as the dialog runs its procedures.
    explicit FocusChecks(std::function<void(const std::function<void()>&)> runner, QObject* parent)
        : QObject(parent), run_(std::move(runner))
    {
    }

    void Add(QLineEdit* box, Check check);
    // Gives a box the focus once the message box has closed.
    void ReturnFocus(QWidget* box);
    // A check has refused its box and the focus is not back yet.
    bool Busy() const { return busy_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const std::function<void()>&)> run_;
    std::vector<std::pair<QLineEdit*, Check>> checks_;
    bool busy_ = false;
};

// A modal dialog painted from its controls' state: the widgets are made and
// bound here, user input is stored back before the procedure runs.
class StateDialog : public QDialog {
public:
    StateDialog(QWidget* parent, const QString& name);

    QtFormShape& Shape() { return shape_; }
    void Paint();

protected:
    // Runs a procedure of the dialog, then paints; closes when it says so and
    // gives the focus to the box it names.
    void Run(const std::function<void()>& procedure);
    virtual bool Closed() const = 0;
    virtual Ctl* TakeFocusRequest() = 0;
    virtual const QString& Caption() const = 0;

    template <class W>
    W* Make(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry)
    {
        auto* w = new W(parent);
        w->setObjectName(name);
        w->setGeometry(geometry);
        Register(ctl, w);
        return w;
    }
    QLineEdit* MakeEdit(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry);
    QComboBox* MakeList(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                        std::function<void()> changed = {});
    QCheckBox* MakeCheck(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                         std::function<void(bool)> setter = {});
    QPushButton* MakeButton(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                            std::function<void()> click);
    void MakeShiftOptions(std::array<Ctl, 3>& options, QWidget* parent, int x, int y);
    // The frame "Repeater details" with its tone, shift and offset; returns the offset box.
    QLineEdit* MakeRepeaterFrame(RepeaterDetailsControls& r, QWidget* parent, const QRect& geometry,
                                 int checkWidth, std::function<void(bool)> setEnc,
                                 std::function<void(bool)> setDec);
    QGroupBox* MakeFrame(const QString& name, const QString& title, QWidget* parent, const QRect& geometry);
    QWidget* MakeLabel(const QString& name, const QString& caption, QWidget* parent, const QRect& geometry);
    QWidget* WidgetOf(const Ctl& ctl) const;
    void Register(Ctl& ctl, QWidget* w);

    ControlBinder binder_;
    QtFormShape shape_{this};
    FocusChecks checks_;

private:
    std::vector<std::pair<const Ctl*, QWidget*>> widgets_;
};

// A StateDialog run by its logic class Form: Form holds the controls in f and
// says when the dialog closes and which box takes the focus back.
template <class Form>
class FormDialog : public StateDialog {
public:
    Form& Logic() { return logic_; }

    // Esc and the close box are the cancel button.
    void reject() override
    {
        Run([this] { logic_.cmdCancel_Click(); });
    }

protected:
    FormDialog(App& app, QWidget* parent, const QString& name)
        : StateDialog(parent, name), app_(app), logic_(app)
    {
    }

    bool Closed() const override { return logic_.Closed(); }
    Ctl* TakeFocusRequest() override { return logic_.TakeFocusRequest(); }
    const QString& Caption() const override { return logic_.f.caption; }

    App& app_;
    Form logic_;
};

}  // namespace tarvik
