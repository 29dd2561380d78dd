#pragma once

#include "rig/App.h"

namespace tarvik {

struct RigModel;

// The nearest mode of the current model; "" when it has none. "", "LSB",
// "USB", "CW" and "AM" come back unchanged for every model.
QString MapModeForRig(App& app, const QString& mode);

// Sets mode (when it differs from LastModeSent), tone (when the setting
// changed) and frequency. mode receives the mapped mode; freq a VR-5000 snap.
void SetFreqAndMode(App& app, Frequency& freq, QString& mode);

// Sets the frequency only, and the tone when it changed (not while sweeping).
void SetFrequency(App& app, Frequency& freq);

// Shared with the mode buttons: sends a plain mode in the model's form (and
// reads the FT-817 family's acknowledgement); false when nothing went out.
bool SendModeCommand(App& app, const RigModel& rig, const QString& mode);

// The VR-5000 step code and tuning step of a mode group (0 LSB ... 7 WFM).
uint8_t& Vr5000StepCode(SettingsValues& cfg, int group);
Frequency& Vr5000MouseStep(SettingsValues& cfg, int group);

// Keeps the VR-5000's frequency display and mode letter as "VR5000LastFreqMode",
// in memory and in the store; not before a frequency has been shown.
void StoreVr5000LastFreqMode(App& app);

}  // namespace tarvik
