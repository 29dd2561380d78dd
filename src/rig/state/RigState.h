/*
 * Plain shared values with no checks of their own, starting with VFO A selected and every
 * frequency at zero.
 */
#pragma once

#include "rig/state/TuneTarget.h"

#include <QString>

namespace tarvik {

// What the program knows of the radio.
struct RigState {
    // This start text has its own row in the layout table of CustomiseForms.
    QString RigType = QStringLiteral("Not set");
    Frequency CurrentFrequency = 0;
    QString FrequencyDisplayText;

    bool VfoASelected = true;
    Frequency VfoAFreq = 0;
    Frequency VfoBFreq = 0;
    QString VfoAMode;
    QString VfoBMode;
    QString CurrentVfoLetter;

    int BadFrequencyCount = 0;
    bool FreqOutOfRange = false;
};

}  // namespace tarvik
