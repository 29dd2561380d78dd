/*
 * Wires a simulated radio to the fake serial port and renders the recorded traffic for tests to
 * compare. Each write on the port goes to the radio's Hear, and its deliveries are fed back at
 * once, at a later pass of the pump or after some milliseconds.
 */
#include "support/sim/SimRig.h"

#include "rig/RigModel.h"

namespace tarvik::test {

void AttachSim(SimRadio& sim, FakeSerialPort& port, FakeEventPump& pump)
{
    // The handler keeps references, so radio, port and pump must outlive its use.
    port.OnWrite = [&sim, &port, &pump](const QByteArray& bytes) {
        // Set before Hear, because Jitter counts its delays from nowMs.
        sim.nowMs = pump.Now();
        for (const SimRadio::Delivery& d : sim.Hear(bytes)) {
            if (d.afterMs > 0)
                pump.AfterMs(d.afterMs, [&port, b = d.bytes] { port.Feed(b); });
            else if (d.afterPasses > 0)
                pump.AtPass(d.afterPasses, [&port, b = d.bytes] { port.Feed(b); });
            else
                port.Feed(d.bytes);
        }
    };
}

QString Hex(const QByteArray& bytes)
{
    QStringList parts;
    // Without the unsigned cast, a byte such as 0xFF could be widened as a negative number.
    for (char c : bytes)
        parts << QStringLiteral("%1").arg(static_cast<uint8_t>(c), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}

QStringList BinaryWire(const FakeSerialPort& port)
{
    QStringList out;
    for (const auto& [dir, bytes] : port.traffic)
        out << (dir == 'w' ? Hex(bytes) : QStringLiteral("< ") + Hex(bytes));
    return out;
}

QStringList TextWire(const FakeSerialPort& port)
{
    QStringList out;
    for (const auto& [dir, bytes] : port.traffic)
        out << (dir == 'w' ? QString::fromLatin1(bytes) : QStringLiteral("< ") + QString::fromLatin1(bytes));
    return out;
}

SimRig::SimRig(RigModelId model) : sim(MakeSimRadio(model))
{
    st.rig.RigType = QString::fromLatin1(ModelOf(model).name);
    st.form1.chkOnOff.value = 1;
    st.form1.lblTimeoutCount.caption = QStringLiteral("0");
    t.cat.Open();
    if (sim)
        AttachSim(*sim, t.cat, t.pump);
}

QStringList SimRig::Sent() const
{
    return CurrentRig(st.rig).IsFt450() ? Text() : Wire();
}

void SimRig::ClearWire()
{
    // Only the records go; the radio keeps its frequency, mode and other state.
    t.cat.traffic.clear();
    t.cat.writes.clear();
    if (sim)
        sim->log.clear();
}

}  // namespace tarvik::test
