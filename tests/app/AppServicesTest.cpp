#include "app/AppServices.h"
#include "mainwindow/Form1Life.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(AppServices, ClosingWhileScanningStopsTheScanAsItsStopButtonDoes)
{
    test::TestApp t;
    AppServices up;
    App app{t.st, t.pf, up};
    up.Attach(app, nullptr);
    t.st.req.Scanning = true;
    t.st.scan.ScanPaused = true;
    t.st.form1.cmdStartStopScan.caption = QStringLiteral("Resume");
    t.st.form1.cboScanRange.enabled = false;
    t.st.scan.ScanRangeDesc[19] = QStringLiteral("2m rpt");
    EXPECT_TRUE(RequestClose(app));
    EXPECT_TRUE(t.st.app.ShutDown);
    EXPECT_FALSE(t.st.req.Scanning || t.st.scan.ScanPaused);
    EXPECT_EQ(t.st.form1.cmdStartStopScan.caption, QStringLiteral("Start"));
    EXPECT_TRUE(t.st.form1.cboScanRange.enabled);
    EXPECT_TRUE(t.store.writes.contains(QStringLiteral("TARVIK/Scanner/Scan0Desc19=2m rpt")));
}

// The settings dialog's connect calls reach the main window's connect procedures.
TEST(AppServices, TheSettingsDialogsConnectCallsRunTheConnectProcedures)
{
    test::TestApp t;
    AppServices up;
    App app{t.st, t.pf, up};
    up.Attach(app, nullptr);
    t.ports.usable = {3};
    up.OpenCommPorts(3, QStringLiteral("9600,N,8,2"));
    EXPECT_TRUE(t.cat.open);
    EXPECT_EQ(t.cat.portNumber, 3);
    EXPECT_EQ(t.cat.settings, QStringLiteral("9600,N,8,2"));

    t.st.rig.RigType = QStringLiteral("FT817");
    t.st.form1.lblTX.back = Colours::Red;
    t.st.req.PendingGoTo = true;
    up.SetRigType(QStringLiteral("FT817"));  // the same model: nothing is dropped
    EXPECT_TRUE(t.st.req.PendingGoTo);
    up.SetRigType(QStringLiteral("FT450"));
    EXPECT_EQ(t.st.rig.RigType, QStringLiteral("FT450"));
    EXPECT_EQ(t.st.form1.lblTX.back, Colours::White);
    EXPECT_FALSE(t.st.req.PendingGoTo);
}

}  // namespace
}  // namespace tarvik
