/*
 * Shows the step options that belong to the mode in txtMode and turns a chosen option into a
 * stored step and a mode request. Both directions go through EntryOfMode, which maps a mode text
 * to a panel and an entry, and the entry then picks the step code, the mouse step, the store key
 * and the mode button. ShowVR5000StepPanel restores a choice with StepPanelUpdating set, so that
 * OptionChosen, the common end of the four click procedures, does not take it for the operator's.
 * The mode must be in txtMode before either direction runs.
 */
#include "settings/StepPanel.h"

#include "rig/TuneCommands.h"
#include "ui/Form1Input.h"

namespace tarvik {

namespace {

// In this and the next three tables the position is the option button's index, so reordering rows
// moves steps to other buttons. Steps count 10 Hz units: the 100 option holds 10, for 100 Hz. No
// code occurs twice within a table, so a stored code selects at most one option.
constexpr StepOption kLsbUsb[] = {
    {"20", 33, 2}, {"100", 2, 10}, {"500", 66, 50}, {"1K", 3, 100}, {"5K", 67, 500}};
constexpr StepOption kAm[] = {{"1K", 3, 100},    {"5K", 67, 500},    {"9K", 99, 900},
                              {"10K", 4, 1000},  {"20K", 36, 2000},  {"25K", 52, 2500},
                              {"50K", 68, 5000}, {"100K", 5, 10000}, {"500K", 69, 50000}};
constexpr StepOption kFmn[] = {{"5K", 67, 500},     {"6.25K", 83, 625}, {"10K", 4, 1000},
                               {"12.5K", 20, 1250}, {"20K", 36, 2000},  {"25K", 52, 2500},
                               {"50K", 68, 5000},   {"100K", 5, 10000}, {"500K", 69, 50000}};
constexpr StepOption kWfm[] = {{"10K", 4, 1000}, {"50K", 68, 5000}, {"100K", 5, 10000}, {"500K", 69, 50000}};

// The entries of ModeStepSetting, in the order of Vr5000StepCode's groups.
enum Entry { kLSB, kUSB, kCW, kAM, kAMN, kWAM, kFMN, kWFM, kNoEntry = -1 };
// Indexed by Entry, as is kModeButton below, so both need one element per entry in enum order. The
// texts become the ends of store keys; changing one would leave steps saved under the old key
// unread.
constexpr const char* kEntryKey[] = {"LSB", "USB", "CW", "AM", "AMN", "WAM", "FMN", "WFM"};
// The VR-5000 mode button of each entry.
constexpr int kModeButton[] = {0, 7, 9, 2, 8, 1, 10, 3};

// The panel and entry of a mode text, compared exactly; kNoEntry for any other text.
Entry EntryOfMode(const QString& mode, StepPanelId& panel)
{
    struct Row {
        const char* mode;
        StepPanelId panel;
        Entry entry;
    };
    static constexpr Row kRows[] = {
        {"LSB", StepPanelId::LSB, kLSB}, {"USB", StepPanelId::LSB, kUSB}, {"CW", StepPanelId::LSB, kCW},
        {"AM", StepPanelId::AM, kAM},    {"AMN", StepPanelId::AM, kAMN},  {"WAM", StepPanelId::AM, kWAM},
        {"FMN", StepPanelId::FMN, kFMN}, {"FM", StepPanelId::FMN, kFMN},  {"WFM", StepPanelId::WFM, kWFM},
    };
    // On a match panel is overwritten; with no match it keeps the caller's value. FM and FMN both
    // give kFMN and so share one stored step.
    for (const Row& r : kRows) {
        if (mode == QLatin1String(r.mode)) {
            panel = r.panel;
            return r.entry;
        }
    }
    return kNoEntry;
}

Ctl& Frame(Form1Controls& f, StepPanelId panel)
{
    switch (panel) {
        case StepPanelId::LSB:
            return f.frmVR5000LSB;
        case StepPanelId::AM:
            return f.frmVR5000AM;
        case StepPanelId::FMN:
            return f.frmVR5000FMN;
        case StepPanelId::WFM:
            break;
    }
    return f.frmVR5000WFM;
}

// Clears StepPanelUpdating on every way out.
struct UpdatingScope {
    explicit UpdatingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~UpdatingScope() { flag_ = false; }
    // A copy would clear the flag when it was destroyed, while the first scope was still running.
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;
    bool& flag_;
};

}  // namespace

std::span<const StepOption> StepOptions(StepPanelId panel)
{
    switch (panel) {
        case StepPanelId::LSB:
            return kLsbUsb;
        case StepPanelId::AM:
            return kAm;
        case StepPanelId::FMN:
            return kFmn;
        case StepPanelId::WFM:
            break;
    }
    return kWfm;
}

void Vr5000StepPanel::ShowVR5000StepPanel()
{
    const QString mode = app_.st.form1.txtMode.caption;
    // Choosing the option again is needed only when the mode text changes. The text is remembered
    // before it is looked up, so an unknown mode is also worked out just once and leaves the
    // panels as they were.
    if (mode == LastStepPanelMode)
        return;
    const UpdatingScope updating(StepPanelUpdating);
    LastStepPanelMode = mode;
    StepPanelId panel = StepPanelId::LSB;
    const Entry entry = EntryOfMode(mode, panel);
    if (entry == kNoEntry)
        return;

    Form1Controls& f = app_.st.form1;
    for (StepPanelId p : {StepPanelId::LSB, StepPanelId::AM, StepPanelId::FMN, StepPanelId::WFM})
        Frame(f, p).visible = p == panel;
    SettingsValues& cfg = app_.st.cfg;
    const std::span<const StepOption> options = StepOptions(panel);
    for (std::size_t i = 0; i < options.size(); ++i) {
        // In AM with stored code 99, the third option matches: index 2 is chosen and the mouse
        // step becomes 900, which is 9 kHz.
        if (options[i].code == Vr5000StepCode(cfg, entry)) {
            ChooseOption(panel, static_cast<int>(i));
            cfg.MouseTuningStep = options[i].step;
        }
    }
    // A stored code that no option has leaves the current step in force.
    Vr5000MouseStep(cfg, entry) = cfg.MouseTuningStep;
}

void Vr5000StepPanel::ChooseOption(StepPanelId panel, int index)
{
    Form1Controls& f = app_.st.form1;
    // SelectOption gets OptionChosen as its click procedure; during ShowVR5000StepPanel the
    // updating flag makes that call return at once, so restoring a step neither writes to the
    // store nor requests a mode.
    auto click = [this, panel](int i) { OptionChosen(panel, i); };
    switch (panel) {
        case StepPanelId::LSB:
            SelectOption(f.optLSBUSB, index, click);
            break;
        case StepPanelId::AM:
            SelectOption(f.optAM, index, click);
            break;
        case StepPanelId::FMN:
            SelectOption(f.optFMN, index, click);
            break;
        case StepPanelId::WFM:
            SelectOption(f.optWFM, index, click);
            break;
    }
}

void Vr5000StepPanel::OptionChosen(StepPanelId panel, int index)
{
    if (StepPanelUpdating)
        return;
    ProgramState& st = app_.st;
    QString mode = st.form1.txtMode.caption;
    // EntryOfMode compares exactly, so blanks and lower case are removed first: " usb" becomes
    // "USB".
    mode.remove(QLatin1Char(' '));
    mode = mode.toUpper();
    StepPanelId modePanel = panel;
    Entry entry = kNoEntry;
    switch (panel) {
        case StepPanelId::LSB:
        case StepPanelId::AM:
            // These two panels serve three modes each: the mode box tells which.
            entry = EntryOfMode(mode, modePanel);
            // A mode of another panel is refused: with USB in the mode box, a click on the AM
            // panel gets modePanel LSB, and no AM step is changed.
            if (modePanel != panel)
                entry = kNoEntry;
            break;
        case StepPanelId::FMN:
            entry = kFMN;
            break;
        case StepPanelId::WFM:
            entry = kWFM;
            break;
    }
    const std::span<const StepOption> options = StepOptions(panel);
    // kNoEntry is -1 and would index before the arrays, and index comes from the caller, so both
    // are checked before use. The LSB panel has five options and accepts 0 to 4.
    if (entry != kNoEntry && index >= 0 && index < static_cast<int>(options.size())) {
        SettingsValues& cfg = st.cfg;
        Vr5000StepCode(cfg, entry) = options[index].code;
        cfg.MouseTuningStep = options[index].step;
        Vr5000MouseStep(cfg, entry) = cfg.MouseTuningStep;
        const QString key = QString::fromLatin1(kEntryKey[entry]);
        const QString section = QStringLiteral("Settings");
        // Choosing 12.5K in FMN writes 20 under StepFMN and 1250 under MouseFMN.
        app_.pf.store->Write(st.app.AppName, section, QStringLiteral("Step") + key,
                             QString::number(Vr5000StepCode(cfg, entry)));
        app_.pf.store->Write(st.app.AppName, section, QStringLiteral("Mouse") + key,
                             QString::number(Vr5000MouseStep(cfg, entry)));
        st.req.RequestedModeIndex = kModeButton[entry];
    }
    // While chkOnOff is unchecked the step is still stored, but no mode change is requested.
    if (st.form1.chkOnOff.Checked())
        st.req.PendingModeChange = true;
}

void Vr5000StepPanel::optLSBUSB_Click(int index)
{
    OptionChosen(StepPanelId::LSB, index);
}

void Vr5000StepPanel::optAM_Click(int index)
{
    OptionChosen(StepPanelId::AM, index);
}

void Vr5000StepPanel::optFMN_Click(int index)
{
    OptionChosen(StepPanelId::FMN, index);
}

void Vr5000StepPanel::optWFM_Click(int index)
{
    OptionChosen(StepPanelId::WFM, index);
}

}  // namespace tarvik
