#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtSerialPort.h"
#include "rig/ReadBack.h"
#include "rig/TuneCommands.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QProcess>

using namespace tarvik;
using namespace tarvik::test;

// The program's link over the real Qt serial port, to a simulated FT-817 on a
// pseudo-terminal: a tune goes out frame by frame and the read-back brings the
// radio's new frequency and mode home. A pty has no modem lines, so the DTR and
// RTS calls fail there; that must not stop anything.
TEST(PtyEndToEnd, TheRealSerialPortTunesAndReadsBackASimulatedRadio)
{
    QProcess radio;
    radio.start(QStringLiteral(TARVIK_RADIOSIM),
                {QStringLiteral("--model"), QStringLiteral("FT817"), QStringLiteral("--freq"),
                 QStringLiteral("14500000"), QStringLiteral("--mode"), QStringLiteral("01"),
                 QStringLiteral("--watch-input")});
    ASSERT_TRUE(radio.waitForStarted(5000)) << qPrintable(radio.errorString());
    ASSERT_TRUE(radio.waitForReadyRead(5000));
    const QByteArray path = radio.readLine().trimmed();
    ASSERT_TRUE(path.startsWith("/dev/")) << path.constData();

    qputenv("TARVIK_COM5", path);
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
    radio.closeWriteChannel();
    if (!radio.waitForFinished(3000))
        radio.kill();
}
