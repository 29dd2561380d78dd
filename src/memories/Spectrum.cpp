/*
 * Runs the spectrum sweep in small steps driven by the poll tick. StartSpectrum turns the box
 * texts into checked settings, stores them in ScanState and prepares the plot; each SpectrumStep
 * then tunes one column, reads the meter and plots it, until StopSpectrum puts the controls back.
 * Frequencies, steps and widths are in 10 Hz units. Radio commands can wait, and the sweep can be
 * finished during a wait, so SpectrumRunning is tested again after them.
 */
#include "memories/Spectrum.h"

#include "rig/ChannelTune.h"
#include "rig/FreqConvert.h"
#include "rig/SignalStatus.h"
#include "rig/ToneShiftPtt.h"
#include "rig/TuneCommands.h"

#include <algorithm>
#include <limits>

namespace tarvik {

namespace {

// The passes alternate between these colours; the second is drawn over the first, and the plot is
// cleared after it.
constexpr Colour kFirstPassColour{128, 255, 255};
constexpr Colour kSecondPassColour{255, 128, 0};

bool Ending(const App& app)
{
    return app.st.app.EndRequested || app.st.app.ShutDown;
}

// The revision goes up with each change to the lines, here and in PlotSpectrumPoint; other code
// that changes them must do the same.
void ClearPlot(SpectrumPlot& plot)
{
    plot.lines.clear();
    ++plot.revision;
}

QString DefaultStepText(const App& app)
{
    return QLatin1Char('1') + app.st.app.DecimalSeparator + QLatin1Char('0');
}

// What a start reads from the boxes; nothing of it is kept when the start is refused.
struct SweepSettings {
    Frequency start = 0;
    Frequency step = 0;
    Frequency width = 0;
    Frequency end = 0;
    QString stepText;
    QString widthText;
};

// The start frequency; nothing when it is refused, with its message shown.
std::optional<Frequency> StartFrequency(App& app)
{
    const QString& text = app.st.form1.cboSpectrumStart.caption;
    // The word "Start" in the box stands for the frequency the radio is on now.
    const bool current = text == QLatin1String("Start");
    const Frequency start = current ? app.st.rig.CurrentFrequency : StrToFreq(app, text);
    // Text that gives no frequency has had StrToFreq's message already.
    if (!current && !FreqFromText(app.st.app.DecimalSeparator, text))
        return std::nullopt;
    // A sweep from 0 Hz or outside the coverage would measure nothing the radio was tuned to.
    if (start < 1 || !CheckFrequencyRange(app, start)) {
        app.pf.prompter->MsgBox(
            QStringLiteral(
                "You have entered a Spectrum Start frequency outside the range of the rig - please retry"),
            MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Invalid number"));
        return std::nullopt;
    }
    return start;
}

std::optional<SweepSettings> ReadSweepSettings(App& app)
{
    ScanState& scan = app.st.scan;
    Form1Controls& f = app.st.form1;
    SweepSettings s;
    const std::optional<Frequency> start = StartFrequency(app);
    if (!start)
        return std::nullopt;
    s.start = *start;

    s.stepText = f.cboSpectrumStep.caption;
    // A stored step of 0 means none was set, so the box text is not read and cannot raise a
    // message.
    s.step = scan.SpectrumStepSize == 0 ? 0 : SpectrumKhzValue(app, s.stepText);
    // A step of nothing would never move: the sweep takes 1 kHz, as for a step not set.
    if (s.step < 1) {
        // 100 units are 1 kHz. The text agrees: with "." as separator, "1.0" is read as 1 MHz,
        // 100000 units, and divided by 1000 gives 100.
        s.step = 100;
        s.stepText = DefaultStepText(app);
    }

    s.widthText = f.cboSpectrumWidth.caption;
    if (scan.SpectrumWidth == 0) {
        s.width = 10000;
        s.widthText = QStringLiteral("100");
    } else {
        s.width = SpectrumKhzValue(app, s.widthText);
    }

    // The step is at least 1 by now, so this also refuses a width of 0 or the -1 that comes from
    // text that is no number.
    if (s.step > s.width) {
        app.pf.prompter->MsgBox(QStringLiteral("Step size must be no greater than the spectrum width"),
                                MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
        return std::nullopt;
    }
    // Added in 64 bits and capped, so a start near the top of the type's range cannot overflow;
    // the sweep then ends short of its full width.
    const int64_t end =
        std::min<int64_t>(static_cast<int64_t>(s.start) + s.width, std::numeric_limits<Frequency>::max());
    s.end = static_cast<Frequency>(end);
    if (DivRoundHalfEven(end - s.start, s.step) > kMaxSpectrumPoints) {
        app.pf.prompter->MsgBox(
            QStringLiteral("The spectrum width must be no more than %1 steps").arg(kMaxSpectrumPoints),
            MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
        return std::nullopt;
    }
    return s;
}

// Measures the point of the next column; plotting it moves the column on.
void MeasurePoint(App& app)
{
    ProgramState& st = app.st;
    ScanState& scan = st.scan;
    Frequency& target = st.tune.TargetFreq;
    if (scan.SpectrumStepSize < 1)
        return;
    // Kept in a local because PlotSpectrumPoint moves SpectrumColumn on before the display text
    // below is made.
    const Frequency point = SpectrumColumnFrequency(scan, scan.SpectrumColumn);
    // A point past the coverage is not sent: nothing was heard there.
    const bool tuned = point >= 1 && CheckFrequencyRange(app, point);
    target = point;
    SetFrequency(app, target);
    // Finished during the rig's waits: the plot stays clear.
    if (Ending(app) || !st.req.SpectrumRunning)
        return;
    // Reading the meter waits on the radio as well, hence the second test before anything is
    // plotted.
    if (tuned) {
        ReadSignalStatus(app);
        if (Ending(app) || !st.req.SpectrumRunning)
            return;
    }
    // A point outside the coverage is plotted with level 0 instead of being skipped; otherwise the
    // column would never move on and the sweep would stick there.
    PlotSpectrumPoint(app, tuned ? st.form1.pbarSmeter.value : 0);
    st.rig.FrequencyDisplayText = FreqToDisplayText(app, point);
    st.form1.txtVfoA.caption = st.rig.FrequencyDisplayText;
}

}  // namespace

Frequency SpectrumColumnFrequency(const ScanState& scan, int column)
{
    const int64_t step = scan.SpectrumStepSize;
    if (step < 1)
        return scan.SpectrumStart;
    const int64_t f = std::clamp<int64_t>(int64_t{scan.SpectrumStart} + column * step, 0,
                                          std::numeric_limits<Frequency>::max());
    // Integer division drops the remainder: start 1400050, step 100 and column 3 give 1400350,
    // then 1400300. Column 0 can therefore lie below the start. The clamp to 0 comes first because
    // division of a negative value would round up.
    return static_cast<Frequency>(f / step * step);
}

std::optional<int> SpectrumSliderValue(Frequency f, Frequency start, Frequency width)
{
    if (width <= 0)
        return std::nullopt;
    // With start 1400000 and width 10000, frequency 1402500 gives 250. Frequencies outside the
    // sweep stay at the slider's ends.
    const int64_t v = DivRoundHalfEven((static_cast<int64_t>(f) - start) * 1000, width);
    return static_cast<int>(std::clamp<int64_t>(v, 0, 1000));
}

Frequency SpectrumKhzValue(App& app, const QString& text)
{
    const Frequency f = StrToFreq(app, text);
    if (!text.contains(app.st.app.DecimalSeparator))
        return f;
    // "12.5" is read as 12.5 MHz, 1250000 units; divided by 1000 it is 1250 units, or 12.5 kHz.
    return static_cast<Frequency>(DivRoundHalfEven(f, 1000));
}

void StartSpectrum(App& app)
{
    ProgramState& st = app.st;
    Requests& req = st.req;
    ScanState& scan = st.scan;
    Form1Controls& f = st.form1;
    // Cleared before the checks, so a refused start is not tried again at the next tick.
    req.PendingSpectrumStart = false;
    if (!f.chkOnOff.Checked() || TransmitterKeyed(app) || req.Scanning)
        return;
    const std::optional<SweepSettings> s = ReadSweepSettings(app);
    if (!s)
        return;
    // The boxes are rewritten with what the sweep really uses, so "Start" becomes a frequency.
    // Step and width are no longer 0 after this, and the next start reads their texts unless they
    // are reset.
    scan.SpectrumStart = s->start;
    f.cboSpectrumStart.caption = FreqToText(app, s->start);
    scan.SpectrumStepSize = s->step;
    f.cboSpectrumStep.caption = s->stepText;
    scan.SpectrumWidth = s->width;
    f.cboSpectrumWidth.caption = s->widthText;

    f.chkOnOff.enabled = false;
    f.chkTransmitEnable.enabled = false;
    // Must be set before SendToneOff: set afterwards, it would overwrite a "Finish" pressed during
    // that wait.
    req.SpectrumRunning = true;
    scan.SpectrumButtonDown = false;
    req.SpectrumPaused = false;
    // A click on the sweep before never tunes this one.
    scan.SpectrumClickFreq = scan.SpectrumStart;
    scan.PendingSpectrumTune = false;
    f.cmdStopSpectrum.back = Colours::Yellow;
    SendToneOff(app);
    // "Finish" may have been pressed during the tone command's wait.
    if (Ending(app) || !req.SpectrumRunning)
        return;

    st.tune.TargetFreq = scan.SpectrumStart;
    // SetupSpectrumPlot works out the number of points from this end, so it is stored first.
    scan.SpectrumEnd = s->end;
    SetupSpectrumPlot(app);
    SetFrequency(app, st.tune.TargetFreq);
}

void SetupSpectrumPlot(App& app)
{
    ScanState& scan = app.st.scan;
    SpectrumPlot& plot = scan.Plot;
    Form1Controls& f = app.st.form1;
    plot.scaleHeight = 32;
    f.picSpectrum.back = Colours::Black;
    ClearPlot(plot);
    plot.drawColour = kFirstPassColour;
    plot.lineWidth = 3;
    scan.SpectrumFirstPass = true;
    const Frequency step = scan.SpectrumStepSize;
    const int64_t points =
        step < 1 ? 0 : DivRoundHalfEven(static_cast<int64_t>(scan.SpectrumEnd) - scan.SpectrumStart, step);
    // A count of 0 turns PlotSpectrumPoint into a no-op.
    scan.SpectrumPointCount = static_cast<int>(std::clamp<int64_t>(points, 0, kMaxSpectrumPoints));
    scan.SpectrumColumn = 0;
    scan.SpectrumScaleWidth = scan.SpectrumPointCount;
    plot.scaleWidth = scan.SpectrumPointCount;
    f.chkSplit.enabled = false;
}

void SpectrumStep(App& app)
{
    ProgramState& st = app.st;
    Requests& req = st.req;
    if (req.Scanning)
        return;
    if (!req.SpectrumPaused) {
        MeasurePoint(app);
    } else if (!st.scan.SpectrumButtonDown) {
        // While paused with no button held, the radio's status is polled and the slider follows
        // its frequency. With the button held, neither happens.
        app.up.PerformStatusUpdate();
        const ScanState& scan = st.scan;
        if (const std::optional<int> v =
                SpectrumSliderValue(st.rig.CurrentFrequency, scan.SpectrumStart, scan.SpectrumWidth))
            st.form1.sldFrequency.value = *v;
    }
    st.form1.lblTX.back = Colours::White;
    // The sweep can end during the waits in this tick, so bars left over are removed here.
    if (!req.SpectrumRunning)
        ClearPlot(st.scan.Plot);
}

void PlotSpectrumPoint(App& app, int level)
{
    ScanState& scan = app.st.scan;
    SpectrumPlot& plot = scan.Plot;
    const int count = scan.SpectrumPointCount;
    if (count == 0)
        return;
    plot.lines.push_back({scan.SpectrumColumn, std::clamp(level, 0, plot.scaleHeight), plot.drawColour});
    ++plot.revision;
    // The slider shows the column just plotted: column 25 of 100 gives 250.
    app.st.form1.sldFrequency.value =
        static_cast<int>(DivRoundHalfEven(int64_t(scan.SpectrumColumn) * 1000, count));
    // Columns run from 0 to count inclusive, so a count of 100 means 101 measurements in each
    // pass.
    if (++scan.SpectrumColumn <= count)
        return;
    scan.SpectrumColumn = 0;
    // After the first pass the bars stay for comparison with the second; clearing happens only
    // when the second one ends.
    if (scan.SpectrumFirstPass) {
        plot.drawColour = kSecondPassColour;
        scan.SpectrumFirstPass = false;
    } else {
        plot.drawColour = kFirstPassColour;
        scan.SpectrumFirstPass = true;
        ClearPlot(plot);
    }
}

// Undoes the locks set by StartSpectrum and SetupSpectrumPlot. The start, step and width in
// ScanState are kept.
void StopSpectrum(App& app)
{
    ProgramState& st = app.st;
    Form1Controls& f = st.form1;
    SpectrumPlot& plot = st.scan.Plot;
    f.picSpectrum.back = Colours::ButtonFace;
    plot.scaleWidth = 100;
    f.sldFrequency.value = 0;
    // This also stops a start or measurement still waiting on the radio, which tests the flag when
    // its wait ends.
    st.req.SpectrumRunning = false;
    st.req.SpectrumPaused = false;
    // A click not yet tuned is not tuned by a later poll.
    st.scan.PendingSpectrumTune = false;
    f.cmdStopSpectrum.back = Colours::ButtonFace;
    f.chkTransmitEnable.enabled = true;
    ClearPlot(plot);
    // The next tune sends shift and tone again.
    st.tune.LastShiftSent.clear();
    st.tune.LastToneKey.clear();
    f.chkSplit.enabled = true;
    f.chkOnOff.enabled = true;
}

}  // namespace tarvik
