#pragma once

#include "memories/BankControls.h"
#include "rig/App.h"

#include <optional>

namespace tarvik {

// The band spectrum sweep. The poll tick serves a start request with
// StartSpectrum and then measures one point per tick with SpectrumStep: the
// radio is tuned across the band and each S-meter level is drawn as a bar on
// the main window's plot picSpectrum. A press on the plot pauses the sweep and
// tunes to the frequency under the cursor; "Resume" goes on from where the
// sweep was; "Finish" ends it. Without a sweep, a drag on the plot tunes up and
// down in tuning steps.

// The most points a sweep can have: its counters are 16-bit.
inline constexpr int kMaxSpectrumPoints = 32767;

// The frequency that plot column c stands for: SpectrumStart + c x the step,
// moved down to a whole multiple of the step. Every point measured, press, drag
// and the hairline box use it, so a bar always stands where it was measured.
Frequency SpectrumColumnFrequency(const ScanState& scan, int column);

// Where sldFrequency (0 to 1000) shows f within the sweep; nothing while the
// sweep has no width.
std::optional<int> SpectrumSliderValue(Frequency f, Frequency start, Frequency width);

// The step and width boxes' text (kHz) in 10 Hz units: with the locale's
// separator read as MHz and divided by 1000, otherwise as kHz. Text that is no
// number gives StrToFreq's message and -1 (0 with a separator).
Frequency SpectrumKhzValue(App& app, const QString& text);

// Run by the poll tick.
void StartSpectrum(App& app);
void SpectrumStep(App& app);

void SetupSpectrumPlot(App& app);
void StopSpectrum(App& app);
void PlotSpectrumPoint(App& app, int level);

// The spectrum frame's buttons and boxes.
void cmdStartSpectrum_Click(App& app);
void cmdStopSpectrum_Click(App& app);
void cmdSpectrumResume_Click(App& app);
void cboSpectrumStep_Click(App& app);
// False when the box is refused: a message was shown and the box takes the focus back.
bool cboSpectrumStart_LostFocus(App& app);
bool cboSpectrumStep_LostFocus(App& app);
bool cboSpectrumWidth_LostFocus(App& app);

// The plot's mouse. shift: 1 Shift, 2 Ctrl, 4 Alt, added; x in the plot's user
// scale, one unit a sweep point.
void picSpectrum_MouseDown(App& app, MouseButton button, int shift, double x);
void picSpectrum_MouseMove(App& app, double x);
void picSpectrum_MouseUp(App& app);
// A button held on the plot whose release went elsewhere (a box opened while it
// was held takes it): when the platform says no button is held, the release
// steps run now, so that the status poll is not skipped for good.
void ReleaseLostSpectrumButton(App& app);

}  // namespace tarvik
