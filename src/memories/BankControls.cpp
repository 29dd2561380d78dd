/*
 * Handles the mouse on the bank memory controls of the main window. Recalling turns a loaded slot
 * into a channel tune request, while setting, clearing and the scan toggle change the loaded slot,
 * save the bank and load it again. The handlers work on the loaded bank and rely on CurrentBank
 * naming it, so a change of bank must update both.
 */
#include "memories/BankControls.h"

#include "memories/Banks.h"
#include "rig/ChannelTune.h"

namespace tarvik {

namespace {

const QString kY = QStringLiteral("Y");
const QString kN = QStringLiteral("N");

bool OnOff(const App& app)
{
    return app.st.form1.chkOnOff.Checked();
}

// The reload repaints the labels from the stored values and applies the corrections of LoadBank,
// such as EncDec "11" becoming "01".
void SaveAndReload(App& app)
{
    SaveBank(app, app.st.banks.CurrentBank);
    LoadBank(app, app.st.banks.CurrentBank);
}

}  // namespace

void lblStore_Click(App& app, int index)
{
    const Requests& req = app.st.req;
    if (!OnOff(app) || req.Transmitting || req.Scanning || SweepRunningUnpaused(app))
        return;
    const BankMemory& m = app.st.banks.Slots[index];
    if (m.Name == QLatin1String("Empty"))
        return;
    // A request that is not accepted leaves the last-sent memos and the memory captions as they
    // were.
    if (!RequestChannelTune(app, {m.Freq, m.Mode, m.Shift, m.Offset, m.CTCSS, m.EncDec},
                            BankSlotName(app, index)))
        return;
    // Shift and offset go out again; the tone memo stays.
    app.st.tune.LastShiftSent.clear();
    app.st.tune.LastOffsetSent.clear();
    app.st.form1.txtMemoryTag.caption = m.Name;
    app.st.form1.txtMemoryFreq.caption = m.Freq;
}

void lblStore_DblClick(App& app, int index)
{
    Requests& req = app.st.req;
    TimerCtl& poll = app.st.form1.tmrPollInterval;
    // Both the timer and a start already asked for are cancelled, so that neither starts a tick
    // behind the dialog.
    poll.enabled = false;
    req.PollTimerStartWanted = false;
    app.st.banks.SelectedBankSlot = index;
    app.up.ShowSetMemoryDialog();
    // With no rig chosen the poll timer stays off.
    if (app.st.rig.RigType == QLatin1String("Not set"))
        return;
    // Opened from a wait inside a tick: the timer starts when that tick ends, so
    // that no tick runs inside it.
    if (req.InTick)
        req.PollTimerStartWanted = true;
    else
        poll.enabled = true;
}

void lblStore_MouseUp(App& app, int index, MouseButton button)
{
    if (button == MouseButton::Right)
        lblStore_DblClick(app, index);
}

void lblSet_Click(App& app, int index)
{
    BankState& banks = app.st.banks;
    if (!OnOff(app) || app.st.req.Scanning)
        return;
    // Set by the right-button release in lblSet_MouseUp: one click procedure is swallowed, so that
    // toggling the scan flag does not also overwrite the slot.
    if (banks.SkipNextSetClick) {
        banks.SkipNextSetClick = false;
        return;
    }
    BankMemory& m = banks.Slots[index];
    // ClickToSet "N" protects a slot from being overwritten by a click.
    if (m.ClickToSet == kN || app.st.rig.FrequencyDisplayText.size() < 7)
        return;
    m.Name = QStringLiteral("Click");
    m.Freq = DisplayedFrequencyText(app);
    m.Mode = app.st.form1.txtMode.caption.trimmed();
    m.CTCSS = QStringLiteral("0");
    m.EncDec = QStringLiteral("00");
    m.Shift = QStringLiteral("0");
    m.Scan = kY;
    if (app.st.rig.RigType == QLatin1String("FT450")) {
        // The tone and shift the radio reported with its last read-back.
        const RigState& rs = app.st.rig;
        m.CTCSS = rs.RigToneNumber;
        // Encoder flag first, then decoder: "1" and "0" give "10".
        m.EncDec = rs.RigEncoder + rs.RigDecoder;
        m.Shift = rs.RigShift;
    }
    SaveAndReload(app);
}

void lblSet_DblClick(App& app, int index)
{
    app.st.form1.lblStore[index].caption = QStringLiteral("Empty");
    // A default record replaces the whole slot, so saving resets shift, scan flag and offset too,
    // which ClearBank keeps.
    app.st.banks.Slots[index] = BankMemory();
    SaveAndReload(app);
}

void lblSet_MouseUp(App& app, int index, MouseButton button)
{
    if (button != MouseButton::Right)
        return;
    QString& scan = app.st.banks.Slots[index].Scan;
    // Any text other than "Y" counts as off and becomes "Y".
    scan = scan == kY ? kN : kY;
    SaveAndReload(app);
    app.st.banks.SkipNextSetClick = true;
}

void cmdBankNumber_Click(App& app, int index)
{
    BankState& banks = app.st.banks;
    if (index == banks.CurrentBank)
        return;
    LoadBank(app, index);
    app.st.form1.cmdBankNumber[index].back = Colours::Green;
    // CurrentBank must still hold the old bank here, or the old button would keep its green.
    app.st.form1.cmdBankNumber[banks.CurrentBank].back = Colours::LightGreen;
    banks.CurrentBank = index;
}

void cmdClearBank_Click(App& app)
{
    if (app.st.req.Transmitting)
        return;
    const QString bankName = app.st.form1.cmdBankNumber[app.st.banks.CurrentBank].caption;
    const MsgResult answer =
        app.pf.prompter->MsgBox(QStringLiteral("Are your sure you want to clear memory bank ") + bankName,
                                MsgButtons::YesNo, MsgIcon::None, app.st.app.Title);
    if (answer != MsgResult::Yes)
        return;
    // ClearBank changes the store and the recall captions; the load that follows brings the
    // records in memory into line.
    ClearBank(app, app.st.banks.CurrentBank);
    LoadBank(app, app.st.banks.CurrentBank);
}

}  // namespace tarvik
