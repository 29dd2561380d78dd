#include "rig/ChannelTune.h"

#include "rig/CatLink.h"
#include "rig/FreqConvert.h"
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"

#include <algorithm>

namespace tarvik {

bool RequestChannelTune(App& app, const StoredChannel& channel)
{
    const Frequency f = StrToFreq(app, channel.Freq);
    if (f < 1)
        return false;
    TuneTarget& tt = app.st.tune;
    tt.TargetFreq = f;
    tt.TargetMode = channel.Mode;
    tt.TargetShift = channel.Shift;
    tt.TargetOffset = channel.Offset;
    tt.TargetCTCSS = channel.CTCSS;
    tt.TargetEnc = channel.EncDec.left(1);
    tt.TargetDec = channel.EncDec.right(1);
    tt.PendingTune = true;
    return true;
}

std::optional<int> GridToneIndex(App& app, const QString& toneText)
{
    const std::span<const char* const> tones = CurrentRig(app.st.rig).tones;
    for (std::size_t i = 0; i < tones.size(); ++i)
        if (toneText == QLatin1String(tones[i]))
            return static_cast<int>(i);
    return std::nullopt;
}

QString GridMemoryName(const QString& memoryCell, int row)
{
    const QString number = memoryCell.trimmed();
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
    return t.left(std::max<qsizetype>(0, t.size() - 3)) + t.right(2);
}

}  // namespace tarvik
