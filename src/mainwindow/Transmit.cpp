#include "mainwindow/Transmit.h"

#include "rig/ToneShiftPtt.h"

namespace tarvik {

namespace {

bool MayKey(const App& app)
{
    const Form1Controls& f = app.st.form1;
    const Requests& r = app.st.req;
    return f.chkOnOff.Checked() && f.chkTransmitEnable.Checked() && !r.SpectrumRunning && !r.Scanning;
}

void RaiseDrivenLine(App& app)
{
    if (app.st.cfg.ExtraPttPortEnabled)
        SetPttLines(app, true);
    else if (app.pf.cat)
        app.pf.cat->SetRts(true);
}

}  // namespace

bool DrivenLineRaised(const App& app)
{
    if (!app.st.cfg.ExtraPttPortEnabled)
        return app.pf.cat && app.pf.cat->RtsLine();
    const SerialPort* ptt = app.pf.ptt;
    if (!ptt)
        return false;
    switch (app.st.cfg.ExtraPttPortPins) {
        case 0:
            return ptt->DtrLine();
        case 1:
            return ptt->RtsLine();
        default:
            return ptt->DtrLine() || ptt->RtsLine();
    }
}

void chkTransmitEnable_Click(App& app)
{
    Form1Controls& f = app.st.form1;
    const bool enabled = f.chkTransmitEnable.Checked();
    f.cmdTxRx.enabled = enabled;
    f.cmd450Tune.enabled = enabled;
    CancelTransmit(app);
    app.st.req.PendingPttOff = true;
}

void cmdTxRx_Click(App& app)
{
    Requests& req = app.st.req;
    if (app.st.cfg.TXRXcontrolsRTS != QLatin1String("Y")) {
        // Decided by what the button shows, which changes at once: two clicks
        // before a tick mean on, then off.
        if (TxRxShowsTransmit(app)) {
            CancelTransmit(app);
            req.PendingPttOff = true;
        } else if (MayKey(app)) {
            ShowTxRxTransmit(app);
            req.PendingPttOn = true;
            if (app.st.cfg.ExtraPttPortEnabled)
                SetPttLines(app, true);
        }
        return;
    }
    // Keyed by CAT before the option changed: that ends with the click too. A
    // button still showing transmit over a line dropped meanwhile shows receive.
    if (DrivenLineRaised(app) || req.Transmitting || TxRxShowsTransmit(app)) {
        CancelTransmit(app);
        if (req.Transmitting)
            req.PendingPttOff = true;
        return;
    }
    if (!MayKey(app))
        return;
    RaiseDrivenLine(app);
    if (DrivenLineRaised(app)) {
        ShowTxRxTransmit(app);
        return;
    }
    // The port did not take the line: nothing may stay wanted high for a later open.
    DropPttLines(app);
    ShowTxRxReceive(app);
}

}  // namespace tarvik
