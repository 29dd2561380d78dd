#pragma once

#include "rig/App.h"

#include <array>
#include <cstdint>

namespace tarvik {

// The two sides of the FT-847 cross-band repeater.
enum class XBandSide { Vhf, Uhf };

// The stored frequency of a side ("VHFfreq" or "UHFfreq"): a whole number
// within the side's band (144 - 148 or 430 - 450 MHz), else the side's default
// (145 or 433 MHz). Nothing is written back.
struct XBandReading {
    Frequency value;
    bool replaced;  // the stored text was no frequency of the band
    QString stored;
};
XBandReading ReadXBandFrequency(App& app, XBandSide side);

// A satellite frequency frame: the eight digits of f as packed BCD, then the opcode.
CatFrame XBandFrequencyFrame(Frequency f, uint8_t opcode);

// The controls of the window frmXBandRepeat as its logic sets them.
struct FrmXBandRepeatControls {
    FrmXBandRepeatControls();

    QString caption;
    Ctl fraVHF;
    Ctl fraUHF;
    Ctl txtVfoA;  // VHF
    Ctl txtVFOB;  // UHF
    std::array<Ctl, 8> cmdFreqAPlus;
    std::array<Ctl, 8> cmdFreqAMinus;
    std::array<Ctl, 8> cmdFreqBPlus;
    std::array<Ctl, 8> cmdFreqBMinus;
    Ctl Slider1;  // speed of switching: the quiet spell is 50 minus its value in polls
    Ctl cmdStart;
    Ctl cmdStop;
    Ctl cmdExit;
    Ctl Label1;
};

// The logic of frmXBandRepeat. The window is shown modally from the poll tick
// and alone talks to the CAT port meanwhile, writing its own frames straight to
// the port. A run is a series of turns, each started by the window from its
// event loop: a status poll, its one reply byte read through the cooperative
// wait (so Stop and Exit are clicked inside it), then the decision. Exit
// during a run only asks the running turn to finish; the window closes when
// CloseWanted() says so, never from inside a turn.
class XBandRepeater {
public:
    explicit XBandRepeater(App& app);

    FrmXBandRepeatControls& Controls() { return f_; }

    void Form_Load();
    // Digit button `index` (0 to 7, 100 MHz down to 10 Hz) of a side.
    void FreqPlus_Click(XBandSide side, int index);
    void FreqMinus_Click(XBandSide side, int index);
    // Sends the set-up frames and starts a run.
    void cmdStart_Click();
    void cmdStop_Click();
    // Exit and the close box.
    void cmdExit_Click();

    // One turn of the run; the window calls it again while Running().
    void Turn();
    bool Running() const { return running_; }
    // The window is to close now.
    bool CloseWanted() const { return closeWanted_; }

private:
    Frequency& Value(XBandSide side);
    Ctl& Box(XBandSide side);
    Frequency Read(XBandSide side);
    void Digit(XBandSide side, int index, bool plus);
    void Send(const CatFrame& frame);
    void SendSatOff();
    void SendFrequencies();
    void EndRun();
    void Idle();

    App& app_;
    FrmXBandRepeatControls f_;
    bool stop_ = false;
    bool running_ = false;
    bool inTurn_ = false;
    bool closeRequested_ = false;
    bool closeWanted_ = false;
    // SAT off goes once after each SAT on (and once when none was sent).
    bool satOffSent_ = false;
    int quietPolls_ = 0;
    CatFrame vhfFrame_{};
    CatFrame uhfFrame_{};
    // A stored text already reported, per side, so that it is reported once.
    std::array<QString, 2> reported_;
    std::array<bool, 2> hasReported_{};
};

}  // namespace tarvik
