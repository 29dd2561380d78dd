#include "platform/qt/QtFormShape.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>

namespace tarvik {
namespace {

// A window not shown yet has no frame: it is measured and placed with the frame
// the program's shown windows have, so that it opens where it was put, and a
// stored place read back from it neither grows nor moves.
TEST(QtFormShape, AWindowNotShownYetIsPlacedFrameAndAllAsTheShownOnesAre)
{
    QWidget main;
    main.setGeometry(100, 100, 400, 300);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, test::kEventMs));
    const QSize frame = main.frameGeometry().size() - main.size();
    ASSERT_NE(frame, QSize(0, 0)) << "this window system draws no frames";

    QWidget dialog;
    dialog.resize(200, 100);
    QtFormShape shape(&dialog);
    EXPECT_EQ(shape.Geometry().size(), QSize(200, 100) + frame);

    const QRect place(50, 60, 300, 200);
    shape.SetGeometry(place);
    EXPECT_EQ(dialog.size(), place.size() - frame);
    EXPECT_EQ(shape.Geometry(), place);
    shape.SetGeometry(shape.Geometry());
    EXPECT_EQ(shape.Geometry(), place);

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, test::kEventMs));
    EXPECT_EQ(dialog.frameGeometry(), place);
    EXPECT_EQ(shape.Geometry(), place);
}

}  // namespace
}  // namespace tarvik
