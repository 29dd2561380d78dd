/*
 * Runs the spectrum sweep against a simulated radio and checks the frames on the wire, the plotted
 * lines and the controls. StartSpectrum turns the box texts into a start, step and width,
 * SpectrumStep measures one column per call, and cmdStopSpectrum_Click ends the sweep and resets
 * the plot. Mouse presses pause a sweep and drags tune the radio, through state shared in st.scan
 * and st.req, so a sweep is started before a test steps it or presses on it. Frequencies are whole
 * numbers of 10 Hz: 14500000 is 145 MHz and 500 is 5 kHz.
 */
#include "memories/Spectrum.h"
#include "rig/ToneShiftPtt.h"
#include "support/SpectrumBoxes.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::SimRig;

// Cyan draws the first pass and orange the second, so a line's colour tells which pass measured
// it.
constexpr Colour kCyan{128, 255, 255};
constexpr Colour kOrange{255, 128, 0};

// A simulated FT-817 on 145 MHz whose S-meter reads what lies on its
// frequency: 3, 6, 9, 12 and 15 (plotted twice that) from 145.000 MHz in 5 kHz steps.
struct Band : SimRig {
    Band() : SimRig(RigModelId::FT817)
    {
        st.form1.sldSmeterDelay.value = 0;
        st.rig.CurrentFrequency = 14500000;
        // The tone setting was sent already: a tune sends only its frequency.
        st.tune.LastToneKey = st.tune.TargetCTCSS + st.tune.TargetEnc + st.tune.TargetDec;
        // The simulator's own handler is kept and called from the new one. The level is set from
        // the frequency before the write is answered, which works because the meter request is a
        // separate write after the tune frame: at 14501000 the formula gives (1000 / 500 + 1) * 3
        // = 9, answered as 89 and plotted as 18. The lambda holds this, so a Band must stay where
        // it was built.
        auto answer = t.cat.OnWrite;
        t.cat.OnWrite = [this, answer](const QByteArray& b) {
            sim->smeter = ((sim->freq - 14500000) / 500 + 1) * 3 % 16;
            answer(b);
        };
    }
    void Boxes(const char* start, const char* step, const char* width)
    {
        test::TypeSpectrumBoxes(st, start, step, width);
    }
    // A sweep from 145.000 MHz in 5 kHz steps over 20 kHz: columns 0 to 4.
    void Start()
    {
        Boxes("145.0", "5", "20");
        StartSpectrum(app);
        // Drops the tone and tune frames of the start, so that a test sees just the frames of its
        // own steps.
        ClearWire();
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            SpectrumStep(app);
    }
    // The message boxes raised so far, as "title: text", so that one comparison covers both.
    QStringList Boxes() const
    {
        QStringList out;
        for (const test::MsgBoxCall& b : t.prompter.boxes)
            out << b.title + QLatin1String(": ") + b.text;
        return out;
    }
};

// The four wire entries of one measured column: the tune frame and its acknowledgement, then the
// meter request E7 and its answer. Entries starting with "<" come from the radio, and the level is
// the low digit of the answer: 8C is 12.
QStringList Point(const char* frame, const char* meter)
{
    return {QString::fromLatin1(frame), QStringLiteral("< 00"), QStringLiteral("00 00 00 00 E7"),
            QLatin1String("< ") + QLatin1String(meter)};
}

TEST(StartSpectrum, TheFirstSweepWithTheBoxesUntouched)
{
    Band r;
    // The untouched start box takes the radio's frequency, and the step and width boxes are filled
    // with 0.5 and 100 kHz.
    r.st.rig.CurrentFrequency = 14512340;
    r.st.req.PendingSpectrumStart = true;
    StartSpectrum(r.app);
    // The tone goes off, then the radio goes to the start.
    EXPECT_EQ(r.Wire(), (QStringList{"8A 00 00 00 0A", "< 00", "14 51 23 40 01", "< 00"}));
    const Form1Controls& f = r.st.form1;
    const ScanState& scan = r.st.scan;
    EXPECT_FALSE(r.st.req.PendingSpectrumStart);
    EXPECT_TRUE(r.st.req.SpectrumRunning);
    EXPECT_FALSE(r.st.req.SpectrumPaused);
    EXPECT_EQ(f.cboSpectrumStart.caption, QStringLiteral("145.12340"));
    EXPECT_EQ(f.cboSpectrumStep.caption, QStringLiteral("0.5"));
    EXPECT_EQ(f.cboSpectrumWidth.caption, QStringLiteral("100"));
    EXPECT_EQ(scan.SpectrumStepSize, 50);
    EXPECT_EQ(scan.SpectrumWidth, 10000);
    // Start plus width: 14512340 + 10000. The point count is width over step, 10000 / 50 = 200,
    // and the plot is scaled to one unit per point.
    EXPECT_EQ(scan.SpectrumEnd, 14522340);
    EXPECT_EQ(scan.SpectrumPointCount, 200);
    EXPECT_EQ(scan.SpectrumScaleWidth, 200);
    EXPECT_EQ(scan.Plot.scaleWidth, 200);
    EXPECT_EQ(scan.Plot.drawColour, kCyan);
    EXPECT_TRUE(scan.Plot.lines.empty());
    EXPECT_EQ(f.picSpectrum.back, Colours::Black);
    EXPECT_EQ(f.cmdStopSpectrum.back, Colours::Yellow);
    EXPECT_FALSE(f.chkOnOff.enabled || f.chkTransmitEnable.enabled || f.chkSplit.enabled);
    EXPECT_TRUE(r.t.prompter.boxes.isEmpty());

    // The first point is the start moved down to a whole step.
    r.ClearWire();
    // The start tuned to 14512340 itself, but the sweep measures on the grid of the step: 14512340
    // / 50 is 290246.8, and 290246 * 50 = 14512300.
    SpectrumStep(r.app);
    EXPECT_EQ(r.Wire().value(0), QStringLiteral("14 51 23 00 01"));
}

TEST(StartSpectrum, RefusedStartsSendNothingAndKeepTheSweepAsItWas)
{
    const QString outside = QStringLiteral(
        "Invalid number: You have entered a Spectrum Start frequency outside the range of the rig - "
        "please retry");
    const struct {
        const char* what;
        void (*setup)(Band&);
        // Empty where the start is refused without a message: radio off, transmitting or scanning.
        QStringList boxes;
    } cases[] = {
        {"step over width",
         [](Band& r) {
             r.st.form1.cboSpectrumStep.caption = "25";
             r.st.form1.cboSpectrumWidth.caption = "10";
         },
         {"TARVIK: Step size must be no greater than the spectrum width"}},
        {"start no number",
         [](Band& r) { r.st.form1.cboSpectrumStart.caption = "abc"; },
         {"TARVIK: Not a numeric number"}},
        {"start 0", [](Band& r) { r.st.form1.cboSpectrumStart.caption = "0"; }, {outside}},
        {"start outside", [](Band& r) { r.st.form1.cboSpectrumStart.caption = "600.0"; }, {outside}},
        {"no frequency yet", [](Band& r) { r.st.rig.CurrentFrequency = 0; }, {outside}},
        {"too many points",
         [](Band& r) {
             // 5000 kHz in steps of 0.1 kHz would be 50000 points, above the limit of 32767.
             r.st.form1.cboSpectrumStep.caption = "0.1";
             r.st.form1.cboSpectrumWidth.caption = "5000";
         },
         {"TARVIK: The spectrum width must be no more than 32767 steps"}},
        {"switched off", [](Band& r) { r.st.form1.chkOnOff.value = 0; }, {}},
        {"transmitting", [](Band& r) { r.st.req.Transmitting = true; }, {}},
        {"scanning", [](Band& r) { r.st.req.Scanning = true; }, {}},
    };
    for (const auto& c : cases) {
        Band r;
        // Marks that none of the cases would compute, so a start that stored something before it
        // refused would show. The pending request is cleared all the same; otherwise the refused
        // start would still be waiting to run.
        r.st.scan.SpectrumStart = 123;
        r.st.scan.SpectrumStepSize = 7;
        r.st.scan.SpectrumWidth = 5000;
        c.setup(r);
        r.st.req.PendingSpectrumStart = true;
        StartSpectrum(r.app);
        EXPECT_EQ(r.Boxes(), c.boxes) << c.what;
        EXPECT_TRUE(r.Wire().isEmpty()) << c.what;
        EXPECT_FALSE(r.st.req.SpectrumRunning || r.st.req.PendingSpectrumStart) << c.what;
        EXPECT_EQ(r.st.scan.SpectrumStart, 123) << c.what;
        EXPECT_EQ(r.st.scan.SpectrumStepSize, 7) << c.what;
        EXPECT_EQ(r.st.scan.SpectrumWidth, 5000) << c.what;
        EXPECT_TRUE(r.st.form1.chkOnOff.enabled && r.st.form1.chkSplit.enabled) << c.what;
        for (const test::MsgBoxCall& b : r.t.prompter.boxes)
            EXPECT_EQ(b.icon, b.title == "Invalid number" ? MsgIcon::Exclamation : MsgIcon::None) << c.what;
    }
    // A refused restart leaves the running sweep going on as it was.
    Band r;
    // The running sweep has step 500 and width 2000 from Start(); the new box texts must not reach
    // them.
    r.Start();
    r.st.form1.cboSpectrumStep.caption = "25";
    r.st.form1.cboSpectrumWidth.caption = "10";
    StartSpectrum(r.app);
    EXPECT_EQ(r.Boxes(), QStringList{"TARVIK: Step size must be no greater than the spectrum width"});
    EXPECT_TRUE(r.st.req.SpectrumRunning);
    EXPECT_EQ(r.st.scan.SpectrumStepSize, 500);
    EXPECT_EQ(r.st.scan.SpectrumWidth, 2000);
    EXPECT_TRUE(r.Wire().isEmpty());
}

TEST(StartSpectrum, StepAndWidthBoxesInKhz)
{
    const struct {
        QChar separator;
        const char* text;
        Frequency value;
    } texts[] = {{'.', "12.5", 1250}, {'.', "100", 10000}, {'.', "0.5", 50},  {'.', "25", 2500},
                 {'.', "25.0", 2500}, {',', "12,5", 1250}, {',', "0,25", 25}, {'.', "0.004", 0}};
    for (const auto& c : texts) {
        Band r;
        r.st.app.DecimalSeparator = c.separator;
        // The number is kHz times 100, read with the separator set for the application. 0.004 kHz
        // is 0.4 of a unit and comes out as 0.
        EXPECT_EQ(SpectrumKhzValue(r.app, QString::fromLatin1(c.text)), c.value) << c.text;
    }

    Band r;
    r.st.form1.cboSpectrumStep.caption = "12.5";
    r.st.scan.SpectrumWidth = 1;
    StartSpectrum(r.app);
    EXPECT_EQ(r.st.scan.SpectrumPointCount, 8);

    // A step not set, or one of nothing, sweeps in 1 kHz steps; the first sweep is 100 kHz wide.
    const struct {
        QChar separator;
        Frequency stored;
        const char* text;
        const char* shown;
    } steps[] = {
        {'.', 0, "0.5", "1.0"}, {'.', 1, "0.0", "1.0"}, {',', 0, "0,5", "1,0"}, {'.', 1, "-5", "1.0"}};
    for (const auto& c : steps) {
        Band s;
        s.st.app.DecimalSeparator = c.separator;
        s.st.form1.cboSpectrumStart.caption = "Start";
        s.st.form1.cboSpectrumStep.caption = QString::fromLatin1(c.text);
        s.st.form1.cboSpectrumWidth.caption = "10";
        // A stored 0 means no step was chosen, so the 0.5 in the box is not used; a stored 1 makes
        // the text count, and 0.0 and -5 then fall back to 1 kHz. The width was not set either, so
        // the 10 in its box gives way to 100, hence 10000 / 100 = 100 points.
        s.st.scan.SpectrumStepSize = c.stored;
        StartSpectrum(s.app);
        EXPECT_TRUE(s.st.req.SpectrumRunning) << c.text;
        EXPECT_EQ(s.st.scan.SpectrumStepSize, 100) << c.text;
        EXPECT_EQ(s.st.form1.cboSpectrumStep.caption, QString::fromLatin1(c.shown)) << c.text;
        EXPECT_EQ(s.st.scan.SpectrumWidth, 10000) << c.text;
        EXPECT_EQ(s.st.form1.cboSpectrumWidth.caption, QStringLiteral("100")) << c.text;
        EXPECT_EQ(s.st.scan.SpectrumPointCount, 100) << c.text;
    }
}

TEST(SpectrumStep, SweepsTheBandDrawingTwoPassesThenClears)
{
    Band r;
    r.Start();
    QList<int> slider;
    // A width of 2000 and a step of 500 make four intervals but five columns, since both ends are
    // measured.
    for (int i = 0; i < 5; ++i) {
        SpectrumStep(r.app);
        // The slider runs from 0 to 1000 across the width: column 1 is 500 of 2000, so 250.
        slider << r.st.form1.sldFrequency.value;
    }
    QStringList pass;
    for (auto [frame, meter] : {std::pair{"14 50 00 00 01", "83"},
                                {"14 50 05 00 01", "86"},
                                {"14 50 10 00 01", "89"},
                                {"14 50 15 00 01", "8C"},
                                {"14 50 20 00 01", "8F"}})
        pass << Point(frame, meter);
    EXPECT_EQ(r.Wire(), pass);
    EXPECT_EQ(slider, (QList<int>{0, 250, 500, 750, 1000}));
    const ScanState& scan = r.st.scan;
    const std::vector<SpectrumLine> first = {
        {0, 6, kCyan}, {1, 12, kCyan}, {2, 18, kCyan}, {3, 24, kCyan}, {4, 30, kCyan}};
    EXPECT_EQ(scan.Plot.lines, first);
    EXPECT_EQ(r.st.form1.txtVfoA.caption, QStringLiteral("145.020.00"));
    EXPECT_EQ(r.st.rig.FrequencyDisplayText, QStringLiteral("145.020.00"));
    // The fifth step has already set up the second pass, so the colour and column are those of the
    // next line, not of the last one drawn.
    EXPECT_EQ(scan.Plot.drawColour, kOrange);
    EXPECT_FALSE(scan.SpectrumFirstPass);
    EXPECT_EQ(scan.SpectrumColumn, 0);
    EXPECT_EQ(r.st.form1.lblTX.back, Colours::White);

    // The frequency wraps to the start; the second pass is drawn over the first
    // and, once it is complete, the plot is cleared and the third pass is cyan again.
    r.ClearWire();
    r.Steps(4);
    ASSERT_EQ(scan.Plot.lines.size(), 9u);
    EXPECT_EQ(scan.Plot.lines[8], (SpectrumLine{3, 24, kOrange}));
    // The clear happens within the step that measures the last column of the second pass, so that
    // column's frame is on the wire but its line can't be found in the plot.
    r.Steps(1);
    EXPECT_EQ(r.Wire(), pass);
    EXPECT_TRUE(scan.Plot.lines.empty());
    EXPECT_EQ(scan.Plot.drawColour, kCyan);
    r.Steps(1);
    EXPECT_EQ(scan.Plot.lines, (std::vector<SpectrumLine>{{0, 6, kCyan}}));
    EXPECT_TRUE(scan.SpectrumFirstPass);
}

TEST(SpectrumStep, EachColumnIsMeasuredAtItsOwnFrequency)
{
    // 9 kHz over 25 kHz: columns 0 to 3, the last one 2 kHz past the end.
    Band r;
    r.Boxes("144.0", "9.0", "25");
    // The S-meter names the 9 kHz channel the radio is on.
    r.sim->beforeCommand = [](test::SimRadio& s) { s.smeter = ((s.freq - 14400000) / 900 + 1) % 16; };
    StartSpectrum(r.app);
    // 2500 / 900 is 2.78 and gives 3 points, so the sweep runs one column beyond the whole steps
    // that fit.
    ASSERT_EQ(r.st.scan.SpectrumPointCount, 3);
    r.ClearWire();
    for (int i = 0; i < 8; ++i) {
        const int column = r.st.scan.SpectrumColumn;
        SpectrumStep(r.app);
        EXPECT_EQ(r.st.tune.TargetFreq, 14400000 + 900 * column) << i;
        // Checked after the seventh step because the eighth completes the second pass and clears
        // the plot.
        if (i == 6) {
            // Column c holds the level heard on 144.000 MHz + c x 9 kHz, in both passes.
            EXPECT_EQ(r.st.scan.Plot.lines, (std::vector<SpectrumLine>{{0, 2, kCyan},
                                                                       {1, 4, kCyan},
                                                                       {2, 6, kCyan},
                                                                       {3, 8, kCyan},
                                                                       {0, 2, kOrange},
                                                                       {1, 4, kOrange},
                                                                       {2, 6, kOrange}}));
        }
    }
    const QStringList pass = Point("14 40 00 00 01", "81") + Point("14 40 09 00 01", "82") +
                             Point("14 40 18 00 01", "83") + Point("14 40 27 00 01", "84");
    EXPECT_EQ(r.Wire(), pass + pass);

    // An off-grid start: each column stands for its frequency moved down to the step.
    Band o;
    // 14500030 with a step of 50 moves down to 14500000, so the columns stand on 14500000,
    // 14500050 and so on. The mouse has to use the same grid as the sweep, or a click would tune
    // beside the line it points at.
    o.Boxes("145.00030", "0.5", "10");
    StartSpectrum(o.app);
    o.ClearWire();
    o.Steps(2);
    // Columns 0 and 1: 145.000 and 145.0005 MHz.
    EXPECT_EQ(o.Wire(), Point("14 50 00 00 01", "83") + Point("14 50 00 50 01", "83"));
    EXPECT_EQ(SpectrumColumnFrequency(o.st.scan, 1), 14500050);
    picSpectrum_MouseMove(o.app, 1.2);
    EXPECT_EQ(o.st.form1.txtSpectrumFreq.caption, "145.000.50");
    picSpectrum_MouseDown(o.app, MouseButton::Left, 0, 1);
    EXPECT_EQ(o.st.scan.SpectrumClickFreq, 14500050);
    o.ClearWire();
    // The left button is still down from the press, so this move tunes; 2.3 rounds to column 2,
    // 14500000 + 2 * 50.
    picSpectrum_MouseMove(o.app, 2.3);
    EXPECT_EQ(o.Wire(), (QStringList{"14 50 01 00 01", "< 00"}));
    EXPECT_EQ(o.st.scan.SpectrumClickFreq, 14500100);
}

TEST(SpectrumStep, PointsPastTheCoverageAreNotSentAndPlotNothing)
{
    Band r;
    r.Boxes("55.99", "5", "20");
    r.sim->smeter = 7;
    // Attaching again replaces Band's write handler, which would set the level anew with every
    // write.
    test::AttachSim(*r.sim, r.t.cat, r.t.pump);  // an S-meter of 7 everywhere
    StartSpectrum(r.app);
    r.ClearWire();
    r.Steps(5);
    EXPECT_EQ(r.Wire(),
              Point("05 59 90 00 01", "87") + Point("05 59 95 00 01", "87") + Point("05 60 00 00 01", "87"));
    // 56 MHz itself is still covered, so column 2 is measured. Columns 3 and 4 would be 56.005 and
    // 56.010 MHz; they get lines of height 0 without a frame, and the sweep moves on past them.
    EXPECT_EQ(r.st.scan.Plot.lines,
              (std::vector<SpectrumLine>{
                  {0, 14, kCyan}, {1, 14, kCyan}, {2, 14, kCyan}, {3, 0, kCyan}, {4, 0, kCyan}}));
}

TEST(SpectrumStep, APausedSweepPollsInsteadUnlessAButtonIsHeld)
{
    Band r;
    r.Start();
    r.Steps(2);
    r.ClearWire();
    r.st.req.SpectrumPaused = true;
    // While the button is held a drag may be tuning, so the paused step neither measures nor
    // polls; it still sets the TX label white.
    r.st.scan.SpectrumButtonDown = true;
    r.st.form1.lblTX.back = Colours::Red;
    SpectrumStep(r.app);
    EXPECT_TRUE(r.Wire().isEmpty());
    EXPECT_FALSE(r.t.up.calls.contains("PerformStatusUpdate"));
    EXPECT_EQ(r.st.form1.lblTX.back, Colours::White);

    // Released: the status poll runs, then the slider shows where the radio is.
    r.st.scan.SpectrumButtonDown = false;
    // The poll puts the radio on 14501000, halfway across the width of 2000, which is slider
    // position 500.
    r.t.up.statusUpdate = [&r] { r.st.rig.CurrentFrequency = 14501000; };
    SpectrumStep(r.app);
    EXPECT_EQ(r.t.up.calls.count("PerformStatusUpdate"), 1);
    EXPECT_EQ(r.st.form1.sldFrequency.value, 500);
    // A width of nothing typed meanwhile leaves the slider.
    r.st.scan.SpectrumWidth = 0;
    r.st.rig.CurrentFrequency = 14502000;
    SpectrumStep(r.app);
    EXPECT_EQ(r.st.form1.sldFrequency.value, 500);

    // While a scan runs the sweep stands still.
    r.st.req.SpectrumPaused = false;
    r.st.req.Scanning = true;
    r.st.form1.lblTX.back = Colours::Red;
    SpectrumStep(r.app);
    EXPECT_TRUE(r.Wire().isEmpty());
    // Still red: with a scan running the step returns before it touches the label, unlike the
    // paused step above.
    EXPECT_EQ(r.st.form1.lblTX.back, Colours::Red);
}

TEST(SpectrumStep, FinishDuringTheRadiosWaitsLeavesThePlotClear)
{
    Band r;
    r.Start();
    r.Steps(1);
    // The click runs inside the step, at the first pass of its wait for the radio. The step has to
    // look at the running flag again after the wait; otherwise it would draw column 1 on the
    // cleared plot and move the slider to 250.
    r.t.pump.AtPass(1, [&r] { cmdStopSpectrum_Click(r.app); });
    SpectrumStep(r.app);
    EXPECT_FALSE(r.st.req.SpectrumRunning);
    EXPECT_TRUE(r.st.scan.Plot.lines.empty());
    EXPECT_EQ(r.st.form1.sldFrequency.value, 0);
    EXPECT_EQ(r.st.form1.picSpectrum.back, Colours::ButtonFace);

    // Finish while the tone goes off: the sweep is not set up after it.
    Band s;
    s.st.form1.cboSpectrumStart.caption = "145.0";
    s.t.pump.AtPass(1, [&s] { cmdStopSpectrum_Click(s.app); });
    StartSpectrum(s.app);
    // Only the tone frame went out. The tune to the start would follow it, and is dropped because
    // the sweep was ended during the wait.
    EXPECT_EQ(s.Wire(), (QStringList{"8A 00 00 00 0A", "< 00"}));
    EXPECT_FALSE(s.st.req.SpectrumRunning);
    EXPECT_EQ(s.st.form1.picSpectrum.back, Colours::ButtonFace);
    EXPECT_TRUE(s.st.form1.chkSplit.enabled && s.st.form1.chkOnOff.enabled);
}

TEST(StopSpectrum, FinishResetsThePlotAndControlsAndClearsTheMemos)
{
    Band r;
    r.Start();
    r.Steps(3);
    // The memos equal the targets, so SetRepeaterShift has nothing to send, and the assertion
    // below proves that before Finish is tested. Otherwise the shift frame at the end would say
    // nothing about cleared memos.
    r.st.tune.LastShiftSent = "0";
    r.st.tune.LastOffsetSent = "600";
    r.st.tune.LastToneKey = "000";
    r.st.tune.TargetShift = "0";
    r.st.tune.TargetOffset = "600";
    r.ClearWire();
    SetRepeaterShift(r.app);
    ASSERT_TRUE(r.Wire().isEmpty());  // nothing changed, nothing sent
    // Neither a switched-off radio nor a scan lets Finish act.
    r.st.form1.chkOnOff.value = 0;
    cmdStopSpectrum_Click(r.app);
    r.st.form1.chkOnOff.value = 1;
    r.st.req.Scanning = true;
    cmdStopSpectrum_Click(r.app);
    EXPECT_TRUE(r.st.req.SpectrumRunning);
    r.st.req.Scanning = false;

    r.st.req.SpectrumPaused = true;
    cmdStopSpectrum_Click(r.app);
    const Form1Controls& f = r.st.form1;
    EXPECT_FALSE(r.st.req.SpectrumRunning || r.st.req.SpectrumPaused);
    // An empty memo doesn't match the target "0", which makes the next SetRepeaterShift send the
    // frame although the target is unchanged.
    EXPECT_TRUE(r.st.tune.LastShiftSent.isEmpty());
    EXPECT_TRUE(r.st.tune.LastToneKey.isEmpty());
    EXPECT_TRUE(r.st.scan.Plot.lines.empty());
    EXPECT_EQ(r.st.scan.Plot.scaleWidth, 100);
    EXPECT_EQ(f.picSpectrum.back, Colours::ButtonFace);
    EXPECT_EQ(f.cmdStopSpectrum.back, Colours::ButtonFace);
    EXPECT_EQ(f.sldFrequency.value, 0);
    EXPECT_TRUE(f.chkOnOff.enabled && f.chkTransmitEnable.enabled && f.chkSplit.enabled);
    // So the next tune sends the shift again.
    r.ClearWire();
    SetRepeaterShift(r.app);
    EXPECT_EQ(r.Wire(), (QStringList{"89 00 00 00 09", "< 00"}));

    // Without a sweep Finish only resets the plot and the controls.
    Band s;
    s.st.form1.picSpectrum.back = Colours::Black;
    s.st.form1.chkSplit.enabled = false;
    cmdStopSpectrum_Click(s.app);
    EXPECT_EQ(s.st.form1.picSpectrum.back, Colours::ButtonFace);
    EXPECT_TRUE(s.st.form1.chkSplit.enabled);
    EXPECT_TRUE(s.Wire().isEmpty());
}

TEST(SpectrumMouse, APressPausesOnTheColumnUnderTheCursorAndResumeGoesOn)
{
    const struct {
        double x;
        Frequency click;
    } presses[] = {{2.4, 14501000}, {2.5, 14501500}, {-3, 14500000}, {99, 14502000}};
    // The cursor is rounded to the nearest column and held within the sweep: 2.4 is column 2, 2.5
    // is column 3, -3 becomes 0 and 99 becomes the last column, 4. The press sends nothing; it
    // records the frequency and leaves a pending tune.
    for (const auto& c : presses) {
        Band r;
        r.Start();
        picSpectrum_MouseDown(r.app, MouseButton::Left, 0, c.x);
        EXPECT_EQ(r.st.scan.SpectrumClickFreq, c.click) << c.x;
        EXPECT_TRUE(r.st.scan.PendingSpectrumTune && r.st.req.SpectrumPaused && r.st.scan.SpectrumMouseHeld);
        EXPECT_FALSE(r.st.scan.SpectrumRightDrag);
        EXPECT_TRUE(r.Wire().isEmpty());
    }

    Band r;
    r.Start();
    r.Steps(2);
    picSpectrum_MouseDown(r.app, MouseButton::Left, 2, 4);
    EXPECT_EQ(r.st.scan.SpectrumPressShift, 2);
    // Releasing ends the hold but not the pause; the sweep waits for Resume.
    picSpectrum_MouseUp(r.app);
    EXPECT_FALSE(r.st.scan.SpectrumButtonDown || r.st.scan.SpectrumMouseHeld);
    EXPECT_EQ(r.st.scan.SpectrumPressShift, 0);
    EXPECT_TRUE(r.st.req.SpectrumPaused);
    // A GoTo while paused moves the radio, not the sweep.
    r.st.tune.TargetFreq = 14300000;
    r.ClearWire();
    cmdSpectrumResume_Click(r.app);
    EXPECT_FALSE(r.st.req.SpectrumPaused || r.st.scan.SpectrumButtonDown);
    SpectrumStep(r.app);
    // Two columns were done before the press, so the sweep goes on with column 2 at 145.010 MHz,
    // whatever TargetFreq held.
    EXPECT_EQ(r.Wire(), Point("14 50 10 00 01", "89"));
    EXPECT_EQ(r.st.scan.Plot.lines.back(), (SpectrumLine{2, 18, kCyan}));

    // Resume needs a sweep and no scan; a press needs the radio on and no scan.
    Band s;
    cmdSpectrumResume_Click(s.app);
    picSpectrum_MouseDown(s.app, MouseButton::Left, 0, 1);
    EXPECT_TRUE(s.st.req.SpectrumPaused);  // no sweep: it only marks the plot pressed
    EXPECT_FALSE(s.st.scan.PendingSpectrumTune);
    picSpectrum_MouseUp(s.app);
    // Start() also clears the pause that the press above left behind.
    s.Start();
    s.st.req.Scanning = true;
    picSpectrum_MouseDown(s.app, MouseButton::Left, 0, 1);
    // The press before this line is stopped by the scan alone and the one after it by the switch
    // alone, so the two conditions are tested apart.
    s.st.form1.chkOnOff.value = 0;
    s.st.req.Scanning = false;
    picSpectrum_MouseDown(s.app, MouseButton::Left, 0, 1);
    EXPECT_FALSE(s.st.req.SpectrumPaused || s.st.scan.SpectrumMouseHeld || s.st.scan.PendingSpectrumTune);
    s.st.form1.chkOnOff.value = 1;
    s.st.req.SpectrumPaused = true;
    s.st.req.Scanning = true;
    cmdSpectrumResume_Click(s.app);
    EXPECT_TRUE(s.st.req.SpectrumPaused);
}

TEST(SpectrumMouse, DragsDuringASweepTuneAtOnce)
{
    Band r;
    r.Start();
    r.Steps(2);  // the radio stands on 145.005 MHz
    r.ClearWire();
    // The right button tunes in 20 Hz steps from where the sweep stands.
    picSpectrum_MouseDown(r.app, MouseButton::Right, 0, 1);
    EXPECT_FALSE(r.st.scan.PendingSpectrumTune);
    picSpectrum_MouseMove(r.app, 1.5);
    picSpectrum_MouseMove(r.app, 1.6);
    picSpectrum_MouseMove(r.app, 1.2);
    EXPECT_EQ(r.Wire(),
              (QStringList{"14 50 05 02 01", "< 00", "14 50 05 04 01", "< 00", "14 50 05 02 01", "< 00"}));
    EXPECT_EQ(r.st.form1.txtVfoA.caption, QStringLiteral("145.005.02"));
    EXPECT_EQ(r.st.form1.txtSpectrumFreq.caption, QStringLiteral("145.005.02"));
    // 14500502 lies 502 into a width of 2000, which is 251 thousandths.
    EXPECT_EQ(r.st.form1.sldFrequency.value, 251);
    picSpectrum_MouseUp(r.app);
    // With Ctrl held at the press, 40 Hz.
    r.ClearWire();
    picSpectrum_MouseDown(r.app, MouseButton::Right, 2, 1);
    picSpectrum_MouseMove(r.app, 2);
    // Counted from 14500502, where the last drag ended, plus 4.
    EXPECT_EQ(r.Wire(), (QStringList{"14 50 05 06 01", "< 00"}));
    picSpectrum_MouseUp(r.app);

    // The left button tunes to the column under the cursor.
    r.ClearWire();
    picSpectrum_MouseDown(r.app, MouseButton::Left, 0, 0);
    picSpectrum_MouseMove(r.app, 3.2);
    EXPECT_EQ(r.Wire(), (QStringList{"14 50 15 00 01", "< 00"}));
    EXPECT_EQ(r.st.form1.txtSpectrumFreq.caption, QStringLiteral("145.015.00"));
    EXPECT_EQ(r.st.form1.sldFrequency.value, 750);
    EXPECT_EQ(r.st.scan.SpectrumClickFreq, 14501500);
    picSpectrum_MouseUp(r.app);

    // Without a button the spectrum box follows the cursor; nothing is tuned or shown as tuned.
    r.ClearWire();
    const Frequency shown = r.st.rig.LastShownFrequency;
    picSpectrum_MouseMove(r.app, 4);
    EXPECT_EQ(r.st.form1.txtSpectrumFreq.caption, QStringLiteral("145.020.00"));
    EXPECT_EQ(r.st.form1.txtVfoA.caption, QStringLiteral("145.015.00"));
    EXPECT_EQ(r.st.rig.LastShownFrequency, shown);
    EXPECT_TRUE(r.Wire().isEmpty());
}

TEST(SpectrumMouse, DragsWithoutASweepTuneByTheMouseStep)
{
    const struct {
        MouseButton button;
        int shift;
        double secondX;
        QStringList wire;
        Frequency tuned;
    } cases[] = {
        {MouseButton::Left, 0, 11, {"14 50 01 00 01", "< 00", "14 50 00 00 01", "< 00"}, 14500000},
        {MouseButton::Left, 2, 13, {"14 50 04 00 01", "< 00", "14 50 08 00 01", "< 00"}, 14500800},
        {MouseButton::Right, 0, 14, {"14 50 00 20 01", "< 00", "14 50 00 40 01", "< 00"}, 14500040},
        {MouseButton::Right, 2, 11, {"14 50 00 50 01", "< 00", "14 50 00 00 01", "< 00"}, 14500000},
    };
    // MouseTuningStep 100 is 1 kHz. A left drag moves one step per event, four with Ctrl; a right
    // drag moves a fifth of a step, half a step with Ctrl. The direction alone counts, so 10 to 12
    // adds one step and 12 to 11 takes it off.
    for (const auto& c : cases) {
        Band r;
        r.st.cfg.MouseTuningStep = 100;
        r.st.rig.TuningFrequency = 14500000;
        picSpectrum_MouseDown(r.app, c.button, c.shift, 10);
        picSpectrum_MouseMove(r.app, 12);
        picSpectrum_MouseMove(r.app, c.secondX);
        EXPECT_EQ(r.Wire(), c.wire) << int(c.button) << c.shift;
        EXPECT_EQ(r.st.rig.TuningFrequency, c.tuned);
        EXPECT_EQ(r.st.form1.txtSpectrumFreq.caption, r.st.form1.txtVfoA.caption);
    }

    // No drag tunes while a transfer runs, a scan runs, the radio is off or transmits,
    // nor past the coverage; nor after the release.
    const struct {
        const char* what;
        void (*setup)(Band&);
    } refused[] = {
        {"sending", [](Band& r) { r.st.link.SendInProgress = true; }},
        {"receiving", [](Band& r) { r.st.link.ReceiveInProgress = true; }},
        {"scanning", [](Band& r) { r.st.req.Scanning = true; }},
        {"off", [](Band& r) { r.st.form1.chkOnOff.value = 0; }},
        {"transmitting", [](Band& r) { r.st.req.Transmitting = true; }},
        {"released", [](Band& r) { picSpectrum_MouseUp(r.app); }},
        {"coverage", [](Band& r) { r.st.rig.TuningFrequency = 15400000; }},
    };
    for (const auto& c : refused) {
        Band r;
        r.st.cfg.MouseTuningStep = 100;
        r.st.rig.TuningFrequency = 14500000;
        picSpectrum_MouseDown(r.app, MouseButton::Left, 0, 10);
        // Applied after the press, so that the move itself has to refuse. In the coverage case one
        // more step would be 15400100; that case also changes the frequency, which is why it is
        // read after the setup.
        c.setup(r);
        const Frequency before = r.st.rig.TuningFrequency;
        picSpectrum_MouseMove(r.app, 12);
        EXPECT_TRUE(r.Wire().isEmpty()) << c.what;
        EXPECT_EQ(r.st.rig.TuningFrequency, before) << c.what;
    }
}

TEST(SpectrumMouse, AMoveWhileTheLastOneRunsIsDropped)
{
    Band r;
    r.st.cfg.MouseTuningStep = 100;
    r.st.rig.TuningFrequency = 14500000;
    picSpectrum_MouseDown(r.app, MouseButton::Left, 0, 10);
    r.st.scan.SpectrumMoveBusy = true;  // a move that is still tuning
    picSpectrum_MouseMove(r.app, 12);
    EXPECT_TRUE(r.Wire().isEmpty());
    EXPECT_TRUE(r.st.scan.SpectrumMoveBusy);  // the running move's mark stays
    r.st.scan.SpectrumMoveBusy = false;
    // The same move works now because the dropped one left the last position at 10; had it stored
    // 12, there would be no direction to tune in.
    picSpectrum_MouseMove(r.app, 12);
    EXPECT_EQ(r.Wire(), (QStringList{"14 50 01 00 01", "< 00"}));
    EXPECT_FALSE(r.st.scan.SpectrumMoveBusy);
}

TEST(SpectrumBoxes, LeavingABoxTakesItsNumberOrRefusesIt)
{
    const QString step =
        "Invalid number: You have entered a non numeric value for Spectrum Step - please retry";
    const QString width =
        "Invalid number: You have entered a non numeric value for Spectrum Width - please retry";
    const QString start =
        "Invalid number: You have entered a non numeric value for Spectrum Start - please retry";
    const QString outside =
        "Invalid number: You have entered a Spectrum Start frequency outside the range of the rig - please "
        "retry";
    // Member pointers let one loop serve the three boxes: which control holds the text, which
    // handler leaves it and which value it feeds.
    const struct {
        Ctl Form1Memories::*box;
        bool (*leave)(App&);
        const char* text;
        bool accepted;
        QString message;
        Frequency ScanState::*value;
        Frequency expected;
    } cases[] = {
        {&Form1Memories::cboSpectrumStep,
         cboSpectrumStep_LostFocus,
         "25",
         true,
         {},
         &ScanState::SpectrumStepSize,
         2500},
        {&Form1Memories::cboSpectrumStep,
         cboSpectrumStep_LostFocus,
         "0.75",
         true,
         {},
         &ScanState::SpectrumStepSize,
         75},
        {&Form1Memories::cboSpectrumStep, cboSpectrumStep_LostFocus, "abc", false, step,
         &ScanState::SpectrumStepSize, 7},
        {&Form1Memories::cboSpectrumStep, cboSpectrumStep_LostFocus, "0", false,
         "Invalid number: You have entered a Spectrum Step of less than 0.01 Khz - please retry",
         &ScanState::SpectrumStepSize, 7},
        {&Form1Memories::cboSpectrumWidth,
         cboSpectrumWidth_LostFocus,
         "50",
         true,
         {},
         &ScanState::SpectrumWidth,
         5000},
        {&Form1Memories::cboSpectrumWidth, cboSpectrumWidth_LostFocus, "wide", false, width,
         &ScanState::SpectrumWidth, 7},
        {&Form1Memories::cboSpectrumStart,
         cboSpectrumStart_LostFocus,
         "Start",
         true,
         {},
         &ScanState::SpectrumStart,
         7},
        {&Form1Memories::cboSpectrumStart,
         cboSpectrumStart_LostFocus,
         "14.2",
         true,
         {},
         &ScanState::SpectrumStart,
         1420000},
        {&Form1Memories::cboSpectrumStart, cboSpectrumStart_LostFocus, "x1", false, start,
         &ScanState::SpectrumStart, 7},
        {&Form1Memories::cboSpectrumStart, cboSpectrumStart_LostFocus, "600.0", false, outside,
         &ScanState::SpectrumStart, 7},
        {&Form1Memories::cboSpectrumStart, cboSpectrumStart_LostFocus, "0", false, outside,
         &ScanState::SpectrumStart, 7},
    };
    for (const auto& c : cases) {
        Band r;
        // The 7 shows what was kept: refused texts leave it alone, and so does the accepted word
        // "Start", which sets no frequency.
        r.st.scan.SpectrumStepSize = r.st.scan.SpectrumWidth = r.st.scan.SpectrumStart = 7;
        Ctl& box = r.st.form1.*c.box;
        box.caption = QString::fromLatin1(c.text);
        const int focus = box.focusSerial;
        EXPECT_EQ(c.leave(r.app), c.accepted) << c.text;
        EXPECT_EQ(r.Boxes(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.text;
        // The serial goes up by one when the handler asks for the focus again, which is how a
        // refusal keeps the operator in the box.
        EXPECT_EQ(box.focusSerial, focus + (c.accepted ? 0 : 1)) << c.text;
        // Step and width are read as kHz, the start as MHz: 0.75 gives 75 and 14.2 gives 1420000.
        EXPECT_EQ(r.st.scan.*c.value, c.expected) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(r.t.prompter.boxes.value(0).icon, MsgIcon::Exclamation);
        }
    }

    // Choosing 25.0 from the list is the same as typing 25.
    Band r;
    r.st.form1.cboSpectrumStep.caption = "25.0";
    cboSpectrumStep_Click(r.app);
    EXPECT_EQ(r.st.scan.SpectrumStepSize, 2500);
}

}  // namespace
}  // namespace tarvik
