#pragma once

#include "rig/App.h"

namespace tarvik {

struct RigModel;

// Fills the tone bytes for the current model; false (nothing changed) when the
// index is not one of the model's tones.
bool BuildToneCommand(App& app, const QString& ctcss, const QString& enc, const QString& dec);
// Sends the tone the last BuildToneCommand prepared, and shows it.
void SendToneCommand(App& app);
// Switches tone encoding and decoding off and zeroes the TuneTarget's tone.
void SendToneOff(App& app);

void ResetToneIndicators(App& app);
// Shows the TuneTarget's tone setting; "Freq" for a tone the model's list lacks.
void ShowToneIndicators(App& app);

// Sends shift and offset where they differ from the last ones sent. A Plus or
// Minus shift whose offset cannot go out leaves no shift on record as sent.
void SetRepeaterShift(App& app);
// The button of shift "0", "-" or "+" light green, the other two plain; other text changes nothing.
void ShowShiftButtons(App& app, const QString& shift);

// What keeps a repeater offset (kHz text) from going out.
enum class OffsetFault { None, Empty, NotANumber, Negative, TooLarge };

// The model chosen now sends a repeater offset with a channel of this shift and
// mode: a Plus or Minus shift on a model with an offset command, in FM on the
// FT-450.
bool ChannelSendsOffset(App& app, const QString& shift, const QString& mode);
// What keeps this offset from going out to the model chosen now.
OffsetFault OffsetTextFault(App& app, const QString& offsetKhz);

// Key and unkey the transmitter by CAT.
void PttOn(App& app);
void PttOff(App& app);
// What unkeys the radio, as PttOff sends it but without the FT-847's retune to
// its split's receive half; none for a receiver.
QByteArray ReceiveCommand(const RigModel& rig);

// The extra PTT port's chosen line or lines ("ExtraPttPortPins") to tx. A
// closed port gets its lines low, so that none is raised when it opens.
void SetPttLines(App& app, bool tx);

// The transmit button's two looks. What it shows is what its next click undoes.
void ShowTxRxReceive(App& app);
void ShowTxRxTransmit(App& app);
bool TxRxShowsTransmit(const App& app);
// Every line that can key the transmitter low: both of the extra PTT port's,
// and the CAT port's RTS unless "RaiseRTS" holds it up.
void DropPttLines(App& app);
// No transmission pending or keyed by a line: the pending transmit request is
// dropped, every PTT line goes low and the button shows receive. A radio keyed
// by CAT still needs PttOff.
void CancelTransmit(App& app);

}  // namespace tarvik
