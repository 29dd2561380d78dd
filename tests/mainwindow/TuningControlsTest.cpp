/*
 * Checks how a new frequency is chosen and sent: by steps from the tuning grid and the scroll bar,
 * by typed go-to text, and with the transverter base as a separate setting. A step key changes
 * TuningFrequency, writes the go-to box and sets PendingGoTo; GoToFrequency then reads that box,
 * checks the text and sends it to the radio. Frequencies are whole numbers of 10 Hz, so 145.5 MHz
 * is 14550000. Tests that look at the wire use a simulated radio, the others stop at the request.
 */
#include "mainwindow/TuningControls.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

const QString kOutOfRange =
    QStringLiteral("You have entered a GoTo frequency outside the range of the rig - please retry");
const QString kNotNumeric = QStringLiteral("Go To frequency is not a numeric value - please retry");

// Raises the request and calls GoToFrequency directly, with no key event or tick between, so that
// a test can also check that the request was cleared.
void GoTo(SimRig& r, const QString& text)
{
    r.st.form1.txtGoToFreq.caption = text;
    r.st.req.PendingGoTo = true;
    GoToFrequency(r.app);
}

// Joins title and text, so that one comparison covers the wording, the number and the order of the
// boxes.
QStringList Boxes(const FakePrompter& p)
{
    QStringList out;
    for (const MsgBoxCall& b : p.boxes)
        out << b.title + QStringLiteral(": ") + b.text;
    return out;
}

}  // namespace

TEST(TuneSteps, EachStepLandsOnAMultipleOfTheStep)
{
    struct Case {
        int row;
        Frequency from;
        Frequency up;
        Frequency down;
        const char* upText;
    };
    // A step first rounds down to a multiple of the step size, then adds or subtracts one step.
    // With 624 units, 14200000 rounds down to 14199744; up gives 14200368 and down gives 14199120.
    // From a value between multiples, a step down thus moves further than one step.
    const Case cases[] = {
        {7, 14200000, 14200368, 14199120, "142.00368"},  // "6.25k" steps 6.24 kHz
        {1, 705005, 705010, 704990, "7.05010"},
        {18, 10010, 50000, 10000, ".50000"},  // the floor: 100 kHz
        {0, 14550000, 14550002, 14549998, "145.50002"},
    };
    for (const Case& c : cases) {
        for (bool up : {true, false}) {
            TestApp t;
            t.st.form1.grdTuning.listIndex = c.row;
            // Takes the step size from the selected row, so it must run before the key press.
            grdTuning_RowColChange(t.app);
            t.st.rig.TuningFrequency = c.from;
            grdTuning_KeyDown(t.app, up ? kKeyRight : kKeyLeft);
            EXPECT_EQ(t.st.rig.TuningFrequency, up ? c.up : c.down) << c.row << up;
            EXPECT_TRUE(t.st.req.PendingGoTo);
            EXPECT_TRUE(t.st.req.KeyTuningActive);
            if (up) {
                // The text is in MHz with five decimals and no leading zero: 50000 units become
                // ".50000".
                EXPECT_EQ(t.st.form1.txtGoToFreq.caption, c.upText);
            }
        }
    }
}

TEST(TuneSteps, AStepBeyondWhatAFrequencyHoldsChangesNothing)
{
    TestApp t;
    t.st.form1.grdTuning.listIndex = 18;
    grdTuning_Click(t.app);
    // Row 18 steps by 50000. This value rounds down to 2147450000, and one step more is
    // 2147500000, above the 32-bit limit of 2147483647, so the step must be dropped whole, with
    // text and request untouched.
    t.st.rig.TuningFrequency = 2147480000;
    t.st.form1.txtGoToFreq.caption = QStringLiteral("keep");
    grdTuning_KeyDown(t.app, kKeyRight);
    EXPECT_EQ(t.st.rig.TuningFrequency, 2147480000);
    EXPECT_EQ(t.st.form1.txtGoToFreq.caption, "keep");
    EXPECT_FALSE(t.st.req.PendingGoTo);
}

TEST(TuneSteps, GridRowsKeysAndTheScrollBar)
{
    TestApp t;
    t.st.form1.grdTuning.listIndex = 19;  // no such row: the step stays
    grdTuning_RowColChange(t.app);
    // A step of 2 is 20 Hz, the value a fresh TestApp starts with.
    EXPECT_EQ(t.st.main.GridTuningStep, 2);
    EXPECT_EQ(GridStepOfRow(11), 1250);

    grdTuning_KeyDown(t.app, 38);  // up arrow: the list moves its row instead
    EXPECT_FALSE(t.st.req.PendingGoTo);
    // Set by hand, since the up arrow started no tuning, to show that releasing a key clears it.
    t.st.req.KeyTuningActive = true;
    grdTuning_KeyUp(t.app);
    EXPECT_FALSE(t.st.req.KeyTuningActive);

    // The bar moved up (value falling) steps up, down steps down.
    Ctl& bar = t.st.form1.VScroll1;
    t.st.rig.TuningFrequency = 14500000;
    // Both start equal, because the direction comes from comparing the bar with its last value.
    t.st.main.LastVScrollValue = bar.value = 500;
    bar.value = 499;
    VScroll1_Change(t.app);
    EXPECT_EQ(t.st.rig.TuningFrequency, 14500002);
    EXPECT_TRUE(t.st.main.VScrollTuning);
    EXPECT_EQ(t.st.main.LastVScrollValue, 499);
    // The bar moves by two, from 499 to 501, yet the frequency falls by one step of 2: only the
    // direction counts, not the distance.
    bar.value = 501;
    VScroll1_Change(t.app);
    EXPECT_EQ(t.st.rig.TuningFrequency, 14500000);
    // At an end it goes back to the middle.
    bar.value = bar.max;
    VScroll1_Change(t.app);
    EXPECT_EQ(bar.value, (bar.min + bar.max) / 2);
    // The remembered value has to follow the bar to the middle, or the next movement would be
    // compared with the old end and could step the wrong way.
    EXPECT_EQ(t.st.main.LastVScrollValue, bar.value);
}

TEST(GoToFrequency, AModeLetterSendsModeAndShiftWithoutOneOnlyTheFrequency)
{
    SimRig r(RigModelId::FT817);
    TuneTarget& tt = r.st.tune;
    tt.TargetCTCSS = QStringLiteral("8");
    tt.TargetEnc = QStringLiteral("1");
    tt.TargetShift = QStringLiteral("-");
    // These last-sent values equal what the go-to resets the target to, tone 000 and shift 0, so
    // neither tone nor shift bytes join the exchange below.
    tt.LastToneKey = QStringLiteral("000");
    tt.LastShiftSent = QStringLiteral("0");
    r.st.form1.txtShowLargeGoTo.caption = QStringLiteral("145.5f");
    GoTo(r, QStringLiteral(" 145.5f "));
    EXPECT_FALSE(r.st.req.PendingGoTo);
    // Mode goes out before frequency. Command 07 with 08 selects FM, then command 01 carries the
    // digits 14 55 00 00, which is 145.50000 MHz.
    EXPECT_EQ(r.Wire(), (QStringList{"08 00 00 00 07", "< 00", "14 55 00 00 01", "< 00"}));
    EXPECT_EQ(tt.TargetFreq, 14550000);
    EXPECT_EQ(tt.TargetMode, "FM");
    // Read in order: shift "0", offset "600", then "0" each for CTCSS, encode and decode. The
    // values set at the start are gone.
    EXPECT_EQ(tt.TargetShift + tt.TargetOffset + tt.TargetCTCSS + tt.TargetEnc + tt.TargetDec, "0600000");
    EXPECT_EQ(r.st.form1.txtVfoA.caption, "145.500.00");
    EXPECT_EQ(r.st.rig.FrequencyDisplayText, "145.500.00");
    EXPECT_TRUE(r.st.form1.txtShowLargeGoTo.caption.isEmpty());

    r.ClearWire();
    // Without a decimal point 7050 is taken as kHz, so 7.050 MHz goes out as 00 70 50 00. No mode
    // bytes are sent and the target mode stays FM, but the offset changes from 600 to 100.
    GoTo(r, QStringLiteral("7050"));
    EXPECT_EQ(r.Wire(), (QStringList{"00 70 50 00 01", "< 00"}));
    EXPECT_EQ(tt.TargetOffset, "100");
    EXPECT_EQ(tt.TargetMode, "FM");
}

TEST(GoToFrequency, TheScrollBarsGoToKeepsShiftOffsetAndTone)
{
    SimRig r(RigModelId::FT817);
    TuneTarget& tt = r.st.tune;
    tt.TargetShift = QStringLiteral("-");
    tt.TargetOffset = QStringLiteral("1600");
    tt.TargetCTCSS = QStringLiteral("8");
    tt.LastToneKey = QStringLiteral("800");
    // This flag makes the go-to keep the target's shift, offset and tone where typed text would
    // reset them. It serves one go-to and is cleared by it, so the next typed frequency resets
    // them again.
    r.st.main.VScrollTuning = true;
    GoTo(r, QStringLiteral("145.60000"));
    EXPECT_EQ(tt.TargetShift + tt.TargetOffset + tt.TargetCTCSS, "-16008");
    EXPECT_FALSE(r.st.main.VScrollTuning);
    EXPECT_EQ(r.sim->freq, 14560000);
}

TEST(GoToFrequency, WhatTheRigCannotTakeIsRefusedWithItsMessage)
{
    struct Case {
        const char* text;
        QStringList boxes;
    };
    const QString range = QStringLiteral("Invalid frequency: ") + kOutOfRange;
    // Text that reads as a number fails on range, other text as not numeric. The eleven-digit
    // value fails conversion first and then the range check, so it brings two boxes. Spaces around
    // the text are accepted elsewhere, but one inside it is not.
    const Case cases[] = {
        {"0", {range}},
        {".0", {range}},
        {"-145.5", {range}},
        {"200.0", {range}},
        {"99999999999", {"TARVIK: Error converting from string 99999999999", range}},
        {"145.5x", {"Invalid number: " + kNotNumeric}},
        {"1,45.5", {"Invalid number: " + kNotNumeric}},
        {"145 .5", {"Invalid number: " + kNotNumeric}},
    };
    for (const Case& c : cases) {
        SimRig r(RigModelId::FT817);
        const int focus = r.st.form1.txtGoToFreq.focusSerial;
        GoTo(r, QString::fromLatin1(c.text));
        EXPECT_EQ(Boxes(r.t.prompter), c.boxes) << c.text;
        EXPECT_TRUE(r.Wire().isEmpty()) << c.text;
        // The serial counts focus requests: the box gets the focus back exactly once, however many
        // messages were shown.
        EXPECT_EQ(r.st.form1.txtGoToFreq.focusSerial, focus + 1) << c.text;
        EXPECT_EQ(r.t.prompter.boxes.last().icon, MsgIcon::Exclamation) << c.text;
    }
}

TEST(GoToFrequency, DroppedWhileOffOrBusy)
{
    struct Case {
        bool on, transmitting, scanning, sweeping, paused;
        bool tunes;
    };
    // A sweep blocks tuning only while it is not paused, as the fourth and fifth rows show.
    const Case cases[] = {
        {false, false, false, false, false, false}, {true, true, false, false, false, false},
        {true, false, true, false, false, false},   {true, false, false, true, false, false},
        {true, false, false, true, true, true},     {true, false, false, false, false, true}};
    for (const Case& c : cases) {
        SimRig r(RigModelId::FT817);
        r.st.form1.chkOnOff.value = c.on ? 1 : 0;
        r.st.req.Transmitting = c.transmitting;
        r.st.req.Scanning = c.scanning;
        r.st.req.SpectrumRunning = c.sweeping;
        r.st.req.SpectrumPaused = c.paused;
        r.st.req.KeyTuningActive = true;
        GoTo(r, QStringLiteral("145.5"));
        // The request is cleared even when nothing was sent; kept, it would tune the radio later,
        // once it was free again.
        EXPECT_FALSE(r.st.req.PendingGoTo);
        EXPECT_FALSE(r.st.req.KeyTuningActive);
        EXPECT_EQ(!r.Wire().isEmpty(), c.tunes);
    }
}

TEST(GoToKeys, EnterRequestsAGoToUnlessBusy)
{
    TestApp t;
    // The return value is the key passed on to the box. Ordinary keys come back unchanged, and 0
    // swallows an Enter that was acted on.
    EXPECT_EQ(txtGoToFreq_KeyPress(t.app, 'f'), 'f');
    EXPECT_FALSE(t.st.req.PendingGoTo);
    EXPECT_EQ(txtGoToFreq_KeyPress(t.app, kKeyEnter), 0);
    EXPECT_TRUE(t.st.req.PendingGoTo);

    t.st.req.PendingGoTo = false;
    t.st.form1.txtShowLargeGoTo.caption = QStringLiteral("433.5f");
    t.st.req.Scanning = true;
    // While a scan runs, Enter comes back unhandled and no request is made.
    EXPECT_EQ(txtShowLargeGoTo_KeyPress(t.app, kKeyEnter), kKeyEnter);
    EXPECT_FALSE(t.st.req.PendingGoTo);
    t.st.req.Scanning = false;
    EXPECT_EQ(txtShowLargeGoTo_KeyPress(t.app, kKeyEnter), 0);
    // The text is copied across because GoToFrequency reads txtGoToFreq and not the large box.
    EXPECT_EQ(t.st.form1.txtGoToFreq.caption, "433.5f");
    EXPECT_TRUE(t.st.req.PendingGoTo);

    t.st.req.PendingGoTo = false;
    lblMemoryMT_Click(t.app);
    // With an empty memory frequency the click requests nothing.
    EXPECT_FALSE(t.st.req.PendingGoTo);
    t.st.form1.txtMemoryFreq.caption = QStringLiteral("145.50000");
    lblMemoryMT_Click(t.app);
    EXPECT_EQ(t.st.form1.txtGoToFreq.caption, "145.50000");
    EXPECT_TRUE(t.st.req.PendingGoTo);

    const int selected = t.st.form1.txtGoToFreq.selectSerial;
    txtShowLargeGoTo_Click(t.app);
    EXPECT_EQ(t.st.form1.txtGoToFreq.selectSerial, selected + 1);

    cmdMhzPlus_Click(t.app);
    cmdMhzMinus_Click(t.app);
    EXPECT_TRUE(t.st.req.MhzPlusRequested && t.st.req.MhzMinusRequested);
}

TEST(TransverterBase, StoredOnlyWhenItConverts)
{
    TestApp t;
    t.st.cfg.XvtrBaseFreq = 4000000;
    Ctl& box = t.st.form1.txtXvtrBase;
    txtXvtrBase_GotFocus(t.app);
    ASSERT_TRUE(t.st.rig.XvtrBaseEditing);

    box.caption = QStringLiteral("116.");
    // A point with no digits after it fails conversion. The old base stays, nothing is stored, and
    // the box keeps the focus and its editing state for another try.
    ValidateXvtrBase(t.app);
    EXPECT_EQ(Boxes(t.prompter), QStringList{"TARVIK: Error converting from string 116."});
    EXPECT_EQ(t.st.cfg.XvtrBaseFreq, 4000000);
    // The default "none" coming back proves that no value was written.
    EXPECT_TRUE(t.store.Read(t.st.app.AppName, "Settings", "XvtrBaseFreq", "none") == "none");
    EXPECT_TRUE(t.st.rig.XvtrBaseEditing);
    EXPECT_EQ(box.focusSerial, 1);

    box.caption = QStringLiteral("11b");
    ValidateXvtrBase(t.app);
    EXPECT_EQ(t.prompter.boxes.last().text,
              "You have entered a non numeric value for the Transverter Base frequency - please retry");
    EXPECT_EQ(t.prompter.boxes.last().title, "Invalid number");
    EXPECT_TRUE(t.st.rig.XvtrBaseEditing);

    box.caption = QStringLiteral("116.0");
    // Enter validates and stores in one go: 116.0 MHz becomes 11600000 units, and editing ends.
    EXPECT_EQ(txtXvtrBase_KeyPress(t.app, kKeyEnter), 0);
    EXPECT_EQ(t.st.cfg.XvtrBaseFreq, 11600000);
    EXPECT_EQ(t.store.Read(t.st.app.AppName, "Settings", "XvtrBaseFreq", ""), "11600000");
    EXPECT_FALSE(t.st.rig.XvtrBaseEditing);

    // Empty: the base is 0 for now, the stored one stays for the next start.
    txtXvtrBase_GotFocus(t.app);
    box.caption.clear();
    txtXvtrBase_Validate(t.app);
    EXPECT_EQ(t.st.cfg.XvtrBaseFreq, 0);
    EXPECT_EQ(t.store.Read(t.st.app.AppName, "Settings", "XvtrBaseFreq", ""), "11600000");
    EXPECT_FALSE(t.st.rig.XvtrBaseEditing);
}

TEST(OffsetKhzText, TheDefaultOffsetsInWholeKhz)
{
    TestApp t;
    // The offsets come in as MHz text and go out as whole kHz without leading zeros, so ".60000"
    // gives "600".
    for (auto [mhz, khz] :
         {std::pair{".60000", "600"}, {"5.00000", "5000"}, {".00000", "0"}, {"1.00000", "1000"}})
        EXPECT_EQ(OffsetKhzText(t.app, QString::fromLatin1(mhz)), khz) << mhz;
    // The separator is read from the application state, so ",10000" is also 0.1 MHz and gives
    // "100".
    t.st.app.DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(OffsetKhzText(t.app, QStringLiteral(",10000")), "100");
}
