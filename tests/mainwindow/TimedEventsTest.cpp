/*
 * Drives LoadTimedEvents with real files and checks what ends up in the timed state, the main
 * form's controls and the recorded message boxes. A case puts TimedEvents.txt into the fixture's
 * working folder, builds a TestApp, runs the loader and compares the results. Presets and shell
 * launches go to separate lists, and a refused file has to leave both empty. The later cases use
 * files of extreme size or kind to show that the reader stops early. The last test covers
 * TimedPresetMhzText, which formats a preset's frequency, and needs no file.
 */
#include "mainwindow/TimedEvents.h"
#include "support/TestApp.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// The record number is part of the expected text, so a miscounted record fails a case as surely as
// a missing message.
QString Problem(int record)
{
    return QStringLiteral(
               "Problem encountered reading the TimedEvents.txt file at record %1\r\n"
               "All timed activities disabled")
        .arg(record);
}

// Each case reads "TimedEvents.txt" from a working folder of its own.
class TimedEventsTest : public ::testing::Test {
protected:
    // May be called again within one test; the new content has to replace the old for the table
    // and the record limit cases to work.
    void WriteFile(const QByteArray& content) { ASSERT_TRUE(work_.Write("TimedEvents.txt", content)); }
    // A refused file must leave no partial result: records read before the bad one are dropped
    // too. The Max fields hold the last index, so -1 stands for an empty list.
    void ExpectNothingLoaded(const TestApp& t)
    {
        EXPECT_FALSE(t.st.form1.cmdTimed.enabled);
        EXPECT_TRUE(t.st.form1.cboTimedEvents.items.isEmpty());
        EXPECT_TRUE(t.st.timed.TimedPresetText.isEmpty());
        EXPECT_TRUE(t.st.timed.TimedShellCommand.isEmpty());
        EXPECT_EQ(t.st.timed.TimedPresetMax, -1);
        EXPECT_EQ(t.st.timed.TimedShellMax, -1);
    }

    // The loader is given no path, so it finds the file through the current folder. The relative
    // names passed to QFile and mkfifo below rely on the same thing.
    tarvik::test::ScopedWorkingFolder work_;
};

}  // namespace

TEST_F(TimedEventsTest, MissingFileDisablesTimedMode)
{
    TestApp t;
    LoadTimedEvents(t.app);
    ASSERT_EQ(t.prompter.boxes.size(), 1);
    EXPECT_EQ(t.prompter.boxes[0].text,
              "The TimedEvents.txt file is missing or empty.\r\nAll timed activities are disabled");
    EXPECT_EQ(t.prompter.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(t.prompter.boxes[0].title, "TARVIK");
    ExpectNothingLoaded(t);
}

// Covers the tolerated variations: a byte order mark, blank lines, either line ending, a last line
// without one, and "shell" in either case. Unquoted fields are trimmed, while quoted ones keep
// commas and trailing spaces. A launch takes its time from the end of its first field, so "Backup
// 0730" gives "0730".
TEST_F(TimedEventsTest, PresetsAndLaunchesKeepTheOrderOfTheFile)
{
    WriteFile(
        "\xEF\xBB\xBF"
        "0600 Forty , 7050 ,LSB\r\n"
        "\r\n"
        "Backup 0730,shell,\"/usr/bin/rsync -a \"\r\n"
        "1200 Two,145.500, usb\n"
        "   \n"
        "Mail 2359,SHELL, \"mail, then sleep\" \n"
        "\"1800 Six, m\",50.150,FM");
    TestApp t;
    LoadTimedEvents(t.app);
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
    EXPECT_TRUE(t.st.form1.cmdTimed.enabled);
    const TimedEventsState& e = t.st.timed;
    EXPECT_EQ(e.TimedPresetText,
              QStringList({"0600 Forty 7050 LSB", "1200 Two 145.500 usb", "1800 Six, m 50.150 FM"}));
    EXPECT_EQ(e.TimedPresetFreq, QStringList({"7050", "145.500", "50.150"}));
    EXPECT_EQ(e.TimedPresetMode, QStringList({"LSB", "usb", "FM"}));
    EXPECT_EQ(e.TimedPresetMax, 2);
    EXPECT_EQ(t.st.form1.cboTimedEvents.items, e.TimedPresetText);
    EXPECT_EQ(e.TimedShellTime, QStringList({"0730", "2359"}));
    EXPECT_EQ(e.TimedShellCommand, QStringList({"/usr/bin/rsync -a ", "mail, then sleep"}));
    EXPECT_EQ(e.TimedShellDone, QList<bool>({false, false}));
    EXPECT_EQ(e.TimedShellMax, 1);
    EXPECT_FALSE(e.TimedEventsActive);
}

// Only the stored frequency is converted: 145.500 becomes 145,500, but the text for the list keeps
// the mark found in the file. The second frequency is quoted because its comma would otherwise
// split the field.
TEST_F(TimedEventsTest, FrequenciesGetTheLocalesMark)
{
    TestApp t;
    t.st.app.DecimalSeparator = ',';
    t.st.app.OtherDecimalChar = '.';
    WriteFile("0600 A,145.500,FM\n0700 B,\"7,050\",USB\n");
    LoadTimedEvents(t.app);
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
    EXPECT_EQ(t.st.timed.TimedPresetFreq, QStringList({"145,500", "7,050"}));
    EXPECT_EQ(t.st.timed.TimedPresetText, QStringList({"0600 A 145.500 FM", "0700 B 7,050 USB"}));
}

TEST_F(TimedEventsTest, BadRecordDisablesEverythingAndNamesTheRecord)
{
    const struct {
        const char* content;
        // A bad value names its own record, whereas an incomplete record names the last complete
        // one. So "145." in the second record gives 2, a third record with two fields also gives
        // 2, and an incomplete first record gives 0.
        int record;
    } cases[] = {
        {"0600 A,abc,FM\n", 1},
        {"0600 A,145.500,FM\n1200 B,145.,USB\n", 2},
        {"0600 A,145.500,FM\n1200 B,,USB\n", 2},
        {"0600 A,145.500,FM\n1200 B,1.2.3,USB\n", 2},
        {"0600 A,99999999999,FM\n", 1},
        {"0600 A,7050,WFM\n", 1},
        {"0600 A,7050,USB\nJob 0700,SHELL,ls\n0800 C,7050,XYZ\n", 3},
        {"0600 A,7050,USB\n0700 B,7060,LSB\n0800 C,7070\n", 2},
        {"0600 A,7050,USB\n0700 B\n0800 C,7070,LSB\n", 1},
        {"0600 A,7050,USB,extra\n", 1},
        {"Job 0700,SHELL\n", 0},
    };
    for (const auto& c : cases) {
        WriteFile(c.content);
        TestApp t;
        LoadTimedEvents(t.app);
        EXPECT_EQ(t.prompter.Texts(), QStringList({Problem(c.record)})) << c.content;
        ExpectNothingLoaded(t);
    }
}

// Differs from a missing file: the file exists, so there is no message and the button stays
// enabled, although there is nothing to run.
TEST_F(TimedEventsTest, EmptyFileGivesNoMessageAndNoEvents)
{
    WriteFile("");
    TestApp t;
    LoadTimedEvents(t.app);
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
    EXPECT_TRUE(t.st.form1.cmdTimed.enabled);
    EXPECT_EQ(t.st.timed.TimedPresetMax, -1);
    EXPECT_EQ(t.st.timed.TimedShellMax, -1);
}

TEST_F(TimedEventsTest, AtMost32767Records)
{
    QByteArray content;
    for (int i = 0; i < 32767; ++i)
        content += "0600 A,7050,USB\n";
    WriteFile(content);
    TestApp t;
    LoadTimedEvents(t.app);
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
    EXPECT_EQ(t.st.timed.TimedPresetMax, 32766);

    // One record past the limit refuses the whole file instead of cutting it short, and the
    // message names 32767, the last record that fitted.
    WriteFile(content + "0700 B,7050,USB\n");
    TestApp more;
    LoadTimedEvents(more.app);
    EXPECT_EQ(more.prompter.Texts(), QStringList({Problem(32767)}));
    ExpectNothingLoaded(more);
}

// Bounded memory for this process: a reader that takes the whole of a huge
// file fails here instead of exhausting the machine.
TEST_F(TimedEventsTest, AFileOfGigabytesIsRefusedWithoutBeingReadWhole)
{
    WriteFile("0600 A,7050,USB\n");
    QFile file(QStringLiteral("TimedEvents.txt"));
    // Growing the file fills it with zero bytes after the first line, so record 1 is good and what
    // follows has no line end. At 2 GiB the file is twice the address space allowed below.
    ASSERT_TRUE(file.resize(2LL << 30));
    const rlimit limit{1LL << 30, 1LL << 30};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    TestApp t;
    LoadTimedEvents(t.app);
    EXPECT_EQ(t.prompter.Texts(), QStringList({Problem(1)}));
    ExpectNothingLoaded(t);
}

// Bounded memory for this process: a reader that takes the whole of an endless
// file fails here instead of exhausting the machine.
TEST_F(TimedEventsTest, AFileThatNeverEndsIsRefusedAtItsFirstRecord)
{
    const rlimit limit{1LL << 30, 1LL << 30};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    // The device yields zero bytes without end and no newline, so no record is completed and the
    // message names record 0.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("TimedEvents.txt")));
    TestApp t;
    LoadTimedEvents(t.app);
    EXPECT_EQ(t.prompter.Texts(), QStringList({Problem(0)}));
    ExpectNothingLoaded(t);
}

TEST_F(TimedEventsTest, APipeIsRefusedWithoutWaitingForAWriter)
{
    // Opening a pipe for reading normally blocks until some process opens it for writing, and here
    // none does.
    ASSERT_EQ(mkfifo("TimedEvents.txt", 0600), 0);
    // A reader that waits on the pipe ends the case instead of hanging it.
    alarm(20);
    TestApp t;
    LoadTimedEvents(t.app);
    // Cancels the pending signal, which would otherwise end the process during a later test.
    alarm(0);
    EXPECT_EQ(t.prompter.Texts(), QStringList({Problem(0)}));
    ExpectNothingLoaded(t);
}

// Text without a mark is taken as kilohertz and padded to three decimals: "7050" splits into 7 and
// 050, "5" becomes ".005" and empty text ".000". Text that already has the mark comes back
// unchanged.
TEST(TimedPresetMhzText, KilohertzDigitsGetAMarkBeforeTheirLastThree)
{
    TestApp t;
    const struct {
        const char* freq;
        const char* mhz;
    } cases[] = {{"7050", "7.050"}, {"145500", "145.500"}, {"50", ".050"}, {"5", ".005"},
                 {"", ".000"},      {"145.5", "145.5"},    {"123", ".123"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimedPresetMhzText(t.app, c.freq), QString(c.mhz)) << c.freq;
    // The mark is looked up at the time of the call, so changing it on the same app affects the
    // next result.
    t.st.app.DecimalSeparator = ',';
    EXPECT_EQ(TimedPresetMhzText(t.app, "7050"), "7,050");
    EXPECT_EQ(TimedPresetMhzText(t.app, "145,5"), "145,5");
}
