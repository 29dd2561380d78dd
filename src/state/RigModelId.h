#pragma once

namespace tarvik {

// The radio models the program knows, parsed from the text of RigType.
enum class RigModelId {
    NotSet,
    FT817,
    FT817ND,
    FT847,
    FT857,
    FT857D,
    FT897,
    FT897D,
    FT450,
    FRG100,
    VR5000,
    FT1000MP,
    FT920,
};

}  // namespace tarvik
