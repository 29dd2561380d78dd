/*
 * Turns typed text into frequencies, and frequencies into display text or the bytes and digits a
 * radio is sent; a Frequency counts steps of 10 Hz. One parser serves both StrToFreq, which
 * reports failures in a message box, and FreqFromText, which stays silent, while one formatter
 * makes the plain and the display form. EncodeFrequency checks the range first, records the value
 * in RigState, then leaves the encoded form in CmdBytes or FreqDigits. It sends nothing itself,
 * and FreqOutOfRange tells the caller whether there is anything to send.
 */
#include "rig/FreqConvert.h"

#include "rig/RigModel.h"

#include <cmath>
#include <limits>

namespace tarvik {

int64_t DivRoundHalfEven(int64_t a, int64_t b)
{
    int64_t q = a / b;
    int64_t r = a % b;
    // C++ division cuts towards zero, so a negative remainder is turned into floor division first:
    // -7 / 2 gives q -3 and r -1, which become -4 and 1.
    if (r < 0) {
        r += b;
        --q;
    }
    // At exactly half, an odd quotient moves up to the even one: 5 / 2 stays 2, 7 / 2 becomes 4.
    if (2 * r > b || (2 * r == b && (q % 2 != 0)))
        ++q;
    return q;
}

namespace {

// An optional sign, digits, at most one decimal separator and at least one digit.
bool IsNumericText(const QString& t, QChar sep)
{
    int digits = 0;
    int seps = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit also accepts the digits of other scripts, which DigitsValue would turn into
        // wrong numbers by subtracting '0'.
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c == sep)
            ++seps;
        else if (!(i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'))))
            return false;
    }
    return digits > 0 && seps <= 1;
}

// Digits to a number, or nothing when it would exceed what a Frequency can hold.
std::optional<int64_t> DigitsValue(QStringView digits)
{
    int64_t v = 0;
    for (QChar c : digits) {
        v = v * 10 + (c.unicode() - '0');
        // Tested after each digit, so v cannot overflow 64 bits however long the text is. An empty
        // view gives 0, which lets ".5" through with a whole part of 0.
        if (v > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    return v;
}

// Pads but never cuts. A minus sign would end up behind the zeros, so callers pass values of zero
// or more.
QString Padded(int64_t v, int width)
{
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

// 14512345 splits into 145 and 12345, giving "145.12345" or, for display, "145.123.45". Below 1
// MHz nothing stands before the separator: 70000 gives ".70000".
QString MhzText(QChar sep, int64_t f, bool display)
{
    const int64_t a = f < 0 ? -f : f;
    const int64_t mhz = a / 100000;
    const int64_t rest = a % 100000;
    QString s = mhz > 0 ? QString::number(mhz) : QString();
    s += sep;
    if (display)
        s += Padded(rest / 100, 3) + sep + Padded(rest % 100, 2);
    else
        s += Padded(rest, 5);
    return f < 0 ? QLatin1Char('-') + s : s;
}

}  // namespace

namespace {

enum class FreqTextResult { Ok, NotNumeric, Unconvertible };

FreqTextResult ParseFreqText(QChar sep, const QString& text, Frequency& out)
{
    const QString t = text.trimmed();
    if (!IsNumericText(t, sep))
        return FreqTextResult::NotNumeric;
    const bool negative = t.startsWith(QLatin1Char('-'));
    // Indexing t[0] is allowed because IsNumericText has already demanded at least one digit.
    const QStringView body =
        (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? QStringView(t).mid(1) : QStringView(t);
    const qsizetype p = body.indexOf(sep);
    int64_t value = 0;
    if (p < 0) {
        const auto khz = DigitsValue(body);
        if (!khz)
            return FreqTextResult::Unconvertible;
        // Without a separator the text is kHz, so "7100" becomes 710000, the same as "7.1".
        value = *khz * 100;
    } else {
        const QStringView fraction = body.mid(p + 1);
        const auto whole = DigitsValue(body.left(p));
        // A separator with nothing after it, as in "145.", passes the numeric test but is refused
        // here.
        if (fraction.isEmpty() || !whole)
            return FreqTextResult::Unconvertible;
        // Decimals beyond the fifth are cut, not rounded.
        const QString five = fraction.left(5).toString().leftJustified(5, QLatin1Char('0'));
        // The padding gives short fractions their weight: "7.1" has the fraction "10000" and
        // yields 7 * 100000 + 10000 = 710000.
        value = *whole * 100000 + five.toLongLong();
    }
    // Each part fitted 32 bits alone, but scaling can exceed them: "21475.0" would be 2147500000.
    if (value > std::numeric_limits<int32_t>::max())
        return FreqTextResult::Unconvertible;
    out = static_cast<Frequency>(negative ? -value : value);
    return FreqTextResult::Ok;
}

}  // namespace

bool IsNumberText(QChar separator, const QString& text)
{
    return IsNumericText(text.trimmed(), separator);
}

std::optional<Frequency> FreqFromText(QChar separator, const QString& text)
{
    Frequency f = 0;
    if (ParseFreqText(separator, text, f) != FreqTextResult::Ok)
        return std::nullopt;
    return f;
}

Frequency StrToFreq(App& app, const QString& text, bool quiet)
{
    Frequency f = -1;
    const FreqTextResult r = ParseFreqText(app.st.app.DecimalSeparator, text, f);
    if (r == FreqTextResult::Ok)
        return f;
    // The quiet flag silences the message for non-numeric text alone; a number that cannot be
    // converted is reported either way.
    if (r == FreqTextResult::Unconvertible || !quiet) {
        const QString message = r == FreqTextResult::NotNumeric
                                    ? QStringLiteral("Not a numeric number")
                                    : QStringLiteral("Error converting from string ") + text;
        app.pf.prompter->MsgBox(message, MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
    }
    return -1;
}

QString FreqToText(App& app, int64_t f)
{
    return MhzText(app.st.app.DecimalSeparator, f, false);
}

QString FreqToText(App& app, Frequency f)
{
    return FreqToText(app, static_cast<int64_t>(f));
}

QString FreqToText(App& app, double f)
{
    // Converting an infinity or a NaN to an integer is undefined, so both are shown as zero.
    if (!std::isfinite(f))
        return FreqToText(app, int64_t(0));
    return FreqToText(app, static_cast<int64_t>(std::nearbyint(f)));
}

QString DisplayTextOf(QChar separator, int64_t f)
{
    return MhzText(separator, f, true);
}

QString FreqToDisplayText(App& app, Frequency f)
{
    const QChar sep = app.st.app.DecimalSeparator;
    Form1Controls& form = app.st.form1;
    // The transverter boxes are left alone while XvtrBaseEditing is set, so a new reading does not
    // overwrite them.
    if (form.mnuXvtr.Checked() && !app.st.rig.XvtrBaseEditing) {
        const int64_t base = app.st.cfg.XvtrBaseFreq;
        // In 64 bits: a base near 21474 MHz plus the radio's frequency overflows 32.
        const int64_t v = form.optXvtr[0].Checked() ? base + f : base - f;
        if (v < 0) {
            form.txtXvtr.caption = QStringLiteral("Error");
        } else {
            const QString d = Padded(v, 11);
            form.txtXvtr.caption = d.mid(0, 3) + sep + d.mid(3, 3) + sep + d.mid(6, 3) + sep + d.mid(9, 2);
        }
        const QString b = Padded(base < 0 ? -base : base, 10);
        form.txtXvtrBase.caption =
            (base < 0 ? QStringLiteral("-") : QString()) + b.left(5) + sep + b.right(5);
    }
    app.st.rig.LastShownFrequency = f;
    return DisplayTextOf(sep, f);
}

bool CheckFrequencyRange(App& app, Frequency f)
{
    const bool ok = InCoverage(CurrentRig(app.st.rig), f);
    app.st.rig.FreqOutOfRange = !ok;
    return ok;
}

Frequency SnappedFrequency(App& app, Frequency f)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    const Frequency step = app.st.cfg.MouseTuningStep;
    if (!rig.IsVr5000() || !app.st.scan.SpectrumMouseHeld || app.st.scan.SpectrumRightDrag || step <= 0 ||
        f <= 0 || !InCoverage(rig, f))
        return f;
    // Adding half a step before the whole division rounds to the nearest step: with step 250,
    // 1000130 + 125 divides to 4001 steps, or 1000250.
    const int64_t half = DivRoundHalfEven(step, 2);
    const int64_t snapped = (static_cast<int64_t>(f) + half) / step * step;
    // Rounding must not leave the coverage; the unrounded value was checked.
    if (snapped <= 0 || snapped > std::numeric_limits<Frequency>::max() ||
        !InCoverage(rig, static_cast<Frequency>(snapped)))
        return f;
    return static_cast<Frequency>(snapped);
}

void EncodeFrequency(App& app, Frequency& f)
{
    RigState& rig = app.st.rig;
    LinkState& link = app.st.link;
    const RigModel& model = CurrentRig(rig);
    // 0 would pass the coverage test, but a 0 Hz frame must never reach the radio.
    if (!CheckFrequencyRange(app, f) || f <= 0) {
        // Set again because CheckFrequencyRange has just cleared it for an f of 0. The command
        // bytes, FreqDigits and TuningFrequency keep their old values.
        rig.FreqOutOfRange = true;
        rig.CurrentFrequency = 700000;
        return;
    }
    // Both fields take the value before snapping; the snapped one goes back to the caller through
    // f.
    rig.CurrentFrequency = f;
    rig.TuningFrequency = f;
    if (model.IsVr5000()) {
        f = SnappedFrequency(app, f);
        const auto u = static_cast<uint32_t>(f);
        // The VR-5000 takes the 10 Hz count in binary, high byte first: 14500000 is sent as 00 DD
        // 40 A0.
        link.CmdBytes[0] = static_cast<uint8_t>(u >> 24);
        link.CmdBytes[1] = static_cast<uint8_t>(u >> 16);
        link.CmdBytes[2] = static_cast<uint8_t>(u >> 8);
        link.CmdBytes[3] = static_cast<uint8_t>(u);
        return;
    }
    if (model.IsFt450()) {
        // The FT-450 takes hertz as text, so 1407400 becomes "14074000" and CmdBytes stay
        // untouched.
        rig.FreqDigits = Padded(static_cast<int64_t>(f) * 10, 8);
        return;
    }
    // Only a model without coverage can pass a value of more than eight digits;
    // it sends nothing, so its digits need only be well formed.
    rig.FreqDigits = Padded(f, 8).right(8);
    // Packs two decimal digits into each byte: "14507550" becomes 14 50 75 50 in hex.
    for (int i = 0; i < 4; ++i) {
        const int hi = rig.FreqDigits[2 * i].unicode() - '0';
        const int lo = rig.FreqDigits[2 * i + 1].unicode() - '0';
        link.CmdBytes[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    if (model.ReversedBcd()) {
        // Through byte 4, which keeps the old P2 until SendCommand writes the opcode.
        CatFrame& b = link.CmdBytes;
        // Reverses the four bytes in place: 14 50 75 00 ends as 00 75 50 14.
        b[4] = b[0];
        b[0] = b[3];
        b[3] = b[4];
        b[4] = b[1];
        b[1] = b[2];
        b[2] = b[4];
    }
}

QString DefaultRepeaterOffset(App& app, Frequency f)
{
    // Entries: 5 MHz, 0.6 MHz, 1 MHz, 0.1 MHz and none, in the locale's form.
    const auto& texts = app.st.tables.DefaultOffsetTexts;
    // The limits are in 10 Hz steps and must be tested from the top down: 14500000 (145 MHz) fails
    // the 420 MHz test and takes the second entry.
    if (f >= 42000000)
        return texts[0];
    if (f >= 13700000)
        return texts[1];
    if (f >= 7600000)
        return texts[4];
    if (f >= 3300000)
        return texts[2];
    return texts[3];
}

}  // namespace tarvik
