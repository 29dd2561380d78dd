#include "settings/Bands.h"

#include "rig/ChannelTune.h"
#include "rig/FreqConvert.h"
#include "rig/SettingsReader.h"

namespace tarvik {

namespace {

const QString kBands = QStringLiteral("Bands");

struct BandDefault {
    const char* name;
    const char* freq;
    const char* mode;
    const char* offset;
};

// Frequencies with "." go through the decimal-mark fix like stored ones.
constexpr BandDefault kDefaults[kBandCount] = {
    {"1.8", "1.825", "LSB", "600"},  {"3.5", "3.600", "LSB", "600"}, {"7", "7.050", "LSB", "600"},
    {"10", "10.110", "USB", "600"},  {"14", "14.200", "USB", "600"}, {"18", "18.120", "USB", "600"},
    {"21", "21.200", "USB", "600"},  {"24", "24.940", "USB", "600"}, {"28", "28.500", "USB", "100"},
    {"50", "51.410", "FM", "1000"},  {"70", "70.200", "USB", "600"}, {"145", "145.575", "FM", "600"},
    {"433", "433.425", "FM", "600"},
};

// One field of the band table: its key part, its array and its default.
struct BandField {
    const char* key;
    std::array<QString, kBandCount> BandState::*array;
    QString (*fallback)(int band);
};

QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

// In the order SaveBands writes a band's fields.
const BandField kFields[] = {
    {"Name", &BandState::BandName, [](int b) { return Latin(kDefaults[b].name); }},
    {"Freq", &BandState::BandFreq, [](int b) { return Latin(kDefaults[b].freq); }},
    {"Mode", &BandState::BandMode, [](int b) { return Latin(kDefaults[b].mode); }},
    {"CTCSS", &BandState::BandCTCSS, [](int) { return QStringLiteral("0"); }},
    {"EncDec", &BandState::BandEncDec, [](int) { return QStringLiteral("00"); }},
    {"Shift", &BandState::BandShift, [](int) { return QStringLiteral("0"); }},
    {"RepeaterOffset", &BandState::BandRepeaterOffset, [](int b) { return Latin(kDefaults[b].offset); }},
};

QString BandKey(int band, const BandField& field)
{
    return QStringLiteral("Band%1%2").arg(band + 1).arg(Latin(field.key));
}

}  // namespace

void LoadBands(App& app)
{
    BandState& bands = app.st.bands;
    for (const BandField& field : kFields) {
        for (int b = 0; b < kBandCount; ++b) {
            (bands.*field.array)[b] =
                app.pf.store->Read(app.st.app.AppName, kBands, BandKey(b, field), field.fallback(b));
        }
        if (field.array == &BandState::BandFreq) {
            for (QString& freq : bands.BandFreq)
                freq = FixDecimalMark(app, freq);
        }
    }
}

void SaveBands(App& app)
{
    for (int b = 0; b < kBandCount; ++b) {
        for (const BandField& field : kFields)
            app.pf.store->Write(app.st.app.AppName, kBands, BandKey(b, field),
                                (app.st.bands.*field.array)[b]);
    }
}

void ShowBandButtons(App& app)
{
    for (int b = 0; b < kBandCount; ++b)
        app.st.form1.cmdBand[b].caption = app.st.bands.BandName[b];
}

void cmdBand_Click(App& app, int index)
{
    const Requests& req = app.st.req;
    if (!app.st.form1.chkOnOff.Checked() || req.Transmitting || req.SpectrumRunning || req.Scanning)
        return;
    if (index < 0 || index >= kBandCount)
        return;
    const BandState& b = app.st.bands;
    // A hand-edited preset whose offset cannot go out with its shift would leave
    // the radio's old offset under the new shift, as a memory would.
    if (RefuseUnsendableOffset(app, QStringLiteral("Band %1").arg(app.st.form1.cmdBand[index].caption),
                               {b.BandFreq[index], b.BandMode[index], b.BandShift[index],
                                b.BandRepeaterOffset[index], b.BandCTCSS[index], b.BandEncDec[index]}))
        return;
    TuneTarget& tt = app.st.tune;
    // A frequency that is no number has shown its message; mode, tone and shift still go.
    tt.TargetFreq = StrToFreq(app, b.BandFreq[index]);
    tt.TargetMode = b.BandMode[index];
    tt.TargetShift = b.BandShift[index];
    tt.TargetOffset = b.BandRepeaterOffset[index];
    tt.TargetCTCSS = b.BandCTCSS[index];
    // A hand-edited or imported preset may lack a flag: a missing one is off.
    const QString flags = b.BandEncDec[index] + QStringLiteral("00");
    tt.TargetEnc = flags.mid(0, 1);
    tt.TargetDec = flags.mid(1, 1);
    tt.LastShiftSent.clear();
    tt.LastOffsetSent.clear();
    tt.LastToneKey.clear();
    tt.PendingTune = true;
}

}  // namespace tarvik
