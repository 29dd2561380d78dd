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

}  // namespace
}  // namespace tarvik
