#pragma once

#include "rig/App.h"

#include <QString>
#include <cstdint>

namespace tarvik {

// The integer a stored number goes into; a value beyond it is an Overflow.
enum class NumberWidth { Byte, Int16, Int32 };

// The reading forms of stored settings. Each throws RuntimeError: Overflow for
// a value beyond the width, Type mismatch for a strict text that is no number.

// The leading decimal number of the text ("." whatever the locale; text that
// does not begin with a number gives 0), rounded with halves to the even neighbour.
int32_t LenientNumber(const QString& text, NumberWidth width);
// The whole text (blanks around it aside) must be a number.
int32_t StrictNumber(const QString& text, NumberWidth width);
// "True" or "False" in any case, or a number (0 is False).
bool StrictBoolean(const QString& text);
// "True" or "False", the stored form of a Boolean.
QString BooleanText(bool value);

// Reads a key of section "Settings" under AppName in one of the forms.
QString ReadSettingText(App& app, const QString& key, const QString& defaultValue);
int32_t ReadSettingNumber(App& app, const QString& key, const QString& defaultValue, NumberWidth width);
int32_t ReadSettingStrict(App& app, const QString& key, const QString& defaultValue, NumberWidth width);
bool ReadSettingBoolean(App& app, const QString& key, bool defaultValue);

// Stored decimal texts: the first OtherDecimalChar becomes DecimalSeparator,
// so that a text written under the other locale reads right.
QString FixDecimalMark(const App& app, QString text);

}  // namespace tarvik
