/*
 * Runs the status poll against simulated radios and checks both what goes over the wire and what
 * it leaves in the controls and the program state. A test prepares the simulator's replies or the
 * request flags, calls PerformStatusUpdate, then compares. State carries over from one call to the
 * next, so within a test the order of steps matters, while table-driven loops build a new radio
 * for each case. Tests that raise PollingDelay to 99 keep the queries off the wire, so what
 * remains is the work the poll does without asking the radio.
 */
#include "mainwindow/PollTick.h"
#include "mainwindow/StatusPoll.h"
#include "rig/RuntimeError.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::Ft450Sim;
using test::Ft817Sim;
using test::SimRig;

// Polls on every call, with no S-meter wait.
struct Polled : SimRig {
    explicit Polled(RigModelId model) : SimRig(model)
    {
        // Both waits are zero so that one call of PerformStatusUpdate is one whole poll, with no
        // earlier calls needed to count down to it.
        st.cfg.PollingDelay = 0;
        st.form1.sldSmeterDelay.value = 0;
    }
    // Returns what the program sent, in order: replies are the lines that begin with "<", and they
    // are dropped. Used for the FT-450, whose commands are readable text.
    QStringList Queries() const
    {
        QStringList q;
        for (const QString& line : Text())
            if (!line.startsWith(QLatin1String("<")))
                q << line;
        return q;
    }
};

// The lists are compared whole, so the order of the queries counts as well as their number. The
// VR-5000 is asked one thing, the FRG-100 two, and the FT-857 gets three further reads after the
// usual frequency, flags and signal.
TEST(StatusPoll, EveryModelReadsFrequencyFlagsAndSignal)
{
    const struct {
        RigModelId model;
        QStringList frames;
    } cases[] = {
        {RigModelId::FT817, {"00 00 00 00 03", "00 00 00 00 F7", "00 00 00 00 E7"}},
        {RigModelId::FT847, {"00 00 00 00 03", "00 00 00 00 F7", "00 00 00 00 E7"}},
        {RigModelId::FT1000MP, {"00 00 00 02 10", "00 00 00 01 FA", "00 00 00 00 F7"}},
        {RigModelId::FT920, {"00 00 00 02 10", "00 00 00 01 FA", "00 00 00 00 F7"}},
        {RigModelId::FRG100, {"00 00 00 02 10", "00 00 00 00 F7"}},
        {RigModelId::VR5000, {"00 00 00 00 E7"}},
        {RigModelId::FT857,
         {"00 00 00 00 03", "00 00 00 00 F7", "00 00 00 00 E7", "00 68 00 00 BB", "00 6A 00 00 BB",
          "00 A8 00 00 BB"}},
    };
    for (const auto& c : cases) {
        Polled r(c.model);
        r.sim->freq = 14512340;
        PerformStatusUpdate(r.app);
        // Wire() shows both directions as hex, so the replies are filtered out here as Queries()
        // does for text commands.
        QStringList frames;
        for (const QString& w : r.Wire())
            if (!w.startsWith(QLatin1Char('<')))
                frames << w;
        EXPECT_EQ(frames, c.frames) << static_cast<int>(c.model);
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty());
    }
    Polled r(RigModelId::FT450);
    PerformStatusUpdate(r.app);
    EXPECT_EQ(r.Queries(), (QStringList{"IF;", "TX;", "SM0;", "BY;", "AC;", "RA0;", "PA0;", "GT0;", "VS;"}));
    // Without this the second list would begin with the nine queries of the first poll.
    r.ClearWire();
    // Showing the DSP panel adds ten queries after the usual nine. "CO01;" is not among them,
    // because it is asked only while the contour is on.
    r.st.main.DspPanelShown = true;
    PerformStatusUpdate(r.app);
    EXPECT_EQ(r.Queries(),
              (QStringList{"IF;", "TX;", "SM0;", "BY;", "AC;", "RA0;", "PA0;", "GT0;", "VS;", "NB0;", "NR0;",
                           "RL0;", "AG0;", "RG0;", "BP00;", "BP01;", "SH0;", "CO00;", "EX058;"}));
}

// The same bytes can mean different buttons on the two families: 0x20, 0x01, 0x02 light DNF on the
// FT-857 but leave it off on the FT-897, while the other six buttons agree. A change to one
// model's decoding must therefore not be copied blindly to the other.
TEST(StatusPoll, Ft857AndFt897PanelButtonsFollowTheMemory)
{
    // Bytes 0x6A, 0xA8, 0xA9 and the buttons on: processor, NB, DNF, DNR, DBF, fast, lock.
    const struct {
        RigModelId model;
        uint8_t b6a, ba8, ba9;
        const char* on;
    } cases[] = {
        {RigModelId::FT857, 0x20, 0x01, 0x02, "1110011"}, {RigModelId::FT857, 0xC0, 0x0E, 0x00, "0001100"},
        {RigModelId::FT897, 0x20, 0x01, 0x02, "1100011"}, {RigModelId::FT897D, 0x80, 0x1F, 0x00, "0011101"},
        {RigModelId::FT897, 0x40, 0x11, 0x00, "0010010"},
    };
    for (const auto& c : cases) {
        Polled r(c.model);
        auto& sim = r.Sim<Ft817Sim>();
        sim.SetEeprom(0x6A, c.b6a);
        sim.SetEeprom(0xA8, c.ba8);
        sim.SetEeprom(0xA9, c.ba9);
        PerformStatusUpdate(r.app);
        const Form1Controls& f = r.st.form1;
        // The FT-897 and FT-897D share one set of buttons, and the FT-857 has its own. Reading the
        // wrong set would look at controls the poll has not painted for this model.
        const bool ft897 = c.model != RigModelId::FT857;
        const Ctl* b[7] = {&f.cmdFT857Processor, &f.cmdFT857NoiseBlanker, &f.cmdFT857DNF, &f.cmdFT857DNR,
                           &f.cmdFT857DBF,       &f.cmdFT857Fast,         &f.cmdFT857Lock};
        // Same order as the array above, since one index and one expected string serve both.
        const Ctl* b897[7] = {&f.cmdFT897Processor, &f.cmdFT897NoiseBlanker, &f.cmdFT897DNF, &f.cmdFT897DNR,
                              &f.cmdFT897DBF,       &f.cmdFT897Fast,         &f.cmdFT897Lock};
        QString on;
        for (int i = 0; i < 7; ++i) {
            const Ctl& button = ft897 ? *b897[i] : *b[i];
            // A button counts as on only when it is green and bold together. One that is not green
            // must have both properties reset, which the check below makes sure of.
            on += button.back == Colours::Green && button.bold ? '1' : '0';
            if (button.back != Colours::Green) {
                EXPECT_TRUE(button.back == Colours::ButtonFace && !button.bold);
            }
        }
        EXPECT_EQ(on, QString::fromLatin1(c.on)) << int(c.b6a) << " " << int(c.ba8);
    }
}

TEST(StatusPoll, AFailedPanelReadLeavesTheButtons)
{
    Polled r(RigModelId::FT857);
    // Pink is a marker: the poll paints these buttons green or in the plain button colour, so any
    // repaint of this one would show.
    r.st.form1.cmdFT857Lock.back = Colours::Pink;
    // The simulator's own handler is kept by value and called for every other frame, because the
    // assignment below replaces it. Only the read at 0xA8 stays unanswered, so the rest of the
    // poll runs as usual.
    auto answer = r.t.cat.OnWrite;
    r.t.cat.OnWrite = [answer](const QByteArray& b) {
        if (b != QByteArray::fromHex("00A80000BB"))
            answer(b);
    };
    PerformStatusUpdate(r.app);
    EXPECT_EQ(r.st.form1.cmdFT857Lock.back, Colours::Pink);
}

TEST(StatusPoll, Ft450PanelReplies)
{
    Polled r(RigModelId::FT450);
    auto& sim = r.Sim<Ft450Sim>();
    Form1Controls& f = r.st.form1;
    // The values are the parameter text after the command letters. For GT the poll looks at the
    // last digit, so "03" is AGC digit 3.
    sim.features[QStringLiteral("AC")] = QStringLiteral("001");
    sim.features[QStringLiteral("RA")] = QStringLiteral("01");
    sim.features[QStringLiteral("PA")] = QStringLiteral("01");
    sim.features[QStringLiteral("GT")] = QStringLiteral("03");
    sim.onB = true;
    PerformStatusUpdate(r.app);
    EXPECT_EQ(f.lbl450Tuner.back, Colours::Green);
    EXPECT_TRUE(r.st.rig.FT450TunerOn);
    EXPECT_EQ(f.lbl450Att.back, Colours::Green);
    EXPECT_EQ(f.lbl450Ipo.back, Colours::White);     // "1" is off
    EXPECT_EQ(f.lbl450AGC[2].back, Colours::Green);  // "3" lights "AGC Slow"
    EXPECT_EQ(f.lbl450AGC[3].back, Colours::White);
    EXPECT_EQ(f.lblRigMode.caption, QStringLiteral("VFO B"));
    EXPECT_FALSE(r.st.rig.VfoASelected);
    EXPECT_EQ(r.st.rig.CurrentVfoLetter, QStringLiteral("B"));

    // The same AGC digit repaints nothing; another one repaints all four.
    f.lbl450AGC[0].back = Colours::Pink;
    PerformStatusUpdate(r.app);
    EXPECT_EQ(f.lbl450AGC[0].back, Colours::Pink);
    // replyTo overrides the answer to one exact query and leaves the others to the simulator.
    // Digit 5 differs from the 3 seen before, so all four labels are painted and the pink marker
    // turns white.
    sim.replyTo.insert(QStringLiteral("GT0;"), QStringLiteral("GT05;"));
    PerformStatusUpdate(r.app);
    EXPECT_EQ(f.lbl450AGC[0].back, Colours::White);
    EXPECT_EQ(f.lbl450AGC[3].back, Colours::Green);  // any other digit: "AGC Auto"
}

TEST(StatusPoll, Ft450DspPanelReplies)
{
    Polled r(RigModelId::FT450);
    auto& sim = r.Sim<Ft450Sim>();
    Frm450DspControls& d = r.st.tools.frm450DSP;
    r.st.main.DspPanelShown = true;
    sim.features[QStringLiteral("NB")] = QStringLiteral("01");
    // The leading digit is not part of the value: "011" puts the slider at 11, and "0200" for AG
    // puts it at 200.
    sim.features[QStringLiteral("RL")] = QStringLiteral("011");
    sim.features[QStringLiteral("AG")] = QStringLiteral("0200");
    sim.features[QStringLiteral("BP00")] = QStringLiteral("001");
    sim.features[QStringLiteral("BP01")] = QStringLiteral("120");
    // The middle digit gives the slider position, so "031" means 3.
    sim.features[QStringLiteral("SH")] = QStringLiteral("031");
    sim.features[QStringLiteral("CO00")] = QStringLiteral("01");
    sim.features[QStringLiteral("CO01")] = QStringLiteral("20");
    sim.features[QStringLiteral("EX")] = QStringLiteral("0581");
    PerformStatusUpdate(r.app);
    EXPECT_EQ(d.lbl450NoiseBlanker.back, Colours::Green);
    EXPECT_EQ(d.lbl450NoiseReduction.back, Colours::White);
    EXPECT_EQ(d.sldNoiseReduction.value, 11);
    EXPECT_EQ(d.sldAFGain.value, 200);
    EXPECT_EQ(d.sldRFGain.value, 255);
    EXPECT_EQ(d.lbl450Notch.back, Colours::Green);
    EXPECT_EQ(d.sldNotch.value, 120);
    EXPECT_EQ(d.sldFilter.value, 3);
    // Walking all five positions shows that index 4 is lit and also that no other label stayed
    // green. Index 0 is a title, which is green while the contour is on, so it is checked apart.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(d.lblContour[i].back, i == 4 ? Colours::Green : Colours::White) << i;
        EXPECT_EQ(d.lblContourFreq[i].back, i == 4 ? Colours::Green : Colours::White) << i;
    }
    EXPECT_EQ(d.lblContour[0].back, Colours::Green);
    EXPECT_EQ(d.lblSqlRFGain.caption, QStringLiteral("RF Gain"));

    // Contour off: every frequency label and both titles white, and "CO01;" is not asked.
    sim.features[QStringLiteral("CO00")] = QStringLiteral("00");
    // The slider still stands at 3 from the first poll, and that is the value expected afterwards.
    sim.features[QStringLiteral("SH")] = QStringLiteral("008");  // no slider position: left alone
    r.ClearWire();
    PerformStatusUpdate(r.app);
    EXPECT_EQ(d.lblContour[3].back, Colours::Green);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(d.lblContourFreq[i].back, Colours::White) << i;
    EXPECT_EQ(d.lblContour[0].back, Colours::White);
    EXPECT_FALSE(r.Queries().contains(QStringLiteral("CO01;")));
    EXPECT_EQ(d.sldFilter.value, 3);

    // A slider held or its own request waiting: not asked, or asked and not applied.
    r.st.tools.DspSliderDragging = true;
    // The earlier polls did ask these queries, so the record has to be emptied before their
    // absence means anything.
    r.ClearWire();
    PerformStatusUpdate(r.app);
    for (const char* q : {"RL0;", "AG0;", "RG0;", "BP01;", "SH0;"})
        EXPECT_FALSE(r.Queries().contains(QLatin1String(q))) << q;
    r.st.tools.DspSliderDragging = false;
    // While a new gain waits to be sent, the radio still reports the old one. Applying the 10
    // would pull the slider away from what the user chose, so it stays at 200.
    r.st.req.PendingFT450AfGain = true;
    sim.features[QStringLiteral("AG")] = QStringLiteral("0010");
    PerformStatusUpdate(r.app);
    EXPECT_EQ(d.sldAFGain.value, 200);
}

TEST(StatusPoll, Ft450RepliesWithBadFieldsChangeNothing)
{
    using Control = const Ctl& (*)(const ProgramState&);
    // The controls are reached through functions rather than pointers because each case below
    // builds its own program state.
    const Control tuner = [](const ProgramState& st) -> const Ctl& { return st.form1.lbl450Tuner; };
    const Control nr = [](const ProgramState& st) -> const Ctl& {
        return st.tools.frm450DSP.sldNoiseReduction;
    };
    const Control af = [](const ProgramState& st) -> const Ctl& { return st.tools.frm450DSP.sldAFGain; };
    const Control rf = [](const ProgramState& st) -> const Ctl& { return st.tools.frm450DSP.sldRFGain; };
    const Control notch = [](const ProgramState& st) -> const Ctl& { return st.tools.frm450DSP.sldNotch; };
    const Control agc = [](const ProgramState& st) -> const Ctl& { return st.form1.lbl450AGC[3]; };
    const Control vfo = [](const ProgramState& st) -> const Ctl& { return st.form1.lblRigMode; };
    const Control contour = [](const ProgramState& st) -> const Ctl& {
        return st.tools.frm450DSP.lblContour[3];
    };
    const Control sql = [](const ProgramState& st) -> const Ctl& { return st.tools.frm450DSP.lblSqlRFGain; };
    // Three kinds of bad reply: too short ("AC0;", "BP01;", "GT;", "VS;", "EX05;"), not a number
    // ("RL0xx;", "CO00x;") and out of range ("RL000;" is 0, "AG0999;" is 999, "RG0-12;" is
    // negative).
    const struct {
        const char* query;
        const char* reply;
        Control control;
    } cases[] = {{"AC;", "AC0;", tuner},  {"RL0;", "RL0xx;", nr},  {"RL0;", "RL000;", nr},
                 {"AG0;", "AG0999;", af}, {"RG0;", "RG0-12;", rf}, {"BP01;", "BP01;", notch},
                 {"GT0;", "GT;", agc},    {"VS;", "VS;", vfo},     {"CO00;", "CO00x;", contour},
                 {"EX058;", "EX05;", sql}};
    for (const auto& c : cases) {
        Polled r(RigModelId::FT450);
        r.st.main.DspPanelShown = true;
        r.Sim<Ft450Sim>().replyTo.insert(QString::fromLatin1(c.query), QString::fromLatin1(c.reply));
        // A copy of the control, taken before the poll, so the comparison covers its colour, value
        // and caption at once.
        const Ctl before = c.control(r.st);
        PerformStatusUpdate(r.app);
        EXPECT_TRUE(r.t.prompter.boxes.isEmpty()) << c.reply;
        EXPECT_EQ(c.control(r.st), before) << c.reply;
        // The next query still follows.
        const QStringList queries = r.Queries();
        // "EX058;" ends the DSP list, so finding it last means the bad reply did not cut the poll
        // short.
        EXPECT_EQ(queries.last(), QStringLiteral("EX058;")) << c.reply;
        EXPECT_TRUE(queries.contains(QString::fromLatin1(c.query))) << c.reply;
    }
}

TEST(StatusPoll, ARepeatingFaultIsReportedOnceUntilAPollGoesThrough)
{
    Polled r(RigModelId::FT817);
    // Captured by reference in the hook, so the test can switch the fault off and on between
    // polls.
    bool failing = true;
    // The S-meter's wait is the one pass of events with the link idle in a poll.
    r.t.pump.OnProcessEvents = [&] {
        // The link must be idle, or the error would be raised inside a send or a receive and be
        // reported under another procedure's name, as the next test shows for ReceiveData.
        if (failing && !r.st.link.SendInProgress && !r.st.link.ReceiveInProgress)
            throw RuntimeError(ErrorCode::TypeMismatch);
    };
    for (int i = 0; i < 5; ++i)
        PerformStatusUpdate(r.app);
    const QString message =
        QStringLiteral("Error 13 (Type mismatch) in procedure PerformStatusUpdate of Form Form1");
    EXPECT_EQ(r.t.prompter.Texts(), QStringList{message});
    // A poll that goes through arms the report again: five failing polls give one box, then one
    // clean and one failing poll give the second.
    failing = false;
    PerformStatusUpdate(r.app);
    failing = true;
    PerformStatusUpdate(r.app);
    EXPECT_EQ(r.t.prompter.Texts(), (QStringList{message, message}));
}

TEST(StatusPoll, ReceiveDatasFaultIsAlsoReportedOnceUntilAPollGoesThrough)
{
    Polled r(RigModelId::FT450);
    // The radio leaves "AC;" unanswered, and waiting for it fails.
    r.Sim<Ft450Sim>().replyTo.insert(QStringLiteral("AC;"), QString());
    r.t.pump.OnProcessEvents = [&r] {
        // value() gives an empty item for index -1, so the hook does no harm before the first
        // write. It throws only while "AC;" is the latest command, that is, during the wait for
        // its answer.
        if (r.t.cat.writes.value(r.t.cat.writes.size() - 1) == "AC;")
            throw RuntimeError(ErrorCode::Overflow);
    };
    for (int i = 0; i < 5; ++i)
        PerformStatusUpdate(r.app);
    const QString message =
        QStringLiteral("Error 6 (Overflow) in procedure ReceiveData of Module PelmoraGeneral");
    EXPECT_EQ(r.t.prompter.Texts(), QStringList{message});
    // "RA0;" comes after "AC;" in the poll, so five of them show that the fault ended the one read
    // and not the poll around it.
    EXPECT_EQ(r.Queries().count(QStringLiteral("RA0;")), 5);  // each poll goes on
    // A clean poll, and the fault again.
    r.t.pump.OnProcessEvents = nullptr;
    // Hook and reply are both put back to normal, because the poll that follows has to be free of
    // faults for the report to be armed again.
    r.Sim<Ft450Sim>().replyTo.clear();
    PerformStatusUpdate(r.app);
    r.Sim<Ft450Sim>().replyTo.insert(QStringLiteral("AC;"), QString());
    r.t.pump.OnProcessEvents = [&r] {
        if (r.t.cat.writes.value(r.t.cat.writes.size() - 1) == "AC;")
            throw RuntimeError(ErrorCode::Overflow);
    };
    PerformStatusUpdate(r.app);
    EXPECT_EQ(r.t.prompter.Texts(), (QStringList{message, message}));
}

TEST(StatusPoll, ARefusedMhzStepChangesNoFrequency)
{
    Polled r(RigModelId::FT817);
    // Frequencies count in units of 10 Hz, so this is 154 MHz and a step of 1 MHz is 100000.
    r.sim->freq = 15400000;
    r.st.cfg.PollingDelay = 99;
    r.st.rig.CurrentFrequency = 15400000;
    r.st.rig.TuningFrequency = 15400000;
    r.st.form1.txtVfoA.caption = QStringLiteral("154.000.00");
    // Done twice because a refused step that was still stored would let the frequency creep up by
    // one step per request.
    for (int i = 0; i < 2; ++i) {
        r.st.req.MhzPlusRequested = true;
        PerformStatusUpdate(r.app);
    }
    EXPECT_TRUE(r.Wire().isEmpty());
    EXPECT_EQ(r.st.rig.CurrentFrequency, 15400000);
    EXPECT_EQ(r.st.rig.TuningFrequency, 15400000);
    EXPECT_EQ(r.st.form1.txtVfoA.caption, QStringLiteral("154.000.00"));
    EXPECT_TRUE(r.st.rig.FreqOutOfRange);

    // Both at once: the plus step is refused and the minus step waits for the next call.
    r.st.req.MhzPlusRequested = true;
    r.st.req.MhzMinusRequested = true;
    PerformStatusUpdate(r.app);
    EXPECT_TRUE(r.Wire().isEmpty());
    EXPECT_TRUE(r.st.req.MhzMinusRequested);
    PerformStatusUpdate(r.app);
    // 15400000 less 100000 is 15300000, sent as the digit pairs 15 30 00 00 before the command
    // byte 01.
    EXPECT_EQ(r.Wire(), (QStringList{"15 30 00 00 01", "< 00"}));
    EXPECT_EQ(r.st.rig.CurrentFrequency, 15300000);
    EXPECT_EQ(r.st.form1.txtVfoA.caption, QStringLiteral("153.000.00"));
    EXPECT_EQ(r.st.form1.txtSpectrumFreq.caption, QStringLiteral("153.000.00"));
}

// Each family packs the new frequency its own way. The FT-847 takes decimal digits in order:
// 14600000 is 14 60 00 00. The FT-920 and FT-1000MP take them with the pairs reversed: 01525000
// becomes 00 50 52 01, and the last byte tells VFO A (0A) from B (8A). The VR-5000 takes a binary
// number: 14600000 is 0xDEC740.
TEST(StatusPoll, MhzStepsInEachModelsForm)
{
    const struct {
        RigModelId model;
        bool vfoA;
        Frequency from;
        QStringList wire;
    } cases[] = {
        {RigModelId::FT847, true, 14500000, {"14 60 00 00 01"}},
        {RigModelId::FT920, false, 1425000, {"00 50 52 01 8A"}},
        {RigModelId::FT1000MP, true, 1425000, {"00 50 52 01 0A"}},
        {RigModelId::VR5000, false, 14500000, {"00 DE C7 40 31"}},
    };
    for (const auto& c : cases) {
        Polled r(c.model);
        r.st.cfg.PollingDelay = 99;
        r.st.rig.CurrentFrequency = c.from;
        r.st.rig.VfoASelected = c.vfoA;
        r.st.req.MhzPlusRequested = true;
        PerformStatusUpdate(r.app);
        EXPECT_EQ(r.Wire(), c.wire) << static_cast<int>(c.model);
        // With VFO A not selected, the new frequency has to be stored for VFO B as well.
        if (c.model == RigModelId::VR5000) {
            EXPECT_EQ(r.st.rig.VfoBFreq, 14600000);
        }
    }
    Polled r(RigModelId::FT450);
    r.st.cfg.PollingDelay = 99;
    r.st.rig.CurrentFrequency = 1425000;
    r.st.rig.CurrentVfoLetter = QStringLiteral("A");
    r.st.req.MhzMinusRequested = true;
    PerformStatusUpdate(r.app);
    // The FT-450 is sent hertz in eight digits: 1425000 less 100000 is 1325000, times ten is
    // 13250000.
    EXPECT_EQ(r.Text(), QStringList{"FA13250000;"});
}

TEST(StatusPoll, TheSpectrumSliderStaysWithinTheSweep)
{
    // The slider runs from 0 to 1000 across the sweep. An offset of 5000 in a width of 10000 gives
    // 500. Halves go to the even number: 0.5 becomes 0 and 1.5 becomes 2. Clicks outside the sweep
    // stop at the ends. In the last case the offset times 1000 is about 14.5 billion, too large
    // for 32 bits, and the result must still be 7.
    const struct {
        Frequency click, start, width;
        int slider;
    } cases[] = {{14505000, 14500000, 10000, 500},  {14500005, 14500000, 10000, 0},
                 {14500015, 14500000, 10000, 2},    {14490000, 14500000, 10000, 0},
                 {14530000, 14500000, 10000, 1000}, {14500000, 100, 2000000000, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(SpectrumSliderValue(c.click, c.start, c.width), c.slider) << c.click;
    // A width of zero has no position, so there is no value, and no division by zero either.
    EXPECT_EQ(SpectrumSliderValue(14505000, 14500000, 0), std::nullopt);

    // A click served by the poll while the sweep has no width: tuned, the slider unchanged.
    Polled r(RigModelId::FT817);
    r.st.scan.PendingSpectrumTune = true;
    r.st.scan.SpectrumClickFreq = 14505000;
    r.st.scan.SpectrumWidth = 0;
    // An arbitrary position that the poll would not arrive at by itself.
    r.st.form1.sldFrequency.value = 333;
    EXPECT_NO_THROW(PerformStatusUpdate(r.app));
    EXPECT_EQ(r.st.form1.sldFrequency.value, 333);
    // Only the first frame is checked, because this poll also goes on to query the radio after the
    // tune.
    EXPECT_EQ(r.Wire().value(0), QStringLiteral("14 50 50 00 01"));
    EXPECT_EQ(r.st.form1.txtSpectrumFreq.caption, QStringLiteral("145.050.00"));
    EXPECT_FALSE(r.st.scan.PendingSpectrumTune);
}

TEST(StatusPoll, WithPollingOffTheToneIndicatorsStillFollowTheMode)
{
    Polled r(RigModelId::FT817);
    r.st.cfg.PollingDelay = 99;
    // The indicators are drawn from the wanted tone settings and the mode on display, not from a
    // reply. Tone "8" shows as 88.5, and leaving FM turns the encoder label white though TargetEnc
    // is still "1".
    r.st.tune.TargetEnc = QStringLiteral("1");
    r.st.tune.TargetCTCSS = QStringLiteral("8");
    r.st.form1.txtMode.caption = QStringLiteral("FM");
    PerformStatusUpdate(r.app);
    EXPECT_EQ(r.st.form1.lblEnc.back, Colours::Green);
    EXPECT_EQ(r.st.form1.lblCTCSSFreq.caption, QStringLiteral("88.5"));
    r.st.form1.txtMode.caption = QStringLiteral("USB");
    PerformStatusUpdate(r.app);
    EXPECT_EQ(r.st.form1.lblEnc.back, Colours::White);
    EXPECT_TRUE(r.Wire().isEmpty());
}

}  // namespace
}  // namespace tarvik
