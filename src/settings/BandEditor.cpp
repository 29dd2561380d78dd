/*
 * Moves one band preset between the band table and the settings dialog's controls, checking the
 * typed frequency and offset on the way back. FillModeAndToneLists has to run before a preset is
 * shown, since cboBandNumber_Click looks up the mode and tone in those lists. Both checks serve
 * two routes: leaving a box lets them rewrite it, while cmdAccept_Click runs them without
 * rewriting before it copies the fields. Accepting changes the table in memory and the button's
 * caption but writes nothing to the store, so cmdReset_Click can still bring the stored presets
 * back.
 */
#include "settings/BandEditor.h"

#include "rig/FreqConvert.h"
#include "rig/RigModel.h"
#include "settings/Bands.h"

namespace tarvik {

namespace {

const char* const kModes[] = {"AMN",  "AM",   "WAM",  "AMS",  "CW",   "CWN",  "CWR",
                              "CWRN", "FMN",  "FM",   "WFM",  "LSB",  "USB",  "DIG",
                              "PKT",  "PKTF", "PKTL", "RTYL", "RTYU", "USRU", "USRL"};

// An offset is a whole number of kHz, 0 to 99999: the radios' offset commands
// take no more, and no sign or fraction.
bool IsOffsetText(const QString& t)
{
    if (t.isEmpty() || t.size() > 5)
        return false;
    // Compared with "0" and "9" directly, because QChar::isDigit would also let through the digits
    // of other scripts.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

void ChooseOption(std::array<Ctl, 3>& options, int index)
{
    for (int i = 0; i < 3; ++i)
        options[i].value = i == index ? 1 : 0;
}

}  // namespace

QString ListText(const Ctl& list)
{
    return list.listIndex >= 0 && list.listIndex < list.items.size() ? list.items[list.listIndex] : QString();
}

void BandEditor::FillModeAndToneLists()
{
    c_.cboMode.items.clear();
    for (const char* mode : kModes)
        c_.cboMode.items << QString::fromLatin1(mode);
    c_.cboMode.listIndex = -1;
    c_.cboCTCSS.items.clear();
    // A preset stores its tone as a position in this list, so the order of the model's tones gives
    // the stored number its meaning.
    for (const char* tone : ModelOf(ParseRigType(app_.st.rig.RigType)).tones)
        c_.cboCTCSS.items << QString::fromLatin1(tone);
    c_.cboCTCSS.listIndex = -1;
}

int BandEditor::ChosenBand() const
{
    bool ok = false;
    // The list counts bands from 1 and the table from 0: "5" gives 4. With nothing chosen the text
    // is empty, the conversion fails and the result is -1, which callers must rule out before
    // indexing.
    const int n = ListText(c_.cboBandNumber).toInt(&ok);
    return ok ? n - 1 : -1;
}

void BandEditor::cboBandNumber_Click()
{
    const int n = ChosenBand();
    if (n < 0 || n >= kBandCount)
        return;
    const BandState& b = app_.st.bands;
    c_.txtFreq.caption = b.BandFreq[n];
    c_.txtBandName.caption = b.BandName[n];
    if (const qsizetype mode = c_.cboMode.items.indexOf(b.BandMode[n]); mode >= 0)
        c_.cboMode.listIndex = static_cast<int>(mode);
    bool ok = false;
    // -1 is a valid stored value: it is what cmdAccept_Click writes with no tone chosen. The upper
    // bound matters because the list belongs to the model in use and may be shorter than the
    // stored position needs.
    const int tone = b.BandCTCSS[n].trimmed().toInt(&ok);
    if (ok && tone >= -1 && tone < c_.cboCTCSS.items.size())
        c_.cboCTCSS.listIndex = tone;
    // The first character is encode, the second decode: "10" ticks encode alone. mid() past the
    // end gives an empty text, so a missing flag reads as off.
    c_.chkEnc.value = b.BandEncDec[n].mid(0, 1) == QLatin1String("1") ? 1 : 0;
    c_.chkDec.value = b.BandEncDec[n].mid(1, 1) == QLatin1String("1") ? 1 : 0;
    const QString& shift = b.BandShift[n];
    // Whatever is neither "0" nor "-" selects the third option, an empty text included.
    ChooseOption(c_.optRepeaterShift, shift == QLatin1String("0") ? 0 : shift == QLatin1String("-") ? 1 : 2);
    c_.txtOffset.caption = b.BandRepeaterOffset[n];
}

void BandEditor::Refuse(Ctl& box, const QString& message, MsgIcon icon, const QString& title)
{
    if (!message.isEmpty())
        app_.pf.prompter->MsgBox(message, MsgButtons::Ok, icon, title);
    // Counted up on each refusal, with or without a message, so that a second refusal of the same
    // box still shows as a change.
    ++box.focusSerial;
}

bool BandEditor::CheckFrequency(bool rewrite)
{
    const QString t = c_.txtFreq.caption;
    const QString invalid = QStringLiteral("Invalid number");
    if (t.isEmpty())
        return true;
    if (t == QLatin1String("0")) {
        if (rewrite)
            c_.txtFreq.caption = QStringLiteral("Empty");
        return true;
    }
    // "Empty" may be applied; only leaving the box with it is refused.
    if (!rewrite && t == QLatin1String("Empty"))
        return true;
    const QString notNumeric =
        QStringLiteral("You have entered a non numeric value for the Band frequency - please retry");
    const QChar sep = app_.st.app.DecimalSeparator;
    if (!IsNumberText(sep, t)) {
        Refuse(c_.txtFreq, notNumeric, MsgIcon::Exclamation, invalid);
        return false;
    }
    // Asked separately, because the number StrToFreq returns is not used to recognise a failed
    // conversion. StrToFreq must still run before the branch below, which passes an empty message
    // so that the user sees one box, not two.
    const bool convertible = FreqFromText(sep, t).has_value();
    const Frequency f = StrToFreq(app_, t, true);
    if (!convertible) {
        // StrToFreq has said why.
        Refuse(c_.txtFreq, QString(), MsgIcon::None, QString());
        return false;
    }
    if (f < 0) {
        Refuse(c_.txtFreq, notNumeric, MsgIcon::Exclamation, invalid);
        return false;
    }
    if (!CheckFrequencyRange(app_, f)) {
        Refuse(
            c_.txtFreq,
            QStringLiteral("You have entered a Band frequency outside the range of the rig - please retry"),
            MsgIcon::Exclamation, invalid);
        return false;
    }
    if (rewrite) {
        c_.txtFreq.caption = FreqToText(app_, f);
        // The usual offset as MHz text, in kHz.
        QString mhz = DefaultRepeaterOffset(app_, f);
        mhz.replace(sep, QLatin1Char('.'));
        // With a comma as the mark, "0,6" becomes 0.6 and then "600". Rounding keeps a product
        // just under a whole number from losing 1 kHz. This replaces an offset typed earlier.
        c_.txtOffset.caption = QString::number(qRound(mhz.toDouble() * 1000));
    }
    return true;
}

bool BandEditor::CheckOffset(bool rewrite)
{
    const QString t = c_.txtOffset.caption.trimmed();
    if (rewrite)
        c_.txtOffset.caption = t;
    if (t.isEmpty()) {
        if (rewrite)
            c_.txtOffset.caption = QStringLiteral("600");
        return true;
    }
    if (IsOffsetText(t))
        return true;
    Refuse(c_.txtOffset, QStringLiteral("Repeater offset is not numeric"), MsgIcon::None, app_.st.app.Title);
    return false;
}

bool BandEditor::txtFreq_LostFocus()
{
    return CheckFrequency(true);
}

bool BandEditor::txtOffset_LostFocus()
{
    return CheckOffset(true);
}

bool BandEditor::cmdAccept_Click()
{
    const int n = ChosenBand();
    const bool chosen = n >= 0 && n < kBandCount;
    // Enter or OK can get here without the boxes losing the focus.
    if (chosen && (!CheckFrequency(false) || !CheckOffset(false)))
        return false;
    // Decode includes encode: the pair is never stored as "11".
    if (c_.chkDec.Checked())
        c_.chkEnc.value = 0;
    // Having no band chosen counts as success: neither check has run and the table stays as it is.
    if (!chosen)
        return true;
    BandState& b = app_.st.bands;
    b.BandName[n] = c_.txtBandName.caption.trimmed();
    b.BandFreq[n] = c_.txtFreq.caption.trimmed();
    b.BandMode[n] = ListText(c_.cboMode).trimmed();
    b.BandCTCSS[n] = QString::number(c_.cboCTCSS.listIndex);
    b.BandEncDec[n] =
        QString::number(c_.chkEnc.Checked() ? 1 : 0) + QString::number(c_.chkDec.Checked() ? 1 : 0);
    b.BandShift[n] = c_.optRepeaterShift[0].Checked()   ? QStringLiteral("0")
                     : c_.optRepeaterShift[1].Checked() ? QStringLiteral("-")
                                                        : QStringLiteral("+");
    b.BandRepeaterOffset[n] = c_.txtOffset.caption;
    app_.st.form1.cmdBand[n].caption = b.BandName[n];
    return true;
}

void BandEditor::cmdReset_Click()
{
    // The table is loaded first because the buttons take their captions from it. The dialog's
    // fields keep their contents until a band is picked again.
    LoadBands(app_);
    ShowBandButtons(app_);
}

}  // namespace tarvik
