#include "app/AppServices.h"
#include "grid/CsvMemWindow.h"
#include "grid/GridFilters.h"
#include "grid/GridFixture.h"
#include "grid/GridGoTo.h"
#include "memories/ScanEngine.h"
#include "platform/qt/GridWidget.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace tarvik {
namespace {

using test::GridApp;
using test::Memory;

struct Window : GridApp {
    Window()
    {
        t.st.cfg.ScreenSize = QStringLiteral("None");
        w = new CsvMemWindow(t.app);
        w->Open();
        QApplication::processEvents();
    }
    ~Window() { delete w.data(); }
    template <class T>
    T* Find(const char* name)
    {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    void Trigger(const char* action)
    {
        w->Action(QString::fromLatin1(action))->trigger();
        QApplication::processEvents();
    }
    QPointer<CsvMemWindow> w;
};

TEST(CsvMemWindow, LoadsPaintsTheGridAndTheFilterBoxesWork)
{
    Window f;
    EXPECT_EQ(f.w->windowTitle(), " TARVIK - Memory Grid");
    EXPECT_TRUE(f.t.st.main.MemoryGridOpen);
    GridWidget* grid = f.w->Grid();
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "7.00000");
    EXPECT_EQ(grid->model()->headerData(12, Qt::Horizontal).toString(), "Description");
    EXPECT_EQ(f.w->Action("mnuGoTo")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(f.w->Action("mnuSwap")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_EQ(f.w->Action("mnuSaveFiltered")->text(), "Save &Filtered as a CSV file");

    f.W().cboModeFilter.caption = QStringLiteral("USB");
    f.Find<QCheckBox>("chkFilter_3")->click();
    EXPECT_TRUE(grid->isRowHidden(0));
    EXPECT_EQ(f.t.store.Get("TARVIK", "Settings", "Filter3"), "1");
    f.Trigger("mnuClearFilters");
    EXPECT_FALSE(grid->isRowHidden(0));
    EXPECT_FALSE(f.Find<QCheckBox>("chkFilter_3")->isChecked());
}

TEST(CsvMemWindow, TheEditPanelTakesTheFilterBarsPlaceAndWritesTheRow)
{
    Window f;
    auto* bar = f.Find<QFrame>("frmMainControl");
    auto* panel = f.Find<QFrame>("frmEdit");
    const int height = f.w->height();
    f.Trigger("mnuEdit");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(f.w->Grid()->isEnabled());
    EXPECT_FALSE(f.w->Action("mnuExit")->isEnabled());
    EXPECT_EQ(f.w->height(), height + panel->height() - bar->height());

    auto* rx = f.Find<QLineEdit>("txtFreqRX");
    rx->setFocus();
    rx->selectAll();
    QTest::keyClicks(rx, QStringLiteral("145.5"));
    QTest::keyClick(rx, Qt::Key_Return);
    EXPECT_EQ(rx->text(), "145.50000");
    EXPECT_EQ(f.Find<QLineEdit>("txtFreqTX")->text(), ".60000");
    f.Find<QPushButton>("cmdEditOK")->click();
    QApplication::processEvents();
    EXPECT_EQ(f.Grid().TextMatrix(1, colRxFreq), "145.50000");
    EXPECT_EQ(f.Grid().TextMatrix(1, colTxFreq), ".60000");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(f.w->Grid()->isEnabled());
    EXPECT_EQ(f.w->height(), height);
}

TEST(CsvMemWindow, CellsOfTheLastColumnsAreEditedInPlaceAndGoToAsksTheTick)
{
    Window f;
    GridWidget* grid = f.w->Grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, colScan));
    QApplication::processEvents();
    EXPECT_TRUE(f.Grid().editable);
    QTest::keyClicks(grid, QStringLiteral("n"));
    ASSERT_TRUE(grid->Editing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.Grid().TextMatrix(1, colScan), "N");

    f.t.st.form1.chkOnOff.value = 1;
    grid->setCurrentIndex(grid->model()->index(0, colMemory));
    f.Trigger("mnuGoTo");
    EXPECT_TRUE(f.t.st.tune.PendingTune);
    EXPECT_EQ(f.t.st.tune.TargetFreq, 700000);
    EXPECT_EQ(f.t.st.tune.TargetMode, "LSB");
}

// A window that shows exactly five rows, holding five with the last one current:
// after an insert, from the main window's "Add frequency to grid" (F4) or the
// grid's own commands, the current row is in view and the scroll range reaches
// the last row.
TEST(CsvMemWindow, AfterAnInsertTheCurrentRowIsInViewAndEveryRowCanBeReached)
{
    const struct {
        const char* insert;
        int current;  // the grid row current after it
    } cases[] = {{"F4", 6}, {"mnuInsertAbove", 6}, {"mnuMove", 1}};
    for (const auto& c : cases) {
        Window f;
        f.Rows({Memory("145.00000"), Memory("145.50000"), Memory("433.00000"), Memory("438.00000"),
                Memory("7.05000")});
        f.Grid().row = 5;
        f.Grid().col = colRxFreq;
        f.w->Paint();
        QApplication::processEvents();
        GridWidget* grid = f.w->Grid();
        const int rowHeight = grid->rowHeight(0);
        f.w->resize(f.w->width(), f.w->height() + 5 * rowHeight - grid->viewport()->height());
        QApplication::processEvents();
        ASSERT_EQ(grid->viewport()->height(), 5 * rowHeight) << c.insert;
        ASSERT_EQ(grid->verticalScrollBar()->maximum(), 0) << c.insert;

        const QString insert = QString::fromLatin1(c.insert);
        if (insert == QLatin1String("F4")) {
            f.t.st.form1.chkOnOff.value = 1;
            f.t.st.rig.FrequencyDisplayText = QStringLiteral("145.575.00");
            f.t.st.form1.txtVfoA.caption = f.t.st.rig.FrequencyDisplayText;
            f.t.st.form1.txtMode.caption = QStringLiteral("FM");
            mnuAddToGrid_Click(f.t.app);
        } else {
            // Move memory 5 to memory 1: a row goes in at the top, then the old one goes.
            f.t.prompter.inputAnswers = {QStringLiteral("1")};
            f.Trigger(c.insert);
        }
        // The window repaints changes made from outside its own procedures too.
        const int rows = insert == QLatin1String("mnuMove") ? 5 : 6;
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid->verticalHeader()->count() == rows; })) << c.insert;
        QApplication::processEvents();
        EXPECT_EQ(f.Grid().row, c.current) << c.insert;
        const QModelIndex current = grid->model()->index(c.current - 1, colRxFreq);
        EXPECT_EQ(grid->currentIndex(), current) << c.insert;
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(current))) << c.insert;
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        const QModelIndex last = grid->model()->index(rows - 1, colRxFreq);
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(last))) << c.insert;
    }
}

// Without a stored place the window opens centred over the main window; a
// stored place is kept, unless no screen would show any of it.
TEST(CsvMemWindow, OpensCentredOverTheMainWindowOrWhereItWasLeftButNeverOffEveryScreen)
{
    const struct {
        const char* what;
        const char* screenSize;
        int storedLeft;  // twips; -1: nothing stored
        QRect placed;    // empty: centred over the main window
    } cases[] = {
        {"design size", "None", -1, {}},
        {"design size, a place stored", "None", 1500, {}},
        {"nothing stored", "Small", -1, {}},
        {"stored on the screen", "Small", 1500, {100, 100, 600, 400}},
        {"stored past the right edge", "Small", 60000, {424, 100, 600, 400}},
    };
    for (const auto& c : cases) {
        GridApp g;
        g.t.st.cfg.ScreenSize = QString::fromLatin1(c.screenSize);
        g.t.st.screen.DesignWidthPx = 1024;
        g.t.st.screen.DesignHeightPx = 768;
        if (c.storedLeft >= 0) {
            g.t.store.Set("TARVIK", "Settings", "MemoryLeft", QString::number(c.storedLeft));
            g.t.store.Set("TARVIK", "Settings", "MemoryTop", "1500");
            g.t.store.Set("TARVIK", "Settings", "MemoryWidth", "9000");
            g.t.store.Set("TARVIK", "Settings", "MemoryHeight", "6000");
        }
        CsvMemWindow w(g.t.app);
        const QRect place = w.Shape().Geometry();
        if (c.placed.isEmpty())
            EXPECT_EQ(place.center(), g.t.up.form1.geometry.center()) << c.what;
        else
            EXPECT_EQ(place, c.placed) << c.what;
    }
}

TEST(CsvMemWindow, ClosingSavesTheGridAndThePlace)
{
    Window f;
    f.t.st.cfg.ScreenSize = QStringLiteral("Small");
    f.W().grdMemories.SetTextMatrix(1, colName, QStringLiteral("Kept"));
    f.Trigger("mnuExit");
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.w.isNull());
    EXPECT_FALSE(f.t.st.main.MemoryGridOpen);
    EXPECT_EQ(f.t.store.Get("TARVIK", "Settings", "MemoryWindowState"), "0");
    EXPECT_FALSE(f.t.store.Get("TARVIK", "Settings", "MemoryHeight").isEmpty());
    GridCtl loaded;
    ASSERT_TRUE(loaded.LoadGrid(f.Path("LastUsed.TVK")));
    EXPECT_EQ(loaded.TextMatrix(1, colName), "Kept");
}

// Closing ends an in-cell edit left open as Enter would: the typed text is in
// the saved grid, and a text the cell refuses leaves the cell as it was.
TEST(CsvMemWindow, ClosingWithAnInCellEditOpenSavesWhatTheCellAccepts)
{
    const struct {
        int col;
        const char* typed;
        const char* saved;
    } cases[] = {
        {colDescription, "Club, net", "Club  net"},
        {colScan, "n", "N"},
        {colScan, "x", "Y"},
    };
    for (const auto& c : cases) {
        Window f;
        GridWidget* grid = f.w->Grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, c.col));
        QApplication::processEvents();
        // The first key opens the editor, which takes the others.
        const QString typed = QString::fromLatin1(c.typed);
        QTest::keyClicks(grid, typed.left(1));
        ASSERT_TRUE(grid->Editing()) << c.typed;
        QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
        f.w->close();
        GridCtl loaded;
        ASSERT_TRUE(loaded.LoadGrid(f.Path("LastUsed.TVK"))) << c.typed;
        EXPECT_EQ(loaded.TextMatrix(1, c.col), QString::fromLatin1(c.saved)) << c.typed;
    }
}

TEST(CsvMemWindow, TheServicesLoadShowPlaceAndUnloadIt)
{
    GridApp g;
    AppServices up;
    up.Attach(g.t.app, nullptr);
    EXPECT_FALSE(up.MemoryGridLoaded());
    up.UnloadMemoryGrid();
    up.PlaceMemoryGrid(0, 0, 6000, 10000);
    ASSERT_TRUE(up.MemoryGridLoaded());
    EXPECT_FALSE(up.MemoryGrid()->isVisible());
    EXPECT_EQ(up.MemoryGrid()->Shape().Geometry().size(), QSize(10000 / 15, 6000 / 15));
    CsvMemWindow* first = up.MemoryGrid();
    up.ShowMemoryGrid();
    EXPECT_EQ(up.MemoryGrid(), first);
    EXPECT_TRUE(first->isVisible());
    up.UnloadMemoryGrid();
    EXPECT_FALSE(up.MemoryGridLoaded());
    EXPECT_TRUE(QFileInfo::exists(g.Path("LastUsed.TVK")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(up.MemoryGrid(), nullptr);
}

TEST(CsvMemWindow, TheGridScanReadsTheRowsTheFiltersShow)
{
    GridApp g;
    AppServices up;
    App app{g.t.st, g.t.pf, up};
    up.Attach(app, nullptr);
    up.ShowMemoryGrid();
    g.Rows({Memory("145.00000", "FM", "A"), Memory("433.00000", "FM", "B"),
            Memory("146.00000", "FM", "B", "N")});
    g.Grid().SetTextMatrix(2, colDecode, QStringLiteral("CTCSS Enc"));
    g.Grid().SetTextMatrix(2, colTone, QStringLiteral("88.5"));
    g.W().chkFilter[0].value = 1;
    g.W().cboShow[0].caption = QStringLiteral("B");
    frmCsvMem::ApplyGridFilters(app);
    ASSERT_TRUE(g.t.st.scan.GridHasScanMemories);
    EXPECT_EQ(up.MemoryGridRowCount(), 4);
    EXPECT_TRUE(up.MemoryGridRowHidden(1));
    ASSERT_TRUE(FirstGridScanMemory(app));
    EXPECT_EQ(g.t.st.tune.TargetFreq, 43300000);
    ASSERT_TRUE(NextGridScanMemory(app));
    EXPECT_EQ(g.t.st.tune.TargetFreq, 43300000);
    EXPECT_EQ(g.t.st.tune.TargetCTCSS, "8");
    EXPECT_EQ(g.t.st.tune.TargetEnc, "1");

    up.UnloadMemoryGrid();
    EXPECT_FALSE(g.t.st.scan.GridHasScanMemories);
    EXPECT_EQ(up.MemoryGridRowCount(), 0);
    EXPECT_EQ(up.MemoryGridCell(2, colRxFreq), "");
    EXPECT_TRUE(up.MemoryGridTones().isEmpty());
}

}  // namespace
}  // namespace tarvik
