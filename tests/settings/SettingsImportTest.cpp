/*
 * Takes settings of the earlier program through the import and checks what reaches the ini files,
 * the form and the prompter. Source keys are merged one by one into the running configuration's
 * section, after which the loaded bank and scan ranges are refreshed. Three tests put a
 * file-backed store over a temporary folder to inspect the files themselves, while the last keeps
 * TestApp's own store and goes on to shutdown. Source keys must be in place before the import
 * runs.
 */
#include "mainwindow/Form1Life.h"
#include "memories/BankControls.h"
#include "memories/Banks.h"
#include "memories/ScanRanges.h"
#include "platform/qt/QtSettingsStore.h"
#include "settings/Bands.h"
#include "settings/SettingsImport.h"
#include "settings/SettingsWindow.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;
using tarvik::test::TestApp;

namespace {

// Leaving the scope closes f and so flushes it, and a store can read the file at once. A failed
// ASSERT leaves just this helper: the calling test is marked failed but runs on.
void WriteFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Every key of a settings file as "Section/Key=Value", sorted.
QStringList Keys(const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    QStringList out;
    for (const QString& k : ini.allKeys())
        out << k + QLatin1Char('=') + ini.value(k).toString();
    out.sort();
    return out;
}

// The earlier program's settings of the configuration HOME, as it left them.
const QByteArray kPelmoraHome =
    "[Bands]\n"
    "Band1EncDec=10\n"
    "Band1Name=Top\n"
    "Band2Freq=3.650\n"
    "[Banks]\n"
    "Bank1Name=Local\n"
    "Bank1M0Freq=145.50000\n"
    "[CurrentValues]\n"
    "Status=InActive\n"
    "[Scanner]\n"
    "Scan0Desc0=Air\n"
    "[Settings]\n"
    "commport=5\n"
    "RigType=FT857\n"
    "[Other]\n"
    "Ignored=1\n";

// Members are built in the order dir, store, t and destroyed in reverse, so the folder outlasts
// the store that works in it. pf.store points into this same object, which must therefore stay
// where it was built.
struct Store {
    Store() : store(dir.path())
    {
        t.pf.store = &store;
        t.st.app.AppName = "TARVIK_HOME";
    }
    QString File(const QString& app) const { return QDir(dir.path()).filePath(app + ".ini"); }

    QTemporaryDir dir;
    QtSettingsStore store;
    TestApp t;
};

}  // namespace

TEST(SettingsImport, TheSourceNameCarriesTheConfigurationSuffix)
{
    EXPECT_EQ(PelmoraAppName("TARVIK"), "Pelmora");
    EXPECT_EQ(PelmoraAppName("TARVIK_HOME"), "Pelmora_HOME");
    EXPECT_EQ(PelmoraAppName("TARVIK_"), "Pelmora_");
    EXPECT_EQ(PelmoraAppName("TARVIK_CLUB 2"), "Pelmora_CLUB 2");
}

TEST(SettingsImport, RetrieveCopiesTheFiveSectionsKeyByKey)
{
    Store s;
    WriteFile(s.File("Pelmora_HOME"), kPelmoraHome);
    WriteFile(s.File("TARVIK_HOME"), "[Settings]\nCommport=1\nKeepMe=x\n[Bands]\nBand2Freq=3.600\n");
    // A decoy for the configuration without a suffix: were the suffix lost on the way, Band1Name
    // would come out as Wrong instead of Top.
    WriteFile(s.File("Pelmora"), "[Bands]\nBand1EncDec=01\nBand1Name=Wrong\n");
    {
        SettingsWindow w(s.t.app, {});
        w.show();
        QTest::mouseClick(w.Widget("cmdGetPelmoraSettings"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
    }
    // The reloaded scan ranges report the imported range that has no limits.
    EXPECT_EQ(s.t.prompter.Texts(),
              QStringList({"The Scan Start frequency is not valid in scan definition 1",
                           "The Scan Stop frequency is not valid in scan definition 1",
                           "The Scan Step frequency is not valid in scan definition 1"}));
    // The source's commport lands on the existing Commport instead of beside it, and KeepMe
    // survives because sections are merged, not cleared. Other/Ignored lies outside the copied
    // sections and stays behind.
    EXPECT_EQ(Keys(s.File("TARVIK_HOME")),
              QStringList({"Bands/Band1EncDec=10", "Bands/Band1Name=Top", "Bands/Band2Freq=3.650",
                           "Banks/Bank1M0Freq=145.50000", "Banks/Bank1Name=Local",
                           "CurrentValues/Status=InActive", "Scanner/Scan0Desc0=Air", "Settings/Commport=5",
                           "Settings/KeepMe=x", "Settings/RigType=FT857"}));
    // The source is only read, and nothing lies outside the settings folder.
    EXPECT_EQ(Keys(s.File("Pelmora_HOME")).size(), 10);
    EXPECT_EQ(QDir(s.dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"Pelmora.ini", "Pelmora_HOME.ini", "TARVIK_HOME.ini"}));
    // Nothing but the bank and the scan ranges was reloaded.
    EXPECT_EQ(s.t.st.cfg.Commport, 1);
    EXPECT_EQ(s.t.st.bands.BandName[0], "");
}

// Band1EncDec is the key that lets an import go ahead. This source has Band2EncDec and a port but
// lacks that key, so not even Commport is copied.
TEST(SettingsImport, WithoutTheEarlierProgramsBandsNothingHappens)
{
    Store s;
    WriteFile(s.File("Pelmora_HOME"), "[Settings]\nCommport=5\n[Bands]\nBand2EncDec=10\n");
    ImportPelmoraSettings(s.t.app);
    // Settings can wait in memory until a sync; without it the missing file would prove nothing.
    s.store.Sync();
    EXPECT_FALSE(QFile::exists(s.File("TARVIK_HOME")));
    EXPECT_TRUE(s.t.prompter.boxes.isEmpty());

    Store none;
    ImportPelmoraSettings(none.t.app);
    none.store.Sync();
    EXPECT_TRUE(QDir(none.dir.path()).entryList(QDir::Files).isEmpty());
}

// The store already holds the presets in the locale's form: an OK that changed
// nothing writes every one of them back as it was.
TEST(SettingsImport, OkRightAfterOpeningLeavesTheStoredPresetsAsTheyWere)
{
    Store s;
    s.t.st.app.AppName = "TARVIK";
    QByteArray bands = "[Bands]\n";
    for (int b = 1; b <= 13; ++b) {
        // Seven keys for each of 13 bands give the 91 checked below. For b = 3 the block holds
        // Name B3, Freq 3.5, CTCSS 5 and RepeaterOffset 300.
        bands += QStringLiteral(
                     "Band%1Name=B%1\nBand%1Freq=%1.5\nBand%1Mode=CW\nBand%1CTCSS=%2\n"
                     "Band%1EncDec=10\nBand%1Shift=-\nBand%1RepeaterOffset=%3\n")
                     .arg(b)
                     .arg(b + 2)
                     .arg(b * 100)
                     .toLatin1();
    }
    WriteFile(s.File("TARVIK"), bands);
    const QStringList before = Keys(s.File("TARVIK"));
    ASSERT_EQ(before.size(), 91);
    s.t.st.rig.RigType = "FT817";
    LoadBands(s.t.app);
    ShowBandButtons(s.t.app);
    LoadBank(s.t.app, 0);
    s.t.ports.usable = {1};
    s.t.ports.devices = {{1, "/dev/ttyUSB0"}};
    {
        SettingsWindow w(s.t.app, [](App& app, int, const QString&) { app.pf.cat->Open(); });
        w.show();
        qobject_cast<QPushButton*>(w.Widget("cmdOK"))->click();
        EXPECT_FALSE(w.isVisible());
    }
    QStringList after = Keys(s.File("TARVIK"));
    // OK also stores Settings and Banks keys that the file did not have before, so the comparison
    // is narrowed to Bands.
    after = after.filter(QRegularExpression("^Bands/"));
    EXPECT_EQ(after, before);

    // The settings the dialog stores, as the file holds them.
    QSettings ini(s.File("TARVIK"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("Settings/Commport").toString(), "1");
    EXPECT_EQ(ini.value("Settings/ExtraPttPortEnabled").toString(), "False");
    // QSettings takes an unquoted comma as a list separator, and toString() on such a list is
    // empty, so this also requires the value to be stored quoted.
    EXPECT_EQ(ini.value("Settings/CommSpeed").toString(), "4800,N,8,2");
    EXPECT_EQ(ini.value("Banks/Bank1Name").toString(), "Bank &1");
}

// The loaded bank and scan ranges are written back whole by their next writer
// and at shutdown: after an import they are the imported ones.
TEST(SettingsImport, TheImportedBankAndScanRangesSurviveTheNextWriters)
{
    TestApp t;
    t.st.rig.RigType = "FT817";
    t.st.form1.chkOnOff.value = 1;
    t.st.form1.txtVfoA.caption = "145.575.00";
    t.st.rig.FrequencyDisplayText = "145.575.00";
    // The old bank and ranges are loaded before the source exists. If the import did not replace
    // them, the writers further down would put these stale copies over the imported keys.
    LoadBank(t.app, 0);
    LoadScanDefinitions(t.app, 0);
    t.store.Set("Pelmora", "Bands", "Band1EncDec", "00");
    t.store.Set("Pelmora", "Banks", "Bank1M0ClickToSet", "N");
    t.store.Set("Pelmora", "Banks", "Bank1M0Name", "Home");
    t.store.Set("Pelmora", "Banks", "Bank1M0Freq", "145.60000");
    t.store.Set("Pelmora", "Scanner", "Scan0Desc4", "Air");
    t.store.Set("Pelmora", "Scanner", "Scan0Start4", "118.00000");
    t.store.Set("Pelmora", "Scanner", "Scan0Stop4", "137.00000");
    t.store.Set("Pelmora", "Scanner", "Scan0Step4", "25");
    const auto imported = t.store.ReadSection("Pelmora", "Scanner");
    {
        SettingsWindow w(t.app, {});
        w.show();
        QTest::mouseClick(w.Widget("cmdGetPelmoraSettings"), Qt::LeftButton);
        QTest::mouseClick(w.Widget("cmdCancel"), Qt::LeftButton);
    }
    EXPECT_EQ(t.st.form1.lblStore[0].caption, "Home\r\n145.60000");
    EXPECT_EQ(t.st.form1.cboScanRange.caption, "Air");

    lblSet_Click(t.app, 1);
    EXPECT_EQ(t.st.banks.Slots[1].Name, "Click");
    EXPECT_EQ(t.store.Get("TARVIK", "Banks", "Bank1M0Name"), "Home");
    EXPECT_EQ(t.store.Get("TARVIK", "Banks", "Bank1M0Freq"), "145.60000");

    Form_Unload(t.app);
    // Had the unload been refused, the loop would merely find the keys the import itself wrote,
    // and pass without testing the shutdown writer.
    ASSERT_TRUE(t.st.app.ShutDown);
    for (const auto& [key, value] : imported)
        EXPECT_EQ(t.store.Get("TARVIK", "Scanner", key), value) << key.toStdString();
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}
