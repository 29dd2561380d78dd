#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace tarvik {

// Five bytes: P1 to P4, then the opcode.
using CatFrame = std::array<uint8_t, 5>;

// The CAT link's shared state.
struct LinkState {
    CatFrame CmdBytes{};
    QByteArray ReplyBytes;
    QString TextReply;
    QString ReceiveBuffer;
    bool ReceiveResyncPending = false;
    bool SendInProgress = false;
    bool ReceiveInProgress = false;
    bool CommError = false;
    // A port just opened may still bring the rest of an old reply: its input is
    // emptied before every command until no stray byte has been seen for a
    // while. InputDistrustedMs: the clock at the last stray.
    bool InputDistrusted = false;
    uint32_t InputDistrustedMs = 0;
    // Replies and bytes no longer line up: a reply timed out, bytes waited
    // before a command, were left after a reply or came after a reply's
    // time-out, or a reply could not be what the radio says. No reply is a
    // reading, and the input is emptied before every command, until
    // InStepExchanges counts three clean exchanges in a row and no byte is
    // owed (OwedBytes).
    bool OutOfStep = false;
    int InStepExchanges = 0;
    bool StrayBeforeCommand = false;  // the command last sent found bytes waiting
    bool ReplyAskedInStep = false;    // the last reply was asked for with the link in step
    uint32_t ReplyAskedMs = 0;        // the clock when the last binary reply was asked for
    // A reply was given up on and may still come: the next command first waits
    // for the input to go quiet. ReplyOwedMs: the clock at the time-out.
    bool ReplyOwed = false;
    uint32_t ReplyOwedMs = 0;
    // Bytes of replies given up on that have not turned up since, out of place:
    // while some may still come, the link does not come back in step.
    int OwedBytes = 0;
    // A transmit or receive frame is being sent: it waits for nothing owed.
    bool KeyingFrame = false;
    // ReceiveData's error box was shown; again only after a clean status poll.
    bool ReceiveErrorShown = false;
    int ReceiveErrors = 0;  // errors ReceiveData trapped, shown or not
};

}  // namespace tarvik
