#include "rig/Eeprom.h"

#include "rig/CatLink.h"

namespace tarvik {

bool ReadEeprom(App& app, int address)
{
    LinkState& link = app.st.link;
    link.CmdBytes[0] = static_cast<uint8_t>(address / 256);
    link.CmdBytes[1] = static_cast<uint8_t>(address % 256);
    // A stray byte left waiting would shift the pair, whatever "ClearBuffer" says.
    EmptyInput(app);
    SendCommand(app, 0xBB);
    const ReplyOutcome got = ReadReplyBytes(app, 2);
    if (!link.CommError && link.ReplyBytes.size() != 2)
        link.CommError = true;
    return !link.CommError && got == ReplyOutcome::Received;
}

bool ReadEepromForWrite(App& app, int address)
{
    // A pair read while the link is out of step may be another reply's bytes:
    // written back, they would land in the radio's memory.
    const bool reading = ReadEeprom(app, address);
    if (app.st.link.CommError)
        return false;
    Pause(app, 5);
    if (app.pf.cat && app.pf.cat->IsOpen() && app.pf.cat->BytesAvailable() > 0)
        app.st.link.CommError = true;
    return reading && !app.st.link.CommError;
}

void WriteEeprom(App& app, int address, uint8_t first, uint8_t second)
{
    CatFrame& b = app.st.link.CmdBytes;
    b[0] = static_cast<uint8_t>(address / 256);
    b[1] = static_cast<uint8_t>(address % 256);
    b[2] = first;
    b[3] = second;
    SendCommand(app, 0xBC);
}

}  // namespace tarvik
