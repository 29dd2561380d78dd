/*
 * Checks that band buttons and step options clicked in the main window reach their procedures, by
 * reading the form state, the tune target and the settings written. The controls are hooked and
 * the bands loaded before Paint, which brings captions and checked options onto the widgets.
 */
#include "mainwindow/Form1Window.h"
#include "mainwindow/SettingsHooks.h"
#include "settings/Bands.h"
#include "settings/StepPanel.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tarvik;
using tarvik::test::TestApp;

TEST(SettingsHooks, BandButtonsAndStepOptionsOfTheMainWindowRunTheirProcedures)
{
    TestApp t;
    Form1Window w(t.app);
    Vr5000StepPanel panel(t.app);
    HookSettingsControls(w, t.app, panel);
    LoadBands(t.app);
    ShowBandButtons(t.app);
    t.st.form1.chkOnOff.value = 1;
    t.st.form1.txtMode.caption = "WAM";
    w.Paint();

    auto* band = qobject_cast<QPushButton*>(w.Widget("cmdBand_12"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->text(), "433");
    QTest::mouseClick(band, Qt::LeftButton);
    EXPECT_TRUE(t.st.tune.PendingTune);
    EXPECT_EQ(t.st.tune.TargetFreq, 43342500);

    // The 9 kHz option stores its mouse step as 900, in units of 10 Hz. The mode shown, WAM,
    // becomes part of both setting names. Option 0 is set beforehand, so the click must also clear
    // it.
    auto* nineK = qobject_cast<QRadioButton*>(w.Widget("optAM_2"));
    ASSERT_NE(nineK, nullptr);
    t.st.form1.optAM[0].value = 1;
    w.Paint();
    QTest::mouseClick(nineK, Qt::LeftButton);
    EXPECT_EQ(t.store.writes, QStringList({"TARVIK/Settings/StepWAM=99", "TARVIK/Settings/MouseWAM=900"}));
    EXPECT_EQ(t.st.form1.optAM[0].value, 0);
    EXPECT_EQ(t.st.form1.optAM[2].value, 1);
    EXPECT_TRUE(nineK->isChecked());
    EXPECT_EQ(t.st.req.RequestedModeIndex, 1);
    EXPECT_TRUE(t.st.req.PendingModeChange);
}
