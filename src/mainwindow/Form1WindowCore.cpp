/*
 * Creates the widgets of the window's top strip, the go-to fields and the delay sliders, each at a
 * fixed place on the central widget. Every control goes through Make, which constructs the widget,
 * sets its geometry and registers it with its state in st.form1. Settings that Make does not
 * cover, such as fonts, alignment and orientation, are applied afterwards to the widget itself.
 * The central widget must be set before this runs, because it is the parent of everything made
 * here.
 */
#include "mainwindow/Form1WindowBuild.h"

namespace tarvik {

// The On/Off box, the main display, clock, lamps, S-meter bars and delay sliders.
void Form1Window::BuildCore()
{
    auto& f = app_.st.form1;
    QWidget* c = centralWidget();

    Make<QCheckBox>(f.chkOnOff, QStringLiteral("chkOnOff"), c, {8, 14, 72, 24});
    auto* vfoA = Make<QLineEdit>(f.txtVfoA, QStringLiteral("txtVfoA"), c, {84, 4, 220, 44});
    vfoA->setFont(SizedFont(vfoA, 20, true));
    vfoA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* mode = Make<QLineEdit>(f.txtMode, QStringLiteral("txtMode"), c, {308, 4, 64, 44});
    mode->setFont(SizedFont(mode, 14, true));
    Make<QLabel>(f.lblRigMode, QStringLiteral("lblRigMode"), c, {376, 4, 64, 20});
    Make<QLabel>(f.lblUTC, QStringLiteral("lblUTC"), c, {376, 28, 64, 20});
    Make<QPushButton>(f.cmdTenMinCounter, QStringLiteral("cmdTenMinCounter"), c, {444, 4, 72, 24});
    Make<QLabel>(f.lblTimeoutCount, QStringLiteral("lblTimeoutCount"), c, {444, 28, 72, 20});

    auto* scale = Make<QLabel>(f.Label1, QStringLiteral("Label1"), c, {524, 2, 300, 16});
    scale->setFont(CourierNew(scale));
    auto* smeter = Make<QProgressBar>(f.pbarSmeter, QStringLiteral("pbarSmeter"), c, {524, 18, 300, 16});
    // A QProgressBar shows its percentage as text by default; these bars are meant to be plain.
    smeter->setTextVisible(false);
    auto* threshold =
        Make<QProgressBar>(f.pbarGotSignal, QStringLiteral("pbarGotSignal"), c, {524, 36, 300, 12});
    threshold->setTextVisible(false);

    Make<QLabel>(f.lblTX, QStringLiteral("lblTX"), c, {832, 4, 36, 20});
    Make<QLabel>(f.lblRX, QStringLiteral("lblRX"), c, {872, 4, 36, 20});
    Make<QLabel>(f.lblSQL, QStringLiteral("lblSQL"), c, {912, 4, 36, 20});
    Make<QLabel>(f.lblDISC, QStringLiteral("lblDISC"), c, {952, 4, 40, 20});
    Make<QLabel>(f.lblDCS, QStringLiteral("lblDCS"), c, {832, 28, 36, 20});
    Make<QLabel>(f.lblCTCSSFreq, QStringLiteral("lblCTCSSFreq"), c, {872, 28, 44, 20});
    Make<QLabel>(f.lblEnc, QStringLiteral("lblEnc"), c, {920, 28, 34, 20});
    Make<QLabel>(f.lblDec, QStringLiteral("lblDec"), c, {958, 28, 34, 20});
    // Widget finds a label by its control state, so this loop must come after the Make calls. The
    // cast is unchecked: an entry made as anything but a QLabel would break it.
    for (Ctl* lamp : {&f.lblTX, &f.lblRX, &f.lblSQL, &f.lblDISC, &f.lblDCS, &f.lblEnc, &f.lblDec})
        static_cast<QLabel*>(Widget(*lamp))->setAlignment(Qt::AlignCenter);

    Make<QLineEdit>(f.txtGoToFreq, QStringLiteral("txtGoToFreq"), c, {8, 56, 96, 24});
    Make<QPushButton>(f.cmdGoTo, QStringLiteral("cmdGoTo"), c, {108, 56, 64, 24});
    auto* large =
        Make<QLineEdit>(f.txtShowLargeGoTo, QStringLiteral("txtShowLargeGoTo"), c, {8, 84, 292, 40});
    large->setFont(SizedFont(large, 20, true));

    Make<QCheckBox>(f.chkSliders, QStringLiteral("chkSliders"), c, {200, 342, 100, 24});
    const QRect labels[] = {{8, 370, 92, 18}, {8, 390, 92, 18}, {8, 410, 92, 18}};
    Make<QLabel>(f.lblCmdDelay, QStringLiteral("lblCmdDelay"), c, labels[0]);
    Make<QLabel>(f.lblAGCdelay, QStringLiteral("lblAGCdelay"), c, labels[1]);
    Make<QLabel>(f.lblExtra, QStringLiteral("lblExtra"), c, labels[2]);
    // The two arrays run in parallel, and their order must also match the labels above: index 1
    // puts sldSmeterDelay at y 390, beside lblAGCdelay.
    Ctl* sliders[] = {&f.sldCMDdelay, &f.sldSmeterDelay, &f.sldExtra};
    const char* names[] = {"sldCMDdelay", "sldSmeterDelay", "sldExtra"};
    for (int i = 0; i < 3; ++i) {
        auto* s = Make<QSlider>(*sliders[i], QString::fromLatin1(names[i]), c, {102, 370 + 20 * i, 198, 18});
        // Make passes the constructor only a parent, which gives a vertical slider.
        s->setOrientation(Qt::Horizontal);
        s->setSingleStep(1);
        // The default page step is 10; with 1, a click in the groove moves the value by a single
        // unit.
        s->setPageStep(1);
    }
}

}  // namespace tarvik
