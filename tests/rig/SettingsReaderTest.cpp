/*
 * Checks how stored setting text becomes numbers, booleans and plain text, and which error number
 * results when it cannot. The first three tests pass literal text straight to the lenient and
 * strict readers, with ErrorOf turning a thrown RuntimeError into a value to compare. The last two
 * build a local TestApp, fill its store or state and read through it, so no setting carries over
 * between tests.
 */
#include "rig/RuntimeError.h"
#include "rig/SettingsReader.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <optional>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// The error number a reading form throws, or nothing.
template <typename F>
std::optional<int> ErrorOf(F&& read)
{
    // An exception of another type passes through and fails the test. A reading that throws
    // nothing gives nullopt, which equals no error number, so a missing error fails too.
    try {
        read();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return std::nullopt;
}

constexpr int kOverflow = 6;
constexpr int kTypeMismatch = 13;

}  // namespace

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Reading stops where the number ends, so
// 145,575 gives 145, and text with no leading number gives 0.
TEST(SettingsReader, LenientNumberTakesTheLeadingNumberRoundedToEven)
{
    const struct {
        const char* text;
        NumberWidth width;
        int32_t value;
    } cases[] = {
        {"14500000", NumberWidth::Int32, 14500000},
        {"", NumberWidth::Int32, 0},
        {"abc", NumberWidth::Int32, 0},
        {"  12abc", NumberWidth::Int16, 12},
        {"5 Secs", NumberWidth::Int32, 5},
        {"2.5", NumberWidth::Int16, 2},
        {"3.5", NumberWidth::Int16, 4},
        {"-1.5", NumberWidth::Int32, -2},
        {"+7", NumberWidth::Int32, 7},
        {".5", NumberWidth::Int32, 0},
        {"145,575", NumberWidth::Int32, 145},
        {"32767", NumberWidth::Int16, 32767},
        {"-32768", NumberWidth::Int16, -32768},
        {"255", NumberWidth::Byte, 255},
        {"2147483647", NumberWidth::Int32, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LenientNumber(QString::fromLatin1(c.text), c.width), c.value) << c.text;
}

// The range applies after rounding: 32767.5 is a tie, goes to the even 32768 and no longer fits
// Int16. Byte has no negative values, so -1 overflows too.
TEST(SettingsReader, NumbersBeyondTheirWidthOverflow)
{
    const struct {
        const char* text;
        NumberWidth width;
    } cases[] = {
        {"32768", NumberWidth::Int16},      {"70000", NumberWidth::Int16},
        {"-32769", NumberWidth::Int16},     {"99999999999", NumberWidth::Int32},
        {"2147483648", NumberWidth::Int32}, {"256", NumberWidth::Byte},
        {"-1", NumberWidth::Byte},          {"32767.5", NumberWidth::Int16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { LenientNumber(QString::fromLatin1(c.text), c.width); }), kOverflow) << c.text;
        EXPECT_EQ(ErrorOf([&] { StrictNumber(QString::fromLatin1(c.text), c.width); }), kOverflow) << c.text;
    }
}

TEST(SettingsReader, StrictFormsRefuseTextThatIsNoNumberOrBoolean)
{
    EXPECT_EQ(StrictNumber(" 5 ", NumberWidth::Int16), 5);
    EXPECT_EQ(StrictNumber("12.5", NumberWidth::Int32), 12);
    EXPECT_EQ(StrictNumber("-20", NumberWidth::Int32), -20);
    // Blanks around a number are accepted, a blank inside it is not. Empty text is an error here,
    // where the lenient form gives 0.
    for (const char* text : {"", "5x", "Y", "x5", "1 2", "."})
        EXPECT_EQ(ErrorOf([&] { StrictNumber(QString::fromLatin1(text), NumberWidth::Int32); }),
                  kTypeMismatch)
            << text;

    const struct {
        const char* text;
        bool value;
    } booleans[] = {{"True", true}, {"TRUE", true}, {" true ", true}, {"False", false}, {"fALSE", false},
                    {"0", false},   {"1", true},    {"-1", true},     {"0.0", false}};
    for (const auto& b : booleans)
        EXPECT_EQ(StrictBoolean(QString::fromLatin1(b.text)), b.value) << b.text;
    for (const char* text : {"Y", "Yes", "N", "", "T"})
        EXPECT_EQ(ErrorOf([&] { StrictBoolean(QString::fromLatin1(text)); }), kTypeMismatch) << text;
}

TEST(SettingsReader, ReadsSectionSettingsUnderTheAppNameWithDefaults)
{
    TestApp t;
    t.st.app.AppName = "TARVIK_CLUB";
    t.store.Set("TARVIK_CLUB", "Settings", "commport", "7");
    // A decoy under another application name: reading 9 instead of 7 would mean AppName was
    // ignored. Key and section case differ on purpose, as lookup ignores case.
    t.store.Set("TARVIK", "Settings", "Commport", "9");
    t.store.Set("TARVIK_CLUB", "SETTINGS", "UseSquelch", "false");

    EXPECT_EQ(ReadSettingNumber(t.app, "Commport", "1", NumberWidth::Int16), 7);
    EXPECT_EQ(ReadSettingNumber(t.app, "ExtraPttPort", "3", NumberWidth::Int16), 3);
    EXPECT_FALSE(ReadSettingBoolean(t.app, "UseSquelch", true));
    EXPECT_TRUE(ReadSettingBoolean(t.app, "HangDelayOnSignalLoss", true));
    EXPECT_EQ(ReadSettingText(t.app, "AutoStart", "No"), "No");
    // Falling back to a default must not store it.
    EXPECT_TRUE(t.store.writes.isEmpty());
}

TEST(SettingsReader, DecimalMarkFixReplacesOnlyTheFirstForeignMark)
{
    TestApp t;
    EXPECT_EQ(FixDecimalMark(t.app, "145,575"), "145.575");
    EXPECT_EQ(FixDecimalMark(t.app, "1,2,3"), "1.2,3");
    EXPECT_EQ(FixDecimalMark(t.app, "145.575"), "145.575");

    // With the two marks swapped the replacement runs the other way, and text holding no foreign
    // mark comes back unchanged.
    t.st.app.DecimalSeparator = ',';
    t.st.app.OtherDecimalChar = '.';
    EXPECT_EQ(FixDecimalMark(t.app, "145.57500f"), "145,57500f");
    EXPECT_EQ(FixDecimalMark(t.app, "Empty"), "Empty");
}
