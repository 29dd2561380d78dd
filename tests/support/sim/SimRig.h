#pragma once

#include "support/TestApp.h"
#include "support/sim/BinarySims.h"
#include "support/sim/Ft450Sim.h"

namespace tarvik::test {

// Lets the radio answer every write on the fake port; late answers arrive
// inside a later pause of the program, or once the fake clock reaches them.
void AttachSim(SimRadio& sim, FakeSerialPort& port, FakeEventPump& pump);

// Frames in hex ("08 00 00 00 07") and what was read back ("< 00"), in order.
QStringList BinaryWire(const FakeSerialPort& port);
// Text commands and replies ("IF;", "< IF...;"), in order.
QStringList TextWire(const FakeSerialPort& port);
QString Hex(const QByteArray& bytes);

// A fresh program, connected (port open, On/Off ticked) to a simulated radio.
struct SimRig {
    explicit SimRig(RigModelId model);

    template <class T>
    T& Sim()
    {
        return dynamic_cast<T&>(*sim);
    }
    QStringList Wire() const { return BinaryWire(t.cat); }
    QStringList Text() const { return TextWire(t.cat); }
    // The traffic in the model's own form: Text() for the FT-450, Wire() for the others.
    QStringList Sent() const;
    void ClearWire();

    TestApp t;
    std::unique_ptr<SimRadio> sim;
    App& app = t.app;
    ProgramState& st = t.st;
};

}  // namespace tarvik::test
