/*
 * Turns keys, clicks and scroll moves into a text in txtGoToFreq and a PendingGoTo request, and
 * later turns that text into rig commands. The step functions round to the grid step and fill the
 * box through RequestStep; the 1 MHz handlers raise flags of their own. GoToFrequency lowers the
 * request, checks the state and the text, and only then tunes. VScrollTuning tells it that a
 * request came from the scroll bar. The transverter base takes a separate path through
 * ValidateXvtrBase.
 */
#include "mainwindow/TuningControls.h"

#include "mainwindow/Form1Life.h"

#include "rig/FreqConvert.h"
#include "rig/ToneShiftPtt.h"
#include "rig/TuneCommands.h"

#include <limits>

namespace tarvik {

namespace {

// In 10 Hz units, indexed by grid row: 833 is 8.33 kHz and 50000 is 500 kHz. GridStepOfRow repeats
// the 19, so a new row changes both.
constexpr Frequency kGridSteps[19] = {2,    10,   20,   50,   100,  250,  500,  624,   833,  900,
                                      1000, 1250, 1500, 2000, 2500, 3000, 5000, 10000, 50000};
// The lowest frequency a step down reaches: 100 kHz.
constexpr Frequency kStepFloor = 10000;

void Exclaim(App& app, const QString& text, const QString& title)
{
    app.pf.prompter->MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, title);
}

// Shows a stepped frequency in the GoTo box as MHz with five decimals and asks for it.
void RequestStep(App& app, int64_t stepped)
{
    // Steps are worked out in 64 bits, so a result past the range arrives intact and is refused
    // before the cast.
    if (stepped > std::numeric_limits<Frequency>::max() || stepped < std::numeric_limits<Frequency>::min())
        return;
    RigState& rs = app.st.rig;
    rs.TuningFrequency = static_cast<Frequency>(stepped);
    // Leaving out the third character from the end joins the last two digits to those before them:
    // 145.500.00 gives 145.50000.
    const QString shown = FreqToDisplayText(app, rs.TuningFrequency);
    app.st.form1.txtGoToFreq.caption =
        shown.size() >= 3 ? shown.left(shown.size() - 3) + shown.right(2) : shown;
    app.st.req.KeyTuningActive = true;
    app.st.req.PendingGoTo = true;
}

// The letter that ends a GoTo text, and the mode it stands for.
QString ModeOfLetter(QChar letter)
{
    static const char* const kModes[][2] = {{"L", "LSB"}, {"U", "USB"}, {"C", "CW"},  {"F", "FM"},
                                            {"W", "WFM"}, {"A", "AM"},  {"D", "DIG"}, {"P", "PKT"}};
    const QString upper = letter.toUpper();
    for (const auto& m : kModes)
        if (upper == QLatin1String(m[0]))
            return QString::fromLatin1(m[1]);
    return {};
}

}  // namespace

Frequency GridStepOfRow(int row)
{
    return row >= 0 && row < 19 ? kGridSteps[row] : 0;
}

void cmdGoToFreq_Click(App& app)
{
    app.st.req.PendingGoTo = true;
}

int txtGoToFreq_KeyPress(App& app, int keyAscii)
{
    if (keyAscii != kKeyEnter || Busy(app))
        return keyAscii;
    cmdGoToFreq_Click(app);
    return 0;
}

int txtShowLargeGoTo_KeyPress(App& app, int keyAscii)
{
    if (keyAscii != kKeyEnter || Busy(app))
        return keyAscii;
    // GoToFrequency reads only txtGoToFreq, so the text has to be moved there first.
    app.st.form1.txtGoToFreq.caption = app.st.form1.txtShowLargeGoTo.caption;
    cmdGoToFreq_Click(app);
    return 0;
}

void txtShowLargeGoTo_Click(App& app)
{
    ++app.st.form1.txtGoToFreq.selectSerial;
}

void lblMemoryMT_Click(App& app)
{
    Form1Controls& f = app.st.form1;
    if (f.txtMemoryFreq.caption.isEmpty())
        return;
    f.txtGoToFreq.caption = f.txtMemoryFreq.caption;
    app.st.req.PendingGoTo = true;
}

// A row outside the grid gives step 0, and the step chosen before stays in force.
void grdTuning_RowColChange(App& app)
{
    if (const Frequency step = GridStepOfRow(app.st.form1.grdTuning.listIndex); step > 0)
        app.st.main.GridTuningStep = step;
}

void grdTuning_Click(App& app)
{
    grdTuning_RowColChange(app);
}

void grdTuning_KeyDown(App& app, int keyCode)
{
    if (keyCode == kKeyLeft)
        TuneStepDown(app);
    else if (keyCode == kKeyRight)
        TuneStepUp(app);
}

// PendingGoTo is left alone, so the last step asked for still tunes after the key is up.
void grdTuning_KeyUp(App& app)
{
    app.st.req.KeyTuningActive = false;
}

void VScroll1_Change(App& app)
{
    MainWindowState& m = app.st.main;
    Ctl& bar = app.st.form1.VScroll1;
    // Makes GoToFrequency keep the shift, offset and tone targets; it is lowered there once a
    // frequency is accepted.
    m.VScrollTuning = true;
    if (bar.value < m.LastVScrollValue)
        TuneStepUp(app);
    else
        TuneStepDown(app);
    // Back to the middle at either end, so that the bar never runs out of travel.
    if (bar.value <= bar.min || bar.value >= bar.max)
        bar.value = (bar.min + bar.max) / 2;
    // Taken after the recentring: with a range of 0 to 100 the next move is compared with 50, not
    // with the end just left.
    m.LastVScrollValue = bar.value;
}

void cmdMhzPlus_Click(App& app)
{
    app.st.req.MhzPlusRequested = true;
}

void cmdMhzMinus_Click(App& app)
{
    app.st.req.MhzMinusRequested = true;
}

void txtXvtrBase_GotFocus(App& app)
{
    app.st.rig.XvtrBaseEditing = true;
}

int txtXvtrBase_KeyPress(App& app, int keyAscii)
{
    if (keyAscii != kKeyEnter)
        return keyAscii;
    ValidateXvtrBase(app);
    return 0;
}

void txtXvtrBase_Validate(App& app)
{
    ValidateXvtrBase(app);
}

void TuneStepDown(App& app)
{
    const int64_t step = app.st.main.GridTuningStep;
    if (step <= 0)
        return;
    // Subtracts first, then cuts to a multiple of the step: with step 100, both 1400100 and
    // 1400150 give 1400000.
    int64_t f = (int64_t{app.st.rig.TuningFrequency} - step) / step * step;
    if (f < kStepFloor)
        f = kStepFloor;
    RequestStep(app, f);
}

void TuneStepUp(App& app)
{
    const int64_t step = app.st.main.GridTuningStep;
    if (step <= 0)
        return;
    // The cut comes after the addition, so 1400150 with step 100 gives 1400200, the next multiple
    // above.
    RequestStep(app, (int64_t{app.st.rig.TuningFrequency} + step) / step * step);
}

QString OffsetKhzText(App& app, const QString& mhz)
{
    // Dividing 10 Hz units by 100 gives kHz. Halves go to the even side, 60050 to 600 and 60150 to
    // 602; an unreadable text gives 0.
    const std::optional<Frequency> units = FreqFromText(app.st.app.DecimalSeparator, mhz);
    return QString::number(units ? DivRoundHalfEven(*units, 100) : 0);
}

void GoToFrequency(App& app)
{
    ProgramState& st = app.st;
    Form1Controls& f = st.form1;
    TuneTarget& tt = st.tune;
    // Lowered before any check, so a refused request does not come back with its message at the
    // next tick.
    st.req.PendingGoTo = false;
    st.req.KeyTuningActive = false;
    const Requests& req = st.req;
    // A paused sweep lets the request through; otherwise a sweep, a scan or transmitting drops it
    // without a message.
    if (!f.chkOnOff.Checked() || req.Transmitting || (req.SpectrumRunning && !req.SpectrumPaused) ||
        req.Scanning)
        return;
    QString text = f.txtGoToFreq.caption.trimmed();
    if (text.isEmpty())
        return;
    // 145.5F is split into FM and 145.5; without a letter the whole text is the number.
    const QString mode = ModeOfLetter(text.back());
    if (!mode.isEmpty()) {
        tt.TargetMode = mode;
        text.chop(1);
    }
    if (!IsNumberText(st.app.DecimalSeparator, text)) {
        Exclaim(app, QStringLiteral("Go To frequency is not a numeric value - please retry"),
                QStringLiteral("Invalid number"));
        ++f.txtGoToFreq.focusSerial;
        return;
    }
    // A text too large for a frequency gives StrToFreq's message and -1.
    const Frequency freq = StrToFreq(app, text.trimmed());
    // Zero and the -1 of a failed conversion are caught first, so CheckFrequencyRange gets only
    // positive values.
    if (freq <= 0 || !CheckFrequencyRange(app, freq)) {
        Exclaim(
            app,
            QStringLiteral("You have entered a GoTo frequency outside the range of the rig - please retry"),
            QStringLiteral("Invalid frequency"));
        ++f.txtGoToFreq.focusSerial;
        return;
    }
    tt.TargetFreq = freq;
    // Any route but the scroll bar clears the shift and tone targets and takes the default offset
    // for the new frequency.
    if (!st.main.VScrollTuning) {
        tt.TargetShift = QStringLiteral("0");
        tt.TargetOffset = OffsetKhzText(app, DefaultRepeaterOffset(app, freq));
        tt.TargetCTCSS = QStringLiteral("0");
        tt.TargetEnc = QStringLiteral("0");
        tt.TargetDec = QStringLiteral("0");
    }
    st.main.VScrollTuning = false;
    if (!mode.isEmpty()) {
        SetFreqAndMode(app, tt.TargetFreq, tt.TargetMode);
        SetRepeaterShift(app);
    } else {
        SetFrequency(app, tt.TargetFreq);
    }
    f.txtVfoA.caption = FreqToDisplayText(app, tt.TargetFreq);
    st.rig.FrequencyDisplayText = f.txtVfoA.caption;
    f.txtShowLargeGoTo.caption.clear();
}

void ValidateXvtrBase(App& app)
{
    ProgramState& st = app.st;
    Ctl& box = st.form1.txtXvtrBase;
    const QString text = box.caption.trimmed();
    // An empty box is a valid answer: the base becomes 0 and editing ends.
    if (text.isEmpty()) {
        st.cfg.XvtrBaseFreq = 0;
        st.rig.XvtrBaseEditing = false;
        return;
    }
    if (!IsNumberText(st.app.DecimalSeparator, text)) {
        Exclaim(app,
                QStringLiteral(
                    "You have entered a non numeric value for the Transverter Base frequency - please retry"),
                QStringLiteral("Invalid number"));
        // XvtrBaseEditing stays set on a failure, because the entry is not finished.
        ++box.focusSerial;
        return;
    }
    // A text StrToFreq cannot convert has had its message; the old base stays.
    const Frequency base = StrToFreq(app, text);
    if (base == -1) {
        ++box.focusSerial;
        return;
    }
    st.cfg.XvtrBaseFreq = base;
    app.pf.store->Write(st.app.AppName, QStringLiteral("Settings"), QStringLiteral("XvtrBaseFreq"),
                        QString::number(base));
    st.rig.XvtrBaseEditing = false;
}

}  // namespace tarvik
