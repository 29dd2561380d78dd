/*
 * Builds one frame for each radio model and one for each VR-5000 step list, all on the same
 * rectangle of the central widget. Each frame is made first and then serves as parent for its
 * controls, whose coordinates count from the frame's corner. Nothing here chooses which frame is
 * seen: that is left to the state of the frame controls. Groups of alike controls are placed by
 * small index formulas, and captions that no procedure changes are made with MakeStatic.
 */
#include "mainwindow/Form1WindowBuild.h"

namespace tarvik {

namespace {

// Every model panel and VR-5000 step panel takes this one place, up to the
// tuning steps' list.
const QRect kPanelPlace{668, 56, 228, 200};

// Place of the title line within a panel. It ends at y 34, so the first row of controls at y 40
// stays clear of it.
QRect Title()
{
    return {8, 16, 100, 18};
}

// Buttons in rows of three below the title, wide enough for "Processor".
QRect InRows(int i, int top = 40)
{
    // Index 4 is column 1, row 1, which gives x 78, y 68 with the default top. The third column
    // ends at 214, inside the 228-pixel frame, so a fourth would not fit.
    return {8 + 70 * (i % 3), top + 28 * (i / 3), 66, 24};
}

}  // namespace

// The per-model panels that share one place of the window.
void Form1Window::BuildPanels()
{
    auto& f = app_.st.form1;
    QWidget* c = centralWidget();

    // The variable is reused for each model, so a control goes into the frame made last before it;
    // moving a line past a MakeFrame call moves the control to another panel. If two frames are
    // visible at once, the one made later covers the earlier one.
    QWidget* p = MakeFrame(f.frmFT450, QStringLiteral("frmFT450"), c, kPanelPlace);
    Make<QLabel>(f.lblFT450, QStringLiteral("lblFT450"), p, Title());
    Make<QCheckBox>(f.chkShowDSP, QStringLiteral("chkShowDSP"), p, {8, 40, 96, 22});
    Make<QPushButton>(f.cmd450Tune, QStringLiteral("cmd450Tune"), p, {108, 40, 56, 22});
    // Two by two: four "AGC ..." captions do not fit one row.
    MakeArray<QLabel>(f.lbl450AGC, QStringLiteral("lbl450AGC"), p,
                      [](int i) { return QRect(8 + 104 * (i % 2), 70 + 22 * (i / 2), 100, 18); });
    Make<QLabel>(f.lbl450Ipo, QStringLiteral("lbl450Ipo"), p, {8, 120, 64, 18});
    Make<QLabel>(f.lbl450Att, QStringLiteral("lbl450Att"), p, {76, 120, 64, 18});
    Make<QLabel>(f.lbl450Tuner, QStringLiteral("lbl450Tuner"), p, {144, 120, 64, 18});

    p = MakeFrame(f.frmFT817, QStringLiteral("frmFT817"), c, kPanelPlace);
    Make<QLabel>(f.lblFT817, QStringLiteral("lblFT817"), p, Title());
    // This caption has no control state, so no procedure can reach it through st.form1.
    MakeStatic(QStringLiteral("lblFT817AGCTitle"), QStringLiteral("AGC"), p, {8, 40, 40, 18});
    // The buttons exclude each other because they share this frame as parent. Their object names
    // are optFT817AGC_0 and so on.
    MakeArray<QRadioButton>(f.optFT817AGC, QStringLiteral("optFT817AGC"), p,
                            [](int i) { return QRect(8 + 52 * i, 60, 50, 22); });

    p = MakeFrame(f.frmFT847, QStringLiteral("frmFT847"), c, kPanelPlace);
    Make<QLabel>(f.lblFT847, QStringLiteral("lblFT847"), p, Title());
    Make<QPushButton>(f.cmdXBand, QStringLiteral("cmdXBand"), p, {8, 40, 120, 26});

    p = MakeFrame(f.frmFT857, QStringLiteral("frmFT857"), c, kPanelPlace);
    Make<QLabel>(f.Label18, QStringLiteral("Label18"), p, Title());
    // This array, the next one and the list of name endings are matched by position. Index 3 is
    // DNR in all three, giving cmdFT857DNR and cmdFT897DNR. A function added or moved must be
    // changed in all three, along with the bound of 7 in both loops.
    Ctl* ft857[] = {&f.cmdFT857Processor, &f.cmdFT857NoiseBlanker, &f.cmdFT857DNF, &f.cmdFT857DNR,
                    &f.cmdFT857DBF,       &f.cmdFT857Lock,         &f.cmdFT857Fast};
    Ctl* ft897[] = {&f.cmdFT897Processor, &f.cmdFT897NoiseBlanker, &f.cmdFT897DNF, &f.cmdFT897DNR,
                    &f.cmdFT897DBF,       &f.cmdFT897Lock,         &f.cmdFT897Fast};
    const char* functions[] = {"Processor", "NoiseBlanker", "DNF", "DNR", "DBF", "Lock", "Fast"};
    for (int i = 0; i < 7; ++i)
        Make<QPushButton>(*ft857[i], QStringLiteral("cmdFT857") + QLatin1String(functions[i]), p, InRows(i));
    p = MakeFrame(f.frmFT897, QStringLiteral("frmFT897"), c, kPanelPlace);
    Make<QLabel>(f.Label14, QStringLiteral("Label14"), p, Title());
    // Same layout as the panel before, but the buttons have their own states, so each model's
    // handlers are hooked separately.
    for (int i = 0; i < 7; ++i)
        Make<QPushButton>(*ft897[i], QStringLiteral("cmdFT897") + QLatin1String(functions[i]), p, InRows(i));

    p = MakeFrame(f.frmFT920, QStringLiteral("frmFT920"), c, kPanelPlace);
    Make<QLabel>(f.Label19, QStringLiteral("Label19"), p, Title());
    Make<QPushButton>(f.cmdFT920StartTune, QStringLiteral("cmdFT920StartTune"), p, {8, 40, 96, 24});
    Make<QPushButton>(f.cmdFT920Tuner, QStringLiteral("cmdFT920Tuner"), p, {108, 40, 104, 24});
    Make<QLabel>(f.lblNarrow, QStringLiteral("lblNarrow"), p, {8, 68, 60, 18});
    Make<QLabel>(f.lblRXant, QStringLiteral("lblRXant"), p, {72, 68, 16, 18});
    Make<QLabel>(f.lblTune, QStringLiteral("lblTune"), p, {92, 68, 60, 18});
    MakeStatic(QStringLiteral("lblFT920AntTitle"), QStringLiteral(" ANT"), p, {156, 68, 32, 18});
    Make<QLabel>(f.lblAnt, QStringLiteral("lblAnt"), p, {190, 68, 20, 18});
    // A small table: rows for VFO-A and VFO-B, columns for TX at x 60 and RX at x 84. The lamps
    // sit 2 pixels below the tops of their row captions, so a row's caption and lamps should be
    // moved together.
    MakeStatic(QStringLiteral("lblFT920VfoA"), QStringLiteral("VFO-A"), p, {8, 104, 48, 18});
    MakeStatic(QStringLiteral("lblFT920VfoB"), QStringLiteral("VFO-B"), p, {8, 126, 48, 18});
    MakeStatic(QStringLiteral("lblFT920TX"), QStringLiteral("TX"), p, {60, 86, 18, 18});
    MakeStatic(QStringLiteral("lblFT920RX"), QStringLiteral("RX"), p, {84, 86, 18, 18});
    Make<QLabel>(f.ledVFOaTX, QStringLiteral("ledVFOaTX"), p, {60, 106, 16, 14});
    Make<QLabel>(f.ledVFOaRX, QStringLiteral("ledVFOaRX"), p, {84, 106, 16, 14});
    Make<QLabel>(f.ledVFObTX, QStringLiteral("ledVFObTX"), p, {60, 128, 16, 14});
    Make<QLabel>(f.ledVFObRX, QStringLiteral("ledVFObRX"), p, {84, 128, 16, 14});

    p = MakeFrame(f.frmFT1000MP, QStringLiteral("frmFT1000MP"), c, kPanelPlace);
    Make<QLabel>(f.lblFT1000MP, QStringLiteral("lblFT1000MP"), p, Title());
    MakeStatic(QStringLiteral("lblFT1000MP82Title"), QStringLiteral("8.2"), p, {8, 42, 56, 18});
    // The three filter rows share one pitch of 31 pixels, so their columns line up. Five buttons
    // end at x 220; a sixth would end at 251, outside the 228-pixel frame.
    MakeArray<QPushButton>(f.cmdFT1000MP_Filter_82, QStringLiteral("cmdFT1000MP_Filter_82"), p,
                           [](int i) { return QRect(66 + 31 * i, 40, 30, 22); });
    MakeStatic(QStringLiteral("lblFT1000MP455Title"), QStringLiteral("455"), p, {8, 68, 56, 18});
    MakeArray<QPushButton>(f.cmdFT1000MP_Filter_455, QStringLiteral("cmdFT1000MP_Filter_455"), p,
                           [](int i) { return QRect(66 + 31 * i, 66, 30, 22); });
    MakeStatic(QStringLiteral("lblFT1000MPSubTitle"), QStringLiteral("Sub VFO"), p, {8, 94, 56, 18});
    MakeArray<QPushButton>(f.cmdFT1000MP_Filter_SubVFO, QStringLiteral("cmdFT1000MP_Filter_SubVFO"), p,
                           [](int i) { return QRect(66 + 31 * i, 92, 30, 22); });

    p = MakeFrame(f.frmFRG100, QStringLiteral("frmFRG100"), c, kPanelPlace);
    Make<QLabel>(f.lblFRG100, QStringLiteral("lblFRG100"), p, Title());

    // The options parameter is auto because the arrays may differ in length, which is part of a
    // std::array's type; MakeArray deduces it. Options run three to a row: index 4 lands at x 80,
    // y 66. Six rows, or 18 options, fit the height of 200, as the sixth ends at y 192.
    auto stepPanel = [&](Ctl& frame, const QString& name, auto& options, const QString& optionName) {
        QWidget* panel = MakeFrame(frame, name, c, kPanelPlace);
        // The title's name is built from the frame's, so the four titles with the same caption
        // still have distinct object names.
        MakeStatic(name + QStringLiteral("Title"), QStringLiteral("VR-5000"), panel, Title());
        MakeArray<QRadioButton>(options, optionName, panel,
                                [](int i) { return QRect(8 + 72 * (i % 3), 40 + 26 * (i / 3), 70, 22); });
    };
    // Each list has its own frame and its own recorded option group, so a choice in one panel
    // leaves the buttons of the other three as they are.
    stepPanel(f.frmVR5000LSB, QStringLiteral("frmVR5000LSB"), f.optLSBUSB, QStringLiteral("optLSBUSB"));
    stepPanel(f.frmVR5000AM, QStringLiteral("frmVR5000AM"), f.optAM, QStringLiteral("optAM"));
    stepPanel(f.frmVR5000FMN, QStringLiteral("frmVR5000FMN"), f.optFMN, QStringLiteral("optFMN"));
    stepPanel(f.frmVR5000WFM, QStringLiteral("frmVR5000WFM"), f.optWFM, QStringLiteral("optWFM"));
}

}  // namespace tarvik
