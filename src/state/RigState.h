#pragma once

#include "state/RigModelId.h"
#include "state/TuneTarget.h"

#include <QString>
#include <array>
#include <cstdint>

namespace tarvik {

// What the program knows of the radio.
struct RigState {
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

    // The model RigType was last parsed into (see CurrentRig).
    QString ParsedRigType = QStringLiteral("Not set");
    RigModelId Model = RigModelId::NotSet;

    // Frequency state of the conversions and the read-back.
    Frequency TuningFrequency = 0;     // base of the tuning keys and drags
    QString FreqDigits;                // eight digits for the command encodings
    Frequency LastShownFrequency = 0;  // last value given to FreqToDisplayText
    bool XvtrBaseEditing = false;      // the transverter base box is being edited
    QString CurrentModeName;           // mode last read back or set
    QString VR5000ModeLetter;          // "l", "u", "c", "a", "f" or "w"

    // Tone command bytes filled by BuildToneCommand for SendToneCommand.
    uint8_t ToneCode = 0;
    uint8_t ToneBcdHigh = 0;
    uint8_t ToneBcdLow = 0;
    uint8_t ToneModeByte = 0;
    bool SkipNextTxStatus = false;         // next TX status reads as receive
    bool SmeterExtraDelayPending = false;  // next S-meter reading waits the extra delay

    // The FT-450's tone and shift as its last good "IF" reply gave them.
    QString RigToneNumber;
    QString RigEncoder = QStringLiteral("0");
    QString RigDecoder = QStringLiteral("0");
    QString RigShift = QStringLiteral("0");

    // The signal decision of the last S-meter reading.
    bool SignalPresent = false;
    // Last status replies and panel memory pairs (0x68, 0x6A, 0xA8 and their neighbours).
    std::array<uint8_t, 6> FT1000MPStatusBytes{};
    std::array<uint8_t, 8> FT920StatusBytes{};
    std::array<uint8_t, 6> FT897StatusBytes{};
    std::array<uint8_t, 6> FT857StatusBytes{};
    // Set before the read-back changes chkSplit or optFT817AGC, so that their
    // click handlers request nothing.
    bool SplitSetByProgram = false;
    bool FT817AgcUpdating = false;
    bool FT450TunerOn = false;
    QString LastFT450AgcDigit;  // AGC digit of the last accepted "GT0;" reply
    // The VFO SelectVfo selects: "A" (any case) or anything else for B.
    QString RequestedVfo = QStringLiteral("A");
};

}  // namespace tarvik
