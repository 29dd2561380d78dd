/*
 * Checks the way from a band button to the rig: a click copies the preset into the tune target and
 * raises PendingTune, and ServeTune then plays the poll tick that sends it. Tests with a plain
 * TestApp stop at the request, while those with SimRig compare the frames as well. Presets are
 * edited directly in the band table after LoadBands, because loading would overwrite them. Button
 * indexes start at 0, so index 11 is the twelfth band, 145.575 MHz FM.
 */
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"
#include "rig/TuneCommands.h"
#include "settings/Bands.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// What the poll tick does with the request a band button raised.
void ServeTune(App& app)
{
    // The frequency and mode go first and the repeater shift after them, which is the order of the
    // frames expected below.
    TuneTarget& tt = app.st.tune;
    tt.PendingTune = false;
    SetFreqAndMode(app, tt.TargetFreq, tt.TargetMode);
    SetRepeaterShift(app);
}

}  // namespace

// The click is ignored while the box is off, while the rig is transmitting, sweeping or scanning,
// and for an index past the table. Otherwise it fills the whole target and forgets the shift,
// offset and tone last sent.
TEST(BandButtons, ClickTurnsThePresetIntoTheNextTuneRequest)
{
    TestApp t;
    LoadBands(t.app);
    // The first digit is encode and the second decode, so 10 arrives as TargetEnc 1 and TargetDec
    // 0.
    t.st.bands.BandEncDec[11] = "10";
    t.st.bands.BandCTCSS[11] = "8";
    t.st.bands.BandShift[11] = "-";
    t.st.tune.LastShiftSent = "+";
    // This equals the preset's own offset and must still be forgotten, so that the new tune does
    // not take the offset as already sent.
    t.st.tune.LastOffsetSent = "600";
    t.st.tune.LastToneKey = "810";

    cmdBand_Click(t.app, 11);
    EXPECT_FALSE(t.st.tune.PendingTune) << "the On/Off box is off";

    t.st.form1.chkOnOff.value = 1;
    // One flag is raised per round and lowered again, so a refusal can be traced to that flag.
    for (bool* busy : {&t.st.req.Transmitting, &t.st.req.SpectrumRunning, &t.st.req.Scanning}) {
        *busy = true;
        cmdBand_Click(t.app, 11);
        EXPECT_FALSE(t.st.tune.PendingTune);
        *busy = false;
    }
    // The table has 13 bands, so 12 is the last valid index.
    cmdBand_Click(t.app, 13);
    EXPECT_FALSE(t.st.tune.PendingTune);

    cmdBand_Click(t.app, 11);
    const TuneTarget& tt = t.st.tune;
    EXPECT_TRUE(tt.PendingTune);
    EXPECT_EQ(tt.TargetFreq, 14557500);
    EXPECT_EQ(QStringList({tt.TargetMode, tt.TargetShift, tt.TargetOffset, tt.TargetCTCSS, tt.TargetEnc,
                           tt.TargetDec}),
              QStringList({"FM", "-", "600", "8", "1", "0"}));
    EXPECT_EQ(QStringList({tt.LastShiftSent, tt.LastOffsetSent, tt.LastToneKey}), QStringList({"", "", ""}));
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}

// The target frequency becomes -1 to mark that there is none, and the preset's mode is still taken
// over and requested.
TEST(BandButtons, AFrequencyThatIsNoNumberIsReportedAndTheRestStillTunes)
{
    TestApp t;
    LoadBands(t.app);
    t.st.form1.chkOnOff.value = 1;
    t.st.bands.BandFreq[3] = "Empty";
    cmdBand_Click(t.app, 3);
    EXPECT_EQ(t.prompter.Texts(), QStringList{"Not a numeric number"});
    EXPECT_EQ(t.st.tune.TargetFreq, -1);
    EXPECT_EQ(t.st.tune.TargetMode, "USB");
    EXPECT_TRUE(t.st.tune.PendingTune);
}

// A hand-edited preset with a Plus or Minus shift needs an offset the radio can be
// sent, or the radio keeps its old one under the new shift: a box names the
// band and nothing is tuned. 0 goes out; the other models take no offset.
TEST(BandButtons, AnOffsetThatCannotBeSentIsNamedAndTunesNothing)
{
    struct Case {
        RigModelId model;
        const char* offset;
        QStringList boxes;
        QStringList wire;
    };
    // Keeps the cases that expect no box readable in the table.
    const QStringList none;
    const Case cases[] = {
        {RigModelId::FT817, "-600", {"Band 145: offset -600 is negative - not tuned"}, {}},
        {RigModelId::FT817, "abc", {"Band 145: offset abc is not a number - not tuned"}, {}},
        {RigModelId::FT817, "", {"Band 145: offset is empty - not tuned"}, {}},
        {RigModelId::FT817,
         "0",
         none,
         {"08 00 00 00 07", "< 00", "14 55 75 00 01", "< 00", "8A 00 00 00 0A", "< 00", "09 00 00 00 09",
          "< 00", "00 00 00 00 F9", "< 00"}},
        {RigModelId::FT817,
         "600",
         none,
         {"08 00 00 00 07", "< 00", "14 55 75 00 01", "< 00", "8A 00 00 00 0A", "< 00", "09 00 00 00 09",
          "< 00", "00 06 00 00 F9", "< 00"}},
        // 145.575 MHz is beyond its coverage: the mode and the shift go.
        {RigModelId::FT920, "-600", none, {"00 00 00 06 0C", "00 00 00 01 84"}},
    };
    // The offset text is judged at the click, before PendingTune is raised, so a refused preset
    // reaches neither the tick nor the rig. The FT-817 gets 600 kHz as 00 06 00 00, which is 60000
    // steps of 10 Hz.
    for (const Case& c : cases) {
        SimRig r(c.model);
        LoadBands(r.app);
        ShowBandButtons(r.app);
        r.st.form1.chkOnOff.value = 1;
        r.st.bands.BandShift[11] = "-";
        r.st.bands.BandRepeaterOffset[11] = c.offset;
        r.ClearWire();
        cmdBand_Click(r.app, 11);
        EXPECT_EQ(r.t.prompter.Texts(), c.boxes) << ModelOf(c.model).name << " " << c.offset;
        EXPECT_EQ(r.st.tune.PendingTune, c.boxes.isEmpty()) << c.offset;
        // Served only when requested, as the tick would do; calling it regardless would send a
        // tune that the click had refused.
        if (r.st.tune.PendingTune)
            ServeTune(r.app);
        EXPECT_EQ(r.Wire(), c.wire) << ModelOf(c.model).name << " " << c.offset;
    }
}

// A stored tone position that the model's list does not have switches the tone off.
TEST(BandButtons, AToneOutsideTheModelsListIsSentAsToneOff)
{
    struct Case {
        RigModelId model;
        const char* ctcss;
        const char* encDec;
        QStringList wire;
    };
    // FM, 51.410 MHz, tone off, simplex. Tone off follows the frequency, whereas a tone that is
    // switched on goes out before it, as the last case of this test shows.
    const QStringList ft817Off = {"08 00 00 00 07", "< 00", "05 14 10 00 01", "< 00",
                                  "8A 00 00 00 0A", "< 00", "89 00 00 00 09", "< 00"};
    const QStringList ft847Off = {"08 00 00 00 07", "05 14 10 00 01", "8A 00 00 00 0A", "89 00 00 00 09"};
    const QStringList ft450Off = {"MD04;", "F51410000;", "CT00;", "OS00;"};
    const QStringList ft920Off = {"00 00 00 06 0C", "00 10 14 05 0A", "00 00 00 00 90", "00 00 00 00 84"};
    const Case cases[] = {
        {RigModelId::FT817, "-1", "10", ft817Off}, {RigModelId::FT817, "x", "10", ft817Off},
        {RigModelId::FT847, "45", "01", ft847Off}, {RigModelId::FT847, "-1", "10", ft847Off},
        {RigModelId::FT450, "-1", "10", ft450Off}, {RigModelId::FT450, "50", "01", ft450Off},
        {RigModelId::FT920, "-1", "10", ft920Off}, {RigModelId::FT920, "45", "01", ft920Off},
    };
    for (const Case& c : cases) {
        SimRig r(c.model);
        LoadBands(r.app);
        r.st.bands.BandCTCSS[9] = c.ctcss;
        r.st.bands.BandEncDec[9] = c.encDec;
        r.ClearWire();
        cmdBand_Click(r.app, 9);
        ServeTune(r.app);
        // The FT-450 speaks text commands, so its traffic is compared as text and not as hex
        // bytes.
        const QStringList wire = CurrentRig(r.st.rig).IsFt450() ? r.Text() : r.Wire();
        EXPECT_EQ(wire, c.wire) << ModelOf(c.model).name << " " << c.ctcss;
        // The label must fall back to its neutral caption and not name a tone that was not sent.
        EXPECT_EQ(r.st.form1.lblCTCSSFreq.caption, "Freq");
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
    }

    // Position 45 is a tone of the 50-tone list: 229.1 Hz, tone squelch.
    SimRig r(RigModelId::FT817);
    LoadBands(r.app);
    r.st.bands.BandCTCSS[9] = "45";
    r.st.bands.BandEncDec[9] = "01";
    r.ClearWire();
    cmdBand_Click(r.app, 9);
    ServeTune(r.app);
    // 229.1 Hz travels as the digits 22 91, and 2A selects tone squelch because the flags 01 mean
    // decode without encode.
    EXPECT_EQ(r.Wire(), QStringList({"08 00 00 00 07", "< 00", "22 91 00 00 0B", "< 00", "2A 91 00 00 0A",
                                     "< 00", "05 14 10 00 01", "< 00", "89 00 00 00 09", "< 00"}));
    EXPECT_EQ(r.st.form1.lblCTCSSFreq.caption, "229.1");
}

// The two flags are read by place, so a stored text that is too short leaves the absent one at 0:
// "1" is encode on and decode off.
TEST(BandButtons, MissingToneFlagsReadAsOff)
{
    struct Case {
        const char* stored;
        const char* enc;
        const char* dec;
    };
    for (const Case& c : {Case{"", "0", "0"}, Case{"1", "1", "0"}, Case{"01", "0", "1"}}) {
        TestApp t;
        LoadBands(t.app);
        t.st.form1.chkOnOff.value = 1;
        t.st.bands.BandEncDec[3] = QString::fromLatin1(c.stored);
        cmdBand_Click(t.app, 3);
        EXPECT_EQ(t.st.tune.TargetEnc, c.enc) << c.stored;
        EXPECT_EQ(t.st.tune.TargetDec, c.dec) << c.stored;
        EXPECT_TRUE(t.st.tune.PendingTune);
    }
}
