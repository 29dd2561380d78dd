/*
 * Simulates the port with byte buffers and logs of line changes, writes and reads. Input and
 * output don't meet by themselves: a reply to a write appears only when OnWrite or the test calls
 * Feed. Reads and writes do nothing while the port is closed.
 */
#include "support/FakeSerialPort.h"

namespace tarvik::test {

bool FakeSerialPort::Open()
{
    ++openCount;
    if (refuseOpen) {
        errorText = refuseText;
        return false;
    }
    open = true;
    // As the serial layer does: the wanted lines go on the wire at once.
    events << QStringLiteral("open");
    LogLines(dtr, rts);
    return true;
}

void FakeSerialPort::Close()
{
    if (!open)
        return;
    // Both lines drop before the "close" entry, while dtr and rts keep the wanted state for the
    // next Open to apply.
    LogLines(false, false);
    open = false;
    pendingOut = 0;
    events << QStringLiteral("close");
}

void FakeSerialPort::LogLines(bool dtrOn, bool rtsOn)
{
    events << QStringLiteral("DTR=%1").arg(dtrOn ? 1 : 0);
    if (handshaking != Handshaking::RtsCts)
        events << QStringLiteral("RTS=%1").arg(rtsOn ? 1 : 0);
}

void FakeSerialPort::SetDtr(bool on)
{
    dtr = on;
    if (open)
        events << QStringLiteral("DTR=%1").arg(on ? 1 : 0);
}

void FakeSerialPort::SetRts(bool on)
{
    rts = on;
    // Hardware flow control owns RTS: a write is ignored, as the real port does.
    if (open && handshaking != Handshaking::RtsCts)
        events << QStringLiteral("RTS=%1").arg(on ? 1 : 0);
}

bool FakeSerialPort::RtsLine() const
{
    return open && rts && handshaking != Handshaking::RtsCts;
}

QByteArray FakeSerialPort::Read(int n)
{
    if (!open)
        return {};
    // With 5 bytes waiting, 3 takes 3 and leaves 2, while 0 or 9 takes all 5.
    const int take = (n <= 0 || n > input.size()) ? static_cast<int>(input.size()) : n;
    QByteArray out = input.left(take);
    input.remove(0, take);
    if (!out.isEmpty())
        traffic.append({'r', out});
    return out;
}

void FakeSerialPort::ClearInput()
{
    ++clearInputCount;
    input.clear();
}

void FakeSerialPort::Write(const QByteArray& bytes)
{
    if (!open)
        return;
    writes << bytes;
    traffic.append({'w', bytes});
    pendingOut += static_cast<int>(bytes.size());
    // Settled before OnWrite, so the callback sees the output already drained unless neverDrains
    // is set.
    if (!neverDrains)
        pendingOut = 0;
    if (OnWrite)
        OnWrite(bytes);
}

bool FakeSerialPort::WaitForBytesWritten(int ms)
{
    if (!open || pendingOut == 0)
        return true;
    if (OnDrainWait)
        OnDrainWait(ms);
    // Checked anew, as OnDrainWait may have emptied the output.
    return pendingOut == 0;
}

QByteArray FakeSerialPort::AllWritten() const
{
    QByteArray all;
    for (const QByteArray& w : writes)
        all += w;
    return all;
}

}  // namespace tarvik::test
