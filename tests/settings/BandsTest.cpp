/*
 * Checks how the band presets travel between the settings store, BandState and the band buttons. A
 * test seeds the fake store of a TestApp, calls LoadBands, and compares the resulting strings;
 * LoadBands fills absent keys with built-in values and adapts the decimal mark of frequencies,
 * while SaveBands writes the held strings unchanged. Row gathers one band's entries from the
 * parallel arrays, so that a whole preset is compared at once.
 */
#include "settings/Bands.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

QStringList Row(const BandState& b, int i)
{
    // The order must match the columns of the expected presets; moving a field here means moving
    // it there too.
    return {b.BandName[i],   b.BandFreq[i],  b.BandMode[i],          b.BandCTCSS[i],
            b.BandEncDec[i], b.BandShift[i], b.BandRepeaterOffset[i]};
}

void UseCommaLocale(TestApp& t)
{
    // The two marks are set as a pair: loading replaces the second with the first.
    t.st.app.DecimalSeparator = ',';
    t.st.app.OtherDecimalChar = '.';
}

}  // namespace

TEST(Bands, EmptyStoreGivesTheThirteenBuiltInPresets)
{
    TestApp t;
    LoadBands(t.app);
    ShowBandButtons(t.app);

    const QStringList expected[kBandCount] = {
        {"1.8", "1.825", "LSB", "0", "00", "0", "600"},  {"3.5", "3.600", "LSB", "0", "00", "0", "600"},
        {"7", "7.050", "LSB", "0", "00", "0", "600"},    {"10", "10.110", "USB", "0", "00", "0", "600"},
        {"14", "14.200", "USB", "0", "00", "0", "600"},  {"18", "18.120", "USB", "0", "00", "0", "600"},
        {"21", "21.200", "USB", "0", "00", "0", "600"},  {"24", "24.940", "USB", "0", "00", "0", "600"},
        {"28", "28.500", "USB", "0", "00", "0", "100"},  {"50", "51.410", "FM", "0", "00", "0", "1000"},
        {"70", "70.200", "USB", "0", "00", "0", "600"},  {"145", "145.575", "FM", "0", "00", "0", "600"},
        {"433", "433.425", "FM", "0", "00", "0", "600"},
    };
    for (int i = 0; i < kBandCount; ++i) {
        EXPECT_EQ(Row(t.st.bands, i), expected[i]) << "band " << i + 1;
        EXPECT_EQ(t.st.form1.cmdBand[i].caption, expected[i][0]);
        EXPECT_TRUE(t.st.form1.cmdBand[i].visible);
    }
    // Defaults are filled in without being stored, so loading alone leaves the store untouched.
    EXPECT_TRUE(t.store.writes.isEmpty());
}

TEST(Bands, FrequenciesGetTheLocalesMarkAndNothingElseDoes)
{
    TestApp t;
    UseCommaLocale(t);
    t.store.Set("TARVIK", "Bands", "Band12Freq", "145.575");
    // Two points show that just the first is replaced: 3.6.0 becomes 3,6.0.
    t.store.Set("TARVIK", "Bands", "Band2Freq", "3.6.0");
    t.store.Set("TARVIK", "Bands", "Band3RepeaterOffset", "0.6");
    LoadBands(t.app);
    EXPECT_EQ(t.st.bands.BandFreq[0], "1,825");
    EXPECT_EQ(t.st.bands.BandFreq[11], "145,575");
    EXPECT_EQ(t.st.bands.BandFreq[1], "3,6.0");
    EXPECT_EQ(t.st.bands.BandRepeaterOffset[2], "0.6");

    // The opposite direction, with the default marks: 14,2,5 becomes 14.2,5, while the offset 0,6
    // keeps its comma.
    TestApp p;
    p.store.Set("TARVIK", "Bands", "Band5Freq", "14,2,5");
    p.store.Set("TARVIK", "Bands", "Band5RepeaterOffset", "0,6");
    LoadBands(p.app);
    EXPECT_EQ(p.st.bands.BandFreq[4], "14.2,5");
    EXPECT_EQ(p.st.bands.BandRepeaterOffset[4], "0,6");
}

TEST(Bands, StoredFieldsAreReadKeyByKey)
{
    TestApp t;
    t.st.app.AppName = "TARVIK_CLUB";
    const QStringList band7 = {"21 FM", "29.600", "FM", "12", "10", "-", "100"};
    const char* fields[] = {"Name", "Freq", "Mode", "CTCSS", "EncDec", "Shift", "RepeaterOffset"};
    // The keys are stored as band7 but the loader still finds them, so upper and lower case do not
    // matter here.
    for (int f = 0; f < 7; ++f)
        t.store.Set("TARVIK_CLUB", "Bands", QStringLiteral("band7%1").arg(fields[f]), band7[f]);
    // A single blank counts as a stored value and does not fall back to USB.
    t.store.Set("TARVIK_CLUB", "Bands", "Band7Mode", " ");
    t.store.Set("TARVIK", "Bands", "Band1Name", "other configuration");
    LoadBands(t.app);

    EXPECT_EQ(Row(t.st.bands, 6), QStringList({"21 FM", "29.600", " ", "12", "10", "-", "100"}));
    EXPECT_EQ(t.st.bands.BandName[0], "1.8");

    TestApp m;
    m.store.Set("TARVIK", "Bands", "Band7Name", "Fifteen");
    LoadBands(m.app);
    EXPECT_EQ(Row(m.st.bands, 6), QStringList({"Fifteen", "21.200", "USB", "0", "00", "0", "600"}));
}

TEST(Bands, SaveWritesTheNinetyOneKeysBandByBandAsHeld)
{
    TestApp t;
    LoadBands(t.app);
    // Index 9 is band 10, whose seven writes start at 9 * 7 = 63. The outer blanks must survive.
    t.st.bands.BandName[9] = " Six ";
    t.st.bands.BandFreq[9] = "Empty";
    SaveBands(t.app);

    // 13 bands with 7 fields make 91 writes.
    ASSERT_EQ(t.store.writes.size(), 91);
    EXPECT_EQ(
        t.store.writes.mid(0, 7),
        QStringList({"TARVIK/Bands/Band1Name=1.8", "TARVIK/Bands/Band1Freq=1.825",
                     "TARVIK/Bands/Band1Mode=LSB", "TARVIK/Bands/Band1CTCSS=0", "TARVIK/Bands/Band1EncDec=00",
                     "TARVIK/Bands/Band1Shift=0", "TARVIK/Bands/Band1RepeaterOffset=600"}));
    EXPECT_EQ(t.store.writes.mid(63, 7),
              QStringList({"TARVIK/Bands/Band10Name= Six ", "TARVIK/Bands/Band10Freq=Empty",
                           "TARVIK/Bands/Band10Mode=FM", "TARVIK/Bands/Band10CTCSS=0",
                           "TARVIK/Bands/Band10EncDec=00", "TARVIK/Bands/Band10Shift=0",
                           "TARVIK/Bands/Band10RepeaterOffset=1000"}));
    EXPECT_EQ(t.store.writes.last(), "TARVIK/Bands/Band13RepeaterOffset=600");

    // Copied first, because LoadBands overwrites the same BandState.
    BandState saved = t.st.bands;
    LoadBands(t.app);
    for (int i = 0; i < kBandCount; ++i)
        EXPECT_EQ(Row(t.st.bands, i), Row(saved, i));
}
