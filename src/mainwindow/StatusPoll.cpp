/*
 * Carries out one tick of the radio's status poll and writes what it learns into the shared
 * program state, labels and colours included. PerformStatusUpdate is the entry: it runs PollSteps,
 * which first serves waiting 1 MHz steps, then, if a poll is due, tunes to a spectrum click, reads
 * frequency, mode and flags, and refreshes the panel of the connected model. FT-450 values come
 * one query at a time, and a missing or malformed reply leaves its control as it was. Runtime
 * errors from these steps are caught in PerformStatusUpdate and shown once until a poll succeeds.
 */
#include "mainwindow/StatusPoll.h"

#include "rig/CatLink.h"
#include "rig/FreqConvert.h"
#include "rig/ReadBack.h"
#include "rig/RigModel.h"
#include "rig/RuntimeError.h"
#include "rig/SignalStatus.h"
#include "rig/StatusFlags.h"
#include "rig/ToneShiftPtt.h"
#include "rig/TuneCommands.h"

#include <algorithm>
#include <limits>

namespace tarvik {

namespace {

// The colour serves as state too: PollDspPanel reads it back from a contour label, so on and off
// need different colours.
void PaintLamp(Ctl& label, bool on)
{
    label.back = on ? Colours::Green : Colours::White;
}

// On: green and bold; off: button face and normal.
void PaintPanelButton(Ctl& button, bool on)
{
    button.back = on ? Colours::Green : Colours::ButtonFace;
    button.bold = on;
}

// --- FT-450 queries -------------------------------------------------------

// The reply to a query, accepted only when it came whole and begins with the
// query's two letters.
std::optional<QString> Query(App& app, const QString& query)
{
    // The reply lands in the shared link state. Its first two letters are compared so that an
    // answer to some other query is not read as this one.
    SendTextCommand(app, query);
    if (!ReceiveData(app) || !app.st.link.TextReply.startsWith(query.left(2)))
        return std::nullopt;
    return app.st.link.TextReply;
}

// Characters from..from+length-1 (counted from 1), when they lie before the ";".
std::optional<QString> Field(const QString& reply, int from, int length)
{
    // The zero-based place of the ";" equals the number of characters before it. In "NB01;" that
    // is 4, enough for character 4; in "NB0;" it is 3 and the field is refused. A reply with no
    // ";" gives -1 and is refused as well.
    if (reply.indexOf(QLatin1Char(';')) < from - 1 + length)
        return std::nullopt;
    return reply.mid(from - 1, length);
}

std::optional<QString> QueryField(App& app, const QString& query, int from, int length)
{
    const std::optional<QString> r = Query(app, query);
    return r ? Field(*r, from, length) : std::nullopt;
}

// A slider's read-back: not asked while a DSP slider is held, not applied while
// its own request waits, and only a number within the slider's range.
void ReadSlider(App& app, const QString& query, int from, int length, Ctl& slider, const bool& pending)
{
    if (app.st.tools.DspSliderDragging)
        return;
    const std::optional<QString> f = QueryField(app, query, from, length);
    // pending is a reference, so it is read after the reply has come. A request raised during the
    // wait therefore still keeps the old reading off the slider.
    if (!f || pending || !DigitsOnly(*f))
        return;
    const int v = f->toInt();
    // A number out of range is dropped, not clamped, and the slider keeps its place.
    if (v >= slider.min && v <= slider.max)
        slider.value = v;
}

// Exactly one of the labels 1 to 5 green: the one whose code the field holds.
bool ChooseLabel(std::array<Ctl, 6>& labels, const QString& field, const char* const (&codes)[5])
{
    // Codes count from 0 and labels from 1: a match on codes[2] lights labels[3]. An unknown code
    // changes no label and returns false. labels[0] is left to the caller.
    for (int i = 0; i < 5; ++i) {
        if (field != QLatin1String(codes[i]))
            continue;
        for (int j = 1; j <= 5; ++j)
            PaintLamp(labels[j], j == i + 1);
        return true;
    }
    return false;
}

void PollDspPanel(App& app)
{
    Frm450DspControls& d = app.st.tools.frm450DSP;
    const Requests& req = app.st.req;
    if (auto f = QueryField(app, QStringLiteral("NB0;"), 4, 1))
        PaintLamp(d.lbl450NoiseBlanker, *f != QLatin1String("0"));
    if (auto f = QueryField(app, QStringLiteral("NR0;"), 4, 1))
        PaintLamp(d.lbl450NoiseReduction, *f != QLatin1String("0"));
    ReadSlider(app, QStringLiteral("RL0;"), 4, 2, d.sldNoiseReduction, req.PendingFT450NrLevel);
    ReadSlider(app, QStringLiteral("AG0;"), 4, 3, d.sldAFGain, req.PendingFT450AfGain);
    ReadSlider(app, QStringLiteral("RG0;"), 4, 3, d.sldRFGain, req.PendingFT450RfGain);
    if (auto f = QueryField(app, QStringLiteral("BP00;"), 5, 3))
        PaintLamp(d.lbl450Notch, *f != QLatin1String("000"));
    ReadSlider(app, QStringLiteral("BP01;"), 5, 3, d.sldNotch, req.PendingFT450NotchFreq);
    // The width slider has three places, so it is matched by code and not read as a number: "16"
    // puts it at 2. Other codes leave it alone. The drag and waiting-request rules are those of
    // ReadSlider.
    if (!app.st.tools.DspSliderDragging) {
        const std::optional<QString> f = QueryField(app, QStringLiteral("SH0;"), 4, 2);
        if (f && !req.PendingFT450Width) {
            if (*f == QLatin1String("00"))
                d.sldFilter.value = 1;
            else if (*f == QLatin1String("16"))
                d.sldFilter.value = 2;
            else if (*f == QLatin1String("31"))
                d.sldFilter.value = 3;
        }
    }
    static const char* const kLevels[5] = {"-2", "-1", "00", "01", "02"};
    static const char* const kFreqs[5] = {"01", "08", "14", "20", "26"};
    // The level "00" also clears the five frequency labels, since the frequency is not asked for
    // below in that case.
    if (auto f = QueryField(app, QStringLiteral("CO00;"), 5, 2)) {
        if (ChooseLabel(d.lblContour, *f, kLevels) && *f == QLatin1String("00"))
            for (int j = 1; j <= 5; ++j)
                PaintLamp(d.lblContourFreq[j], false);
    }
    // Level "00" is the third code and so lights label 3. Taking the answer from the label means
    // that after a failed query the last known level still decides.
    const bool contourOff = d.lblContour[3].back == Colours::Green;
    if (!contourOff)
        if (auto f = QueryField(app, QStringLiteral("CO01;"), 5, 2))
            ChooseLabel(d.lblContourFreq, *f, kFreqs);
    PaintLamp(d.lblContour[0], !contourOff);
    PaintLamp(d.lblContourFreq[0], !contourOff);
    // The digit follows the echoed menu number: "EX0581;" yields "1" and the caption "RF Gain".
    if (auto f = QueryField(app, QStringLiteral("EX058;"), 6, 1)) {
        if (*f == QLatin1String("0"))
            d.lblSqlRFGain.caption = QStringLiteral("SQL");
        else if (*f == QLatin1String("1"))
            d.lblSqlRFGain.caption = QStringLiteral("RF Gain");
    }
}

void PollFt450(App& app)
{
    Form1Controls& f = app.st.form1;
    RigState& rs = app.st.rig;
    if (auto c = QueryField(app, QStringLiteral("AC;"), 5, 1)) {
        rs.FT450TunerOn = *c != QLatin1String("0");
        PaintLamp(f.lbl450Tuner, rs.FT450TunerOn);
    }
    if (auto c = QueryField(app, QStringLiteral("RA0;"), 4, 1))
        PaintLamp(f.lbl450Att, *c != QLatin1String("0"));
    // The sense is the reverse of the queries above: here "1" turns the lamp off.
    if (auto c = QueryField(app, QStringLiteral("PA0;"), 4, 1))
        PaintLamp(f.lbl450Ipo, *c != QLatin1String("1"));
    // The four lamps are repainted only when the digit differs from the last one handled. Digits 2
    // and 3 share lamp 2, and anything beyond them lights lamp 3, so "5" lights lbl450AGC[3].
    if (auto c = QueryField(app, QStringLiteral("GT0;"), 4, 1); c && *c != rs.LastFT450AgcDigit) {
        const int chosen = *c == QLatin1String("0")                                 ? 0
                           : *c == QLatin1String("1")                               ? 1
                           : (*c == QLatin1String("2") || *c == QLatin1String("3")) ? 2
                                                                                    : 3;
        for (int i = 0; i < 4; ++i)
            PaintLamp(f.lbl450AGC[i], i == chosen);
        rs.LastFT450AgcDigit = *c;
    }
    if (auto c = QueryField(app, QStringLiteral("VS;"), 3, 1)) {
        // MhzStep relies on these values: the letter goes into its FT-450 frequency command.
        rs.VfoASelected = *c == QLatin1String("0");
        f.lblRigMode.caption = rs.VfoASelected ? QStringLiteral("VFO A") : QStringLiteral("VFO B");
        rs.CurrentVfoLetter = rs.VfoASelected ? QStringLiteral("A") : QStringLiteral("B");
    }
    if (app.st.main.DspPanelShown)
        PollDspPanel(app);
}

// --- FT-857 and FT-897 panels --------------------------------------------

// Bytes of the store: 0x68, 0x69, 0x6A, 0x6B, 0xA8, 0xA9.
void PaintPanel(App& app, const std::array<uint8_t, 6>& b, bool ft897)
{
    Form1Controls& f = app.st.form1;
    // The order must match that of the on array below, as the two are paired by index.
    Ctl* buttons[7] = {&f.cmdFT857Processor, &f.cmdFT857NoiseBlanker, &f.cmdFT857DNF, &f.cmdFT857DNR,
                       &f.cmdFT857DBF,       &f.cmdFT857Fast,         &f.cmdFT857Lock};
    if (ft897) {
        Ctl* b897[7] = {&f.cmdFT897Processor, &f.cmdFT897NoiseBlanker, &f.cmdFT897DNF, &f.cmdFT897DNR,
                        &f.cmdFT897DBF,       &f.cmdFT897Fast,         &f.cmdFT897Lock};
        std::copy(std::begin(b897), std::end(b897), std::begin(buttons));
    }
    // The FT-897's DSP functions also need its common DSP bit, 0x10.
    const uint8_t dsp = ft897 ? 0x10 : 0x00;
    // Needs the whole mask, not just one bit. For the FT-897's DBF the mask is 0x0C with 0x10, or
    // 0x1C: 0x18 shows as off, 0x1C as on.
    auto all = [](uint8_t v, uint8_t mask) { return (v & mask) == mask; };
    // Only bytes 2, 4 and 5 decide the buttons. Fast and Lock are active when their bit is clear,
    // so a b[2] of 0x20 lights the noise blanker, Fast and Lock together.
    const bool on[7] = {(b[5] & 0x02) != 0,    (b[2] & 0x20) != 0,    all(b[4], 0x01 | dsp),
                        all(b[4], 0x02 | dsp), all(b[4], 0x0C | dsp), (b[2] & 0x80) == 0,
                        (b[2] & 0x40) == 0};
    for (int i = 0; i < 7; ++i)
        PaintPanelButton(*buttons[i], on[i]);
}

// --- the poll --------------------------------------------------------------

void TuneToSpectrumClick(App& app)
{
    ScanState& scan = app.st.scan;
    Form1Controls& f = app.st.form1;
    // Cleared before tuning, so that one click means one attempt even if tuning raises an error.
    scan.PendingSpectrumTune = false;
    SetFrequency(app, scan.SpectrumClickFreq);
    const QString text = FreqToDisplayText(app, scan.SpectrumClickFreq);
    f.txtSpectrumFreq.caption = text;
    f.txtVfoA.caption = text;
    app.st.rig.FrequencyDisplayText = text;
    // Without a value for this frequency in the current sweep range, the slider stays where it is.
    if (const std::optional<int> v =
            SpectrumSliderValue(scan.SpectrumClickFreq, scan.SpectrumStart, scan.SpectrumWidth))
        f.sldFrequency.value = *v;
}

// False when no poll was due or the program is ending.
bool PollSteps(App& app)
{
    ProgramState& st = app.st;
    SettingsValues& cfg = st.cfg;
    // Comes before the tests for a due poll, so a MHz button works on the next tick even while
    // polling is held off.
    ApplyMhzStep(app);
    if (st.form1.txtMode.caption.left(2) == QLatin1String("FM"))
        ShowToneIndicators(app);
    else
        ResetToneIndicators(app);
    // A delay of 99 turns the automatic poll off; only a requested update gets past this point.
    if (!st.req.UpdateNowRequested && cfg.PollingDelay == 99)
        return false;
    st.req.UpdateNowRequested = false;
    // The clock wraps after 49.7 days: compare by difference.
    if (cfg.PollingDelay != 0 && static_cast<int32_t>(app.pf.clock->Ms() - cfg.NextPollTime) < 0)
        return false;
    // Tuning comes before the read, so that the reading that follows is taken after the change.
    if (st.scan.PendingSpectrumTune)
        TuneToSpectrumClick(app);
    ReadFrequencyAndMode(app);
    // The reads below would go on talking to the radio, so an ending program stops here.
    if (st.app.EndRequested)
        return false;
    ReadStatusFlags(app);
    ReadSignalStatus(app);
    switch (CurrentRig(st.rig).Id()) {
        case RigModelId::FT897:
        case RigModelId::FT897D:
            ReadFT897PanelStatus(app);
            // After a communication error the buttons keep their last look, and bytes from a
            // failed read are not painted. The FT-857 branch does the same.
            if (!st.link.CommError)
                PaintPanel(app, st.rig.FT897StatusBytes, true);
            break;
        case RigModelId::FT857:
        case RigModelId::FT857D:
            ReadFT857PanelStatus(app);
            if (!st.link.CommError)
                PaintPanel(app, st.rig.FT857StatusBytes, false);
            break;
        case RigModelId::FT450:
            PollFt450(app);
            break;
        default:
            break;
    }
    // The pause counts from the end of the poll, so slow replies do not eat it up. The sum may
    // wrap: at 0xFFFFFFF0 a delay of 32 gives 0x10, and the signed difference of -32 still reads
    // as not yet due.
    cfg.NextPollTime = app.pf.clock->Ms() + static_cast<uint32_t>(cfg.PollingDelay);
    return true;
}

// One step of 1 MHz; false when it was refused.
bool MhzStep(App& app, int direction)
{
    RigState& rs = app.st.rig;
    Form1Controls& f = app.st.form1;
    // Frequencies count in units of 10 Hz, so 100000 is 1 MHz: 1425000 steps up to 1525000. The
    // 64-bit sum lets a result below zero or above the type's limit be seen before it is narrowed.
    const int64_t candidate = static_cast<int64_t>(rs.CurrentFrequency) + direction * 100000;
    // Checked first: a refused step must leave every frequency as it was.
    if (candidate <= 0 || candidate > std::numeric_limits<Frequency>::max() ||
        !CheckFrequencyRange(app, static_cast<Frequency>(candidate))) {
        rs.FreqOutOfRange = true;
        return false;
    }
    Frequency freq = static_cast<Frequency>(candidate);
    // Encoding can refuse the frequency as well. It comes before the send, so a refusal means that
    // no command goes out.
    EncodeFrequency(app, freq);
    if (rs.FreqOutOfRange)
        return false;
    const RigModel& rig = CurrentRig(rs);
    switch (rig.protocol) {
        case CatProtocol::Ft817Family:
            SendCommand(app, 0x01);
            // The reply byte is taken off the link here, so that the next read does not start with
            // it.
            ReadReplyBytes(app, 1);
            break;
        case CatProtocol::Ft847:
            SendCommand(app, 0x01);
            break;
        case CatProtocol::Ft450Text:
            // With VFO A selected the text is "FA", the digits and ";".
            SendTextCommand(app,
                            QStringLiteral("F") + rs.CurrentVfoLetter + rs.FreqDigits + QLatin1Char(';'));
            break;
        case CatProtocol::Frg100:
            SendCommand(app, 0x0A);
            break;
        case CatProtocol::Ft1000Mp:
        case CatProtocol::Ft920:
            // The command for VFO B is the one for VFO A with 0x80 added.
            SendCommand(app, rs.VfoASelected ? 0x0A : 0x8A);
            break;
        case CatProtocol::Vr5000:
            SendCommand(app, rs.VfoASelected ? 0x01 : 0x31);
            (rs.VfoASelected ? rs.VfoAFreq : rs.VfoBFreq) = freq;
            break;
        // Nothing is sent without a protocol, but the captions below are still refreshed.
        case CatProtocol::None:
            break;
    }
    f.txtVfoA.caption = FreqToDisplayText(app, rs.CurrentFrequency);
    f.txtSpectrumFreq.caption = f.txtVfoA.caption;
    rs.TuningFrequency = rs.CurrentFrequency;
    return true;
}

}  // namespace

void ApplyMhzStep(App& app)
{
    Requests& req = app.st.req;
    // Each request is cleared before its step, so a refused or failed step is not tried again on
    // the next tick. Plus goes first; if it is refused, a waiting minus is kept for the next call.
    if (req.MhzPlusRequested) {
        req.MhzPlusRequested = false;
        if (!MhzStep(app, +1))
            return;
    }
    if (req.MhzMinusRequested) {
        req.MhzMinusRequested = false;
        MhzStep(app, -1);
    }
}

void PerformStatusUpdate(App& app)
{
    LinkState& link = app.st.link;
    // Remembered so that errors counted during this poll can be told from older ones.
    const int receiveErrors = link.ReceiveErrors;
    try {
        if (PollSteps(app)) {
            // A clean poll: a fault that comes back is worth a box again.
            app.st.main.StatusPollErrorShown = false;
            // A poll may finish and still have counted receive errors; the receive error box is
            // then not rearmed. A tick that polled nothing rearms neither box.
            if (link.ReceiveErrors == receiveErrors)
                link.ReceiveErrorShown = false;
        }
    } catch (const RuntimeError& e) {
        // A fault that repeats would open the same box on every tick.
        if (app.st.main.StatusPollErrorShown)
            return;
        // Set before the box opens, so that a tick arriving while it is up would not open a second
        // one.
        app.st.main.StatusPollErrorShown = true;
        app.pf.prompter->MsgBox(
            TrapMessage(e, 0, QStringLiteral("PerformStatusUpdate"), QStringLiteral("Form Form1")),
            MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
    }
}

}  // namespace tarvik
