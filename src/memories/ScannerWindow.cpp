/*
 * Lays out the scan range dialog in fixed pixel positions and connects it to the ScannerForm held
 * in logic_. Build ties the widgets to the Ctl records in logic_.f, and user input goes back
 * through lambdas to the logic's methods. The constructor builds first, then lets Form_Load fill
 * the records and paints last, so the dialog holds its loaded values before it is shown.
 */
#include "memories/ScannerWindow.h"

#include "ui/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace tarvik {

ScannerWindow::ScannerWindow(App& app, QWidget* parent)
    : FormDialog(app, parent, QStringLiteral("frmScanner"))
{
    resize(470, 330);
    Build();
    FitToolWindow(app_, shape_);
    logic_.Form_Load();
    Paint();
}

void ScannerWindow::Build()
{
    FrmScannerControls& f = logic_.f;
    MakeLabel(QStringLiteral("lblRangeName"), QStringLiteral("Range Name"), this, {8, 12, 80, 18});
    MakeList(f.cboMemoryNumber, QStringLiteral("cboMemoryNumber"), this, {92, 8, 200, 24},
             [this] { logic_.cboMemoryNumber_Click(); });

    QGroupBox* other =
        MakeFrame(QStringLiteral("frmOther"), QStringLiteral("Other"), this, {8, 40, 220, 110});
    MakeLabel(QStringLiteral("lblDescription"), QStringLiteral("Short Description"), other, {8, 20, 204, 18});
    MakeEdit(f.txtDescription, QStringLiteral("txtDescription"), other, {8, 38, 204, 22});
    MakeLabel(QStringLiteral("lblMode"), QStringLiteral("Mode"), other, {8, 68, 60, 18});
    MakeList(f.cboMode, QStringLiteral("cboMode"), other, {72, 66, 100, 24});

    QGroupBox* freqs =
        MakeFrame(QStringLiteral("frmFrequencies"), QStringLiteral("Frequencies"), this, {8, 156, 220, 126});
    // Each name starts with "txt", and name + 3 skips that prefix, so "txtStart" gives the label
    // name "lblStart". A new row must keep the prefix, and the array of edits must grow with it.
    const struct {
        Ctl* box;
        const char* name;
        const char* label;
    } boxes[] = {{&f.txtStart, "txtStart", "Start (MHz)"},
                 {&f.txtStop, "txtStop", "Stop (MHz)"},
                 {&f.txtStep, "txtStep", "Scan step (KHz)"}};
    // Kept in table order, Start, Stop, Step, because the focus checks at the end pick the boxes
    // by index.
    QLineEdit* edits[3];
    for (int i = 0; i < 3; ++i) {
        MakeLabel(QStringLiteral("lbl%1").arg(QLatin1String(boxes[i].name + 3)),
                  QString::fromLatin1(boxes[i].label), freqs, {8, 24 + 32 * i, 100, 18});
        edits[i] =
            MakeEdit(*boxes[i].box, QString::fromLatin1(boxes[i].name), freqs, {112, 22 + 32 * i, 100, 22});
    }

    QLineEdit* offset = MakeRepeaterFrame(
        f, this, {236, 40, 226, 242}, 100, [this](bool checked) { logic_.SetEnc(checked); },
        [this](bool checked) { logic_.SetDec(checked); });

    QPushButton* apply = MakeButton(f.cmdOK, QStringLiteral("cmdOK"), this, {8, 292, 120, 28},
                                    [this] { logic_.cmdOK_Click(); });
    // Enter presses this button while the focus stays in a box, so OK can run before that box's
    // focus check.
    apply->setDefault(true);
    MakeButton(f.cmdClear, QStringLiteral("cmdClear"), this, {136, 292, 120, 28},
               [this] { logic_.cmdClear_Click(); });
    MakeButton(f.cmdCancel, QStringLiteral("cmdCancel"), this, {378, 292, 84, 28},
               [this] { logic_.cmdCancel_Click(); });

    // A check that returns false means the box was refused and takes the focus back.
    checks_.Add(edits[0], [this] { return logic_.txtStart_LostFocus(); });
    checks_.Add(edits[1], [this] { return logic_.txtStop_LostFocus(); });
    checks_.Add(edits[2], [this] { return logic_.txtStep_LostFocus(); });
    checks_.Add(offset, [this] { return logic_.txtOffset_LostFocus(); });
}

}  // namespace tarvik
