/*
 * Fits the main window to the radio model named by RigType: which panel, buttons and lamps it
 * shows, the captions of the mode buttons and the tone list. CustomiseForms first puts the
 * controls into a common baseline, then looks up the model's row in a constant table and applies
 * it on top. That order lets the function run again after a change of model, because the baseline
 * hides what the previous row had shown. A model without a row keeps the baseline and gets an
 * empty tone list. The menu font and the memory grid follow last.
 */
#include "settings/CustomiseForms.h"

#include "rig/EndProgram.h"
#include "rig/RigModel.h"
#include "ui/FontFace.h"

#include <array>
#include <span>

namespace tarvik {

namespace {

using Panel = Ctl Form1Controls::*;

// One model group's differences from the baseline. A null text keeps what the
// baseline left; a null caption hides the mode button.
struct ModelLayout {
    // Names that share one layout; the second is null where there is only one.
    std::array<const char*, 2> models;
    // A pointer to member, so the constant table can name a control without needing a
    // Form1Controls object. Null shows no panel, as in the "Not set" row.
    Panel panel;
    Panel title;  // the panel's title label, which shows RigType; null: as designed
    const char* disc;
    const char* discTip;
    const char* dcs;
    const char* dcsTip;
    // Filled by position in the table, so swapping two of them still compiles. The VR5000 row
    // reads false, true, true, then four times false: VFO buttons and VFO B off, nothing else.
    bool shift, vfo, vfoBOff, split, transmit, meters, agcMonitor;
    // Entry i belongs to Command2[i], so a null in the middle leaves a gap and does not move the
    // later buttons up.
    std::array<const char*, 12> modes;
    std::span<const char* const> tones;
};

constexpr const char* kDisc = "DISC";
constexpr const char* kDcs = "DCS";
constexpr const char* kDiscTip = "Discriminator centred";
constexpr const char* kDcsTip = "CTCSS/DCS code matched";
// The designed tips, blanks and all: the models whose row leaves the lamps as they
// were get these, so that the layout depends on RigType alone.
constexpr const char* kDiscDesigned = " Discriminator centred ";
constexpr const char* kDcsDesigned = " CTCSS/DCS code matched ";
constexpr const char* kNarrow = "Narrow";

// Serves both the "Not set" row and models that have no row.
const std::span<const char* const> kNoTones;

// clang-format off
const ModelLayout kLayouts[] = {
    {{"FT450", nullptr}, &Form1Controls::frmFT450, nullptr, "SWR", "SWR", "TEMP", "Final transistor temperature",
     true, true, false, false, true, false, false,
     {"LSB", "USB", "CW", "FM", "AM", "RTYL", "CWR", "USRL", "RTYU", "FMN", "USRU", nullptr}, kTones50},
    {{"FRG100", nullptr}, &Form1Controls::frmFRG100, nullptr, "", "Not assigned", "", "Not assigned",
     false, false, false, false, false, false, false,
     {"LSB", "USB", "CW", "FM", "AM", "CW-N", "AMN", nullptr, nullptr, nullptr, nullptr, nullptr}, kTones39},
    {{"VR5000", nullptr}, &Form1Controls::frmVR5000FMN, nullptr, kDisc, kDiscDesigned, kDcs, kDcsDesigned,
     false, true, true, false, false, false, false,
     {"LSB", "WAM", "AM", "WFM", nullptr, nullptr, nullptr, "USB", "AM-N", "CW", "FM-N", nullptr}, kTones39},
    {{"FT847", nullptr}, &Form1Controls::frmFT847, nullptr, kDisc, kDiscTip, kDcs, kDcsTip,
     true, false, false, true, true, false, false,
     {"LSB", "USB", "CW", "FM", "AM", "CW(R)", kNarrow, nullptr, nullptr, nullptr, nullptr, nullptr}, kTones39},
    {{"FT817", "FT817ND"}, &Form1Controls::frmFT817, &Form1Controls::lblFT817, kDisc, kDiscTip, kDcs, kDcsTip,
     true, true, false, true, true, false, true,
     {"LSB", "USB", "CW", "FM", "AM", "CW(R)", "DIG", "PKT", nullptr, nullptr, nullptr, nullptr}, kTones50},
    {{"FT897", "FT897D"}, &Form1Controls::frmFT897, &Form1Controls::Label14, kDisc, kDiscTip, kDcs, kDcsTip,
     true, true, false, true, true, false, false,
     {"LSB", "USB", "CW", "FM", "AM", "CW(R)", "DIG", "PKT", "FMN", nullptr, nullptr, nullptr}, kTones50},
    {{"FT857", "FT857D"}, &Form1Controls::frmFT857, &Form1Controls::Label18, kDisc, kDiscTip, kDcs, kDcsTip,
     true, true, false, true, true, false, false,
     {"LSB", "USB", "CW", "FM", "AM", "CW(R)", "DIG", "PKT", "FMN", nullptr, nullptr, nullptr}, kTones50},
    {{"FT1000MP", nullptr}, &Form1Controls::frmFT1000MP, nullptr, kDisc, kDiscDesigned, kDcs, kDcsDesigned,
     false, true, false, true, true, false, false,
     {"LSB", "USB", "CW", "FM", "AM", "CW(R)", nullptr, "PKT(L)", "PKT(F)", "RTY(U)", "RTY(L)", "AM(S)"}, kTones33},
    {{"FT920", nullptr}, &Form1Controls::frmFT920, nullptr, kDisc, kDiscDesigned, kDcs, kDcsDesigned,
     true, true, false, true, true, true, false,
     {"LSB", "USB", "CW", "CW(R)", "FM", "FMN", kNarrow, "AM", "PKT(F)", "RTY(U)", "RTY(L)", nullptr}, kTones39},
    {{"Not set", nullptr}, nullptr, nullptr, kDisc, kDiscTip, kDcs, kDcsTip,
     false, false, false, false, true, false, false,
     {"LSB", "USB", "CW", "FM", "AM", "CW(R)", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, kNoTones},
};
// clang-format on

constexpr Panel kPanels[] = {
    &Form1Controls::frmFRG100,    &Form1Controls::frmFT450,     &Form1Controls::frmFT1000MP,
    &Form1Controls::frmFT817,     &Form1Controls::frmFT897,     &Form1Controls::frmFT857,
    &Form1Controls::frmFT847,     &Form1Controls::frmVR5000LSB, &Form1Controls::frmVR5000AM,
    &Form1Controls::frmVR5000WFM, &Form1Controls::frmVR5000FMN, &Form1Controls::frmFT920};

QString Text(const char* s)
{
    return QString::fromLatin1(s);
}

const ModelLayout* LayoutOf(const QString& rigType)
{
    // The match is exact, including case. The null test skips the unused second name, which as a
    // QLatin1String would equal an empty RigType. The returned pointer leads into the constant
    // table, so it stays valid and nobody frees it.
    for (const ModelLayout& l : kLayouts)
        for (const char* model : l.models)
            if (model && rigType == QLatin1String(model))
                return &l;
    return nullptr;
}

void Baseline(Form1Controls& f)
{
    // Apply sets all of these again from the row, so hiding them here decides the outcome only for
    // a model without one.
    for (Ctl* c : {&f.cmdShiftMinus, &f.cmdShiftPlus, &f.cmdShiftSimplex, &f.cmdVFOtoggle, &f.cmdVFOSEqual,
                   &f.cmdVFOBOff, &f.chkSplit, &f.cmdMeters})
        c->visible = false;
    f.chkTransmitEnable.enabled = true;
    f.cmdTxRx.enabled = false;  // its value stays as it is
    const char* captions[] = {"LSB", "USB", "CW", "FM", "AM", "CW(R)"};
    for (int i = 0; i < 6; ++i) {
        f.Command2[i].visible = true;
        f.Command2[i].caption = Text(captions[i]);
    }
    f.Command2[6].caption = Text(kNarrow);
    // Has to be restored each time, because Apply clears it for models that use button 6 as a
    // mode. Going from FT450 ("CWR") to FT847 ("Narrow") would otherwise leave the button without
    // its tip.
    f.Command2[6].toolTip = QStringLiteral("Add Narrow to selected mode");
    f.Command2[7].caption = QStringLiteral("PKT(L)");
    for (int i = 6; i < 12; ++i)
        f.Command2[i].visible = false;
    // Hides the panel of the model shown before. Apply only ever shows a panel, so one used in
    // kLayouts but absent from kPanels would stay on screen after a change of model.
    for (Panel p : kPanels)
        (f.*p).visible = false;
    f.mnuFT817AGCmonitor.visible = false;
}

void Apply(Form1Controls& f, const ModelLayout& l, const QString& rigType)
{
    if (l.panel)
        (f.*l.panel).visible = true;
    // Models that share a row are told apart here: the FT817 panel is titled "FT817ND" when that
    // is the RigType.
    if (l.title)
        (f.*l.title).caption = rigType;
    // This one test covers all four lamp texts, so a row with a disc text needs the other three as
    // well. An empty text is not null: the FRG100 row blanks both captions.
    if (l.disc) {
        f.lblDISC.caption = Text(l.disc);
        f.lblDISC.toolTip = Text(l.discTip);
        f.lblDCS.caption = Text(l.dcs);
        f.lblDCS.toolTip = Text(l.dcsTip);
    }
    f.cmdShiftMinus.visible = f.cmdShiftSimplex.visible = f.cmdShiftPlus.visible = l.shift;
    f.cmdVFOtoggle.visible = f.cmdVFOSEqual.visible = l.vfo;
    f.cmdVFOBOff.visible = l.vfoBOff;
    f.chkSplit.visible = l.split;
    f.chkTransmitEnable.enabled = l.transmit;
    f.cmdMeters.visible = l.meters;
    f.mnuFT817AGCmonitor.visible = l.agcMonitor;
    for (int i = 0; i < 12; ++i) {
        Ctl& button = f.Command2[i];
        // Overrides the baseline for all twelve buttons. The VR5000 row has null at 4 to 6, so
        // buttons 4 and 5, which the baseline had shown, disappear again.
        button.visible = l.modes[i] != nullptr;
        if (l.modes[i])
            button.caption = Text(l.modes[i]);
    }
    // Button 6 only offers "Narrow" where it says so; where it stands for a mode
    // of its own its tip goes.
    if (l.modes[6] && QLatin1String(l.modes[6]) != QLatin1String(kNarrow))
        f.Command2[6].toolTip.clear();
}

}  // namespace

void CustomiseForms(App& app)
{
    Form1Controls& f = app.st.form1;
    const QString& rigType = app.st.rig.RigType;
    // The number of the step under way, handed to the trap message if a step throws. It must be
    // raised before the step it stands for, or the message names the one before.
    int line = 1;
    try {
        f.chkOnOff.toolTip = QLatin1Char(' ') + rigType + QLatin1Char(' ');
        line = 2;
        Baseline(f);
        line = 3;
        const ModelLayout* layout = LayoutOf(rigType);
        if (layout)
            Apply(f, *layout, rigType);
        line = 4;
        QStringList tones;
        for (const char* tone : layout ? layout->tones : kNoTones)
            tones << Text(tone);
        f.cboCTCSS.items = tones;
        // The old position could mean another tone in the new list or lie beyond its end, so the
        // choice is dropped.
        f.cboCTCSS.listIndex = -1;
        line = 5;
        app.st.screen.MenuFontName = GetMenuFontName(app);
        // The grid window's tone lists follow the model as the main window's do.
        app.up.CustomiseMemoryGrid();
    } catch (const RuntimeError& e) {
        // Only a RuntimeError ends up here; other exceptions pass on to the caller. The controls
        // keep whatever the finished steps have set, as nothing is rolled back.
        EndWithTrapMessage(app, e, line, QStringLiteral("CustomiseForms"),
                           QStringLiteral("Module PelmoraGeneral"));
    }
}

}  // namespace tarvik
