#include "support/sim/BinarySims.h"

#include "support/sim/Ft450Sim.h"

namespace tarvik::test {

namespace {

QString Hex2(int v)
{
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += static_cast<char>(v);
    return b;
}

void PutBigEndian(QByteArray& r, int from, uint32_t v)
{
    for (int i = 3; i >= 0; --i, v >>= 8)
        r[from + i] = static_cast<char>(v & 0xFF);
}

}  // namespace

QByteArray Ft817Sim::OnFrame(const CatFrame& f)
{
    const QByteArray ack = acks_ ? QByteArray(1, static_cast<char>(ackByte)) : QByteArray();
    switch (f[4]) {
        case 0x01:
            Current() = BcdValue(f.data(), 4);
            log << QStringLiteral("freq %1").arg(Current());
            return ack;
        case 0x03: {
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
            transmitting = on;
            log << (on ? QStringLiteral("ptt on") : QStringLiteral("ptt off"));
            return acks_ ? Bytes({already ? 0xF0 : 0x00}) : QByteArray();
        }
        case 0x09:
            if (f[0] == 0x89 || f[0] == 0x09 || f[0] == 0x49) {
                shift = f[0] == 0x09 ? -1 : f[0] == 0x49 ? 1 : 0;
                log << QStringLiteral("shift %1").arg(shift);
            } else {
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
            toneRx = toneBothHalves_ ? BcdValue(f.data() + 2, 2) : toneTx;
            log << QStringLiteral("tone %1/%2").arg(toneTx).arg(toneRx);
            return ack;
        default:
            ++unknown;
            log << QStringLiteral("? ") + Hex2(f[4]);
            return ack;
    }
}

QByteArray Ft847Sim::OnFrame(const CatFrame& f)
{
    switch (f[4]) {
        case 0x00:
        case 0x80:
            SetCatOn(f[4] == 0x00);
            return {};
        case 0x0B:
            toneTx = toneRx = f[0];
            log << QStringLiteral("tone code ") + Hex2(f[0]);
            return {};
        default:
            return Ft817Sim::OnFrame(f);
    }
}

Frequency ReversedBcdSim::FrameFrequency(const CatFrame& f)
{
    const uint8_t forward[4] = {f[3], f[2], f[1], f[0]};
    return BcdValue(forward, 4);
}

QByteArray ReversedBcdSim::OnFrame(const CatFrame& f)
{
    switch (f[4]) {
        case 0x0A:
        case 0x8A:
            if (f[4] == 0x8A && !hasVfoB_)
                break;
            (f[4] == 0x0A ? freq : freqB) = FrameFrequency(f);
            log << QStringLiteral("freq %1 %2").arg(f[4] == 0x0A ? 'A' : 'B').arg(FrameFrequency(f));
            return {};
        case 0x0C:
            mode = f[3];
            log << QStringLiteral("mode ") + Hex2(f[3]);
            return {};
        case 0x0F:
            if (!hasPtt_)
                break;
            transmitting = f[3] == 1;
            log << (transmitting ? QStringLiteral("ptt on") : QStringLiteral("ptt off"));
            return {};
        case 0x10:
            if (QByteArray r = Status(f[3]); !r.isEmpty())
                return r;
            break;
        default:
            if (OnOther(f))
                return {};
            break;
    }
    ++unknown;
    log << QStringLiteral("? ") + Hex2(f[4]);
    return {};
}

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
            toneRx = f[2];
            toneTx = f[3];
            log << QStringLiteral("tone %1/%2").arg(toneTx).arg(toneRx);
            return true;
        case 0x84:
            shift = f[3] == 1 ? -1 : f[3] == 2 ? 1 : 0;
            log << QStringLiteral("shift %1").arg(shift);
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
    PutBigEndian(r, 1, static_cast<uint32_t>(freq) * 10);
    r[7] = static_cast<char>(StatusByte(mode, narrow));
    PutBigEndian(r, 15, static_cast<uint32_t>(freqB) * 10);
    r[21] = static_cast<char>(StatusByte(modeB, false));
    return r;
}

QByteArray Ft1000MpSim::Status(uint8_t p4)
{
    if (p4 != 2)
        return {};
    // Set codes to the status mode bits and the mode flag (bit 7 of byte 8).
    static const uint8_t kLow[12] = {0, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    static const bool kFlag[12] = {false, false, false, true, false, true,
                                   false, false, false, true, false, true};
    QByteArray r(16, '\0');
    PutBigEndian(r, 1, static_cast<uint32_t>(freq) * 16);
    r[7] = static_cast<char>(mode < 12 ? kLow[mode] : 7);
    r[8] = static_cast<char>((mode < 12 && kFlag[mode] ? 0x80 : 0) | (filters & 0x77));
    return r;
}

QByteArray Frg100Sim::Status(uint8_t p4)
{
    if (p4 != 2)
        return {};
    static const uint8_t kStatus[7] = {0, 1, 2, 2, 3, 3, 4};
    QByteArray r(19, '\0');
    r[2] = static_cast<char>(freq & 0xFF);
    r[3] = static_cast<char>((freq >> 8) & 0xFF);
    r[4] = static_cast<char>((freq >> 16) & 0xFF);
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
            const Frequency v = static_cast<Frequency>(uint32_t(f[0]) << 24 | uint32_t(f[1]) << 16 |
                                                       uint32_t(f[2]) << 8 | f[3]);
            (f[4] == 0x01 ? freq : freqB) = v;
            log << QStringLiteral("freq %1 %2")
                       .arg(f[4] == 0x01 ? QStringLiteral("main") : QStringLiteral("sub"))
                       .arg(v);
            return {};
        }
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
