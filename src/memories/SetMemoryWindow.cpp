/*
 * Lays out the set-memory dialog and connects it to the SetMemoryForm in logic_. Build ties
 * widgets to the control records, Form_Load then fills those records from the slot, and Paint
 * follows so that the loaded values are displayed. Input returns to the logic through the lambdas
 * given to the buttons, flags and focus checks.
 */
#include "memories/SetMemoryWindow.h"

#include "ui/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace tarvik {

SetMemoryWindow::SetMemoryWindow(App& app, QWidget* parent)
    : FormDialog(app, parent, QStringLiteral("frmSetMemory"))
{
    resize(480, 300);
    Build();
    FitToolWindow(app_, shape_);
    logic_.Form_Load();
    Paint();
}

void SetMemoryWindow::Build()
{
    FrmSetMemoryControls& f = logic_.f;
    QGroupBox* outer =
        MakeFrame(QStringLiteral("Frame1"),
                  QStringLiteral("Set specific frequency, mode and optional CTCSS details for this memory"),
                  this, {8, 8, 464, 244});
    // This frame is tied to a control record, unlike the outer one with its fixed title, because
    // Form_Load writes the bank and memory numbers into its caption.
    auto* bank =
        Make<QGroupBox>(f.frmBankAndMemory, QStringLiteral("frmBankAndMemory"), outer, {8, 20, 200, 216});
    MakeLabel(QStringLiteral("lblName"), QStringLiteral("Display name"), bank, {8, 20, 184, 18});
    MakeEdit(f.txtName, QStringLiteral("txtName"), bank, {8, 38, 184, 22});
    MakeLabel(QStringLiteral("lblFreq"), QStringLiteral("Frequency (MHz)"), bank, {8, 66, 184, 18});
    QLineEdit* freq = MakeEdit(f.txtFreq, QStringLiteral("txtFreq"), bank, {8, 84, 184, 22});
    MakeLabel(QStringLiteral("lblMode"), QStringLiteral("Mode"), bank, {8, 112, 184, 18});
    MakeList(f.cboMode, QStringLiteral("cboMode"), bank, {8, 130, 100, 24});
    MakeCheck(f.chkScan, QStringLiteral("chkScan"), bank, {8, 166, 100, 22});

    QLineEdit* offset = MakeRepeaterFrame(
        f, outer, {216, 20, 240, 216}, 90, [this](bool checked) { logic_.SetEnc(checked); },
        [this](bool checked) { logic_.SetDec(checked); });

    QPushButton* ok = MakeButton(f.cmdOK, QStringLiteral("cmdOK"), this, {296, 262, 84, 28},
                                 [this] { logic_.cmdOK_Click(); });
    ok->setDefault(true);
    MakeButton(f.cmdCancel, QStringLiteral("cmdCancel"), this, {388, 262, 84, 28},
               [this] { logic_.cmdCancel_Click(); });

    // Leaving the frequency box can also change the offset box, since an accepted frequency brings
    // its default offset.
    checks_.Add(freq, [this] { return logic_.txtFreq_LostFocus(); });
    checks_.Add(offset, [this] { return logic_.txtOffset_LostFocus(); });
}

// Qt calls this at each show, so Form_Activate also runs again when a hidden dialog reappears,
// while Form_Load runs just once, in the constructor.
void SetMemoryWindow::showEvent(QShowEvent* event)
{
    StateDialog::showEvent(event);
    Run([this] { logic_.Form_Activate(); });
}

}  // namespace tarvik
