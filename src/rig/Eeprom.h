#pragma once

#include "rig/App.h"

#include <cstdint>

namespace tarvik {

// The FT-817 family's memory, read two bytes at a time: the byte at address in
// ReplyBytes[0], the next in ReplyBytes[1]. CommError is set when the reply
// timed out or holds other than exactly two bytes. True when the pair is a
// reading: whole, and read while the link is in step.
bool ReadEeprom(App& app, int address);

// A read whose pair is written back: a byte still arriving after the pair means
// the pair may be shifted, and CommError marks the read as failed. True when
// the pair may be written back: read whole, with the link in step, and nothing
// after it.
bool ReadEepromForWrite(App& app, int address);

// Writes the pair [first, second] at address; the caller reads the acknowledgement.
void WriteEeprom(App& app, int address, uint8_t first, uint8_t second);

}  // namespace tarvik
