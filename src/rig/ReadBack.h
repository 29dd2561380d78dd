#pragma once

#include "rig/App.h"

#include <cstdint>

namespace tarvik {

// Asks the radio for its frequency and mode and makes them current. A reply
// that is missing, short or refused changes nothing. The third unreadable
// frequency in a row ends the program (st.app.EndRequested): callers return
// at once and send nothing more.
void ReadFrequencyAndMode(App& app);

// The mode names of the read-back replies.
QString Ft817FamilyModeName(uint8_t code);
QString Frg100ModeName(uint8_t code);
QString Ft1000MpModeName(uint8_t byte7, uint8_t byte8);
QString Ft920ModeName(uint8_t byte);
QString Ft450ModeName(QChar code);

}  // namespace tarvik
