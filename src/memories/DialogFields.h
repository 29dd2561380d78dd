#pragma once

#include "rig/App.h"

#include <array>

namespace tarvik {

// What the set-memory and scan range dialogs share: their lists, the shift
// options and the checks of their frequency and offset boxes.

// The frame "Repeater details" of both dialogs, with its captions.
struct RepeaterDetailsControls {
    RepeaterDetailsControls();

    Ctl Frame4;  // "Repeater details"
    Ctl cboCTCSS;
    Ctl chkEnc;
    Ctl chkDec;
    std::array<Ctl, 3> optRepeaterShift;
    Ctl txtOffset;
};

// The 21 modes in the dialogs' fixed order, the same for every model.
QStringList DialogModeList();
// The current model's tone list; list position p is tone index p.
QStringList DialogToneList(App& app);
// Position of a mode in the mode list, or -1.
int ModeListIndex(const QString& mode);

// Option 0 "Simplex" for "0" and any unknown text, 1 "Minus shift" for "-", 2 "Plus shift" for "+".
int ShiftOptionIndex(const QString& shift);
void SelectShiftOption(std::array<Ctl, 3>& options, int index);
// "0", "-" or "+" from the chosen option ("+" when neither of the first two is).
QString ShiftFromOptions(const std::array<Ctl, 3>& options);
// The frame "Repeater details" takes input except on the FT-1000MP and the receivers.
bool RepeaterFrameEnabled(App& app);

// A check box's "0"/"1" as stored; only "1" reads as checked.
inline int FlagValue(const QString& flag)
{
    return flag == QLatin1String("1") ? 1 : 0;
}

// Sets a check box; true when its value changed, so that its click procedure runs.
inline bool SetFlag(Ctl& box, bool checked)
{
    const int value = checked ? 1 : 0;
    if (box.value == value)
        return false;
    box.value = value;
    return true;
}

// The messages of one frequency box.
struct FreqBoxTexts {
    QString nonNumeric;
    QString outOfRange;
};

enum class FreqBoxResult {
    Accepted,  // rewritten as MHz text with five decimals
    Emptied,   // a zero: the box reads "Empty"
    Refused,   // a message was shown; the focus goes back
};

// Checks the text of a frequency box that is left: a number that gives 0 Hz
// empties it, one below 0 or outside the model's coverage is refused, as is
// text that is no number. f receives an accepted frequency.
FreqBoxResult CheckFrequencyBox(App& app, Ctl& box, const FreqBoxTexts& texts, Frequency* f = nullptr);

// Checks a repeater offset box that is left: a number passes, "" or a single
// blank becomes "600"; false with "Repeater offset is not numeric" otherwise.
bool CheckOffsetBox(App& app, Ctl& box);

}  // namespace tarvik
