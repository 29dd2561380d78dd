#include "app/EndToEnd.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtSerialPort.h"
#include "rig/ReadBack.h"
#include "rig/TuneCommands.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

// The program's link over the real Qt serial port, to a simulated FT-817 on a
// pseudo-terminal: a tune goes out frame by frame and the read-back brings the
// radio's new frequency and mode home. A pty has no modem lines, so the DTR and
// RTS calls fail there; that must not stop anything.
TEST(PtyEndToEnd, TheRealSerialPortTunesAndReadsBackASimulatedRadio)
{
    SimulatedRadio radio("FT817", "14500000", "01");
    ASSERT_TRUE(radio.Ready()) << qPrintable(radio.process.errorString()) << radio.path.constData();

    PortOverride com5(5, radio.device);
    QtPortCatalogue ports;
    QtSerialPort cat(ports);
    cat.SetPortNumber(5);
    cat.SetSettings(QStringLiteral("4800,N,8,2"));
    cat.SetDtr(true);
    cat.SetRts(true);
    ASSERT_TRUE(cat.Open()) << qPrintable(cat.ErrorText());

    TestApp t;
    QtEventPump pump;
    QtClock clock;
    t.pf.cat = &cat;
    t.pf.pump = &pump;
    t.pf.clock = &clock;
    t.st.rig.RigType = QStringLiteral("FT817");
    t.st.form1.chkOnOff.value = 1;
    t.st.form1.lblTimeoutCount.caption = QStringLiteral("0");
    t.st.tune.LastModeSent = QStringLiteral("USB");
    t.st.tune.LastToneKey = QStringLiteral("000");

    ReadFrequencyAndMode(t.app);
    EXPECT_FALSE(t.st.link.CommError);
    EXPECT_EQ(t.st.form1.txtVfoA.caption, "145.000.00");
    EXPECT_EQ(t.st.form1.txtMode.caption, "USB");

    t.st.tune.TargetFreq = 43312500;
    t.st.tune.TargetMode = QStringLiteral("FM");
    SetFreqAndMode(t.app, t.st.tune.TargetFreq, t.st.tune.TargetMode);
    EXPECT_FALSE(t.st.link.CommError);
    EXPECT_EQ(t.st.link.ReplyBytes, QByteArray(1, '\0'));  // the acknowledgement

    ReadFrequencyAndMode(t.app);
    EXPECT_FALSE(t.st.link.CommError);
    EXPECT_EQ(t.st.rig.CurrentFrequency, 43312500);
    EXPECT_EQ(t.st.form1.txtVfoA.caption, "433.125.00");
    EXPECT_EQ(t.st.form1.txtMode.caption, "FM");
    EXPECT_EQ(t.st.form1.lblTimeoutCount.caption, "0");

    cat.Close();
}
