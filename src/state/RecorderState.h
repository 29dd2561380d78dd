#pragma once

#include "platform/Control.h"

#include <array>

namespace tarvik {

// The controls of the recorder window frmRecord. A new load starts from these
// design values.
struct FrmRecordControls {
    QString caption;
    Ctl Combo2;
    Ctl Label3;
    std::array<Ctl, 3> optFreq;
    std::array<Ctl, 2> optBits;
    Ctl chkSquelch;
    // The multimedia control and its buttons.
    Ctl MMControl2;
    Ctl MMControl2Prev;
    Ctl MMControl2Play;
    Ctl MMControl2Pause;
    Ctl MMControl2Stop;
    Ctl MMControl2Record;
    Ctl recOpen;
    Ctl recSave;
    Ctl cmdPlayer;
    Ctl cmdVolume;
    Ctl cmdClose;
};

// The audio recorder: the window's state and the wave format of the recording.
struct RecorderState {
    bool RecorderShown = false;      // opened and not closed since
    bool RecorderAvailable = false;  // a sound input was found at the last load
    bool RecordingArmed = false;     // recording with its format accepted; the tick follows the squelch
    int WaveBitsPerSample = 0;
    int WaveSamplesPerSec = 0;
    int WaveBlockAlign = 0;
    int WaveAvgBytesPerSec = 0;
    FrmRecordControls frmRecord;
};

}  // namespace tarvik
