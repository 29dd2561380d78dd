/*
 * Creates the timed-event combo box and the launcher buttons as children of the central widget,
 * giving each the matching control record in the shared form state.
 */
#include "mainwindow/Form1WindowBuild.h"
#include "platform/qt/TypedComboBox.h"

namespace tarvik {

// Timed events and the launchers of the tool windows.
void Form1Window::BuildTools()
{
    auto& f = app_.st.form1;
    QWidget* c = centralWidget();

    // Make returns the new combo box, which goes straight on to MakeTypedComboBox.
    MakeTypedComboBox(
        Make<QComboBox>(f.cboTimedEvents, QStringLiteral("cboTimedEvents"), c, {308, 350, 200, 24}));
    Make<QPushButton>(f.cmdTimed, QStringLiteral("cmdTimed"), c, {512, 350, 70, 24});
    Make<QPushButton>(f.cmdCsvMem, QStringLiteral("cmdCsvMem"), c, {308, 380, 80, 24});
    Make<QPushButton>(f.cmdRecord, QStringLiteral("cmdRecord"), c, {392, 380, 70, 24});
    Make<QPushButton>(f.cmdVolume, QStringLiteral("cmdVolume"), c, {466, 380, 70, 24});
    Make<QPushButton>(f.cmdMeters, QStringLiteral("cmdMeters"), c, {540, 380, 70, 24});
}

}  // namespace tarvik
