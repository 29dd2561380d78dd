/*
 * Builds the tuning controls of the main window at fixed pixel places and ties each to its record
 * in the shared form state. Single controls are made one by one, while control arrays compute each
 * place from the index. The transverter controls are children of their own frame; the others sit
 * directly on the central widget.
 */
#include "mainwindow/Form1WindowBuild.h"

namespace tarvik {

// Band and mode buttons, the step grid, tones, shift, VFO, split, transmit and transverter.
void Form1Window::BuildTuning()
{
    auto& f = app_.st.form1;
    QWidget* c = centralWidget();

    // The buttons are 72 px wide at a pitch of 76, which leaves gaps of 4 px: index 2 starts at x
    // = 160.
    MakeArray<QPushButton>(f.cmdBand, QStringLiteral("cmdBand"), c,
                           [](int i) { return QRect(8 + 76 * i, 440, 72, 28); });
    // Six buttons to a row: index 7 is column 1 of row 1, at x = 366, y = 84.
    MakeArray<QPushButton>(f.Command2, QStringLiteral("Command2"), c,
                           [](int i) { return QRect(308 + 58 * (i % 6), 56 + 28 * (i / 6), 54, 24); });
    Make<QPushButton>(f.cmdMhzMinus, QStringLiteral("cmdMhzMinus"), c, {176, 56, 60, 24});
    Make<QPushButton>(f.cmdMhzPlus, QStringLiteral("cmdMhzPlus"), c, {240, 56, 60, 24});

    auto* grid = Make<QListWidget>(f.grdTuning, QStringLiteral("grdTuning"), c, {900, 56, 72, 348});
    // The list shows no bar of its own because VScroll1 stands right beside it.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* scroll = Make<QScrollBar>(f.VScroll1, QStringLiteral("VScroll1"), c, {976, 56, 18, 348});
    scroll->setOrientation(Qt::Vertical);

    Make<QComboBox>(f.cboCTCSS, QStringLiteral("cboCTCSS"), c, {308, 116, 80, 24});
    Make<QPushButton>(f.cmdShiftMinus, QStringLiteral("cmdShiftMinus"), c, {392, 116, 64, 24});
    Make<QPushButton>(f.cmdShiftSimplex, QStringLiteral("cmdShiftSimplex"), c, {460, 116, 64, 24});
    Make<QPushButton>(f.cmdShiftPlus, QStringLiteral("cmdShiftPlus"), c, {528, 116, 64, 24});

    Make<QPushButton>(f.cmdVFOtoggle, QStringLiteral("cmdVFOtoggle"), c, {308, 146, 70, 24});
    Make<QPushButton>(f.cmdVFOSEqual, QStringLiteral("cmdVFOSEqual"), c, {382, 146, 70, 24});
    Make<QPushButton>(f.cmdVFOBOff, QStringLiteral("cmdVFOBOff"), c, {456, 146, 70, 24});
    Make<QCheckBox>(f.chkSplit, QStringLiteral("chkSplit"), c, {532, 146, 64, 24});
    // The records, names and places are matched by index, so the three arrays must keep the same
    // order and length.
    Ctl* vfoB[] = {&f.lblVFOB, &f.lblModeB, &f.lblTxRx};
    const char* vfoBNames[] = {"lblVFOB", "lblModeB", "lblTxRx"};
    const QRect vfoBPlaces[] = {{308, 174, 110, 20}, {422, 174, 60, 20}, {486, 174, 70, 20}};
    for (int i = 0; i < 3; ++i) {
        auto* l = Make<QLabel>(*vfoB[i], QString::fromLatin1(vfoBNames[i]), c, vfoBPlaces[i]);
        l->setFont(CourierNew(l));
    }

    Make<QCheckBox>(f.chkTransmitEnable, QStringLiteral("chkTransmitEnable"), c, {308, 200, 50, 24});
    Make<QPushButton>(f.cmdTxRx, QStringLiteral("cmdTxRx"), c, {362, 198, 80, 28});

    QWidget* xvtr = MakeFrame(f.frmXvtr, QStringLiteral("frmXvtr"), c, {668, 262, 220, 74});
    // Places are now relative to the frame, not to the central widget.
    Make<QLineEdit>(f.txtXvtr, QStringLiteral("txtXvtr"), xvtr, {8, 20, 120, 22});
    Make<QLineEdit>(f.txtXvtrBase, QStringLiteral("txtXvtrBase"), xvtr, {8, 46, 120, 22});
    // Index 1 lands at y = 46, level with txtXvtrBase.
    MakeArray<QRadioButton>(f.optXvtr, QStringLiteral("optXvtr"), xvtr,
                            [](int i) { return QRect(136, 20 + 26 * i, 76, 22); });
}

}  // namespace tarvik
