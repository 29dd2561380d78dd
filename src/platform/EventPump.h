#pragma once

#include <QDateTime>
#include <cstdint>

namespace tarvik {

// The cooperative wait: handle pending window events, then sleep.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void ProcessEvents() = 0;
    virtual void Sleep(int ms) = 0;
    // Leaves the program's event loop with this exit code once control returns to it.
    virtual void ExitLoop(int code) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // A 32-bit millisecond count that wraps; compare by difference.
    virtual uint32_t Ms() = 0;
    virtual QDateTime UtcNow() = 0;
    virtual QDateTime LocalNow() = 0;
};

}  // namespace tarvik
