/*
 * Turns stored setting texts into numbers and Booleans. The lenient and strict number forms share
 * one scanner, NumberLength, and both end in Fit, which rounds and checks the range; they differ
 * in what they do with text that is not wholly a number. The ReadSetting functions fetch the text
 * first and then convert it, so a default that comes back from the store passes through the same
 * conversion and can throw as well.
 */
#include "rig/SettingsReader.h"

#include "rig/RuntimeError.h"

#include <cmath>
#include <optional>

namespace tarvik {

namespace {

const QString kSettings = QStringLiteral("Settings");

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Length of the number at the start of text: an optional sign, digits, and a
// "." with more digits; 0 when there is no digit.
qsizetype NumberLength(QStringView text)
{
    // Exponents and group marks are not part of a number: "-12.5 kHz" gives 5, ".5" gives 2, "1e3"
    // gives 1 and "." gives 0.
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < text.size() && IsAsciiDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && IsAsciiDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    return digits > 0 ? i : 0;
}

double ValueOf(QStringView number)
{
    return number.toString().toDouble();
}

int32_t Fit(double value, NumberWidth width)
{
    const double rounded = std::nearbyint(value);  // the default mode: halves to even
    double lo = -2147483648.0;
    double hi = 2147483647.0;
    if (width == NumberWidth::Int16) {
        lo = -32768.0;
        hi = 32767.0;
    } else if (width == NumberWidth::Byte) {
        lo = 0.0;
        hi = 255.0;
    }
    // The rounded value is tested, not the original: for a Byte 255.4 fits as 255, but 255.5
    // rounds to 256 and throws. The test must come before the cast, which is undefined for a value
    // outside int32_t.
    if (!(rounded >= lo && rounded <= hi))
        throw RuntimeError(ErrorCode::Overflow, QString::number(value));
    return static_cast<int32_t>(rounded);
}

// The value of a text that is a number as a whole, blanks around it aside.
std::optional<double> WholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype n = NumberLength(t);
    // Empty text has length 0 and would match its own size, so n == 0 needs its own test.
    if (n == 0 || n != t.size())
        return std::nullopt;
    return ValueOf(t);
}

}  // namespace

int32_t LenientNumber(const QString& text, NumberWidth width)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == QLatin1Char(' ') || text[start] == QLatin1Char('\t') ||
                                   text[start] == QLatin1Char('\r') || text[start] == QLatin1Char('\n')))
        ++start;
    const QStringView rest = QStringView(text).mid(start);
    const qsizetype n = NumberLength(rest);
    // What follows the number is ignored: "  12 ms" gives 12, where StrictNumber throws a type
    // mismatch.
    return Fit(n == 0 ? 0.0 : ValueOf(rest.left(n)), width);
}

int32_t StrictNumber(const QString& text, NumberWidth width)
{
    const auto value = WholeNumber(text);
    if (!value)
        throw RuntimeError(ErrorCode::TypeMismatch, text);
    return Fit(*value, width);
}

bool StrictBoolean(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const auto value = WholeNumber(t);
    if (!value)
        throw RuntimeError(ErrorCode::TypeMismatch, text);
    // The value is compared unrounded, so "0.4" is True, as is "-1".
    return *value != 0.0;
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString ReadSettingText(App& app, const QString& key, const QString& defaultValue)
{
    return app.pf.store->Read(app.st.app.AppName, kSettings, key, defaultValue);
}

int32_t ReadSettingNumber(App& app, const QString& key, const QString& defaultValue, NumberWidth width)
{
    return LenientNumber(ReadSettingText(app, key, defaultValue), width);
}

int32_t ReadSettingStrict(App& app, const QString& key, const QString& defaultValue, NumberWidth width)
{
    return StrictNumber(ReadSettingText(app, key, defaultValue), width);
}

bool ReadSettingBoolean(App& app, const QString& key, bool defaultValue)
{
    return StrictBoolean(ReadSettingText(app, key, BooleanText(defaultValue)));
}

QString FixDecimalMark(const App& app, QString text)
{
    // The number readers here accept only "." as the mark, so the result suits them only when
    // DecimalSeparator is ".".
    const qsizetype at = text.indexOf(app.st.app.OtherDecimalChar);
    if (at >= 0)
        text[at] = app.st.app.DecimalSeparator;
    return text;
}

}  // namespace tarvik
