/*
 * Describes each supported radio as one constant RigModel record and answers lookups on those
 * records. The tone lists, coverage ranges, mode maps, mode codes and button layouts come first,
 * because the builder functions combine them into the entries of kModels. CurrentRig turns the
 * RigType text into an id through ParseRigType, keeps that id in the RigState and hands out the
 * record through ModelOf. The other lookups take a record, or one of its frames, and answer from
 * it alone. Records hold spans into the arrays above them, so those arrays need static lifetime.
 */
#include "rig/RigModel.h"

#include "state/RigState.h"

namespace tarvik {

// The position in this list is the tone index, so inserting or reordering entries changes what an
// index means. BcdTable drops the decimal point, so each text needs exactly one decimal: "67"
// instead of "67.0" would be stored as 6.7.
const std::array<const char*, 50> kTones50 = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
    "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5",
    "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

// The 50-tone list without eleven of its higher tones. Indexes agree with kTones50 only up to 25
// (156.7): index 26 is 162.2 here but 159.8 there, so an index is meaningful only together with
// the list it was taken from.
const std::array<const char*, 39> kTones39 = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
    "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3"};

// The 39-tone list without 69.3, 74.4, 79.7, 85.4, 91.5 and 97.4.
const std::array<const char*, 33> kTones33 = {
    "67.0",  "71.9",  "77.0",  "82.5",  "88.5",  "94.8",  "100.0", "103.5", "107.2", "110.9", "114.8",
    "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9",
    "173.8", "179.9", "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3"};

// Runs parallel to kTones39, so a change of order there must be repeated here: index 8 is 88.5 and
// gives 0x0E. The last tone, 250.3, has code 0x00, so zero cannot serve as a mark for "no tone".
const std::array<uint8_t, 39> FT847ToneCodes = {0x3F, 0x39, 0x1F, 0x3E, 0x0F, 0x3D, 0x1E, 0x3C, 0x0E, 0x3B,
                                                0x1D, 0x3A, 0x0D, 0x1C, 0x0C, 0x1B, 0x0B, 0x1A, 0x0A, 0x19,
                                                0x09, 0x18, 0x08, 0x17, 0x07, 0x16, 0x06, 0x15, 0x05, 0x14,
                                                0x04, 0x13, 0x03, 0x12, 0x02, 0x11, 0x01, 0x10, 0x00};

namespace {

// "88.5" as the BCD pair 0x08 0x85: four digits of tenths, high byte first.
constexpr std::array<uint8_t, 100> BcdTable(const std::array<const char*, 50>& tones)
{
    std::array<uint8_t, 100> t{};
    for (std::size_t i = 0; i < tones.size(); ++i) {
        // Starting from four zeros pads the lower tones on the left: "67.0" becomes 670 and then
        // the digits 0, 6, 7, 0.
        int digits[4] = {0, 0, 0, 0};
        int n = 0;
        // Skipping the point turns hertz into tenths: "100.0" is read as 1000.
        for (const char* c = tones[i]; *c; ++c)
            if (*c >= '0' && *c <= '9')
                n = n * 10 + (*c - '0');
        // Fills from the last digit backwards, as n % 10 yields the lowest digit first. Four
        // places are enough for the highest tone, 254.1, which is 2541.
        for (int d = 3; d >= 0; --d, n /= 10)
            digits[d] = n % 10;
        // Two bytes per tone, so tone i starts at byte 2 * i. For 254.1 the pair is 0x25 0x41.
        t[2 * i] = static_cast<uint8_t>(digits[0] << 4 | digits[1]);
        t[2 * i + 1] = static_cast<uint8_t>(digits[2] << 4 | digits[3]);
    }
    return t;
}

}  // namespace

// Indexed by twice the kTones50 index: tone 8 (88.5) is at bytes 16 and 17. An index from the
// 39-tone or 33-tone list can point to a different tone here.
const std::array<uint8_t, 100> CtcssBcdTable = BcdTable(kTones50);

namespace {

// InCoverage counts both ends of a range as covered. The gaps are deliberate data: 9000000 lies
// between the first two ranges here and is rejected.
constexpr FreqRange kCoverFt847[] = {{10000, 7600000}, {10800000, 17400000}, {41000000, 51200000}};
constexpr FreqRange kCoverFt817[] = {{10000, 5600000}, {7600000, 15400000}, {41000000, 47000000}};
// Shared by the FT857, FT857D, FT897 and FT897D records, so an edit changes four models. Unlike
// the FT-817 ranges, these leave a gap between 10800000 and 11800000.
constexpr FreqRange kCoverFt857[] = {
    {10000, 5600000}, {7600000, 10800000}, {11800000, 16400000}, {42000000, 47000000}};
constexpr FreqRange kCoverFt450[] = {{3000, 6000000}};
constexpr FreqRange kCoverFrg100[] = {{5000, 3000000}};
constexpr FreqRange kCoverVr5000[] = {{10000, 259999998}};
constexpr FreqRange kCoverFt1000Mp[] = {{10000, 3000000}};
constexpr FreqRange kCoverFt920[] = {{10000, 3000000}, {4800000, 5600000}};

// MapModeForRig's columns, in the row order of kMappedModeNames:
// CWR CWN CWRN AMN AMS WAM FM FMN WFM DIG PKT PKTF PKTL RTYL RTYU USRL USRU
constexpr std::array<const char*, 17> kMapNone = {"", "", "", "", "", "", "", "", "",
                                                  "", "", "", "", "", "", "", ""};
// Each result must be a mode that kModesFt817 lists, or FindModeCode finds no code for it. That is
// why the narrow modes fall back to their plain forms here, such as CWN to CW and FMN to FM.
constexpr std::array<const char*, 17> kMapFt817 = {"CWR", "CW",  "CWR", "AM",  "AM",  "AM",
                                                   "FM",  "FM",  "FM",  "DIG", "PKT", "PKT",
                                                   "LSB", "LSB", "USB", "LSB", "USB"};
// Differs from the FT-817 row only in FMN, which stays FMN because kModesFt857 has a code for it.
constexpr std::array<const char*, 17> kMapFt857 = {"CWR", "CW",  "CWR", "AM",  "AM",  "AM",
                                                   "FM",  "FMN", "FM",  "DIG", "PKT", "PKT",
                                                   "LSB", "LSB", "USB", "LSB", "USB"};
// The narrow CW, AM and FM modes keep their names, as this model has codes for them. It has none
// for DIG or packet, so DIG becomes LSB and PKT becomes FM.
constexpr std::array<const char*, 17> kMapFt847 = {"CWR", "CWN", "CWRN", "AMN", "AM", "AM",
                                                   "FM",  "FMN", "FM",   "LSB", "FM", "FM",
                                                   "LSB", "LSB", "USB",  "LSB", "USB"};
constexpr std::array<const char*, 17> kMapFt450 = {"CWR",  "CW",   "CWR",  "AM",   "AM",  "AM",
                                                   "FM",   "FMN",  "FM",   "RTYL", "FM",  "FM",
                                                   "RTYL", "RTYL", "RTYU", "USRL", "USRU"};
// USRL and USRU map to themselves although kModesFt920 marks them as not sendable, so a mapped
// mode can still be one without a command.
constexpr std::array<const char*, 17> kMapFt920 = {"CWR", "CW",   "CWR",  "AM",   "AM",   "AM",
                                                   "FM",  "FMN",  "FM",   "RTYL", "PKTF", "PKTF",
                                                   "LSB", "RTYL", "RTYU", "USRL", "USRU"};
constexpr std::array<const char*, 17> kMapFt1000Mp = {"CWR",  "CW",   "CWR",  "AM",   "AMS",  "AM",
                                                      "FM",   "FM",   "WFM",  "LSB",  "PKTF", "PKTF",
                                                      "PKTL", "RTYL", "RTYU", "USRL", "USRU"};
constexpr std::array<const char*, 17> kMapFrg100 = {"CW",  "CWN", "CW",  "AMN", "AM", "AM",
                                                    "FM",  "FM",  "FM",  "LSB", "FM", "FM",
                                                    "LSB", "LSB", "USB", "LSB", "USB"};
// Plain FM becomes FMN, because kModesVr5000 lists only FMN and WFM. The reversed CW modes become
// CW for the same reason.
constexpr std::array<const char*, 17> kMapVr5000 = {"CW",  "CW",  "CW",  "AMN", "AM",  "WAM",
                                                    "FMN", "FMN", "WFM", "LSB", "FMN", "FMN",
                                                    "LSB", "LSB", "USB", "LSB", "USB"};

constexpr ModeCode kModesFt817[] = {{"LSB", 0x00}, {"USB", 0x01}, {"CW", 0x02},  {"CWR", 0x03},
                                    {"AM", 0x04},  {"FM", 0x08},  {"DIG", 0x0A}, {"PKT", 0x0C}};
// FMN is the FM code with the top bit set: 0x08 becomes 0x88.
constexpr ModeCode kModesFt857[] = {{"LSB", 0x00}, {"USB", 0x01}, {"CW", 0x02},  {"CWR", 0x03}, {"AM", 0x04},
                                    {"FM", 0x08},  {"DIG", 0x0A}, {"PKT", 0x0C}, {"FMN", 0x88}};
// The narrow codes are the plain ones plus 0x80: CW 0x02 gives CWN 0x82, and AM 0x04 gives AMN
// 0x84.
constexpr ModeCode kModesFt847[] = {{"LSB", 0x00}, {"USB", 0x01},  {"CW", 0x02}, {"CWR", 0x03},
                                    {"CWN", 0x82}, {"CWRN", 0x83}, {"AM", 0x04}, {"AMN", 0x84},
                                    {"FM", 0x08},  {"FMN", 0x88}};
// These are characters, not numbers: LSB is '1', which is 0x31, and the value 1 would be a
// different byte.
constexpr ModeCode kModesFt450[] = {{"LSB", '1'},  {"USB", '2'},  {"CW", '3'},  {"CWR", '7'},
                                    {"AM", '5'},   {"FM", '4'},   {"FMN", 'B'}, {"RTYL", '6'},
                                    {"RTYU", '9'}, {"USRL", '8'}, {"USRU", 'C'}};
// The two entries with sends false carry code 0, which is also the code of LSB. Check sends before
// using the code, or USRL would select LSB.
constexpr ModeCode kModesFt920[] = {{"LSB", 0x00},
                                    {"USB", 0x01},
                                    {"CW", 0x02},
                                    {"CWR", 0x03},
                                    {"AM", 0x04},
                                    {"FM", 0x06},
                                    {"FMN", 0x07},
                                    {"PKTF", 0x0B},
                                    {"RTYL", 0x09},
                                    {"RTYU", 0x0A},
                                    {"USRL", 0, -1, 0, false},
                                    {"USRU", 0, -1, 0, false}};
// Close to the FT-920 table but not interchangeable with it: 0x09 is RTYU here and RTYL there, and
// 0x07 is WFM here and FMN there.
constexpr ModeCode kModesFt1000Mp[] = {{"LSB", 0x00},
                                       {"USB", 0x01},
                                       {"CW", 0x02},
                                       {"CWR", 0x03},
                                       {"AM", 0x04},
                                       {"AMS", 0x05},
                                       {"FM", 0x06},
                                       {"WFM", 0x07},
                                       {"PKTF", 0x0B},
                                       {"PKTL", 0x0A},
                                       {"RTYL", 0x08},
                                       {"RTYU", 0x09},
                                       {"USRL", 0, -1, 0, false},
                                       {"USRU", 0, -1, 0, false}};
// 0x03 means CWN on this model, while the FT-920 and FT-1000MP tables use it for CWR.
constexpr ModeCode kModesFrg100[] = {{"LSB", 0x00}, {"USB", 0x01}, {"CW", 0x02}, {"CWN", 0x03},
                                     {"AM", 0x04},  {"AMN", 0x05}, {"FM", 0x06}};
// Step groups: 0 LSB, 1 USB, 2 CW, 3 AM, 4 AMN, 5 WAM, 6 FMN, 7 WFM.
constexpr ModeCode kModesVr5000[] = {{"LSB", 0x00, 0, 'l'}, {"USB", 0x01, 1, 'u'}, {"CW", 0x02, 2, 'c'},
                                     {"AM", 0x04, 3, 'a'},  {"AMN", 0x84, 4, 'a'}, {"WAM", 0x44, 5, 'a'},
                                     {"FMN", 0x88, 6, 'f'}, {"WFM", 0x48, 7, 'w'}};

using Buttons = std::array<const char*, 12>;
// A slot's position identifies the button, so unused ones are filled with "" and not left out.
constexpr Buttons kButtonsNone = {"", "", "", "", "", "", "", "", "", "", "", ""};
constexpr Buttons kButtonsFt817 = {"LSB", "USB", "CW", "FM", "AM", "CWR", "DIG", "PKT", "", "", "", ""};
constexpr Buttons kButtonsFt857 = {"LSB", "USB", "CW", "FM", "AM", "CWR", "DIG", "PKT", "FMN", "", "", ""};
// kNarrowButton has no entry in the mode tables, so FindModeCode returns null for it and the
// button needs handling of its own.
constexpr Buttons kButtonsFt847 = {"LSB", "USB", "CW", "FM", "AM", "CWR", kNarrowButton, "", "", "", "", ""};
constexpr Buttons kButtonsFt450 = {"LSB", "USB",  "CW",   "FM",  "AM",   "RTYL",
                                   "CWR", "USRL", "RTYU", "FMN", "USRU", ""};
constexpr Buttons kButtonsFrg100 = {"LSB", "USB", "CW", "FM", "AM", "CWN", "AMN", "", "", "", "", ""};
constexpr Buttons kButtonsFt920 = {"LSB",         "USB", "CW",   "CWR",  "FM",   "FMN",
                                   kNarrowButton, "AM",  "PKTF", "RTYU", "RTYL", ""};
// The empty seventh slot must stay, otherwise the five modes after it would move to the wrong
// buttons.
constexpr Buttons kButtonsFt1000Mp = {"LSB", "USB",  "CW",   "FM",   "AM",   "CWR",
                                      "",    "PKTL", "PKTF", "RTYU", "RTYL", "AMS"};
constexpr Buttons kButtonsVr5000 = {"LSB", "WAM", "AM", "WFM", "", "", "", "USB", "AMN", "CW", "FMN", ""};

// The order is fixed by RigModel::shiftCodes: simplex, minus, plus. A minus shift therefore picks
// index 1, which is 0x09.
constexpr std::array<uint8_t, 3> kShiftFt817{0x89, 0x09, 0x49};
constexpr std::array<uint8_t, 3> kShiftFt920{0, 1, 2};
constexpr std::array<uint8_t, 3> kToneModesBinary{0x8A, 0x2A, 0x4A};
constexpr std::array<uint8_t, 3> kToneModesFt450{0, 2, 1};

// Builds a record for models that share one set of frames, leaving only names, coverage and mode
// tables to the caller. The map and buttons are copied into the record, but coverage and modes are
// kept as spans, so pass arrays with static storage and not temporaries.
constexpr RigModel Ft817Family(RigModelId id, const char* name, const char* prefix,
                               std::span<const FreqRange> coverage, const std::array<const char*, 17>& map,
                               std::span<const ModeCode> modes, const Buttons& buttons)
{
    // Designated initializers must follow the order in which RigModel declares its fields. Fields
    // not named keep their defaults, so fixedSpeed stays null here. The PTT frames use param -1
    // because the opcode alone switches between on and off.
    return RigModel{.id = id,
                    .name = name,
                    .keyPrefix = prefix,
                    .protocol = CatProtocol::Ft817Family,
                    .cmdDelayDefault = 0,
                    .coverage = coverage,
                    .tones = kTones50,
                    .modeMap = map,
                    .modes = modes,
                    .modeButtons = buttons,
                    .freqOpcode = 0x01,
                    .freqOpcodeSub = 0x01,
                    .modeOpcode = 0x07,
                    .modeOpcodeSub = 0x07,
                    .modeParam = 0,
                    .ack = true,
                    .readP4 = 0,
                    .readOpcode = 0x03,
                    .readLength = 5,
                    .shiftCodes = kShiftFt817,
                    .shiftParam = 0,
                    .shiftOpcode = 0x09,
                    .offsetOpcode = 0xF9,
                    .pttOn = {-1, 0, 0x08},
                    .pttOff = {-1, 0, 0x88},
                    .toneModeBytes = kToneModesBinary,
                    .refusedSpeeds = {"19200", "57600"}};
}

// One reversed-BCD model of the FT-920, FT-1000MP and FRG-100 kind.
constexpr RigModel Reversed(RigModelId id, const char* name, CatProtocol protocol,
                            std::span<const FreqRange> coverage, std::span<const char* const> tones,
                            const std::array<const char*, 17>& map, std::span<const ModeCode> modes,
                            const Buttons& buttons, uint8_t freqSub, int readLength)
{
    // The name doubles as the prefix of the delay keys, so renaming a model here also changes the
    // keys it uses. modeParam 3 puts the mode code into P4, and the shift fields stay at their
    // defaults, which mean no shift command.
    RigModel m{.id = id,
               .name = name,
               .keyPrefix = name,
               .protocol = protocol,
               .cmdDelayDefault = 0,
               .coverage = coverage,
               .tones = tones,
               .modeMap = map,
               .modes = modes,
               .modeButtons = buttons,
               .freqOpcode = 0x0A,
               .freqOpcodeSub = freqSub,
               .modeOpcode = 0x0C,
               .modeOpcodeSub = 0x0C,
               .modeParam = 3,
               .readP4 = 2,
               .readOpcode = 0x10,
               .readLength = readLength};
    m.fixedSpeed = "4800,N,8,2";
    // The FRG-100 is a receiver, so its PTT frames keep opcode 0 and FrameBytes returns nothing
    // for them. The others use one opcode for both directions, with P4 as 1 for on and 0 for off.
    if (protocol != CatProtocol::Frg100) {
        m.pttOn = {3, 1, 0x0F};
        m.pttOff = {3, 0, 0x0F};
    }
    return m;
}

constexpr RigModel Ft920()
{
    // Starts from the common reversed record and adds the shift command that the builder leaves
    // out. With shiftParam 3 the code travels in P4, so a minus shift is 00 00 00 01 84.
    // offsetOpcode stays 0, so SendsOffset is false.
    RigModel m = Reversed(RigModelId::FT920, "FT920", CatProtocol::Ft920, kCoverFt920, kTones39, kMapFt920,
                          kModesFt920, kButtonsFt920, 0x8A, 28);
    m.shiftCodes = kShiftFt920;
    m.shiftParam = 3;
    m.shiftOpcode = 0x84;
    return m;
}

// The family's frames and codes, without the acknowledgement, with tones of its own.
constexpr RigModel Ft847()
{
    RigModel m =
        Ft817Family(RigModelId::FT847, "FT847", "FT847", kCoverFt847, kMapFt847, kModesFt847, kButtonsFt847);
    // With its own protocol value, IsFt817Family is false for this model although most of its
    // opcodes come from that builder.
    m.protocol = CatProtocol::Ft847;
    // Has to be the 39-tone list, since FT847ToneCodes is indexed in step with it.
    m.tones = kTones39;
    m.ack = false;
    m.refusedSpeeds = {"19200", "38400"};
    return m;
}

// "Not set" must stay first, because ModelOf falls back to entry 0; the rest are found by search
// and may be in any order. The D and ND variants share the key prefix of their base model, so both
// use the same stored delays.
const std::array<RigModel, 13> kModels = {
    RigModel{.id = RigModelId::NotSet,
             .name = "Not set",
             .keyPrefix = "",
             .protocol = CatProtocol::None,
             .cmdDelayDefault = 0,
             .coverage = {},
             .tones = {},
             .modeMap = kMapNone,
             .modes = {},
             .modeButtons = kButtonsNone},
    Ft817Family(RigModelId::FT817, "FT817", "FT817", kCoverFt817, kMapFt817, kModesFt817, kButtonsFt817),
    Ft817Family(RigModelId::FT817ND, "FT817ND", "FT817", kCoverFt817, kMapFt817, kModesFt817, kButtonsFt817),
    Ft847(),
    Ft817Family(RigModelId::FT857, "FT857", "FT857", kCoverFt857, kMapFt857, kModesFt857, kButtonsFt857),
    Ft817Family(RigModelId::FT857D, "FT857D", "FT857", kCoverFt857, kMapFt857, kModesFt857, kButtonsFt857),
    Ft817Family(RigModelId::FT897, "FT897", "FT897", kCoverFt857, kMapFt857, kModesFt857, kButtonsFt857),
    Ft817Family(RigModelId::FT897D, "FT897D", "FT897", kCoverFt857, kMapFt857, kModesFt857, kButtonsFt857),
    RigModel{.id = RigModelId::FT450,
             .name = "FT450",
             .keyPrefix = "FT450",
             .protocol = CatProtocol::Ft450Text,
             .cmdDelayDefault = 0,
             .coverage = kCoverFt450,
             .tones = kTones50,
             .modeMap = kMapFt450,
             .modes = kModesFt450,
             .modeButtons = kButtonsFt450,
             .toneModeBytes = kToneModesFt450,
             .refusedSpeeds = {"57600", nullptr}},
    Reversed(RigModelId::FRG100, "FRG100", CatProtocol::Frg100, kCoverFrg100, kTones39, kMapFrg100,
             kModesFrg100, kButtonsFrg100, 0x0A, 19),
    RigModel{.id = RigModelId::VR5000,
             .name = "VR5000",
             .keyPrefix = "VR5000",
             .protocol = CatProtocol::Vr5000,
             .cmdDelayDefault = 25,
             .coverage = kCoverVr5000,
             .tones = kTones39,
             .modeMap = kMapVr5000,
             .modes = kModesVr5000,
             .modeButtons = kButtonsVr5000,
             .freqOpcode = 0x01,
             .freqOpcodeSub = 0x31,
             .modeOpcode = 0x07,
             .modeOpcodeSub = 0x37,
             .modeParam = 0,
             .refusedSpeeds = {"19200", "38400"}},
    Reversed(RigModelId::FT1000MP, "FT1000MP", CatProtocol::Ft1000Mp, kCoverFt1000Mp, kTones33, kMapFt1000Mp,
             kModesFt1000Mp, kButtonsFt1000Mp, 0x8A, 16),
    Ft920(),
};

}  // namespace

// The whole text has to match, including case, so "FT817ND" is not taken for "FT817". Empty or
// unknown text gives NotSet and not an error.
RigModelId ParseRigType(const QString& rigType)
{
    for (const RigModel& m : kModels)
        if (rigType == QLatin1String(m.name))
            return m.id;
    return RigModelId::NotSet;
}

// An id without a record yields the "Not set" entry, so callers always get a valid reference. It
// points into kModels and stays valid for the whole run.
const RigModel& ModelOf(RigModelId id)
{
    for (const RigModel& m : kModels)
        if (m.id == id)
            return m;
    return kModels[0];
}

// Takes a mutable RigState because it stores the parsed id there. The returned reference does not
// follow a later change of RigType; call again after one.
const RigModel& CurrentRig(RigState& rig)
{
    if (rig.RigType != rig.ParsedRigType) {
        // Model and ParsedRigType must change together: with only the text updated, the old model
        // would be kept until RigType changed again.
        rig.Model = ParseRigType(rig.RigType);
        rig.ParsedRigType = rig.RigType;
    }
    return ModelOf(rig.Model);
}

// Returns null when the model does not list the mode. A result is not yet permission to send, as
// entries with sends false are found too.
const ModeCode* FindModeCode(const RigModel& model, const QString& mode)
{
    for (const ModeCode& m : model.modes)
        if (mode == QLatin1String(m.mode))
            return &m;
    return nullptr;
}

bool InCoverage(const RigModel& model, Frequency f)
{
    // Zero passes as well as a model without ranges, so true does not prove that f is a usable
    // frequency.
    if (f == 0 || model.coverage.empty())
        return true;
    for (const FreqRange& r : model.coverage)
        if (f >= r.lo && f <= r.hi)
            return true;
    return false;
}

QByteArray FrameBytes(const ParamFrame& frame)
{
    // Opcode 0 marks a command the model lacks. The empty result lets callers tell this from a
    // real frame, which is always five bytes long.
    if (frame.opcode == 0)
        return {};
    QByteArray bytes(5, '\0');
    // param must be at most 3, since byte 4 belongs to the opcode written next. For example {3, 1,
    // 0x0F} gives 00 00 00 01 0F, and {-1, 0, 0x08} gives 00 00 00 00 08.
    if (frame.param >= 0)
        bytes[frame.param] = static_cast<char>(frame.value);
    bytes[4] = static_cast<char>(frame.opcode);
    return bytes;
}

bool RigModel::RefusesSpeed(const QString& lineSettings) const
{
    // Five characters are compared, so entries in refusedSpeeds need five digits. "19200,N,8,2"
    // gives "19200", while "4800,N,8,2" gives "4800," with the comma and matches none of them.
    const QString baud = lineSettings.left(5);
    // Unused places in refusedSpeeds are null and have to be skipped before the comparison.
    for (const char* refused : refusedSpeeds)
        if (refused && baud == QLatin1String(refused))
            return true;
    return false;
}

std::optional<int> ToneIndex(const RigModel& model, const QString& text)
{
    // Four characters limit the value to 9999, so the sum below cannot overflow.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    int i = 0;
    for (QChar c : text) {
        // Accepts only the digits 0 to 9, so signs, spaces and a tone written as "88.5" are
        // refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        i = i * 10 + (c.unicode() - '0');
    }
    // The bound is the model's own list: "45" is valid with 50 tones but not with 39. A model
    // without tones refuses every index.
    if (i >= static_cast<int>(model.tones.size()))
        return std::nullopt;
    return i;
}

}  // namespace tarvik
