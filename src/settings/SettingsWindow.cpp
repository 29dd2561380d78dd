/*
 * Shows the settings dialog's state as Qt widgets and carries the operator's input back to it.
 * Build makes one widget for each control and binds the two; after that the state leads, and Paint
 * brings the widgets into line with it. Input is first stored in the control, then Run calls the
 * matching procedure of the form logic, reports a RuntimeError, repaints and closes the dialog if
 * the logic asked for that. Leaving the frequency or offset box takes a separate path, through
 * eventFilter and LostFocus, because the check may send the focus back. Several flags keep these
 * paths from running into each other while a message box or OK's pause lets events through.
 */
#include "settings/SettingsWindow.h"

#include "rig/RuntimeError.h"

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

// The widgets must be built and bound before Form_Load runs, since the Paint at the end of Run is
// what first shows the loaded values.
SettingsWindow::SettingsWindow(App& app, SettingsForm::PortOpener openPorts, QWidget* parent)
    : QDialog(parent), app_(app), logic_(app, std::move(openPorts))
{
    setObjectName(QStringLiteral("frmSettings"));
    setModal(true);
    resize(780, 480);
    Build();
    // Lets the logic show its disabled buttons in the middle of OK, when Run has not yet reached
    // its own Paint.
    logic_.Repaint = [this] { Paint(); };
    // done() emits finished for OK and Cancel alike, so the clock timer that Form_Load stopped is
    // started again either way.
    connect(this, &QDialog::finished, this,
            [this] { Run([this] { logic_.Form_Unload(); }, QStringLiteral("Form_Unload")); });
    Run([this] { logic_.Form_Load(); }, QStringLiteral("Form_Load"));
}

// Registers a new widget under its name and ties it to its control. The geometry is relative to
// the parent, which also owns the widget. Names must be unique within the dialog, as widgets_ is
// keyed by them. The widget is returned so that a frame can serve as parent for what is placed in
// it.
QWidget* SettingsWindow::Place(QWidget* w, Ctl& ctl, const QString& name, const QRect& geometry)
{
    w->setObjectName(name);
    w->setGeometry(geometry);
    binder_.Bind(&ctl, w);
    widgets_.insert(name, w);
    return w;
}

// The procedure name for error messages is made from the control name: "cmdOK" is reported as
// "cmdOK_Click".
void SettingsWindow::Button(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                            std::function<void()> handler)
{
    auto* b = new QPushButton(parent);
    // Enter must not click a button the operator did not choose.
    b->setAutoDefault(false);
    b->setDefault(false);
    Place(b, ctl, name, geometry);
    connect(b, &QPushButton::clicked, this,
            [this, handler, name] { Run(handler, name + QStringLiteral("_Click")); });
}

// The common path for check boxes and lists. The input has to be stored before the handler runs,
// because handlers read the control and not the widget: chkAutoStart_Click, for instance, asks
// Checked(). An empty handler is allowed; Run then still repaints.
void SettingsWindow::UserInput(Ctl& ctl, QWidget* w, const std::function<void()>& handler,
                               const QString& name)
{
    ControlBinder::StoreInput(&ctl, w);
    binder_.Refresh(w);
    Run(
        [&handler] {
            if (handler)
                handler();
        },
        name + QStringLiteral("_Click"));
}

// The connection keeps a reference to ctl, so ctl must live as long as the window does; the
// controls passed by Build are members of the form logic. The clicked signal comes from the
// operator only, not from setChecked, so painting a box does not run its procedure.
void SettingsWindow::Check(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                           std::function<void()> handler)
{
    auto* box = new QCheckBox(parent);
    Place(box, ctl, name, geometry);
    connect(box, &QCheckBox::clicked, this,
            [this, &ctl, box, handler, name] { UserInput(ctl, box, handler, name); });
}

void SettingsWindow::List(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                          std::function<void()> handler)
{
    auto* combo = new QComboBox(parent);
    Place(combo, ctl, name, geometry);
    // Only the operator's choice counts: changes made by code do not run the procedure.
    connect(combo, &QComboBox::activated, this,
            [this, &ctl, combo, handler, name] { UserInput(ctl, combo, handler, name); });
}

// Builds one radio button for each element and names it by index, such as optRepeaterShift_0. The
// callback gives each button its place.
template <size_t N>
void SettingsWindow::Options(std::array<Ctl, N>& options, const QString& name, QWidget* parent,
                             const std::function<QRect(int)>& geometry)
{
    for (size_t i = 0; i < N; ++i) {
        auto* o = new QRadioButton(parent);
        // The state keeps the options exclusive, so that the load can clear all of them.
        o->setAutoExclusive(false);
        Place(o, options[i], name + QLatin1Char('_') + QString::number(i), geometry(static_cast<int>(i)));
        // The whole group is rewritten on a click: choosing index 1 of three gives 0, 1, 0.
        // Without auto-exclusion Qt unchecks a button that is clicked while checked, but its
        // control still gets 1, so a click cannot clear the group. No procedure of the logic runs
        // here.
        connect(o, &QRadioButton::clicked, this, [this, &options, i, o] {
            for (size_t k = 0; k < N; ++k)
                options[k].value = k == i ? 1 : 0;
            binder_.Refresh(o);
            Paint();
        });
    }
}

// Stores the text at every edit, so OK reads what is in the box even if the focus never left it.
// textEdited is not emitted by setText, so painting does not write back. The widget is returned
// for the boxes whose loss of focus is watched.
QLineEdit* SettingsWindow::Edit(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry)
{
    auto* edit = new QLineEdit(parent);
    Place(edit, ctl, name, geometry);
    connect(edit, &QLineEdit::textEdited, this, [&ctl, edit] { ControlBinder::StoreInput(&ctl, edit); });
    return edit;
}

QWidget* SettingsWindow::Label(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry)
{
    return Place(new QLabel(parent), ctl, name, geometry);
}

QWidget* SettingsWindow::Frame(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry)
{
    return Place(new QGroupBox(parent), ctl, name, geometry);
}

// Creates all widgets at fixed places. Frames come before their contents because they are the
// parents. Controls without a handler just store their input; most of them are read when OK or Set
// Band runs.
void SettingsWindow::Build()
{
    FrmSettingsControls& c = logic_.Controls();
    SettingsForm& f = logic_;

    Check(c.chkAutoMemoryGrid, QStringLiteral("chkAutoMemoryGrid"), this, {10, 10, 180, 22});
    Button(c.cmdSetFiles, QStringLiteral("cmdSetFiles"), this, {195, 8, 130, 26},
           [&f] { f.cmdSetFiles_Click(); });
    Check(c.chkClearBuffer, QStringLiteral("chkClearBuffer"), this, {340, 10, 120, 22},
          [&f] { f.chkClearBuffer_Click(); });
    Check(c.chkAutoPowerOff, QStringLiteral("chkAutoPowerOff"), this, {470, 10, 130, 22});
    Check(c.chkAutoStart, QStringLiteral("chkAutoStart"), this, {610, 10, 120, 22},
          [&f] { f.chkAutoStart_Click(); });

    BandEditor& editor = logic_.Editor();
    QWidget* bands = Frame(c.frmBands, QStringLiteral("frmBands"), this, {10, 45, 420, 300});
    QWidget* details = Frame(c.frmBandDetails, QStringLiteral("frmBandDetails"), bands, {10, 20, 400, 90});
    Label(c.lblBandNumber, QStringLiteral("lblBandNumber"), details, {10, 25, 90, 20});
    List(c.cboBandNumber, QStringLiteral("cboBandNumber"), details, {105, 22, 60, 24},
         [&editor] { editor.cboBandNumber_Click(); });
    Label(c.lblMode, QStringLiteral("lblMode"), details, {185, 25, 40, 20});
    List(c.cboMode, QStringLiteral("cboMode"), details, {230, 22, 80, 24});
    Label(c.lblFreq, QStringLiteral("lblFreq"), details, {10, 57, 104, 20});
    txtFreq_ = Edit(c.txtFreq, QStringLiteral("txtFreq"), details, {115, 54, 95, 24});
    Label(c.lblBandName, QStringLiteral("lblBandName"), details, {220, 57, 70, 20});
    Edit(c.txtBandName, QStringLiteral("txtBandName"), details, {295, 54, 95, 24});

    QWidget* repeater =
        Frame(c.frmRepeaterDetails, QStringLiteral("frmRepeaterDetails"), bands, {10, 115, 400, 130});
    // The options stand 30 pixels apart, at y 24, 54 and 84.
    Options(c.optRepeaterShift, QStringLiteral("optRepeaterShift"), repeater,
            [](int i) { return QRect(10, 24 + i * 30, 110, 22); });
    Label(c.lblOffset, QStringLiteral("lblOffset"), repeater, {130, 27, 70, 20});
    txtOffset_ = Edit(c.txtOffset, QStringLiteral("txtOffset"), repeater, {205, 24, 60, 24});
    Label(c.lblTone, QStringLiteral("lblTone"), repeater, {130, 60, 50, 20});
    Label(c.lblCTCSS, QStringLiteral("lblCTCSS"), repeater, {130, 80, 50, 20});
    List(c.cboCTCSS, QStringLiteral("cboCTCSS"), repeater, {185, 66, 80, 24});
    Check(c.chkEnc, QStringLiteral("chkEnc"), repeater, {280, 24, 110, 22});
    Check(c.chkDec, QStringLiteral("chkDec"), repeater, {280, 54, 110, 22});
    Button(c.cmdAccept, QStringLiteral("cmdAccept"), bands, {10, 258, 110, 28},
           [&editor] { editor.cmdAccept_Click(); });
    Button(c.cmdReset, QStringLiteral("cmdReset"), bands, {130, 258, 110, 28},
           [&editor] { editor.cmdReset_Click(); });

    QWidget* banks = Frame(c.frmBankNames, QStringLiteral("frmBankNames"), this, {10, 355, 420, 110});
    // Two rows of three pairs: index 4 is in column 1 of row 1, so its label is at x 145, y 68 and
    // its box at x 195, y 66.
    for (int i = 0; i < 6; ++i) {
        const int x = 10 + (i % 3) * 135;
        const int y = 28 + (i / 3) * 40;
        Label(c.lblBank[i], QStringLiteral("lblBank_%1").arg(i), banks, {x, y, 48, 20});
        Edit(c.txtBank[i], QStringLiteral("txtBank_%1").arg(i), banks, {x + 50, y - 2, 78, 24});
    }

    QWidget* ports = Frame(c.frmPorts, QStringLiteral("frmPorts"), this, {440, 45, 330, 300});
    List(c.cboCommPort, QStringLiteral("cboCommPort"), ports, {10, 25, 310, 24});
    Label(c.lblCommSpeed, QStringLiteral("lblCommSpeed"), ports, {10, 60, 75, 20});
    List(c.cboCommSpeed, QStringLiteral("cboCommSpeed"), ports, {90, 57, 110, 24});
    Label(c.lblRigType, QStringLiteral("lblRigType"), ports, {10, 92, 75, 20});
    List(c.cboRigType, QStringLiteral("cboRigType"), ports, {90, 89, 110, 24});
    Label(c.lblScreenSize, QStringLiteral("lblScreenSize"), ports, {10, 124, 95, 20});
    List(c.cboScreenSize, QStringLiteral("cboScreenSize"), ports, {110, 121, 90, 24},
         [this] { logic_.cboScreenSize_Click(); });
    Label(c.lblFontScale, QStringLiteral("lblFontScale"), ports, {10, 156, 95, 20});
    List(c.cboFontScale, QStringLiteral("cboFontScale"), ports, {110, 153, 90, 24});
    Label(c.lblPelmora, QStringLiteral("lblPelmora"), ports, {210, 60, 115, 20});
    Button(c.cmdGetPelmoraSettings, QStringLiteral("cmdGetPelmoraSettings"), ports, {210, 84, 100, 26},
           [&f] { f.cmdGetPelmoraSettings_Click(); });

    QWidget* ptt = Frame(c.frmExtraPttPort, QStringLiteral("frmExtraPttPort"), ports, {10, 185, 310, 105});
    Label(c.lblExtraPttPort, QStringLiteral("lblExtraPttPort"), ptt, {10, 27, 80, 20});
    List(c.cboExtraPttPort, QStringLiteral("cboExtraPttPort"), ptt, {95, 24, 205, 24});
    Check(c.chkExtraPttPortEnabled, QStringLiteral("chkExtraPttPortEnabled"), ptt, {10, 60, 80, 22});
    Options(c.optExtraPttPort, QStringLiteral("optExtraPttPort"), ptt,
            [](int i) { return QRect(95 + i * 68, 60, 64, 22); });

    Button(c.cmdOK, QStringLiteral("cmdOK"), this, {570, 430, 95, 30}, [&f] { f.cmdOK_Click(); });
    Button(c.cmdCancel, QStringLiteral("cmdCancel"), this, {675, 430, 95, 30}, [&f] { f.cmdCancel_Click(); });

    // Only these two boxes have a check on leaving. The filter compares against the stored
    // pointers, so both must have been created by now.
    txtFreq_->installEventFilter(this);
    txtOffset_->installEventFilter(this);
}

// Takes the widgets from the state, never the other way round, so input that has not been stored
// in its control yet would not be kept.
void SettingsWindow::Paint()
{
    const QString& caption = logic_.Controls().caption;
    if (windowTitle() != caption)
        setWindowTitle(caption);
    binder_.Paint();
}

// Runs a procedure of the logic and does what must follow it. A RuntimeError ends only that
// procedure: it is shown with the procedure's name, and the repaint and the closing check still
// take place. Other exceptions pass through.
void SettingsWindow::Run(const std::function<void()>& handler, const QString& procedure)
{
    try {
        handler();
    } catch (const RuntimeError& e) {
        app_.pf.prompter->MsgBox(TrapMessage(e, 0, procedure, QStringLiteral("Form frmSettings")),
                                 MsgButtons::Ok, MsgIcon::None, app_.st.app.Title);
    }
    // done() emits finished, which comes back here for Form_Unload. closed_ is set before done()
    // is called, so that inner run stops at this point and does not paint or close again.
    if (closed_)
        return;
    Paint();
    switch (logic_.TakeClosing()) {
        case SettingsForm::Closing::No:
            break;
        case SettingsForm::Closing::Confirmed:
            closed_ = true;
            done(QDialog::Accepted);
            break;
        case SettingsForm::Closing::Cancelled:
            closed_ = true;
            done(QDialog::Rejected);
            break;
    }
}

// Turns Esc and the close box into a Cancel click, so the logic can undo a refused speed's rig
// type before the window goes. The closing itself is left to Run, which calls done() and so does
// not come back here.
void SettingsWindow::reject()
{
    // OK's pause may run the Esc key or the close box: OK finishes first.
    if (closed_ || logic_.Confirming())
        return;
    Run([this] { logic_.cmdCancel_Click(); }, QStringLiteral("cmdCancel_Click"));
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == txtFreq_ || watched == txtOffset_)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or a menu taking the focus is not leaving the box.
        const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // checking_ blocks a second check while the first one is still showing a message.
        // returningFocus_ covers the focus being handed back: going from the frequency to the
        // offset box and being sent back makes the offset box lose focus too, which must not start
        // its check.
        if (leaving && !checking_ && !returningFocus_ && !closed_ && !logic_.Confirming())
            LostFocus(static_cast<QLineEdit*>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

// Stores and checks the box just left. Run is not used, as it would paint at once, before the
// focus has settled.
void SettingsWindow::LostFocus(QLineEdit* edit)
{
    FrmSettingsControls& c = logic_.Controls();
    BandEditor& editor = logic_.Editor();
    const bool freq = edit == txtFreq_;
    ControlBinder::StoreInput(freq ? &c.txtFreq : &c.txtOffset, edit);
    checking_ = true;
    try {
        if (freq)
            editor.txtFreq_LostFocus();
        else
            editor.txtOffset_LostFocus();
    } catch (const RuntimeError& e) {
        app_.pf.prompter->MsgBox(
            TrapMessage(e, 0,
                        freq ? QStringLiteral("txtFreq_LostFocus") : QStringLiteral("txtOffset_LostFocus"),
                        QStringLiteral("Form frmSettings")),
            MsgButtons::Ok, MsgIcon::None, app_.st.app.Title);
    }
    // Reset only after the error message has been closed, so that the message is covered as well.
    checking_ = false;
    // The focus is still on its way to the next control: it is given back once it got there.
    QTimer::singleShot(0, this, [this] {
        // Set around the Paint alone: focus changes it causes are ignored, while later ones by the
        // operator are checked again.
        returningFocus_ = true;
        Paint();
        returningFocus_ = false;
    });
}

}  // namespace tarvik
