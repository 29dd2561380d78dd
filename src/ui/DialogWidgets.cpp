/*
 * Builds the widgets of state-driven dialogs and ties each to its Ctl. Input signals store what
 * the user entered in the Ctl, and Run then calls the dialog's procedure, repaints from the state,
 * hands back the focus if asked and closes the dialog when the logic says so. Text boxes are
 * stored on each edit without a Run; their checks run when they lose the focus, through
 * FocusChecks, whose busy flag also holds back button clicks.
 */
#include "ui/DialogWidgets.h"

#include "memories/DialogFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace tarvik {

// The box is kept as a plain pointer and matched by address when its focus-out event arrives.
void FocusChecks::Add(QLineEdit* box, Check check)
{
    checks_.emplace_back(box, std::move(check));
    box->installEventFilter(this);
}

// Waits for the event loop, because the focus change under way would override a focus set at once.
// A null box, or one deleted meanwhile, is tolerated: the flag is simply cleared.
void FocusChecks::ReturnFocus(QWidget* box)
{
    busy_ = true;
    QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(box)] {
        // Runs with busy_ still set, so the focus-out of the box that loses the focus here starts
        // no check of its own.
        if (target)
            target->setFocus(Qt::OtherFocusReason);
        busy_ = false;
    });
}

// Returns false on every path, so the box still gets the event and does its own focus handling.
bool FocusChecks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut || busy_)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    for (auto& [box, check] : checks_) {
        if (box != watched)
            continue;
        // run_ takes a procedure without a result, so the verdict comes back through this
        // variable. The flag is up during the call because a message box opened by the check
        // causes focus events too. The init-capture is needed since C++17 lambdas cannot capture a
        // structured binding by name.
        bool accepted = true;
        busy_ = true;
        run_([&accepted, &check = check] { accepted = check(); });
        busy_ = false;
        if (!accepted)
            ReturnFocus(box);
    }
    return false;
}

// The runner is only stored here. Run needs the pure virtuals of the derived class, so it must not
// be called during this constructor. checks_ is both a member and a QObject child; as a member it
// is destroyed first and leaves its parent's child list, so it is not deleted twice.
StateDialog::StateDialog(QWidget* parent, const QString& name)
    : QDialog(parent), checks_([this](const std::function<void()>& p) { Run(p); }, this)
{
    setObjectName(name);
}

void StateDialog::Paint()
{
    if (windowTitle() != Caption())
        setWindowTitle(Caption());
    binder_.Paint();
}

// The order matters: painting shows what the procedure left in the state before the focus returns,
// and closing comes last. Cancel also arrives here through FormDialog::reject, so the dialog
// result is Accepted either way and does not tell the two apart.
void StateDialog::Run(const std::function<void()>& procedure)
{
    procedure();
    Paint();
    if (Ctl* box = TakeFocusRequest())
        checks_.ReturnFocus(WidgetOf(*box));
    if (Closed())
        done(QDialog::Accepted);
}

// Finds the widget by the address of its Ctl, so a copy of a Ctl finds nothing; null when it was
// not registered.
QWidget* StateDialog::WidgetOf(const Ctl& ctl) const
{
    for (auto [c, w] : widgets_)
        if (c == &ctl)
            return w;
    return nullptr;
}

// Three lists learn of the pair: the binder for painting, the shape for scaling and widgets_ for
// focus requests. They hold the address, so the Ctl must not move while the dialog uses it.
void StateDialog::Register(Ctl& ctl, QWidget* w)
{
    binder_.Bind(&ctl, w);
    shape_.Add(w);
    widgets_.emplace_back(&ctl, w);
}

QLineEdit* StateDialog::MakeEdit(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry)
{
    auto* edit = Make<QLineEdit>(ctl, name, parent, geometry);
    // textEdited fires for the user's typing and not for setText, so painting does not come back
    // here. Storing each edit keeps the state current for a check or click that follows.
    connect(edit, &QLineEdit::textEdited, this, [this, &ctl, edit](const QString& text) {
        ctl.caption = text;
        binder_.Refresh(edit);
    });
    return edit;
}

QComboBox* StateDialog::MakeList(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                                 std::function<void()> changed)
{
    auto* combo = Make<QComboBox>(ctl, name, parent, geometry);
    // Painting blocks the signals: a change seen here is the operator's.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, &ctl, combo, changed] {
        // Stored before Run, so that the procedure reads the new choice. Without a procedure the
        // choice is just stored and nothing else is repainted.
        ControlBinder::StoreInput(&ctl, combo);
        binder_.Refresh(combo);
        if (changed)
            Run(changed);
    });
    return combo;
}

QCheckBox* StateDialog::MakeCheck(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                                  std::function<void(bool)> setter)
{
    auto* box = Make<QCheckBox>(ctl, name, parent, geometry);
    connect(box, &QCheckBox::clicked, this, [this, &ctl, box, setter](bool checked) {
        binder_.Refresh(box);
        // A setter has to store the value itself; the Ctl is written here only when there is none.
        if (setter)
            Run([&] { setter(checked); });
        else
            Run([&] { ctl.value = checked ? 1 : 0; });
    });
    return box;
}

// click must not be empty: unlike the optional procedures of lists and check boxes it is called
// without a test.
QPushButton* StateDialog::MakeButton(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                                     std::function<void()> click)
{
    auto* button = Make<QPushButton>(ctl, name, parent, geometry);
    connect(button, &QPushButton::clicked, this, [this, click] {
        // The press that moved the focus out of a refused box is no click.
        if (!checks_.Busy())
            Run(click);
    });
    return button;
}

void StateDialog::MakeShiftOptions(std::array<Ctl, 3>& options, QWidget* parent, int x, int y)
{
    // Rows are 22 pixels apart: y = 90 puts them at 90, 112 and 134, ending at 154, above the
    // offset row at 164.
    for (int i = 0; i < 3; ++i) {
        auto* radio = Make<QRadioButton>(options[i], QStringLiteral("optRepeaterShift_%1").arg(i), parent,
                                         {x, y + 22 * i, 110, 20});
        // The options are exclusive in the state.
        radio->setAutoExclusive(false);
        connect(radio, &QRadioButton::clicked, this, [this, &options, i, radio] {
            binder_.Refresh(radio);
            // With auto-exclusion off, Qt unchecks a chosen option that is clicked again; the
            // state sets it to 1 regardless, and the repaint follows that.
            Run([&options, i] {
                for (int k = 0; k < 3; ++k)
                    options[k].value = k == i ? 1 : 0;
            });
        });
    }
}

// checkWidth sets both check boxes and the place of the second: at 70 the first spans 8 to 78 and
// the second starts at 80. The offset box is returned because no check is attached to it here.
QLineEdit* StateDialog::MakeRepeaterFrame(RepeaterDetailsControls& r, QWidget* parent, const QRect& geometry,
                                          int checkWidth, std::function<void(bool)> setEnc,
                                          std::function<void(bool)> setDec)
{
    auto* repeater = Make<QGroupBox>(r.Frame4, QStringLiteral("Frame4"), parent, geometry);
    MakeLabel(QStringLiteral("lblTone"), QStringLiteral("Tone"), repeater, {8, 20, 40, 18});
    MakeLabel(QStringLiteral("lblCTCSS"), QStringLiteral("CTCSS"), repeater, {8, 40, 40, 18});
    MakeList(r.cboCTCSS, QStringLiteral("cboCTCSS"), repeater, {52, 30, 80, 24});
    MakeCheck(r.chkEnc, QStringLiteral("chkEnc"), repeater, {8, 62, checkWidth, 22}, std::move(setEnc));
    MakeCheck(r.chkDec, QStringLiteral("chkDec"), repeater, {10 + checkWidth, 62, checkWidth, 22},
              std::move(setDec));
    MakeShiftOptions(r.optRepeaterShift, repeater, 8, 90);
    MakeLabel(QStringLiteral("lblOffset"), QStringLiteral("Khz offset"), repeater, {8, 166, 80, 18});
    return MakeEdit(r.txtOffset, QStringLiteral("txtOffset"), repeater, {90, 164, 80, 22});
}

// A frame without a Ctl: it joins the shape, so it is scaled with the rest, but not the binder, so
// no state repaints it. MakeLabel works the same way.
QGroupBox* StateDialog::MakeFrame(const QString& name, const QString& title, QWidget* parent,
                                  const QRect& geometry)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    shape_.Add(frame);
    return frame;
}

QWidget* StateDialog::MakeLabel(const QString& name, const QString& caption, QWidget* parent,
                                const QRect& geometry)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    shape_.Add(label);
    return label;
}

}  // namespace tarvik
