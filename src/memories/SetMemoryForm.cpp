/*
 * Edits one memory slot of the loaded bank through plain control records, without touching
 * widgets. Form_Load copies the slot into the records, the click and focus methods keep them
 * consistent, and cmdOK_Click checks them and either writes the slot or frees it. Load and OK each
 * read SelectedBankSlot afresh, so it must stay the same while the dialog is open. The outcome is
 * reported through closed_ and focusRequest_.
 */
#include "memories/SetMemoryForm.h"

#include "memories/Banks.h"
#include "memories/DialogFields.h"
#include "rig/FreqConvert.h"
#include "rig/SettingsCommit.h"

namespace tarvik {

namespace {

// Marks a free slot, in the slot's fields as well as in the frequency box; it is compared exactly,
// including case.
const QString kEmpty = QStringLiteral("Empty");

const FreqBoxTexts kFreqTexts{
    QStringLiteral("You have entered a non numeric value for Set Memory frequency - please retry"),
    QStringLiteral("You have entered a Set Memory frequency outside the range of the rig - please retry")};

// The band's usual offset in whole kHz: ".60000" gives "600", "5,00000" "5000".
QString DefaultOffsetKhz(App& app, Frequency f)
{
    // The frequency is in 10 Hz units, so dividing by 100 gives kHz: 0.6 MHz is 60000, which gives
    // 600. Text that is no number gives "0".
    const auto mhz = FreqFromText(app.st.app.DecimalSeparator, DefaultRepeaterOffset(app, f));
    return QString::number(mhz.value_or(0) / 100);
}

}  // namespace

FrmSetMemoryControls::FrmSetMemoryControls()
{
    caption = QStringLiteral(" TARVIK - Set memory");
    frmBankAndMemory.caption = QStringLiteral("Bank and Memory");
    txtName.toolTip = QStringLiteral(" Name to show in the memory box ");
    txtFreq.toolTip = QStringLiteral(" Frequency for this memory ");
    cboMode.toolTip = QStringLiteral(" Mode for this memory ");
    chkScan.caption = QStringLiteral("Scan");
    chkScan.toolTip = QStringLiteral(" Include this memory in scanning ");
    cmdOK.caption = QStringLiteral("&OK");
    cmdOK.toolTip = QStringLiteral(" Apply changes ");
    cmdCancel.caption = QStringLiteral("&Cancel");
    cmdCancel.toolTip = QStringLiteral(" Cancel ");
}

void SetMemoryForm::Form_Load()
{
    // Slot and bank count from 0 and the caption from 1: bank 0, slot 4 shows "Bank 1  Memory 5".
    const int s = app_.st.banks.SelectedBankSlot;
    f.frmBankAndMemory.caption =
        QStringLiteral("Bank %1  Memory %2").arg(app_.st.banks.CurrentBank + 1).arg(s + 1);
    f.cboMode.items = DialogModeList();
    f.cboMode.listIndex = -1;
    f.cboCTCSS.items = DialogToneList(app_);
    f.cboCTCSS.listIndex = -1;

    const BankMemory& m = app_.st.banks.Slots[s];
    if (m.Name != kEmpty)
        f.txtName.caption = m.Name;
    if (m.Freq != kEmpty)
        f.txtFreq.caption = m.Freq;
    if (!m.Mode.isEmpty())
        f.cboMode.listIndex = ModeListIndex(m.Mode);
    // The slot stores the tone as its position in the list. Text that is no whole number, or a
    // position outside the list, leaves no tone selected.
    const std::optional<int> tone = WholeNumber(m.CTCSS);
    if (tone && *tone >= 0 && *tone < f.cboCTCSS.items.size())
        f.cboCTCSS.listIndex = *tone;
    // The first character is Enc and the last is Dec, so "10" checks Enc alone. An empty text
    // checks neither.
    SetEnc(m.EncDec.left(1) == QLatin1String("1"));
    SetDec(m.EncDec.right(1) == QLatin1String("1"));
    SelectShiftOption(f.optRepeaterShift, ShiftOptionIndex(m.Shift));
    f.chkScan.value = m.Scan == QLatin1String("Y") ? 1 : 0;
    f.txtOffset.caption = m.Offset;
    f.Frame4.enabled = RepeaterFrameEnabled(app_);
}

void SetMemoryForm::Form_Activate()
{
    ++f.txtName.focusSerial;
}

void SetMemoryForm::SetEnc(bool checked)
{
    // The two setters call each other through the click handlers, and this ends by itself:
    // checking Enc unchecks Dec, whose handler then finds its flag clear and goes no further.
    if (SetFlag(f.chkEnc, checked))
        chkEnc_Click();
}

void SetMemoryForm::SetDec(bool checked)
{
    if (SetFlag(f.chkDec, checked))
        chkDec_Click();
}

void SetMemoryForm::chkEnc_Click()
{
    if (f.chkEnc.Checked())
        SetDec(false);
}

void SetMemoryForm::chkDec_Click()
{
    if (f.chkDec.Checked())
        SetEnc(false);
}

bool SetMemoryForm::txtFreq_LostFocus()
{
    // A blank box is accepted as a free slot and leaves the offset alone; cmdOK_Click recognises
    // the word put here.
    if (f.txtFreq.caption.isEmpty()) {
        f.txtFreq.caption = kEmpty;
        return true;
    }
    Frequency freq = 0;
    const FreqBoxResult r = CheckFrequencyBox(app_, f.txtFreq, kFreqTexts, &freq);
    // Each accepted frequency replaces the offset, even one typed before, so a special offset has
    // to be entered after the frequency.
    if (r == FreqBoxResult::Accepted)
        f.txtOffset.caption = DefaultOffsetKhz(app_, freq);
    return r != FreqBoxResult::Refused;
}

bool SetMemoryForm::txtOffset_LostFocus()
{
    return CheckOffsetBox(app_, f.txtOffset);
}

void SetMemoryForm::FreeSlot()
{
    BankMemory& m = app_.st.banks.Slots[app_.st.banks.SelectedBankSlot];
    app_.st.form1.lblStore[app_.st.banks.SelectedBankSlot].caption = kEmpty;
    // The whole record is reset first; setting Scan before this would be lost.
    m = BankMemory();
    m.Scan = QStringLiteral("N");
}

void SetMemoryForm::cmdOK_Click()
{
    // Enter stores without the focus leaving a box: OK checks for itself.
    const QString t = f.txtFreq.caption.trimmed();
    // A frequency of 0 frees the slot just as a blank box does. Text that is no number does not
    // count as zero and goes on to the frequency check.
    const bool zero = IsNumberText(app_.st.app.DecimalSeparator, t) &&
                      FreqFromText(app_.st.app.DecimalSeparator, t) == Frequency(0);
    if (t.isEmpty() || t == kEmpty || zero) {
        FreeSlot();
    } else {
        // The check rewrites the box, but not the offset box typed already.
        Ctl checked = f.txtFreq;
        // Both checks come before the first write to the slot, so a refusal leaves the slot
        // unchanged and the dialog open.
        if (CheckFrequencyBox(app_, checked, kFreqTexts) != FreqBoxResult::Accepted) {
            focusRequest_ = &f.txtFreq;
            return;
        }
        if (!CheckOffsetBox(app_, f.txtOffset)) {
            focusRequest_ = &f.txtOffset;
            return;
        }
        BankMemory& m = app_.st.banks.Slots[app_.st.banks.SelectedBankSlot];
        m.ClickToSet = QStringLiteral("N");
        m.Name = f.txtName.caption.trimmed();
        m.Freq = checked.caption;
        m.Mode = f.cboMode.listIndex >= 0 ? f.cboMode.items.value(f.cboMode.listIndex).trimmed() : QString();
        // With nothing selected this stores "-1", which Form_Load reads back as no selection.
        m.CTCSS = QString::number(f.cboCTCSS.listIndex);
        m.EncDec = QString::number(f.chkEnc.value) + QString::number(f.chkDec.value);
        // Without Enc or Dec the tone goes back to position 0, whatever the list shows.
        if (m.EncDec == QLatin1String("00"))
            m.CTCSS = QStringLiteral("0");
        m.Shift = ShiftFromOptions(f.optRepeaterShift);
        m.Scan = f.chkScan.Checked() ? QStringLiteral("Y") : QStringLiteral("N");
        m.Offset = f.txtOffset.caption;
    }
    // Freed and edited slots both pass here. The save has to come before the load, which could
    // otherwise bring back the bank's old contents.
    SaveBank(app_, app_.st.banks.CurrentBank);
    LoadBank(app_, app_.st.banks.CurrentBank);
    closed_ = true;
}

void SetMemoryForm::cmdCancel_Click()
{
    closed_ = true;
}

}  // namespace tarvik
