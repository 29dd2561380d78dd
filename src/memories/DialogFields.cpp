/*
 * Supplies what two memory dialogs have in common: captions, pick lists, the mapping between shift
 * text and option buttons, and the checks made when a box is left. Modes come from a fixed table,
 * tones from the current rig model. The checks show their own messages and may rewrite the box, so
 * a caller just acts on the result.
 */
#include "memories/DialogFields.h"

#include "rig/FreqConvert.h"
#include "rig/RigModel.h"

namespace tarvik {

namespace {

// DialogModeList and ModeListIndex both follow this order, so a position found by one is valid in
// the list of the other.
const char* const kModes[] = {"AMN",  "AM",   "WAM",  "AMS",  "CW",   "CWN",  "CWR",
                              "CWRN", "FMN",  "FM",   "WFM",  "LSB",  "USB",  "DIG",
                              "PKT",  "PKTF", "PKTL", "RTYL", "RTYU", "USRU", "USRL"};

void InvalidNumber(App& app, const QString& text)
{
    app.pf.prompter->MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Invalid number"));
}

}  // namespace

RepeaterDetailsControls::RepeaterDetailsControls()
{
    Frame4.caption = QStringLiteral("Repeater details");
    cboCTCSS.toolTip = QStringLiteral("CTCSS frequency for this memory");
    chkEnc.caption = QStringLiteral("Enc only");
    chkEnc.toolTip = QStringLiteral("Encode on/off for this memory");
    chkDec.caption = QStringLiteral("Enc + Dec");
    chkDec.toolTip = QStringLiteral("Decode on/off for this memory");
    const char* shifts[] = {"Simplex", "Minus shift", "Plus shift"};
    for (int i = 0; i < 3; ++i)
        optRepeaterShift[i].caption = QString::fromLatin1(shifts[i]);
    // The same default that CheckOffsetBox puts into a blank box.
    txtOffset.caption = QStringLiteral("600");
}

QStringList DialogModeList()
{
    QStringList modes;
    for (const char* m : kModes)
        modes << QString::fromLatin1(m);
    return modes;
}

QStringList DialogToneList(App& app)
{
    QStringList tones;
    for (const char* t : CurrentRig(app.st.rig).tones)
        tones << QString::fromLatin1(t);
    return tones;
}

// The match is exact and case-sensitive: "FM" is found, "fm" or "FM " gives -1.
int ModeListIndex(const QString& mode)
{
    for (int i = 0; i < static_cast<int>(std::size(kModes)); ++i)
        if (mode == QLatin1String(kModes[i]))
            return i;
    return -1;
}

int ShiftOptionIndex(const QString& shift)
{
    if (shift == QLatin1String("-"))
        return 1;
    if (shift == QLatin1String("+"))
        return 2;
    return 0;
}

// An index outside 0 to 2 clears all three options, which ShiftFromOptions then reads as "+".
void SelectShiftOption(std::array<Ctl, 3>& options, int index)
{
    for (int i = 0; i < 3; ++i)
        options[i].value = i == index ? 1 : 0;
}

// Reverses ShiftOptionIndex: "-" selects option 1 and comes back as "-", while an unknown text
// selects option 0 and comes back as "0".
QString ShiftFromOptions(const std::array<Ctl, 3>& options)
{
    if (options[0].Checked())
        return QStringLiteral("0");
    if (options[1].Checked())
        return QStringLiteral("-");
    return QStringLiteral("+");
}

bool RepeaterFrameEnabled(App& app)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    return !rig.IsFt1000Mp() && !rig.IsReceiver();
}

// Checks run from syntax to conversion, zero and range; each step relies on the ones before it.
// The accepted value is optional and written on success alone, so a refused or emptied box leaves
// the caller's frequency untouched.
FreqBoxResult CheckFrequencyBox(App& app, Ctl& box, const FreqBoxTexts& texts, Frequency* accepted)
{
    const QChar sep = app.st.app.DecimalSeparator;
    if (!IsNumberText(sep, box.caption)) {
        InvalidNumber(app, texts.nonNumeric);
        return FreqBoxResult::Refused;
    }
    // The value is not proof of success, so FreqFromText is asked as well before f is used;
    // otherwise a failed conversion could be judged as a frequency.
    const Frequency f = StrToFreq(app, box.caption);
    // A number StrToFreq could not convert: it has said so itself.
    if (!FreqFromText(sep, box.caption))
        return FreqBoxResult::Refused;
    // Every form of zero ("0.0", "00") frees the box as "0" does.
    if (f == 0) {
        box.caption = QStringLiteral("Empty");
        return FreqBoxResult::Emptied;
    }
    // The sign is tested first, so the range check sees positive frequencies only.
    if (f < 0 || !CheckFrequencyRange(app, f)) {
        InvalidNumber(app, texts.outOfRange);
        return FreqBoxResult::Refused;
    }
    // Rewritten from the number, so that different spellings of one frequency end up alike:
    // "145.5" and "145.50" both become "145.50000".
    box.caption = FreqToText(app, f);
    if (accepted)
        *accepted = f;
    return FreqBoxResult::Accepted;
}

bool CheckOffsetBox(App& app, Ctl& box)
{
    if (IsNumberText(app.st.app.DecimalSeparator, box.caption))
        return true;
    if (box.caption.isEmpty() || box.caption == QLatin1String(" ")) {
        box.caption = QStringLiteral("600");
        return true;
    }
    // The box keeps the refused text, so it can be corrected.
    app.pf.prompter->MsgBox(QStringLiteral("Repeater offset is not numeric"), MsgButtons::Ok, MsgIcon::None,
                            app.st.app.Title);
    return false;
}

}  // namespace tarvik
