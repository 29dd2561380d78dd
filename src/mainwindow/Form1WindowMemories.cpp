/*
 * Creates the widgets for the memory slots, the memory tag, scanning, channel notes and the
 * spectrum area. Single controls go through Make and control arrays through MakeArray, which works
 * out each element's place from its index. Controls inside a frame take the frame as parent, so
 * their coordinates count from its corner and they move and hide with it. The spectrum picture is
 * also attached to the scan's plot data.
 */
#include "mainwindow/Form1WindowBuild.h"
#include "mainwindow/SpectrumPlotWidget.h"
#include "platform/qt/TypedComboBox.h"

namespace tarvik {

// Banks, the noted-channel ring, scanning and the spectrum plot.
void Form1Window::BuildMemories()
{
    auto& f = app_.st.form1;
    QWidget* c = centralWidget();

    MakeArray<QPushButton>(f.cmdBankNumber, QStringLiteral("cmdBankNumber"), c,
                           [](int i) { return QRect(8 + 49 * i, 130, 47, 24); });
    // Slots run down columns of six, and each lblSet shares the row of the lblStore with the same
    // index. Slot 7 is column 1, row 1: its lblStore is at x 156, y 188 and its lblSet at x 246, y
    // 188. A change to the pitch must be made in both formulas.
    MakeArray<QLabel>(f.lblStore, QStringLiteral("lblStore"), c,
                      [](int i) { return QRect(8 + 148 * (i / 6), 158 + 30 * (i % 6), 88, 28); });
    MakeArray<QLabel>(f.lblSet, QStringLiteral("lblSet"), c,
                      [](int i) { return QRect(98 + 148 * (i / 6), 158 + 30 * (i % 6), 56, 28); });
    // A QLabel does not wrap by default, so a longer text would be cut off at 88 pixels.
    for (Ctl& slot : f.lblStore)
        static_cast<QLabel*>(Widget(slot))->setWordWrap(true);
    Make<QPushButton>(f.cmdClearBank, QStringLiteral("cmdClearBank"), c, {8, 342, 90, 24});

    QWidget* tag = MakeFrame(f.frmMemoryTag, QStringLiteral("frmMemoryTag"), c, {668, 338, 220, 96});
    Make<QLineEdit>(f.txtMemoryTag, QStringLiteral("txtMemoryTag"), tag, {8, 20, 204, 22});
    Make<QLineEdit>(f.txtMemoryFreq, QStringLiteral("txtMemoryFreq"), tag, {8, 48, 204, 22});
    Make<QLabel>(f.lblMemoryMT, QStringLiteral("lblMemoryMT"), tag, {8, 72, 80, 18});

    Make<QComboBox>(f.cboScanRange, QStringLiteral("cboScanRange"), c, {308, 236, 200, 24});
    Make<QPushButton>(f.cmdShowScanSettings, QStringLiteral("cmdShowScanSettings"), c, {512, 236, 70, 24});
    Make<QPushButton>(f.cmdScanMemOrBank, QStringLiteral("cmdScanMemOrBank"), c, {586, 236, 74, 24});
    Make<QPushButton>(f.cmdStartStopScan, QStringLiteral("cmdStartStopScan"), c, {308, 270, 70, 24});
    Make<QPushButton>(f.cmdScanHold, QStringLiteral("cmdScanHold"), c, {382, 270, 70, 24});
    QWidget* stop = MakeFrame(f.frmStop, QStringLiteral("frmStop"), c, {458, 262, 202, 48});
    // Radio buttons with the same parent exclude each other in Qt, so the frame keeps this choice
    // apart from other option groups. MakeArray also records each button's group and index.
    MakeArray<QRadioButton>(f.optStopOn, QStringLiteral("optStopOn"), stop,
                            [](int i) { return QRect(8 + 64 * i, 20, 60, 22); });

    Make<QPushButton>(f.cmdNoteFreq, QStringLiteral("cmdNoteFreq"), c, {308, 316, 54, 24});
    Make<QPushButton>(f.cmdBack, QStringLiteral("cmdBack"), c, {366, 316, 30, 24});
    Make<QPushButton>(f.cmdForward, QStringLiteral("cmdForward"), c, {400, 316, 30, 24});
    Make<QPushButton>(f.cmdNoteLast, QStringLiteral("cmdNoteLast"), c, {434, 316, 54, 24});
    Make<QPushButton>(f.cmdClearNotes, QStringLiteral("cmdClearNotes"), c, {492, 316, 54, 24});
    Make<QLabel>(f.lblNotes, QStringLiteral("lblNotes"), c, {552, 318, 48, 20});
    Make<QLabel>(f.lblCurrentNote, QStringLiteral("lblCurrentNote"), c, {604, 318, 48, 20});
    for (Ctl* l : {&f.lblNotes, &f.lblCurrentNote})
        static_cast<QLabel*>(Widget(*l))->setAlignment(Qt::AlignCenter);

    QWidget* s = MakeFrame(f.frmSpectrum, QStringLiteral("frmSpectrum"), c, {8, 474, 984, 222});
    // Make can pass only a parent to the constructor, so the control state and the plot data are
    // handed over by address afterwards.
    Make<SpectrumPlotWidget>(f.picSpectrum, QStringLiteral("picSpectrum"), s, {8, 20, 760, 164})
        ->Attach(&f.picSpectrum, &app_.st.scan.Plot);
    // Same left edge and width as the picture above it, so the two line up. It starts disabled,
    // and a disabled slider takes no mouse or keyboard input.
    auto* slider = Make<QSlider>(f.sldFrequency, QStringLiteral("sldFrequency"), s, {8, 190, 760, 22});
    slider->setOrientation(Qt::Horizontal);
    slider->setEnabled(false);
    // The controls are separate members, not an array, so each is paired with its name and place
    // here. The three tuples must have the same type to form one list.
    for (auto [ctl, name, place] :
         {std::tuple{&f.cboSpectrumStart, "cboSpectrumStart", QRect(776, 20, 96, 24)},
          std::tuple{&f.cboSpectrumWidth, "cboSpectrumWidth", QRect(880, 20, 96, 24)},
          std::tuple{&f.cboSpectrumStep, "cboSpectrumStep", QRect(776, 50, 96, 24)}}) {
        MakeTypedComboBox(Make<QComboBox>(*ctl, QString::fromLatin1(name), s, place));
    }
    Make<QLineEdit>(f.txtSpectrumFreq, QStringLiteral("txtSpectrumFreq"), s, {880, 50, 96, 24});
    Make<QPushButton>(f.cmdStartSpectrum, QStringLiteral("cmdStartSpectrum"), s, {776, 84, 96, 26});
    Make<QPushButton>(f.cmdStopSpectrum, QStringLiteral("cmdStopSpectrum"), s, {880, 84, 96, 26});
    Make<QPushButton>(f.cmdSpectrumResume, QStringLiteral("cmdSpectrumResume"), s, {776, 116, 96, 26});
}

}  // namespace tarvik
