#pragma once

#include "state/LinkState.h"
#include "state/RigModelId.h"
#include "state/TuneTarget.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

namespace tarvik::test {

// Bytes from their values: Bytes({0x00, 0xFF}).
QByteArray Bytes(std::initializer_list<int> values);

// How the simulated radio answers, for the time-out and resynchronisation paths.
enum class Answer {
    Normal,
    Silent,   // says nothing
    Late,     // answers after latePasses pauses of the program
    Short,    // leaves out the last shortBy bytes
    Twice,    // says everything twice
    Garbage,  // says garbage of the same length (or the bytes set in garbage)
    // Patterns of a link out of step, late by lateMs of the clock:
    LateShort,     // only the one-byte replies late
    LateLastByte,  // the last byte of every reply late
    StrayByte,     // one random byte after each reply
    // Noise on the line: as many random bytes as the reply holds come at once
    // before every noiseEvery-th reply, which then takes lateMs to follow.
    NoiseBefore,
    // A busy radio: every reply a random 0 to lateMs ms late, in order, its
    // bytes 2 ms apart as at 4800 baud (nowMs tells the radio the time).
    Jitter,
};

// A radio in memory: it reads what the program sends, keeps its state and
// answers as the radio does. Each protocol family derives from BinarySimRadio
// or TextSimRadio; later features add cases to their command switches.
class SimRadio {
public:
    virtual ~SimRadio() = default;

    struct Delivery {
        int afterPasses = 0;  // 0: at once
        QByteArray bytes;
        int afterMs = 0;  // when set, this many ms of the clock late instead
    };
    // Bytes the program wrote in; what the radio says back, shaped by the answer mode.
    QList<Delivery> Hear(const QByteArray& bytes);
    // The same without the answer mode, for a transport of its own (the pty tool).
    QByteArray Respond(const QByteArray& bytes);

    // Radio state, in the program's units: 10 Hz, modes as the radio codes them.
    Frequency freq = 14500000;   // VFO A or main receiver
    Frequency freqB = 14500000;  // VFO B or sub receiver
    uint8_t mode = 0;
    uint8_t modeB = 0;
    bool onB = false;  // VFO B or the sub receiver in use
    bool split = false;
    bool transmitting = false;
    int shift = 0;         // -1 minus, 0 simplex, +1 plus
    Frequency offset = 0;  // 10 Hz units
    int toneMode = 0;      // as the radio codes it
    int toneTx = 0;        // as the radio codes it (tenths of Hz, tone number or code)
    int toneRx = 0;
    bool catOn = false;
    bool narrow = false;

    // What the receiver hears, for the S-meter readings.
    int smeter = 0;  // in the model's own units: FT-817 0-15, FT-847 0-31, FT-450 0-255, others a byte
    bool squelchOpen = false;  // a signal opens it
    bool toneMatched = true;   // the CTCSS or DCS decoder matches
    bool discCentred = true;

    // What it understood, one line a command ("freq 14557500"), and what it did not.
    QStringList log;
    int unknown = 0;

    Answer answer = Answer::Normal;
    int latePasses = 30;
    int lateMs = 700;  // the patterns' lateness
    int noiseEvery = 5;
    uint32_t nowMs = 0;                // the transport's clock, for Jitter
    uint32_t noiseSeed = 0x2545F491u;  // the random bytes' and delays' sequence, the same every run
    int shortBy = 1;
    QByteArray garbage;    // empty: every reply byte XOR 0xA5
    int answersLeft = -1;  // how many replies the answer mode applies to; -1 all

    // Runs before each command is heard: what the receiver hears may follow
    // the frequency it is tuned to.
    std::function<void(SimRadio&)> beforeCommand;

protected:
    void SetCatOn(bool on)
    {
        catOn = on;
        log << (on ? QStringLiteral("cat on") : QStringLiteral("cat off"));
    }
    // Takes every complete command out of pending and returns the replies.
    virtual QByteArray Take(QByteArray& pending) = 0;

private:
    QByteArray pending_;
    char StrayValue() { return static_cast<char>(Random() & 0xFF); }
    uint32_t Random();
    int replies_ = 0;
    uint32_t jitterDue_ = 0;  // when the last byte said late is due
};

// Five-byte frames [P1 P2 P3 P4 opcode].
class BinarySimRadio : public SimRadio {
protected:
    QByteArray Take(QByteArray& pending) override;
    virtual QByteArray OnFrame(const CatFrame& f) = 0;
};

// ";"-terminated text commands.
class TextSimRadio : public SimRadio {
protected:
    QByteArray Take(QByteArray& pending) override;
    virtual QString OnCommand(const QString& command) = 0;
};

// Packed BCD, most significant digits first, as the radios use it.
Frequency BcdValue(const uint8_t* bytes, int count);
void PutBcd(uint8_t* bytes, int count, int64_t value);

std::unique_ptr<SimRadio> MakeSimRadio(RigModelId model);

}  // namespace tarvik::test
