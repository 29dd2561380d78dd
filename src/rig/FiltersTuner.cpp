#include "rig/FiltersTuner.h"

#include "rig/CatLink.h"
#include "rig/Mark.h"
#include "rig/RigModel.h"

#include <array>

namespace tarvik {

namespace {

// The filter code of each button, the same in both rows.
constexpr uint8_t kFilterCodes[5] = {3, 2, 1, 0, 4};

void SelectFilter(App& app, bool Requests::*flag, int index, std::array<Ctl, 5>& row, uint8_t stage)
{
    ProgramState& st = app.st;
    st.req.*flag = false;
    if (!CurrentRig(st.rig).IsFt1000Mp() || index < 0 || index >= static_cast<int>(row.size()))
        return;
    // Marked at once; the next read-back shows what the radio took.
    for (Ctl& button : row)
        button.back = Colours::White;
    row[index].back = Colours::LightGreen;
    ClearCommandBytes(app);
    st.link.CmdBytes[3] = kFilterCodes[index];
    st.link.CmdBytes[0] = stage;
    SendCommand(app, 0x8C);
}

}  // namespace

void SelectFT1000MPFilter455(App& app)
{
    SelectFilter(app, &Requests::PendingFT1000MPFilter455, app.st.req.FT1000MPFilter455Index,
                 app.st.form1.cmdFT1000MP_Filter_455, 0x02);
}

void SelectFT1000MPFilter82(App& app)
{
    SelectFilter(app, &Requests::PendingFT1000MPFilter82, app.st.req.FT1000MPFilter82Index,
                 app.st.form1.cmdFT1000MP_Filter_82, 0x01);
}

void ToggleFT920Tuner(App& app)
{
    ProgramState& st = app.st;
    st.req.PendingFT920Tuner = false;
    if (!CurrentRig(st.rig).IsFt920())
        return;
    const bool in = st.form1.cmdFT920Tuner.back == Colours::LightGreen;
    // Start Tune is usable only while the tuner is switched in.
    st.form1.cmdFT920StartTune.enabled = !in;
    ClearCommandBytes(app);
    st.link.CmdBytes[3] = in ? 0x00 : 0x01;
    SendCommand(app, 0x81);
}

void StartFT920Tune(App& app)
{
    ProgramState& st = app.st;
    st.req.PendingFT920StartTune = false;
    if (!CurrentRig(st.rig).IsFt920())
        return;
    // The tuner keys the transmitter: sent at once.
    const Mark keying(app.st.link.KeyingFrame);
    ClearCommandBytes(app);
    SendCommand(app, 0x82);
}

}  // namespace tarvik
