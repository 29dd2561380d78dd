/*
 * Drives GridWidget, the Qt view over a GridCtl, with key events and compares what the view shows
 * with what the grid holds. GridFixture joins the two and writes each callback as a line into
 * events, so a test can check which callbacks ran and in what order. Changes made to the grid in
 * code reach the view through Paint(), while keystrokes travel the other way, into the current
 * cell and the cell texts. Grid row 0 is the heading, so view row n is grid row n + 1.
 */
#include "platform/qt/GridWidget.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace tarvik {
namespace {

struct GridFixture {
    GridFixture()
    {
        grid.SetCols(3);
        grid.SetRows(4);
        for (int c = 0; c < 3; ++c)
            grid.SetTextMatrix(0, c, QStringLiteral("H%1").arg(c));
        for (int r = 1; r < 4; ++r)
            grid.SetTextMatrix(r, 0, QString::number(r));
        grid.row = 1;
        grid.col = 2;
        widget.onRowColChange = [this] {
            events << QStringLiteral("RowColChange %1 %2").arg(grid.row).arg(grid.col);
            grid.editable = grid.col == 2;
        };
        widget.onKeyUp = [this](int code) { events << QStringLiteral("KeyUp %1").arg(code); };
        // True means refused. The text is changed in place first: "x" becomes "X" and is refused,
        // "y" becomes "Y" and is accepted.
        widget.onValidateEdit = [this](int row, int col, QString& text) {
            events << QStringLiteral("ValidateEdit %1 %2 %3").arg(row).arg(col).arg(text);
            text = text.toUpper();
            return text != QLatin1String("Y") && text != QLatin1String("N");
        };
        widget.onAfterEdit = [this](int row, int col) {
            events << QStringLiteral("AfterEdit %1 %2").arg(row).arg(col);
        };
        // Paints after the work is done, so that changes a handler made to the grid show in the
        // widget.
        widget.runner = [this](const std::function<void()>& f) {
            f();
            widget.Paint();
        };
        grid.editable = true;
        widget.resize(400, 200);
        widget.Paint();
        widget.show();
        widget.activateWindow();
        widget.setFocus();
        // Lets the show and focus events arrive before a test sends its first key.
        QApplication::processEvents();
    }

    // The grid must be declared before the widget, which is built from a reference to it.
    GridCtl grid;
    GridWidget widget{grid};
    QStringList events;
};

TEST(GridWidget, ShowsTheControlHeadingAlignmentAndHiddenRows)
{
    GridFixture f;
    EXPECT_EQ(f.widget.model()->rowCount(), 3);
    EXPECT_EQ(f.widget.model()->headerData(1, Qt::Horizontal).toString(), "H1");
    EXPECT_EQ(f.widget.currentIndex().row(), 0);
    EXPECT_EQ(f.widget.currentIndex().column(), 2);

    f.grid.SetColAlignment(0, GridAlign::Right);
    // Grid row 2 is view row 1, the one checked below.
    f.grid.SetRowHidden(2, true);
    f.grid.SetTextMatrix(3, 1, QStringLiteral("x"));
    f.grid.row = 3;
    f.grid.col = 1;
    f.widget.Paint();
    EXPECT_TRUE(f.widget.isRowHidden(1));
    EXPECT_EQ(f.widget.model()->index(2, 1).data().toString(), "x");
    EXPECT_EQ(f.widget.model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(),
              static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(f.widget.currentIndex(), f.widget.model()->index(2, 1));
    // A move from code is no move of the operator's.
    EXPECT_EQ(f.events, QStringList());

    // The row added at 1 pushes the hidden one from grid row 2 to 3, so it is now view row 2.
    f.grid.AddItem(1);
    f.widget.Paint();
    EXPECT_EQ(f.widget.model()->rowCount(), 4);
    EXPECT_TRUE(f.widget.isRowHidden(2));
    EXPECT_FALSE(f.widget.isRowHidden(1));
}

TEST(GridWidget, KeysMoveTheCurrentCellAndReportTheirRelease)
{
    GridFixture f;
    QTest::keyClick(&f.widget, Qt::Key_Left);
    EXPECT_EQ(f.grid.col, 1);
    QTest::keyClick(&f.widget, Qt::Key_Delete);
    QTest::keyClick(&f.widget, Qt::Key_Period, Qt::KeypadModifier);
    // The period on the keypad reports 110, a different code from the 46 of Delete. Only the first
    // key moves the cell, so there is a single RowColChange.
    EXPECT_EQ(f.events, QStringList({"RowColChange 1 1", "KeyUp 37", "KeyUp 46", "KeyUp 110"}));
}

TEST(GridWidget, AnEditIsCheckedBeforeItEndsAndARefusedOneStaysOpen)
{
    GridFixture f;
    // Typing on a cell opens the editor with that character already in it.
    QTest::keyClicks(&f.widget, QStringLiteral("x"));
    auto* editor = f.widget.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(f.widget.Editing());
    EXPECT_EQ(f.grid.TextMatrix(1, 2), "");
    // Moving away does not leave a refused edit either.
    f.widget.setCurrentIndex(f.widget.model()->index(2, 0));
    // The refused move must leave the grid's own position alone as well as the editor.
    EXPECT_EQ(f.grid.row, 1);
    EXPECT_EQ(f.grid.col, 2);
    EXPECT_TRUE(f.widget.Editing());

    editor->setText(QStringLiteral("y"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(f.widget.Editing());
    EXPECT_EQ(f.grid.TextMatrix(1, 2), "Y");
    // The second check sees "X", not "x": the text changed by the first, refused check was put
    // back into the editor. AfterEdit comes once, for the accepted text only.
    EXPECT_EQ(
        f.events.filter(QStringLiteral("Edit")),
        QStringList({"ValidateEdit 1 2 x", "ValidateEdit 1 2 X", "ValidateEdit 1 2 y", "AfterEdit 1 2"}));

    // Where the control does not allow editing, typing edits nothing.
    f.grid.editable = false;
    // The validator would accept "n", so only the editable flag can stop this edit.
    f.widget.Paint();
    QTest::keyClicks(&f.widget, QStringLiteral("n"));
    EXPECT_FALSE(f.widget.Editing());
    EXPECT_EQ(f.grid.TextMatrix(1, 2), "Y");
}

}  // namespace
}  // namespace tarvik
