#pragma once

#include "support/sim/SimRadio.h"

#include <QMap>
#include <array>
#include <deque>

namespace tarvik::test {

// FT-817, FT-857 and FT-897: BCD frames, a one-byte acknowledgement after every
// command, 0x03 read-back of four BCD bytes and the mode.
class Ft817Sim : public BinarySimRadio {
public:
    // The FT-857 and FT-897 carry the decoder's tone in P3 and P4 of the tone frame.
    explicit Ft817Sim(bool toneBothHalves = false);
    uint8_t ackByte = 0x00;

    // The radio's memory, read and written two bytes at a time. The VFO select
    // byte (0x55 on the FT-817, 0x68 on the FT-857 and FT-897) follows onB.
    uint8_t Eeprom(int address) const { return eeprom.value(address, 0); }
    void SetEeprom(int address, uint8_t value);
    QMap<int, uint8_t> eeprom;
    int vfoAddress;

protected:
    QByteArray OnFrame(const CatFrame& f) override;
    Frequency& Current() { return onB ? freqB : freq; }
    uint8_t& CurrentMode() { return onB ? modeB : mode; }
    // The S-meter byte: squelch closed 0x80, no code match 0x40, discriminator off 0x20.
    uint8_t ReceiveStatus(int levelMask) const;
    bool acks_ = true;

private:
    bool toneBothHalves_;
};

// The FT-847: the family's frames with no acknowledgement, CAT on and off, and tone codes of its own;
// satellite mode with its transmit and receive frequencies and modes, and the receive status byte.
class Ft847Sim : public Ft817Sim {
public:
    Ft847Sim() { acks_ = false; }

    bool satellite = false;
    Frequency satTx = 0;
    Frequency satRx = 0;
    // Receive status bytes to answer first, one per poll; afterwards the squelch decides.
    std::deque<uint8_t> statusScript;

protected:
    QByteArray OnFrame(const CatFrame& f) override;
};

// The FT-920, FT-1000MP and FRG-100 carry the frequency's BCD bytes in reverse
// order; they share the frequency, mode and PTT frames and never acknowledge.
class ReversedBcdSim : public BinarySimRadio {
protected:
    QByteArray OnFrame(const CatFrame& f) override;
    // The reply to the status request 0x10 with this P4; empty when there is none.
    virtual QByteArray Status(uint8_t p4) = 0;
    // The model's own frames; false when not understood.
    virtual bool OnOther(const CatFrame&) { return false; }
    // The replies to 0xFA (flags) and 0xF7 (meters) with this P4; empty when none.
    virtual QByteArray Flags(uint8_t) { return {}; }
    virtual QByteArray Meter(uint8_t) { return {}; }
    static Frequency FrameFrequency(const CatFrame& f);
    bool hasVfoB_ = true;
    bool hasPtt_ = true;
};

class Ft920Sim : public ReversedBcdSim {
public:
    bool tunerIn = false;
    int tuneCycles = 0;  // tune cycles started; each transmits
    bool fastTuning = false;
    bool fineTuning = false;
    bool antennaB = false;
    bool receiveAntenna = false;
    uint8_t memoryMode = 0x20;  // flag byte 1: 0x80 GEN, 0x40 MEM, 0x20 VFO, 0x10 M Tune
    // The meter readings of 0xF7 with P4 = 0 to 3, four bytes each; byte 0 of
    // the first is the S-meter.
    std::array<uint8_t, 16> meters{};

protected:
    QByteArray Status(uint8_t p4) override;
    QByteArray Flags(uint8_t p4) override;
    QByteArray Meter(uint8_t p4) override;
    bool OnOther(const CatFrame& f) override;
    // The status byte of a mode set by code, bits as the radio reports them.
    static uint8_t StatusByte(uint8_t code, bool narrow);
};

class Ft1000MpSim : public ReversedBcdSim {
public:
    uint8_t filters = 0;        // status byte 8 without the mode flag: bits 4-6 8.2 MHz, bits 0-2 455 kHz
    uint8_t memoryMode = 0x20;  // flag byte 1: 0x80 GEN, 0x40 MEM, 0x20 VFO, 0x10 M Tune

protected:
    QByteArray Status(uint8_t p4) override;
    QByteArray Flags(uint8_t p4) override;
    QByteArray Meter(uint8_t p4) override;
    bool OnOther(const CatFrame& f) override;
};

class Frg100Sim : public ReversedBcdSim {
public:
    Frg100Sim()
    {
        hasVfoB_ = false;
        hasPtt_ = false;
    }

protected:
    QByteArray Status(uint8_t p4) override;
    QByteArray Meter(uint8_t p4) override;
};

// The VR-5000: binary frequency, mode with a step code, main and sub receivers; it never answers.
class Vr5000Sim : public BinarySimRadio {
public:
    uint8_t step = 0;
    uint8_t stepB = 0;
    bool subOn = false;  // the sub receiver is tuned; a 0 Hz frequency frame switches it off

protected:
    QByteArray OnFrame(const CatFrame& f) override;
};

}  // namespace tarvik::test
