/*
 * Pins down the pure rules that turn stored settings, the locale and the command line into values
 * the program uses. Most tests are tables of input and expected result, and the input is streamed
 * into the failure message to identify the row. The separator test is the exception: it changes
 * process-wide state and has to put it back.
 */
#include "rig/AppName.h"
#include "rig/SettingsRules.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <climits>

using namespace tarvik;

// Speeds 1 to 5 follow 26 * (6 - speed), so 2 gives 26 * 4 = 104 ms. The INT_MIN and INT_MAX rows
// need the range settled before such arithmetic, which could overflow.
TEST(SettingsRules, PollIntervalCountsSpeedsOutsideOneToFiveAsFastest)
{
    const struct {
        int32_t talkFreq;
        int ms;
    } cases[] = {{1, 130}, {2, 104}, {3, 78},  {4, 52},       {5, 26},      {0, 26},
                 {6, 26},  {7, 26},  {-3, 26}, {INT_MAX, 26}, {INT_MIN, 26}};
    for (const auto& c : cases)
        EXPECT_EQ(PollIntervalMs(c.talkFreq), c.ms) << c.talkFreq;
}

// Text without exactly four fields and a numeric speed is replaced as a whole by the default.
// Otherwise the first three fields stay and the last becomes 2: 19200,E,7,1 gives 19200,E,7,2.
TEST(SettingsRules, CatPortAlwaysRunsWithTwoStopBits)
{
    const struct {
        const char* stored;
        const char* used;
    } cases[] = {
        {"", "4800,N,8,2"},
        {"9600", "4800,N,8,2"},
        {"9600,N,8", "4800,N,8,2"},
        {"9600,N,8,1,1", "4800,N,8,2"},
        {"fast,N,8,1", "4800,N,8,2"},
        {",N,8,1", "4800,N,8,2"},
        {"9600,N,8,1", "9600,N,8,2"},
        {"4800,N,8,2", "4800,N,8,2"},
        {"38400,N,8,2", "38400,N,8,2"},
        {"19200,E,7,1", "19200,E,7,2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommSpeedForPort(QString::fromLatin1(c.stored)), QString::fromLatin1(c.used)) << c.stored;
}

// Variants such as FT817ND and FT817 share one set of keys. Matching is case-sensitive, and an
// unknown name gives an empty prefix.
TEST(SettingsRules, DelayKeysShareThePrefixOfTheModelFamily)
{
    const struct {
        const char* rig;
        const char* prefix;
    } cases[] = {{"FT817", "FT817"},
                 {"FT817ND", "FT817"},
                 {"FT857D", "FT857"},
                 {"FT897D", "FT897"},
                 {"FT847", "FT847"},
                 {"FT450", "FT450"},
                 {"FT920", "FT920"},
                 {"FT1000MP", "FT1000MP"},
                 {"FRG100", "FRG100"},
                 {"VR5000", "VR5000"},
                 {"Not set", ""},
                 {"ft817", ""},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(DelayKeyPrefix(QString::fromLatin1(c.rig)), QString::fromLatin1(c.prefix)) << c.rig;
}

TEST(SettingsRules, DecimalSeparatorComesFromTheDefaultLocale)
{
    // Holds the current default for restoring at the end. The checks are EXPECT, not ASSERT, so a
    // failed one still reaches that line and later tests keep their locale.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ProbeDecimalSeparator(), QChar(','));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(ProbeDecimalSeparator(), QChar('.'));
    QLocale::setDefault(before);
}

TEST(AppName, ConfigurationNameFromTheCommandLine)
{
    const struct {
        const char* line;
        const char* appName;
    } accepted[] = {
        {"", "TARVIK"},
        {"/config=Club", "TARVIK_CLUB"},
        {"/CONFIG=", "TARVIK_"},
        {"/CONFIG= club", "TARVIK_CLUB"},
        {"  /CONFIG=Club 2  ", "TARVIK_CLUB 2"},
        {"/CONFIG=a-b_c.d", "TARVIK_A-B_C.D"},
        {"-style fusion", "TARVIK"},
    };
    // The name is trimmed and put in capitals, but inner blanks stay. An empty name still leaves
    // the underscore, so it differs from having no /CONFIG at all.
    for (const auto& c : accepted) {
        const AppNameResult r = AppNameFromCommandLine(QString::fromLatin1(c.line));
        EXPECT_EQ(r.appName, QString::fromLatin1(c.appName)) << c.line;
        EXPECT_EQ(r.error, QString()) << c.line;
    }
    // A refused name yields no application name at all, not a shortened or repaired one.
    for (const char* line : {"/CONFIG=../x", "/CONFIG=a/b", "/CONFIG=a\\b", "/CONFIG=a\tb", "/CONFIG=a:b"}) {
        const AppNameResult r = AppNameFromCommandLine(QString::fromLatin1(line));
        EXPECT_EQ(r.appName, QString()) << line;
        EXPECT_EQ(r.error, "Invalid configuration name: use letters, digits, blanks and _ - . only") << line;
    }
}
