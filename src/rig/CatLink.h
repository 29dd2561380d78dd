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
// leaves one zero byte in ReplyBytes, which is no reading. OutOfStep: the reply
// came whole and on time, but the link is out of step and it is no reading
// either (see FallOutOfStep).
enum class ReplyOutcome { Received, TimedOut, PortClosed, OutOfStep };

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

// The port just opened, and its input may still bring the rest of an old reply:
// it is emptied before each command until no stray byte has come for a second.
void DistrustInput(App& app);

// Replies and bytes no longer line up: a reply timed out, bytes waited before a
// command, were left after a reply or came after a reply's time-out, or a reply
// is one the radio cannot have sent. Until three exchanges in a row come on time
// with nothing stray, and no byte of a reply given up on may still come, every
// reply is read as ReplyOutcome::OutOfStep and the input is emptied before
// every command, whatever "ClearBuffer" says. Bytes owed that are taken for
// lost start the run of three again.
void FallOutOfStep(App& app);
// A reader found the reply it was given impossible: out of step, input emptied.
void ReplyUnreadable(App& app);
// Waits until the last binary reply's time-out has passed since it was asked
// for, and true when nothing came meanwhile: bytes that follow a whole reply
// show that it was not the radio's alone, and put the link out of step. False
// at once out of step, with the port closed, and when a transmit or receive
// request or a close comes: those wait for nothing.
bool ReplyStandsAlone(App& app);
// Empties the input before a command; bytes found waiting put the link out of step.
void EmptyInput(App& app);
// Throws away what waits in the input. Bytes of a reply given up on among them
// have come, and are owed no longer.
void DiscardInput(App& app);
// The connection ended: the next one starts in step, with no reply owed.
void ForgetLinkStep(App& app);

// One more time-out on lblTimeoutCount.
void CountTimeout(App& app);

// How long SendCommand waits for a frame to leave the port, in ms.
int DrainBound(const QString& lineSettings);

}  // namespace tarvik
