/*
 * Checks that CustomiseForms lays out the main window for the model named in RigType, whatever
 * model was laid out before. The kModels table holds the expected look of thirteen models, and
 * helpers turn a Form1Controls into text that can be compared with it: VisiblePanels for the
 * frames, Modes for the mode buttons and Flags for the remaining groups. RigType must be set
 * before CustomiseForms runs, since the layout is chosen from it. The last test carries the state
 * on to real widgets through Form1Window and its Paint.
 */
#include "mainwindow/Form1Window.h"
#include "settings/CustomiseForms.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QComboBox>

namespace tarvik {
namespace {

using test::TestApp;

// The twelve frames that share the panel place, by name.
std::vector<std::pair<const char*, Ctl Form1Controls::*>> Panels()
{
    // Member pointers let one list serve different Form1Controls instances. A frame missing from
    // this list could stay visible unnoticed, so a new panel has to be added here.
    return {{"frmFRG100", &Form1Controls::frmFRG100},       {"frmFT450", &Form1Controls::frmFT450},
            {"frmFT1000MP", &Form1Controls::frmFT1000MP},   {"frmFT817", &Form1Controls::frmFT817},
            {"frmFT897", &Form1Controls::frmFT897},         {"frmFT857", &Form1Controls::frmFT857},
            {"frmFT847", &Form1Controls::frmFT847},         {"frmVR5000LSB", &Form1Controls::frmVR5000LSB},
            {"frmVR5000AM", &Form1Controls::frmVR5000AM},   {"frmVR5000WFM", &Form1Controls::frmVR5000WFM},
            {"frmVR5000FMN", &Form1Controls::frmVR5000FMN}, {"frmFT920", &Form1Controls::frmFT920}};
}

// What one model's layout shows. Flags: s shift buttons, v VFO A/B and A=B,
// b VFOB Off, p split, t transmit box enabled, m meters, a AGC monitor menu.
struct Expected {
    // Goes into RigType as it stands. Variants such as FT817ND have rows of their own although
    // they share the panel of the base model.
    const char* model;
    const char* panel;  // "" none
    // Compared exactly, like the tips beside it: the blanks around some tips are part of the
    // expected text.
    const char* disc;
    const char* discTip;
    const char* dcs;
    const char* dcsTip;
    const char* flags;
    // The position is the index into Command2, so a hidden button needs its dash to keep the later
    // captions in place.
    const char* modes;  // captions joined by "|", "-" hidden
    // With 0 the first and last tone are not looked at, since an empty list has neither.
    int tones;
    const char* lastTone;
};

// clang-format off
const Expected kModels[] = {
    {"FT450", "frmFT450", "SWR", "SWR", "TEMP", "Final transistor temperature", "svt",
     "LSB|USB|CW|FM|AM|RTYL|CWR|USRL|RTYU|FMN|USRU|-", 50, "254.1"},
    {"FT817", "frmFT817", "DISC", "Discriminator centred", "DCS", "CTCSS/DCS code matched", "svpta",
     "LSB|USB|CW|FM|AM|CW(R)|DIG|PKT|-|-|-|-", 50, "254.1"},
    {"FT817ND", "frmFT817", "DISC", "Discriminator centred", "DCS", "CTCSS/DCS code matched", "svpta",
     "LSB|USB|CW|FM|AM|CW(R)|DIG|PKT|-|-|-|-", 50, "254.1"},
    {"FT847", "frmFT847", "DISC", "Discriminator centred", "DCS", "CTCSS/DCS code matched", "spt",
     "LSB|USB|CW|FM|AM|CW(R)|Narrow|-|-|-|-|-", 39, "250.3"},
    {"FT857", "frmFT857", "DISC", "Discriminator centred", "DCS", "CTCSS/DCS code matched", "svpt",
     "LSB|USB|CW|FM|AM|CW(R)|DIG|PKT|FMN|-|-|-", 50, "254.1"},
    {"FT857D", "frmFT857", "DISC", "Discriminator centred", "DCS", "CTCSS/DCS code matched", "svpt",
     "LSB|USB|CW|FM|AM|CW(R)|DIG|PKT|FMN|-|-|-", 50, "254.1"},
    {"FT897", "frmFT897", "DISC", "Discriminator centred", "DCS", "CTCSS/DCS code matched", "svpt",
     "LSB|USB|CW|FM|AM|CW(R)|DIG|PKT|FMN|-|-|-", 50, "254.1"},
    {"FT897D", "frmFT897", "DISC", "Discriminator centred", "DCS", "CTCSS/DCS code matched", "svpt",
     "LSB|USB|CW|FM|AM|CW(R)|DIG|PKT|FMN|-|-|-", 50, "254.1"},
    {"FT920", "frmFT920", "DISC", " Discriminator centred ", "DCS", " CTCSS/DCS code matched ", "svptm",
     "LSB|USB|CW|CW(R)|FM|FMN|Narrow|AM|PKT(F)|RTY(U)|RTY(L)|-", 39, "250.3"},
    {"FT1000MP", "frmFT1000MP", "DISC", " Discriminator centred ", "DCS", " CTCSS/DCS code matched ", "vpt",
     "LSB|USB|CW|FM|AM|CW(R)|-|PKT(L)|PKT(F)|RTY(U)|RTY(L)|AM(S)", 33, "250.3"},
    {"FRG100", "frmFRG100", "", "Not assigned", "", "Not assigned", "",
     "LSB|USB|CW|FM|AM|CW-N|AMN|-|-|-|-|-", 39, "250.3"},
    {"VR5000", "frmVR5000FMN", "DISC", " Discriminator centred ", "DCS", " CTCSS/DCS code matched ", "vb",
     "LSB|WAM|AM|WFM|-|-|-|USB|AM-N|CW|FM-N|-", 39, "250.3"},
    {"Not set", "", "DISC", "Discriminator centred", "DCS", "CTCSS/DCS code matched", "t",
     "LSB|USB|CW|FM|AM|CW(R)|-|-|-|-|-|-", 0, ""},
};
// clang-format on

QString Modes(const Form1Controls& f)
{
    QStringList shown;
    // In the VR5000 row the dashes for buttons 4 to 6 keep USB at index 7; without them it would
    // move up to 4.
    for (const Ctl& b : f.Command2)
        shown << (b.visible ? b.caption : QStringLiteral("-"));
    return shown.join(QLatin1Char('|'));
}

QString Flags(const Form1Controls& f)
{
    QString s;
    // A letter stands for a whole group, so a partly shown group counts as absent. Letters are
    // added in a fixed order, s v b p t m a, and the table must spell its flags in that order.
    if (f.cmdShiftMinus.visible && f.cmdShiftSimplex.visible && f.cmdShiftPlus.visible)
        s += QLatin1Char('s');
    if (f.cmdVFOtoggle.visible && f.cmdVFOSEqual.visible)
        s += QLatin1Char('v');
    if (f.cmdVFOBOff.visible)
        s += QLatin1Char('b');
    if (f.chkSplit.visible)
        s += QLatin1Char('p');
    // This letter depends on the box being enabled, not on its being visible.
    if (f.chkTransmitEnable.enabled)
        s += QLatin1Char('t');
    if (f.cmdMeters.visible)
        s += QLatin1Char('m');
    if (f.mnuFT817AGCmonitor.visible)
        s += QLatin1Char('a');
    return s;
}

QStringList VisiblePanels(const Form1Controls& f)
{
    QStringList shown;
    for (auto [name, panel] : Panels())
        if ((f.*panel).visible)
            shown << QString::fromLatin1(name);
    // Names come out in the order of Panels, which makes the lists of two windows comparable.
    return shown;
}

// Everything the layout sets, as one text, to compare two runs.
QString Layout(const Form1Controls& f)
{
    return VisiblePanels(f).join(QLatin1Char(',')) + Modes(f) + Flags(f) + f.lblDISC.caption +
           f.lblDISC.toolTip + f.lblDCS.caption + f.lblDCS.toolTip + f.cboCTCSS.items.join(QLatin1Char(',')) +
           f.chkOnOff.toolTip + f.Command2[6].toolTip + f.lblFT817.caption + f.Label14.caption +
           f.Label18.caption;
}

TEST(CustomiseForms, LaysTheWindowOutForEveryModel)
{
    for (const Expected& e : kModels) {
        // A new TestApp for each model keeps one layout from covering a gap in the next.
        TestApp t;
        t.screen.menuFont = QStringLiteral("Menu Face");
        t.st.rig.RigType = QString::fromLatin1(e.model);
        // Pressed beforehand, to show that the layout disables the button but leaves its value at
        // 1.
        t.st.form1.cmdTxRx.value = 1;
        CustomiseForms(t.app);
        const Form1Controls& f = t.st.form1;
        const QString panel = QString::fromLatin1(e.panel);

        // "Not set" has no panel. It must compare with an empty list, as a list holding one empty
        // string would not be equal.
        EXPECT_EQ(VisiblePanels(f), panel.isEmpty() ? QStringList{} : QStringList{panel}) << e.model;
        EXPECT_EQ(Flags(f), QString::fromLatin1(e.flags)) << e.model;
        EXPECT_EQ(Modes(f), QString::fromLatin1(e.modes)) << e.model;
        EXPECT_EQ(f.lblDISC.caption, QString::fromLatin1(e.disc)) << e.model;
        EXPECT_EQ(f.lblDISC.toolTip, QString::fromLatin1(e.discTip)) << e.model;
        EXPECT_EQ(f.lblDCS.caption, QString::fromLatin1(e.dcs)) << e.model;
        EXPECT_EQ(f.lblDCS.toolTip, QString::fromLatin1(e.dcsTip)) << e.model;
        EXPECT_EQ(f.cboCTCSS.items.size(), e.tones) << e.model;
        if (e.tones) {
            EXPECT_EQ(f.cboCTCSS.items.front(), QStringLiteral("67.0")) << e.model;
            EXPECT_EQ(f.cboCTCSS.items.back(), QString::fromLatin1(e.lastTone)) << e.model;
        }
        // Filling the tone list must not choose a tone.
        EXPECT_EQ(f.cboCTCSS.listIndex, -1) << e.model;
        EXPECT_FALSE(f.cmdTxRx.enabled) << e.model;
        EXPECT_EQ(f.cmdTxRx.value, 1) << e.model;
        EXPECT_EQ(f.chkOnOff.toolTip, QLatin1Char(' ') + QString::fromLatin1(e.model) + QLatin1Char(' '));
        EXPECT_EQ(t.st.screen.MenuFontName, QStringLiteral("Menu Face"));
        // Button 6 offers Narrow where it says so, and nothing where it is a mode of its own.
        const QString six = f.Command2[6].caption;
        // FT847 and FT920 show Narrow at this index. On the FT450 the same button is CWR and must
        // have no tip; models that hide it are skipped.
        if (f.Command2[6].visible) {
            EXPECT_EQ(f.Command2[6].toolTip, six == QLatin1String("Narrow")
                                                 ? QStringLiteral("Add Narrow to selected mode")
                                                 : QString())
                << e.model;
        }
        EXPECT_TRUE(t.prompter.boxes.isEmpty());
    }
}

TEST(CustomiseForms, PanelTitlesOfTheFt817Ft857AndFt897ShowTheModelAsStored)
{
    // Pairs a stored model name with the label that serves as its panel's title.
    struct Case {
        const char* model;
        Ctl Form1Controls::*title;
    };
    for (const Case c : {Case{"FT817ND", &Form1Controls::lblFT817}, Case{"FT857D", &Form1Controls::Label18},
                         Case{"FT897", &Form1Controls::Label14}}) {
        TestApp t;
        t.st.rig.RigType = QString::fromLatin1(c.model);
        CustomiseForms(t.app);
        EXPECT_EQ((t.st.form1.*c.title).caption, QString::fromLatin1(c.model));
    }
    // The FT450 panel keeps its designed title with the hyphen instead of taking the stored name,
    // and the title of a panel that was not chosen stays as designed too.
    TestApp t;
    t.st.rig.RigType = QStringLiteral("FT450");
    CustomiseForms(t.app);
    EXPECT_EQ(t.st.form1.lblFT450.caption, QStringLiteral("FT-450"));
    EXPECT_EQ(t.st.form1.lblFT817.caption, QStringLiteral("FT-817"));
}

TEST(CustomiseForms, EveryRunGivesTheSameWindowWhateverCameBefore)
{
    for (const Expected& e : kModels) {
        TestApp fresh;
        fresh.st.rig.RigType = QString::fromLatin1(e.model);
        CustomiseForms(fresh.app);
        const QString once = Layout(fresh.st.form1);
        // A second run on the same state must change nothing, so the layout may not build on its
        // own earlier result.
        CustomiseForms(fresh.app);
        EXPECT_EQ(Layout(fresh.st.form1), once) << e.model;

        // Goes through all 13 * 13 = 169 ordered pairs. The VR5000, for instance, turns button 1
        // into WAM, and an FT817 laid out afterwards must get USB back.
        for (const Expected& before : kModels) {
            TestApp t;
            t.st.rig.RigType = QString::fromLatin1(before.model);
            CustomiseForms(t.app);
            t.st.rig.RigType = QString::fromLatin1(e.model);
            CustomiseForms(t.app);
            EXPECT_EQ(VisiblePanels(t.st.form1), VisiblePanels(fresh.st.form1))
                << before.model << " " << e.model;
            EXPECT_EQ(Modes(t.st.form1), Modes(fresh.st.form1)) << before.model << " " << e.model;
            EXPECT_EQ(Flags(t.st.form1), Flags(fresh.st.form1)) << before.model << " " << e.model;
            // Compares the whole control, so a leftover in a property other than the caption shows
            // up as well.
            EXPECT_EQ(t.st.form1.lblDISC, fresh.st.form1.lblDISC) << before.model << " " << e.model;
            EXPECT_EQ(t.st.form1.cboCTCSS.items, fresh.st.form1.cboCTCSS.items);
        }
    }
}

TEST(CustomiseForms, AnUnknownModelGetsTheBaselineAnEmptyToneBoxAndItsLampsAsTheyWere)
{
    TestApp t;
    // The FT450 comes first to leave something behind: its lamp texts SWR and TEMP survive the
    // unknown model, while panel, buttons and tone list are reset.
    t.st.rig.RigType = QStringLiteral("FT450");
    CustomiseForms(t.app);
    t.st.rig.RigType = QStringLiteral("FT-2000");
    CustomiseForms(t.app);
    const Form1Controls& f = t.st.form1;
    EXPECT_TRUE(VisiblePanels(f).isEmpty());
    EXPECT_EQ(Modes(f), QStringLiteral("LSB|USB|CW|FM|AM|CW(R)|-|-|-|-|-|-"));
    EXPECT_EQ(Flags(f), QStringLiteral("t"));
    EXPECT_TRUE(f.cboCTCSS.items.isEmpty());
    EXPECT_EQ(f.lblDISC.caption, QStringLiteral("SWR"));
    EXPECT_EQ(f.lblDCS.caption, QStringLiteral("TEMP"));
    // Modes shows a dash for this hidden button, so its caption is checked directly. The FT450 had
    // put USRL there.
    EXPECT_EQ(f.Command2[7].caption, QStringLiteral("PKT(L)"));
}

TEST(CustomiseForms, TheToneBoxOnTheWindowChoosesNoEntry)
{
    TestApp t;
    Form1Window w(t.app);
    t.st.rig.RigType = QStringLiteral("FT817");
    CustomiseForms(t.app);
    // CustomiseForms was given the program state and not the window, so the widgets are looked at
    // after Paint.
    w.Paint();
    auto* tones = qobject_cast<QComboBox*>(w.Widget(QStringLiteral("cboCTCSS")));
    // Stops the test here, because the next lines use the pointer.
    ASSERT_NE(tones, nullptr);
    EXPECT_EQ(tones->count(), 50);
    EXPECT_EQ(tones->currentIndex(), -1);
    // The test does not show the window. isHidden still answers, as it tells the widget's own
    // state, whereas isVisible also depends on the parents.
    EXPECT_FALSE(w.Widget(QStringLiteral("frmFT817"))->isHidden());
    EXPECT_TRUE(w.Widget(QStringLiteral("frmFT450"))->isHidden());
    EXPECT_TRUE(w.Widget(QStringLiteral("Command2_8"))->isHidden());
}

}  // namespace
}  // namespace tarvik
