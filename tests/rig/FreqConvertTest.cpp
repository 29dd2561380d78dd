/*
 * Pins down the conversions between typed text, stored frequencies, display text and command
 * bytes. Frequencies are whole numbers of 10 Hz, so 145.5 MHz is 14550000. Table rows get a
 * TestApp of their own because the functions leave results in shared state, such as
 * FreqOutOfRange, LastShownFrequency, CmdBytes and FreqDigits. EncodeFrequency checks the value
 * against the coverage of the model named in RigType and either fills that state or refuses and
 * leaves the frame alone.
 */
#include "rig/FreqConvert.h"
#include "support/TestApp.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

TEST(StrToFreq, ReadsMhzWithTheSeparatorAndKhzWithout)
{
    struct Case {
        const char* text;
        Frequency result;
    };
    // With a separator the text is MHz, 145.5 x 100000 = 14550000; without one it is kHz, 7100 x
    // 100 = 710000, which is why "+145" gives 14500. Digits past the fifth decimal are cut, not
    // rounded: 145.1234567 gives 14512345.
    const Case cases[] = {
        {"145.5", 14550000},
        {"145.50", 14550000},
        {"145.125", 14512500},
        {"145.1234", 14512340},
        {"145.123456", 14512345},
        {"145.1234567", 14512345},
        {"7100", 710000},
        {".5", 50000},
        {" 145.5 ", 14550000},
        {"-145.5", -14550000},
        {"-0.5", -50000},
        {"-7100", -710000},
        {"+145", 14500},
        {"21474.83647", 2147483647},
        {"0", 0},
    };
    for (const Case& c : cases) {
        TestApp t;
        EXPECT_EQ(StrToFreq(t.app, QString::fromLatin1(c.text)), c.result) << c.text;
        EXPECT_TRUE(t.prompter.boxes.isEmpty()) << c.text;
        EXPECT_EQ(FreqFromText(QLatin1Char('.'), QString::fromLatin1(c.text)), c.result) << c.text;
    }
}

TEST(StrToFreq, RefusesTextThatIsNoNumberOrDoesNotConvert)
{
    struct Case {
        const char* text;
        bool quiet;
        const char* message;  // "" for none
    };
    // There are two kinds of refusal: text that is no number, whose message the quiet flag
    // suppresses, and a number that does not convert, whose message appears even when quiet.
    // "21474837" is of the second kind, as 21474837 x 100 = 2147483700 is just past the signed
    // 32-bit limit of 2147483647.
    const Case cases[] = {
        {"abc", false, "Not a numeric number"},
        {"abc", true, ""},
        {"", false, "Not a numeric number"},
        {"1e5", false, "Not a numeric number"},
        {"145,5", false, "Not a numeric number"},
        {"1 45", false, "Not a numeric number"},
        {"1.4.5", true, ""},
        {"145.", false, "Error converting from string 145."},
        {"145.", true, "Error converting from string 145."},
        {"21475.0", false, "Error converting from string 21475.0"},
        {"21474837", false, "Error converting from string 21474837"},
        {"99999999999999999999", true, "Error converting from string 99999999999999999999"},
    };
    for (const Case& c : cases) {
        TestApp t;
        EXPECT_EQ(StrToFreq(t.app, QString::fromLatin1(c.text), c.quiet), -1) << c.text;
        // Negative text converts as well, so the empty result here is a clearer sign of failure
        // than the -1 of StrToFreq.
        EXPECT_EQ(FreqFromText(QLatin1Char('.'), QString::fromLatin1(c.text)), std::nullopt) << c.text;
        const QStringList expected = *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{};
        EXPECT_EQ(t.prompter.Texts(), expected) << c.text;
        for (const MsgBoxCall& b : t.prompter.boxes) {
            EXPECT_EQ(b.title, "TARVIK");
            EXPECT_EQ(b.buttons, MsgButtons::Ok);
        }
    }
}

TEST(StrToFreq, FollowsTheLocaleSeparator)
{
    TestApp t;
    t.st.app.DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(StrToFreq(t.app, QStringLiteral("145,5")), 14550000);
    EXPECT_EQ(StrToFreq(t.app, QStringLiteral("145.5"), true), -1);
}

TEST(FreqToText, FormsOfTheTextAndTheDisplay)
{
    struct Case {
        int64_t f;
        const char* text;
        const char* display;
    };
    // The text form has five decimals and no zero before the separator, so 3000 becomes ".03000".
    // The display form splits the same digits into MHz, kHz and tens of hertz: 710000 is 7.100.00.
    const Case cases[] = {
        {14500000, "145.00000", "145.000.00"},
        {710000, "7.10000", "7.100.00"},
        {0, ".00000", ".000.00"},
        {123456789, "1234.56789", "1234.567.89"},
        {43312500, "433.12500", "433.125.00"},
        {3000, ".03000", ".030.00"},
        {1036800000, "10368.00000", "10368.000.00"},
        {-14500000, "-145.00000", "-145.000.00"},
    };
    for (const Case& c : cases) {
        TestApp t;
        EXPECT_EQ(FreqToText(t.app, c.f), c.text) << c.f;
        if (c.f >= INT32_MIN && c.f <= INT32_MAX)
            EXPECT_EQ(FreqToDisplayText(t.app, static_cast<Frequency>(c.f)), c.display) << c.f;
        else
            EXPECT_EQ(DisplayTextOf(QLatin1Char('.'), c.f), c.display) << c.f;
    }
    TestApp comma;
    comma.st.app.DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(FreqToText(comma.app, Frequency(14500000)), "145,00000");
    EXPECT_EQ(FreqToDisplayText(comma.app, 14500000), "145,000,00");
    // The memory grid passes hertz / 10: rounded half to even first.
    EXPECT_EQ(FreqToText(comma.app, 14500000.5), "145,00000");
    EXPECT_EQ(FreqToText(comma.app, 14500001.5), "145,00002");
}

TEST(FreqToDisplayText, KeepsTheLastShownFrequencyAndTheTransverterBoxes)
{
    struct Case {
        Frequency base;
        int option;  // 0 Plus, 1 Minus
        Frequency f;
        const char* xvtr;
        const char* baseText;
    };
    // Option 0 adds the frequency to the base and option 1 subtracts it from the base: 11600000 +
    // 14500000 = 26100000, shown as 261 MHz. The sum 2140000000 + 14500000 = 2154500000 does not
    // fit in signed 32 bits and needs a wider type. 116 MHz less 145 MHz is negative and shows
    // "Error".
    const Case cases[] = {
        {11600000, 0, 14500000, "000.261.000.00", "00116.00000"},
        {0, 0, 14500000, "000.145.000.00", "00000.00000"},
        {2140000000, 0, 14500000, "021.545.000.00", "21400.00000"},
        {11600000, 1, 14500000, "Error", "00116.00000"},
        {2140000000, 1, 14500000, "021.255.000.00", "21400.00000"},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.st.form1.mnuXvtr.value = 1;
        t.st.form1.optXvtr[c.option].value = 1;
        t.st.cfg.XvtrBaseFreq = c.base;
        EXPECT_EQ(FreqToDisplayText(t.app, c.f), "145.000.00");
        EXPECT_EQ(t.st.form1.txtXvtr.caption, c.xvtr) << c.base;
        EXPECT_EQ(t.st.form1.txtXvtrBase.caption, c.baseText) << c.base;
        // What is kept is the frequency passed in, not the transverter result.
        EXPECT_EQ(t.st.rig.LastShownFrequency, c.f);
    }
    TestApp editing;
    editing.st.form1.mnuXvtr.value = 1;
    editing.st.rig.XvtrBaseEditing = true;
    FreqToDisplayText(editing.app, 14500000);
    EXPECT_EQ(editing.st.form1.txtXvtr.caption, "");
}

TEST(CheckFrequencyRange, CoverageOfEachModel)
{
    struct Case {
        const char* rig;
        Frequency f;
        bool ok;
    };
    // Several rows sit on the edges of the coverage: the FT817 accepts 5600000 and refuses
    // 5600001. Zero passes as "no frequency". An unknown name has no limits, so "FT8170" takes
    // even -5; it is not matched by its first letters.
    const Case cases[] = {
        {"FT817", 5600000, true},    {"FT817", 5600001, false},    {"FT817", 0, true},
        {"FT817", 15400000, true},   {"FT817", 41000000, true},    {"FT817ND", 47000001, false},
        {"FT857", 10800001, false},  {"FT857", 11800000, true},    {"FT857", 41000000, false},
        {"FT897D", 42000000, true},  {"FT847", 7600001, false},    {"FT847", 51200000, true},
        {"FT920", 4000000, false},   {"FT920", 5000000, true},     {"FT450", 2999, false},
        {"FT450", 6000000, true},    {"FRG100", 4999, false},      {"FRG100", 3000000, true},
        {"VR5000", 259999998, true}, {"VR5000", 259999999, false}, {"FT1000MP", 3000001, false},
        {"Not set", -5, true},       {"FT8170", -5, true},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.st.rig.RigType = QString::fromLatin1(c.rig);
        EXPECT_EQ(CheckFrequencyRange(t.app, c.f), c.ok) << c.rig << " " << c.f;
        EXPECT_EQ(t.st.rig.FreqOutOfRange, !c.ok);
    }
}

TEST(EncodeFrequency, BytesAndDigitsPerModel)
{
    struct Case {
        const char* rig;
        Frequency f;
        const char* bytes;  // P1-P4 and the opcode byte after encoding
        const char* digits;
    };
    // The FT817 packs eight digits two to a byte, so 14500000 is 14 50 00 00. The FT450 leaves the
    // frame alone and gets its digits in hertz, 1425000 x 10 = 14250000. The VR5000 takes the
    // number in binary, high byte first: 0x00DD40A0 is 14500000.
    const Case cases[] = {
        {"FT817", 14500000, "14 50 00 00 EE", "14500000"},
        {"FT847", 43312500, "43 31 25 00 EE", "43312500"},
        // Reversed through byte 4, which keeps the old P2.
        {"FT1000MP", 1425000, "00 50 42 01 42", "01425000"},
        {"FRG100", 1425000, "00 50 42 01 42", "01425000"},
        {"FT920", 5000000, "00 00 00 05 00", "05000000"},
        {"FT450", 1425000, "11 22 33 44 EE", "14250000"},
        {"VR5000", 14500000, "00 DD 40 A0 EE", ""},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.st.rig.RigType = QString::fromLatin1(c.rig);
        // Distinct filler shows which bytes the encoder touched. The reversed models change the
        // fifth as well, so an opcode has to be set after encoding.
        t.st.link.CmdBytes = {0x11, 0x22, 0x33, 0x44, 0xEE};
        Frequency f = c.f;
        EncodeFrequency(t.app, f);
        EXPECT_EQ(Hex(QByteArray(reinterpret_cast<const char*>(t.st.link.CmdBytes.data()), 5)), c.bytes)
            << c.rig;
        EXPECT_EQ(t.st.rig.FreqDigits, c.digits) << c.rig;
        EXPECT_EQ(t.st.rig.CurrentFrequency, c.f);
        EXPECT_EQ(t.st.rig.TuningFrequency, c.f);
        EXPECT_FALSE(t.st.rig.FreqOutOfRange);
    }
}

TEST(EncodeFrequency, RefusesFrequenciesOutsideTheCoverageAndZero)
{
    struct Case {
        const char* rig;
        Frequency f;
    };
    for (const Case& c :
         {Case{"FT450", 7600000}, Case{"FT817", 0}, Case{"FT817", -100}, Case{"Not set", 0}}) {
        TestApp t;
        t.st.rig.RigType = QString::fromLatin1(c.rig);
        t.st.rig.TuningFrequency = 123;
        t.st.link.CmdBytes = {1, 2, 3, 4, 5};
        t.st.rig.FreqDigits = QStringLiteral("x");
        Frequency f = c.f;
        // Zero is refused here though CheckFrequencyRange lets it pass, even for "Not set", which
        // has no limits. The frame and digits stay as they were, so a caller has to test
        // FreqOutOfRange before sending, or the old frame would go out.
        EncodeFrequency(t.app, f);
        EXPECT_TRUE(t.st.rig.FreqOutOfRange) << c.rig << c.f;
        EXPECT_EQ(t.st.rig.CurrentFrequency, 700000);
        EXPECT_EQ(t.st.rig.TuningFrequency, 123);
        EXPECT_EQ(t.st.link.CmdBytes, (CatFrame{1, 2, 3, 4, 5}));
        EXPECT_EQ(t.st.rig.FreqDigits, "x");
    }
    TestApp t;
    t.st.rig.RigType = QStringLiteral("FT817");
    EXPECT_TRUE(CheckFrequencyRange(t.app, 0));  // 0 still means "no frequency" to the validators
}

TEST(EncodeFrequency, Vr5000DragsSnapToTheMouseStepWithinTheCoverage)
{
    struct Case {
        Frequency step;
        Frequency f;
        bool rightButton;
        Frequency sent;
        const char* bytes;
    };
    // Snapping is (f + step / 2) / step * step: 14500700 + 625 = 14501325, which holds 11601 whole
    // steps of 1250, giving 14501250. A right-button drag, or a step of zero or less, sends f
    // unchanged. So does 259999998, whose snapped value 260000000 would lie above the coverage.
    const Case cases[] = {
        {1250, 14500700, false, 14501250, "00 DD 45 82"}, {1250, 14500600, false, 14500000, "00 DD 40 A0"},
        {1250, 14500700, true, 14500700, "00 DD 43 5C"},  {0, 14500700, false, 14500700, "00 DD 43 5C"},
        {-5, 14500700, false, 14500700, "00 DD 43 5C"},   {1250, 259999998, false, 259999998, "0F 7F 48 FE"},
        {3, 14500701, false, 14500701, "00 DD 43 5D"},  // 3 / 2 rounds to 2: 14500703 / 3 * 3
    };
    for (const Case& c : cases) {
        TestApp t;
        t.st.rig.RigType = QStringLiteral("VR5000");
        t.st.cfg.MouseTuningStep = c.step;
        t.st.scan.SpectrumMouseHeld = true;
        t.st.scan.SpectrumRightDrag = c.rightButton;
        Frequency f = c.f;
        EncodeFrequency(t.app, f);
        // The frequency is passed by reference and comes back as the one sent, whereas
        // CurrentFrequency and TuningFrequency keep the unsnapped value.
        EXPECT_EQ(f, c.sent) << c.step << " " << c.f;
        EXPECT_EQ(Hex(QByteArray(reinterpret_cast<const char*>(t.st.link.CmdBytes.data()), 4)), c.bytes);
        EXPECT_EQ(t.st.rig.CurrentFrequency, c.f);
        EXPECT_EQ(t.st.rig.TuningFrequency, c.f);
        EXPECT_FALSE(t.st.rig.FreqOutOfRange);
    }
}

TEST(DefaultRepeaterOffset, ByFrequencyInTheLocaleForm)
{
    struct Case {
        Frequency f;
        const char* text;
    };
    for (const Case& c : {Case{14500000, ".60000"}, Case{43300000, "5.00000"}, Case{2900000, ".10000"},
                          Case{5000000, "1.00000"}, Case{10000000, ".00000"}, Case{13700000, ".60000"},
                          Case{3300000, "1.00000"}}) {
        TestApp t;
        EXPECT_EQ(DefaultRepeaterOffset(t.app, c.f), c.text) << c.f;
    }
    TestApp comma;
    // The result is picked from this list by position, not formatted, so the commas come from the
    // list itself. The 433 MHz entry stands first.
    comma.st.tables.DefaultOffsetTexts = {"5,00000", ",60000", "1,00000", ",10000", ",00000"};
    EXPECT_EQ(DefaultRepeaterOffset(comma.app, 43300000), "5,00000");
    EXPECT_EQ(DefaultRepeaterOffset(comma.app, 7600000), ",00000");
}

TEST(DivRoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    // 14250005 / 10 is 1425000.5 and goes down to the even 1425000, while 14250015 / 10 is
    // 1425001.5 and goes up to 1425002. In the last line -1.5 goes to -2, where plain integer
    // division would give -1.
    EXPECT_EQ(DivRoundHalfEven(14250005, 10), 1425000);
    EXPECT_EQ(DivRoundHalfEven(14250015, 10), 1425002);
    EXPECT_EQ(DivRoundHalfEven(24, 16), 2);  // 1.5
    EXPECT_EQ(DivRoundHalfEven(40, 16), 2);  // 2.5
    EXPECT_EQ(DivRoundHalfEven(41, 16), 3);
    EXPECT_EQ(DivRoundHalfEven(-15, 10), -2);
}
