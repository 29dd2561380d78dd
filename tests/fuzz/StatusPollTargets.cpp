#include "FuzzTargets.h"
#include "mainwindow/StatusPoll.h"
#include "rig/RigModel.h"
#include "support/TestApp.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

namespace tarvik::fuzz {

namespace {

// A few polls in a row reach what one poll leaves for the next (a resync, the
// third bad frequency).
constexpr int kMaxPolls = 4;

// A program connected to the model on its CAT port, polling on every call
// with no S-meter wait.
std::unique_ptr<test::TestApp> Connected(RigModelId model)
{
    auto t = std::make_unique<test::TestApp>();
    t->st.rig.RigType = QString::fromLatin1(ModelOf(model).name);
    t->st.form1.chkOnOff.value = 1;
    t->st.form1.lblTimeoutCount.caption = QStringLiteral("0");
    t->st.cfg.PollingDelay = 0;
    t->st.form1.sldSmeterDelay.value = 0;
    t->cat.Open();
    return t;
}

// What no reply may do to the program, whatever the radio says.
void CheckAfterPoll(const test::TestApp& t)
{
    FuzzCheck(!t.st.req.Transmitting, "a reply never keys the transmitter");
    const int level = t.st.form1.pbarSmeter.value;
    FuzzCheck(level >= 0 && level <= 31, "the S-meter shows 0 to 31");
    FuzzCheck(t.st.rig.CurrentFrequency >= 0, "a frequency read back is never negative");
}

void Poll(test::TestApp& t, const std::function<bool()>& more)
{
    for (int n = 0; n < kMaxPolls && more() && !t.st.app.EndRequested; ++n) {
        PerformStatusUpdate(t.app);
        CheckAfterPoll(t);
    }
}

}  // namespace

// The first byte chooses the model, the second the options the poll looks at;
// then each write of the program is answered by the next reply: a length byte
// and that many bytes, cut short at the end of the input.
int FuzzBinaryPoll(const uint8_t* data, size_t size)
{
    static const RigModelId kModels[] = {RigModelId::FT817,    RigModelId::FT817ND, RigModelId::FT847,
                                         RigModelId::FT857,    RigModelId::FT857D,  RigModelId::FT897,
                                         RigModelId::FT897D,   RigModelId::FRG100,  RigModelId::VR5000,
                                         RigModelId::FT1000MP, RigModelId::FT920};
    if (size < 2)
        return 0;
    const auto t = Connected(kModels[data[0] % std::size(kModels)]);
    const uint8_t options = data[1];
    t->st.main.MetersWindowShown = (options & 0x01) != 0;
    t->st.form1.mnuFT817AGCmonitor.value = (options & 0x02) ? 1 : 0;
    t->st.cfg.UseSquelch = (options & 0x04) != 0;
    t->st.req.PendingSplit = (options & 0x08) != 0;
    t->st.cfg.ClearBuffer = (options & 0x10) ? QStringLiteral("Y") : QStringLiteral("N");
    size_t next = 2;
    t->cat.OnWrite = [&](const QByteArray& frame) {
        FuzzCheck(frame.size() == 5, "every binary command is one 5-byte frame");
        if (next >= size)
            return;
        const size_t n = std::min<size_t>(data[next], size - next - 1);
        t->cat.Feed(Input(data + next + 1, n));
        next += 1 + n;
    };
    Poll(*t, [&] { return next < size; });
    return 0;
}

// The first byte holds the options the poll looks at; then each text command of
// the program is answered by the next line of the input (without its LF): a
// reply, a part of one, several or none.
int FuzzFt450Poll(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const auto t = Connected(RigModelId::FT450);
    const uint8_t options = data[0];
    t->st.main.DspPanelShown = (options & 0x01) != 0;
    t->st.cfg.UseSquelch = (options & 0x02) != 0;
    t->st.tune.PendingTune = (options & 0x04) != 0;
    t->st.tools.DspSliderDragging = (options & 0x08) != 0;
    const QList<QByteArray> replies = Input(data + 1, size - 1).split('\n');
    qsizetype next = 0;
    t->cat.OnWrite = [&](const QByteArray& command) {
        FuzzCheck(command.endsWith(';') && !command.startsWith("TX1") && !command.startsWith("TX2"),
                  "the poll sends only queries");
        if (next < replies.size())
            t->cat.Feed(replies[next++]);
    };
    Poll(*t, [&] { return next < replies.size(); });
    const Frm450DspControls& d = t->st.tools.frm450DSP;
    for (const Ctl* slider : {&d.sldNoiseReduction, &d.sldNotch, &d.sldFilter, &d.sldAFGain, &d.sldRFGain})
        FuzzCheck(slider->value >= slider->min && slider->value <= slider->max,
                  "a slider stays within its range");
    return 0;
}

}  // namespace tarvik::fuzz
