/*
 * Checks how the main window and the tool windows are scaled to the screen, mostly on fake forms
 * that record the changes made to them, and at the end on real Qt widgets. SetScreenSize turns the
 * screen size, dpi and configured choice into a design size and two scale factors, and leaves them
 * in the state shared through TestApp. FitToolWindow later reads that state, so its tests call
 * SetScreenSize first. ScaleFormControls is also driven directly, with factors picked by the test.
 */
#include "platform/qt/QtFormShape.h"
#include "support/TestApp.h"
#include "ui/ScreenFit.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace tarvik {
namespace {

using test::FakeFormShape;
using test::TestApp;

const QString kAdjusted = QStringLiteral("Window size adjusted to fit current screen resolution");
const QString kTooSmall = QStringLiteral("This program needs a screen resolution of at least 640x480 pixels");
// Message texts are compared exactly, so the carriage return and line feed inside this one count
// too.
const QString kSmallFonts =
    QStringLiteral("Change your display settings to use Small Fonts\r\nor increase your screen resolution");

// A main window with a button, a combo box and the S-meter scale.
void MainWindow(FakeFormShape& form)
{
    // Clearing first makes the three controls below the complete list, whatever the form held
    // before.
    form.controls.clear();
    form.Add(QStringLiteral("cmdGoTo"), {100, 50, 60, 20});
    // The true flag marks a combo box, whose height must survive scaling: it stays 24 even at
    // factor 1.28.
    form.Add(QStringLiteral("cboCTCSS"), {200, 100, 80, 24}, true);
    form.Add(QStringLiteral("Label1"), {300, 10, 200, 16}, false, QStringLiteral("Courier New"));
}

// Expected edges are rounded to the nearest pixel, not cut off. Medium on 1024x768 gives 1024 /
// 800 = 1.28, so the button's width of 60 becomes 76.8, then 77, and its height of 20 becomes
// 25.6, then 26. The two axes are independent: 1024x600 with Small keeps x at 1 and shrinks y by
// 600 / 768, taking the top from 50 to 39.
TEST(SetScreenSize, FitsTheMainWindowByChoiceScreenAndFonts)
{
    struct Case {
        QSize screen;
        int dpi;
        const char* choice;
        QStringList messages;
        // True where the program must stop: SetScreenSize then returns false and sets
        // EndRequested, and the layout stays as designed.
        bool ends;
        // 0x0 means that no design size was computed, as with "None", an empty choice or a refused
        // screen.
        QSize design;
        float x, y;
        // The fit may rewrite the configured choice: at 120 dpi, Large becomes Medium on 1024x768
        // and Small on 800x600. An unknown choice such as "Huge" is fitted like Medium but keeps
        // its name.
        const char* choiceAfter;
        // Stays empty in the rows where both factors are 1, since nothing was rescaled there.
        const char* lastScreenSize;
        QRect button;  // cmdGoTo, designed at 100, 50, 60, 20
    };
    // clang-format off
    const Case cases[] = {
        {{1280, 1024}, 96, "Small", {}, false, {1024, 768}, 1, 1, "Small", "", {100, 50, 60, 20}},
        {{1024, 768}, 96, "Medium", {}, false, {800, 600}, 1.28f, 1.28f, "Medium", "Medium", {128, 64, 77, 26}},
        {{1024, 768}, 96, "Large", {}, false, {640, 480}, 1.6f, 1.6f, "Large", "Large", {160, 80, 96, 32}},
        {{1024, 768}, 96, "Huge", {}, false, {800, 600}, 1.28f, 1.28f, "Huge", "Huge", {128, 64, 77, 26}},
        {{800, 600}, 96, "Small", {kAdjusted}, false, {800, 600}, 1, 1, "Small", "", {100, 50, 60, 20}},
        {{1024, 600}, 96, "Small", {}, false, {1024, 768}, 1, 600.0f / 768, "Small", "Small", {100, 39, 60, 16}},
        {{639, 480}, 96, "Small", {kTooSmall}, true, {0, 0}, 1, 1, "Small", "", {100, 50, 60, 20}},
        {{1024, 479}, 96, "Small", {kTooSmall}, true, {0, 0}, 1, 1, "Small", "", {100, 50, 60, 20}},
        {{640, 480}, 120, "Large", {kSmallFonts}, true, {0, 0}, 1, 1, "Large", "", {100, 50, 60, 20}},
        {{800, 600}, 120, "Large", {kAdjusted}, false, {800, 600}, 1, 1, "Small", "", {100, 50, 60, 20}},
        {{1024, 768}, 120, "Large", {}, false, {800, 600}, 1.28f, 1.28f, "Medium", "Medium", {128, 64, 77, 26}},
        {{1024, 768}, 120, "Medium", {}, false, {800, 600}, 1.28f, 1.28f, "Medium", "Medium", {128, 64, 77, 26}},
        {{1024, 768}, 96, "None", {}, false, {0, 0}, 1, 1, "None", "", {100, 50, 60, 20}},
        {{1024, 768}, 96, "", {}, false, {0, 0}, 1, 1, "", "", {100, 50, 60, 20}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A fresh app for each row, because a fit starts from the current layout and would
        // otherwise build on the row before.
        TestApp t;
        MainWindow(t.up.form1);
        t.screen.size = c.screen;
        t.screen.dpi = c.dpi;
        t.st.cfg.ScreenType = c.dpi == 96 ? QStringLiteral("VGA") : QStringLiteral("8514");
        t.st.cfg.ScreenSize = QString::fromLatin1(c.choice);
        const std::string name = QStringLiteral("%1x%2 %3 dpi %4")
                                     .arg(c.screen.width())
                                     .arg(c.screen.height())
                                     .arg(c.dpi)
                                     .arg(QString::fromLatin1(c.choice))
                                     .toStdString();

        EXPECT_EQ(SetScreenSize(t.app), !c.ends) << name;
        EXPECT_EQ(t.prompter.Texts(), c.messages) << name;
        EXPECT_EQ(t.st.app.EndRequested, c.ends) << name;
        EXPECT_EQ(QSize(t.st.screen.DesignWidthPx, t.st.screen.DesignHeightPx), c.design) << name;
        EXPECT_FLOAT_EQ(t.st.screen.FormScaleX, c.x) << name;
        EXPECT_FLOAT_EQ(t.st.screen.FormScaleY, c.y) << name;
        EXPECT_EQ(t.st.cfg.ScreenSize, QString::fromLatin1(c.choiceAfter)) << name;
        EXPECT_EQ(t.st.screen.LastScreenSize, QString::fromLatin1(c.lastScreenSize)) << name;
        EXPECT_EQ(t.up.form1.Find(QStringLiteral("cmdGoTo"))->geometry, c.button) << name;
        EXPECT_EQ(t.up.form1.Find(QStringLiteral("cboCTCSS"))->geometry.height(), 24) << name;
        // A row that scales nothing may never freeze the form, but once frozen it must end thawed,
        // or the window would be left without updates.
        if (!t.up.form1.freezes.isEmpty()) {
            EXPECT_EQ(t.up.form1.freezes.back(), QStringLiteral("thaw")) << name;
        }
    }
}

TEST(SetScreenSize, ALaterFitScalesFromTheCurrentLayoutAndNoneKeepsIt)
{
    TestApp t;
    MainWindow(t.up.form1);
    t.st.cfg.ScreenSize = QStringLiteral("Large");
    ASSERT_TRUE(SetScreenSize(t.app));
    EXPECT_EQ(t.up.form1.Find(QStringLiteral("cmdGoTo"))->geometry, QRect(160, 80, 96, 32));

    // The new factor is relative to the last fit: 160 * 0.8 = 128 and 96 * 0.8 = 76.8, rounded to
    // 77, the same button that a direct Medium fit gives.
    t.st.cfg.ScreenSize = QStringLiteral("Medium");  // 640 / 800 from the Large layout
    ASSERT_TRUE(SetScreenSize(t.app));
    EXPECT_FLOAT_EQ(t.st.screen.FormScaleX, 0.8f);
    EXPECT_EQ(t.up.form1.Find(QStringLiteral("cmdGoTo"))->geometry, QRect(128, 64, 77, 26));

    t.st.cfg.ScreenSize = QStringLiteral("None");
    // Counting the writes also catches a pass that sets the same geometry again, which comparing
    // rectangles would miss.
    const int sets = t.up.form1.controlSets;
    ASSERT_TRUE(SetScreenSize(t.app));
    EXPECT_EQ(t.up.form1.controlSets, sets);
    EXPECT_EQ(t.st.screen.LastScreenSize, QStringLiteral("Medium"));
}

TEST(ScaleFormControls, ScalesPlacesSizesFontsAndTheWindowButCombosKeepTheirHeight)
{
    TestApp t;
    FakeFormShape tool;
    tool.Add(QStringLiteral("cmdClose"), {10, 20, 30, 40});
    tool.Add(QStringLiteral("cboMode"), {10, 20, 30, 24}, true);
    // As in QFont, a point size of -1 means that the font is sized in pixels, so the pixel size
    // has to be scaled instead.
    tool.controls.back().pointSize = -1;
    tool.controls.back().pixelSize = 12;
    MainWindow(t.up.form1);
    t.st.screen.MenuFontName = QStringLiteral("Menu Face");
    t.st.screen.ResizeFormItself = true;
    t.st.cfg.RescaleFonts = QStringLiteral("Yes");

    // Unequal factors show which one each value follows: x and width take 2, y and height take
    // 1.5, and fonts take the mean, 1.75. The 8 point font becomes 14 points and the 12 pixel font
    // 21 pixels.
    ScaleFormControls(t.app, 2.0f, 1.5f, tool);
    const ControlShape& button = tool.controls[0];
    EXPECT_EQ(button.geometry, QRect(20, 30, 60, 60));
    EXPECT_DOUBLE_EQ(button.pointSize, 8 * 1.75);
    EXPECT_EQ(button.face, QStringLiteral("Menu Face"));
    const ControlShape& combo = tool.controls[1];
    EXPECT_EQ(combo.geometry, QRect(20, 30, 60, 24));
    EXPECT_EQ(combo.pixelSize, 21);
    EXPECT_EQ(tool.geometry, QRect(20, 15, 2000, 1080));
    // The main window's S-meter scale is put back to its fixed-pitch face.
    EXPECT_EQ(t.up.form1.Find(QStringLiteral("Label1"))->face, QStringLiteral("Courier New"));

    TestApp plain;  // fonts as designed, the window left where it is
    FakeFormShape other;
    other.Add(QStringLiteral("cmdClose"), {10, 20, 30, 40});
    plain.st.cfg.RescaleFonts = QStringLiteral("No");
    plain.st.screen.MenuFontName = QStringLiteral("Menu Face");
    ScaleFormControls(plain.app, 2.0f, 2.0f, other);
    EXPECT_DOUBLE_EQ(other.controls[0].pointSize, 8);
    EXPECT_EQ(other.controls[0].face, QStringLiteral("Sans"));
    EXPECT_EQ(other.geometrySets, 0);

    TestApp noFace;  // a menu face that could not be read leaves faces alone
    FakeFormShape third;
    third.Add(QStringLiteral("cmdClose"), {10, 20, 30, 40});
    ScaleFormControls(noFace.app, 1.0f, 1.0f, third);
    EXPECT_EQ(third.controls[0].face, QStringLiteral("Sans"));
}

TEST(FitToolWindow, ScalesByTheRealScreenOverTheDesignWidth)
{
    struct Case {
        QSize screen;
        const char* choice;
        float factor;
        bool scaled;
    };
    // Small on 1280x1024 expects 1, not 1280 / 1024 = 1.25. On 800x600 the design width has itself
    // been lowered to 800, so the factor is again 1.
    for (const Case c : {Case{{1280, 1024}, "Small", 1.0f, true}, Case{{1024, 768}, "Medium", 1.28f, true},
                         Case{{800, 600}, "Small", 1.0f, true}, Case{{1024, 768}, "None", 1.0f, false},
                         Case{{1024, 768}, "", 1.0f, false}}) {
        TestApp t;
        MainWindow(t.up.form1);
        t.screen.size = c.screen;
        t.st.cfg.ScreenSize = QString::fromLatin1(c.choice);
        ASSERT_TRUE(SetScreenSize(t.app));
        t.st.screen.MenuFontName = QStringLiteral("Menu Face");
        FakeFormShape recorder;
        recorder.Add(QStringLiteral("cmdRecord"), {100, 100, 50, 20});
        const FormScale s = FitToolWindow(t.app, recorder);
        EXPECT_FLOAT_EQ(s.x, c.factor) << c.choice;
        EXPECT_FLOAT_EQ(s.y, c.factor) << c.choice;
        // Factor 1 still writes the control once, while "None" and an empty choice must not touch
        // it.
        EXPECT_EQ(recorder.controlSets, c.scaled ? 1 : 0) << c.choice;
        // Even at factor 1 the fonts take the menu face.
        EXPECT_EQ(recorder.controls[0].face, c.scaled ? QStringLiteral("Menu Face") : QStringLiteral("Sans"));
        // The one box allowed is the size adjustment notice that SetScreenSize shows on 800x600.
        EXPECT_TRUE(t.prompter.boxes.size() <= 1);
    }
}

TEST(FitToolWindow, AChoiceTheMainWindowWasNeverFittedToScalesNothing)
{
    // Started with "None", then "Small" chosen in the settings dialog, which was
    // cancelled: the design width was never computed.
    TestApp t;
    t.st.cfg.ScreenSize = QStringLiteral("None");
    ASSERT_TRUE(SetScreenSize(t.app));
    t.st.cfg.ScreenSize = QStringLiteral("Small");
    FakeFormShape scanner;
    scanner.Add(QStringLiteral("txtStart"), {10, 10, 50, 20});
    // The choice now asks for scaling while the design width is still 0, so looking at the choice
    // is not enough: dividing the screen width by 0 would give no usable factor.
    const FormScale s = FitToolWindow(t.app, scanner);
    EXPECT_FLOAT_EQ(s.x, 1.0f);
    EXPECT_FLOAT_EQ(s.y, 1.0f);
    EXPECT_EQ(scanner.controlSets, 0);
    EXPECT_FALSE(t.st.app.EndRequested);
}

TEST(QtFormShape, ScalesRealWidgetsWithCombosKeepingTheirHeightAndPixelFonts)
{
    TestApp t;
    QWidget window;
    window.setGeometry(40, 40, 300, 200);
    auto* combo = new QComboBox(&window);
    // Starting from the combo's own preferred height gives a realistic value that must come
    // through unchanged.
    combo->setGeometry(10, 10, 100, combo->sizeHint().height());
    auto* label = new QLabel(QStringLiteral("x"), &window);
    label->setObjectName(QStringLiteral("lblPixels"));
    label->setGeometry(10, 50, 100, 20);
    QFont pixels = label->font();
    pixels.setPixelSize(10);
    label->setFont(pixels);
    QtFormShape shape(&window);
    shape.Add(combo);
    shape.Add(label);
    t.st.cfg.RescaleFonts = QStringLiteral("Yes");
    t.st.screen.ResizeFormItself = true;
    const int comboHeight = combo->height();

    ScaleFormControls(t.app, 2.0f, 2.0f, shape);
    EXPECT_EQ(combo->geometry(), QRect(20, 20, 200, comboHeight));
    EXPECT_EQ(label->geometry(), QRect(20, 100, 200, 40));
    EXPECT_EQ(label->font().pixelSize(), 20);
    EXPECT_EQ(window.size(), QSize(600, 400));
}

}  // namespace
}  // namespace tarvik
