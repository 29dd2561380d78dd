#pragma once

#include <QString>
#include <optional>

namespace tarvik {

// A serial line's settings as the text "4800,N,8,2" gives them.
struct LineSettings {
    int baud = 4800;
    char parity = 'N';  // N, E, O, M or S
    int dataBits = 8;   // 5 to 8
    int stopBits = 2;   // 1 or 2
};

// Nothing for a text that is not baud, parity, data bits and stop bits.
std::optional<LineSettings> ParseLineSettings(const QString& text);

}  // namespace tarvik
