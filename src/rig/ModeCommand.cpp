#include "rig/ModeCommand.h"

#include "rig/CatLink.h"
#include "rig/RigModel.h"
#include "rig/TuneCommands.h"

namespace tarvik {

namespace {

// The FT-847's narrow button: the narrow form of the mode the box shows.
void Ft847Narrow(App& app)
{
    struct Narrow {
        const char* wide;
        const char* narrow;
        uint8_t code;
    };
    static constexpr Narrow kNarrow[] = {
        {"CW", "CWN", 0x82}, {"CWR", "CWRN", 0x83}, {"AM", "AMN", 0x84}, {"FM", "FMN", 0x88}};
    Ctl& box = app.st.form1.txtMode;
    for (const Narrow& n : kNarrow) {
        if (box.caption == QLatin1String(n.wide) || box.caption == QLatin1String(n.narrow)) {
            app.st.link.CmdBytes[0] = n.code;
            SendCommand(app, 0x07);
            box.caption = QString::fromLatin1(n.narrow);
            return;
        }
    }
}

// The VR-5000's mode with the step code of its group; false for a button without a mode.
bool Vr5000Mode(App& app, const RigModel& rig, const QString& mode)
{
    const ModeCode* code = FindModeCode(rig, mode);
    if (!code)
        return false;
    RigState& rs = app.st.rig;
    Form1Controls& form = app.st.form1;
    app.st.link.CmdBytes[0] = code->code;
    app.st.link.CmdBytes[1] = Vr5000StepCode(app.st.cfg, code->stepGroup);
    form.txtMode.caption = mode;
    rs.VR5000ModeLetter = QString(QLatin1Char(code->letter));
    app.up.ShowVR5000StepPanel();
    if (rs.VfoASelected) {
        SendCommand(app, rig.modeOpcode);
        rs.VfoAMode = form.txtMode.caption;
    } else {
        SendCommand(app, rig.modeOpcodeSub);
        rs.VfoBMode = form.txtMode.caption;
    }
    rs.CurrentModeName = form.txtMode.caption;
    StoreVr5000LastFreqMode(app);
    return true;
}

}  // namespace

void SetRigMode(App& app)
{
    Requests& req = app.st.req;
    req.PendingModeChange = false;
    if (req.Transmitting)
        return;
    const RigModel& rig = CurrentRig(app.st.rig);
    ClearCommandBytes(app);
    const int index = req.RequestedModeIndex;
    const QString cell = index >= 0 && index < static_cast<int>(rig.modeButtons.size())
                             ? QString::fromLatin1(rig.modeButtons[index])
                             : QString();
    Form1Controls& form = app.st.form1;
    if (rig.IsVr5000()) {
        if (!Vr5000Mode(app, rig, cell))
            return;
    } else if (cell == QLatin1String(kNarrowButton)) {
        if (rig.IsFt847()) {
            Ft847Narrow(app);
        } else {
            // FT-920: the radio's own narrow toggle, by the indicator the read-back shows.
            app.st.link.CmdBytes[3] = form.lblNarrow.visible ? 1 : 2;
            SendCommand(app, 0x8C);
        }
    } else if (!cell.isEmpty()) {
        // The FT-817 family's acknowledgement is read only after a frame that went out.
        SendModeCommand(app, rig, cell);
        form.txtMode.caption = cell;
    }
    app.st.tune.LastModeSent = form.txtMode.caption;
}

}  // namespace tarvik
