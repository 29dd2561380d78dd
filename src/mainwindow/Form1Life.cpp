/*
 * Brings the program up, takes it down and decides when a close may happen. Form_Load fills app.st
 * in a fixed order and gives up as soon as a step ends the program. Each way out leads to
 * Form_Unload, which runs its steps once; RequestClose puts it off while start-up, a tick or an
 * exchange is running and leaves CloseRequested behind. TickScope and the window's watch timer
 * pick that request up through CloseIfRequested. The flags Loading, Closing, ShutDown and InTick
 * keep these paths from entering one another.
 */
#include "mainwindow/Form1Life.h"

#include "mainwindow/Form1Clock.h"
#include "mainwindow/InitialiseVariables.h"
#include "mainwindow/Version.h"
#include "memories/ScanRanges.h"
#include "platform/FormShape.h"
#include "rig/AppName.h"
#include "rig/EndProgram.h"
#include "rig/ExchangeRunning.h"
#include "rig/SettingsCommit.h"
#include "rig/SettingsReader.h"
#include "rig/ToneShiftPtt.h"
#include "settings/CustomiseForms.h"
#include "ui/Form1Input.h"
#include "ui/ScreenFit.h"

#include <QDir>

namespace tarvik {

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kNotSet = QStringLiteral("Not set");
const QLatin1String kConfigSwitch("/CONFIG=");

// Twips are 1440 to the inch, so 96 dpi gives 15 and 120 dpi gives 12. A screen that reports no
// resolution counts as 96 dpi.
int TwipsPerPixel(App& app)
{
    const int dpi = app.pf.screen->LogicalDpi();
    return dpi > 0 ? 1440 / dpi : 15;
}

void Write(App& app, const QString& key, const QString& value)
{
    app.pf.store->Write(app.st.app.AppName, kSettings, key, value);
}

// The stored position in twips; an edge off the screen puts the window at 0, 0.
void RestorePosition(App& app)
{
    FormShape* form = app.up.Form1Shape();
    if (!form)
        return;
    const int tpp = TwipsPerPixel(app);
    app.st.cfg.MainTop =
        ReadSettingNumber(app, QStringLiteral("MainTop"), QStringLiteral("10"), NumberWidth::Int32);
    app.st.cfg.MainLeft =
        ReadSettingNumber(app, QStringLiteral("MainLeft"), QStringLiteral("10"), NumberWidth::Int32);
    // Only the position is restored; width and height are those the window has now, so its size
    // has to be settled before. At 15 twips a pixel a stored 150 becomes 10 pixels.
    const QRect g = form->Geometry();
    int left = qRound(static_cast<double>(app.st.cfg.MainLeft) / tpp);
    int top = qRound(static_cast<double>(app.st.cfg.MainTop) / tpp);
    if (left < 0 || top < 0)
        left = top = 0;
    // The sum is made in 64 bits, because a stored position near the 32-bit limit would overflow
    // an int.
    const QSize screen = app.pf.screen->SizePx();
    if (static_cast<qint64>(left) + g.width() > screen.width() ||
        static_cast<qint64>(top) + g.height() > screen.height())
        left = top = 0;
    form->SetGeometry(QRect(left, top, g.width(), g.height()));
}

// Closing while busy ends what runs first, so that the radio is never left keyed.
void EndRunningActivity(App& app)
{
    auto& req = app.st.req;
    // Receive by CAT, and every PTT line low, also one raised for a transmit
    // that the tick has not served yet.
    if (req.Transmitting)
        PttOff(app);
    // Runs even when Transmitting is off, since a transmit may be requested with its line already
    // up.
    CancelTransmit(app);
    if (req.Scanning)
        app.up.StopScan();
    if (req.SpectrumRunning)
        app.up.StopSpectrum();
    req.Transmitting = req.Scanning = req.SpectrumRunning = false;
}

}  // namespace

bool TickOrExchangeInProgress(const App& app)
{
    return TickOrCatExchangeRunning(app.st) || app.st.csvMem.Printing;
}

bool Busy(const App& app)
{
    const auto& req = app.st.req;
    return req.Transmitting || req.SpectrumRunning || req.Scanning;
}

// The variable line numbers the step being run, and the trap message names it, so a new step needs
// its own number. The steps build on each other: the application name comes before any settings
// are read, and the size is fitted before the position is restored.
bool Form_Load(App& app, const QString& commandLine, const QString& programFolder)
{
    auto& st = app.st;
    // A close during start-up (a signal while a box is open) would save half-read settings.
    struct Loading {
        // The destructor clears the flag on every way out, including the early returns; left set,
        // it would put off each later close for good.
        bool& flag;
        explicit Loading(bool& f) : flag(f) { flag = true; }
        ~Loading() { flag = false; }
    } loading(st.app.Loading);
    int line = 1;
    try {
        line = 2;
        st.app.HelpFile = QDir(programFolder).filePath(QStringLiteral("TARVIK.chm"));

        line = 3;
        st.app.CommandLine = commandLine.trimmed().toUpper();
        const AppNameResult name = AppNameFromCommandLine(st.app.CommandLine);
        if (!name.error.isEmpty()) {
            // Nothing has been read or written under the refused name.
            app.pf.prompter->MsgBox(name.error, MsgButtons::Ok, MsgIcon::None, st.app.Title);
            EndProgram(app);
            return false;
        }
        st.app.AppName = name.appName;

        line = 4;
        InitialiseVariables(app);
        // A step can end the program without throwing, so EndRequested is tested after each one
        // that may do so.
        if (st.app.EndRequested)
            return false;

        line = 5;
        st.app.VersionText = QStringLiteral("V") + VersionNumbers();
        // For a named configuration only the name is shown: TARVIK_HOME becomes HOME followed by
        // the version. The command line was put in capitals above, so the switch is recognised in
        // any case.
        if (st.app.CommandLine.startsWith(kConfigSwitch))
            st.form1.caption = st.app.AppName.mid(QStringLiteral("TARVIK_").size()) + QStringLiteral("  ") +
                               st.app.VersionText;
        else
            st.form1.caption = QLatin1Char(' ') + st.app.AppName + QLatin1Char(' ') + st.app.VersionText;

        line = 6;
        if (!SetScreenSize(app))
            return false;
        CustomiseForms(app);
        if (st.app.EndRequested)
            return false;

        line = 7;
        RestorePosition(app);

        line = 8;
        // Connecting comes after the window is laid out and placed, and goes through the box, so
        // that the box and the link agree.
        if (st.cfg.AutoStart == QLatin1String("Yes") && st.rig.RigType != kNotSet)
            SetCheckBox(st.form1.chkOnOff, true, [&] { app.up.chkOnOff_Click(); });
        if (st.app.EndRequested)
            return false;

        line = 9;
        st.cfg.LargeGoTo = ReadSettingBoolean(app, QStringLiteral("LargeGoTo"), false);
        st.form1.mnuShowLargeGoTo.value = st.cfg.LargeGoTo ? 1 : 0;
        st.form1.txtShowLargeGoTo.visible = st.cfg.LargeGoTo;
        if (st.cfg.LargeGoTo)
            ++st.form1.txtShowLargeGoTo.focusSerial;

        line = 10;
        if (st.cfg.HomeDir.isEmpty())
            ChooseHomeFolder(app);
        st.form1.loaded = true;
        return !st.app.EndRequested;
    } catch (const RuntimeError& e) {
        EndWithTrapMessage(app, e, line, QStringLiteral("Form_Load"), QStringLiteral("Form Form1"));
        return false;
    }
}

// Closing guards against a second run from an event loop inside one of the steps, ShutDown against
// a run after the end. The radio is released while its ports are still open, because giving it
// back may need them.
void Form_Unload(App& app)
{
    auto& st = app.st;
    if (st.app.ShutDown || st.app.Closing)
        return;
    st.app.Closing = true;

    // 1. No tick may run while a transmission or a scan is being ended, nor the
    // clock open the memory grid after it has been saved.
    st.form1.tmrPollInterval.enabled = false;
    st.form1.tmrClock.enabled = false;
    EndRunningActivity(app);
    // 2.-4.
    app.up.UnloadMemoryGrid();
    app.up.ReleaseControl();
    if (app.pf.cat->IsOpen())
        app.pf.cat->Close();
    if (app.pf.ptt->IsOpen())
        app.pf.ptt->Close();
    // 5.-8.
    if (st.rig.RigType != kNotSet)
        Write(app, QStringLiteral("RigType"), st.rig.RigType);
    Write(app, QStringLiteral("ScreenSize"), st.cfg.ScreenSize);
    Write(app, QStringLiteral("RescaleFonts"), st.cfg.RescaleFonts);
    // The inverse of RestorePosition: 10 pixels at 15 twips are stored as 150. Without a window
    // shape the stored position stays as it was.
    if (FormShape* form = app.up.Form1Shape()) {
        const int tpp = TwipsPerPixel(app);
        const QRect g = form->Geometry();
        Write(app, QStringLiteral("MainTop"), QString::number(static_cast<qint64>(g.y()) * tpp));
        Write(app, QStringLiteral("MainLeft"), QString::number(static_cast<qint64>(g.x()) * tpp));
    }
    SaveScanDefinitions(app, 0);
    Write(app, QStringLiteral("GotSignal"), QString::number(st.form1.pbarGotSignal.value));
    // 9. What the store holds back is written before the program ends.
    if (!app.pf.store->Sync())
        TellUnsavedSettings(app);
    st.form1.tmrClock.enabled = false;
    st.form1.loaded = false;
    st.req.CloseRequested = false;
    // Set before EndProgram, so that whatever runs from here on sees a finished shutdown and
    // Form_Terminate does not start another.
    st.app.ShutDown = true;
    st.app.Closing = false;
    EndProgram(app, 0);
}

void Form_Terminate(App& app)
{
    // A program ended by a failure trap ends without the shutdown steps.
    if (app.st.form1.loaded && !app.st.app.ShutDown && !app.st.app.EndRequested)
        Form_Unload(app);
}

// The result also answers the window's close event: false keeps the window open. While Closing is
// set the request is dropped, not remembered, since the shutdown it asks for is already running.
bool RequestClose(App& app)
{
    if (app.st.app.ShutDown)
        return true;
    if (app.st.app.Closing)
        return false;
    if (app.st.app.Loading || TickOrExchangeInProgress(app)) {
        app.st.req.CloseRequested = true;
        return false;
    }
    Form_Unload(app);
    return app.st.app.ShutDown;
}

void mnuExit_Click(App& app)
{
    RequestClose(app);
}

void CloseIfRequested(App& app)
{
    if (app.st.req.CloseRequested && !TickOrExchangeInProgress(app) && !app.st.app.Closing &&
        !app.st.app.Loading && !app.st.app.EndRequested) {
        // Cleared before the shutdown starts, so that a nested call does not find the same request
        // again.
        app.st.req.CloseRequested = false;
        Form_Unload(app);
    }
}

// entered_ records whether this frame raised InTick, and only the frame that raised it lowers it.
// An inner tick that was refused therefore cannot end the outer one.
TickScope::TickScope(App& app) : app_(app), entered_(!app.st.req.InTick && !app.st.app.ShutDown)
{
    if (entered_)
        app_.st.req.InTick = true;
}

TickScope::~TickScope()
{
    if (entered_)
        app_.st.req.InTick = false;
}

bool TickScope::End()
{
    if (!entered_)
        return app_.st.app.ShutDown;
    // The flag goes down first, so that this tick does not hold up the close it is about to carry
    // out. With entered_ false the destructor leaves InTick alone.
    app_.st.req.InTick = false;
    entered_ = false;
    CloseIfRequested(app_);
    return app_.st.app.ShutDown;
}

}  // namespace tarvik
