#pragma once

#include <QString>
#include <cstdint>

namespace tarvik {

// A frequency in 10 Hz units: 14500000 is 145.000 MHz.
using Frequency = int32_t;

// The pending tune request that the poll loop sends, and the memos of what was
// last sent (clearing one forces a re-send).
struct TuneTarget {
    Frequency TargetFreq = 0;
    QString TargetMode;
    QString TargetShift = QStringLiteral("0");
    QString TargetOffset = QStringLiteral("600");
    QString TargetCTCSS = QStringLiteral("0");
    QString TargetEnc = QStringLiteral("0");
    QString TargetDec = QStringLiteral("0");

    Frequency SplitTxFreq = 0;
    QString SplitTxMode;
    Frequency SplitRxFreq = 0;
    QString SplitRxMode;

    bool PendingTune = false;
    bool PendingShift = false;
    bool PendingSplitMemory = false;

    QString LastModeSent;
    QString LastShiftSent;
    QString LastOffsetSent;
    QString LastToneKey;
};

}  // namespace tarvik
