#include "mainwindow/XBandRepeatWindow.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace tarvik;
using tarvik::test::Ft847Sim;
using tarvik::test::SimRig;

namespace {

constexpr int kGaveUp = 99;

template <class W>
W* Child(QWidget* w, const QString& name)
{
    W* c = w->findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// Runs the window modally as the poll tick does; `start` runs once its loop
// is up. A window that does not close within seconds fails the test.
int Exec(XBandRepeatWindow& w, const std::function<void()>& start)
{
    QTimer::singleShot(0, &w, start);
    QTimer::singleShot(5000, &w, [&w] { w.done(kGaveUp); });
    return w.exec();
}

}  // namespace

TEST(XBandRepeatWindow, ShowsItsControls)
{
    SimRig rig(RigModelId::FT847);
    rig.t.store.Set("TARVIK", "Settings", "VHFfreq", "14612500");
    XBandRepeatWindow w(rig.app);
    EXPECT_EQ(w.windowTitle(), "FT-847 X-Band Repeater");
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(Child<QGroupBox>(&w, "fraVHF")->title(), "VHF Frequency 144 - 148MHz ");
    EXPECT_EQ(Child<QGroupBox>(&w, "fraUHF")->title(), "UHF Frequency 430 - 450MHz ");
    EXPECT_EQ(Child<QLineEdit>(&w, "txtVfoA")->text(), "146.125.00");
    EXPECT_EQ(Child<QLineEdit>(&w, "txtVFOB")->text(), "433.000.00");
    auto* slider = Child<QSlider>(&w, "Slider1");
    EXPECT_EQ(slider->minimum(), 20);
    EXPECT_EQ(slider->maximum(), 40);
    EXPECT_EQ(slider->value(), 30);
    EXPECT_EQ(slider->toolTip(), " Speed of switching frequency ");
    for (const char* name : {"cmdFreqAPlus_0", "cmdFreqAMinus_7", "cmdFreqBPlus_3", "cmdFreqBMinus_5"})
        EXPECT_EQ(Child<QPushButton>(&w, name)->text(), QString(name).contains("Plus") ? "+" : "-");
    EXPECT_EQ(Child<QPushButton>(&w, "cmdStart")->text(), "Start");

    // A digit click and the slider reach the logic.
    Child<QPushButton>(&w, "cmdFreqAPlus_5")->click();
    EXPECT_EQ(Child<QLineEdit>(&w, "txtVfoA")->text(), "146.126.00");
    EXPECT_EQ(rig.t.store.Get("TARVIK", "Settings", "VHFfreq"), "14612600");
    slider->setValue(40);
    EXPECT_EQ(w.Logic().Controls().Slider1.value, 40);
}

TEST(XBandRepeatWindow, ExitDuringARunClosesAfterOneSatOff)
{
    SimRig rig(RigModelId::FT847);
    XBandRepeatWindow w(rig.app);
    Child<QSlider>(&w, "Slider1")->setValue(40);
    rig.t.pump.AtPass(11, [&] { Child<QPushButton>(&w, "cmdExit")->click(); });
    const int result = Exec(w, [&] { Child<QPushButton>(&w, "cmdStart")->click(); });
    EXPECT_EQ(result, QDialog::Accepted);
    QStringList expected{"00 00 00 00 00", "00 00 00 00 4E", "14 50 00 00 21",
                         "43 30 00 00 11", "08 00 00 00 27", "08 00 00 00 17"};
    for (int i = 0; i < 11; ++i)
        expected << "00 00 00 00 E7"
                 << "< 80";
    expected << "00 00 00 00 8E";
    EXPECT_EQ(rig.Wire(), expected);
    // Nothing is sent once the window is gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.Wire(), expected);
    EXPECT_EQ(Child<QLineEdit>(&w, "txtVfoA")->styleSheet(), "background-color: rgb(255, 255, 255);");
}

TEST(XBandRepeatWindow, TheCloseBoxIsExit)
{
    SimRig rig(RigModelId::FT847);
    XBandRepeatWindow w(rig.app);
    const int result = Exec(w, [&] {
        QCloseEvent close;
        QCoreApplication::sendEvent(&w, &close);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(rig.Wire(), QStringList{"00 00 00 00 8E"});
}

// The program's close waits for the tick that shows this window: idle or
// running, the window must end itself, or the program never closes.
TEST(XBandRepeatWindow, AProgramCloseAskedForMeanwhileIsAnExit)
{
    const QStringList setUp{"00 00 00 00 00", "00 00 00 00 4E", "14 50 00 00 21",
                            "43 30 00 00 11", "08 00 00 00 27", "08 00 00 00 17"};
    for (const bool running : {false, true}) {
        SimRig rig(RigModelId::FT847);
        // A station on the air: the roles stay as they were set up.
        rig.sim->squelchOpen = true;
        XBandRepeatWindow w(rig.app);
        const int result = Exec(w, [&] {
            if (running)
                Child<QPushButton>(&w, "cmdStart")->click();
            rig.st.req.CloseRequested = true;
        });
        EXPECT_EQ(result, QDialog::Accepted) << running;
        // The close itself is left to the tick.
        EXPECT_TRUE(rig.st.req.CloseRequested);
        QStringList wire = rig.Wire();
        ASSERT_FALSE(wire.isEmpty()) << running;
        EXPECT_EQ(wire.takeLast(), "00 00 00 00 8E") << running;
        EXPECT_FALSE(wire.contains("00 00 00 00 8E")) << running;
        if (running) {
            ASSERT_GT(wire.size(), setUp.size());
            EXPECT_EQ(wire.mid(0, setUp.size()), setUp);
            for (qsizetype i = setUp.size(); i < wire.size(); i += 2)
                EXPECT_EQ(wire.mid(i, 2), QStringList({"00 00 00 00 E7", "< 00"})) << i;
        } else {
            EXPECT_TRUE(wire.isEmpty());
        }
    }
}

TEST(XBandRepeatWindow, AClosedPortEndsTheRunAndExitStillCloses)
{
    SimRig rig(RigModelId::FT847);
    rig.t.cat.Close();
    XBandRepeatWindow w(rig.app);
    const int result = Exec(w, [&] {
        Child<QPushButton>(&w, "cmdStart")->click();
        // The run has ended by the time the loop comes back here.
        QTimer::singleShot(20, &w, [&] {
            EXPECT_FALSE(w.Logic().Running());
            EXPECT_TRUE(Child<QPushButton>(&w, "cmdStart")->isEnabled());
            Child<QPushButton>(&w, "cmdExit")->click();
        });
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(rig.Wire().isEmpty());
}

// Nothing fixes its place: the poll tick opens it centred over the main window.
TEST(XBandRepeatWindow, OpensCentredOverTheMainWindow)
{
    SimRig rig(RigModelId::FT847);
    // A shown main window, whose frame the new window will have too.
    QWidget main;
    main.setGeometry(100, 50, 800, 600);
    main.show();
    rig.t.up.form1.geometry = main.frameGeometry();
    QRect seen;
    QTimer::singleShot(0, [&seen] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            seen = w->geometry();
            w->close();
        }
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    ShowXBandRepeater(rig.app, &main);
    EXPECT_EQ(seen.size(), QSize(640, 268));
    EXPECT_EQ(seen.center(), main.geometry().center());
}
