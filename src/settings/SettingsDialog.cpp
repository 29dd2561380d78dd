#include "settings/SettingsDialog.h"

#include "memories/Banks.h"
#include "memories/ScanRanges.h"
#include "rig/ExchangeRunning.h"
#include "rig/RigModel.h"
#include "rig/RuntimeError.h"
#include "rig/SettingsReader.h"
#include "rig/SettingsRules.h"
#include "settings/Bands.h"
#include "settings/CustomiseForms.h"
#include "settings/SettingsImport.h"
#include "ui/FontFace.h"

namespace tarvik {

namespace {

const QString kSettings = QStringLiteral("Settings");

// Chooses the entry whose text is exactly value; none when the list lacks it.
void Select(Ctl& list, const QString& value)
{
    list.listIndex = static_cast<int>(list.items.indexOf(value));
}

// The port number of a port list's entry ("1  /dev/ttyUSB0"): 0 when nothing is chosen.
int PortNumberOf(const Ctl& list)
{
    return ListText(list).section(QLatin1Char(' '), 0, 0).toInt();
}

// Chooses the entry of port n; none when the list lacks it.
void SelectPort(Ctl& list, int n)
{
    list.listIndex = -1;
    for (int i = 0; i < list.items.size(); ++i)
        if (list.items[i].section(QLatin1Char(' '), 0, 0).toInt() == n)
            list.listIndex = i;
}

}  // namespace

SettingsForm::SettingsForm(App& app, PortOpener openPorts) : app_(app), openPorts_(std::move(openPorts))
{
    if (!openPorts_)
        openPorts_ = [](App& a, int port, const QString& lineSettings) {
            a.up.OpenCommPorts(port, lineSettings);
        };
}

void SettingsForm::Form_Load()
{
    ProgramState& st = app_.st;
    SettingsValues& cfg = st.cfg;
    st.form1.tmrClock.enabled = false;
    st.req.ScreenSizeChanged = false;
    for (int i = 0; i < kBankCount; ++i)
        c_.txtBank[i].caption = st.form1.cmdBankNumber[i].caption;
    editor_.FillModeAndToneLists();
    layoutRigType_ = st.rig.RigType;
    screenSizeAtLoad_ = cfg.ScreenSize;

    // From here a step that fails is passed over and the next one runs.
    const std::function<void()> steps[] = {
        [&] { FillPortList(c_.cboCommPort, cfg.Commport); },
        [&] {
            FillPortList(c_.cboExtraPttPort, 0);
            cfg.ExtraPttPort = ReadSettingNumber(app_, QStringLiteral("ExtraPttPort"), QStringLiteral("3"),
                                                 NumberWidth::Int16);
            cfg.ExtraPttPortEnabled = ReadSettingBoolean(app_, QStringLiteral("ExtraPttPortEnabled"), false);
            SelectPort(c_.cboExtraPttPort, cfg.ExtraPttPort);
            c_.chkExtraPttPortEnabled.value = cfg.ExtraPttPortEnabled ? 1 : 0;
            // A stored pin number that no option has chooses none.
            for (int i = 0; i < 3; ++i)
                c_.optExtraPttPort[i].value = i == cfg.ExtraPttPortPins ? 1 : 0;
        },
        [&] {
            Select(c_.cboCommSpeed, cfg.CommSpeed);
            Select(c_.cboRigType, st.rig.RigType);
            Select(c_.cboScreenSize, cfg.ScreenSize);
            Select(c_.cboFontScale, cfg.RescaleFonts);
        },
        [&] {
            cfg.AutoMemoryGrid = ReadSettingBoolean(app_, QStringLiteral("AutoMemoryGrid"), false);
            c_.chkAutoMemoryGrid.value = cfg.AutoMemoryGrid ? 1 : 0;
            c_.chkAutoStart.value = cfg.AutoStart == QLatin1String("Yes") ? 1 : 0;
            c_.chkAutoPowerOff.value = cfg.AutoPowerOff == QLatin1String("Y") ? 1 : 0;
            c_.chkClearBuffer.value = cfg.ClearBuffer == QLatin1String("Y") ? 1 : 0;
        },
        [&] {
            st.req.SettingsRequested = false;
            st.req.PendingXBand = false;
        },
        [&] {
            // These models take no tone or shift: what the frame shows is still applied.
            const RigModel& rig = ModelOf(ParseRigType(st.rig.RigType));
            c_.frmRepeaterDetails.enabled = !(rig.IsFt1000Mp() || rig.IsVr5000() || rig.IsFrg100());
        },
    };
    for (const auto& step : steps) {
        try {
            step();
        } catch (const RuntimeError&) {
        }
    }
}

void SettingsForm::FillPortList(Ctl& list, int chosen)
{
    // The number is what is stored; the device beside it says what it stands for.
    list.items.clear();
    for (int n = 1; n <= 32; ++n)
        if (app_.pf.ports->PortUsable(n))
            list.items << QStringLiteral("%1  %2").arg(n).arg(app_.pf.ports->DeviceFor(n));
    SelectPort(list, chosen);
}

void SettingsForm::Form_Unload()
{
    app_.st.form1.tmrClock.enabled = true;
}

void SettingsForm::EnableButtons(bool enabled)
{
    for (Ctl* button :
         {&c_.cmdOK, &c_.cmdCancel, &c_.cmdAccept, &c_.cmdReset, &c_.cmdGetPelmoraSettings, &c_.cmdSetFiles})
        button->enabled = enabled;
    if (Repaint)
        Repaint();
}

void SettingsForm::cmdOK_Click()
{
    // Opening the ports pauses, and a second OK in that pause must not start over.
    if (confirming_)
        return;
    struct Guard {
        SettingsForm& form;
        explicit Guard(SettingsForm& f) : form(f)
        {
            form.confirming_ = true;
            form.EnableButtons(false);
        }
        ~Guard()
        {
            form.EnableButtons(true);
            form.confirming_ = false;
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    } guard(*this);
    if (Confirm())
        closing_ = Closing::Confirmed;
}

bool SettingsForm::Confirm()
{
    ProgramState& st = app_.st;
    SettingsValues& cfg = st.cfg;
    SettingsStore& store = *app_.pf.store;
    const QString& appName = st.app.AppName;

    if (!editor_.cmdAccept_Click())
        return false;
    SaveBands(app_);
    store.Sync();
    LoadBands(app_);
    ShowBandButtons(app_);

    LoadScanDefinitions(app_, 0);

    for (int i = 0; i < kBankCount; ++i)
        st.form1.cmdBankNumber[i].caption = c_.txtBank[i].caption;
    SaveBankNames(app_);

    speedRefused_ = false;
    QString rigType = ListText(c_.cboRigType);
    const RigModelId id = ParseRigType(rigType);
    if (id == RigModelId::NotSet && rigType != QLatin1String("Not set")) {
        app_.pf.prompter->MsgBox(QStringLiteral("Rig type not yet supported - changed to Not set"),
                                 MsgButtons::Ok, MsgIcon::None, st.app.Title);
        rigType = QStringLiteral("Not set");
    }
    app_.up.SetRigType(rigType);
    const RigModel& rig = ModelOf(id);
    if (rig.fixedSpeed)
        Select(c_.cboCommSpeed, QString::fromLatin1(rig.fixedSpeed));
    // With no speed chosen, the speed in use stays and is the one tested.
    const bool speedChosen = c_.cboCommSpeed.listIndex >= 0;
    const QString speed = speedChosen ? ListText(c_.cboCommSpeed) : cfg.CommSpeed;
    if (rig.RefusesSpeed(speed)) {
        app_.pf.prompter->MsgBox(
            QStringLiteral("A Comm speed of ") + speed +
                QStringLiteral(" is not valid for\r\nthe chosen rig. Please choose another speed"),
            MsgButtons::Ok, MsgIcon::None, st.app.Title);
        speedRefused_ = true;
        return false;
    }

    LoadBank(app_, st.banks.CurrentBank);
    store.Write(appName, kSettings, QStringLiteral("AutoStart"), cfg.AutoStart);
    CustomiseForms(app_);
    layoutRigType_ = st.rig.RigType;
    if (st.app.EndRequested)
        return true;

    cfg.Commport = PortNumberOf(c_.cboCommPort);
    store.Write(appName, kSettings, QStringLiteral("Commport"), QString::number(cfg.Commport));
    if (speedChosen) {
        cfg.CommSpeed = speed;
        store.Write(appName, kSettings, QStringLiteral("CommSpeed"), cfg.CommSpeed);
    }
    cfg.ExtraPttPort = PortNumberOf(c_.cboExtraPttPort);
    cfg.ExtraPttPortEnabled = c_.chkExtraPttPortEnabled.Checked();
    for (int i = 0; i < 3; ++i)
        if (c_.optExtraPttPort[i].Checked())
            cfg.ExtraPttPortPins = i;
    store.Write(appName, kSettings, QStringLiteral("ExtraPttPort"), QString::number(cfg.ExtraPttPort));
    store.Write(appName, kSettings, QStringLiteral("ExtraPttPortEnabled"),
                BooleanText(cfg.ExtraPttPortEnabled));
    store.Write(appName, kSettings, QStringLiteral("ExtraPttPortPins"),
                QString::number(cfg.ExtraPttPortPins));
    // The port always runs with two stop bits; the store keeps the text as chosen.
    if (!cfg.CommSpeed.isEmpty())
        cfg.CommSpeed[cfg.CommSpeed.size() - 1] = QLatin1Char('2');

    openPorts_(app_, cfg.Commport, cfg.CommSpeed);

    cfg.AutoMemoryGrid = c_.chkAutoMemoryGrid.Checked();
    store.Write(appName, kSettings, QStringLiteral("AutoMemoryGrid"), BooleanText(cfg.AutoMemoryGrid));
    cfg.AutoPowerOff = c_.chkAutoPowerOff.Checked() ? QStringLiteral("Y") : QStringLiteral("N");
    store.Write(appName, kSettings, QStringLiteral("AutoPowerOff"), cfg.AutoPowerOff);
    store.Write(appName, kSettings, QStringLiteral("ClearBuffer"), cfg.ClearBuffer);
    cfg.MouseTuningStep = 25;
    ReloadDelaySliders();
    // A box with nothing chosen keeps the value in use.
    if (c_.cboScreenSize.listIndex >= 0)
        cfg.ScreenSize = ListText(c_.cboScreenSize);
    if (c_.cboFontScale.listIndex >= 0)
        cfg.RescaleFonts = ListText(c_.cboFontScale);
    store.Sync();
    // A close asked for while the dialog was open opens no port: the dialog goes.
    return app_.pf.cat->IsOpen() || CloseUnderWay(st);
}

void SettingsForm::ReloadDelaySliders()
{
    const QString prefix = DelayKeyPrefix(app_.st.rig.RigType);
    if (prefix.isEmpty())
        return;
    Form1Controls& f = app_.st.form1;
    const QString cmdDefault = prefix == QLatin1String("VR5000") ? QStringLiteral("25") : QStringLiteral("0");
    const std::pair<Ctl*, std::pair<const char*, QString>> sliders[] = {
        {&f.sldCMDdelay, {"CMDdelay", cmdDefault}},
        {&f.sldSmeterDelay, {"SmeterDelay", QStringLiteral("50")}},
        {&f.sldExtra, {"ExtraDelay", QStringLiteral("0")}},
    };
    for (const auto& [slider, key] : sliders) {
        const int32_t ms =
            ReadSettingNumber(app_, prefix + QLatin1String(key.first), key.second, NumberWidth::Int32);
        // The slider holds what it can show, and that is the delay used.
        slider->value = qBound(slider->min, ms, slider->max);
    }
}

void SettingsForm::cmdCancel_Click()
{
    ProgramState& st = app_.st;
    // A size an OK has put in force still needs its fitting.
    if (st.cfg.ScreenSize == screenSizeAtLoad_)
        st.req.ScreenSizeChanged = false;
    // A refused speed left the new model without its layout: the model in use stays.
    if (speedRefused_) {
        app_.up.SetRigType(layoutRigType_);
        speedRefused_ = false;
    }
    closing_ = Closing::Cancelled;
}

void SettingsForm::cboScreenSize_Click()
{
    app_.st.req.ScreenSizeChanged = true;
}

void SettingsForm::chkAutoStart_Click()
{
    app_.st.cfg.AutoStart = c_.chkAutoStart.Checked() ? QStringLiteral("Yes") : QStringLiteral("No");
}

void SettingsForm::chkClearBuffer_Click()
{
    app_.st.cfg.ClearBuffer = c_.chkClearBuffer.Checked() ? QStringLiteral("Y") : QStringLiteral("N");
}

void SettingsForm::cmdSetFiles_Click()
{
    const QString folder =
        BrowseForFolder(app_, QStringLiteral("Choose a folder to use for storing memory and .CSV files"));
    if (folder.isEmpty())
        return;
    app_.st.cfg.HomeDir = folder;
    app_.pf.store->Write(app_.st.app.AppName, kSettings, QStringLiteral("HomeDir"), folder);
    app_.pf.store->Sync();
}

void SettingsForm::cmdGetPelmoraSettings_Click()
{
    ImportPelmoraSettings(app_);
}

SettingsForm::Closing SettingsForm::TakeClosing()
{
    const Closing c = closing_;
    closing_ = Closing::No;
    return c;
}

}  // namespace tarvik
