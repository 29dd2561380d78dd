#pragma once

#include <QString>
#include <array>

namespace tarvik {

inline constexpr int kBandCount = 13;

// The 13 band presets of section "Bands"; band button n (0 to 12) shows preset n.
// Every field is text, held and stored exactly as it stands.
struct BandState {
    std::array<QString, kBandCount> BandName;
    std::array<QString, kBandCount> BandFreq;  // MHz with the locale's mark, or "Empty"
    std::array<QString, kBandCount> BandMode;
    std::array<QString, kBandCount> BandCTCSS;           // tone index, "-1" for none
    std::array<QString, kBandCount> BandEncDec;          // encoder flag then decoder flag
    std::array<QString, kBandCount> BandShift;           // "0", "-" or "+"
    std::array<QString, kBandCount> BandRepeaterOffset;  // kHz
};

}  // namespace tarvik
