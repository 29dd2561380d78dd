/*
 * Keeps quick notes of channels in a ring with entries numbered from 1 to kNoteEntries. Noting a
 * channel advances NoteWriteIndex and stores there; Back, Forward and Last move NoteCurrentIndex
 * and ask for a tune to that entry. Index 0 stands for the state after clearing, before anything
 * is noted. NoteCount and the current index are shown in two labels, which must be refreshed when
 * either changes.
 */
#include "memories/Notes.h"

#include "rig/ChannelTune.h"

namespace tarvik {

namespace {

void ShowCounters(App& app)
{
    const BankState& banks = app.st.banks;
    app.st.form1.lblNotes.caption = QString::number(banks.NoteCount);
    app.st.form1.lblCurrentNote.caption = QString::number(banks.NoteCurrentIndex);
}

void TuneToNote(App& app, int k)
{
    const QuickMemory& q = app.st.banks.Notes;
    // The last-sent memos stay: what equals the last one sent is not sent again.
    RequestChannelTune(app, {q.Freq[k], q.Mode[k], q.Shift[k], q.Offset[k], q.CTCSS[k], q.EncDec[k]},
                       QStringLiteral("Noted channel %1").arg(k));
}

// Back and Forward wait while transmitting, scanning and during a running sweep.
bool MayStep(const App& app)
{
    const Requests& req = app.st.req;
    return app.st.form1.chkOnOff.Checked() && !req.Transmitting && !SweepRunningUnpaused(app) &&
           !req.Scanning;
}

// The step used by Back, Forward and Last: index, label and tune request change together here.
void StepTo(App& app, int k)
{
    app.st.banks.NoteCurrentIndex = k;
    app.st.form1.lblCurrentNote.caption = QString::number(k);
    TuneToNote(app, k);
}

}  // namespace

void cmdNoteFreq_Click(App& app)
{
    BankState& banks = app.st.banks;
    if (!app.st.form1.chkOnOff.Checked())
        return;
    // A scan on hold still allows noting the channel it stopped at.
    if (app.st.req.Scanning && !app.st.scan.ScanHold)
        return;
    // Tested before the index moves, so a display too short to be a frequency uses up no entry.
    if (app.st.form1.txtVfoA.caption.size() < 7)
        return;
    // Advances first, so after a clear the first note goes to entry 1. Past kNoteEntries it
    // returns to 1 and overwrites the oldest note.
    if (++banks.NoteWriteIndex > kNoteEntries)
        banks.NoteWriteIndex = 1;
    const int k = banks.NoteWriteIndex;
    banks.NoteCurrentIndex = k;
    // Tone, shift and offset of the last tune request, not read from the radio.
    const TuneTarget& tt = app.st.tune;
    QuickMemory& q = banks.Notes;
    q.Freq[k] = DisplayedFrequencyText(app);
    q.Mode[k] = app.st.form1.txtMode.caption.trimmed();
    q.CTCSS[k] = tt.TargetCTCSS;
    // Encoder flag, then decoder flag, the two-character form that bank slots use as well.
    q.EncDec[k] = tt.TargetEnc + tt.TargetDec;
    q.Shift[k] = tt.TargetShift;
    q.Offset[k] = tt.TargetOffset;
    // Stepping needs a second note to go to. The buttons are not disabled when the index wraps to
    // 1, so they stay on until the notes are cleared.
    if (k > 1)
        app.st.form1.cmdForward.enabled = app.st.form1.cmdBack.enabled = true;
    // The count stops at kNoteEntries while the write index goes round.
    banks.NoteCount = std::min(banks.NoteCount + 1, kNoteEntries);
    ShowCounters(app);
}

void cmdBack_Click(App& app)
{
    if (!MayStep(app))
        return;
    const BankState& banks = app.st.banks;
    const int k = banks.NoteCurrentIndex - 1;
    // Before the first entry it goes to the newest: with five notes written, Back from 1 leads to
    // 5.
    StepTo(app, k < 1 ? banks.NoteWriteIndex : k);
}

void cmdForward_Click(App& app)
{
    if (!MayStep(app))
        return;
    const BankState& banks = app.st.banks;
    const int k = banks.NoteCurrentIndex + 1;
    // Past the newest note it starts over: with five notes written, Forward from 5 gives 6, which
    // becomes 1.
    StepTo(app, k > kNoteEntries || k > banks.NoteWriteIndex ? 1 : k);
}

void cmdNoteLast_Click(App& app)
{
    const Requests& req = app.st.req;
    if (!app.st.form1.chkOnOff.Checked() || req.Transmitting || req.Scanning)
        return;
    // The write index is the newest note, since noting stores at the index it has just advanced.
    StepTo(app, app.st.banks.NoteWriteIndex);
}

void cmdClearNotes_Click(App& app)
{
    const MsgResult answer =
        app.pf.prompter->MsgBox(QStringLiteral("Are your sure you want to clear the Quick Memory Banks?"),
                                MsgButtons::YesNo, MsgIcon::None, app.st.app.Title);
    if (answer != MsgResult::Yes)
        return;
    BankState& banks = app.st.banks;
    banks.Notes = QuickMemory();
    // Offsets start from "600" again, the default the dialogs use.
    banks.Notes.Offset.fill(QStringLiteral("600"));
    banks.NoteCurrentIndex = 0;
    // Back to 0, so that the next note is stored in entry 1.
    banks.NoteWriteIndex = 0;
    banks.NoteCount = 0;
    app.st.form1.cmdForward.enabled = app.st.form1.cmdBack.enabled = false;
    ShowCounters(app);
}

}  // namespace tarvik
