/*
 * Sets the starting captions and tooltips of the tool-window launchers, all in the constructor and
 * on Ctl state alone.
 */
#include "state/form1/Form1Tools.h"

namespace tarvik {

Form1Tools::Form1Tools()
{
    cboTimedEvents.caption = QStringLiteral("Timed events");
    cboTimedEvents.toolTip = QStringLiteral("User-defined timed events");
    cmdTimed.caption = QStringLiteral("Timed");
    cmdTimed.toolTip = QStringLiteral("Run Timed frequency switching and tasks");
    // This button and cmdMeters get no tooltip here and keep the default of Ctl, unlike the other
    // four controls.
    cmdCsvMem.caption = QStringLiteral("Mem Grid");
    cmdMeters.caption = QStringLiteral("Meters");
    cmdRecord.caption = QStringLiteral("Record");
    cmdRecord.toolTip = QStringLiteral(" Show the recording window ");
    cmdVolume.caption = QStringLiteral("Volume");
    cmdVolume.toolTip = QStringLiteral(" Show the Windows Volume control ");
}

}  // namespace tarvik
