/*
 * Asks the radio for its frequency and mode and copies the answer into RigState and the main
 * window. ReadFrequencyAndMode picks a reader by protocol; the reader sends its request, drops a
 * reply that is short or cannot be right, converts the frequency to 10 Hz steps and hands the
 * results to AcceptFrequency and AcceptMode. Replies lie in the shared LinkState, so a second
 * request replaces the first answer. In the FT-817 family's reader, three bad frequencies without
 * a good reading between them end the program.
 */
#include "rig/ReadBack.h"

#include "rig/CatLink.h"
#include "rig/EndProgram.h"
#include "rig/FreqConvert.h"
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"

namespace tarvik {

// An unknown code comes back as its decimal number, such as "5" for 0x05. ReadFt817Family relies
// on this to recognise a code that has no name, so the default must not become a fixed text.
QString Ft817FamilyModeName(uint8_t code)
{
    switch (code) {
        case 0x00:
            return QStringLiteral("LSB");
        case 0x01:
            return QStringLiteral("USB");
        case 0x02:
            return QStringLiteral("CW");
        case 0x03:
            return QStringLiteral("CWR");
        case 0x04:
            return QStringLiteral("AM");
        case 0x06:
        case 0x08:
            return QStringLiteral("FM");
        case 0x0A:
        case 0x8A:
            return QStringLiteral("DIG");
        case 0x0C:
            return QStringLiteral("PKT");
        // Bit 7 marks the narrow form of a mode: 0x02 is CW and 0x82 is CWN.
        case 0x82:
            return QStringLiteral("CWN");
        case 0x83:
            return QStringLiteral("CWRN");
        case 0x84:
            return QStringLiteral("AMN");
        case 0x88:
            return QStringLiteral("FMN");
        default:
            return QString::number(code);
    }
}

// The caller passes four bits, so codes 5 to 15 can arrive and must not index the list.
QString Frg100ModeName(uint8_t code)
{
    static const char* const kNames[] = {"LSB", "USB", "CW", "AM", "FM"};
    return code < 5 ? QString::fromLatin1(kNames[code]) : QStringLiteral("???");
}

// The low three bits of byte7 choose the mode and the top bit of byte8 its variant: 2 with 0x80
// gives CWR, without it CW. LSB, USB and FM ignore the flag.
QString Ft1000MpModeName(uint8_t byte7, uint8_t byte8)
{
    const bool flag = (byte8 & 0x80) != 0;
    switch (byte7 & 7) {
        case 0:
            return QStringLiteral("LSB");
        case 1:
            return QStringLiteral("USB");
        case 2:
            return flag ? QStringLiteral("CWR") : QStringLiteral("CW");
        case 3:
            return flag ? QStringLiteral("AMS") : QStringLiteral("AM");
        case 4:
            return QStringLiteral("FM");
        case 5:
            return flag ? QStringLiteral("RTYU") : QStringLiteral("RTYL");
        case 6:
            return flag ? QStringLiteral("PKTF") : QStringLiteral("PKTL");
        default:
            return QStringLiteral("???");
    }
}

// Bit 6 picks the side and bit 7 the narrow form, each only where the mode has one: 0x41 is CW,
// 0x01 is CWR, 0x82 is AMN, and 0xC0 is plain USB.
QString Ft920ModeName(uint8_t byte)
{
    const bool side = (byte & 0x40) != 0;
    const bool narrow = (byte & 0x80) != 0;
    switch (byte & 7) {
        case 0:
            return side ? QStringLiteral("USB") : QStringLiteral("LSB");
        case 1:
            return side ? QStringLiteral("CW") : QStringLiteral("CWR");
        case 2:
            return narrow ? QStringLiteral("AMN") : QStringLiteral("AM");
        case 3:
            return narrow ? QStringLiteral("FMN") : QStringLiteral("FM");
        case 4:
            return QStringLiteral("RTYL");
        case 5:
            return QStringLiteral("RTYU");
        case 6:
            return QStringLiteral("PKTF");
        default:
            return QStringLiteral("???");
    }
}

// The code is a character of the text reply, not a number, and it skips 'A', which falls to the
// default.
QString Ft450ModeName(QChar code)
{
    switch (code.unicode()) {
        case '1':
            return QStringLiteral("LSB");
        case '2':
            return QStringLiteral("USB");
        case '3':
            return QStringLiteral("CW");
        case '4':
            return QStringLiteral("FM");
        case '5':
            return QStringLiteral("AM");
        case '6':
            return QStringLiteral("RTYL");
        case '7':
            return QStringLiteral("CWR");
        case '8':
            return QStringLiteral("USRL");
        case '9':
            return QStringLiteral("RTYU");
        case 'B':
            return QStringLiteral("FMN");
        case 'C':
            return QStringLiteral("USRU");
        default:
            return QStringLiteral("???");
    }
}

namespace {

void AcceptFrequency(App& app, Frequency f)
{
    RigState& rs = app.st.rig;
    rs.CurrentFrequency = f;
    // Besides making the text, this call updates LastShownFrequency and the transverter boxes, so
    // it belongs to an accepted reading of the main frequency.
    rs.FrequencyDisplayText = FreqToDisplayText(app, f);
    rs.TuningFrequency = f;
    app.st.form1.txtVfoA.caption = rs.FrequencyDisplayText;
}

void AcceptMode(App& app, const QString& mode)
{
    app.st.rig.CurrentModeName = mode;
    // Only the box gets the trimmed name; CurrentModeName keeps the text as given.
    app.st.form1.txtMode.caption = mode.trimmed();
}

// Bytes from..from+3 of the reply as one unsigned number, most significant first.
uint32_t BigEndian(const QByteArray& r, int from)
{
    uint32_t v = 0;
    // Each byte is cast to unsigned first: where char is signed, a byte of 0x80 or more would
    // otherwise spread ones over the higher bits. The caller must have checked that from + 3 lies
    // inside the reply.
    for (int i = from; i < from + 4; ++i)
        v = v << 8 | static_cast<uint8_t>(r[i]);
    return v;
}

uint8_t Byte(const QByteArray& r, int i)
{
    return static_cast<uint8_t>(r[i]);
}

// Sends the request and reads a reply of the model's length; false when it did
// not come whole, or came while the link is out of step.
bool BinaryRequest(App& app, uint8_t p4, uint8_t opcode, int length)
{
    SendFrame(app, p4, opcode);
    // Callers index the reply without further checks, so the size is compared as well as the
    // outcome.
    return ReadReplyBytes(app, length) == ReplyOutcome::Received && app.st.link.ReplyBytes.size() == length;
}

// Unkeys the radio and keeps the grid before the program ends itself.
void EndAfterBadFrequencies(App& app)
{
    // The transmitter is released while the ports are still open; closing them comes last. Either
    // port may be absent, hence the separate tests.
    if (app.st.req.Transmitting)
        PttOff(app);
    if (app.pf.cat)
        app.pf.cat->SetRts(false);
    if (app.pf.ptt) {
        app.pf.ptt->SetRts(false);
        app.pf.ptt->SetDtr(false);
    }
    if (app.up.MemoryGridLoaded())
        app.up.UnloadMemoryGrid();
    if (app.pf.cat)
        app.pf.cat->Close();
    if (app.pf.ptt)
        app.pf.ptt->Close();
    EndProgram(app);
}

void BadFrequency(App& app, const QString& digits)
{
    app.pf.prompter->MsgBox(QStringLiteral("Bad frequency from rig - ") + digits +
                                QStringLiteral("\r\nData flow between PC and rig will be re-synchronised."),
                            MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
    // Comes after the message, so that bytes which arrived while the box was open are thrown away
    // too.
    DiscardInput(app);
    // Written at the first bad frequency already, not just when the program is about to end.
    app.pf.store->Write(app.st.app.AppName, QStringLiteral("Settings"), QStringLiteral("AutoStart"),
                        QStringLiteral("No"));
    // The count goes back to 0 only on an accepted reading in ReadFt817Family. Testing for exactly
    // 3 runs the ending once, even if another bad reply follows.
    if (++app.st.rig.BadFrequencyCount == 3) {
        app.pf.prompter->MsgBox(
            QStringLiteral("We have received 3 consecutive bad frequencies. There is probably\r\n"
                           "a problem with communication to the rig - the program will end."),
            MsgButtons::Ok, MsgIcon::Critical, app.st.app.Title);
        EndAfterBadFrequencies(app);
    }
}

void ReadFt817Family(App& app, const RigModel& rig)
{
    SendFrame(app, 0, rig.readOpcode);
    const ReplyOutcome got = ReadReplyBytes(app, rig.readLength);
    const QByteArray& r = app.st.link.ReplyBytes;
    // The outcome is not tested yet, because a whole reply that came out of step is still examined
    // below. The length is tested here since four digit bytes and a mode byte are read.
    if (app.st.link.CommError || r.size() != rig.readLength)
        return;
    QString digits;
    // The frequency is packed two decimal digits to a byte, so printing the bytes in hex gives it
    // directly: 14 50 75 00 reads "14507500", or 145.075 MHz. A byte such as 1F leaves a letter,
    // which DigitsOnly refuses.
    for (int i = 0; i < 4; ++i)
        digits += QStringLiteral("%1").arg(Byte(r, i), 2, 16, QLatin1Char('0')).toUpper();
    const bool bcd = DigitsOnly(digits);
    // Asked for in step, a frequency that is no number is the radio's or the
    // line's: said, and counted towards the end. Asked for out of step, the
    // bytes are the link's fault: nothing is said or counted, and a reply the
    // radio cannot have sent keeps the link out of step.
    if (!bcd) {
        if (app.st.link.ReplyAskedInStep)
            BadFrequency(app, digits);
        else
            ReplyUnreadable(app);
        return;
    }
    // A reply out of step is never shown, even when its digits are good. A mode code without a
    // name, recognised by its decimal text, is the further sign that the bytes do not line up.
    if (got != ReplyOutcome::Received) {
        if (Ft817FamilyModeName(Byte(r, 4)) == QString::number(Byte(r, 4)))
            ReplyUnreadable(app);
        return;
    }
    app.st.rig.BadFrequencyCount = 0;
    // Eight decimal digits are at most 99999999, which fits an int.
    AcceptFrequency(app, digits.toInt());
    AcceptMode(app, Ft817FamilyModeName(Byte(r, 4)));
}

void ReadFt450(App& app)
{
    LinkState& link = app.st.link;
    SendTextCommand(app, QStringLiteral("IF;"));
    if (!ReceiveData(app))
        return;
    const QString& r = link.TextReply;
    // Characters counted from 1: 6-13 the frequency in Hz, 24-25 the tone number.
    const bool usable = r.startsWith(QLatin1String("IF")) && r.size() >= 27 &&
                        DigitsOnly(QStringView(r).mid(5, 8)) && DigitsOnly(QStringView(r).mid(23, 2)) &&
                        r.mid(23, 2).toInt() <= 49;
    if (!usable) {
        link.ReceiveResyncPending = true;
        return;
    }
    // The radio reports hertz, and an exact half goes to the even step: 7074005 Hz becomes 707400.
    AcceptFrequency(app, static_cast<Frequency>(DivRoundHalfEven(r.mid(5, 8).toLongLong(), 10)));
    AcceptMode(app, Ft450ModeName(r[20]));
    Ctl& memory = app.st.main.lbl450Mode;
    // Tells where the frequency comes from; for a memory, characters 3 to 5 are its channel, as in
    // "M-012". An unknown digit leaves the caption as it was.
    switch (r[21].unicode()) {
        case '0':
            memory.caption = QStringLiteral("VFO");
            break;
        case '1':
            memory.caption = QStringLiteral("M-") + r.mid(2, 3);
            break;
        case '2':
            memory.caption = QStringLiteral("M-Tune");
            break;
        case '3':
            memory.caption = QStringLiteral("QMB");
            break;
        default:
            break;
    }
    RigState& rs = app.st.rig;
    TuneTarget& tt = app.st.tune;
    rs.RigToneNumber = r.mid(23, 2);
    // One character holds both tone settings: '2' means encoder, '1' decoder, and anything else
    // neither, so the two are never on together.
    rs.RigEncoder = r[22] == QLatin1Char('2') ? QStringLiteral("1") : QStringLiteral("0");
    rs.RigDecoder = r[22] == QLatin1Char('1') ? QStringLiteral("1") : QStringLiteral("0");
    rs.RigShift = r[25] == QLatin1Char('1')   ? QStringLiteral("+")
                  : r[25] == QLatin1Char('2') ? QStringLiteral("-")
                                              : QStringLiteral("0");
    // A tune waiting to be sent keeps its target; so does a shift click waiting for its tick.
    if (!tt.PendingSplitMemory && !tt.PendingTune) {
        tt.TargetCTCSS = rs.RigToneNumber;
        tt.TargetEnc = rs.RigEncoder;
        tt.TargetDec = rs.RigDecoder;
        if (!tt.PendingShift)
            tt.TargetShift = rs.RigShift;
    }
    // The buttons follow the radio's own shift, even while the target is being held back for a
    // waiting request.
    ShowShiftButtons(app, rs.RigShift);
}

void ReadFrg100(App& app, const RigModel& rig)
{
    if (!BinaryRequest(app, rig.readP4, rig.readOpcode, rig.readLength))
        return;
    const QByteArray& r = app.st.link.ReplyBytes;
    // Three bytes, lowest first, already in 10 Hz steps: 40 42 0F is 64 + 66 * 256 + 15 * 65536 =
    // 1000000, or 10 MHz.
    AcceptFrequency(app, Byte(r, 2) + Byte(r, 3) * 256 + Byte(r, 4) * 65536);
    AcceptMode(app, Frg100ModeName(Byte(r, 7) & 0x0F));
}

void ReadFt1000Mp(App& app, const RigModel& rig)
{
    if (!BinaryRequest(app, rig.readP4, rig.readOpcode, rig.readLength))
        return;
    const QByteArray& r = app.st.link.ReplyBytes;
    // Drops anything from 0x2F000000 up, about 492.8 MHz after the division below, before any
    // field is changed.
    if (Byte(r, 1) > 0x2E)
        return;
    // The radio counts sixteenths of a 10 Hz step: 14 MHz arrives as 0155CC00 in hex, 22400000,
    // and becomes 1400000.
    AcceptFrequency(app, static_cast<Frequency>(DivRoundHalfEven(BigEndian(r, 1), 16)));
    AcceptMode(app, Ft1000MpModeName(Byte(r, 7), Byte(r, 8)));
    // Filter bits to buttons; 0x50-0x70 and 5-7 have none.
    static const int kButton[8] = {4, 3, 2, 1, 0, -1, -1, -1};
    auto mark = [](std::array<Ctl, 5>& buttons, int chosen) {
        // A chosen value of -1 matches no button, so all five turn white.
        for (int i = 0; i < 5; ++i)
            buttons[i].back = i == chosen ? Colours::LightGreen : Colours::White;
    };
    // One byte holds both filters, bits 4 to 6 for this row and bits 0 to 2 for the next: 0x21
    // lights button 2 here and button 3 there. Bit 7 is the mode flag used above.
    mark(app.st.form1.cmdFT1000MP_Filter_82, kButton[(Byte(r, 8) & 0x70) >> 4]);
    mark(app.st.form1.cmdFT1000MP_Filter_455, kButton[Byte(r, 8) & 0x07]);
}

// The FT-920's frequency in 10 Hz units; nothing for 2^31 Hz or more.
std::optional<Frequency> Ft920Frequency(const QByteArray& r, int from)
{
    const uint32_t hz = BigEndian(r, from);
    if (hz >= 0x80000000u)
        return std::nullopt;
    return static_cast<Frequency>(DivRoundHalfEven(hz, 10));
}

void ReadFt920(App& app, const RigModel& rig)
{
    Form1Controls& form = app.st.form1;
    if (!BinaryRequest(app, rig.readP4, rig.readOpcode, rig.readLength))
        return;
    {
        // The braces end this reference before the second request below replaces the bytes it
        // refers to.
        const QByteArray& r = app.st.link.ReplyBytes;
        const std::optional<Frequency> f = Ft920Frequency(r, 1);
        if (!f)
            return;
        AcceptFrequency(app, *f);
        const bool narrow = (Byte(r, 7) & 0x80) != 0;
        form.Command2[6].back = narrow ? Colours::LightGreen : Colours::ButtonFace;
        // SetRigMode reads this indicator to decide which way the narrow button switches, so it
        // must follow the radio's bit in every mode.
        form.lblNarrow.visible = narrow;
        AcceptMode(app, Ft920ModeName(Byte(r, 7)));
    }
    // The second request is made only for the meters window, which saves its time on the line
    // otherwise.
    if (!app.st.main.MetersWindowShown)
        return;
    SendFrame(app, 3, rig.readOpcode);
    const ReplyOutcome got = ReadReplyBytes(app, rig.readLength);
    // Silence leaves all captions alone. Any other outcome still refreshes the lamps at the end,
    // even if the reply is unusable for VFO B.
    if (got == ReplyOutcome::TimedOut)
        return;
    const QByteArray& r = app.st.link.ReplyBytes;
    if (got == ReplyOutcome::Received && r.size() == rig.readLength) {
        // VFO B lies 14 bytes after VFO A: its frequency starts at 15 instead of 1 and its mode is
        // at 21 instead of 7.
        if (const std::optional<Frequency> b = Ft920Frequency(r, 15)) {
            // Uses the form without side effects; FreqToDisplayText would put VFO B into
            // LastShownFrequency and the transverter boxes.
            form.lblVFOB.caption = DisplayTextOf(app.st.app.DecimalSeparator, *b);
            form.lblModeB.caption = Ft920ModeName(Byte(r, 21)).trimmed();
        }
    }
    // The lamps are those the previous status read-back left.
    QString lamps;
    if (form.ledVFObTX.back == Colours::Red)
        lamps = QStringLiteral("TX");
    // Appended, so both lamps give "TX RX"; receive alone keeps its leading space.
    if (form.ledVFObRX.back == Colours::Green)
        lamps += QStringLiteral(" RX");
    form.lblTxRx.caption = lamps;
}

}  // namespace

void ReadFrequencyAndMode(App& app)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    // The FT-847 shares the FT-817 family's reader, with opcode and length taken from its own
    // model entry. For the VR-5000 and for no protocol nothing is sent, and the last values stay
    // on show.
    switch (rig.protocol) {
        case CatProtocol::Ft817Family:
        case CatProtocol::Ft847:
            ReadFt817Family(app, rig);
            break;
        case CatProtocol::Ft450Text:
            ReadFt450(app);
            break;
        case CatProtocol::Frg100:
            ReadFrg100(app, rig);
            break;
        case CatProtocol::Ft1000Mp:
            ReadFt1000Mp(app, rig);
            break;
        case CatProtocol::Ft920:
            ReadFt920(app, rig);
            break;
        case CatProtocol::Vr5000:
        case CatProtocol::None:
            break;
    }
}

}  // namespace tarvik
