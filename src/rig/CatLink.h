#pragma once

#include "rig/App.h"

#include <cstdint>

namespace tarvik {

// The bottom layer of rig control: every CAT byte passes through here.

// Processes pending window events, then sleeps: every wait of the program.
void Pause(App& app, int ms);

// Sets P1 to P4 of CmdBytes to 0; the opcode byte keeps its value.
void ClearCommandBytes(App& app);

// Sends CmdBytes with this opcode as one 5-byte frame. A port that does not
// drain within its bound counts a time-out and sets CommError.
void SendCommand(App& app, uint8_t opcode);
// Sends the frame [0, 0, 0, p4, opcode].
void SendFrame(App& app, uint8_t p4, uint8_t opcode);

// How a binary read ended. A port that was closed, or closed inside the wait,
// leaves one zero byte in ReplyBytes, which is no reading.
enum class ReplyOutcome { Received, TimedOut, PortClosed };

// Reads a reply of exactly n bytes into ReplyBytes; a time-out sets CommError.
ReplyOutcome ReadReplyBytes(App& app, int n);
// Byte i of ReplyBytes.
uint8_t ReplyByte(const App& app, int i);

// Writes a complete FT-450 text command (it ends with ";" already).
void SendTextCommand(App& app, const QString& text);

// Takes one ";"-terminated FT-450 reply into TextReply; false on a time-out,
// a lone "?;" or a trapped error. The error's box is shown once until a status
// poll completes cleanly (ReceiveErrorShown).
bool ReceiveData(App& app);

// A number field of a text reply: the digits 0 to 9 only, and at least one.
bool DigitsOnly(QStringView field);

// The input may hold the rest of an old reply: whatever "ClearBuffer" says, it
// is emptied before each command until no stray byte has been seen for a second.
void DistrustInput(App& app);

// One more time-out on lblTimeoutCount.
void CountTimeout(App& app);

// How long SendCommand waits for a frame to leave the port, in ms.
int DrainBound(const QString& lineSettings);

}  // namespace tarvik
