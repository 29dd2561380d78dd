#pragma once

#include "rig/App.h"
#include "rig/ToneShiftPtt.h"

#include <optional>

namespace tarvik {

// A stored channel in the form the banks and the noted ring keep it.
struct StoredChannel {
    QString Freq;  // MHz text
    QString Mode;
    QString Shift;
    QString Offset;
    QString CTCSS;
    QString EncDec;  // encoder flag, then decoder flag
};

// Asks the poll tick to tune to a stored channel: fills the TuneTarget and
// raises PendingTune. A frequency that does not read as at least 10 Hz changes
// nothing (StrToFreq has said why): a half-filled target would still send the
// channel's mode, tone and shift. Nor does an offset that cannot go out with
// the channel's shift: a box names the channel by source ("Bank 1 M3"). False then.
bool RequestChannelTune(App& app, const StoredChannel& channel, const QString& source);

// "<source>: offset <text> is negative - <outcome>", and the like for the other
// faults; outcome is "not tuned" or "not scanned".
QString OffsetFaultMessage(const QString& source, const QString& offset, OffsetFault fault,
                           const QString& outcome);
// The message for a channel (offset in kHz) whose offset cannot go out with its
// shift and mode on the model chosen now; empty when it can, or when none is sent.
QString ChannelOffsetProblem(App& app, const QString& source, const StoredChannel& channel,
                             const QString& outcome);
// A channel the operator recalls whose offset cannot go out: says so in a box
// ("<source>: offset ... - not tuned") and answers true, so nothing is tuned.
bool RefuseUnsendableOffset(App& app, const QString& source, const StoredChannel& channel);

// The index of a grid row's tone text among the tones of the model chosen now;
// nothing when the model has no such tone.
std::optional<int> GridToneIndex(App& app, const QString& toneText);

// How a message names a memory-grid row: by the number in its "Memory" cell,
// which is what the operator sees ("Memory 12"); by its grid row when that
// cell holds no number ("Grid row 3").
QString GridMemoryName(const QString& memoryCell, int row);

// The radio transmits by CAT, or the transmit button shows it keyed (by a PTT
// line too, which sets no Transmitting): no scan, sweep or plot drag starts.
bool TransmitterKeyed(const App& app);

// A sweep runs and is not paused: recall and stepping through notes wait.
bool SweepRunningUnpaused(const App& app);

// The MHz text of the main display ("145.575.00" gives "145.57500").
QString DisplayedFrequencyText(const App& app);

}  // namespace tarvik
