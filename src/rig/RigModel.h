#pragma once

#include "state/RigModelId.h"
#include "state/TuneTarget.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tarvik {

struct RigState;

// How a model speaks CAT; the command procedures branch on this where the
// behaviour, not only the bytes, differs.
enum class CatProtocol { None, Ft817Family, Ft847, Ft450Text, Ft920, Ft1000Mp, Frg100, Vr5000 };

struct FreqRange {
    Frequency lo;
    Frequency hi;
};

// A mode as one model codes it.
struct ModeCode {
    const char* mode;       // ModeName
    uint8_t code;           // P1 or P4 of the mode frame; for the FT-450 the character after "MD0"
    int8_t stepGroup = -1;  // VR-5000: the mode group of its step code and tuning step
    char letter = 0;        // VR-5000: the letter stored in "VR5000LastFreqMode"
    bool sends = true;      // false: known to the model, but no command exists for it
};

// A frame with at most one parameter byte: param is 0 to 3 for P1 to P4, -1 for none.
struct ParamFrame {
    int8_t param = -1;
    uint8_t value = 0;
    uint8_t opcode = 0;
};

// The 17 modes that MapModeForRig translates per model, in the order of RigModel::modeMap.
inline constexpr std::array<const char*, 17> kMappedModeNames = {
    "CWR", "CWN", "CWRN", "AMN",  "AMS",  "WAM",  "FM",   "FMN", "WFM",
    "DIG", "PKT", "PKTF", "PKTL", "RTYL", "RTYU", "USRL", "USRU"};

// A mode button that is no plain mode: the FT-847 and FT-920 narrow button.
inline constexpr const char* kNarrowButton = "Narrow";

// Everything that is data about one model. The code reads the record; it
// branches on the model only where the behaviour differs.
struct RigModel {
    RigModelId id;
    const char* name;       // the RigType text
    const char* keyPrefix;  // first part of its stored delay keys; "" for none
    CatProtocol protocol;
    int cmdDelayDefault;                  // ms, when no delay key is stored
    std::span<const FreqRange> coverage;  // empty: every frequency passes
    std::span<const char* const> tones;   // the model's CtcssToneList
    std::array<const char*, 17> modeMap;  // MapModeForRig, row by row of kMappedModeNames
    std::span<const ModeCode> modes;
    std::array<const char*, 12> modeButtons;  // mode of each mode button; "" none, kNarrowButton

    // Binary command forms ([P1 P2 P3 P4 opcode]); opcode 0 with param -1 where the model has none.
    uint8_t freqOpcode = 0;     // VFO A or main receiver
    uint8_t freqOpcodeSub = 0;  // VFO B or sub receiver
    uint8_t modeOpcode = 0;
    uint8_t modeOpcodeSub = 0;
    int8_t modeParam = 0;  // where the mode code goes
    bool ack = false;      // a one-byte acknowledgement follows most commands
    uint8_t readP4 = 0;    // read-back request: P4, opcode and reply length
    uint8_t readOpcode = 0;
    int readLength = 0;
    std::array<uint8_t, 3> shiftCodes{};  // simplex, minus, plus
    int8_t shiftParam = -1;               // -1: no shift command
    uint8_t shiftOpcode = 0;
    uint8_t offsetOpcode = 0;  // 0: no offset command
    ParamFrame pttOn{};
    ParamFrame pttOff{};
    std::array<uint8_t, 3> toneModeBytes{};  // none, tone squelch, encoder only
    // CAT speeds the model does not take, as the baud rate's text ("19200"); and
    // the line settings it always runs with, when it has no choice.
    std::array<const char*, 2> refusedSpeeds{};
    const char* fixedSpeed = nullptr;

    RigModelId Id() const { return id; }
    bool IsNotSet() const { return id == RigModelId::NotSet; }
    bool IsFt817Family() const { return protocol == CatProtocol::Ft817Family; }
    // The FT-817 and FT-817ND, not the rest of the family.
    bool IsFt817() const { return id == RigModelId::FT817 || id == RigModelId::FT817ND; }
    // The FT-857 and FT-897 repeat the tone in P3 and P4 of the tone frame.
    bool IsFt857Or897() const
    {
        return id == RigModelId::FT857 || id == RigModelId::FT857D || id == RigModelId::FT897 ||
               id == RigModelId::FT897D;
    }
    bool IsFt847() const { return id == RigModelId::FT847; }
    bool IsFt450() const { return id == RigModelId::FT450; }
    bool IsFt920() const { return id == RigModelId::FT920; }
    bool IsFt1000Mp() const { return id == RigModelId::FT1000MP; }
    bool IsFrg100() const { return id == RigModelId::FRG100; }
    bool IsVr5000() const { return id == RigModelId::VR5000; }
    bool IsReceiver() const { return IsFrg100() || IsVr5000(); }
    // Binary frames with the frequency's BCD bytes in reverse order.
    bool ReversedBcd() const { return IsFrg100() || IsFt1000Mp() || IsFt920(); }
    // The tune procedures send the tone setting (the tone procedures then decide).
    bool HasToneStep() const { return !IsFrg100() && !IsVr5000() && !IsFt1000Mp(); }
    // Shift and offset go out only while the mode box shows FM.
    bool ShiftOnlyInFm() const { return IsFt450() || IsFt920(); }
    // A repeater offset goes out with a Plus or Minus shift.
    bool SendsOffset() const { return offsetOpcode != 0 || IsFt450(); }
    // Line settings ("19200,N,8,2") whose baud rate the model refuses.
    bool RefusesSpeed(const QString& lineSettings) const;
};

// "FT817" to the model; any other text is "Not set".
RigModelId ParseRigType(const QString& rigType);
const RigModel& ModelOf(RigModelId id);
// The model of rig.RigType, parsed again only when the text changed.
const RigModel& CurrentRig(RigState& rig);

// The five bytes of a frame, P1 to P4 and the opcode; none where the model has no such frame.
QByteArray FrameBytes(const ParamFrame& frame);

const ModeCode* FindModeCode(const RigModel& model, const QString& mode);
bool InCoverage(const RigModel& model, Frequency f);
// The tone index as text ("8", "08") when it is a whole number within the model's list.
std::optional<int> ToneIndex(const RigModel& model, const QString& text);

// The three CTCSS lists, ascending.
extern const std::array<const char*, 50> kTones50;
extern const std::array<const char*, 39> kTones39;
extern const std::array<const char*, 33> kTones33;
// The FT-847's code for each tone of the 39-tone list.
extern const std::array<uint8_t, 39> FT847ToneCodes;
// Each tone of the 50-tone list in tenths of a hertz as packed BCD, high byte first.
extern const std::array<uint8_t, 100> CtcssBcdTable;

}  // namespace tarvik
