/*
 * Exercises the band page of the settings window without a window: a test types into plain control
 * structures and calls the handlers that the form would call. Choosing a band copies its preset
 * into the fields, leaving a field checks and may rewrite its text, and Set Band copies the fields
 * back into the band table and the button caption. The lists depend on the rig model, so the model
 * has to be set before they are filled. Message boxes land in a recording prompter, and the focus
 * serial shows whether a field was given the focus back.
 */
#include "settings/BandEditor.h"
#include "settings/Bands.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::MsgBoxCall;
using tarvik::test::TestApp;

namespace {

// Expected texts are written out here and not taken from the editor, so a change of wording shows
// up as a failure.
const QString kNotNumeric = "You have entered a non numeric value for the Band frequency - please retry";
const QString kOutside = "You have entered a Band frequency outside the range of the rig - please retry";
const QString kOffset = "Repeater offset is not numeric";

// One editor with its own application state. The model is set before the bands are loaded and the
// tone list is filled, since the list's length depends on it.
struct Editor {
    explicit Editor(const char* rig = "FT817")
    {
        t.st.rig.RigType = rig;
        LoadBands(t.app);
        ShowBandButtons(t.app);
        editor.FillModeAndToneLists();
    }
    // Takes the band number as the operator sees it, from 1; the list index is one less. The click
    // handler is called by hand after the index is set.
    void Choose(int band)
    {
        c.cboBandNumber.listIndex = band - 1;
        editor.cboBandNumber_Click();
    }
    // The preset in a fixed order: name, frequency, mode, tone position, encode and decode flags,
    // shift, offset. Comparing the whole row also catches a field that should not have changed.
    QStringList Row(int band) const
    {
        const BandState& b = t.st.bands;
        const int i = band - 1;
        return {b.BandName[i],   b.BandFreq[i],  b.BandMode[i],          b.BandCTCSS[i],
                b.BandEncDec[i], b.BandShift[i], b.BandRepeaterOffset[i]};
    }
    // The shift buttons as digits, in the order simplex, minus, plus: 010 means that minus is
    // chosen.
    QString Options() const
    {
        QString s;
        for (const Ctl& o : c.optRepeaterShift)
            s += QString::number(o.value);
        return s;
    }

    // The editor keeps working on these two, so they are declared before it and are constructed
    // first.
    TestApp t;
    FrmSettingsControls c;
    BandEditor editor{t.app, c};
};

}  // namespace

// The mode list is the same for every model here, while the tone list follows the model and is
// empty when no rig is set.
TEST(BandEditor, ListsHoldTheModesAndTheModelsTonesWithNothingChosen)
{
    struct Case {
        const char* rig;
        int tones;
        const char* last;
    };
    for (const Case& k :
         {Case{"FT817", 50, "254.1"}, Case{"FT847", 39, "250.3"}, Case{"FT920", 39, "250.3"},
          Case{"FT1000MP", 33, "250.3"}, Case{"VR5000", 39, "250.3"}, Case{"Not set", 0, ""}}) {
        Editor e(k.rig);
        EXPECT_EQ(e.c.cboMode.items.size(), 21);
        EXPECT_EQ(e.c.cboMode.items.first(), "AMN");
        EXPECT_EQ(e.c.cboMode.items.last(), "USRL");
        EXPECT_EQ(e.c.cboCTCSS.items.size(), k.tones) << k.rig;
        if (k.tones) {
            EXPECT_EQ(e.c.cboCTCSS.items.first(), "67.0");
            EXPECT_EQ(e.c.cboCTCSS.items.last(), k.last);
        }
        EXPECT_EQ(e.c.cboMode.listIndex, -1);
        EXPECT_EQ(e.c.cboCTCSS.listIndex, -1);
    }
    Editor e;
    // Presets store the position and not the frequency, so the order of this list matters:
    // position 8 has to stay 88.5 Hz.
    EXPECT_EQ(e.c.cboCTCSS.items[8], "88.5");
}

// Covers a preset that can be shown in full, one with values that the lists lack, and a choice
// that is no band.
TEST(BandEditor, ChoosingABandShowsItsPreset)
{
    Editor e;
    BandState& b = e.t.st.bands;
    b.BandCTCSS[11] = "8";
    b.BandEncDec[11] = "01";
    b.BandShift[11] = "-";
    e.Choose(12);
    EXPECT_EQ(QStringList({e.c.txtFreq.caption, e.c.txtBandName.caption, ListText(e.c.cboMode),
                           ListText(e.c.cboCTCSS), e.c.txtOffset.caption}),
              QStringList({"145.575", "145", "FM", "88.5", "600"}));
    EXPECT_EQ(QString("%1%2").arg(e.c.chkEnc.value).arg(e.c.chkDec.value), "01");
    EXPECT_EQ(e.Options(), "010");

    // What a list cannot show keeps what the band before showed; the rest is shown.
    b.BandMode[2] = "XYZ";
    // The FT-817 list ends at position 49, so 50 is one too many and the tone of the earlier band
    // stays visible.
    b.BandCTCSS[2] = "50";
    b.BandShift[2] = "x";
    // One digit gives encode on and decode off, not an error.
    b.BandEncDec[2] = "1";
    e.Choose(3);
    EXPECT_EQ(ListText(e.c.cboMode), "FM");
    EXPECT_EQ(ListText(e.c.cboCTCSS), "88.5");
    EXPECT_EQ(e.c.txtFreq.caption, "7.050");
    EXPECT_EQ(QString("%1%2").arg(e.c.chkEnc.value).arg(e.c.chkDec.value), "10");
    // The unknown shift x lands on the third button, the one that stands for plus.
    EXPECT_EQ(e.Options(), "001");
    // Unlike 50, a stored -1 is a value of its own: it means that no tone is chosen, and it clears
    // the list.
    b.BandCTCSS[3] = "-1";
    e.Choose(4);
    EXPECT_EQ(e.c.cboCTCSS.listIndex, -1);

    // No band, or a number the table lacks, shows nothing.
    e.c.txtFreq.caption = "typed";
    e.c.cboBandNumber.listIndex = -1;
    e.editor.cboBandNumber_Click();
    // The list can offer a number that the table has no row for; index 13 would be the fourteenth
    // of 13 bands.
    e.c.cboBandNumber.items << "14";
    e.c.cboBandNumber.listIndex = 13;
    e.editor.cboBandNumber_Click();
    EXPECT_EQ(e.c.txtFreq.caption, "typed");
}

// Set Band trims the name and the frequency but stores the offset as typed. It changes the table
// in memory and the caption of the button and writes nothing to the store, which is why Clear Band
// can bring the stored preset back.
TEST(BandEditor, SetBandAppliesTheFieldsToThePresetAndItsButton)
{
    Editor e;
    e.Choose(5);
    e.c.txtBandName.caption = "  20m ";
    e.c.txtFreq.caption = " 14.25000 ";
    e.c.cboMode.listIndex = static_cast<int>(e.c.cboMode.items.indexOf("CW"));
    // The position is what gets stored, so the row below holds 12 and not the tone's frequency.
    e.c.cboCTCSS.listIndex = 12;
    e.c.chkEnc.value = 1;
    // With both boxes ticked decode wins: the flags become 01 and the encode box is cleared.
    e.c.chkDec.value = 1;
    // Clears all three buttons first, so plus is not chosen together with the one that the preset
    // had set.
    e.c.optRepeaterShift = {};
    e.c.optRepeaterShift[2].value = 1;
    e.c.txtOffset.caption = " 100";
    ASSERT_TRUE(e.editor.cmdAccept_Click());
    EXPECT_EQ(e.Row(5), QStringList({"20m", "14.25000", "CW", "12", "01", "+", " 100"}));
    EXPECT_EQ(e.t.st.form1.cmdBand[4].caption, "20m");
    EXPECT_EQ(e.c.chkEnc.value, 0);
    EXPECT_TRUE(e.t.store.writes.isEmpty());

    // Under "Not set" no tone can be chosen: the preset gets "-1".
    Editor n("Not set");
    n.Choose(1);
    n.c.chkEnc.value = 1;
    ASSERT_TRUE(n.editor.cmdAccept_Click());
    EXPECT_EQ(n.Row(1), QStringList({"1.8", "1.825", "LSB", "-1", "10", "0", "600"}));

    // With no band chosen nothing is applied, but Enc is still unticked.
    Editor none;
    none.c.chkEnc.value = 1;
    none.c.chkDec.value = 1;
    none.c.txtFreq.caption = "abc";
    // A copy of the whole table, taken before the call, so that an unwanted change could be seen
    // afterwards.
    const BandState before = none.t.st.bands;
    // The text abc would be refused for a chosen band; with none chosen it is not checked at all.
    EXPECT_TRUE(none.editor.cmdAccept_Click());
    EXPECT_EQ(none.c.chkEnc.value, 0);
    EXPECT_EQ(none.t.st.bands.BandFreq, before.BandFreq);
    EXPECT_TRUE(none.t.prompter.boxes.isEmpty());

    // Clear Band goes back to the store; the fields keep what was typed.
    e.editor.cmdReset_Click();
    // Band 5 is still the chosen one, so that is the row restored.
    EXPECT_EQ(e.Row(5), QStringList({"14", "14.200", "USB", "0", "00", "0", "600"}));
    EXPECT_EQ(e.t.st.form1.cmdBand[4].caption, "14");
    EXPECT_EQ(e.c.txtBandName.caption, "  20m ");
}

// Text without a decimal point is read as kHz: 433 becomes .43300 MHz and 7050 becomes 7.05000.
// Text with a point is read as MHz. Accepted text is rewritten with five decimals, and an offset
// in kHz that suits the frequency is proposed.
TEST(BandEditor, FrequencyCheckRewritesAcceptedTextAndProposesTheOffset)
{
    struct Case {
        const char* rig;
        const char* typed;
        const char* shown;
        const char* offset;
        QString message;
    };
    // An empty message means accepted. Zero turns into the word Empty and blank text stays blank,
    // both without a new offset. With no rig set there is no range to check, so 80.5 passes and
    // gets an offset of 0.
    const Case cases[] = {
        {"FT817", "145.575", "145.57500", "600", {}},
        {"FT817", "433", ".43300", "100", {}},
        {"FT817", "7050", "7.05000", "100", {}},
        {"FT817", "433.425", "433.42500", "5000", {}},
        {"FT817", "50.5", "50.50000", "1000", {}},
        {"FT817", "0", "Empty", "keep", {}},
        {"FT817", "", "", "keep", {}},
        {"FT817", "Empty", "Empty", "keep", kNotNumeric},
        {"FT817", "abc", "abc", "keep", kNotNumeric},
        {"FT817", "1e3", "1e3", "keep", kNotNumeric},
        {"FT817", "60.0", "60.0", "keep", kOutside},
        {"FT450", "145.575", "145.575", "keep", kOutside},
        {"Not set", "145.575", "145.57500", "600", {}},
        {"Not set", "80.5", "80.50000", "0", {}},
    };
    for (const Case& c : cases) {
        Editor e(c.rig);
        e.c.txtFreq.caption = c.typed;
        // A text that no proposal could produce, so an untouched offset field can be told from one
        // set to the same value.
        e.c.txtOffset.caption = "keep";
        const int focus = e.c.txtFreq.focusSerial;
        EXPECT_EQ(e.editor.txtFreq_LostFocus(), c.message.isEmpty()) << c.rig << " " << c.typed;
        EXPECT_EQ(e.c.txtFreq.caption, c.shown) << c.rig << " " << c.typed;
        EXPECT_EQ(e.c.txtOffset.caption, c.offset) << c.rig << " " << c.typed;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(e.t.prompter.boxes.isEmpty());
            EXPECT_EQ(e.c.txtFreq.focusSerial, focus);
        } else {
            ASSERT_EQ(e.t.prompter.boxes.size(), 1) << c.typed;
            const MsgBoxCall& box = e.t.prompter.boxes[0];
            EXPECT_EQ(box.text, c.message);
            EXPECT_EQ(box.title, "Invalid number");
            EXPECT_EQ(box.icon, MsgIcon::Exclamation);
            EXPECT_EQ(box.buttons, MsgButtons::Ok);
            // The focus goes back to the field exactly once, so the operator can correct the text
            // in place.
            EXPECT_EQ(e.c.txtFreq.focusSerial, focus + 1);
        }
    }
}

// A conversion that fails, or gives a negative number, is never a band frequency.
TEST(BandEditor, FrequenciesThatCannotBeConvertedKeepTheBoxAndSayItOnce)
{
    struct Case {
        const char* typed;
        QString message;
    };
    const Case cases[] = {
        {"145.", "Error converting from string 145."},
        {"99999999999", "Error converting from string 99999999999"},
        {"-5", kNotNumeric},
        {"-145.575", kNotNumeric},
    };
    // Without a rig there is no range check that could catch these texts, so the conversion has to
    // refuse them by itself.
    for (const char* rig : {"FT817", "Not set"}) {
        for (const Case& c : cases) {
            Editor e(rig);
            e.c.txtFreq.caption = c.typed;
            EXPECT_FALSE(e.editor.txtFreq_LostFocus());
            EXPECT_EQ(e.c.txtFreq.caption, c.typed) << rig;
            // The field still holds its starting value; a refused frequency proposes no offset.
            EXPECT_EQ(e.c.txtOffset.caption, "600") << rig;
            EXPECT_EQ(e.t.prompter.Texts(), QStringList{c.message}) << rig << " " << c.typed;
            EXPECT_EQ(e.c.txtFreq.focusSerial, 1);
        }
    }
    // A comma locale reads MHz with the comma, and shows them with it.
    Editor comma;
    comma.t.st.app.DecimalSeparator = ',';
    // The table of default offsets is held as text in MHz and has to use the same separator:
    // ,60000 is read as 0.6 MHz and shown as 600 kHz.
    comma.t.st.tables.DefaultOffsetTexts = {"5,00000", ",60000", "1,00000", ",10000", ",00000"};
    comma.c.txtFreq.caption = "145,575";
    EXPECT_TRUE(comma.editor.txtFreq_LostFocus());
    EXPECT_EQ(comma.c.txtFreq.caption, "145,57500");
    EXPECT_EQ(comma.c.txtOffset.caption, "600");
}

// Blanks around the digits are removed, and an empty field becomes 600. Signs, separators,
// exponents and a sixth digit are refused, so what passes is a plain whole number from 0 to 99999.
TEST(BandEditor, AnOffsetIsOneToFiveDigits)
{
    struct Case {
        const char* typed;
        const char* shown;
        bool accepted;
    };
    // The entry 6OO has two letters O in place of zeros. In the last case the blanks are removed
    // although the text itself is refused.
    const Case cases[] = {
        {"600", "600", true},    {"7600", "7600", true},      {"0", "0", true},
        {"  ", "600", true},     {"", "600", true},           {" 99999 ", "99999", true},
        {"-600", "-600", false}, {"0,6", "0,6", false},       {"1.5", "1.5", false},
        {"1e3", "1e3", false},   {"123456", "123456", false}, {"6OO", "6OO", false},
        {" abc ", "abc", false},
    };
    for (const Case& c : cases) {
        Editor e;
        e.c.txtOffset.caption = c.typed;
        EXPECT_EQ(e.editor.txtOffset_LostFocus(), c.accepted) << c.typed;
        EXPECT_EQ(e.c.txtOffset.caption, c.shown) << c.typed;
        if (c.accepted) {
            EXPECT_TRUE(e.t.prompter.boxes.isEmpty()) << c.typed;
        } else {
            ASSERT_EQ(e.t.prompter.boxes.size(), 1);
            EXPECT_EQ(e.t.prompter.boxes[0].text, kOffset);
            EXPECT_EQ(e.t.prompter.boxes[0].title, "TARVIK");
            EXPECT_EQ(e.t.prompter.boxes[0].icon, MsgIcon::None);
            EXPECT_EQ(e.c.txtOffset.focusSerial, 1);
        }
    }
}

// Enter or OK reach Set Band without a focus change: the checks run there too.
TEST(BandEditor, SetBandRefusesWhatTheChecksRefuseAndRewritesNothing)
{
    struct Case {
        const char* freq;
        const char* offset;
        QString message;
    };
    // The word Empty passes here, although leaving the field with it is refused, because it is
    // what the editor itself writes for a zero frequency. An empty offset passes too and is not
    // replaced by 600.
    const Case cases[] = {
        {"145.575", "abc", kOffset},
        {"abc", "600", kNotNumeric},
        {"145.", "600", "Error converting from string 145."},
        {"2.0", "600", {}},
        {"Empty", "600", {}},
        {"0", " 600 ", {}},
        {"", "", {}},
        {"-5", "600", kNotNumeric},
    };
    for (const Case& c : cases) {
        Editor e;
        e.Choose(3);
        e.c.txtFreq.caption = c.freq;
        e.c.txtOffset.caption = c.offset;
        // Taken after the band is chosen and before Set Band, so it is the preset that a refusal
        // must preserve.
        const QStringList before = e.Row(3);
        const bool accepted = e.editor.cmdAccept_Click();
        EXPECT_EQ(accepted, c.message.isEmpty()) << c.freq << "/" << c.offset;
        EXPECT_EQ(e.c.txtFreq.caption, c.freq);
        EXPECT_EQ(e.c.txtOffset.caption, c.offset);
        if (accepted) {
            // The text is stored as typed apart from outer blanks: 2.0 does not become 2.00000,
            // and 0 does not become Empty.
            EXPECT_EQ(e.Row(3)[1], QString(c.freq).trimmed());
            // The offset keeps even its blanks, so " 600 " is stored with them.
            EXPECT_EQ(e.Row(3)[6], c.offset);
            EXPECT_TRUE(e.t.prompter.boxes.isEmpty());
        } else {
            EXPECT_EQ(e.Row(3), before);
            EXPECT_EQ(e.t.prompter.Texts(), QStringList{c.message});
        }
    }
}
