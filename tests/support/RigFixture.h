#pragma once

#include "support/sim/SimRig.h"

namespace tarvik::test {

// A fresh program with a simulated radio on its CAT port, switched off: the
// fixture of the connect, poll-tick and status-poll tests.
struct OffRig : SimRig {
    explicit OffRig(RigModelId model);

    // A key of the status record "CurrentValues".
    QString Record(const char* key) const;
    // The box ticked and unticked as the operator does it.
    void SwitchOn();
    void SwitchOff();
    bool TimerOn() const { return st.form1.tmrPollInterval.enabled; }
};

}  // namespace tarvik::test
