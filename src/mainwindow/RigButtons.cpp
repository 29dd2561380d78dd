/*
 * Turns button clicks into pending flags that the poll tick serves later, so most handlers here
 * send nothing to the radio themselves. Where a click carries a choice, the index or shift is
 * stored next to its flag. Clicks repeated before the flag is served merge into one request, and
 * the last choice wins. Some handlers drop the click when the program is disconnected or busy.
 * Hiding the DSP panel and switching the ten-minute counter take effect at once.
 */
#include "mainwindow/RigButtons.h"

#include "mainwindow/Form1Life.h"

namespace tarvik {

namespace {

bool Connected(const App& app)
{
    return app.st.form1.chkOnOff.Checked();
}

// What keys the transmitter is never left waiting for a port that is closed.
bool CanReachRadio(const App& app)
{
    // The port pointer is tested before it is used; without a port object the answer is no.
    return Connected(app) && app.pf.cat && app.pf.cat->IsOpen();
}

void Shift(App& app, const char* shift)
{
    // A refused click leaves the target untouched, so a shift still being worked on keeps its
    // value.
    if (!Connected(app) || Busy(app))
        return;
    app.st.tune.TargetShift = QString::fromLatin1(shift);
    app.st.tune.PendingShift = true;
}

}  // namespace

void lbl450AGC_Click(App& app, int index)
{
    // The index is stored with the flag because the action runs later and has no other way to know
    // which label was clicked.
    app.st.req.FT450AgcIndex = index;
    app.st.req.PendingFT450Agc = true;
}

void lbl450Att_Click(App& app)
{
    app.st.req.PendingFT450Att = true;
}

void lbl450Ipo_Click(App& app)
{
    app.st.req.PendingFT450Ipo = true;
}

void lbl450Tuner_Click(App& app)
{
    app.st.req.PendingFT450Tuner = true;
}

void cmd450Tune_Click(App& app)
{
    // A click without an open port is dropped, so that no tune request is waiting when the port
    // opens later.
    if (CanReachRadio(app))
        app.st.req.PendingFT450Tune = true;
}

void chkShowDSP_Click(App& app)
{
    if (app.st.form1.chkShowDSP.Checked()) {
        // Showing waits for the tick, while hiding below needs no tick and is done directly.
        app.st.req.PendingDspToggle = true;
        return;
    }
    app.up.SetDspPanelVisible(false);
    app.st.main.DspPanelShown = false;
}

void cmdFT857Processor_Click(App& app)
{
    app.st.req.PendingProcessor = true;
}

void cmdFT857NoiseBlanker_Click(App& app)
{
    app.st.req.PendingNoiseBlanker = true;
}

void cmdFT857DNF_Click(App& app)
{
    app.st.req.PendingDnf = true;
}

void cmdFT857DNR_Click(App& app)
{
    app.st.req.PendingDnr = true;
}

void cmdFT857DBF_Click(App& app)
{
    app.st.req.PendingDbf = true;
}

void cmdFT857Lock_Click(App& app)
{
    app.st.req.PendingLock = true;
}

void cmdFT857Fast_Click(App& app)
{
    app.st.req.PendingFast = true;
}

// The FT-897's buttons raise the same requests; the action picks the model's button.
void cmdFT897Processor_Click(App& app)
{
    cmdFT857Processor_Click(app);
}

void cmdFT897NoiseBlanker_Click(App& app)
{
    cmdFT857NoiseBlanker_Click(app);
}

void cmdFT897DNF_Click(App& app)
{
    cmdFT857DNF_Click(app);
}

void cmdFT897DNR_Click(App& app)
{
    cmdFT857DNR_Click(app);
}

void cmdFT897DBF_Click(App& app)
{
    cmdFT857DBF_Click(app);
}

void cmdFT897Lock_Click(App& app)
{
    cmdFT857Lock_Click(app);
}

void cmdFT897Fast_Click(App& app)
{
    cmdFT857Fast_Click(app);
}

void optFT817AGC_Click(App& app, int index)
{
    // Cleared first, so that the mark never outlives the change it was set for.
    const bool byReadBack = app.st.rig.FT817AgcUpdating;
    app.st.rig.FT817AgcUpdating = false;
    // A choice made by reading the radio back is not a user's wish, so it must not be raised as a
    // change. The mark covers one click, and it is used up even when disconnected.
    if (!Connected(app) || byReadBack)
        return;
    app.st.req.FT817AgcChoice = index;
    app.st.req.PendingFT817Agc = true;
}

void cmdFT920Tuner_Click(App& app)
{
    app.st.req.PendingFT920Tuner = true;
}

void cmdFT920StartTune_Click(App& app)
{
    // The tuner button's colour serves as its state: only while it is light green can a tune be
    // requested.
    if (app.st.form1.cmdFT920Tuner.back == Colours::LightGreen && CanReachRadio(app))
        app.st.req.PendingFT920StartTune = true;
}

void cmdFT1000MP_Filter_455_Click(App& app, int index)
{
    // While disconnected the stored index is left alone too, not just the flag.
    if (!Connected(app))
        return;
    app.st.req.FT1000MPFilter455Index = index;
    app.st.req.PendingFT1000MPFilter455 = true;
}

void cmdFT1000MP_Filter_82_Click(App& app, int index)
{
    if (!Connected(app))
        return;
    app.st.req.FT1000MPFilter82Index = index;
    app.st.req.PendingFT1000MPFilter82 = true;
}

void cmdXBand_Click(App& app)
{
    // Ignored while busy, and not remembered for afterwards.
    if (!Busy(app))
        app.st.req.PendingXBand = true;
}

void cmdMeters_Click(App& app)
{
    app.st.req.PendingMetersToggle = true;
}

void cmdVFOtoggle_Click(App& app)
{
    if (!Busy(app))
        app.st.req.PendingVfoToggle = true;
}

void cmdVFOBOff_Click(App& app)
{
    app.st.req.PendingVfoBOff = true;
}

void cmdVFOSEqual_Click(App& app)
{
    app.st.req.PendingVfoEqual = true;
}

void chkSplit_Click(App& app)
{
    // The program's own change of the box also arrives here. The mark swallows that one event, so
    // that it does not become a new split request; the next click counts as the user's.
    if (app.st.rig.SplitSetByProgram) {
        app.st.rig.SplitSetByProgram = false;
        return;
    }
    app.st.req.PendingSplit = true;
}

void cmdShiftMinus_Click(App& app)
{
    Shift(app, "-");
}

void cmdShiftPlus_Click(App& app)
{
    Shift(app, "+");
}

void cmdShiftSimplex_Click(App& app)
{
    Shift(app, "0");
}

void Command2_Click(App& app, int index)
{
    if (!Connected(app))
        return;
    // Index and flag are written together, after the connection test, so a pending mode change has
    // the index of the latest accepted click.
    app.st.req.RequestedModeIndex = index;
    app.st.req.PendingModeChange = true;
}

void cmdTenMinCounter_Click(App& app)
{
    int& counter = app.st.main.TenMinuteCounter;
    // A nonzero counter means it is running, so the same button stops it. The next click starts
    // again from 600, not from where it stopped.
    if (counter != 0) {
        counter = 0;
        return;
    }
    counter = 600;
    // The start time is taken anew with each start, and the button's colour is reset so that none
    // is left from an earlier run.
    app.st.main.TenMinuteStartMs = app.pf.clock->Ms();
    app.st.form1.cmdTenMinCounter.back = Colours::White;
}

}  // namespace tarvik
