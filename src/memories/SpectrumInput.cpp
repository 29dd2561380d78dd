// The spectrum frame's buttons and boxes and the plot's mouse.

#include "rig/ChannelTune.h"
#include "memories/Spectrum.h"
#include "rig/FreqConvert.h"
#include "rig/TuneCommands.h"

#include <cmath>
#include <limits>

namespace tarvik {

namespace {

bool Usable(const App& app)
{
    return app.st.form1.chkOnOff.Checked() && !app.st.req.Scanning;
}

void InvalidNumber(App& app, Ctl& box, const QString& text)
{
    app.pf.prompter->MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Invalid number"));
    ++box.focusSerial;
}

Frequency Clamped(int64_t f)
{
    return static_cast<Frequency>(
        std::clamp<int64_t>(f, std::numeric_limits<Frequency>::min(), std::numeric_limits<Frequency>::max()));
}

// The frequency of the column under x; a drag past either edge of the plot
// stays on its first or last column.
Frequency ColumnFrequency(const ScanState& scan, double x)
{
    const double column = std::clamp(std::floor(x + 0.5), 0.0, static_cast<double>(scan.SpectrumPointCount));
    return SpectrumColumnFrequency(scan, static_cast<int>(column));
}

// A frequency tuned from the plot, in the main display and the spectrum box.
void ShowTuned(App& app, Frequency f)
{
    Form1Controls& form = app.st.form1;
    const QString text = FreqToDisplayText(app, f);
    form.txtVfoA.caption = text;
    form.txtSpectrumFreq.caption = text;
    app.st.rig.FrequencyDisplayText = text;
}

// A step or width box that is left: false, with its message, for text that
// gives no frequency.
std::optional<Frequency> KhzBoxValue(App& app, Ctl& box, const char* name)
{
    const QChar sep = app.st.app.DecimalSeparator;
    if (!IsNumberText(sep, box.caption)) {
        InvalidNumber(app, box,
                      QStringLiteral("You have entered a non numeric value for Spectrum %1 - please retry")
                          .arg(QLatin1String(name)));
        return std::nullopt;
    }
    if (!FreqFromText(sep, box.caption)) {
        StrToFreq(app, box.caption);  // its own message: too large to convert
        ++box.focusSerial;
        return std::nullopt;
    }
    return SpectrumKhzValue(app, box.caption);
}

// Tunes by one drag move without a sweep. A step out of the coverage sends
// nothing and leaves every frequency as it was.
void DragTune(App& app, double x)
{
    ScanState& scan = app.st.scan;
    RigState& rig = app.st.rig;
    const bool ctrl = scan.SpectrumPressShift == 2;
    const Frequency mouseStep = app.st.cfg.MouseTuningStep;
    const Frequency step = scan.SpectrumRightDrag ? mouseStep / (ctrl ? 2 : 5) : mouseStep * (ctrl ? 4 : 1);
    double& lastX = scan.SpectrumRightDrag ? scan.SpectrumRightX : scan.SpectrumLeftX;
    const int64_t candidate = static_cast<int64_t>(rig.TuningFrequency) + (x > lastX ? step : -int64_t(step));
    lastX = x;
    if (candidate < 1 || candidate > std::numeric_limits<Frequency>::max() ||
        !CheckFrequencyRange(app, static_cast<Frequency>(candidate))) {
        rig.FreqOutOfRange = true;
        return;
    }
    rig.TuningFrequency = static_cast<Frequency>(candidate);
    SetFrequency(app, rig.TuningFrequency);
    ShowTuned(app, rig.TuningFrequency);
}

}  // namespace

void cmdStartSpectrum_Click(App& app)
{
    app.st.req.PendingSpectrumStart = true;
}

void cmdStopSpectrum_Click(App& app)
{
    if (Usable(app))
        StopSpectrum(app);
}

void cmdSpectrumResume_Click(App& app)
{
    Requests& req = app.st.req;
    // Sweeping on would retune a keyed transmitter.
    if (req.Scanning || !req.SpectrumRunning || TransmitterKeyed(app))
        return;
    req.SpectrumPaused = false;
    app.st.scan.SpectrumButtonDown = false;
    // The sweep goes on: a click not yet tuned is dropped.
    app.st.scan.PendingSpectrumTune = false;
}

void cboSpectrumStep_Click(App& app)
{
    const Frequency step = SpectrumKhzValue(app, app.st.form1.cboSpectrumStep.caption);
    // The sweep divides by its step.
    if (step >= 1)
        app.st.scan.SpectrumStepSize = step;
}

bool cboSpectrumStep_LostFocus(App& app)
{
    Ctl& box = app.st.form1.cboSpectrumStep;
    const std::optional<Frequency> step = KhzBoxValue(app, box, "Step");
    if (!step)
        return false;
    // The sweep divides by its step: nothing below 10 Hz.
    if (*step < 1) {
        InvalidNumber(app, box,
                      QStringLiteral("You have entered a Spectrum Step of less than 0") +
                          app.st.app.DecimalSeparator + QStringLiteral("01 Khz - please retry"));
        return false;
    }
    app.st.scan.SpectrumStepSize = *step;
    return true;
}

bool cboSpectrumWidth_LostFocus(App& app)
{
    const std::optional<Frequency> width = KhzBoxValue(app, app.st.form1.cboSpectrumWidth, "Width");
    if (!width)
        return false;
    app.st.scan.SpectrumWidth = *width;
    return true;
}

bool cboSpectrumStart_LostFocus(App& app)
{
    Ctl& box = app.st.form1.cboSpectrumStart;
    const QChar sep = app.st.app.DecimalSeparator;
    if (box.caption == QLatin1String("Start"))
        return true;
    if (!IsNumberText(sep, box.caption)) {
        InvalidNumber(
            app, box,
            QStringLiteral("You have entered a non numeric value for Spectrum Start - please retry"));
        return false;
    }
    const std::optional<Frequency> start = FreqFromText(sep, box.caption);
    if (!start) {
        StrToFreq(app, box.caption);  // its own message: too large to convert
        ++box.focusSerial;
        return false;
    }
    // 0 passes the coverage test, but no sweep can start from it.
    if (*start < 1 || !CheckFrequencyRange(app, *start)) {
        InvalidNumber(
            app, box,
            QStringLiteral(
                "You have entered a Spectrum Start frequency outside the range of the rig - please retry"));
        return false;
    }
    app.st.scan.SpectrumStart = *start;
    return true;
}

void picSpectrum_MouseDown(App& app, MouseButton button, int shift, double x)
{
    ProgramState& st = app.st;
    ScanState& scan = st.scan;
    Requests& req = st.req;
    // A keyed transmitter is never retuned from the plot.
    if (!Usable(app) || TransmitterKeyed(app))
        return;
    const bool sweeping = req.SpectrumRunning && !req.SpectrumPaused;
    req.SpectrumPaused = true;
    scan.SpectrumButtonDown = true;
    scan.SpectrumMouseHeld = true;
    scan.SpectrumPressShift = shift;
    if (button == MouseButton::Right) {
        scan.SpectrumRightDrag = true;
        scan.SpectrumRightX = x;
        // The fine drag starts from the point the sweep stands on, not from a
        // frequency clicked before.
        if (sweeping)
            scan.SpectrumClickFreq = st.tune.TargetFreq;
        return;
    }
    scan.SpectrumRightDrag = false;
    scan.SpectrumLeftX = x;
    if (req.SpectrumRunning) {
        scan.SpectrumClickFreq = ColumnFrequency(scan, x);
        scan.PendingSpectrumTune = true;
    }
}

void picSpectrum_MouseUp(App& app)
{
    ScanState& scan = app.st.scan;
    scan.SpectrumButtonDown = false;
    scan.SpectrumPressShift = 0;
    scan.SpectrumMouseHeld = false;
}

void ReleaseLostSpectrumButton(App& app)
{
    if (app.st.scan.SpectrumMouseHeld && app.pf.pointer && !app.pf.pointer->ButtonHeld())
        picSpectrum_MouseUp(app);
}

void picSpectrum_MouseMove(App& app, double x)
{
    ProgramState& st = app.st;
    ScanState& scan = st.scan;
    // Moves arrive during the rig's waits: none may start a transfer inside
    // another, nor run inside itself.
    if (scan.SpectrumMoveBusy || st.link.SendInProgress || st.link.ReceiveInProgress)
        return;
    struct Busy {
        bool& mark;
        explicit Busy(bool& m) : mark(m) { mark = true; }
        ~Busy() { mark = false; }
    } busy(scan.SpectrumMoveBusy);
    if (!Usable(app) || TransmitterKeyed(app))
        return;
    if (!st.req.SpectrumRunning) {
        if (scan.SpectrumMouseHeld)
            DragTune(app, x);
        return;
    }
    if (!scan.SpectrumButtonDown) {
        st.form1.txtSpectrumFreq.caption = DisplayTextOf(st.app.DecimalSeparator, ColumnFrequency(scan, x));
        return;
    }
    if (scan.SpectrumRightDrag) {
        const int delta = scan.SpectrumPressShift == 2 ? 4 : 2;
        scan.SpectrumClickFreq =
            Clamped(int64_t(scan.SpectrumClickFreq) + (x > scan.SpectrumRightX ? delta : -delta));
        scan.SpectrumRightX = x;
    } else {
        scan.SpectrumClickFreq = ColumnFrequency(scan, x);
    }
    SetFrequency(app, scan.SpectrumClickFreq);
    ShowTuned(app, scan.SpectrumClickFreq);
    if (const std::optional<int> v =
            SpectrumSliderValue(scan.SpectrumClickFreq, scan.SpectrumStart, scan.SpectrumWidth))
        st.form1.sldFrequency.value = *v;
}

}  // namespace tarvik
