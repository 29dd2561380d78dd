#include "mainwindow/PollTick.h"
#include "rig/RigModel.h"
#include "support/RigFixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

namespace tarvik {
namespace {

using test::Answer;
using test::OffRig;

// A program polling a simulated radio in fake time, with RTS linked to the
// transmit lamp. The radio receives throughout: nothing may raise RTS.
struct PolledRig : OffRig {
    PolledRig(RigModelId model, const char* clearBuffer) : OffRig(model)
    {
        st.cfg.ClearBuffer = QLatin1String(clearBuffer);
        st.cfg.LinkRTS = QStringLiteral("Y");
        st.cfg.ExtraPttPortEnabled = true;
        t.ports.usable = {3};
        st.form1.tmrPollInterval.interval = 52;
        // 145.502.00 FM, the squelch open on a signal of S5: the S-meter byte is 0x05.
        sim->freq = 14550200;
        sim->mode = 0x08;
        sim->squelchOpen = true;
        sim->smeter = 5;
        SwitchOn();
    }
    // The poll timer for ms of the clock: a tick whenever the timer runs, the
    // timer's interval between ticks, late bytes arriving when they are due.
    void RunFor(int ms, const std::function<void()>& afterTick = {})
    {
        const uint32_t end = t.clock.now + static_cast<uint32_t>(ms);
        while (static_cast<int32_t>(t.clock.now - end) < 0) {
            if (st.form1.tmrPollInterval.enabled) {
                tmrPollInterval_Timer(app);
                if (afterTick)
                    afterTick();
            }
            t.pump.ProcessEvents();
            t.pump.Sleep(st.form1.tmrPollInterval.interval);
        }
    }
    bool Shows(const char* freq, const char* mode) const
    {
        return st.form1.txtVfoA.caption == QLatin1String(freq) &&
               st.form1.txtMode.caption == QLatin1String(mode) &&
               Record("Frequency") == QLatin1String(freq) && Record("Mode") == QLatin1String(mode) &&
               st.form1.lblTX.back == Colours::White;
    }
    // How often a line went up on the CAT port or the extra PTT port.
    qsizetype Raised() const
    {
        return t.cat.events.filter(QStringLiteral("RTS=1")).size() +
               t.ptt.events.filter(QStringLiteral("=1")).size();
    }
};

// The fault as it was seen: the 5-byte frequency read answered on time, the
// 1-byte status and S-meter reads 700 ms late, past the reply time-out, for
// 3 s; then everything on time. A minute later the reading is the radio's, the
// transmit lamp never went red and RTS never went up.
TEST(LinkOutOfStep, AnFt817WhoseShortRepliesCameLateIsReadRightAMinuteLater)
{
    PolledRig r(RigModelId::FT817, "N");
    r.RunFor(2000);
    ASSERT_TRUE(r.Shows("145.502.00", "FM"));
    bool red = false;
    const auto watch = [&r, &red] { red = red || r.st.form1.lblTX.back == Colours::Red; };
    r.sim->answer = Answer::LateShort;
    r.RunFor(3000, watch);
    r.sim->answer = Answer::Normal;
    r.RunFor(60000, watch);
    EXPECT_TRUE(r.Shows("145.502.00", "FM"))
        << qPrintable(r.st.form1.txtVfoA.caption + " " + r.st.form1.txtMode.caption);
    EXPECT_FALSE(red);
    EXPECT_EQ(r.Raised(), 0);
}

// Replies later than the wait that follows their time-out land in the reads of
// later commands. While a byte of a reply given up on may still come, no
// reply is a reading: the lamp never turns red, whatever the lateness, and
// once the radio answers on time the reading is right again.
TEST(LinkOutOfStep, RepliesLaterThanTheWaitAfterTheirTimeOutAreNeverReadAsOthers)
{
    const struct {
        Answer answer;
        const char* name;
    } patterns[] = {{Answer::LateShort, "1-byte replies late"},
                    {Answer::LateLastByte, "last byte late"},
                    {Answer::Late, "every reply late"}};
    for (const RigModelId model : {RigModelId::FT817, RigModelId::FT857}) {
        for (const auto& pattern : patterns) {
            for (const int late : {900, 1200, 1500, 2000, 3000}) {
                SCOPED_TRACE(
                    qPrintable(QStringLiteral("%1, %2, %3 ms")
                                   .arg(QLatin1String(ModelOf(model).name), QLatin1String(pattern.name))
                                   .arg(late)));
                PolledRig r(model, "N");
                r.RunFor(2000);
                ASSERT_TRUE(r.Shows("145.502.00", "FM"));
                r.sim->answer = pattern.answer;
                r.sim->lateMs = late;
                r.sim->latePasses = late / 5;
                bool wrong = false;
                bool red = false;
                r.RunFor(12000, [&] {
                    red = red || r.st.form1.lblTX.back == Colours::Red;
                    wrong = wrong || !r.Shows("145.502.00", "FM");
                });
                r.sim->answer = Answer::Normal;
                r.sim->freq = 43312500;
                r.sim->mode = 0x02;
                r.RunFor(late + 2000, [&] { red = red || r.st.form1.lblTX.back == Colours::Red; });
                EXPECT_FALSE(wrong);
                EXPECT_FALSE(red);
                EXPECT_EQ(r.Raised(), 0);
                EXPECT_TRUE(r.Shows("433.125.00", "CW"))
                    << qPrintable(r.st.form1.txtVfoA.caption + " " + r.st.form1.txtMode.caption);
                EXPECT_EQ(r.t.prompter.Texts(), QStringList());
            }
        }
    }
}

// Switching off ends what the link knew of a fault: the next connection's first
// read-back shows the radio at once.
TEST(LinkOutOfStep, ANewConnectionStartsInStep)
{
    PolledRig r(RigModelId::FT817, "N");
    r.sim->answer = Answer::Twice;
    r.RunFor(1000);
    ASSERT_TRUE(r.st.link.OutOfStep);
    r.sim->answer = Answer::Normal;
    r.sim->freq = 43312500;
    r.sim->mode = 0x02;
    r.SwitchOff();
    r.SwitchOn();
    EXPECT_EQ(r.st.form1.txtVfoA.caption, "433.125.00");
    EXPECT_EQ(r.st.form1.txtMode.caption, "CW");
}

// Each way of answering out of step, for 3 s and for 12 s, on the FT-817 and
// two other models with a one-byte status, under both "ClearBuffer" settings.
// Meanwhile nothing but the radio's own frequency and mode is shown, with the
// lamp white. The radio answers normally again at a moment of the clock, inside
// whatever exchange runs then (a few moments past each period), and is retuned
// at once: within 2 s the display and the record show the new frequency and
// mode, and keep showing them; the lamp never turns red, no line goes up, no
// box opens. The longest time to the right reading is printed for each case.
TEST(LinkOutOfStep, EveryPatternIsReadRightWithinTwoSecondsOfTheRadioAnsweringNormally)
{
    const struct {
        Answer answer;
        const char* name;
    } patterns[] = {{Answer::LateShort, "1-byte replies late"},
                    {Answer::LateLastByte, "last byte late"},
                    {Answer::Twice, "every reply twice"},
                    {Answer::StrayByte, "a random byte after each reply"}};
    for (const RigModelId model : {RigModelId::FT817, RigModelId::FT847, RigModelId::FT857}) {
        for (const auto& pattern : patterns) {
            for (const char* clearBuffer : {"N", "Y"}) {
                for (const int period : {3000, 12000}) {
                    const QString name = QStringLiteral("%1, %2, ClearBuffer %3, %4 s")
                                             .arg(QLatin1String(ModelOf(model).name),
                                                  QLatin1String(pattern.name), QLatin1String(clearBuffer))
                                             .arg(period / 1000);
                    uint32_t longest = 0;
                    for (const int moment : {0, 113, 271, 389}) {
                        SCOPED_TRACE(qPrintable(name + QStringLiteral(" +%1 ms").arg(moment)));
                        PolledRig r(model, clearBuffer);
                        // Long enough after the connect for the port's opening to be forgotten.
                        r.RunFor(2000);
                        ASSERT_TRUE(r.Shows("145.502.00", "FM"));
                        r.sim->answer = pattern.answer;
                        std::optional<uint32_t> normal;
                        r.t.pump.AfterMs(period + moment, [&r, &normal] {
                            r.sim->answer = Answer::Normal;
                            r.sim->freq = 43312500;
                            r.sim->mode = 0x02;
                            normal = r.t.clock.now;
                        });
                        bool wrong = false;
                        bool red = false;
                        std::optional<uint32_t> right;
                        r.RunFor(period + moment + 10000, [&] {
                            red = red || r.st.form1.lblTX.back == Colours::Red;
                            if (!normal)
                                wrong = wrong || !r.Shows("145.502.00", "FM");
                            else if (!r.Shows("433.125.00", "CW"))
                                right.reset();
                            else if (!right)
                                right = r.t.clock.now - *normal;
                        });
                        EXPECT_FALSE(wrong);
                        EXPECT_FALSE(red);
                        EXPECT_EQ(r.Raised(), 0);
                        EXPECT_EQ(r.t.prompter.Texts(), QStringList());
                        EXPECT_FALSE(r.st.app.EndRequested);
                        ASSERT_TRUE(right.has_value());
                        EXPECT_LE(*right, 2000u);
                        longest = std::max(longest, *right);
                    }
                    std::printf("%-60s right within %4u ms\n", qPrintable(name), longest);
                }
            }
        }
    }
}

// A reply given up on ends the tick with the port reopened, and the input is
// emptied once it is open again. A late byte that lands just then has still
// come: it is owed no longer, and the reading does not wait for it to be taken
// for lost. The radio answers normally again at every moment of a whole poll,
// its short replies having been a little or well past their time-out.
TEST(LinkOutOfStep, ALateByteThrownAwayAtTheReopenIsOwedNoLonger)
{
    for (const RigModelId model : {RigModelId::FT817, RigModelId::FT857}) {
        for (const auto& [answer, name] : {std::pair{Answer::LateShort, "1-byte replies late"},
                                           std::pair{Answer::LateLastByte, "last byte late"}}) {
            for (const int late : {540, 580, 700, 1000}) {
                uint32_t longest = 0;
                for (int moment = 0; moment < 900; moment += 9) {
                    SCOPED_TRACE(qPrintable(QStringLiteral("%1, %2, %3 ms late, +%4 ms")
                                                .arg(QLatin1String(ModelOf(model).name), QLatin1String(name))
                                                .arg(late)
                                                .arg(moment)));
                    PolledRig r(model, "N");
                    r.RunFor(2000);
                    r.sim->answer = answer;
                    r.sim->lateMs = late;
                    std::optional<uint32_t> normal;
                    r.t.pump.AfterMs(3000 + moment, [&r, &normal] {
                        r.sim->answer = Answer::Normal;
                        r.sim->freq = 43312500;
                        r.sim->mode = 0x02;
                        normal = r.t.clock.now;
                    });
                    std::optional<uint32_t> right;
                    r.RunFor(3000 + moment + 6000, [&] {
                        if (!normal)
                            return;
                        if (!r.Shows("433.125.00", "CW"))
                            right.reset();
                        else if (!right)
                            right = r.t.clock.now - *normal;
                    });
                    EXPECT_EQ(r.Raised(), 0);
                    ASSERT_TRUE(right.has_value());
                    EXPECT_LE(*right, 2000u);
                    longest = std::max(longest, *right);
                }
                std::printf("%s, %-20s %4d ms late: right within %4u ms\n", ModelOf(model).name, name, late,
                            longest);
            }
        }
    }
}

// The FT-857's panel toggles read a pair of the radio's memory and write it
// back with their bit changed. A pair read while the link is out of step may be
// other replies' bytes, which would land in the radio's memory: it is never
// written back. With the last byte of every reply late, noise blanker and
// speech processor asked for again and again change nothing in the radio's
// memory but their own bits; once the radio answers normally a toggle asked
// for is done.
TEST(LinkOutOfStep, APairOfTheRadiosMemoryReadOutOfStepIsNeverWrittenBack)
{
    for (const int late : {900, 2000}) {
        SCOPED_TRACE(late);
        PolledRig r(RigModelId::FT857, "N");
        auto& sim = r.Sim<test::Ft817Sim>();
        sim.SetEeprom(0x6A, 0xC0);
        sim.SetEeprom(0x6B, 0x5A);
        sim.SetEeprom(0xA8, 0x00);
        sim.SetEeprom(0xA9, 0x33);
        r.RunFor(2000);
        r.sim->answer = Answer::LateLastByte;
        r.sim->lateMs = late;
        QStringList wrong;
        for (int i = 0; i < 40; ++i) {
            const uint8_t b6a = sim.Eeprom(0x6A);
            const uint8_t ba9 = sim.Eeprom(0xA9);
            (i % 2 ? r.st.req.PendingNoiseBlanker : r.st.req.PendingProcessor) = true;
            r.RunFor(600);
            const uint8_t a = sim.Eeprom(0x6A);
            const uint8_t p = sim.Eeprom(0xA9);
            // Each toggle switches its bit on or off, as the button shows it.
            const bool ownBitsOnly = sim.Eeprom(0x6B) == 0x5A && sim.Eeprom(0xA8) == 0x00 &&
                                     (a == b6a || a == (b6a & 0xDF) || a == (b6a | 0x20)) &&
                                     (p == ba9 || p == (ba9 & 0xCD) || p == (ba9 | 0x02));
            if (!ownBitsOnly)
                wrong << QStringLiteral("%1 %2 %3 %4")
                             .arg(a, 2, 16, QLatin1Char('0'))
                             .arg(sim.Eeprom(0x6B), 2, 16, QLatin1Char('0'))
                             .arg(sim.Eeprom(0xA8), 2, 16, QLatin1Char('0'))
                             .arg(p, 2, 16, QLatin1Char('0'));
        }
        EXPECT_EQ(wrong, QStringList());
        r.sim->answer = Answer::Normal;
        r.RunFor(late + 2000);
        r.st.req.PendingNoiseBlanker = false;
        const uint8_t before = sim.Eeprom(0x6A);
        r.st.req.PendingNoiseBlanker = true;
        r.RunFor(1000);
        EXPECT_FALSE(r.st.req.PendingNoiseBlanker);
        EXPECT_EQ(sim.Eeprom(0x6A), static_cast<uint8_t>(before ^ 0x20));
        EXPECT_EQ(sim.Eeprom(0x6B), 0x5A);
    }
}

// A busy radio answers every command, in order, but each reply a random 0 to
// 1.5 s late: replies then fall into the reads of later commands, and lengths
// that match let a run of them look clean. While the radio does this, for 30 s
// and a few sequences of delays, on models whose poll mixes replies of one,
// two and five bytes, nothing but the radio's own frequency and mode is shown,
// the lamp stays white and no line goes up; once the last late reply is in,
// the new frequency and mode are shown within 2 s.
TEST(LinkOutOfStep, ABusyRadioWhoseRepliesComeLateByChanceIsNeverMisread)
{
    for (const RigModelId model : {RigModelId::FT817, RigModelId::FT857, RigModelId::FT897}) {
        uint32_t longest = 0;
        for (const uint32_t seed : {41u, 89u, 251u, 252u, 253u}) {
            SCOPED_TRACE(qPrintable(
                QStringLiteral("%1, sequence %2").arg(QLatin1String(ModelOf(model).name)).arg(seed)));
            PolledRig r(model, "N");
            r.RunFor(2000);
            ASSERT_TRUE(r.Shows("145.502.00", "FM"));
            r.sim->answer = Answer::Jitter;
            r.sim->lateMs = 1500;
            r.sim->noiseSeed = seed * 0x9E3779B9u;
            bool wrong = false;
            bool red = false;
            r.RunFor(30000, [&] {
                red = red || r.st.form1.lblTX.back == Colours::Red;
                wrong = wrong || !r.Shows("145.502.00", "FM");
            });
            r.sim->answer = Answer::Normal;
            r.sim->freq = 43312500;
            r.sim->mode = 0x02;
            // Replies already said late still come.
            r.RunFor(1500 + 60, [&] { red = red || r.st.form1.lblTX.back == Colours::Red; });
            const uint32_t allIn = r.t.clock.now;
            std::optional<uint32_t> right;
            r.RunFor(4000, [&] {
                red = red || r.st.form1.lblTX.back == Colours::Red;
                if (!r.Shows("433.125.00", "CW"))
                    right.reset();
                else if (!right)
                    right = r.t.clock.now - allIn;
            });
            EXPECT_FALSE(wrong);
            EXPECT_FALSE(red);
            EXPECT_EQ(r.Raised(), 0);
            EXPECT_EQ(r.t.prompter.Texts(), QStringList());
            ASSERT_TRUE(right.has_value());
            EXPECT_LE(*right, 2000u);
            longest = std::max(longest, *right);
        }
        std::printf(
            "%-60s right within %4u ms\n",
            qPrintable(QStringLiteral("%1, replies 0 to 1.5 s late").arg(QLatin1String(ModelOf(model).name))),
            longest);
    }
}

// Noise on the line just before a reply is taken for it, and the radio's own
// reply follows a moment later, when the reply is already read: nothing shows
// the link out of step until the next command. For 20 s of noise before every
// fifth reply, on models that report transmit in one byte and in several and
// under both "ClearBuffer" settings, the lamp stays white and no line goes up.
// A radio keyed at its microphone afterwards still turns the lamp red, and RTS
// follows, within a second.
TEST(LinkOutOfStep, NoiseTakenForAStatusReplyNeverTurnsTheLampRed)
{
    for (const RigModelId model :
         {RigModelId::FT817, RigModelId::FT847, RigModelId::FT920, RigModelId::FT1000MP}) {
        for (const char* clearBuffer : {"N", "Y"}) {
            SCOPED_TRACE(
                qPrintable(QStringLiteral("%1, ClearBuffer %2")
                               .arg(QLatin1String(ModelOf(model).name), QLatin1String(clearBuffer))));
            PolledRig r(model, clearBuffer);
            r.RunFor(2000);
            ASSERT_EQ(r.st.form1.lblTX.back, Colours::White);
            r.sim->answer = Answer::NoiseBefore;
            r.sim->lateMs = 20;
            bool red = false;
            r.RunFor(20000, [&r, &red] { red = red || r.st.form1.lblTX.back == Colours::Red; });
            EXPECT_FALSE(red);
            EXPECT_EQ(r.Raised(), 0);
            r.sim->answer = Answer::Normal;
            r.RunFor(2000);
            r.sim->transmitting = true;
            const uint32_t keyed = r.t.clock.now;
            std::optional<uint32_t> shown;
            r.RunFor(2000, [&] {
                if (!shown && r.st.form1.lblTX.back == Colours::Red)
                    shown = r.t.clock.now - keyed;
            });
            ASSERT_TRUE(shown.has_value());
            EXPECT_LE(*shown, 1000u);
            EXPECT_TRUE(r.t.cat.RtsLine());
        }
    }
}

}  // namespace
}  // namespace tarvik
