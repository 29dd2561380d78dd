#include "memories/ScannerWindow.h"

#include "settings/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace tarvik {

ScannerWindow::ScannerWindow(App& app, QWidget* parent)
    : StateDialog(parent, QStringLiteral("frmScanner")), app_(app), logic_(app)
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

    QGroupBox* other = MakeFrame(QStringLiteral("frmOther"), QStringLiteral("Other"), this, {8, 40, 220, 110});
    MakeLabel(QStringLiteral("lblDescription"), QStringLiteral("Short Description"), other, {8, 20, 204, 18});
    MakeEdit(f.txtDescription, QStringLiteral("txtDescription"), other, {8, 38, 204, 22});
    MakeLabel(QStringLiteral("lblMode"), QStringLiteral("Mode"), other, {8, 68, 60, 18});
    MakeList(f.cboMode, QStringLiteral("cboMode"), other, {72, 66, 100, 24});

    QGroupBox* freqs =
        MakeFrame(QStringLiteral("frmFrequencies"), QStringLiteral("Frequencies"), this, {8, 156, 220, 126});
    const struct {
        Ctl* box;
        const char* name;
        const char* label;
    } boxes[] = {{&f.txtStart, "txtStart", "Start (MHz)"},
                 {&f.txtStop, "txtStop", "Stop (MHz)"},
                 {&f.txtStep, "txtStep", "Scan step (KHz)"}};
    QLineEdit* edits[3];
    for (int i = 0; i < 3; ++i) {
        MakeLabel(QStringLiteral("lbl%1").arg(QLatin1String(boxes[i].name + 3)), QString::fromLatin1(boxes[i].label),
                  freqs, {8, 24 + 32 * i, 100, 18});
        edits[i] = MakeEdit(*boxes[i].box, QString::fromLatin1(boxes[i].name), freqs, {112, 22 + 32 * i, 100, 22});
    }

    auto* repeater = Make<QGroupBox>(f.Frame4, QStringLiteral("Frame4"), this, {236, 40, 226, 242});
    MakeLabel(QStringLiteral("lblTone"), QStringLiteral("Tone"), repeater, {8, 20, 40, 18});
    MakeLabel(QStringLiteral("lblCTCSS"), QStringLiteral("CTCSS"), repeater, {8, 40, 40, 18});
    MakeList(f.cboCTCSS, QStringLiteral("cboCTCSS"), repeater, {52, 30, 80, 24});
    MakeCheck(f.chkEnc, QStringLiteral("chkEnc"), repeater, {8, 62, 100, 22},
              [this](bool checked) { logic_.SetEnc(checked); });
    MakeCheck(f.chkDec, QStringLiteral("chkDec"), repeater, {110, 62, 100, 22},
              [this](bool checked) { logic_.SetDec(checked); });
    MakeShiftOptions(f.optRepeaterShift, repeater, 8, 90);
    MakeLabel(QStringLiteral("lblOffset"), QStringLiteral("Khz offset"), repeater, {8, 166, 80, 18});
    QLineEdit* offset = MakeEdit(f.txtOffset, QStringLiteral("txtOffset"), repeater, {90, 164, 80, 22});

    QPushButton* apply = MakeButton(f.cmdOK, QStringLiteral("cmdOK"), this, {8, 292, 120, 28},
                                    [this] { logic_.cmdOK_Click(); });
    apply->setDefault(true);
    MakeButton(f.cmdClear, QStringLiteral("cmdClear"), this, {136, 292, 120, 28}, [this] { logic_.cmdClear_Click(); });
    MakeButton(f.cmdCancel, QStringLiteral("cmdCancel"), this, {378, 292, 84, 28},
               [this] { logic_.cmdCancel_Click(); });

    checks_.Add(edits[0], [this] { return logic_.txtStart_LostFocus(); });
    checks_.Add(edits[1], [this] { return logic_.txtStop_LostFocus(); });
    checks_.Add(edits[2], [this] { return logic_.txtStep_LostFocus(); });
    checks_.Add(offset, [this] { return logic_.txtOffset_LostFocus(); });
}

void ScannerWindow::reject()
{
    Run([this] { logic_.cmdCancel_Click(); });
}

}  // namespace tarvik
