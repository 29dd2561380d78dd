/*
 * Serves the main window's one-second tick and its small handlers: the first-start folder prompt,
 * the signal-threshold bar, the GoTo box, help and the report of failing settings files. The
 * procedures leave their results in app.st, from which the window paints them. The tick keeps its
 * countdown in TenMinuteCounter and TenMinuteStartMs, and the two have to be set together when a
 * countdown starts.
 */
#include "mainwindow/Form1Clock.h"

#include "mainwindow/MessageList.h"
#include "rig/SettingsCommit.h"
#include "ui/FontFace.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

void tmrClock_Timer(App& app)
{
    auto& f = app.st.form1;
    auto& m = app.st.main;
    const QTime utc = app.pf.clock->UtcNow().time();
    f.lblUTC.caption = TwoDigits(utc.hour()) + QLatin1Char(':') + TwoDigits(utc.minute()) + QLatin1Char(':') +
                       TwoDigits(utc.second());

    if (m.TenMinuteCounter <= 0) {
        m.TenMinuteCounter = 0;
        f.cmdTenMinCounter.caption = QStringLiteral("10 Mins");
        f.cmdTenMinCounter.back = Colours::ButtonFace;
    } else {
        // A second a tick, but never behind the clock.
        constexpr uint32_t kTenMinutesMs = 600 * 1000;
        // Kept in 32 unsigned bits, so the difference stays right when a 32-bit millisecond clock
        // wraps during the countdown.
        const uint32_t elapsed = app.pf.clock->Ms() - m.TenMinuteStartMs;
        const int byClock = elapsed >= kTenMinutesMs ? 0 : static_cast<int>((kTenMinutesMs - elapsed) / 1000);
        // With the counter at 300 and 305 seconds gone, byClock is 295 and wins over 299, so ticks
        // lost meanwhile are made up at once. Zero shows as 00:00 for one tick; the next tick
        // brings back the idle caption.
        const int rest = m.TenMinuteCounter = std::min(m.TenMinuteCounter - 1, byClock);
        f.cmdTenMinCounter.caption = TwoDigits(rest / 60) + QLatin1Char(':') + TwoDigits(rest % 60);
        // The last minute blinks.
        if (rest < 60)
            f.cmdTenMinCounter.back = rest % 2 ? Colours::Red : Colours::White;
    }

    // Once a run, and cleared first: a tick inside the window's load must not
    // load it again. Already open, it is not opened later either. The stored key stays.
    if (app.st.cfg.AutoMemoryGrid) {
        app.st.cfg.AutoMemoryGrid = false;
        if (!m.MemoryGridOpen)
            app.up.ShowMemoryGrid();
    }
}

void ChooseHomeFolder(App& app)
{
    const QString folder =
        BrowseForFolder(app, QStringLiteral("Choose a folder to use for storing memory and .CSV files"));
    if (folder.isEmpty())
        return;
    app.st.cfg.HomeDir = folder;
    app.pf.store->Write(app.st.app.AppName, QStringLiteral("Settings"), QStringLiteral("HomeDir"), folder);
}

void pbarGotSignal_MouseDown(App& app, double x, int width)
{
    if (width <= 0)
        return;
    // On a bar 320 wide, x = 100 gives step 10. The right edge gives 32, which is held at 31, and
    // a negative x is held at 0.
    const double step = std::floor(x * 32 / width);
    app.st.form1.pbarGotSignal.value = static_cast<int>(qBound(0.0, step, 31.0));
}

void txtGoToFreq_Click(App& app)
{
    // Counting up makes each click a new value, so a repeated click can be told from the one
    // before.
    ++app.st.form1.txtGoToFreq.selectSerial;
}

void OpenHelpFile(App& app)
{
    if (!app.st.app.HelpFile.isEmpty())
        app.pf.launcher->OpenDocument(app.st.app.HelpFile);
}

// Reading and writing fail separately, so one call can add two messages.
void ReportStoreFailures(App& app)
{
    const QString unreadable = app.pf.store->TakeReadFailure();
    if (!unreadable.isEmpty())
        AddMessage(app, QStringLiteral("The settings file ") + unreadable +
                            QStringLiteral(" could not be read: the program runs with its defaults"));
    const SettingsWriteFailure unwritable = app.pf.store->TakeWriteFailure();
    if (!unwritable.file.isEmpty())
        AddMessage(app, QStringLiteral("Settings could not be saved to ") + WriteFailureText(unwritable));
}

}  // namespace tarvik
