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
    // The input may hold the rest of a reply given up on (a time-out, a port
    // just opened): it is emptied before every command until no stray byte
    // has been seen for a while. InputDistrustedMs: the clock at the last sign.
    bool InputDistrusted = false;
    uint32_t InputDistrustedMs = 0;
    // ReceiveData's error box was shown; again only after a clean status poll.
    bool ReceiveErrorShown = false;
    int ReceiveErrors = 0;  // errors ReceiveData trapped, shown or not
};

}  // namespace tarvik
