/*
 * Runs bank and scan range saves through a QtSettingsStore on disk and checks the resulting file
 * as text. OnDisk puts that store in place of the one a TestApp starts with, so the same load,
 * save and click functions run while their writes land in a temporary folder. The bank test then
 * opens a second store on the folder and loads the bank into a fresh app.
 */
#include "memories/BankControls.h"
#include "memories/Banks.h"
#include "memories/ScanRanges.h"
#include "platform/qt/QtSettingsStore.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// The program over a real settings file in a folder of its own.
struct OnDisk {
    // From here on the app works through the store member, so t must not be used once this OnDisk
    // is gone.
    OnDisk() { t.pf.store = &store; }
    QStringList FileLines() const
    {
        // A function that returns a value cannot use ASSERT_TRUE; if the open fails, the failure
        // is recorded and the caller gets one empty line.
        QFile f(store.FileFor("TARVIK"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split('\n');
    }

    // The order of these members matters: the store is built from the path of dir, and the folder
    // is removed only after t and store are destroyed.
    QTemporaryDir dir;
    QtSettingsStore store{dir.path()};
    TestApp t;
};

}  // namespace

TEST(MemoryStoreFile, BankSlotsAndNamesGoToTheFileKeyByKey)
{
    OnDisk d;
    // Fills the other slots with defaults, which is where Bank6M0Name=Empty in the file comes
    // from.
    LoadBank(d.t.app, 5);
    d.t.st.banks.CurrentBank = 5;
    // The comma in the name and frequency and the trailing blank in the offset are there to force
    // quotes in the file.
    d.t.st.banks.Slots[11] = {"N", "Club, 2m", "145,57500", "FM", "8", "10", "-", "N", "600 "};
    SaveBank(d.t.app, 5);
    d.t.st.form1.cmdBankNumber[5].caption = "&Six";
    SaveBankNames(d.t.app);
    EXPECT_TRUE(d.t.prompter.boxes.isEmpty());

    // Written at once, before the store is closed.
    const QStringList lines = d.FileLines();
    for (const char* line :
         {"[Banks]", "Bank6M0Name=Empty", "Bank6M11ClickToSet=N", "Bank6M11Name=\"Club, 2m\"",
          "Bank6M11Freq=\"145,57500\"", "Bank6M11Offset=\"600 \"", "Bank6M11Scan=N", "Bank6Name=&Six",
          "Bank1Name=Bank &1"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;

    TestApp again;
    QtSettingsStore reopened(d.dir.path());
    again.pf.store = &reopened;
    LoadBank(again.app, 5);
    EXPECT_EQ(again.st.banks.Slots[11].Name, "Club, 2m");
    EXPECT_EQ(again.st.banks.Slots[11].Freq, "145.57500");  // read under the "." locale
    // Without the quotes in the file the trailing blank could be lost on reading.
    EXPECT_EQ(again.st.banks.Slots[11].Offset, "600 ");
    EXPECT_EQ(again.st.form1.cmdBankNumber[5].caption, "&Six");

    // Clearing writes six keys a slot and leaves shift, scan flag and offset.
    again.prompter.answers = {MsgResult::Yes};
    // The click handler takes no bank number, so the bank to clear is set here.
    again.st.banks.CurrentBank = 5;
    cmdClearBank_Click(again.app);
    const QStringList cleared = d.FileLines();
    EXPECT_TRUE(cleared.contains("Bank6M11Name=Empty"));
    EXPECT_TRUE(cleared.contains("Bank6M11Scan=N"));
    EXPECT_TRUE(cleared.contains("Bank6M11Offset=\"600 \""));
    // A cleared mode stays in the file as a key with an empty value; the key is not removed.
    EXPECT_TRUE(cleared.contains("Bank6M11Mode="));
}

TEST(MemoryStoreFile, ScanDefinitionsAndTheChosenRangeGoToTheFile)
{
    OnDisk d;
    // Gives the entries that the test does not set their defaults, such as "Empty" for Scan0Desc0.
    LoadScanDefinitions(d.t.app, 0);
    d.t.st.scan.ScanRangeDesc[12] = "Air";
    d.t.st.scan.ScanRangeStart[12] = "118.00000";
    d.t.st.scan.ScanRangeStop[12] = "137.00000";
    d.t.st.scan.ScanRangeStep[12] = "25";
    SaveScanDefinitions(d.t.app, 0);
    // Loaded again so that the range is chosen from the definitions as saved.
    LoadScanDefinitions(d.t.app, 0);
    // The handler is called directly, so the list position a user's click would set is set by
    // hand; it comes back as LastScanRange=12.
    d.t.st.form1.cboScanRange.listIndex = 12;
    cboScanRange_Click(d.t.app);
    EXPECT_TRUE(d.t.prompter.boxes.isEmpty());

    const QStringList lines = d.FileLines();
    for (const char* line :
         {"[Scanner]", "Scan0Desc12=Air", "Scan0Start12=118.00000", "Scan0Step12=25", "Scan0Desc0=Empty",
          "Scan0Offset19=600", "Scan0CTCSS5=", "[Settings]", "LastScanRange=12"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    // Counts the keys of definition 0, unset entries included; LastScanRange does not start with
    // Scan0 and stays out.
    EXPECT_EQ(lines.filter(QRegularExpression("^Scan0")).size(), 200);
}
