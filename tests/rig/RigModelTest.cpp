/*
 * Checks the fixed data about each radio model and the lookups built on it, without sending
 * anything. A stored type name goes through ParseRigType to an id, ModelOf turns the id into the
 * model's entry, and CurrentRig does both for the live RigState. The tone lists, tone codes and
 * mode names in those entries are matched by position or by exact text, so the tests pin down
 * order and spelling as well as values.
 */
#include "rig/RigModel.h"
#include "rig/TuneCommands.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <iterator>

using namespace tarvik;
using namespace tarvik::test;

// Parsing a name and reading it back from the model's entry must give the same text. The match is
// exact and case-sensitive: "ft817", like an empty setting, falls back to NotSet.
TEST(RigModel, EveryNameParsesToItsModelAndAnythingElseIsNotSet)
{
    const char* names[] = {"FT817",  "FT817ND", "FT847",  "FT857",  "FT857D",   "FT897",
                           "FT897D", "FT450",   "FRG100", "VR5000", "FT1000MP", "FT920"};
    for (const char* n : names) {
        const RigModelId id = ParseRigType(QString::fromLatin1(n));
        EXPECT_NE(id, RigModelId::NotSet) << n;
        EXPECT_STREQ(ModelOf(id).name, n);
    }
    EXPECT_EQ(ParseRigType(QStringLiteral("Not set")), RigModelId::NotSet);
    EXPECT_EQ(ParseRigType(QStringLiteral("ft817")), RigModelId::NotSet);
    EXPECT_EQ(ParseRigType(QString()), RigModelId::NotSet);
}

// Nothing has to be called after RigType changes: CurrentRig compares the text again and refreshes
// rig.Model itself. The second change shows that the first result is not simply kept.
TEST(RigModel, CurrentRigFollowsAChangeOfRigType)
{
    RigState rig;
    EXPECT_TRUE(CurrentRig(rig).IsNotSet());
    rig.RigType = QStringLiteral("FT857D");
    EXPECT_TRUE(CurrentRig(rig).IsFt857Or897());
    EXPECT_EQ(rig.Model, RigModelId::FT857D);
    rig.RigType = QStringLiteral("VR5000");
    EXPECT_TRUE(CurrentRig(rig).IsVr5000());
}

// Variants share a stored-key prefix, so the FT817ND uses the keys of the FT817 and a changed
// prefix would lose a user's saved settings. NotSet has an empty prefix.
TEST(RigModel, GroupsAndStoredKeyPrefixes)
{
    struct Case {
        RigModelId id;
        bool family;
        bool reversed;
        bool toneStep;
        bool receiver;
        const char* prefix;
        int delay;
    };
    const Case cases[] = {
        {RigModelId::FT817, true, false, true, false, "FT817", 0},
        {RigModelId::FT817ND, true, false, true, false, "FT817", 0},
        {RigModelId::FT857D, true, false, true, false, "FT857", 0},
        {RigModelId::FT897D, true, false, true, false, "FT897", 0},
        {RigModelId::FT847, false, false, true, false, "FT847", 0},
        {RigModelId::FT450, false, false, true, false, "FT450", 0},
        {RigModelId::FT920, false, true, true, false, "FT920", 0},
        {RigModelId::FT1000MP, false, true, false, false, "FT1000MP", 0},
        {RigModelId::FRG100, false, true, false, true, "FRG100", 0},
        {RigModelId::VR5000, false, false, false, true, "VR5000", 25},
        {RigModelId::NotSet, false, false, true, false, "", 0},
    };
    for (const Case& c : cases) {
        const RigModel& m = ModelOf(c.id);
        EXPECT_EQ(m.IsFt817Family(), c.family) << m.name;
        EXPECT_EQ(m.ReversedBcd(), c.reversed) << m.name;
        EXPECT_EQ(m.HasToneStep(), c.toneStep) << m.name;
        EXPECT_EQ(m.IsReceiver(), c.receiver) << m.name;
        EXPECT_STREQ(m.keyPrefix, c.prefix);
        EXPECT_EQ(m.cmdDelayDefault, c.delay) << m.name;
        // There is no separate column for this: in these rows the models that acknowledge commands
        // are exactly the FT-817 family.
        EXPECT_EQ(m.ack, c.family) << m.name;
    }
}

// The user's tone is stored as an index into the model's list, so the length and order of a list
// are part of its meaning. Inserting or moving a tone would silently change what a stored index
// selects.
TEST(RigModel, ToneListsPerModel)
{
    struct Case {
        RigModelId id;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {RigModelId::FT817, 50, "67.0", "254.1"},    {RigModelId::FT857, 50, "67.0", "254.1"},
        {RigModelId::FT897D, 50, "67.0", "254.1"},   {RigModelId::FT450, 50, "67.0", "254.1"},
        {RigModelId::FT847, 39, "67.0", "250.3"},    {RigModelId::FT920, 39, "67.0", "250.3"},
        {RigModelId::FRG100, 39, "67.0", "250.3"},   {RigModelId::VR5000, 39, "67.0", "250.3"},
        {RigModelId::FT1000MP, 33, "67.0", "250.3"},
    };
    for (const Case& c : cases) {
        const RigModel& m = ModelOf(c.id);
        // Has to stop the test on a mismatch, because front() and back() below are undefined on an
        // empty list.
        ASSERT_EQ(m.tones.size(), c.count) << m.name;
        EXPECT_STREQ(m.tones.front(), c.first) << m.name;
        EXPECT_STREQ(m.tones.back(), c.last) << m.name;
        // Compares as numbers, since as text "100.0" would sort before "67.0".
        for (std::size_t i = 1; i < m.tones.size(); ++i)
            EXPECT_LT(QString::fromLatin1(m.tones[i - 1]).toDouble(),
                      QString::fromLatin1(m.tones[i]).toDouble())
                << m.name << " " << i;
    }
    EXPECT_TRUE(ModelOf(RigModelId::NotSet).tones.empty());
    // The 33 are the 39 without the six tones the FT-1000MP lacks.
    QStringList without;
    for (const char* t : kTones39)
        without << QString::fromLatin1(t);
    for (const char* gone : {"69.3", "74.4", "79.7", "85.4", "91.5", "97.4"})
        without.removeOne(QString::fromLatin1(gone));
    // Comparing whole lists checks the order too, not just which tones are present.
    QStringList mp;
    for (const char* t : kTones33)
        mp << QString::fromLatin1(t);
    EXPECT_EQ(mp, without);
    // The 39 are all in the 50.
    for (const char* t : kTones39)
        EXPECT_NE(
            std::find_if(kTones50.begin(), kTones50.end(), [t](const char* u) { return !strcmp(t, u); }),
            kTones50.end())
            << t;
}

// A code is found by its tone's position, so kTones39 and FT847ToneCodes must stay aligned entry
// by entry. CtcssBcdTable works the same way for the 50-tone list, with two bytes per tone.
TEST(RigModel, ToneCodeTables)
{
    // The FT-847's code for every tone of the 39-tone list, as the radio numbers them.
    const std::pair<const char*, int> ft847[] = {
        {"67.0", 0x3F},  {"69.3", 0x39},  {"71.9", 0x1F},  {"74.4", 0x3E},  {"77.0", 0x0F},  {"79.7", 0x3D},
        {"82.5", 0x1E},  {"85.4", 0x3C},  {"88.5", 0x0E},  {"91.5", 0x3B},  {"94.8", 0x1D},  {"97.4", 0x3A},
        {"100.0", 0x0D}, {"103.5", 0x1C}, {"107.2", 0x0C}, {"110.9", 0x1B}, {"114.8", 0x0B}, {"118.8", 0x1A},
        {"123.0", 0x0A}, {"127.3", 0x19}, {"131.8", 0x09}, {"136.5", 0x18}, {"141.3", 0x08}, {"146.2", 0x17},
        {"151.4", 0x07}, {"156.7", 0x16}, {"162.2", 0x06}, {"167.9", 0x15}, {"173.8", 0x05}, {"179.9", 0x14},
        {"186.2", 0x04}, {"192.8", 0x13}, {"203.5", 0x03}, {"210.7", 0x12}, {"218.1", 0x02}, {"225.7", 0x11},
        {"233.6", 0x01}, {"241.8", 0x10}, {"250.3", 0x00}};
    // The lengths must agree before the loop indexes both tables.
    ASSERT_EQ(FT847ToneCodes.size(), std::size(ft847));
    for (size_t i = 0; i < std::size(ft847); ++i) {
        EXPECT_STREQ(kTones39[i], ft847[i].first) << i;
        EXPECT_EQ(FT847ToneCodes[i], ft847[i].second) << ft847[i].first;
    }
    EXPECT_EQ(CtcssBcdTable.size(), 100u);
    // The two bytes are the tone in tenths of a hertz as packed decimal: 67.0 is 06 70, and the
    // last tone, 254.1, is 25 41 at 98 and 99.
    EXPECT_EQ(CtcssBcdTable[0], 0x06);
    EXPECT_EQ(CtcssBcdTable[1], 0x70);
    EXPECT_EQ(CtcssBcdTable[2 * 12], 0x10);  // 100.0
    EXPECT_EQ(CtcssBcdTable[2 * 12 + 1], 0x00);
    EXPECT_EQ(CtcssBcdTable[98], 0x25);
    EXPECT_EQ(CtcssBcdTable[99], 0x41);
}

// The limit comes from the model's own list: 49 is the last index of 50 tones and 38 the last of
// 39. Leading zeros are fine, so "08" is 8, but signs, blanks, decimals and numbers too large for
// an int give no index.
TEST(RigModel, ToneIndexIsAWholeNumberWithinTheModelsList)
{
    const RigModel& ft817 = ModelOf(RigModelId::FT817);
    const RigModel& ft847 = ModelOf(RigModelId::FT847);
    EXPECT_EQ(ToneIndex(ft817, QStringLiteral("49")), 49);
    EXPECT_EQ(ToneIndex(ft817, QStringLiteral("08")), 8);
    EXPECT_EQ(ToneIndex(ft817, QStringLiteral("50")), std::nullopt);
    EXPECT_EQ(ToneIndex(ft847, QStringLiteral("39")), std::nullopt);
    EXPECT_EQ(ToneIndex(ft847, QStringLiteral("38")), 38);
    for (const char* bad : {"-1", "", "1.0", " 5", "x", "99999999999"})
        EXPECT_EQ(ToneIndex(ft817, QString::fromLatin1(bad)), std::nullopt) << bad;
    // An empty tone list has no valid index, not even 0.
    EXPECT_EQ(ToneIndex(ModelOf(RigModelId::NotSet), QStringLiteral("0")), std::nullopt);
}

// A mode the radio lacks is replaced by a near one it has: DIG becomes LSB on the FT-847 and RTYL
// on the FT-450. Unknown names, including lower-case "fm", give an empty string rather than a
// guess.
TEST(MapModeForRig, NearestModeOfEachModel)
{
    // Columns: FT817, FT857, FT847, FT450, FT920, FT1000MP, FRG100, VR5000.
    const char* rigs[] = {"FT817ND", "FT897", "FT847", "FT450", "FT920", "FT1000MP", "FRG100", "VR5000"};
    struct Row {
        const char* mode;
        // Positions follow the rigs array above, so a model added there needs a new entry in each
        // row and a larger loop bound.
        const char* mapped[8];
    };
    const Row rows[] = {
        {"CWR", {"CWR", "CWR", "CWR", "CWR", "CWR", "CWR", "CW", "CW"}},
        {"CWN", {"CW", "CW", "CWN", "CW", "CW", "CW", "CWN", "CW"}},
        {"CWRN", {"CWR", "CWR", "CWRN", "CWR", "CWR", "CWR", "CW", "CW"}},
        {"AMN", {"AM", "AM", "AMN", "AM", "AM", "AM", "AMN", "AMN"}},
        {"AMS", {"AM", "AM", "AM", "AM", "AM", "AMS", "AM", "AM"}},
        {"WAM", {"AM", "AM", "AM", "AM", "AM", "AM", "AM", "WAM"}},
        {"FM", {"FM", "FM", "FM", "FM", "FM", "FM", "FM", "FMN"}},
        {"FMN", {"FM", "FMN", "FMN", "FMN", "FMN", "FM", "FM", "FMN"}},
        {"WFM", {"FM", "FM", "FM", "FM", "FM", "WFM", "FM", "WFM"}},
        {"DIG", {"DIG", "DIG", "LSB", "RTYL", "RTYL", "LSB", "LSB", "LSB"}},
        {"PKT", {"PKT", "PKT", "FM", "FM", "PKTF", "PKTF", "FM", "FMN"}},
        {"PKTF", {"PKT", "PKT", "FM", "FM", "PKTF", "PKTF", "FM", "FMN"}},
        {"PKTL", {"LSB", "LSB", "LSB", "RTYL", "LSB", "PKTL", "LSB", "LSB"}},
        {"RTYL", {"LSB", "LSB", "LSB", "RTYL", "RTYL", "RTYL", "LSB", "LSB"}},
        {"RTYU", {"USB", "USB", "USB", "RTYU", "RTYU", "RTYU", "USB", "USB"}},
        {"USRL", {"LSB", "LSB", "LSB", "USRL", "USRL", "USRL", "LSB", "LSB"}},
        {"USRU", {"USB", "USB", "USB", "USRU", "USRU", "USRU", "USB", "USB"}},
        {"LSB", {"LSB", "LSB", "LSB", "LSB", "LSB", "LSB", "LSB", "LSB"}},
        {"AM", {"AM", "AM", "AM", "AM", "AM", "AM", "AM", "AM"}},
        {"", {"", "", "", "", "", "", "", ""}},
        {"fm", {"", "", "", "", "", "", "", ""}},
        {"XYZ", {"", "", "", "", "", "", "", ""}},
    };
    for (int col = 0; col < 8; ++col) {
        TestApp t;
        t.st.rig.RigType = QString::fromLatin1(rigs[col]);
        for (const Row& r : rows) {
            const QString mapped = MapModeForRig(t.app, QString::fromLatin1(r.mode));
            EXPECT_EQ(mapped, r.mapped[col]) << rigs[col] << " " << r.mode;
            // Every mapped mode has a code on the model.
            if (!mapped.isEmpty()) {
                // A mapped name without a code could not be sent to the radio, so this ties the
                // mapping to the model's code table.
                EXPECT_NE(FindModeCode(CurrentRig(t.st.rig), mapped), nullptr) << rigs[col] << " " << r.mode;
            }
        }
    }
    // Without a chosen radio the four basic modes pass through unchanged, while FM, CWR and PKT
    // give an empty string.
    TestApp none;
    for (const char* m : {"FM", "CWR", "PKT"})
        EXPECT_EQ(MapModeForRig(none.app, QString::fromLatin1(m)), "") << m;
    for (const char* m : {"LSB", "USB", "CW", "AM"})
        EXPECT_EQ(MapModeForRig(none.app, QString::fromLatin1(m)), m);
}
