#include "rig/CatLink.h"

#include "rig/RuntimeError.h"

#include <algorithm>

namespace tarvik {

namespace {

constexpr int kLinkWaitPauses = 101;
constexpr int kReplyPauses = 100;
constexpr int kTextWaitPauses = 25;
// An incomplete text reply is given up after this many passes or characters.
constexpr int kTextMaxPasses = 8;
constexpr int kTextMaxChars = 512;
// How long the input must stay free of stray bytes before it is trusted again:
// twice the reply time-out, so a reply that comes late is still thrown away.
constexpr uint32_t kInputSettleMs = 1000;

bool PortOpen(App& app)
{
    return app.pf.cat && app.pf.cat->IsOpen();
}

// Waits while the other binary transfer runs; after 101 pauses it goes ahead
// anyway, since a transfer entered from inside another's pause cannot wait for it.
void WaitForLink(App& app)
{
    for (int n = 0; n < kLinkWaitPauses && (app.st.link.SendInProgress || app.st.link.ReceiveInProgress); ++n)
        Pause(app, 5);
}

}  // namespace

void Pause(App& app, int ms)
{
    app.pf.pump->ProcessEvents();
    app.pf.pump->Sleep(std::max(ms, 0));
}

void ClearCommandBytes(App& app)
{
    for (int i = 0; i < 4; ++i)
        app.st.link.CmdBytes[i] = 0;
}

int DrainBound(const QString& lineSettings)
{
    // 20 frames of 5 bytes at 11 bits a byte, but never less than half a second.
    const int baud = lineSettings.section(QLatin1Char(','), 0, 0).trimmed().toInt();
    if (baud <= 0)
        return 500;
    return std::max(500, (20 * 5 * 11 * 1000 + baud - 1) / baud);
}

void DistrustInput(App& app)
{
    app.st.link.InputDistrusted = true;
    app.st.link.InputDistrustedMs = app.pf.clock->Ms();
}

namespace {

// Before a command: the input is emptied when "ClearBuffer" asks for it, and
// while it may hold the rest of an old reply, so that no reply is ever made of
// the tail of one and the head of the next.
void PrepareInput(App& app, SerialPort& port)
{
    LinkState& link = app.st.link;
    if (link.InputDistrusted) {
        if (port.BytesAvailable() > 0)
            DistrustInput(app);
        else if (app.pf.clock->Ms() - link.InputDistrustedMs >= kInputSettleMs)
            link.InputDistrusted = false;
    }
    if (link.InputDistrusted || app.st.cfg.ClearBuffer == QLatin1String("Y"))
        port.ClearInput();
}

}  // namespace

void CountTimeout(App& app)
{
    Ctl& label = app.st.form1.lblTimeoutCount;
    label.caption = QString::number(label.caption.trimmed().toLongLong() + 1);
    label.back = Colours::Red;
    if (!app.st.form1.chkOnOff.Checked()) {
        label.back = Colours::ButtonFace;
        label.caption = QStringLiteral("0");
    }
}

void SendCommand(App& app, uint8_t opcode)
{
    LinkState& link = app.st.link;
    if (!PortOpen(app))
        return;
    WaitForLink(app);
    link.SendInProgress = true;
    PrepareInput(app, *app.pf.cat);
    link.CmdBytes[4] = opcode;
    const int delay = app.st.form1.sldCMDdelay.value;
    Pause(app, app.st.req.Scanning ? delay : delay / 4);
    if (!PortOpen(app)) {
        link.SendInProgress = false;
        return;
    }
    SerialPort& port = *app.pf.cat;
    port.Write(QByteArray(reinterpret_cast<const char*>(link.CmdBytes.data()), 5));
    // A port that never drains (an adapter pulled out) must not hang the program:
    // drop what is left and let the tick's reconnect recover.
    if (!port.WaitForBytesWritten(DrainBound(port.Settings()))) {
        port.ClearOutput();
        link.SendInProgress = false;
        CountTimeout(app);
        link.CommError = true;
        DistrustInput(app);
        return;
    }
    link.SendInProgress = false;
}

void SendFrame(App& app, uint8_t p4, uint8_t opcode)
{
    ClearCommandBytes(app);
    app.st.link.CmdBytes[3] = p4;
    SendCommand(app, opcode);
}

ReplyOutcome ReadReplyBytes(App& app, int n)
{
    LinkState& link = app.st.link;
    WaitForLink(app);
    if (!PortOpen(app)) {
        link.ReplyBytes = QByteArray(1, '\0');
        return ReplyOutcome::PortClosed;
    }
    link.ReceiveInProgress = true;
    link.CommError = false;
    SerialPort& port = *app.pf.cat;
    for (int count = 1;; ++count) {
        Pause(app, 5);
        if (!PortOpen(app)) {
            // Closed inside the wait (switched off): as if it had been closed before.
            link.ReplyBytes = QByteArray(1, '\0');
            link.ReceiveInProgress = false;
            return ReplyOutcome::PortClosed;
        }
        if (count > kReplyPauses) {
            link.CommError = true;
            break;
        }
        if (port.BytesAvailable() >= n || link.CommError)
            break;
    }
    const int waiting = port.BytesAvailable();
    if (link.CommError && waiting != n)
        CountTimeout(app);
    // What comes of a reply given up on, or more than was asked for while the
    // input is out of step, must not become part of the next reply.
    if (link.CommError || (link.InputDistrusted && waiting > n))
        DistrustInput(app);
    if (waiting > 0)
        link.ReplyBytes = port.Read(std::max(n, 1));
    link.ReceiveInProgress = false;
    return link.CommError ? ReplyOutcome::TimedOut : ReplyOutcome::Received;
}

uint8_t ReplyByte(const App& app, int i)
{
    return static_cast<uint8_t>(app.st.link.ReplyBytes[i]);
}

void SendTextCommand(App& app, const QString& text)
{
    if (!PortOpen(app))
        return;
    SerialPort& port = *app.pf.cat;
    port.ClearInput();
    port.Write(text.toLatin1());
    port.Flush();
}

namespace {

// Gives up on the reply: the same outcome as silence.
bool TextTimeout(App& app)
{
    CountTimeout(app);
    app.st.link.ReceiveBuffer.clear();
    if (PortOpen(app))
        app.pf.cat->ClearInput();
    return false;
}

bool ReceiveDataSteps(App& app)
{
    LinkState& link = app.st.link;
    static const QString kRefusal = QStringLiteral("?;");
    for (int pass = 1;; ++pass) {
        bool data = false;
        for (int i = 0; i < kTextWaitPauses && PortOpen(app); ++i) {
            if (app.pf.cat->BytesAvailable() > 0) {
                data = true;
                break;
            }
            Pause(app, 5);
        }
        // A closed port (gone, switched off) has no reply to give: nothing is
        // waited for or counted, as for a binary reply.
        if (!PortOpen(app))
            return false;
        if (!data && link.ReceiveBuffer.isEmpty()) {
            TextTimeout(app);
            return false;
        }
        const QString got = QString::fromLatin1(app.pf.cat->Read(0));
        link.ReceiveBuffer += got;

        if (link.ReceiveBuffer.contains(kRefusal)) {
            // A lone "?;" waits in the buffer until more text comes; every other
            // "?;" is removed, so two refusals never pass for a reply.
            while (link.ReceiveBuffer != kRefusal && link.ReceiveBuffer.contains(kRefusal))
                link.ReceiveBuffer.remove(link.ReceiveBuffer.indexOf(kRefusal), kRefusal.size());
            if (link.ReceiveBuffer == kRefusal)
                return false;
        }
        const qsizetype end = link.ReceiveBuffer.indexOf(QLatin1Char(';'));
        if (end >= 0) {
            link.TextReply = link.ReceiveBuffer.left(end + 1);
            link.ReceiveBuffer.remove(0, end + 1);
            return true;
        }
        // An incomplete reply: silence, endless noise or a wrong line speed end here.
        if (got.isEmpty() || pass >= kTextMaxPasses || link.ReceiveBuffer.size() >= kTextMaxChars)
            return TextTimeout(app);
    }
}

}  // namespace

bool DigitsOnly(QStringView field)
{
    return !field.isEmpty() && std::all_of(field.begin(), field.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

bool ReceiveData(App& app)
{
    LinkState& link = app.st.link;
    link.TextReply.clear();
    try {
        if (link.ReceiveResyncPending) {
            link.ReceiveResyncPending = false;
            link.ReceiveBuffer.clear();
        }
        return ReceiveDataSteps(app);
    } catch (const RuntimeError& e) {
        // A fault that repeats would open a box on every query of every poll.
        ++link.ReceiveErrors;
        if (!link.ReceiveErrorShown) {
            link.ReceiveErrorShown = true;
            app.pf.prompter->MsgBox(
                TrapMessage(e, 0, QStringLiteral("ReceiveData"), QStringLiteral("Module PelmoraGeneral")),
                MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
        }
        return false;
    }
}

}  // namespace tarvik
