/*
 * Brings the shared App state to its start values from stored settings, fixed tables and
 * constants. InitialiseVariables runs the helpers in a set order, and they write their results
 * straight into app.st. The decimal separator found by the first helper shapes texts built by
 * later ones, so that helper has to stay first. A RuntimeError thrown in it is shown here and
 * stops the initialisation, while one from a later helper passes out to the caller.
 */
#include "mainwindow/InitialiseVariables.h"

#include "mainwindow/OptionMenus.h"
#include "mainwindow/TimedEvents.h"
#include "mainwindow/XvtrOption.h"
#include "memories/Banks.h"
#include "memories/ScanRanges.h"
#include "rig/EndProgram.h"
#include "rig/RuntimeError.h"
#include "rig/SettingsReader.h"
#include "rig/SettingsRules.h"
#include "settings/Bands.h"
#include "settings/CustomiseForms.h"
#include "settings/ScreenType.h"

#include <QFileInfo>

namespace tarvik {

namespace {

using W = NumberWidth;

QString L(const char* text)
{
    return QString::fromLatin1(text);
}

// Steps 2 to 5: the only ones under the procedure's own trap.
void ReadEarlySettings(App& app, int& line)
{
    SettingsValues& cfg = app.st.cfg;
    AppState& a = app.st.app;

    // The caller's variable is set before each step, so its trap can name the step that was
    // running: a throw while UHFfreq is read reports 2.
    line = 2;
    cfg.VHFfreq = ReadSettingNumber(app, L("VHFfreq"), L("14500000"), W::Int32);
    cfg.UHFfreq = ReadSettingNumber(app, L("UHFfreq"), L("43300000"), W::Int32);

    line = 3;
    // Later steps use this separator too, for the VR5000 fallback and the spectrum lists. With a
    // comma the offset texts become "5,00000", ",60000" and so on.
    a.DecimalSeparator = ProbeDecimalSeparator();
    const bool point = a.DecimalSeparator == QLatin1Char('.');
    const QChar sep = a.DecimalSeparator;
    app.st.tables.DefaultOffsetTexts = {L("5") + sep + L("00000"), sep + L("60000"),
                                        L("1") + sep + L("00000"), sep + L("10000"), sep + L("00000")};
    // The field separator must differ from the decimal mark, or a number would be split in two.
    // Every mark other than "." gives ";" between fields and "." as the other decimal character.
    a.CsvSeparator = point ? QLatin1Char(',') : QLatin1Char(';');
    a.OtherDecimalChar = point ? QLatin1Char(',') : QLatin1Char('.');

    line = 4;
    // A freshly constructed Tables carries the built-in lists. Only two members are copied, since
    // assigning the whole would overwrite the offset texts just made in step 3.
    const Tables fixed;
    app.st.tables.CsvColumnNames = fixed.CsvColumnNames;
    app.st.tables.HangDelayPermanent = fixed.HangDelayPermanent;

    line = 5;
    cfg.HomeDir = ReadSettingText(app, L("HomeDir"), QString());
}

// A data folder that is gone is forgotten for this run; the store keeps it.
void CheckHomeFolder(App& app)
{
    // A reference, so clear() empties the setting itself. A path that names a file instead of a
    // folder is cleared as well.
    QString& home = app.st.cfg.HomeDir;
    if (!QFileInfo(home).isDir())
        home.clear();
}

// Everything here is a constant or a built-in table, so nothing in it depends on the store. It
// runs before the later settings are read, and a value both set here and read later would end up
// as the one read.
void SetStartState(App& app)
{
    ProgramState& st = app.st;
    const Tables fixed;
    st.tables.ValidModeList = fixed.ValidModeList;
    st.tables.BanksSection = fixed.BanksSection;
    st.rig.VfoASelected = true;
    st.scan.SpectrumScaleWidth = 1;
    st.scan.SpectrumStepSize = 1;
    st.rig.XvtrBaseEditing = false;
    st.rig.FreqOutOfRange = false;
    st.req.PendingOpenRecorder = false;
    st.recorder.RecorderShown = false;
    st.req.SettingsRequested = false;
    st.req.PendingXBand = false;
    st.link.CommError = false;
    st.link.ReceiveInProgress = false;
    st.link.SendInProgress = false;
    st.tune.PendingTune = false;
    st.banks.NoteWriteIndex = 0;
    st.banks.NoteCurrentIndex = 0;
    st.banks.NoteCount = 0;
    st.scan.ScanResumed = false;
    st.scan.ScanSourceRange = true;
    st.form1.cmdScanMemOrBank.caption = QStringLiteral("Scan Rnge");
    st.tune.TargetOffset = QStringLiteral("600");
    st.tune.LastShiftSent.clear();
    st.tune.TargetShift = st.tune.TargetCTCSS = st.tune.TargetEnc = st.tune.TargetDec = QStringLiteral("0");
    st.cfg.MouseTuningStep = 20;
}

// Step 7.
void ReadPortSettings(App& app)
{
    SettingsValues& cfg = app.st.cfg;
    cfg.Commport = ReadSettingNumber(app, L("Commport"), L("1"), W::Int16);
    cfg.ExtraPttPort = ReadSettingNumber(app, L("ExtraPttPort"), L("3"), W::Int16);
    cfg.ExtraPttPortEnabled = ReadSettingBoolean(app, L("ExtraPttPortEnabled"), false);
    cfg.ExtraPttPortPins = ReadSettingStrict(app, L("ExtraPttPortPins"), L("1"), W::Int16);
    // What is kept is the result of CommSpeedForPort, not the stored text itself.
    cfg.CommSpeed = CommSpeedForPort(ReadSettingText(app, L("CommSpeed"), L("4800,N,8,2")));
    cfg.AutoMemoryGrid = ReadSettingBoolean(app, L("AutoMemoryGrid"), false);
    cfg.AutoStart = ReadSettingText(app, L("AutoStart"), L("No"));
    cfg.XvtrBaseFreq = ReadSettingNumber(app, L("XvtrBaseFreq"), L("0"), W::Int32);
    cfg.XvtrOffsetIndex = ReadSettingNumber(app, L("XvtrOffsetIndex"), L("0"), W::Int16);

    auto& options = app.st.form1.optXvtr;
    // The stored index can be negative or too large, so it is checked before it reaches the array.
    // The error leaves InitialiseVariables, because the trap there covers only the early settings.
    const int index = cfg.XvtrOffsetIndex;
    if (index < 0 || index >= static_cast<int>(options.size()))
        throw RuntimeError(ErrorCode::SubscriptOutOfRange, QStringLiteral("optXvtr(%1)").arg(index));
    // Exactly one option ends up set. The option values and both transverter settings are in place
    // before the click procedure runs.
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        options[i].value = i == index ? 1 : 0;
    optXvtr_Click(app, index);
}

// Step 8.
void ReadPollingSettings(App& app)
{
    SettingsValues& cfg = app.st.cfg;
    cfg.TalkFreq = ReadSettingNumber(app, L("TalkFreq"), L("4"), W::Int32);
    ShowTalkSpeedMenu(app);
    // Held in 64 bits so that the multiplication cannot overflow before the range check. A stored
    // 4 becomes 4000 ms and 98 becomes 98000, while 100 stays 100 ms.
    const int64_t delay = ReadSettingNumber(app, L("PollingDelay"), L("0"), W::Int32);
    // Below 99 the stored value is seconds; 99 itself means never.
    const int64_t ms = delay < 99 ? delay * 1000 : delay;
    // A stored -3000000 would become -3000000000, which does not fit the 32-bit setting, so it
    // throws instead of being cut off by the cast.
    if (ms < INT32_MIN || ms > INT32_MAX)
        throw RuntimeError(ErrorCode::Overflow, QStringLiteral("PollingDelay"));
    cfg.PollingDelay = static_cast<int32_t>(ms);
    const uint32_t now = app.pf.clock->Ms();
    // The sum is unsigned and wraps round just as a 32-bit millisecond count does. For 99 nothing
    // is added, since there it is a marker and not a length of time.
    cfg.NextPollTime = cfg.PollingDelay == 99 ? now : now + static_cast<uint32_t>(cfg.PollingDelay);
    ShowPollingMenu(app);
    cfg.ScanSpeed = ReadSettingNumber(app, L("ScanSpeed"), L("5"), W::Int32);
    ShowScanSpeedMenu(app);
}

// Step 9: only the current model's delay keys.
void ReadRigSettings(App& app)
{
    QString& rigType = app.st.rig.RigType;
    rigType = ReadSettingText(app, L("RigType"), L("Not set"));
    // An empty prefix means there are no delay keys to read for this model, and the three sliders
    // keep the values they have.
    const QString prefix = DelayKeyPrefix(rigType);
    const bool vr5000 = rigType == QLatin1String("VR5000");
    Form1Controls& f = app.st.form1;
    if (!prefix.isEmpty()) {
        // Every command and S-meter reading sleeps this long without handling
        // events: a stored delay is held to what its slider shows, or to its
        // default, so that a hand-edited key cannot freeze the program.
        const auto read = [&](Ctl& slider, const char* suffix, int32_t def) {
            const int32_t ms =
                ReadSettingNumber(app, prefix + QLatin1String(suffix), QString::number(def), W::Int32);
            // Both limits are widened to take in the default, which also keeps the lower one from
            // passing the upper one. With a slider from 10 to 100 and a default of 0, a stored
            // 5000 gives 100, a stored 5 stays 5 and a stored -5 gives 0.
            slider.value = qBound(std::min(slider.min, def), ms, std::max(slider.max, def));
        };
        read(f.sldCMDdelay, "CMDdelay", vr5000 ? 25 : 0);
        read(f.sldSmeterDelay, "SmeterDelay", 50);
        read(f.sldExtra, "ExtraDelay", 250);
    }
    if (vr5000) {
        // Built with the separator from step 3, giving "145.575f" or "145,575f". Stored text and
        // fallback alike then pass through FixDecimalMark.
        const QString fallback = L("145") + app.st.app.DecimalSeparator + L("575f");
        app.st.cfg.VR5000LastFreqMode =
            FixDecimalMark(app, ReadSettingText(app, L("VR5000LastFreqMode"), fallback));
    }
}

// Step 10.
void ReadSquelchAndHang(App& app)
{
    SettingsValues& cfg = app.st.cfg;
    cfg.AutoPowerOff = ReadSettingText(app, L("AutoPowerOff"), L("N"));
    cfg.ClearBuffer = ReadSettingText(app, L("ClearBuffer"), L("N"));
    cfg.UseSquelch = ReadSettingBoolean(app, L("UseSquelch"), true);
    // The Show procedures are given no value, only app, so each call has to come after its setting
    // is assigned.
    ShowUseSquelchMenu(app);
    cfg.HangDelay = ReadSettingNumber(app, L("HangDelay"), L("4"), W::Int32);
    ShowHangDelayMenu(app);
    cfg.HangDelayOnSignalLoss = ReadSettingBoolean(app, L("HangDelayOnSignalLoss"), true);
    app.st.form1.mnuHangDelayOnSignalLoss.value = cfg.HangDelayOnSignalLoss ? 1 : 0;
}

// Step 13: the last "Y" of the three wins in memory; the store keeps what it holds.
void ReadRtsSettings(App& app)
{
    SettingsValues& cfg = app.st.cfg;
    Form1Controls& f = app.st.form1;
    // Clears all three menu marks before setting one, so that no two can be checked together. If
    // none of the settings is "Y" it is not called, and the marks stay as they were.
    auto checkOnly = [&](Ctl& chosen) {
        f.mnuRaiseRTS.value = f.mnuLinkRTS.value = f.mnuTXRXcontrolsRTS.value = 0;
        chosen.value = 1;
    };
    const QString yes = QStringLiteral("Y");
    const QString no = QStringLiteral("N");
    cfg.RaiseRTS = ReadSettingText(app, L("RaiseRTS"), no);
    if (cfg.RaiseRTS == yes)
        checkOnly(f.mnuRaiseRTS);
    // The order of the three reads decides the winner. With "Y" stored for all of them, RaiseRTS
    // is checked first, LinkRTS then takes the mark and resets it, and TXRXcontrolsRTS finally
    // resets both, leaving itself as the only "Y".
    cfg.LinkRTS = ReadSettingText(app, L("LinkRTS"), no);
    if (cfg.LinkRTS == yes) {
        checkOnly(f.mnuLinkRTS);
        cfg.RaiseRTS = cfg.TXRXcontrolsRTS = no;
    }
    cfg.TXRXcontrolsRTS = ReadSettingText(app, L("TXRXcontrolsRTS"), no);
    if (cfg.TXRXcontrolsRTS == yes) {
        checkOnly(f.mnuTXRXcontrolsRTS);
        cfg.RaiseRTS = cfg.LinkRTS = no;
    }
}

// Step 14.
void ReadIndicatorSettings(App& app)
{
    SettingsValues& cfg = app.st.cfg;
    Form1Controls& f = app.st.form1;
    cfg.RaiseDTR = ReadSettingText(app, L("RaiseDTR"), L("N"));
    // Only an exact "Y" sets the mark; any other text leaves the menu value untouched.
    if (cfg.RaiseDTR == QLatin1String("Y"))
        f.mnuRaiseDTR.value = 1;
    cfg.ShowMemoryTag = ReadSettingText(app, L("ShowMemoryTag"), L("N"));
    if (cfg.ShowMemoryTag == QLatin1String("Y")) {
        f.mnuMemoryTag.value = 1;
        f.frmMemoryTag.visible = true;
    }
}

// Step 16. A tuning step below 1 reads as its group's default: the spectrum
// drag divides by it.
void ReadStepSettings(App& app)
{
    SettingsValues& c = app.st.cfg;
    // The step members are references to the settings, so the loop below writes into cfg through
    // the table. The group name completes the key: "LSB" is read from "StepLSB".
    const struct {
        const char* group;
        uint8_t& step;
        uint8_t stepDefault;
    } steps[] = {{"LSB", c.StepLSB, 33}, {"USB", c.StepUSB, 33}, {"CW", c.StepCW, 33},
                 {"AM", c.StepAM, 3},    {"AMN", c.StepAMN, 67}, {"WAM", c.StepWAM, 99},
                 {"FMN", c.StepFMN, 20}, {"WFM", c.StepWFM, 68}};
    // The same arrangement for the mouse steps, with keys such as "MouseFMN". The defaults must be
    // 1 or more, because they replace values that are not.
    const struct {
        const char* group;
        Frequency& mouse;
        Frequency mouseDefault;
    } mice[] = {{"LSB", c.MouseLSB, 2},    {"USB", c.MouseUSB, 2},   {"CW", c.MouseCW, 2},
                {"AM", c.MouseAM, 100},    {"AMN", c.MouseAMN, 500}, {"WAM", c.MouseWAM, 900},
                {"FMN", c.MouseFMN, 1250}, {"WFM", c.MouseWFM, 5000}};
    for (const auto& s : steps)
        s.step = static_cast<uint8_t>(
            ReadSettingStrict(app, L("Step") + L(s.group), QString::number(s.stepDefault), W::Byte));
    for (const auto& m : mice) {
        const int32_t v =
            ReadSettingStrict(app, L("Mouse") + L(m.group), QString::number(m.mouseDefault), W::Int32);
        // A stored MouseFMN of 0 or -5 becomes 1250, while 1 is kept.
        m.mouse = v >= 1 ? v : m.mouseDefault;
    }
}

// Steps 20 to 22: the fixed lists of the main window.
void FillMainWindowLists(App& app)
{
    Form1Controls& f = app.st.form1;
    const QChar sep = app.st.app.DecimalSeparator;
    // Entries are written with "." and converted on the way into the list: with a comma as
    // separator "18.068" becomes "18,068".
    auto withMark = [sep](std::initializer_list<const char*> entries) {
        QStringList list;
        for (const char* e : entries)
            list << L(e).replace(QLatin1Char('.'), sep);
        return list;
    };
    // The pointer is tested first, so a platform without a printer object counts as having no
    // printer.
    app.st.cfg.PrinterAvailable = app.pf.printer && app.pf.printer->HasPrinter();
    f.cboSpectrumStart.items = withMark({"1.8", "3.5", "7.0", "10.1", "14.0", "18.068", "21.0", "24.890",
                                         "28.0", "50.0", "70.0", "144.0", "145.0", "430.0"});
    // -1 means that no entry is selected.
    f.cboSpectrumStart.listIndex = -1;
    f.cboSpectrumStep.items = withMark({"0.1", "0.25", "0.5", "0.75", "1.0", "1.25", "1.5", "1.75", "2.0",
                                        "3.0", "5.0", "9.0", "10.0", "12.5", "25.0"});
    f.cboSpectrumStep.listIndex = -1;
    // The step grid keeps "." in every locale.
    f.grdTuning.items =
        QStringList{"20",  "100",   "200", "500", "1k",  "2.5k", "5k",  "6.25k", "8.33k", "9k",
                    "10k", "12.5k", "15k", "20k", "25k", "30k",  "50k", "100k",  "500k"};
}

}  // namespace

// Several calls depend on earlier ones, so moving one needs care: the poll interval uses TalkFreq
// from step 8, and the lists at the end use the separator from step 3.
void InitialiseVariables(App& app)
{
    int line = 1;
    try {
        ReadEarlySettings(app, line);
    } catch (const RuntimeError& e) {
        // The return skips all later steps, so the state they would have set stays as it was on
        // entry. The caller can tell from EndRequested.
        EndWithTrapMessage(app, e, line, L("InitialiseVariables"), L("Module PelmoraGeneral"));
        return;
    }
    // From here a failure is the caller's to report.
    CheckHomeFolder(app);
    SetStartState(app);
    ReadPortSettings(app);
    ReadPollingSettings(app);
    ReadRigSettings(app);
    ReadSquelchAndHang(app);
    app.st.form1.tmrPollInterval.interval = PollIntervalMs(app.st.cfg.TalkFreq);

    const int32_t threshold = ReadSettingNumber(app, L("GotSignal"), L("3"), W::Int32);
    // 0 and 31 are both accepted. A value outside is refused with an error and not pulled into
    // range, unlike the rig delays above.
    if (threshold < 0 || threshold > 31)
        throw RuntimeError(ErrorCode::InvalidPropertyValue, QStringLiteral("pbarGotSignal"));
    app.st.form1.pbarGotSignal.value = threshold;

    ReadRtsSettings(app);
    ReadIndicatorSettings(app);
    LoadTimedEvents(app);
    ReadStepSettings(app);
    CustomiseForms(app);

    SettingsValues& cfg = app.st.cfg;
    cfg.ScreenSize = ReadSettingText(app, L("ScreenSize"), L("Small"));
    cfg.ScreenType = GetScreenType(app);
    cfg.RescaleFonts = ReadSettingText(app, L("RescaleFonts"), L("Yes"));

    LoadBands(app);
    ShowBandButtons(app);

    auto& bankButtons = app.st.form1.cmdBankNumber;
    // Bank 0 gets the darker green because it is the bank loaded and made current just below; the
    // starting bank has to be the same in all these places.
    for (int b = 0; b < kBankCount; ++b)
        bankButtons[b].back = b == 0 ? Colours::Green : Colours::LightGreen;
    LoadBank(app, 0);
    app.st.banks.CurrentBank = 0;
    LoadScanDefinitions(app, 0);

    FillMainWindowLists(app);
    app.st.main.LastVScrollValue = app.st.form1.VScroll1.value;
    app.st.main.GridTuningStep = 2;
}

}  // namespace tarvik
