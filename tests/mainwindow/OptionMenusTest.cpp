/*
 * Checks which items of an option menu end up ticked for a given setting. Each case builds a fresh
 * TestApp, stores the setting in the config, calls the Show function of that menu and compares the
 * ticks of the group, joined in menu order as ones and zeros. Some items are ticked beforehand, so
 * a function that sets the right tick but leaves an old one standing fails too.
 */
#include "mainwindow/OptionMenus.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// The values of a menu group, as "01000".
QString Checks(std::initializer_list<const Ctl*> items)
{
    QString s;
    for (const Ctl* c : items)
        s += c->Checked() ? '1' : '0';
    return s;
}

QString Checks(const std::array<Ctl, 5>& items)
{
    return Checks({&items[0], &items[1], &items[2], &items[3], &items[4]});
}

}  // namespace

TEST(OptionMenus, TalkAndScanSpeedOutsideOneToFourCheckFastest)
{
    const struct {
        int32_t speed;
        const char* checks;
    } cases[] = {{1, "10000"}, {2, "01000"}, {3, "00100"}, {4, "00010"}, {5, "00001"},
                 {0, "00001"}, {6, "00001"}, {7, "00001"}, {-3, "00001"}};
    for (const auto& c : cases) {
        TestApp t;
        // All five talk items start ticked, so for speed 2 the function has to clear four of them
        // to give "01000".
        for (Ctl& item : t.st.form1.mnuTalk)
            item.value = 1;
        t.st.cfg.TalkFreq = c.speed;
        t.st.cfg.ScanSpeed = c.speed;
        ShowTalkSpeedMenu(t.app);
        ShowScanSpeedMenu(t.app);
        EXPECT_EQ(Checks(t.st.form1.mnuTalk), c.checks) << c.speed;
        EXPECT_EQ(Checks(t.st.form1.mnuScanSpeed), c.checks) << c.speed;
    }
}

TEST(OptionMenus, HangDelayAndPollingChecks)
{
    // A delay between two items rounds up to the larger: 3 ticks 4, and 9 ticks 16. Above 16 it is
    // Permanent, and -1 falls to the first item.
    const struct {
        int32_t delay;
        const char* checks;  // 2, 4, 8, 16, Permanent
    } hang[] = {{-1, "10000"}, {2, "10000"}, {3, "01000"},  {4, "01000"},  {5, "00100"},
                {8, "00100"},  {9, "00010"}, {16, "00010"}, {17, "00001"}, {20, "00001"}};
    for (const auto& c : hang) {
        TestApp t;
        t.st.form1.mnuHangDelay2.value = 1;
        t.st.cfg.HangDelay = c.delay;
        ShowHangDelayMenu(t.app);
        const Form1Controls& f = t.st.form1;
        EXPECT_EQ(Checks({&f.mnuHangDelay2, &f.mnuHangDelay4, &f.mnuHangDelay8, &f.mnuHangDelay16,
                          &f.mnuHangDelayPerm}),
                  c.checks)
            << c.delay;
    }

    // Unlike the hang delay this is an exact match: 300 lies between .2 and .5 and ticks nothing.
    // 99 stands for Off and 0 for Fast.
    const struct {
        int32_t delay;
        const char* checks;  // Off, Fast, .2, .5, 1, 2, 5, 10
    } polling[] = {{99, "10000000"},   {0, "01000000"},    {200, "00100000"},  {500, "00010000"},
                   {1000, "00001000"}, {2000, "00000100"}, {5000, "00000010"}, {10000, "00000001"},
                   {300, "00000000"},  {-1, "00000000"}};
    for (const auto& c : polling) {
        TestApp t;
        t.st.form1.mnuPolling.value = 1;
        t.st.cfg.PollingDelay = c.delay;
        ShowPollingMenu(t.app);
        const Form1Controls& f = t.st.form1;
        EXPECT_EQ(Checks({&f.mnuPollingOff, &f.mnuPolling, &f.mnuPolling02, &f.mnuPolling05, &f.mnuPolling1,
                          &f.mnuPolling2, &f.mnuPolling5, &f.mnuPolling10}),
                  c.checks)
            << c.delay;
    }

    TestApp t;
    t.st.cfg.UseSquelch = false;
    t.st.form1.mnuUseSquelch.value = 1;
    ShowUseSquelchMenu(t.app);
    EXPECT_FALSE(t.st.form1.mnuUseSquelch.Checked());
}
