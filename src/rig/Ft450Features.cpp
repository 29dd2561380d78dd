/*
 * Turns each waiting FT-450 request into at most one text command. Most actions pass through
 * Begin, which clears the request and tests the model and, where asked, the busy state, and then
 * through Send, which drops an empty command. The toggles keep no state of their own: they send
 * the opposite of what a label's colour or caption, or FT450TunerOn, shows at that moment, so they
 * depend on those being up to date.
 */
#include "rig/Ft450Features.h"

#include "rig/CatLink.h"
#include "rig/RigModel.h"

namespace tarvik {

namespace {

bool Busy(const Requests& req)
{
    return req.Transmitting || req.SpectrumRunning || req.Scanning;
}

bool Green(const Ctl& c)
{
    return c.back == Colours::Green;
}

QString Digits(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// One entry of a fixed list by a 1-based choice; "" outside it.
template <size_t N>
QString Choice(const char* const (&texts)[N], int choice)
{
    // N comes from the array itself, so a list can grow without a separate count. The empty text
    // for a choice outside it makes Send do nothing.
    return choice >= 1 && choice <= static_cast<int>(N) ? QString::fromLatin1(texts[choice - 1]) : QString();
}

// The common frame of every action: the model, the request, the busy rule, one command.
// Returns false when nothing may be sent.
bool Begin(App& app, bool Requests::*flag, bool refusedWhileBusy)
{
    // Cleared before any test, so a refused request is dropped instead of being tried again on the
    // next tick.
    app.st.req.*flag = false;
    if (!CurrentRig(app.st.rig).IsFt450())
        return false;
    return !(refusedWhileBusy && Busy(app.st.req));
}

void Send(App& app, const QString& command)
{
    if (!command.isEmpty())
        SendTextCommand(app, command);
}

const Frm450DspControls& Dsp(const App& app)
{
    return app.st.tools.frm450DSP;
}

}  // namespace

void StartFT450Tune(App& app)
{
    if (!Begin(app, &Requests::PendingFT450Tune, true))
        return;
    SendTextCommand(app, QStringLiteral("AC002;"));
    // Reached only once the command has been handed over; a refused tune returns above without
    // waiting.
    Pause(app, 3000);
}

void ToggleFT450Tuner(App& app)
{
    if (Begin(app, &Requests::PendingFT450Tuner, false))
        Send(app, app.st.rig.FT450TunerOn ? QStringLiteral("AC000;") : QStringLiteral("AC001;"));
}

void SendFT450VfoMemory(App& app)
{
    if (Begin(app, &Requests::PendingFT450VfoMemory, true))
        Send(app, QStringLiteral("VM;"));
}

void ToggleFT450Attenuator(App& app)
{
    // White counts as off and any other colour as on.
    if (Begin(app, &Requests::PendingFT450Att, true))
        Send(app, app.st.form1.lbl450Att.back == Colours::White ? QStringLiteral("RA01;")
                                                                : QStringLiteral("RA00;"));
}

// Does its own checks instead of calling Begin, because the labels must be repainted between the
// model test and the busy test.
void SetFT450Agc(App& app)
{
    ProgramState& st = app.st;
    st.req.PendingFT450Agc = false;
    if (!CurrentRig(st.rig).IsFt450())
        return;
    const int index = st.req.FT450AgcIndex;
    auto& labels = st.form1.lbl450AGC;
    for (Ctl& label : labels)
        label.back = Colours::White;
    // An index outside the labels leaves them all white, and Choice then yields nothing to send.
    if (index >= 0 && index < static_cast<int>(labels.size()))
        labels[index].back = Colours::Green;
    if (Busy(st.req))
        return;
    // The last choice sends GT04, not GT03, so the command cannot be computed from the index.
    static const char* const kAgc[] = {"GT00;", "GT01;", "GT02;", "GT04;"};
    Send(app, Choice(kAgc, index + 1));
}

void ToggleFT450Ipo(App& app)
{
    // The codes run the other way round from the attenuator's: a white label sends 00, any other
    // colour 01.
    if (Begin(app, &Requests::PendingFT450Ipo, true))
        Send(app, app.st.form1.lbl450Ipo.back == Colours::White ? QStringLiteral("PA00;")
                                                                : QStringLiteral("PA01;"));
}

void ToggleFT450SqlRfGain(App& app)
{
    // Any caption other than "SQL" counts as the other setting and sends the 0 form.
    if (Begin(app, &Requests::PendingFT450SqlRfGain, true))
        Send(app, Dsp(app).lblSqlRFGain.caption == QLatin1String("SQL") ? QStringLiteral("EX0581;")
                                                                        : QStringLiteral("EX0580;"));
}

void ToggleFT450NoiseReduction(App& app)
{
    if (Begin(app, &Requests::PendingFT450NoiseReduction, false))
        Send(app, Green(Dsp(app).lbl450NoiseReduction) ? QStringLiteral("NR00;") : QStringLiteral("NR01;"));
}

void ToggleFT450Notch(App& app)
{
    if (Begin(app, &Requests::PendingFT450Notch, false))
        Send(app, Green(Dsp(app).lbl450Notch) ? QStringLiteral("BP00000;") : QStringLiteral("BP00001;"));
}

void SetFT450NoiseReductionLevel(App& app)
{
    // Begin stands first so that the request is cleared even when noise reduction is off and the
    // level is not sent. A slider value of 7 gives "RL007;".
    if (Begin(app, &Requests::PendingFT450NrLevel, false) && Green(Dsp(app).lbl450NoiseReduction))
        Send(app, QStringLiteral("RL0") + Digits(Dsp(app).sldNoiseReduction.value, 2) + QLatin1Char(';'));
}

void SetFT450AfGain(App& app)
{
    // The gain takes three digits after the fixed 0, so 80 gives "AG0080;".
    if (Begin(app, &Requests::PendingFT450AfGain, false))
        Send(app, QStringLiteral("AG0") + Digits(Dsp(app).sldAFGain.value, 3) + QLatin1Char(';'));
}

void SetFT450RfGain(App& app)
{
    if (Begin(app, &Requests::PendingFT450RfGain, false))
        Send(app, QStringLiteral("RG0") + Digits(Dsp(app).sldRFGain.value, 3) + QLatin1Char(';'));
}

void SetFT450NotchFrequency(App& app)
{
    // BP01 carries the frequency, while ToggleFT450Notch switches with BP00. As with the noise
    // reduction level, nothing is sent unless the label is green.
    if (Begin(app, &Requests::PendingFT450NotchFreq, false) && Green(Dsp(app).lbl450Notch))
        Send(app, QStringLiteral("BP01") + Digits(Dsp(app).sldNotch.value, 3) + QLatin1Char(';'));
}

void SetFT450Width(App& app)
{
    static const char* const kWidth[] = {"SH000;", "SH016;", "SH031;"};
    // The slider counts from 1, so position 2 sends "SH016;"; a position outside 1 to 3 sends
    // nothing.
    if (Begin(app, &Requests::PendingFT450Width, false))
        Send(app, Choice(kWidth, Dsp(app).sldFilter.value));
}

void SetFT450ContourLevel(App& app)
{
    // Choices 1 to 5 stand for levels -2 to 2, which puts the neutral level at choice 3.
    static const char* const kLevel[] = {"CO00-2;", "CO00-1;", "CO0000;", "CO0001;", "CO0002;"};
    if (Begin(app, &Requests::PendingFT450Contour, false))
        Send(app, Choice(kLevel, app.st.req.FT450ContourLevel));
}

void SetFT450ContourFrequency(App& app)
{
    // The steps are uneven (1, 8, 14, 20, 26), so they are listed and not calculated.
    static const char* const kFreq[] = {"CO0101;", "CO0108;", "CO0114;", "CO0120;", "CO0126;"};
    if (Begin(app, &Requests::PendingFT450ContourFreq, false))
        Send(app, Choice(kFreq, app.st.req.FT450ContourFreq));
}

}  // namespace tarvik
