/*
 * Turns the bytes a program writes into a simulated radio's replies, bent as the answer mode asks.
 * Hear hands the bytes to Respond, which adds them to pending_ and lets the protocol's Take cut
 * out the complete commands; a partial one waits there for the next call. Hear then splits, delays
 * or spoils the joined reply into Deliveries, whose delays the caller has to carry out.
 */
#include "support/sim/SimRadio.h"

#include <algorithm>

namespace tarvik::test {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += static_cast<char>(v);
    return b;
}

QByteArray SimRadio::Respond(const QByteArray& bytes)
{
    if (beforeCommand)
        beforeCommand(*this);
    pending_ += bytes;
    return Take(pending_);
}

QList<SimRadio::Delivery> SimRadio::Hear(const QByteArray& bytes)
{
    // The commands take effect whatever the answer mode, so Silent loses only the reply. An empty
    // reply leaves answersLeft as it was.
    QByteArray reply = Respond(bytes);
    if (reply.isEmpty())
        return {};
    Answer how = answer;
    // With answersLeft at 2, two replies are shaped and later ones are normal; a negative count
    // never runs down.
    if (answersLeft == 0)
        how = Answer::Normal;
    else if (answersLeft > 0)
        --answersLeft;
    switch (how) {
        case Answer::Normal:
            return {{0, reply}};
        case Answer::Silent:
            return {};
        case Answer::Late:
            return {{latePasses, reply}};
        case Answer::Short:
            return {{0, reply.left(std::max<qsizetype>(0, reply.size() - shortBy))}};
        case Answer::Twice:
            return {{0, reply + reply}};
        case Answer::Garbage:
            if (!garbage.isEmpty())
                return {{0, garbage}};
            for (char& c : reply)
                c = static_cast<char>(c ^ 0xA5);
            return {{0, reply}};
        case Answer::LateShort:
            if (reply.size() == 1)
                return {{0, reply, lateMs}};
            return {{0, reply}};
        case Answer::LateLastByte:
            if (reply.size() == 1)
                return {{0, reply, lateMs}};
            return {{0, reply.chopped(1)}, {0, reply.right(1), lateMs}};
        case Answer::StrayByte:
            return {{0, reply + StrayValue()}};
        case Answer::NoiseBefore: {
            if (++replies_ % std::max(noiseEvery, 1) != 0)
                return {{0, reply}};
            QByteArray noise;
            for (qsizetype i = 0; i < reply.size(); ++i)
                noise += StrayValue();
            return {{0, noise}, {0, reply, lateMs}};
        }
        case Answer::Jitter: {
            // By difference: the clock may wrap. Every byte is scheduled, so
            // none overtakes one still due.
            uint32_t due = nowMs + 1 + Random() % static_cast<uint32_t>(std::max(lateMs, 0) + 1);
            // With nowMs 1000, a five-byte reply due at 1001 ends at 1009, so the next one starts
            // at 1011 or later.
            if (static_cast<int32_t>(jitterDue_ + 2 - due) > 0)
                due = jitterDue_ + 2;
            QList<Delivery> bytes;
            for (qsizetype i = 0; i < reply.size(); ++i, due += 2)
                bytes.append({0, reply.mid(i, 1), static_cast<int>(due - nowMs)});
            jitterDue_ = due - 2;
            return bytes;
        }
    }
    return {};
}

uint32_t SimRadio::Random()
{
    // xorshift32: any value, but the same ones in every run.
    noiseSeed ^= noiseSeed << 13;
    // A seed of zero would stay zero for good.
    noiseSeed ^= noiseSeed >> 17;
    noiseSeed ^= noiseSeed << 5;
    return noiseSeed;
}

QByteArray BinarySimRadio::Take(QByteArray& pending)
{
    QByteArray reply;
    // Seven pending bytes give one frame and leave two for the next write.
    while (pending.size() >= 5) {
        CatFrame f{};
        for (int i = 0; i < 5; ++i)
            f[i] = static_cast<uint8_t>(pending[i]);
        pending.remove(0, 5);
        reply += OnFrame(f);
    }
    return reply;
}

QByteArray TextSimRadio::Take(QByteArray& pending)
{
    QByteArray reply;
    for (qsizetype end = pending.indexOf(';'); end >= 0; end = pending.indexOf(';')) {
        const QString command = QString::fromLatin1(pending.left(end + 1));
        pending.remove(0, end + 1);
        reply += OnCommand(command).toLatin1();
    }
    return reply;
}

Frequency BcdValue(const uint8_t* bytes, int count)
{
    int64_t v = 0;
    // Each byte adds two decimal digits: 0x01 0x45 gives 1, then 145.
    for (int i = 0; i < count; ++i)
        v = v * 100 + (bytes[i] >> 4) * 10 + (bytes[i] & 0x0F);
    return static_cast<Frequency>(v);
}

void PutBcd(uint8_t* bytes, int count, int64_t value)
{
    // Filled from the last byte back, with leading zeros; digits that don't fit are dropped, so
    // 12345 in two bytes becomes 0x23 0x45.
    for (int i = count - 1; i >= 0; --i) {
        const int two = static_cast<int>(value % 100);
        value /= 100;
        bytes[i] = static_cast<uint8_t>((two / 10) << 4 | (two % 10));
    }
}

}  // namespace tarvik::test
