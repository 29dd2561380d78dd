/*
 * Plays the radios that take binary command frames, so a test can send a frame and then check the
 * radio's fields, its log and its reply. An OnFrame switches on the frame's last byte, the opcode,
 * and reads the parameters from the bytes before it; an empty reply means the radio stays silent.
 * Ft847Sim answers its own opcodes first and leaves the rest to Ft817Sim. ReversedBcdSim handles
 * the shared frames and asks the model's Status, Flags, Meter and OnOther for the others, counting
 * a frame as unknown when they decline. Frequencies are held in tens of hertz, and MakeSimRadio
 * picks the class for a model.
 */
#include "support/sim/BinarySims.h"

#include "support/sim/Ft450Sim.h"

namespace tarvik::test {

namespace {

// Pads to two digits but does not cut longer values, so callers pass single bytes: 10 gives "0A".
QString Hex2(int v)
{
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

// Fills from the last byte back, taking the low byte of v on each turn; r must already hold from +
// 4 bytes. 14250000 is 0xD97010 and is stored as 00 D9 70 10.
void PutBigEndian(QByteArray& r, int from, uint32_t v)
{
    for (int i = 3; i >= 0; --i, v >>= 8)
        r[from + i] = static_cast<char>(v & 0xFF);
}

}  // namespace

Ft817Sim::Ft817Sim(bool toneBothHalves)
    : vfoAddress(toneBothHalves ? 0x68 : 0x55), toneBothHalves_(toneBothHalves)
{
    // Bit 0 of the select byte is the VFO, clear for A. A toggle therefore takes this byte to 0x81
    // and the next one back to 0x80.
    eeprom[vfoAddress] = 0x80;
}

// Writes that may hit the select byte must come through here, or onB and the memory would disagree
// about the VFO in use.
void Ft817Sim::SetEeprom(int address, uint8_t value)
{
    eeprom[address] = value;
    if (address == vfoAddress)
        onB = (value & 0x01) != 0;
}

// The acknowledgement is prepared before the switch and is empty when acks_ is off, which is how
// the FT-847 can share these cases and stay silent. Cases that return data build their own reply
// and do not depend on acks_.
QByteArray Ft817Sim::OnFrame(const CatFrame& f)
{
    const QByteArray ack = acks_ ? QByteArray(1, static_cast<char>(ackByte)) : QByteArray();
    // P1 is the high byte, so 00 55 addresses 0x55.
    const int address = f[0] << 8 | f[1];
    switch (f[4]) {
        case 0x02:
        case 0x82:
            split = f[4] == 0x02;
            log << (split ? QStringLiteral("split on") : QStringLiteral("split off"));
            return ack;
        case 0x81:
            // Flipping the bit in memory, not onB directly, keeps a later 0xBB read of the select
            // byte in step with the VFO.
            SetEeprom(vfoAddress, static_cast<uint8_t>(Eeprom(vfoAddress) ^ 0x01));
            log << QStringLiteral("vfo toggle");
            return ack;
        case 0xBB:
            // Addresses that were never written read as 0.
            return Bytes({Eeprom(address), Eeprom(address + 1)});
        case 0xBC:
            SetEeprom(address, f[2]);
            // The second byte also goes through SetEeprom: a write that starts one below the
            // select byte still changes the VFO.
            SetEeprom(address + 1, f[3]);
            log << QStringLiteral("eeprom %1 %2 %3").arg(Hex2(f[0]) + Hex2(f[1]), Hex2(f[2]), Hex2(f[3]));
            return ack;
        case 0x01:
            // Goes to whichever VFO is in use. The BCD bytes 01 42 50 00 give 1425000, which is
            // 14.25 MHz.
            Current() = BcdValue(f.data(), 4);
            log << QStringLiteral("freq %1").arg(Current());
            return ack;
        case 0x03: {
            // Four BCD bytes, then the mode. Reading back leaves no log line, so polling does not
            // bury the changes a test looks for.
            QByteArray r(5, '\0');
            uint8_t b[4];
            PutBcd(b, 4, Current());
            for (int i = 0; i < 4; ++i)
                r[i] = static_cast<char>(b[i]);
            r[4] = static_cast<char>(CurrentMode());
            return r;
        }
        case 0x07:
            CurrentMode() = f[0];
            log << QStringLiteral("mode ") + Hex2(f[0]);
            return ack;
        case 0x08:
        case 0x88: {
            const bool on = f[4] == 0x08;
            // The radio answers 0xF0 when it is already in the state asked for.
            const bool already = transmitting == on;
            // Must follow the comparison above, which needs the old state. A second "ptt on" in a
            // row answers 0xF0, yet it is logged like the first.
            transmitting = on;
            log << (on ? QStringLiteral("ptt on") : QStringLiteral("ptt off"));
            return acks_ ? Bytes({already ? 0xF0 : 0x00}) : QByteArray();
        }
        case 0x09:
            if (f[0] == 0x89 || f[0] == 0x09 || f[0] == 0x49) {
                // 0x09 shifts down, 0x49 up, and 0x89 is simplex, kept as 0.
                shift = f[0] == 0x09 ? -1 : f[0] == 0x49 ? 1 : 0;
                log << QStringLiteral("shift %1").arg(shift);
            } else {
                // Another P1 leaves the shift as it was and is still acknowledged; only the
                // counter shows it.
                ++unknown;
            }
            return ack;
        case 0xF9:
            offset = BcdValue(f.data(), 4);
            log << QStringLiteral("offset %1").arg(offset);
            return ack;
        case 0x0A:
            toneMode = f[0];
            log << QStringLiteral("tone mode ") + Hex2(f[0]);
            return ack;
        case 0x0B:
            toneTx = BcdValue(f.data(), 2);
            // With one tone in the frame the decoder follows the encoder. With two, P1 and P2 hold
            // the encoder's and P3 and P4 the decoder's, so 08 85 10 00 gives 885 and 1000.
            toneRx = toneBothHalves_ ? BcdValue(f.data() + 2, 2) : toneTx;
            log << QStringLiteral("tone %1/%2").arg(toneTx).arg(toneRx);
            return ack;
        case 0xE7:
            return Bytes({ReceiveStatus(0x0F)});
        // Receiving answers 0xFF whatever the split; transmitting answers 0x2F with split on and
        // 0x0F with it off.
        case 0xF7:
            // Bit 7 clear while transmitting, bit 5 the split.
            return Bytes({transmitting ? (split ? 0x20 : 0x00) | 0x0F : 0xFF});
        default:
            ++unknown;
            log << QStringLiteral("? ") + Hex2(f[4]);
            return ack;
    }
}

// The flag bits are set when the condition is absent, so an open squelch with tone matched and
// discriminator centred leaves just the level. With smeter 9 that is 0x09, and closing the squelch
// makes it 0x89. The mask keeps a large smeter value from spilling into the flags.
uint8_t Ft817Sim::ReceiveStatus(int levelMask) const
{
    return static_cast<uint8_t>((squelchOpen ? 0 : 0x80) | (toneMatched ? 0 : 0x40) |
                                (discCentred ? 0 : 0x20) | (smeter & levelMask));
}

QByteArray Ft847Sim::OnFrame(const CatFrame& f)
{
    switch (f[4]) {
        case 0x00:
        case 0x80:
            SetCatOn(f[4] == 0x00);
            return {};
        case 0x0B:
            // P1 is kept as the raw tone code, unlike the BCD tone value the base class stores,
            // and serves encoder and decoder alike.
            toneTx = toneRx = f[0];
            log << QStringLiteral("tone code ") + Hex2(f[0]);
            return {};
        case 0x4E:
        case 0x8E:
            satellite = f[4] == 0x4E;
            log << (satellite ? QStringLiteral("sat on") : QStringLiteral("sat off"));
            return {};
        case 0x21:
        case 0x11:
            (f[4] == 0x21 ? satTx : satRx) = BcdValue(f.data(), 4);
            log << QStringLiteral("sat %1 %2").arg(f[4] == 0x21 ? "tx" : "rx").arg(BcdValue(f.data(), 4));
            return {};
        case 0x27:
        case 0x17:
            // The satellite modes are only logged; no field keeps them.
            log << QStringLiteral("sat %1 mode ").arg(f[4] == 0x27 ? "tx" : "rx") + Hex2(f[0]);
            return {};
        case 0xE7: {
            uint8_t status = ReceiveStatus(0x1F);
            // Scripted bytes are used up in order, one per poll, and replace the whole computed
            // status, level included.
            if (!statusScript.empty()) {
                status = statusScript.front();
                statusScript.pop_front();
            }
            return Bytes({status});
        }
        default:
            // Frequency, mode, PTT and the rest behave as on the FT-817. Plain commands get no
            // reply because acks_ is off, while 0x03 still returns its five bytes.
            return Ft817Sim::OnFrame(f);
    }
}

// Turns the bytes round before decoding: 00 50 42 01 becomes 01 42 50 00, which is 1425000.
Frequency ReversedBcdSim::FrameFrequency(const CatFrame& f)
{
    const uint8_t forward[4] = {f[3], f[2], f[1], f[0]};
    return BcdValue(forward, 4);
}

// A case that understood its frame returns; one that breaks out reaches the shared end, which
// counts and logs the frame as unknown and sends nothing.
QByteArray ReversedBcdSim::OnFrame(const CatFrame& f)
{
    switch (f[4]) {
        case 0x0A:
        case 0x8A:
            // On a radio without VFO B this frame is as foreign as an undefined opcode.
            if (f[4] == 0x8A && !hasVfoB_)
                break;
            (f[4] == 0x0A ? freq : freqB) = FrameFrequency(f);
            log << QStringLiteral("freq %1 %2").arg(f[4] == 0x0A ? 'A' : 'B').arg(FrameFrequency(f));
            return {};
        // The mode goes to the VFO in use, whereas the frequency frames name their VFO by opcode.
        case 0x0C:
            (onB && hasVfoB_ ? modeB : mode) = f[3];
            log << QStringLiteral("mode ") + Hex2(f[3]);
            return {};
        case 0x0F:
            if (!hasPtt_)
                break;
            // Only P4 = 1 keys the transmitter; another value unkeys it.
            transmitting = f[3] == 1;
            log << (transmitting ? QStringLiteral("ptt on") : QStringLiteral("ptt off"));
            return {};
        case 0x10:
            // An empty reply from the hook means the model does not know this P4. A model that
            // leaves Flags or Meter at the default thus has those requests counted as unknown.
            if (QByteArray r = Status(f[3]); !r.isEmpty())
                return r;
            break;
        case 0xFA:
            if (QByteArray r = Flags(f[3]); !r.isEmpty())
                return r;
            break;
        case 0xF7:
            if (QByteArray r = Meter(f[3]); !r.isEmpty())
                return r;
            break;
        case 0x05:
            if (!hasVfoB_ || f[3] > 1)
                break;
            onB = f[3] == 1;
            log << (onB ? QStringLiteral("vfo B") : QStringLiteral("vfo A"));
            return {};
        case 0x01:
            if (!hasVfoB_ || f[3] > 1)
                break;
            split = f[3] == 1;
            log << (split ? QStringLiteral("split on") : QStringLiteral("split off"));
            return {};
        default:
            if (OnOther(f))
                return {};
            break;
    }
    ++unknown;
    log << QStringLiteral("? ") + Hex2(f[4]);
    return {};
}

// Code 5 gives 0x82, narrow by the table alone; code 0 gives 0x00, or 0x80 once narrowOn is set.
// Codes from 12 up report mode bits 7.
uint8_t Ft920Sim::StatusByte(uint8_t code, bool narrowOn)
{
    // Set codes 0-0x0B to the status bits: low three the mode, bit 6 the side, bit 7 narrow.
    static const uint8_t kStatus[12] = {0x00, 0x40, 0x41, 0x01, 0x02, 0x82,
                                        0x03, 0x83, 0x04, 0x04, 0x05, 0x06};
    const uint8_t s = code < 12 ? kStatus[code] : 0x07;
    return static_cast<uint8_t>(s | (narrowOn ? 0x80 : 0));
}

bool Ft920Sim::OnOther(const CatFrame& f)
{
    switch (f[4]) {
        case 0x8C:
            narrow = f[3] == 2;
            log << QStringLiteral("narrow %1").arg(f[3]);
            return true;
        case 0x90:
            // P3 is the decoder's tone and P4 the encoder's, while the log puts the encoder first.
            toneRx = f[2];
            toneTx = f[3];
            log << QStringLiteral("tone %1/%2").arg(toneTx).arg(toneRx);
            return true;
        case 0x84:
            shift = f[3] == 1 ? -1 : f[3] == 2 ? 1 : 0;
            log << QStringLiteral("shift %1").arg(shift);
            return true;
        case 0x81:
            // Returning false hands the frame back to OnFrame, which counts it as unknown; tunerIn
            // stays as it was.
            if (f[3] > 1)
                return false;
            tunerIn = f[3] == 1;
            log << (tunerIn ? QStringLiteral("tuner in") : QStringLiteral("tuner out"));
            return true;
        case 0x82:
            // Only the count changes; transmitting is left alone.
            ++tuneCycles;
            log << QStringLiteral("tune start");
            return true;
        default:
            return false;
    }
}

QByteArray Ft920Sim::Status(uint8_t p4)
{
    if (p4 != 2 && p4 != 3)
        return {};
    // VFO A's block, then VFO B's, 14 bytes each; frequencies in hertz.
    QByteArray r(28, '\0');
    // The field counts tens of hertz, hence the factor 10. The cast comes first so that the
    // product is computed in 32 unsigned bits.
    PutBigEndian(r, 1, static_cast<uint32_t>(freq) * 10);
    r[7] = static_cast<char>(StatusByte(mode, narrow));
    PutBigEndian(r, 15, static_cast<uint32_t>(freqB) * 10);
    // There is one narrow flag and it is reported with VFO A, so B shows narrow only where its
    // mode code implies it. Offset 21 is 14 + 7, the mode's place in the second block.
    r[21] = static_cast<char>(StatusByte(modeB, false));
    return r;
}

QByteArray Ft920Sim::Flags(uint8_t p4)
{
    if (p4 != 1)
        return {};
    // Byte 0: bit 0 transmit on VFO B, bit 1 receive on VFO B, bit 7 transmitting.
    const bool txOnB = split ? !onB : onB;
    QByteArray r(8, '\0');
    // Split moves transmit to the other VFO: receiving on A with split gives 0x01, on B with split
    // 0x02, and on B without split 0x03.
    r[0] = static_cast<char>((txOnB ? 0x01 : 0) | (onB ? 0x02 : 0) | (transmitting ? 0x80 : 0));
    r[1] = static_cast<char>(memoryMode);
    r[2] = static_cast<char>((fastTuning ? 0x01 : 0) | (tunerIn ? 0x02 : 0));
    r[4] = static_cast<char>((antennaB ? 0x10 : 0) | (receiveAntenna ? 0x20 : 0));
    r[6] = static_cast<char>(fineTuning ? 0x10 : 0);
    return r;
}

QByteArray Ft920Sim::Meter(uint8_t p4)
{
    if (p4 > 3)
        return {};
    QByteArray r(5, '\0');
    // P4 picks a row of four, so P4 = 2 sends meters[8] to meters[11]. The fifth byte stays 0.
    for (int i = 0; i < 4; ++i)
        r[i] = static_cast<char>(meters[4 * p4 + i]);
    // The shared smeter field wins over meters[0], so a test sets the S-meter the same way as on
    // the other radios.
    if (p4 == 0)
        r[0] = static_cast<char>(smeter);
    return r;
}

QByteArray Ft1000MpSim::Flags(uint8_t p4)
{
    if (p4 != 1)
        return {};
    QByteArray r(6, '\0');
    // Bit 0 is the split itself here, whichever VFO is in use, unlike the transmit VFO bit of the
    // FT-920.
    r[0] = static_cast<char>((split ? 0x01 : 0) | (transmitting ? 0x80 : 0));
    r[1] = static_cast<char>(memoryMode);
    return r;
}

QByteArray Ft1000MpSim::Meter(uint8_t)
{
    QByteArray r(5, '\0');
    r[0] = static_cast<char>(smeter);
    return r;
}

QByteArray Frg100Sim::Meter(uint8_t)
{
    QByteArray r(5, '\0');
    // The level sits in byte 3 on this receiver, not in byte 0.
    r[3] = static_cast<char>(smeter);
    return r;
}

QByteArray Ft1000MpSim::Status(uint8_t p4)
{
    if (p4 != 2)
        return {};
    // Set codes to the status mode bits and the mode flag (bit 7 of byte 8).
    static const uint8_t kLow[12] = {0, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    // Set code 3 reports mode bits 2 with the flag, and code 2 the same bits without it, so a
    // reader needs both bytes to tell them apart.
    static const bool kFlag[12] = {false, false, false, true, false, true,
                                   false, false, false, true, false, true};
    QByteArray r(16, '\0');
    // This radio reports sixteenths of ten hertz: 1425000 becomes 22800000, sent as 01 5B E6 80.
    PutBigEndian(r, 1, static_cast<uint32_t>(freq) * 16);
    r[7] = static_cast<char>(mode < 12 ? kLow[mode] : 7);
    // The mask keeps bits 3 and 7 of filters out, so that bit 7 carries nothing but the mode flag.
    r[8] = static_cast<char>((mode < 12 && kFlag[mode] ? 0x80 : 0) | (filters & 0x77));
    return r;
}

bool Ft1000MpSim::OnOther(const CatFrame& f)
{
    // The IF filters: P1 the stage (1 8.2 MHz, 2 455 kHz), P4 the filter code;
    // the status reports them numbered from the widest.
    if (f[4] != 0x8C || (f[0] != 1 && f[0] != 2) || f[3] > 4)
        return false;
    // Code 4 is the widest and reports 0; codes 0 to 3 move up to 1 to 4.
    const uint8_t reported = f[3] == 4 ? 0 : static_cast<uint8_t>(f[3] + 1);
    // Each stage replaces its own bits and keeps the other's: code 2 for the 8.2 MHz stage reports
    // 3 and sets 0x30 in the upper half.
    if (f[0] == 1)
        filters = static_cast<uint8_t>((filters & 0x07) | reported << 4);
    else
        filters = static_cast<uint8_t>((filters & 0x70) | reported);
    log << QStringLiteral("filter %1 %2")
               .arg(f[0] == 1 ? QStringLiteral("8.2") : QStringLiteral("455"))
               .arg(f[3]);
    return true;
}

QByteArray Frg100Sim::Status(uint8_t p4)
{
    if (p4 != 2)
        return {};
    static const uint8_t kStatus[7] = {0, 1, 2, 2, 3, 3, 4};
    QByteArray r(19, '\0');
    // Binary, low byte first, in tens of hertz: 1425000 is 0x15BE68 and goes out as 68 BE 15.
    r[2] = static_cast<char>(freq & 0xFF);
    r[3] = static_cast<char>((freq >> 8) & 0xFF);
    r[4] = static_cast<char>((freq >> 16) & 0xFF);
    // Codes 2 and 3 both report 2, and 4 and 5 both report 3, so the read-back does not tell those
    // pairs apart. Codes from 7 up report 0x0F.
    r[7] = static_cast<char>(mode < 7 ? kStatus[mode] : 0x0F);
    return r;
}

QByteArray Vr5000Sim::OnFrame(const CatFrame& f)
{
    switch (f[4]) {
        case 0x00:
        case 0x80:
            SetCatOn(f[4] == 0x00);
            return {};
        case 0x01:
        case 0x31: {
            // Plain binary, high byte first: 00 15 BE 68 is 1425000. The casts to uint32_t keep a
            // high bit in P1 from being shifted into the sign of an int.
            const Frequency v = static_cast<Frequency>(uint32_t(f[0]) << 24 | uint32_t(f[1]) << 16 |
                                                       uint32_t(f[2]) << 8 | f[3]);
            // Only the sub receiver treats 0 as off, and freqB keeps its last value; on the main
            // receiver 0 is stored like any frequency.
            if (f[4] == 0x31 && v == 0) {
                subOn = false;
                log << QStringLiteral("sub off");
                return {};
            }
            if (f[4] == 0x31)
                subOn = true;
            (f[4] == 0x01 ? freq : freqB) = v;
            log << QStringLiteral("freq %1 %2")
                       .arg(f[4] == 0x01 ? QStringLiteral("main") : QStringLiteral("sub"))
                       .arg(v);
            return {};
        }
        case 0xE7:
            // The one request in this switch that gets a reply.
            return Bytes({smeter & 0xFF});
        case 0x07:
        case 0x37:
            (f[4] == 0x07 ? mode : modeB) = f[0];
            (f[4] == 0x07 ? step : stepB) = f[1];
            log << QStringLiteral("mode %1 %2 step %3")
                       .arg(f[4] == 0x07 ? QStringLiteral("main") : QStringLiteral("sub"), Hex2(f[0]),
                            Hex2(f[1]));
            return {};
        default:
            ++unknown;
            log << QStringLiteral("? ") + Hex2(f[4]);
            return {};
    }
}

// Gives the caller a new radio to own, or null for NotSet, so the result needs a check before use.
std::unique_ptr<SimRadio> MakeSimRadio(RigModelId model)
{
    switch (model) {
        case RigModelId::FT817:
        case RigModelId::FT817ND:
            return std::make_unique<Ft817Sim>(false);
        case RigModelId::FT857:
        case RigModelId::FT857D:
        case RigModelId::FT897:
        case RigModelId::FT897D:
            return std::make_unique<Ft817Sim>(true);
        case RigModelId::FT847:
            return std::make_unique<Ft847Sim>();
        case RigModelId::FT920:
            return std::make_unique<Ft920Sim>();
        case RigModelId::FT1000MP:
            return std::make_unique<Ft1000MpSim>();
        case RigModelId::FRG100:
            return std::make_unique<Frg100Sim>();
        case RigModelId::VR5000:
            return std::make_unique<Vr5000Sim>();
        case RigModelId::FT450:
            return std::make_unique<Ft450Sim>();
        case RigModelId::NotSet:
            break;
    }
    return nullptr;
}

}  // namespace tarvik::test
