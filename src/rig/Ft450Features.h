#pragma once

#include "rig/App.h"

namespace tarvik {

// The FT-450's front-panel functions as text commands, one poll-loop action per
// request. Each clears its request also when it sends nothing (another model,
// refused while busy, nothing to send); none reads an answer: the status poll
// shows the radio's new state.
void StartFT450Tune(App& app);  // "AC002;", then a 3 s pause: the tuner transmits
void ToggleFT450Tuner(App& app);
void SendFT450VfoMemory(App& app);
void ToggleFT450Attenuator(App& app);
void SetFT450Agc(App& app);  // also paints the AGC labels, even when refused
void ToggleFT450Ipo(App& app);
void ToggleFT450SqlRfGain(App& app);
void ToggleFT450NoiseReduction(App& app);
void ToggleFT450Notch(App& app);
void SetFT450NoiseReductionLevel(App& app);
void SetFT450AfGain(App& app);
void SetFT450RfGain(App& app);
void SetFT450NotchFrequency(App& app);
void SetFT450Width(App& app);
void SetFT450ContourLevel(App& app);
void SetFT450ContourFrequency(App& app);

}  // namespace tarvik
