/*
 * Checks how a tune goes out to the radio models: which mode, frequency and tone frames are sent,
 * in what order, and what the memos and the display hold afterwards. The Tune helper wraps a
 * SimRig whose memos are set so that only the frames under test appear. SetFreqAndMode sends a
 * mode only when it differs from LastModeSent and a tone only when LastToneKey calls for it, so
 * the tests steer it by writing those memos first. SetFrequency sends no mode. Handlers hooked
 * into the message pump change the target halfway to show that a running tune keeps its own
 * frequency.
 */
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"
#include "rig/TuneCommands.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A connected radio with the tone memo matching the target, so that only the
// tune itself goes out.
struct Tune {
    explicit Tune(RigModelId model) : r(model)
    {
        // The key is tone index, encoder and decoder written one after the other, so "000" is the
        // state with no tone. A different key would add tone frames to the traffic.
        r.st.tune.LastToneKey = QStringLiteral("000");
        r.st.rig.CurrentVfoLetter = QStringLiteral("A");
    }
    // The target fields themselves are passed on, not copies made here, so the tests can read the
    // mapped mode name back from TargetMode and change TargetFreq in mid-tune.
    QStringList Go(Frequency f, const QString& mode)
    {
        r.st.tune.TargetFreq = f;
        r.st.tune.TargetMode = mode;
        SetFreqAndMode(r.app, r.st.tune.TargetFreq, r.st.tune.TargetMode);
        // The FT-450 speaks text commands and the others send bytes, so its traffic is read as
        // text.
        return r.st.rig.RigType == QLatin1String("FT450") ? r.Text() : r.Wire();
    }
    SimRig r;
};

}  // namespace

TEST(SetFreqAndMode, ATuneWithAModeChangeOnEveryModel)
{
    // The mapped column is the name the model uses for the requested mode, and simLog is what the
    // simulated radio made of the frames. Comparing both shows that the bytes are not only as
    // listed but also understood.
    struct Case {
        RigModelId model;
        Frequency f;
        const char* mode;
        const char* mapped;
        QStringList wire;
        const char* simLog;
    };
    // Frequencies are in steps of 10 Hz and each family packs them differently. 14557500 goes out
    // as the digits 14 55 75 00. The FT-920 group gets the digit pairs backwards, 01425000 as 00
    // 50 42 01. The FT-450 gets hertz, 14250000, and the VR-5000 a binary number, 00 DE 21 3C for
    // 14557500. The mode goes first throughout.
    const Case cases[] = {
        {RigModelId::FT817,
         14557500,
         "FMN",
         "FM",
         {"08 00 00 00 07", "< 00", "14 55 75 00 01", "< 00"},
         "mode 08|freq 14557500"},
        {RigModelId::FT857,
         14557500,
         "FMN",
         "FMN",
         {"88 00 00 00 07", "< 00", "14 55 75 00 01", "< 00"},
         "mode 88|freq 14557500"},
        {RigModelId::FT897D,
         710000,
         "DIG",
         "DIG",
         {"0A 00 00 00 07", "< 00", "00 71 00 00 01", "< 00"},
         "mode 0A|freq 710000"},
        {RigModelId::FT847,
         1402000,
         "CWN",
         "CWN",
         {"82 00 00 00 07", "01 40 20 00 01"},
         "mode 82|freq 1402000"},
        {RigModelId::FT450, 1425000, "DIG", "RTYL", {"MD06;", "FA14250000;"}, "mode 6|freq A 1425000"},
        {RigModelId::FT920,
         1425000,
         "AMS",
         "AM",
         {"00 00 00 04 0C", "00 50 42 01 0A"},
         "mode 04|freq A 1425000"},
        {RigModelId::FT1000MP,
         1425000,
         "AMS",
         "AMS",
         {"00 00 00 05 0C", "00 50 42 01 0A"},
         "mode 05|freq A 1425000"},
        {RigModelId::FRG100,
         1425000,
         "FM",
         "FM",
         {"00 00 00 06 0C", "00 50 42 01 0A"},
         "mode 06|freq A 1425000"},
        {RigModelId::VR5000,
         14557500,
         "FM",
         "FMN",
         {"88 14 00 00 07", "00 DE 21 3C 01"},
         "mode main 88 step 14|freq main 14557500"},
        {RigModelId::NotSet, 14557500, "FM", "", {}, ""},
    };
    for (const Case& c : cases) {
        Tune t(c.model);
        // No row asks for USB, so the mode differs from the memo and has to be sent.
        t.r.st.tune.LastModeSent = QStringLiteral("USB");
        EXPECT_EQ(t.Go(c.f, QString::fromLatin1(c.mode)), c.wire) << ModelOf(c.model).name;
        EXPECT_EQ(t.r.st.tune.TargetMode, c.mapped);
        // The memo holds the mapped name and not the requested one: on the FT-817 a request for
        // FMN leaves FM here.
        EXPECT_EQ(t.r.st.tune.LastModeSent, c.mapped);
        EXPECT_EQ(t.r.st.form1.txtMode.caption, c.mapped);
        if (t.r.sim) {
            EXPECT_EQ(t.r.sim->log.join(QLatin1Char('|')), c.simLog) << ModelOf(c.model).name;
        }
        EXPECT_FALSE(t.r.st.link.CommError);
    }
}

TEST(SetFreqAndMode, ATuneInTheModeLastSentSendsTheFrequencyOnly)
{
    struct Case {
        RigModelId model;
        bool vfoA;
        Frequency f;
        const char* mode;
        QStringList wire;
    };
    // With VFO B selected the FT-920 and FT-1000MP use 8A in place of 0A, and the VR-5000 31 in
    // place of 01. The FRG-100 row has B selected too but keeps 0A.
    const Case cases[] = {
        {RigModelId::FT817ND, true, 43312500, "FM", {"43 31 25 00 01", "< 00"}},
        {RigModelId::FT847, true, 43312500, "FM", {"43 31 25 00 01"}},
        {RigModelId::FT450, true, 1425000, "FM", {"FA14250000;"}},
        {RigModelId::FT920, false, 1425000, "FM", {"00 50 42 01 8A"}},
        {RigModelId::FT1000MP, false, 1425000, "FM", {"00 50 42 01 8A"}},
        {RigModelId::FRG100, false, 1425000, "FM", {"00 50 42 01 0A"}},
        {RigModelId::VR5000, false, 43300000, "FMN", {"02 94 B4 A0 31"}},
    };
    for (const Case& c : cases) {
        Tune t(c.model);
        // The frames follow this flag and not CurrentVfoLetter, which Tune has set to A.
        t.r.st.rig.VfoASelected = c.vfoA;
        t.r.st.tune.LastModeSent = QString::fromLatin1(c.mode);
        EXPECT_EQ(t.Go(c.f, QString::fromLatin1(c.mode)), c.wire) << ModelOf(c.model).name;
        EXPECT_EQ(t.r.st.form1.txtMode.caption, c.mode) << ModelOf(c.model).name;
    }
}

TEST(SetFreqAndMode, Vr5000SubReceiverKeepsItsChannelAndStoresTheLastFrequency)
{
    Tune t(RigModelId::VR5000);
    t.r.st.rig.VfoASelected = false;
    t.r.st.tune.LastModeSent = QStringLiteral("USB");
    // Both frames have to go to the sub receiver: they end in 37 and 31, where the main receiver
    // has 07 and 01. A mode sent to one and a frequency to the other would mistune both.
    EXPECT_EQ(t.Go(14557500, QStringLiteral("FM")), (QStringList{"88 14 00 00 37", "00 DE 21 3C 31"}));
    EXPECT_EQ(t.r.st.rig.VfoBMode, "FMN");
    EXPECT_EQ(t.r.st.rig.VfoBFreq, 14557500);
    EXPECT_EQ(t.r.st.rig.CurrentModeName, "FMN");
    // In steps of 10 Hz this is 12.5 kHz, so the mouse step follows the mode that was just set.
    EXPECT_EQ(t.r.st.cfg.MouseTuningStep, 1250);
    EXPECT_EQ(t.r.st.form1.txtVfoA.caption, "145.575.00");
    EXPECT_EQ(t.r.st.rig.FrequencyDisplayText, "145.575.00");
    EXPECT_EQ(t.r.st.cfg.VR5000LastFreqMode, "145.57500f");
    // The list is compared whole: one tune makes exactly one write to the settings.
    EXPECT_EQ(t.r.t.store.writes, QStringList{"TARVIK/Settings/VR5000LastFreqMode=145.57500f"});
    EXPECT_EQ(t.r.t.up.calls, QStringList{"ShowVR5000StepPanel"});
    EXPECT_EQ(t.r.Sim<Vr5000Sim>().freqB, 14557500);
    EXPECT_EQ(t.r.Sim<Vr5000Sim>().stepB, 20);
}

TEST(SetFreqAndMode, ToneCommandsGoBeforeOrAfterTheFrequencyByTheLastKey)
{
    struct Case {
        const char* lastKey;
        const char* ctcss;
        const char* enc;
        const char* dec;
        QStringList wire;
        const char* keyAfter;
        const char* ctcssAfter;
    };
    const QString freq = QStringLiteral("14 50 00 00 01");
    // From key "000" the tone goes out before the frequency, from the other keys after it. An
    // unchanged key, "510" to "510", sends no tone at all. In the third row the key becomes "500"
    // because it is made up before tone off zeroes the index.
    const Case cases[] = {
        {"000",
         "5",
         "1",
         "0",
         {"07 97 00 00 0B", "< 00", "4A 97 00 00 0A", "< 00", freq, "< 00"},
         "510",
         "5"},
        {"501",
         "5",
         "1",
         "0",
         {freq, "< 00", "07 97 00 00 0B", "< 00", "4A 97 00 00 0A", "< 00"},
         "510",
         "5"},
        {"510", "5", "0", "0", {freq, "< 00", "8A 00 00 00 0A", "< 00"}, "500", "0"},
        // Tone off zeroed the fields: the next tune sends it once more.
        {"500", "0", "0", "0", {freq, "< 00", "8A 00 00 00 0A", "< 00"}, "000", "0"},
        {"510", "5", "1", "0", {freq, "< 00"}, "510", "5"},
    };
    for (const Case& c : cases) {
        Tune t(RigModelId::FT817);
        t.r.st.tune.LastModeSent = QStringLiteral("FM");
        t.r.st.tune.LastToneKey = QString::fromLatin1(c.lastKey);
        t.r.st.tune.TargetCTCSS = QString::fromLatin1(c.ctcss);
        t.r.st.tune.TargetEnc = QString::fromLatin1(c.enc);
        t.r.st.tune.TargetDec = QString::fromLatin1(c.dec);
        EXPECT_EQ(t.Go(14500000, QStringLiteral("FM")), c.wire) << c.lastKey;
        EXPECT_EQ(t.r.st.tune.LastToneKey, c.keyAfter) << c.lastKey;
        EXPECT_EQ(t.r.st.tune.TargetCTCSS, c.ctcssAfter) << c.lastKey;
    }
}

TEST(SetFreqAndMode, ARefusedFrequencyStillSendsTheModeAndATonePutBeforeIt)
{
    Tune t(RigModelId::FT817);
    t.r.st.tune.LastModeSent = QStringLiteral("USB");
    t.r.st.tune.TargetCTCSS = QStringLiteral("8");
    t.r.st.tune.TargetEnc = QStringLiteral("1");
    // 200 MHz is outside the FT-817's range, so only the frequency frame is missing. The tone is
    // there because the last key was "000", which puts it ahead of the frequency.
    EXPECT_EQ(t.Go(20000000, QStringLiteral("FM")),
              (QStringList{"08 00 00 00 07", "< 00", "08 85 00 00 0B", "< 00", "4A 85 00 00 0A", "< 00"}));
    EXPECT_TRUE(t.r.st.rig.FreqOutOfRange);
    // The current frequency stays at 7 MHz and doesn't take the refused 200 MHz, although mode and
    // tone are recorded as sent.
    EXPECT_EQ(t.r.st.rig.CurrentFrequency, 700000);
    EXPECT_EQ(t.r.st.form1.txtMode.caption, "FM");
    EXPECT_EQ(t.r.st.tune.LastToneKey, "810");
}

TEST(SetFreqAndMode, NoZeroHertzFrameReachesTheRadio)
{
    Tune t(RigModelId::FT817);
    t.r.st.tune.LastModeSent = QStringLiteral("FM");
    // The mode matches its memo and the tone key is "000", so the frequency is all that could have
    // been sent. A refused 0 leaves the traffic empty.
    EXPECT_TRUE(t.Go(0, QStringLiteral("FM")).isEmpty());
    EXPECT_TRUE(t.r.st.rig.FreqOutOfRange);

    // The FT-450's 1 MHz minus step from 1 MHz lands on 0: refused, display unchanged.
    Tune ft450(RigModelId::FT450);
    ft450.r.st.form1.txtVfoA.caption = QStringLiteral("1.000.00");
    Frequency target = 100000 - 100000;
    SetFrequency(ft450.r.app, target);
    EXPECT_TRUE(ft450.r.Text().isEmpty());
    EXPECT_EQ(ft450.r.st.form1.txtVfoA.caption, "1.000.00");
}

TEST(SetFreqAndMode, AHandlerThatRetargetsDuringAPauseWaitsForTheNextRequest)
{
    Tune t(RigModelId::FT817);
    t.r.st.tune.LastModeSent = QStringLiteral("USB");
    // The handler runs while the tune pauses between frames, as a user action could. It writes the
    // very field that was passed to SetFreqAndMode.
    t.r.t.pump.AtPass(1, [&t] {
        t.r.st.tune.TargetFreq = 43300000;
        t.r.st.tune.PendingTune = true;
    });
    // The second frame still carries 14557500. Reading the field again after the pause would send
    // 43 30 00 00 instead.
    EXPECT_EQ(t.Go(14557500, QStringLiteral("FM")),
              (QStringList{"08 00 00 00 07", "< 00", "14 55 75 00 01", "< 00"}));
    // The request made during the pause has to survive the end of the running tune, or the new
    // frequency would be lost.
    EXPECT_TRUE(t.r.st.tune.PendingTune);
    EXPECT_EQ(t.r.st.tune.TargetFreq, 43300000);
    EXPECT_EQ(t.r.st.rig.CurrentFrequency, 14557500);
}

TEST(SetFreqAndMode, TheFt847SplitRetuneKeysOnTheFrequencyItWasGiven)
{
    Tune t(RigModelId::FT847);
    t.r.st.form1.chkSplit.value = 1;
    // A memo other than FM adds a mode frame and so a pause before the frequency, which is where
    // the handler steps in.
    t.r.st.tune.LastModeSent = QStringLiteral("USB");
    t.r.st.tune.SplitTxFreq = 14590000;
    t.r.st.tune.SplitTxMode = QStringLiteral("FM");
    t.r.t.pump.AtPass(1, [&t] {
        t.r.st.tune.TargetFreq = 43300000;
        t.r.st.tune.PendingTune = true;
    });
    PttOn(t.r.app);
    // The switching frame must carry the split transmit frequency as well. Taken from TargetFreq
    // at that point it would begin with 43 30, and the radio would be keyed on a frequency nobody
    // asked for.
    EXPECT_EQ(t.r.Wire(), (QStringList{"08 00 00 00 07", "14 59 00 00 01", "14 59 00 00 08"}));
    EXPECT_TRUE(t.r.st.req.Transmitting);
    EXPECT_TRUE(t.r.Sim<Ft847Sim>().transmitting);
    EXPECT_EQ(t.r.Sim<Ft847Sim>().freq, 14590000);
}

TEST(SetFreqAndMode, AModeTheModelLacksEmptiesTheBoxAndSendsNoModeFrame)
{
    Tune t(RigModelId::FT817);
    t.r.st.tune.LastModeSent = QStringLiteral("FM");
    // Mode names are case sensitive: "fm" isn't known to the model, yet the frequency still goes
    // out.
    EXPECT_EQ(t.Go(14500000, QStringLiteral("fm")), (QStringList{"14 50 00 00 01", "< 00"}));
    // An empty memo differs from any real mode name, so the next good tune sends its mode even if
    // that is FM again.
    EXPECT_EQ(t.r.st.tune.LastModeSent, "");
    EXPECT_EQ(t.r.st.form1.txtMode.caption, "");
    EXPECT_FALSE(t.r.st.link.CommError);  // no acknowledgement awaited for a frame not sent
}

TEST(SetFrequency, SendsTheFrequencyAloneAndTheToneOnlyOutsideASweep)
{
    Tune t(RigModelId::FT817);
    t.r.st.tune.TargetCTCSS = QStringLiteral("8");
    t.r.st.tune.TargetEnc = QStringLiteral("1");
    t.r.st.req.SpectrumRunning = true;
    Frequency f = 14500000;
    SetFrequency(t.r.app, f);
    EXPECT_EQ(t.r.Wire(), (QStringList{"14 50 00 00 01", "< 00"}));
    // The key stays at the old value during the sweep. Recording the tone here would make the
    // later call take it as already sent.
    EXPECT_EQ(t.r.st.tune.LastToneKey, "000");

    t.r.ClearWire();
    t.r.st.req.SpectrumRunning = false;
    SetFrequency(t.r.app, f);
    // The frequency is sent again although it hasn't changed, as there is no memo for it. The tone
    // comes after it even from key "000", unlike in SetFreqAndMode.
    EXPECT_EQ(t.r.Wire(),
              (QStringList{"14 50 00 00 01", "< 00", "08 85 00 00 0B", "< 00", "4A 85 00 00 0A", "< 00"}));
    EXPECT_EQ(t.r.st.tune.LastToneKey, "810");
    EXPECT_EQ(t.r.st.form1.lblCTCSSFreq.caption, "88.5");
}

TEST(SetFrequency, ToneIndexesAModelLacksCountAsNoTone)
{
    struct Case {
        RigModelId model;
        const char* index;
        const char* dec;
        QStringList tone;
    };
    // Index 49 is the last tone of the FT-817 and FT-857, and 50 is already past the end on the
    // FT-450. A bad index sends tone off although the encoder is on. In the last row both flags
    // are on and the encoder's 4A is used.
    const Case cases[] = {
        {RigModelId::FT817, "-1", "0", {"8A 00 00 00 0A", "< 00"}},
        {RigModelId::FT847, "45", "0", {"8A 00 00 00 0A"}},
        {RigModelId::FT920, "39", "1", {"00 00 00 00 90"}},
        {RigModelId::FT450, "50", "0", {"CT00;"}},
        {RigModelId::FT817, "49", "0", {"25 41 00 00 0B", "< 00", "4A 41 00 00 0A", "< 00"}},
        {RigModelId::FT857, "49", "1", {"25 41 25 41 0B", "< 00", "4A 41 25 41 0A", "< 00"}},
    };
    for (const Case& c : cases) {
        Tune t(c.model);
        t.r.st.tune.TargetCTCSS = QString::fromLatin1(c.index);
        t.r.st.tune.TargetEnc = QStringLiteral("1");
        t.r.st.tune.TargetDec = QString::fromLatin1(c.dec);
        t.r.st.form1.txtMode.caption = QStringLiteral("FM");
        Frequency f = 1425000;
        SetFrequency(t.r.app, f);
        QStringList wire = c.model == RigModelId::FT450 ? t.r.Text() : t.r.Wire();
        // SetFrequency puts the frequency first, so its entries can be cut from the front: one
        // frame, plus the acknowledgement on models that give one.
        const int frequencyEntries = ModelOf(c.model).ack ? 2 : 1;
        wire = wire.mid(frequencyEntries);
        EXPECT_EQ(wire, c.tone) << ModelOf(c.model).name << " " << c.index;
        // The rows with a valid index both use 254.1 Hz, sent as 25 41, so the first byte tells
        // them from the tone-off rows.
        const bool sent = c.tone.first().startsWith(QLatin1String("25"));
        // A bad index is not just skipped: the field is set to "0", so the next tune starts from a
        // state with no tone.
        EXPECT_EQ(t.r.st.tune.TargetCTCSS, sent ? c.index : "0") << c.index;
        EXPECT_EQ(t.r.st.form1.lblCTCSSFreq.caption, sent ? "254.1" : "Freq");
        EXPECT_TRUE(t.r.t.prompter.boxes.isEmpty());
    }
}
