/*
 * Checks a stored channel and leaves it for the poll tick as a tune request, and answers small
 * questions about grid rows, keying, sweeps and the display. The frequency is checked before the
 * offset, and the shared tune target is written only after both pass. The offset check runs from
 * RefuseUnsendableOffset through ChannelOffsetProblem to OffsetFaultMessage, where an empty text
 * means no objection.
 */
#include "rig/ChannelTune.h"

#include "rig/CatLink.h"
#include "rig/FreqConvert.h"
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"

#include <algorithm>

namespace tarvik {

bool RequestChannelTune(App& app, const StoredChannel& channel, const QString& source)
{
    const Frequency f = StrToFreq(app, channel.Freq);
    if (f < 1)
        return false;
    if (RefuseUnsendableOffset(app, source, channel))
        return false;
    TuneTarget& tt = app.st.tune;
    tt.TargetFreq = f;
    tt.TargetMode = channel.Mode;
    tt.TargetShift = channel.Shift;
    tt.TargetOffset = channel.Offset;
    tt.TargetCTCSS = channel.CTCSS;
    // The flags are the two ends of EncDec, so a one-character text sets both alike.
    tt.TargetEnc = channel.EncDec.left(1);
    tt.TargetDec = channel.EncDec.right(1);
    tt.PendingTune = true;
    return true;
}

QString OffsetFaultMessage(const QString& source, const QString& offset, OffsetFault fault,
                           const QString& outcome)
{
    switch (fault) {
        case OffsetFault::None:
            return {};
        case OffsetFault::Empty:
            return QStringLiteral("%1: offset is empty - %2").arg(source, outcome);
        case OffsetFault::NotANumber:
            return QStringLiteral("%1: offset %2 is not a number - %3").arg(source, offset, outcome);
        case OffsetFault::Negative:
            return QStringLiteral("%1: offset %2 is negative - %3").arg(source, offset, outcome);
        case OffsetFault::TooLarge:
            return QStringLiteral("%1: offset %2 is too large - %3").arg(source, offset, outcome);
    }
    return {};
}

QString ChannelOffsetProblem(App& app, const QString& source, const StoredChannel& channel,
                             const QString& outcome)
{
    // An offset that would not be sent is not checked, so bad text there does not block the
    // channel.
    if (!ChannelSendsOffset(app, channel.Shift, channel.Mode))
        return {};
    return OffsetFaultMessage(source, channel.Offset, OffsetTextFault(app, channel.Offset), outcome);
}

bool RefuseUnsendableOffset(App& app, const QString& source, const StoredChannel& channel)
{
    // The radio would keep its old offset under the channel's shift.
    const QString problem = ChannelOffsetProblem(app, source, channel, QStringLiteral("not tuned"));
    if (problem.isEmpty())
        return false;
    app.pf.prompter->MsgBox(problem, MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
    return true;
}

std::optional<int> GridToneIndex(App& app, const QString& toneText)
{
    // The index counts within the current model's list; after a model change it must be looked up
    // again.
    const std::span<const char* const> tones = CurrentRig(app.st.rig).tones;
    for (std::size_t i = 0; i < tones.size(); ++i)
        if (toneText == QLatin1String(tones[i]))
            return static_cast<int>(i);
    return std::nullopt;
}

QString GridMemoryName(const QString& memoryCell, int row)
{
    const QString number = memoryCell.trimmed();
    // " 12 " gives "Memory 12"; an empty cell or "12a" falls back to the row.
    return DigitsOnly(number) ? QStringLiteral("Memory ") + number : QStringLiteral("Grid row %1").arg(row);
}

bool TransmitterKeyed(const App& app)
{
    return app.st.req.Transmitting || TxRxShowsTransmit(app);
}

bool SweepRunningUnpaused(const App& app)
{
    return app.st.req.SpectrumRunning && !app.st.req.SpectrumPaused;
}

QString DisplayedFrequencyText(const App& app)
{
    const QString& t = app.st.form1.txtVfoA.caption;
    // Cuts three characters and puts the last two back: "145.575" + "00". The lower bound matters
    // for texts under three characters, as left() returns the whole string for a negative count.
    return t.left(std::max<qsizetype>(0, t.size() - 3)) + t.right(2);
}

}  // namespace tarvik
