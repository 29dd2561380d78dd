/*
 * Turns a wanted frequency, mode and tone into the current model's radio commands, switching on
 * its protocol. A full tune sends mode, then frequency, with the tone before or after the
 * frequency; a frequency-only tune sends the tone last. LastModeSent and LastToneKey suppress
 * repeats, so code that changes VFO must clear them to have mode and tone sent again. The frames
 * share one command buffer, so the frequency is encoded just before it is sent. For the VR-5000
 * the code also keeps its own record of what was sent, which switching receivers relies on.
 */
#include "rig/TuneCommands.h"

#include "rig/CatLink.h"
#include "rig/FreqConvert.h"
#include "rig/RigModel.h"
#include "rig/ToneShiftPtt.h"

namespace tarvik {

QString MapModeForRig(App& app, const QString& mode)
{
    static const QStringList kBasic = {QString(), QStringLiteral("LSB"), QStringLiteral("USB"),
                                       QStringLiteral("CW"), QStringLiteral("AM")};
    if (mode.isEmpty() || kBasic.contains(mode))
        return mode;
    const RigModel& rig = CurrentRig(app.st.rig);
    // The row found here also indexes the model's modeMap, so both tables must keep the same
    // order.
    for (std::size_t row = 0; row < kMappedModeNames.size(); ++row)
        if (mode == QLatin1String(kMappedModeNames[row]))
            return QString::fromLatin1(rig.modeMap[row]);
    return {};
}

uint8_t& Vr5000StepCode(SettingsValues& cfg, int group)
{
    uint8_t* codes[] = {&cfg.StepLSB, &cfg.StepUSB, &cfg.StepCW,  &cfg.StepAM,
                        &cfg.StepAMN, &cfg.StepWAM, &cfg.StepFMN, &cfg.StepWFM};
    // The mask keeps the index within the eight entries, so 9 would pick entry 1. The result
    // refers into cfg: assigning to it changes the setting.
    return *codes[group & 7];
}

Frequency& Vr5000MouseStep(SettingsValues& cfg, int group)
{
    Frequency* steps[] = {&cfg.MouseLSB, &cfg.MouseUSB, &cfg.MouseCW,  &cfg.MouseAM,
                          &cfg.MouseAMN, &cfg.MouseWAM, &cfg.MouseFMN, &cfg.MouseWFM};
    return *steps[group & 7];
}

void StoreVr5000LastFreqMode(App& app)
{
    const QString& shown = app.st.form1.txtVfoA.caption;
    // No frequency shown yet (a refused GoTo after a reconnect): nothing to keep.
    if (shown.size() < 7 || app.st.rig.FrequencyDisplayText.size() < 7)
        return;
    QString& stored = app.st.cfg.VR5000LastFreqMode;
    // Drops the second separator and appends the mode letter: "145.500.00" gives "145.500" and
    // "00", stored as "145.50000" plus the letter.
    stored = shown.left(shown.size() - 3) + shown.right(2) + app.st.rig.VR5000ModeLetter;
    app.pf.store->Write(app.st.app.AppName, QStringLiteral("Settings"), QStringLiteral("VR5000LastFreqMode"),
                        stored);
}

bool SendModeCommand(App& app, const RigModel& rig, const QString& mode)
{
    const ModeCode* code = FindModeCode(rig, mode);
    if (!code || !code->sends)
        return false;
    switch (rig.protocol) {
        case CatProtocol::Ft450Text:
            SendTextCommand(
                app, QStringLiteral("MD0") + QLatin1Char(static_cast<char>(code->code)) + QLatin1Char(';'));
            return true;
        case CatProtocol::Ft817Family:
        case CatProtocol::Ft847:
        case CatProtocol::Ft920:
        case CatProtocol::Ft1000Mp:
        case CatProtocol::Frg100:
            // Writes just the mode's parameter; the other bytes go out as the caller left them, so
            // clear the buffer beforehand.
            app.st.link.CmdBytes[rig.modeParam] = code->code;
            SendCommand(app, rig.modeOpcode);
            if (rig.ack)
                ReadReplyBytes(app, 1);
            return true;
        case CatProtocol::Vr5000:
        case CatProtocol::None:
            break;
    }
    return false;
}

namespace {

// The mode step of a tune.
void SendTuneMode(App& app, const RigModel& rig, const QString& mode)
{
    if (!rig.IsVr5000()) {
        SendModeCommand(app, rig, mode);
        return;
    }
    RigState& rs = app.st.rig;
    if (const ModeCode* code = FindModeCode(rig, mode)) {
        app.st.link.CmdBytes[0] = code->code;
        app.st.link.CmdBytes[1] = Vr5000StepCode(app.st.cfg, code->stepGroup);
        app.st.cfg.MouseTuningStep = Vr5000MouseStep(app.st.cfg, code->stepGroup);
        rs.VR5000ModeLetter = QString(QLatin1Char(code->letter));
    }
    if (!mode.isEmpty()) {
        // The mode is kept per receiver because Vr5000Toggle retunes with the stored frequency and
        // mode.
        if (rs.VfoASelected) {
            SendCommand(app, rig.modeOpcode);
            rs.VfoAMode = mode;
        } else {
            SendCommand(app, rig.modeOpcodeSub);
            rs.VfoBMode = mode;
        }
    }
    rs.CurrentModeName = mode.trimmed();
}

// The frequency step of a tune, with P1-P4 (or FreqDigits) as EncodeFrequency left them.
void SendFrequencyCommand(App& app, const RigModel& rig, Frequency f)
{
    RigState& rs = app.st.rig;
    switch (rig.protocol) {
        case CatProtocol::None:
            return;
        case CatProtocol::Ft450Text:
            // Gives "FA" or "FB" plus the digits; Ft450Vfo keeps the letter in step with the
            // selected VFO.
            SendTextCommand(app, QLatin1Char('F') + rs.CurrentVfoLetter + rs.FreqDigits + QLatin1Char(';'));
            return;
        default:
            break;
    }
    SendCommand(app, rs.VfoASelected ? rig.freqOpcode : rig.freqOpcodeSub);
    if (rig.ack)
        ReadReplyBytes(app, 1);
    if (!rig.IsVr5000())
        return;
    // The VR-5000 has no frequency read-back: show and keep what was sent.
    (rs.VfoASelected ? rs.VfoAFreq : rs.VfoBFreq) = f;
    app.st.form1.txtVfoA.caption = FreqToDisplayText(app, f);
    rs.FrequencyDisplayText = app.st.form1.txtVfoA.caption;
    // Must come last: it reads the caption and display text set just above, and the letter set by
    // the mode step.
    StoreVr5000LastFreqMode(app);
}

// A tone setting that can be sent: a flag on and an index the model has.
bool ToneWanted(App& app, const RigModel& rig)
{
    const TuneTarget& tt = app.st.tune;
    const bool on = tt.TargetEnc == QLatin1String("1") || tt.TargetDec == QLatin1String("1");
    return on && ToneIndex(rig, tt.TargetCTCSS).has_value();
}

// The TuneTarget's tone, or tone off when it has none (or one the model lacks).
void SendToneSetting(App& app, const RigModel& rig)
{
    const TuneTarget& tt = app.st.tune;
    // An index the model lacks ends in tone off, which also zeroes the target's tone.
    if (ToneWanted(app, rig) && BuildToneCommand(app, tt.TargetCTCSS, tt.TargetEnc, tt.TargetDec))
        SendToneCommand(app);
    else
        SendToneOff(app);
}

}  // namespace

void SetFreqAndMode(App& app, Frequency& freq, QString& mode)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    TuneTarget& tt = app.st.tune;
    // Every frame below pauses, and a handler run in a pause may retarget the
    // tune: work on copies, so that its change waits for the next request.
    const QString m = MapModeForRig(app, mode);
    const Frequency f0 = freq;
    mode = m;
    // Written back before the first frame, since callers pass the TuneTarget's own fields and a
    // later write could undo a retarget made in a pause.
    if (const Frequency snapped = SnappedFrequency(app, f0); snapped != f0)
        freq = snapped;
    Frequency f = f0;

    ClearCommandBytes(app);
    if (m != tt.LastModeSent) {
        // Recorded before sending, so that a memo cleared during the frame's pause stays cleared.
        tt.LastModeSent = m;
        SendTuneMode(app, rig, m);
    }
    // SetRepeaterShift reads this caption to decide whether an FM-only shift may go out.
    app.st.form1.txtMode.caption = m.trimmed();
    if (rig.IsVr5000())
        app.up.ShowVR5000StepPanel();

    enum class Later { Nothing, Tone, ToneOff };
    Later later = Later::Nothing;
    if (rig.HasToneStep()) {
        // Index, encoder flag and decoder flag in a row: index 12 with the encoder alone gives
        // "1210".
        const QString key = tt.TargetCTCSS + tt.TargetEnc + tt.TargetDec;
        if (key != tt.LastToneKey) {
            // Read before the memo is overwritten. Going from "1211" to "510" puts the new tone
            // after the frequency; from "000" to "510" it goes out at once. Tone off also waits.
            const bool decoderWasOn = tt.LastToneKey.endsWith(QLatin1Char('1'));
            tt.LastToneKey = key;
            if (!ToneWanted(app, rig))
                later = Later::ToneOff;
            else if (decoderWasOn)
                later = Later::Tone;
            else if (BuildToneCommand(app, tt.TargetCTCSS, tt.TargetEnc, tt.TargetDec))
                SendToneCommand(app);
        }
    }

    // Encoding any earlier would let the mode and tone frames overwrite P1-P4. Out of range, the
    // mode may already have been sent but no frequency follows.
    EncodeFrequency(app, f);
    if (app.st.rig.FreqOutOfRange)
        return;
    SendFrequencyCommand(app, rig, f);

    // The flags are tested again because a handler may have cleared them during the frequency
    // frame; the changed key then leaves the work to the next tune.
    if (later == Later::ToneOff)
        SendToneOff(app);
    else if (later == Later::Tone &&
             (tt.TargetEnc == QLatin1String("1") || tt.TargetDec == QLatin1String("1")))
        SendToneSetting(app, rig);
}

void SetFrequency(App& app, Frequency& freq)
{
    const RigModel& rig = CurrentRig(app.st.rig);
    TuneTarget& tt = app.st.tune;
    Frequency f = freq;
    EncodeFrequency(app, f);
    if (f != freq)
        freq = f;
    if (app.st.rig.FreqOutOfRange)
        return;
    SendFrequencyCommand(app, rig, f);
    // During a sweep the memo is left alone too, so a tone changed meanwhile is still seen as new
    // by the first tune afterwards.
    if (rig.HasToneStep() && !app.st.req.SpectrumRunning) {
        const QString key = tt.TargetCTCSS + tt.TargetEnc + tt.TargetDec;
        if (key != tt.LastToneKey) {
            tt.LastToneKey = key;
            SendToneSetting(app, rig);
        }
    }
}

}  // namespace tarvik
