/*
 * Drives the serial link's send and receive functions against a scripted port and checks what
 * reaches the wire, what stays in the input and which flags are left set. A TestApp bundles the
 * port (cat), the event pump (pump), the clock and the program state (st); a test scripts arrivals
 * by pump pass, makes the call and reads the outcome from st.link and st.form1. Binary exchanges
 * report failure in CommError, while ReceiveData reports it by its return value. The last group
 * puts a simulated radio behind the port in place of the script.
 */
#include "rig/CatLink.h"
#include "rig/ToneShiftPtt.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>
#include <functional>
#include <optional>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Gives a test an open port, a ticked chkOnOff and the counter label at "0". The tick matters:
// with the box off, a time-out leaves the label at "0".
struct LinkFixture : ::testing::Test {
    LinkFixture()
    {
        t.cat.Open();
        t.st.form1.chkOnOff.value = 1;
        t.st.form1.lblTimeoutCount.caption = QStringLiteral("0");
    }
    int Pauses() const { return t.pump.passes; }
    TestApp t;
};

}  // namespace

TEST_F(LinkFixture, SendCommandWaitsAQuarterOfTheDelayOutsideScanningAndAllOfItWhileScanning)
{
    struct Case {
        int delay;
        bool scanning;
        int slept;
    };
    // The wait is a quarter of the slider by integer division, so 250 gives 62 and 3 gives 0,
    // where rounding would have made it 1. A zero wait still appears in the list as one sleep of
    // 0.
    for (const Case& c : {Case{250, false, 62}, Case{250, true, 250}, Case{3, false, 0}, Case{0, false, 0}}) {
        t.pump.sleeps.clear();
        t.cat.writes.clear();
        t.st.form1.sldCMDdelay.value = c.delay;
        t.st.req.Scanning = c.scanning;
        // The fifth byte is a marker: SendCommand overwrites it with the opcode it is given and
        // sends the four before it as they stand.
        t.st.link.CmdBytes = {0x14, 0x50, 0x00, 0x00, 0x99};
        SendCommand(t.app, 0x01);
        EXPECT_EQ(t.pump.sleeps, QList<int>{c.slept}) << c.delay << " " << c.scanning;
        EXPECT_EQ(t.cat.writes, QList<QByteArray>{Bytes({0x14, 0x50, 0x00, 0x00, 0x01})});
        EXPECT_FALSE(t.st.link.SendInProgress);
        EXPECT_FALSE(t.st.link.CommError);
        EXPECT_EQ(t.st.form1.lblTimeoutCount.caption, "0");
    }
}

TEST_F(LinkFixture, SendCommandOnAClosedPortOrOneClosedDuringTheDelaySendsNothing)
{
    t.cat.Close();
    SendCommand(t.app, 0x01);
    EXPECT_TRUE(t.cat.writes.isEmpty());
    EXPECT_EQ(t.pump.passes, 0);

    t.cat.Open();
    // The port is open on entry and shut in the first pause, the command delay. SendCommand
    // therefore has to look at the port again after pausing, and this early way out must clear
    // SendInProgress as well.
    t.pump.AtPass(1, [&] { t.cat.Close(); });
    SendCommand(t.app, 0x01);
    EXPECT_TRUE(t.cat.writes.isEmpty());
    EXPECT_FALSE(t.st.link.SendInProgress);
}

// Bytes waiting before a command belong to no reply: they are thrown away
// whatever "ClearBuffer" says, and the link is out of step. An empty input is
// emptied again only when "ClearBuffer" asks for it.
TEST(SendCommand, ThrowsAwayWhatWaitsAndEmptiesTheInputWithClearBuffer)
{
    for (const char* clearBuffer : {"N", "Y"}) {
        TestApp t;
        t.cat.Open();
        t.st.cfg.ClearBuffer = QLatin1String(clearBuffer);
        SendCommand(t.app, 0x01);
        EXPECT_EQ(t.cat.clearInputCount, clearBuffer == QLatin1String("Y") ? 1 : 0) << clearBuffer;
        EXPECT_FALSE(t.st.link.OutOfStep) << clearBuffer;
        t.cat.Feed(Bytes({0x00, 0x00}));
        SendCommand(t.app, 0x01);
        EXPECT_TRUE(t.cat.input.isEmpty()) << clearBuffer;
        EXPECT_TRUE(t.st.link.OutOfStep) << clearBuffer;
        EXPECT_EQ(Hex(t.cat.AllWritten()), "00 00 00 00 01 00 00 00 00 01") << clearBuffer;
    }
}

TEST_F(LinkFixture, APortThatNeverDrainsIsGivenUpAtTheBound)
{
    t.cat.neverDrains = true;
    int waitedFor = 0;
    // The fake port hands the length of the wait to this callback, which moves the clock on by as
    // much. A total of 500 ms with a last wait of 500 means the bound was waited out once and not
    // retried.
    t.cat.OnDrainWait = [&](int ms) {
        waitedFor = ms;
        t.clock.Advance(ms);
    };
    const uint32_t start = t.clock.now;
    SendCommand(t.app, 0x03);
    EXPECT_EQ(waitedFor, 500);
    EXPECT_EQ(t.clock.now - start, 500u);
    EXPECT_EQ(t.cat.writes.size(), 1);
    EXPECT_EQ(t.cat.pendingOut, 0);  // the unsent output was discarded
    EXPECT_FALSE(t.st.link.SendInProgress);
    EXPECT_TRUE(t.st.link.CommError);
    EXPECT_EQ(t.st.form1.lblTimeoutCount.caption, "1");
    EXPECT_EQ(t.st.form1.lblTimeoutCount.back, Colours::Red);
}

TEST(DrainBound, IsTwentyFrameTimesButAtLeastHalfASecond)
{
    EXPECT_EQ(DrainBound(QStringLiteral("4800,N,8,2")), 500);
    EXPECT_EQ(DrainBound(QStringLiteral("38400,N,8,2")), 500);
    // With 8 data bits, no parity and 2 stop bits a byte takes 11 bits, so a five-byte frame is 55
    // bits and twenty frames are 1100. At 1200 baud that is 916.7 ms, rounded to 917; at 4800 it
    // is about 229 ms and the floor of 500 applies. Text without a readable speed gets the floor
    // too.
    EXPECT_EQ(DrainBound(QStringLiteral("1200,N,8,2")), 917);
    EXPECT_EQ(DrainBound(QStringLiteral("x")), 500);
}

TEST_F(LinkFixture, ReadReplyBytesOutcomes)
{
    struct Case {
        const char* name;
        int n;
        QByteArray before;  // waiting before the read
        int arrivePass;     // pass at which `late` arrives (0: never)
        QByteArray late;
        QByteArray reply;  // ReplyBytes afterwards
        bool commError;
        QString label;
        int passes;
        int left;  // bytes left in the port
    };
    const QByteArray old = Bytes({0x77});
    // One pause is made even when the bytes already wait, and the wait ends on the pass that
    // completes the count. With too few bytes the call gives up at pass 101: twelve of nineteen
    // are still handed over, whereas nothing at all leaves ReplyBytes as it was. A reply completed
    // in pass 101 itself is delivered with CommError set but the counter not raised, so the flag
    // and the label can disagree.
    const Case cases[] = {
        {"five at once", 5, Bytes({1, 2, 3, 4, 5}), 0, {}, Bytes({1, 2, 3, 4, 5}), false, "0", 1, 0},
        {"seven waiting", 5, Bytes({1, 2, 3, 4, 5, 6, 7}), 0, {}, Bytes({1, 2, 3, 4, 5}), false, "0", 1, 2},
        {"twelve of nineteen", 19, QByteArray(12, 'x'), 0, {}, QByteArray(12, 'x'), true, "1", 101, 0},
        {"nothing", 1, {}, 0, {}, old, true, "1", 101, 0},
        {"exactly n in the last pause", 2, {}, 101, Bytes({8, 9}), Bytes({8, 9}), true, "0", 101, 0},
        {"after ten pauses", 1, {}, 10, Bytes({0}), Bytes({0}), false, "0", 10, 0},
    };
    for (const Case& c : cases) {
        TestApp f;
        f.cat.Open();
        f.st.form1.chkOnOff.value = 1;
        f.st.form1.lblTimeoutCount.caption = QStringLiteral("0");
        f.st.link.ReplyBytes = old;
        f.cat.Feed(c.before);
        if (c.arrivePass)
            f.pump.AtPass(c.arrivePass, [&f, &c] { f.cat.Feed(c.late); });
        ReadReplyBytes(f.app, c.n);
        EXPECT_EQ(Hex(f.st.link.ReplyBytes), Hex(c.reply)) << c.name;
        EXPECT_EQ(f.st.link.CommError, c.commError) << c.name;
        EXPECT_EQ(f.st.form1.lblTimeoutCount.caption, c.label) << c.name;
        EXPECT_EQ(f.pump.passes, c.passes) << c.name;
        EXPECT_EQ(f.cat.input.size(), c.left) << c.name;
        EXPECT_FALSE(f.st.link.ReceiveInProgress) << c.name;
    }
}

TEST_F(LinkFixture, ATimeoutWithTheBoxUntickedLeavesTheCounterAtZero)
{
    t.st.form1.chkOnOff.value = 0;
    ReadReplyBytes(t.app, 1);
    // The box gates the label and its colour, while the error flag is raised either way.
    EXPECT_TRUE(t.st.link.CommError);
    EXPECT_EQ(t.st.form1.lblTimeoutCount.caption, "0");
    EXPECT_EQ(t.st.form1.lblTimeoutCount.back, Colours::ButtonFace);
}

TEST_F(LinkFixture, ReadReplyBytesOnAClosedPortGivesOneZeroByteAndKeepsCommError)
{
    t.cat.Close();
    t.st.link.CommError = true;
    ReadReplyBytes(t.app, 5);
    // One zero byte comes back although five were asked for, so the reply's length can't be taken
    // from the request. CommError keeps whatever it held, true here and false in the second half,
    // and so does not reveal a closed port.
    EXPECT_EQ(t.st.link.ReplyBytes, QByteArray(1, '\0'));
    EXPECT_TRUE(t.st.link.CommError);
    EXPECT_EQ(t.st.form1.lblTimeoutCount.caption, "0");

    // Closed by a switch-off inside the wait: the same, without waiting out the time-out.
    t.cat.Open();
    t.st.link.CommError = false;
    t.pump.AtPass(3, [&] { t.cat.Close(); });
    ReadReplyBytes(t.app, 5);
    EXPECT_EQ(t.st.link.ReplyBytes, QByteArray(1, '\0'));
    EXPECT_FALSE(t.st.link.CommError);
    EXPECT_FALSE(t.st.link.ReceiveInProgress);
}

TEST_F(LinkFixture, TheWaitForABusyLinkGoesAheadAfter101Pauses)
{
    // No read is really running, so nothing will clear this flag. SendCommand must not wait on it
    // for good: after 101 pauses it sends regardless.
    t.st.link.ReceiveInProgress = true;
    SendCommand(t.app, 0x01);
    EXPECT_EQ(t.pump.passes, 102);  // 101 waiting, one for the command delay
    EXPECT_EQ(t.cat.writes.size(), 1);
}

TEST_F(LinkFixture, SendTextCommandEmptiesTheInputAndWritesTheTextAsIs)
{
    // Text left from an earlier exchange has to go before the new command is written, or it could
    // be read as the answer. Unlike SendCommand, this path makes no pause.
    t.cat.Feed("IF0;");
    SendTextCommand(t.app, QStringLiteral("FA14250000;"));
    EXPECT_TRUE(t.cat.input.isEmpty());
    EXPECT_EQ(t.cat.writes, QList<QByteArray>{"FA14250000;"});
    EXPECT_EQ(t.pump.passes, 0);
    t.cat.Close();
    SendTextCommand(t.app, QStringLiteral("IF;"));
    EXPECT_EQ(t.cat.writes.size(), 1);
}

namespace {

// One scripted ReceiveData call: the text held over and the resync flag going in, what arrives at
// which pump pass, and the state expected coming out. The label is the time-out counter, which
// goes to "1" on silence, an unfinished reply or noise but stays at "0" on a refusal.
struct TextCase {
    const char* name;
    QString bufferBefore;
    bool resync;
    std::vector<std::pair<int, QByteArray>> arrivals;  // pass, text
    QByteArray everyPass;                              // arrives in every pause
    bool result;
    QString reply;
    QString bufferAfter;
    QString label;
};

}  // namespace

TEST(ReceiveData, ArrivalScripts)
{
    // Text up to a semicolon makes a reply, and pieces are joined across passes. "?;" is a
    // refusal: it yields no reply and stays in the buffer, two of them shrinking to one, until a
    // real reply arrives and is returned without it. Text that gets no semicolon is discarded, so
    // a later call can't join a stale "FA0142" to new input. The two "IF0;" rows differ in the
    // resync flag: when set, the held text is dropped; when clear, it is returned.
    const TextCase cases[] = {
        {"whole reply", "", false, {{1, "ID0241;"}}, {}, true, "ID0241;", "", "0"},
        {"two pieces", "", false, {{1, "FA0142"}, {3, "50000;"}}, {}, true, "FA014250000;", "", "0"},
        {"partial then silence", "", false, {{1, "FA0142"}}, {}, false, "", "", "1"},
        {"noise without end", "", false, {}, "A", false, "", "", "1"},
        {"a burst of noise", "", false, {{1, QByteArray(600, 'x')}}, {}, false, "", "", "1"},
        {"two refusals", "", false, {{1, "?;?;"}}, {}, false, "", "?;", "0"},
        {"refusals then a reply", "", false, {{1, "?;?;ID0241;"}}, {}, true, "ID0241;", "", "0"},
        {"refusal then a reply", "", false, {{1, "?;IF001;"}}, {}, true, "IF001;", "", "0"},
        {"a lone refusal", "", false, {{1, "?;"}}, {}, false, "", "?;", "0"},
        {"the refusal held goes once text comes",
         "?;",
         false,
         {{2, "ID0241;"}},
         {},
         true,
         "ID0241;",
         "",
         "0"},
        {"stale text dropped on resync", "IF0;", true, {{1, "ID0244;"}}, {}, true, "ID0244;", "", "0"},
        {"second reply kept from before", "IF0;", false, {}, {}, true, "IF0;", "", "0"},
        {"silence", "", false, {}, {}, false, "", "", "1"},
    };
    for (const TextCase& c : cases) {
        TestApp t;
        t.cat.Open();
        t.st.form1.chkOnOff.value = 1;
        t.st.form1.lblTimeoutCount.caption = QStringLiteral("0");
        t.st.link.ReceiveBuffer = c.bufferBefore;
        t.st.link.ReceiveResyncPending = c.resync;
        for (const auto& [pass, text] : c.arrivals)
            t.pump.AtPass(pass, [&t, text = text] { t.cat.Feed(text); });
        if (!c.everyPass.isEmpty())
            t.pump.OnProcessEvents = [&t, &c] { t.cat.Feed(c.everyPass); };
        EXPECT_EQ(ReceiveData(t.app), c.result) << c.name;
        EXPECT_EQ(t.st.link.TextReply, c.reply) << c.name;
        EXPECT_EQ(t.st.link.ReceiveBuffer, c.bufferAfter) << c.name;
        EXPECT_EQ(t.st.form1.lblTimeoutCount.caption, c.label) << c.name;
        EXPECT_FALSE(t.st.link.CommError) << c.name;
        EXPECT_FALSE(t.st.link.ReceiveResyncPending) << c.name;
        EXPECT_LE(t.pump.passes, 8 * 25) << c.name;
    }
}

TEST(ReceiveData, NoiseIsGivenUpAtEightPassesAndSilenceAfterTwentyFivePauses)
{
    TestApp t;
    t.cat.Open();
    // A byte in every pass means the line is never silent, so the 25-pause limit alone would let
    // noise hold the call for ever. The limit of eight passes ends it, and the bytes taken in are
    // thrown away.
    t.pump.OnProcessEvents = [&t] { t.cat.Feed("A"); };
    EXPECT_FALSE(ReceiveData(t.app));
    EXPECT_EQ(t.pump.passes, 8);
    EXPECT_TRUE(t.cat.input.isEmpty());

    TestApp quiet;
    quiet.cat.Open();
    EXPECT_FALSE(ReceiveData(quiet.app));
    EXPECT_EQ(quiet.pump.passes, 25);
    EXPECT_EQ(quiet.cat.clearInputCount, 1);
}

// A port that is closed, or closes inside the wait (a pulled cable), gives no
// reply at once: no time-out counted, no wait for the rest of a reply.
TEST(ReceiveData, AClosedPortGivesNoReplyAtOnceAndCountsNoTimeout)
{
    struct Case {
        const char* name;
        bool openAtStart;
        int closePass;  // 0: not closed in the call
        QByteArray partial;
        int passes;
    };
    // The expected passes equal the pass in which the port closes, which shows the wait is cut
    // there and not run to its limit. The half reply "FA0142" is not returned.
    for (const Case& c : {Case{"closed before", false, 0, {}, 0}, Case{"closed in the wait", true, 3, {}, 3},
                          Case{"closed after half a reply", true, 4, "FA0142", 4}}) {
        TestApp t;
        if (c.openAtStart)
            t.cat.Open();
        t.st.form1.chkOnOff.value = 1;
        t.st.form1.lblTimeoutCount.caption = QStringLiteral("0");
        if (!c.partial.isEmpty())
            t.pump.AtPass(1, [&t, &c] { t.cat.Feed(c.partial); });
        if (c.closePass)
            t.pump.AtPass(c.closePass, [&t] { t.cat.Close(); });
        EXPECT_FALSE(ReceiveData(t.app)) << c.name;
        EXPECT_EQ(t.st.link.TextReply, QString()) << c.name;
        EXPECT_EQ(t.st.form1.lblTimeoutCount.caption, "0") << c.name;
        EXPECT_EQ(t.st.form1.lblTimeoutCount.back, Colours::ButtonFace) << c.name;
        EXPECT_EQ(t.pump.passes, c.passes) << c.name;
    }
}

TEST(ReceiveData, TwoRepliesTogetherAreReturnedOneACall)
{
    TestApp t;
    t.cat.Open();
    t.cat.Feed("ID0241;IF00114525000+000000401081;");
    EXPECT_TRUE(ReceiveData(t.app));
    EXPECT_EQ(t.st.link.TextReply, "ID0241;");
    EXPECT_EQ(t.pump.passes, 0);
    EXPECT_TRUE(ReceiveData(t.app));
    EXPECT_EQ(t.st.link.TextReply, "IF00114525000+000000401081;");
    // A whole reply waiting in the port was returned without a pause, but the one held in
    // ReceiveBuffer comes back only after 25 pauses bring nothing new. All 25 belong to the second
    // call.
    EXPECT_EQ(t.pump.passes, 25);
    EXPECT_TRUE(t.st.link.ReceiveBuffer.isEmpty());
}

// The simulated radios' answer modes drive the same paths end to end.
TEST(SimulatedRadio, AnswerModesOnTheBinaryLink)
{
    struct Case {
        Answer answer;
        bool commError;
        QString label;
        int left;
    };
    // Late by 40 passes is inside the 101-pass limit and succeeds, while Silent and Short end as
    // time-outs. Twice leaves the second five-byte copy in the port, since a read takes just the
    // count asked for.
    for (const Case& c : {Case{Answer::Normal, false, "0", 0}, Case{Answer::Silent, true, "1", 0},
                          Case{Answer::Late, false, "0", 0}, Case{Answer::Short, true, "1", 0},
                          Case{Answer::Twice, false, "0", 5}}) {
        SimRig r(RigModelId::FT817);
        r.Sim<Ft817Sim>().freq = 14525000;
        r.sim->answer = c.answer;
        r.sim->latePasses = 40;
        ClearCommandBytes(r.app);
        SendCommand(r.app, 0x03);
        ReadReplyBytes(r.app, 5);
        EXPECT_EQ(r.st.link.CommError, c.commError) << int(c.answer);
        EXPECT_EQ(r.st.form1.lblTimeoutCount.caption, c.label) << int(c.answer);
        EXPECT_EQ(r.t.cat.input.size(), c.left) << int(c.answer);
        if (!c.commError) {
            // The frequency 14525000 is packed two decimal digits to a byte, 14 52 50 00, and the
            // fifth byte is the mode.
            EXPECT_EQ(Hex(r.st.link.ReplyBytes), "14 52 50 00 00") << int(c.answer);
        }
    }
}

TEST(SimulatedRadio, ExtraBytesWaitForTheNextReadUnlessClearBufferIsSet)
{
    SimRig r(RigModelId::FT817);
    r.sim->answer = Answer::Twice;
    r.sim->answersLeft = 1;
    SendCommand(r.app, 0x03);
    ReadReplyBytes(r.app, 5);
    EXPECT_EQ(r.t.cat.input.size(), 5);
    r.st.cfg.ClearBuffer = QStringLiteral("Y");
    r.st.link.CmdBytes = {0x14, 0x50, 0x00, 0x00, 0};
    SendCommand(r.app, 0x01);
    ReadReplyBytes(r.app, 1);
    // The five surplus bytes were dropped before the command went out; left in place, the first of
    // them would have been taken for this one-byte answer.
    EXPECT_EQ(Hex(r.st.link.ReplyBytes), "00");
    EXPECT_TRUE(r.t.cat.input.isEmpty());
}

// A reply that did not come whole in time: its late rest is thrown away before
// the next command whatever "ClearBuffer" says, and so is any stray byte later:
// a byte waiting before a command is never the start of a reply.
TEST(SimulatedRadio, TheRestOfAReplyGivenUpOnNeverBecomesPartOfTheNext)
{
    SimRig r(RigModelId::FT817);
    r.Sim<Ft817Sim>().freq = 14525000;
    r.sim->mode = 0x08;
    const auto readBack = [&r] {
        ClearCommandBytes(r.app);
        SendCommand(r.app, 0x03);
        ReadReplyBytes(r.app, 5);
    };
    r.sim->answer = Answer::Short;
    r.sim->shortBy = 2;
    r.sim->answersLeft = 1;
    readBack();
    EXPECT_TRUE(r.st.link.CommError);
    EXPECT_EQ(Hex(r.st.link.ReplyBytes), "14 52 50");
    // Left in the port, these two would shift the next reply to 00 08 14 52 50, which has the
    // right length and so would pass as complete.
    r.t.cat.Feed(Bytes({0x00, 0x08}));  // the rest, late

    readBack();
    EXPECT_FALSE(r.st.link.CommError);
    EXPECT_EQ(Hex(r.st.link.ReplyBytes), "14 52 50 00 08");
    r.t.clock.Advance(500);
    r.t.cat.Feed(Bytes({0x77}));
    readBack();
    EXPECT_EQ(Hex(r.st.link.ReplyBytes), "14 52 50 00 08");
    EXPECT_TRUE(r.t.cat.input.isEmpty());

    // The stray byte now follows a clean exchange a full second on, so the discard can't depend on
    // how recent the time-out was.
    r.t.clock.Advance(1000);
    readBack();
    r.t.cat.Feed(Bytes({0x77}));
    readBack();
    EXPECT_EQ(Hex(r.st.link.ReplyBytes), "14 52 50 00 08");
    EXPECT_TRUE(r.t.cat.input.isEmpty());
}

// A status read given up on at its time-out, its byte 700 ms late. The next
// command waits until the input has been quiet for 300 ms and throws the late
// byte away, and the link is out of step until three exchanges in a row come
// clean. A transmit or receive frame waits for nothing, and a transmit or
// receive request raised during the wait ends it at once.
TEST(SimulatedRadio, AfterATimeoutTheNextCommandWaitsForTheLateReplyButKeyingWaitsForNothing)
{
    struct Case {
        const char* name;
        std::function<void(SimRig&)> send;
        QString frame;
        uint32_t waited;  // ms from the time-out to the frame
    };
    const auto plain = [](SimRig& r) {
        ClearCommandBytes(r.app);
        SendCommand(r.app, 0xE7);
        ReadReplyBytes(r.app, 1);
    };
    const Case cases[] = {
        {"S-meter read", plain, "00 00 00 00 E7", 495},  // the late byte at 195 ms, then 300 ms quiet
        {"PttOff", [](SimRig& r) { PttOff(r.app); }, "00 00 00 00 88", 0},
        {"PttOn", [](SimRig& r) { PttOn(r.app); }, "00 00 00 00 08", 0},
        {"S-meter read, a receive request at 50 ms",
         [&plain](SimRig& r) {
             r.t.pump.AfterMs(50, [&r] { r.st.req.PendingPttOff = true; });
             plain(r);
         },
         "00 00 00 00 E7", 50},
    };
    for (const Case& c : cases) {
        SimRig r(RigModelId::FT817);
        r.sim->answer = Answer::LateShort;
        r.sim->answersLeft = 1;
        ClearCommandBytes(r.app);
        SendCommand(r.app, 0xF7);
        EXPECT_EQ(ReadReplyBytes(r.app, 1), ReplyOutcome::TimedOut) << c.name;
        const uint32_t timedOut = r.t.clock.now;
        std::optional<uint32_t> sent;
        // A copy of the simulated radio's own write handler, taken before it is replaced. The
        // wrapper passes the bytes on to it; otherwise the radio would see no command and answer
        // none.
        const auto answer = r.t.cat.OnWrite;
        r.t.cat.OnWrite = [&](const QByteArray& b) {
            if (Hex(b) == c.frame)
                sent = r.t.clock.now;
            answer(b);
        };
        c.send(r);
        // ASSERT leaves the test here, because the next line dereferences the optional, which is
        // undefined if no matching frame was sent.
        ASSERT_TRUE(sent.has_value()) << c.name;
        EXPECT_EQ(*sent - timedOut, c.waited) << c.name;
        if (c.waited == 495) {
            // The S-meter's own byte, not the status byte that came late.
            EXPECT_EQ(r.Wire().mid(1), (QStringList{"00 00 00 00 E7", "< 80"})) << c.name;
            EXPECT_TRUE(r.st.link.OutOfStep) << c.name;
        }
    }

    // Three clean exchanges bring the link back in step.
    SimRig r(RigModelId::FT817);
    r.st.link.OutOfStep = true;
    // A complete reply is still reported as OutOfStep until the third clean exchange in a row,
    // which returns Received and clears the flag.
    for (ReplyOutcome expected : {ReplyOutcome::OutOfStep, ReplyOutcome::OutOfStep, ReplyOutcome::Received}) {
        ClearCommandBytes(r.app);
        SendCommand(r.app, 0xF7);
        EXPECT_EQ(ReadReplyBytes(r.app, 1), expected);
    }
    EXPECT_FALSE(r.st.link.OutOfStep);
}

TEST(SimulatedRadio, TextAnswersRefusalsAndResynchronisation)
{
    SimRig r(RigModelId::FT450);
    SendTextCommand(r.app, QStringLiteral("ID;"));
    EXPECT_TRUE(ReceiveData(r.app));
    EXPECT_EQ(r.st.link.TextReply, "ID0241;");

    SendTextCommand(r.app, QStringLiteral("ZZ;"));
    EXPECT_FALSE(ReceiveData(r.app));
    EXPECT_EQ(r.st.link.ReceiveBuffer, "?;");
    EXPECT_EQ(r.st.form1.lblTimeoutCount.caption, "0");

    r.sim->answer = Answer::Garbage;
    // ReceiveData looks for a whole reply, not for the right one: "AC000;" is accepted after
    // "IF;". Matching the reply to the command is left to the caller.
    r.sim->garbage = "AC000;";
    SendTextCommand(r.app, QStringLiteral("IF;"));
    EXPECT_TRUE(ReceiveData(r.app));
    EXPECT_EQ(r.st.link.TextReply, "AC000;");

    r.sim->answer = Answer::Late;
    r.sim->latePasses = 30;  // after the first 25-pause wait: given up
    SendTextCommand(r.app, QStringLiteral("ID;"));
    EXPECT_FALSE(ReceiveData(r.app));
    EXPECT_EQ(r.st.form1.lblTimeoutCount.caption, "1");
    // Unlike the binary link, a text time-out raises the counter but not CommError, so the return
    // value is the sign to test.
    EXPECT_FALSE(r.st.link.CommError);
}
