#pragma once

#include "rig/App.h"

#include <cstdint>
#include <optional>

namespace tarvik {

// a / b rounded to the nearest whole number, a half to the even neighbour (b > 0).
int64_t DivRoundHalfEven(int64_t a, int64_t b);

// Typed text to a Frequency: MHz with the locale's separator, kHz without.
// -1 for text that is not a number ("Not a numeric number" unless quiet) and
// for text that cannot be converted ("Error converting from string ...").
Frequency StrToFreq(App& app, const QString& text, bool quiet = false);
// The same conversion without any message: nothing for text that gives no frequency.
std::optional<Frequency> FreqFromText(QChar separator, const QString& text);

// MHz with five decimals: 14500000 gives "145.00000".
QString FreqToText(App& app, int64_t f);
QString FreqToText(App& app, Frequency f);
// The fraction the memory grid passes (hertz / 10) is rounded first.
QString FreqToText(App& app, double f);

// The main display form, "145.000.00"; keeps LastShownFrequency and the
// transverter boxes.
QString FreqToDisplayText(App& app, Frequency f);
// The same text without any side effect.
QString DisplayTextOf(QChar separator, int64_t f);

// Inside the coverage of RigType (0 always passes); FreqOutOfRange = the opposite.
bool CheckFrequencyRange(App& app, Frequency f);

// Range-checks f and encodes it into CmdBytes P1-P4 and/or FreqDigits. A VR-5000
// drag on the spectrum may snap f to the mouse tuning step.
void EncodeFrequency(App& app, Frequency& f);
// The value EncodeFrequency would snap f to (f itself when there is nothing to snap).
Frequency SnappedFrequency(App& app, Frequency f);

// The default repeater offset of a frequency as MHz text.
QString DefaultRepeaterOffset(App& app, Frequency f);

// The locale's number test that StrToFreq applies: blanks around it aside, an
// optional sign, digits and at most one separator. It may still be too large to convert.
bool IsNumberText(QChar separator, const QString& text);

}  // namespace tarvik
