#include "mainwindow/Connect.h"
#include "mainwindow/Form1Launchers.h"
#include "mainwindow/PollTick.h"
#include "support/RigFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::OffRig;

const QStringList kFt817Poll = {"00 00 00 00 03", "< 14 50 00 00 00", "00 00 00 00 F7",
                                "< FF",           "00 00 00 00 E7",   "< 80"};

// An FT-817 switched on and polling; the settings dialog, while open, records
// what the radio had heard and clears the request as its load does.
struct PollingFt817 : OffRig {
    PollingFt817() : OffRig(RigModelId::FT817)
    {
        st.form1.sldSmeterDelay.value = 40;
        SwitchOn();
        ClearWire();
        t.up.settingsDialog = [this] {
            wireAtDialog << Wire();
            inTickAtDialog = st.req.InTick;
            st.req.SettingsRequested = false;
            // Ticks keep coming while a modal dialog is open.
            tmrPollInterval_Timer(app);
        };
    }
    int Dialogs() const { return static_cast<int>(t.up.calls.count(QStringLiteral("ShowSettingsDialog"))); }
    int StatusRecords() const
    {
        return static_cast<int>(t.store.writes.filter(QStringLiteral("/CurrentValues/Frequency=")).size());
    }

    QList<QStringList> wireAtDialog;
    bool inTickAtDialog = false;
};

TEST(LaunchWhileConnected, ADoubleClickWhilePollingOpensTheSettingsAtTheNextTicksEnd)
{
    PollingFt817 r;
    ASSERT_TRUE(r.TimerOn());
    mnuSettings_Click(r.app);  // the background double click
    EXPECT_EQ(r.Dialogs(), 0);
    EXPECT_TRUE(r.st.req.SettingsRequested);

    tmrPollInterval_Timer(r.app);
    EXPECT_EQ(r.Dialogs(), 1);
    ASSERT_EQ(r.wireAtDialog.size(), 1);
    EXPECT_EQ(r.wireAtDialog[0], kFt817Poll);  // after the exchange, and nothing from the tick inside it
    EXPECT_EQ(r.Wire(), kFt817Poll);
    EXPECT_TRUE(r.inTickAtDialog);
    EXPECT_EQ(r.StatusRecords(), 1);
    EXPECT_TRUE(r.TimerOn());  // polling goes on after the dialog
}

TEST(LaunchWhileConnected, ADoubleClickInsideATicksWaitsOpensOneDialogAfterThatTicksExchange)
{
    struct Case {
        const char* name;
        const char* lastWrite;  // the frame whose wait the click falls into
    };
    for (const Case& c : {Case{"read-back", "00 00 00 00 03"}, Case{"S-meter pause", "00 00 00 00 F7"}}) {
        PollingFt817 r;
        int clicks = 0;
        bool firing = false;
        r.t.pump.OnProcessEvents = [&] {
            if (firing || r.t.cat.writes.isEmpty())
                return;
            if (clicks == 0 && test::Hex(r.t.cat.writes.last()) == QLatin1String(c.lastWrite)) {
                ++clicks;
                mnuSettings_Click(r.app);
                EXPECT_EQ(r.Dialogs(), 0) << c.name;
            }
            // The poll timer fires in every pass too.
            firing = true;
            tmrPollInterval_Timer(r.app);
            firing = false;
        };
        tmrPollInterval_Timer(r.app);
        r.t.pump.OnProcessEvents = nullptr;

        ASSERT_EQ(clicks, 1) << c.name;
        EXPECT_EQ(r.Dialogs(), 1) << c.name;
        ASSERT_EQ(r.wireAtDialog.size(), 1);
        EXPECT_EQ(r.wireAtDialog[0], kFt817Poll) << c.name;
        EXPECT_EQ(r.Wire(), kFt817Poll) << c.name;
        EXPECT_EQ(r.StatusRecords(), 1) << c.name;  // one tick body, never one inside another
        EXPECT_FALSE(r.st.req.SettingsRequested);
        EXPECT_TRUE(r.TimerOn());
        tmrPollInterval_Timer(r.app);
        EXPECT_EQ(r.Dialogs(), 1) << c.name;
    }
}

TEST(LaunchWhileConnected, WithTheBoxOffTheSettingsOpenAtOnce)
{
    PollingFt817 r;
    r.SwitchOff();
    r.ClearWire();
    mnuSettings_Click(r.app);
    EXPECT_EQ(r.Dialogs(), 1);
    EXPECT_FALSE(r.inTickAtDialog);
    EXPECT_TRUE(r.Wire().isEmpty());
    EXPECT_FALSE(r.TimerOn());
}

// Switched on to an FT-450 that never answers "ID;": the box stays on, polling never starts.
struct HaltedFt450 : OffRig {
    HaltedFt450() : OffRig(RigModelId::FT450)
    {
        Sim<test::Ft450Sim>().replyTo.insert(QStringLiteral("ID;"), QString());
        t.up.releaseControl = [this] { ReleaseControl(app); };
        t.up.takeControl = [this] { TakeControl(app); };
        SwitchOn();
    }
};

TEST(LaunchWhileConnected, AnFt450ThatNeverAnsweredItsIdentityOpensTheSettingsAtOnce)
{
    HaltedFt450 r;
    ASSERT_TRUE(r.st.form1.chkOnOff.Checked());
    ASSERT_FALSE(r.TimerOn());
    EXPECT_EQ(r.t.up.messages.value(0),
              QStringLiteral("TakeControl: no communication with radio - check cabling and Com setup"));
    mnuSettings_Click(r.app);
    EXPECT_EQ(r.t.up.calls.count(QStringLiteral("ShowSettingsDialog")), 1);
    EXPECT_FALSE(r.st.req.SettingsRequested);
    EXPECT_TRUE(r.TimerOn());  // the way out of the halted state: polling starts again
}

TEST(LaunchWhileConnected, AnFt450ThatNeverAnsweredItsIdentityOpensTheConverterAtOnce)
{
    HaltedFt450 r;
    ASSERT_FALSE(r.TimerOn());
    QString logAtConverter;
    r.t.up.converter = [&] { logAtConverter = r.st.main.MessageLog; };
    mnuConvert_Click(r.app);
    EXPECT_EQ(r.t.up.calls.count(QStringLiteral("ShowConverter")), 1);
    EXPECT_FALSE(r.st.req.PendingOpenConverter);
    EXPECT_EQ(logAtConverter, QStringLiteral("Messages from the Convert routine\r\n"));
    // The box is still on: the converter tries to take control again, and fails the same way.
    EXPECT_EQ(r.t.up.calls.count(QStringLiteral("TakeControl")), 1);
    EXPECT_EQ(r.Text().count(QStringLiteral("ID;")), 2);
    EXPECT_FALSE(r.TimerOn());
}

}  // namespace
}  // namespace tarvik
