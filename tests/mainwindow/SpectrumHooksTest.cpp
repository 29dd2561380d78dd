/*
 * Tests the spectrum frame of the main window with real widgets on a simulated FT-817: what the
 * plot paints, what the buttons and the mouse do, and how the step and width boxes check typed
 * text. Window prepares the state, hooks the controls and shows the window. Sweep then starts a
 * sweep directly and clears the wire, so that later frames come from the mouse. Plot positions are
 * given in the plot's own scale, where a sweep step is one column, and converted to pixels when
 * needed.
 */
#include "mainwindow/Form1Window.h"
#include "mainwindow/SpectrumHooks.h"
#include "mainwindow/SpectrumPlotWidget.h"
#include "memories/Spectrum.h"
#include "support/Waits.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tarvik;
using tarvik::test::SimRig;

namespace {

// The main window with its spectrum frame hooked, connected to a simulated
// FT-817 on 145 MHz, and a sweep of four steps of 5 kHz.
struct Window : SimRig {
    Window() : SimRig(RigModelId::FT817)
    {
        st.form1.sldSmeterDelay.value = 0;
        // The remembered tone key is made equal to the current target, so a tune from the plot
        // sends no tone frames and the wire shows the frequency alone.
        st.tune.LastToneKey = st.tune.TargetCTCSS + st.tune.TargetEnc + st.tune.TargetDec;
        st.rig.CurrentFrequency = 14500000;
        st.form1.cboSpectrumStep.caption = "5";
        st.form1.cboSpectrumWidth.caption = "20";
        st.scan.SpectrumWidth = 1;
        HookSpectrumControls(w, app);
        w.show();
        w.activateWindow();
        // Focus and keyboard events need an active window, and the tests of the boxes depend on
        // focus moving.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, test::kEventMs));
        w.Paint();
    }
    template <class W = QWidget>
    W* Child(const char* name)
    {
        auto* c = qobject_cast<W*>(w.Widget(QString::fromLatin1(name)));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    SpectrumPlotWidget* Plot() { return Child<SpectrumPlotWidget>("picSpectrum"); }
    void Sweep()
    {
        StartSpectrum(app);
        w.Paint();
        ClearWire();
    }
    // The pixel at the plot's user-scale point (x, y).
    QColor At(double x, double y)
    {
        SpectrumPlotWidget* p = Plot();
        // The widget takes over the current plot data before it is grabbed, or the image could
        // show an earlier state.
        p->Sync();
        const QImage image = p->grab().toImage();
        const SpectrumPlot& plot = st.scan.Plot;
        // A point on the right or lower edge of the scale works out to one pixel beyond the image,
        // so both coordinates are limited to the last pixel.
        const int px = std::clamp(int(x * p->width() / plot.scaleWidth), 0, p->width() - 1);
        const int py = std::clamp(int(y * p->height() / plot.scaleHeight), 0, p->height() - 1);
        return image.pixelColor(px, py);
    }
    // A widget point of the plot at user-scale x.
    QPoint Column(double x) { return QPoint(int(x * Plot()->width() / st.scan.Plot.scaleWidth), 40); }
    void Leave(QWidget* from, QWidget* to)
    {
        from->setFocus(Qt::MouseFocusReason);
        to->setFocus(Qt::MouseFocusReason);
        // Leaving a box can queue more events, such as focus being handed back. A few rounds let
        // them finish before the caller looks at the result.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // The window refers to the app in the base class, which is built before this member and
    // destroyed after it.
    Form1Window w{app};
};

TEST(SpectrumWindow, ThePlotPaintsItsPointsOnItsBackground)
{
    Window r;
    r.Sweep();
    EXPECT_EQ(r.At(2, 16), QColor(Qt::black));
    r.st.form1.pbarSmeter.value = 16;
    r.st.scan.SpectrumColumn = 2;
    // The vertical scale runs downwards, so a value of 16 colours the column from 16 to the
    // bottom: 20 and 30 are filled, 10 stays black, and so does the neighbouring column.
    PlotSpectrumPoint(r.app, 16);  // up to half the height
    EXPECT_EQ(r.At(2, 30), QColor(128, 255, 255));
    EXPECT_EQ(r.At(2, 20), QColor(128, 255, 255));
    EXPECT_EQ(r.At(2, 10), QColor(Qt::black));
    EXPECT_EQ(r.At(1, 30), QColor(Qt::black));

    // Finished: the plot is empty in the button face colour.
    QTest::mouseClick(r.Child<QPushButton>("cmdStopSpectrum"), Qt::LeftButton);
    EXPECT_FALSE(r.st.req.SpectrumRunning);
    EXPECT_EQ(r.At(50, 30), r.Plot()->palette().color(QPalette::Button));
}

TEST(SpectrumWindow, TheButtonsStartResumeAndFinish)
{
    Window r;
    QTest::mouseClick(r.Child<QPushButton>("cmdStartSpectrum"), Qt::LeftButton);
    EXPECT_TRUE(r.st.req.PendingSpectrumStart);
    r.Sweep();
    r.st.req.SpectrumPaused = true;
    QTest::mouseClick(r.Child<QPushButton>("cmdSpectrumResume"), Qt::LeftButton);
    EXPECT_FALSE(r.st.req.SpectrumPaused);
    // Choosing a step from the list takes it at once.
    r.st.form1.cboSpectrumStep.items = QStringList{"12.5", "25.0"};
    r.w.Paint();
    auto* step = r.Child<QComboBox>("cboSpectrumStep");
    // Changing the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the signal is sent by hand.
    step->setCurrentIndex(1);
    emit step->activated(step->currentIndex());
    EXPECT_EQ(r.st.scan.SpectrumStepSize, 2500);
}

// A position is cut down to a whole column, and each column is 5 kHz above the last, beginning at
// 145.000 MHz. So 1.2 reads 145.005, 2.4 gives 145.010 and 3 gives 145.015.
TEST(SpectrumWindow, TheMouseFeedsTheHandlersInThePlotsScale)
{
    Window r;
    r.Sweep();
    SpectrumPlotWidget* plot = r.Plot();
    // Without a button the box shows the frequency under the cursor.
    QTest::mouseMove(plot, r.Column(1.2));
    r.w.Paint();
    EXPECT_EQ(r.Child<QLineEdit>("txtSpectrumFreq")->text(), QStringLiteral("145.005.00"));
    QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, r.Column(2.4));
    EXPECT_EQ(r.st.scan.SpectrumClickFreq, 14501000);
    EXPECT_TRUE(r.st.scan.PendingSpectrumTune && r.st.scan.SpectrumMouseHeld && r.st.req.SpectrumPaused);
    // A move with the button held tunes to its column at once.
    QMouseEvent move(QEvent::MouseMove, r.Column(3), plot->mapToGlobal(r.Column(3)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &move);
    // The press only noted its tune as pending. This one frame comes from the move, and it is for
    // column 3 and not for the column pressed.
    EXPECT_EQ(r.Wire(), (QStringList{"14 50 15 00 01", "< 00"}));
    QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, r.Column(3));
    EXPECT_FALSE(r.st.scan.SpectrumMouseHeld || r.st.scan.SpectrumButtonDown);
    // The right button with Ctrl, and no menu of the window system.
    QTest::mousePress(plot, Qt::RightButton, Qt::ControlModifier, r.Column(3));
    EXPECT_TRUE(r.st.scan.SpectrumRightDrag);
    EXPECT_EQ(r.st.scan.SpectrumPressShift, 2);
    EXPECT_EQ(plot->contextMenuPolicy(), Qt::PreventContextMenu);
}

TEST(SpectrumWindow, ALeftBoxIsCheckedAndTwoRefusedBoxesGiveOneMessage)
{
    Window r;
    auto* width = r.Child<QComboBox>("cboSpectrumWidth");
    auto* step = r.Child<QComboBox>("cboSpectrumStep");
    QWidget* other = r.Child("cmdStartSpectrum");
    width->setEditText("wide");
    r.Leave(width, other);
    EXPECT_EQ(r.t.prompter.Texts(),
              QStringList{"You have entered a non numeric value for Spectrum Width - please retry"});
    EXPECT_TRUE(width->hasFocus());

    r.t.prompter.boxes.clear();
    step->setEditText("abc");
    // Both boxes now hold text that is no number. The refused width takes the focus back, which
    // makes the step box lose it in turn, and that second loss must not bring a message of its
    // own.
    r.Leave(width, step);
    EXPECT_EQ(r.t.prompter.Texts(),
              QStringList{"You have entered a non numeric value for Spectrum Width - please retry"});
    EXPECT_TRUE(width->hasFocus());

    width->setEditText("50");
    r.Leave(width, other);
    EXPECT_EQ(r.st.scan.SpectrumWidth, 5000);
    // Typed text never joins the list.
    EXPECT_EQ(width->count(), 11);
}

}  // namespace
