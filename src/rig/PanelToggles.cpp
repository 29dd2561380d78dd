/*
 * Switches panel functions by changing single bits in the radio's memory, or by a text command for
 * the FT-450's noise blanker. The public toggles all go through RunToggle, which finds the
 * address, byte and button in one table, reads a pair of bytes, changes one of them and writes
 * both back. The direction comes from the button's colour, while the bytes just read supply the
 * bits to be kept. SetFT817Agc follows the same read, change and write order for its own address.
 */
#include "rig/PanelToggles.h"

#include "rig/CatLink.h"
#include "rig/Eeprom.h"
#include "rig/RigModel.h"

namespace tarvik {

namespace {

// RunToggle uses these values as indexes into kToggles, so both must keep the same order.
enum class PanelFunction { Processor, NoiseBlanker, Dnf, Dnr, Dbf, Lock, Fast };

struct Toggle {
    bool Requests::*flag;
    int address;
    int byteIndex;  // the byte of the pair that changes
    Ctl Form1Panels::*ft857;
    Ctl Form1Panels::*ft897;
};

// Functions share addresses: DNF, DNR and DBF even change the same byte at 0xA8. This is why each
// action reads the pair afresh before it writes.
constexpr Toggle kToggles[] = {
    {&Requests::PendingProcessor, 0xA8, 1, &Form1Panels::cmdFT857Processor, &Form1Panels::cmdFT897Processor},
    {&Requests::PendingNoiseBlanker, 0x6A, 0, &Form1Panels::cmdFT857NoiseBlanker,
     &Form1Panels::cmdFT897NoiseBlanker},
    {&Requests::PendingDnf, 0xA8, 0, &Form1Panels::cmdFT857DNF, &Form1Panels::cmdFT897DNF},
    {&Requests::PendingDnr, 0xA8, 0, &Form1Panels::cmdFT857DNR, &Form1Panels::cmdFT897DNR},
    {&Requests::PendingDbf, 0xA8, 0, &Form1Panels::cmdFT857DBF, &Form1Panels::cmdFT897DBF},
    {&Requests::PendingLock, 0x6A, 0, &Form1Panels::cmdFT857Lock, &Form1Panels::cmdFT897Lock},
    {&Requests::PendingFast, 0x6A, 0, &Form1Panels::cmdFT857Fast, &Form1Panels::cmdFT897Fast},
};

// The FT-897's DSP functions share bit 4; when the last of them goes off, so does it.
uint8_t Ft897DspStep(uint8_t b)
{
    // With DNF alone on, 0x11 loses bit 0 and arrives as 0x10; its low half is empty, so bit 4
    // goes too and 0x00 remains. With DNR also on, 0x12 arrives and stays.
    return (b & 0x0F) == 0 ? static_cast<uint8_t>(b & 0xE0) : b;
}

// The byte with the function switched to the other state from the one the
// button shows: off when it shows on.
uint8_t Switched(PanelFunction fn, bool ft897, bool shownOn, uint8_t b)
{
    auto dsp = [&](uint8_t on857, uint8_t on897, uint8_t offMask) -> uint8_t {
        // Switching on adds bits and leaves the other DSP functions as they are; the FT-897 values
        // carry bit 4 as well.
        if (!shownOn)
            return static_cast<uint8_t>(b | (ft897 ? on897 : on857));
        const uint8_t off = static_cast<uint8_t>(b & offMask);
        return ft897 ? Ft897DspStep(off) : off;
    };
    switch (fn) {
        case PanelFunction::Processor:
            // Switching on sets bit 1 alone, but switching off clears bits 1, 4 and 5.
            return shownOn ? static_cast<uint8_t>(b & 0xCD) : static_cast<uint8_t>(b | 0x02);
        case PanelFunction::NoiseBlanker:
            return shownOn ? static_cast<uint8_t>(b & 0xDF) : static_cast<uint8_t>(b | 0x20);
        case PanelFunction::Dnf:
            return dsp(0x01, 0x11, 0xFE);
        case PanelFunction::Dnr:
            return dsp(0x02, 0x12, 0xFD);
        case PanelFunction::Dbf:
            return dsp(0x0C, 0x1C, 0xF3);
        // Lock and fast tuning are on while their bit is clear.
        case PanelFunction::Lock:
            return shownOn ? static_cast<uint8_t>(b | 0x40) : static_cast<uint8_t>(b & 0xBF);
        case PanelFunction::Fast:
            return shownOn ? static_cast<uint8_t>(b | 0x80) : static_cast<uint8_t>(b & 0x7F);
    }
    return b;
}

// The FT-450's noise blanker is a text command of its own.
void Ft450NoiseBlanker(App& app)
{
    Ctl& label = app.st.tools.frm450DSP.lbl450NoiseBlanker;
    if (label.back == Colours::Green) {
        SendTextCommand(app, QStringLiteral("NB00;"));
        return;
    }
    SendTextCommand(app, QStringLiteral("NB01;"));
    // Painted at once, so the next call sends NB00 even if nothing has repainted the label in
    // between.
    label.back = Colours::Green;
}

void RunToggle(App& app, PanelFunction fn)
{
    const Toggle& t = kToggles[static_cast<int>(fn)];
    ProgramState& st = app.st;
    // A reference, because the request is raised again below when the memory read fails.
    bool& flag = st.req.*t.flag;
    ClearCommandBytes(app);
    const RigModel& rig = CurrentRig(st.rig);
    const RigModelId id = rig.Id();
    const bool ft897 = id == RigModelId::FT897 || id == RigModelId::FT897D;
    const bool ft857 = id == RigModelId::FT857 || id == RigModelId::FT857D;
    // Cleared before the model tests, so a request for a radio without the function does not stay
    // waiting.
    flag = false;
    // Must come before the model guard below, which would turn the FT-450 away.
    if (fn == PanelFunction::NoiseBlanker && rig.IsFt450()) {
        Ft450NoiseBlanker(app);
        return;
    }
    if (!ft857 && !ft897)
        return;
    const Ctl& button = st.form1.*(ft897 ? t.ft897 : t.ft857);
    if (!ReadEepromForWrite(app, t.address)) {
        // Returning here keeps stale or missing reply bytes from being written into the radio's
        // memory.
        flag = true;
        return;
    }
    // Both bytes are copied out of the reply, since a write covers the pair: the one not addressed
    // by byteIndex goes back as it was read.
    uint8_t pair[2] = {ReplyByte(app, 0), ReplyByte(app, 1)};
    // Decided by the button as it shows now, not by the bits just read.
    pair[t.byteIndex] = Switched(fn, ft897, button.back == Colours::Green, pair[t.byteIndex]);
    WriteEeprom(app, t.address, pair[0], pair[1]);
    ReadReplyBytes(app, 1);
}

}  // namespace

void ToggleProcessor(App& app)
{
    RunToggle(app, PanelFunction::Processor);
}

void ToggleNoiseBlanker(App& app)
{
    RunToggle(app, PanelFunction::NoiseBlanker);
}

void ToggleDnf(App& app)
{
    RunToggle(app, PanelFunction::Dnf);
}

void ToggleDnr(App& app)
{
    RunToggle(app, PanelFunction::Dnr);
}

void ToggleDbf(App& app)
{
    RunToggle(app, PanelFunction::Dbf);
}

void ToggleLock(App& app)
{
    RunToggle(app, PanelFunction::Lock);
}

void ToggleFast(App& app)
{
    RunToggle(app, PanelFunction::Fast);
}

void SetFT817Agc(App& app)
{
    ProgramState& st = app.st;
    st.req.PendingFT817Agc = false;
    if (!CurrentRig(st.rig).IsFt817())
        return;
    if (!ReadEepromForWrite(app, 0x56))
        return;
    const uint8_t first = ReplyByte(app, 0);
    // The low two bits are replaced and the other six kept: 0x5D with choice 2 becomes 0x5C | 2 =
    // 0x5E. Masking the choice stops a larger value from spilling into the kept bits.
    const uint8_t agc = static_cast<uint8_t>((ReplyByte(app, 1) & 0xFC) | (st.req.FT817AgcChoice & 0x03));
    WriteEeprom(app, 0x56, first, agc);
    ReadReplyBytes(app, 1);
}

}  // namespace tarvik
