#include "rig/CatLink.h"

#include "rig/ExchangeRunning.h"
#include "rig/Mark.h"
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
// How long the input of a port just opened must stay free of stray bytes before
// what waits there counts as out of step: twice the reply time-out.
constexpr uint32_t kInputSettleMs = 1000;
// Clean exchanges in a row that bring the link back in step: one status poll of
// the FT-817 family (frequency, status, S-meter). A single reply on time may be
// the late byte of an earlier command that fell into the wait.
constexpr int kInStepRun = 3;
// After a reply given up on, the next command waits until the input has been
// quiet this long: the rest of a reply up to 800 ms late (the time-out and
// this) is thrown away instead of read as the next reply.
constexpr uint32_t kOwedQuietMs = 300;
// A line that never goes quiet ends that wait here.
constexpr uint32_t kOwedMaxMs = 1500;
// Bytes of replies given up on that have not turned up by the end of that wait
// may still come, into the read of another command: until they have, or this
// long after the last time-out, no reply is a reading. A reply up to 2 s late
// is thus never taken for another's.
constexpr uint32_t kOwedDistrustMs = 1500;
// No more can be owed than the port holds.
constexpr int kMaxOwedBytes = 4096;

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

void FallOutOfStep(App& app)
{
    app.st.link.OutOfStep = true;
    app.st.link.InStepExchanges = 0;
}

namespace {

// Bytes that turned up out of place pay off what replies given up on still owe.
void Repaid(App& app, int bytes)
{
    LinkState& link = app.st.link;
    link.OwedBytes = std::max(0, link.OwedBytes - bytes);
}

}  // namespace

void DiscardInput(App& app)
{
    if (!PortOpen(app))
        return;
    Repaid(app, app.pf.cat->BytesAvailable());
    app.pf.cat->ClearInput();
}

void ReplyUnreadable(App& app)
{
    FallOutOfStep(app);
    DiscardInput(app);
}

namespace {

// Bytes of a reply given up on may still come. After a while they are taken
// for lost, as from a radio that said nothing; but the clean exchanges counted
// meanwhile may have been made of late replies, each read for a later
// command's (a busy radio answering later and later), so the run starts again.
bool StillOwed(App& app)
{
    LinkState& link = app.st.link;
    if (link.OwedBytes > 0 && app.pf.clock->Ms() - link.ReplyOwedMs >= kOwedDistrustMs) {
        link.OwedBytes = 0;
        link.InStepExchanges = 0;
        return true;
    }
    return link.OwedBytes > 0;
}

// Bytes waiting before a command belong to no reply: the link is out of step,
// unless they are the rest of a reply from before the port opened.
bool NoteStrays(App& app, SerialPort& port)
{
    LinkState& link = app.st.link;
    const int strays = port.BytesAvailable();
    const bool waiting = strays > 0;
    Repaid(app, strays);
    if (link.InputDistrusted) {
        if (waiting)
            DistrustInput(app);
        else if (app.pf.clock->Ms() - link.InputDistrustedMs >= kInputSettleMs)
            link.InputDistrusted = false;
    }
    link.StrayBeforeCommand = waiting && !link.InputDistrusted;
    if (link.StrayBeforeCommand)
        FallOutOfStep(app);
    return waiting;
}

// Frames that key or unkey the radio, and a program on its way out, wait for nothing.
bool MayWait(const App& app)
{
    const Requests& r = app.st.req;
    return !app.st.link.KeyingFrame && !r.PendingPttOn && !r.PendingPttOff && !CloseUnderWay(app.st);
}

// The reply given up on comes late, if at all: whatever arrives until the input
// has been quiet for a while is thrown away, so that it never becomes the
// reply to the next command. A reply that does come late shows a radio out of
// step with the program; one that never comes, a radio that said nothing.
// Pauses process events: a transmit or receive request raised meanwhile ends
// the wait at once.
void AwaitOwedReply(App& app, SerialPort& port)
{
    LinkState& link = app.st.link;
    Clock& clock = *app.pf.clock;
    const uint32_t start = clock.Ms();
    uint32_t quietFrom = link.ReplyOwedMs;
    for (;;) {
        if (const int waiting = port.BytesAvailable(); waiting > 0) {
            Repaid(app, waiting);
            port.ClearInput();
            FallOutOfStep(app);
            quietFrom = clock.Ms();
        }
        if (!PortOpen(app) || !MayWait(app) || clock.Ms() - quietFrom >= kOwedQuietMs ||
            clock.Ms() - start >= kOwedMaxMs)
            break;
        Pause(app, 5);
    }
    if (PortOpen(app) && MayWait(app))
        link.ReplyOwed = false;
}

// Before a command: what waits is thrown away whatever "ClearBuffer" says, and
// the input is emptied while the link is out of step or the port just opened,
// so that no reply is ever made of the tail of one and the head of the next.
void PrepareInput(App& app, SerialPort& port)
{
    LinkState& link = app.st.link;
    if (link.ReplyOwed && MayWait(app))
        AwaitOwedReply(app, port);
    const bool waiting = NoteStrays(app, port);
    if (waiting || link.InputDistrusted || link.OutOfStep || app.st.cfg.ClearBuffer == QLatin1String("Y"))
        port.ClearInput();
}

}  // namespace

bool ReplyStandsAlone(App& app)
{
    LinkState& link = app.st.link;
    const Mark receiving(link.ReceiveInProgress);
    // As long as ReadReplyBytes would have waited for the reply.
    constexpr uint32_t kReplyTimeMs = (kReplyPauses + 1) * 5;
    for (;;) {
        if (!PortOpen(app) || link.OutOfStep || !MayWait(app))
            return false;
        if (app.pf.cat->BytesAvailable() > 0) {
            ReplyUnreadable(app);
            return false;
        }
        if (app.pf.clock->Ms() - link.ReplyAskedMs >= kReplyTimeMs)
            return true;
        Pause(app, 5);
    }
}

void ForgetLinkStep(App& app)
{
    LinkState& link = app.st.link;
    link.OutOfStep = false;
    link.InStepExchanges = 0;
    link.StrayBeforeCommand = false;
    link.ReplyOwed = false;
    link.OwedBytes = 0;
}

void EmptyInput(App& app)
{
    if (!PortOpen(app))
        return;
    NoteStrays(app, *app.pf.cat);
    app.pf.cat->ClearInput();
}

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
        FallOutOfStep(app);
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
    link.ReplyAskedInStep = !link.OutOfStep;
    link.ReplyAskedMs = app.pf.clock->Ms();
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
    if (waiting > 0)
        link.ReplyBytes = port.Read(std::max(n, 1));
    if (link.CommError) {
        // The rest of the reply may still come: the next command waits for it
        // (AwaitOwedReply), and its bytes are owed until they turn up (StillOwed).
        FallOutOfStep(app);
        link.ReplyOwed = true;
        link.ReplyOwedMs = app.pf.clock->Ms();
        link.OwedBytes = std::min(link.OwedBytes + n - std::min(waiting, n), kMaxOwedBytes);
    } else if (!link.StrayBeforeCommand && waiting == n) {
        // On time, nothing waiting before the command, nothing left after the
        // reply: one more exchange in step.
        if (++link.InStepExchanges >= kInStepRun && !StillOwed(app))
            link.OutOfStep = false;
    } else {
        // What is left is thrown away before the next command.
        FallOutOfStep(app);
    }
    link.StrayBeforeCommand = false;
    link.ReceiveInProgress = false;
    if (link.CommError)
        return ReplyOutcome::TimedOut;
    return link.OutOfStep ? ReplyOutcome::OutOfStep : ReplyOutcome::Received;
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
