/*
 * Runs the dialog that edits the scan range definitions. Showing a definition copies its texts
 * from ScanState into the controls, and the edits stay in the controls until "Apply changes" is
 * clicked. The LostFocus handlers test single boxes early but let empty ones pass, so cmdOK_Click
 * tests the frequencies again. It then stores the controls in ScanState, saves all definitions of
 * set 0 and loads them back, which also refreshes the main window's range box and the active
 * range.
 */
#include "memories/ScannerForm.h"

#include "memories/DialogFields.h"
#include "memories/ScanRanges.h"
#include "rig/FreqConvert.h"
#include "rig/SettingsCommit.h"

namespace tarvik {

namespace {

const QString kEmpty = QStringLiteral("Empty");

const FreqBoxTexts kStartTexts{
    QStringLiteral("You have entered a non numeric value for Scanner Start frequency - please retry"),
    QStringLiteral("You have entered a Scanner Start frequency outside the range of the rig - please retry")};
const FreqBoxTexts kStopTexts{
    QStringLiteral("You have entered a non numeric value for Scanner Stop - please retry"),
    QStringLiteral("You have entered a Scanner Stop frequency outside the range of the rig - please retry")};

// The step's limit reads the leading number with "." as its point, up to the
// first character that cannot continue it: under "," only whole kHz count.
bool StepAbove100(const QString& text)
{
    // Examples: "100.5" has the whole part 100 and a digit other than 0 after the point, so it is
    // above; "100.0" is not. "100,5" stops at the comma and counts as 100.
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    // A negative step is not above the limit; cmdOK_Click refuses it, as it gives a step below 1.
    if (i > 0 && t[0] == QLatin1Char('-'))
        return false;
    int64_t whole = 0;
    // The cap at 1000 keeps a long row of digits from overflowing and still counts as above 100.
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value, hence the limit to codes below 128.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
        whole = std::min<int64_t>(whole * 10 + (t[i].unicode() - '0'), 1000);
    if (whole != 100)
        return whole > 100;
    if (i < t.size() && t[i] == QLatin1Char('.'))
        for (++i; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
            if (t[i] != QLatin1Char('0'))
                return true;
    return false;
}

}  // namespace

FrmScannerControls::FrmScannerControls()
{
    caption = QStringLiteral(" TARVIK - Scanner Ranges");
    cboMemoryNumber.toolTip = QStringLiteral("Number for this scanner definition");
    txtDescription.toolTip = QStringLiteral(" Short description of this scan definition ");
    cboMode.toolTip = QStringLiteral(" Mode for this scan ");
    txtStart.caption = QStringLiteral(" Start ");
    txtStart.toolTip = QStringLiteral("Starting frequency of scan");
    txtStop.caption = QStringLiteral(" Stop ");
    txtStop.toolTip = QStringLiteral("Stop frequency for this scan");
    txtStep.caption = QStringLiteral(" Step ");
    txtStep.toolTip = QStringLiteral("Step size for this scan");
    cmdOK.caption = QStringLiteral("Apply changes");
    cmdOK.toolTip = QStringLiteral(" Apply the changes made ");
    cmdClear.caption = QStringLiteral("Clear this entry");
    cmdClear.toolTip = QStringLiteral(" Clear this entry ");
    cmdCancel.caption = QStringLiteral("Exit");
    cmdCancel.toolTip = QStringLiteral(" Exit this window ");
}

void cmdShowScanSettings_Click(App& app)
{
    const Requests& req = app.st.req;
    // Applying the dialog reloads the active start, stop and step, which a running range scan
    // reads at each step, so it does not open during a scan.
    if (req.Transmitting || req.SpectrumRunning || req.Scanning)
        return;
    if (app.st.rig.RigType == QLatin1String("Not set")) {
        app.pf.prompter->MsgBox(QStringLiteral("You must choose a rig type before you can set Scan ranges"),
                                MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
        return;
    }
    // The poll timer keeps running while the dialog is open.
    app.up.ShowScannerDialog();
}

void ScannerForm::Form_Load()
{
    const ScanState& scan = app_.st.scan;
    f.cboMemoryNumber.items = QStringList(scan.ScanRangeDesc.begin(), scan.ScanRangeDesc.end());
    f.cboMode.items = DialogModeList();
    f.cboMode.listIndex = -1;
    f.cboCTCSS.items = DialogToneList(app_);
    f.cboCTCSS.listIndex = -1;
    // The lists must be filled by now, since a tone is selected only if its index lies within the
    // list. Definition 0 is shown first, then the current one over it.
    ShowScanDefinition(0);
    const int d = scan.CurrentScanRange;
    // CurrentScanRange comes from a stored number that may lie outside the definitions; the first
    // one is shown then.
    f.cboMemoryNumber.listIndex = d >= 0 && d < kScanRanges ? d : 0;
    cboMemoryNumber_Click();
    f.Frame4.enabled = RepeaterFrameEnabled(app_);
}

void ScannerForm::cboMemoryNumber_Click()
{
    const int d = f.cboMemoryNumber.listIndex;
    if (d >= 0 && d < kScanRanges)
        ShowScanDefinition(d);
}

void ScannerForm::SetEnc(bool checked)
{
    SetFlag(f.chkEnc, checked);
}

// Dec switches Enc off, but SetEnc does not touch Dec. Code that sets both must therefore set Dec
// last or test it afterwards.
void ScannerForm::SetDec(bool checked)
{
    if (SetFlag(f.chkDec, checked) && checked)
        SetEnc(false);
}

// d must be a valid definition index, since the arrays are read without a test; the callers see to
// that.
void ScannerForm::ShowScanDefinition(int d)
{
    const ScanState& scan = app_.st.scan;
    f.txtDescription.caption = scan.ScanRangeDesc[d];
    f.txtStart.caption = scan.ScanRangeStart[d];
    f.txtStep.caption = scan.ScanRangeStep[d];
    f.txtStop.caption = scan.ScanRangeStop[d];
    // A mode or tone the lists do not hold leaves the list as it was.
    if (const int mode = ModeListIndex(scan.ScanRangeMode[d]); mode >= 0)
        f.cboMode.listIndex = mode;
    const QString& ctcss = scan.ScanRangeCTCSS[d];
    const std::optional<int> tone = ctcss.isEmpty() ? std::optional<int>(0) : WholeNumber(ctcss);
    // An empty text selects the first tone. "-1" is what StoreScanDefinition writes when no tone
    // is selected, so it clears the selection, as does text that is no whole number.
    if (!tone || *tone == -1)
        f.cboCTCSS.listIndex = -1;
    else if (*tone >= 0 && *tone < f.cboCTCSS.items.size())
        f.cboCTCSS.listIndex = *tone;
    SetEnc(FlagValue(scan.ScanRangeEnc[d]) != 0);
    SetDec(FlagValue(scan.ScanRangeDec[d]) != 0);
    // SetDec clears Enc only when SetFlag returns true. This test makes sure of it in every case:
    // a definition stored with both set is shown with Dec alone.
    if (f.chkDec.Checked())
        SetEnc(false);
    f.txtOffset.caption = scan.ScanRangeOffset[d];
    SelectShiftOption(f.optRepeaterShift, ShiftOptionIndex(scan.ScanRangeShift[d]));
}

void ScannerForm::StoreScanDefinition(int d)
{
    ScanState& scan = app_.st.scan;
    scan.ScanRangeDesc[d] = f.txtDescription.caption;
    scan.ScanRangeStart[d] = f.txtStart.caption;
    scan.ScanRangeStep[d] = f.txtStep.caption;
    scan.ScanRangeStop[d] = f.txtStop.caption;
    scan.ScanRangeMode[d] = f.cboMode.listIndex >= 0 ? f.cboMode.items.value(f.cboMode.listIndex) : QString();
    // The tone is stored as its position in the list, the mode above as its text. A change in the
    // order of the tone list would change what saved definitions mean.
    scan.ScanRangeCTCSS[d] = QString::number(f.cboCTCSS.listIndex);
    scan.ScanRangeEnc[d] = QString::number(f.chkEnc.value);
    scan.ScanRangeDec[d] = QString::number(f.chkDec.value);
    scan.ScanRangeShift[d] = ShiftFromOptions(f.optRepeaterShift);
    scan.ScanRangeOffset[d] = f.txtOffset.caption;
}

bool ScannerForm::txtStart_LostFocus()
{
    // Results other than Refused count as accepted.
    return f.txtStart.caption.isEmpty() ||
           CheckFrequencyBox(app_, f.txtStart, kStartTexts) != FreqBoxResult::Refused;
}

bool ScannerForm::txtStop_LostFocus()
{
    return f.txtStop.caption.isEmpty() ||
           CheckFrequencyBox(app_, f.txtStop, kStopTexts) != FreqBoxResult::Refused;
}

bool ScannerForm::txtStep_LostFocus()
{
    const QString& t = f.txtStep.caption;
    if (t.isEmpty())
        return true;
    // Only the exact text "0" is replaced. "Empty" is no number, so cmdOK_Click refuses it as a
    // step unless the description is "Empty" as well.
    if (t == QLatin1String("0")) {
        f.txtStep.caption = kEmpty;
        return true;
    }
    const char* problem = nullptr;
    // The number test has to come first: StepAbove100 reads just the leading digits and would take
    // "12abc" as 12.
    if (!IsNumberText(app_.st.app.DecimalSeparator, t))
        problem = "You have entered a non numeric value for Scanner Step - please retry";
    else if (StepAbove100(t))
        problem = "You have entered a Scanner Step increment > 100 KHz - please retry";
    if (!problem)
        return true;
    app_.pf.prompter->MsgBox(QString::fromLatin1(problem), MsgButtons::Ok, MsgIcon::Exclamation,
                             QStringLiteral("Invalid number"));
    return false;
}

bool ScannerForm::txtOffset_LostFocus()
{
    return CheckOffsetBox(app_, f.txtOffset);
}

// Shows the message, then notes the box that should get the focus. The pointer refers to one of
// the form's own controls, so it is good only as long as the form exists. The result is false in
// all cases, and cmdOK_Click drops it.
bool ScannerForm::Refuse(const QString& text, Ctl& box)
{
    app_.pf.prompter->MsgBox(text, MsgButtons::Ok, MsgIcon::None, app_.st.app.Title);
    focusRequest_ = &box;
    return false;
}

void ScannerForm::cmdOK_Click()
{
    // A free definition is stored without the tests.
    if (f.txtDescription.caption != kEmpty) {
        const auto invalid = [](const char* what) {
            return QStringLiteral("%1 frequency is not valid - please correct and retry")
                .arg(QLatin1String(what));
        };
        // The first field that fails ends the click with nothing stored. Start and stop are
        // refused only at -1; a start of 0 passes here and is caught by RangeScanReady when a scan
        // is started.
        if (StrToFreq(app_, f.txtStart.caption, true) == -1)
            return void(Refuse(invalid("Start"), f.txtStart));
        // A step that is a number may still give no step at all ("-5", "0.0").
        if (ScanStepFromText(app_, f.txtStep.caption, true) < 1)
            return void(Refuse(invalid("Step"), f.txtStep));
        if (StrToFreq(app_, f.txtStop.caption, true) == -1)
            return void(Refuse(invalid("Stop"), f.txtStop));
    }
    const int d = f.cboMemoryNumber.listIndex;
    if (d < 0 || d >= kScanRanges)
        return;
    if (f.chkDec.Checked())
        SetEnc(false);
    // The order matters: saving writes what ScanState holds, so the controls must be stored first,
    // and loading reads back what was saved. If the edited definition is the active one, the
    // reload puts its new numbers into use without another click in the range box.
    StoreScanDefinition(d);
    SaveScanDefinitions(app_, 0);
    LoadScanDefinitions(app_, 0);
    // The reload renews the main window's box but not this dialog's own list, so the new
    // description is put in here.
    f.cboMemoryNumber.items[d] = app_.st.scan.ScanRangeDesc[d];
}

// Only the dialog changes here. The saved definition stays until "Apply changes", which takes the
// emptied boxes without tests because the description is now "Empty".
void ScannerForm::cmdClear_Click()
{
    f.txtDescription.caption = kEmpty;
    f.txtStart.caption.clear();
    f.txtStop.caption.clear();
    f.txtStep.caption.clear();
    f.cboMode.listIndex = ModeListIndex(QStringLiteral("USB"));
    f.cboCTCSS.listIndex = f.cboCTCSS.items.isEmpty() ? -1 : 0;
    SetEnc(false);
    SetDec(false);
    f.txtOffset.caption = QStringLiteral("600");
    const int d = f.cboMemoryNumber.listIndex;
    // Tested against the list itself, which has no items until Form_Load has filled it.
    if (d >= 0 && d < f.cboMemoryNumber.items.size())
        f.cboMemoryNumber.items[d] = kEmpty;
}

void ScannerForm::cmdCancel_Click()
{
    // Edits that were not applied are dropped, as they never reached ScanState.
    closed_ = true;
}

}  // namespace tarvik
