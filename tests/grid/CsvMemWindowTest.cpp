/*
 * Drives the real grid window with keys, clicks, menu actions and the clipboard and compares the
 * widgets with the program state behind them. User input goes from a widget through the form's
 * procedures into that state, and the window then paints the state back, so the tests let Qt
 * handle its events before they look. Closing is checked down to the saved file, read back into a
 * separate grid. The later tests load the window through the program's services and follow grid
 * rows into the scan and on to a simulated radio. Loading, closing and printing can each be
 * entered again while one is still running, and several tests do just that.
 */
#include "app/AppServices.h"
#include "grid/CsvMemWindow.h"
#include "grid/GridFilters.h"
#include "grid/GridFixture.h"
#include "grid/GridGoTo.h"
#include "grid/MemoriesCsv.h"
#include "mainwindow/Form1Clock.h"
#include "mainwindow/Form1Launchers.h"
#include "mainwindow/PollTick.h"
#include "memories/ScanEngine.h"
#include "platform/qt/GridWidget.h"
#include "settings/CustomiseForms.h"
#include "support/Waits.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace tarvik {
namespace {

using test::GridApp;
using test::Memory;

// Opens a grid window over the fixture's state. The pointer turns null when the window deletes
// itself on closing, so the destructor works in both cases, and it runs before the base class
// takes down the state the window uses.
struct Window : GridApp {
    Window()
    {
        // With this value the window takes its design size and ignores a stored place, so the
        // tests start from the same geometry.
        t.st.cfg.ScreenSize = QStringLiteral("None");
        w = new CsvMemWindow(t.app);
        w->Open();
        QApplication::processEvents();
    }
    ~Window() { delete w.data(); }
    // Gives null when no child of that type has the name; the tests use the result without a
    // check, so a renamed widget ends the run.
    template <class T>
    T* Find(const char* name)
    {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    void Trigger(const char* action)
    {
        // Triggering a disabled action does nothing in Qt, so this follows the menu as the
        // operator would find it.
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
    // The model has no heading row: its row 0 is row 1 of the grid state. Most index calls in this
    // file are shifted by one for this reason.
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "7.00000");
    EXPECT_EQ(grid->model()->headerData(12, Qt::Horizontal).toString(), "Description");
    EXPECT_EQ(f.w->Action("mnuGoTo")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(f.w->Action("mnuSwap")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_EQ(f.w->Action("mnuSaveFiltered")->text(), "Save &Filtered as a CSV file");

    // The mode is put straight into the state; the click on the check box then runs the filter
    // that reads it and hides the LSB memory.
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
    // The height is taken before the panel opens, because the window has to grow by exactly the
    // difference between panel and bar and shrink back to this value.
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
    // Return completes the entry: 145.5 is written out with five decimals, and the transmit field
    // changes from the default .10000 to .60000 to suit the new frequency.
    QTest::keyClick(rx, Qt::Key_Return);
    EXPECT_EQ(rx->text(), "145.50000");
    EXPECT_EQ(f.Find<QLineEdit>("txtFreqTX")->text(), ".60000");
    f.Find<QPushButton>("cmdEditOK")->click();
    QApplication::processEvents();
    // The grid is looked at only after OK, the step that writes the panel's fields into the row.
    EXPECT_EQ(f.Grid().TextMatrix(1, colRxFreq), "145.50000");
    EXPECT_EQ(f.Grid().TextMatrix(1, colTxFreq), ".60000");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(f.w->Grid()->isEnabled());
    EXPECT_EQ(f.w->height(), height);
}

// Edit memory 2 of three; the row commands' keys then do nothing, a save
// leaves them off, and a row added from the main window does not move OK.
TEST(CsvMemWindow, WhileEditingTheRowCommandsAndTheirKeysDoNothing)
{
    Window f;
    f.Rows({Memory("145.00000"), Memory("145.50000"), Memory("146.00000")});
    f.w->Run([&] {
        frmCsvMem::RenumberGridRows(f.t.app);
        frmCsvMem::SetCurrentCell(f.t.app, 2, colRxFreq);
    });
    f.w->Grid()->setFocus();
    QTest::keyClick(f.w->Grid(), Qt::Key_E, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(f.Find<QFrame>("frmEdit")->isVisible());
    ASSERT_EQ(f.W().lblEditing.caption, "Editing memory 2");
    // The rows are kept as they were before the edit, so that the end of the test can show which
    // one changed and which only moved.
    const QList<QStringList> rows = {f.Grid().RowTexts(1), f.Grid().RowTexts(2), f.Grid().RowTexts(3)};

    // The keys are pressed together with Ctrl. The menu state and the key are tested separately
    // because a shortcut is a second way to the same command.
    const struct {
        const char* action;
        Qt::Key key;
    } commands[] = {{"mnuNewGrid", Qt::Key_N}, {"mnuAddCSV", Qt::Key_A},      {"mnuRenumber", Qt::Key_R},
                    {"mnuCopy", Qt::Key_C},    {"mnuInsertAbove", Qt::Key_I}, {"mnuMove", Qt::Key_M},
                    {"mnuSwap", Qt::Key_W},    {"mnuEdit", Qt::Key_E}};
    auto* scan = f.Find<QCheckBox>("chkScan");
    // The second round comes after a save. A save switches the menus off and on again, and it must
    // not switch the row commands on while the panel is still open.
    for (const bool saved : {false, true}) {
        for (const auto& c : commands) {
            EXPECT_FALSE(f.w->Action(QString::fromLatin1(c.action))->isEnabled()) << c.action << saved;
            scan->setFocus();
            QTest::keyClick(scan, c.key, Qt::ControlModifier);
            QApplication::processEvents();
        }
        // Had a key got through, a command would have asked for a memory number or changed the
        // count of four rows, which is the heading and three memories.
        EXPECT_TRUE(f.t.prompter.inputPrompts.isEmpty()) << saved;
        EXPECT_EQ(f.Grid().Rows(), 4) << saved;
        if (!saved) {
            EXPECT_TRUE(f.t.prompter.boxes.isEmpty());
            EXPECT_TRUE(f.t.files.calls.isEmpty());
            // Saving stays allowed during an edit. The single dialog call counted after the loop
            // belongs to this save, so Ctrl+A opened none in either round.
            f.t.files.answers = {f.Path("saved.csv")};
            QTest::keyClick(scan, Qt::Key_S, Qt::ControlModifier);
            QApplication::processEvents();
            EXPECT_EQ(f.t.prompter.Texts(), QStringList{"Save completed"});
        }
    }
    EXPECT_EQ(f.t.files.calls.size(), 1);
    EXPECT_TRUE(f.w->Action("mnuSaveCSV")->isEnabled());
    EXPECT_TRUE(f.w->Action("mnuPrint")->isEnabled());

    // F4 on the main window puts its channel first; the edited memory moves down with its row.
    test::AddFromMainWindow(f);
    // The edited memory is now in row 3 although the panel was opened on row 2. OK has to write to
    // the memory and not to the row number it remembered.
    auto* name = f.Find<QLineEdit>("txtName");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("NEW"));
    f.Find<QPushButton>("cmdEditOK")->click();
    QApplication::processEvents();
    // The panel named the memory it wrote.
    EXPECT_EQ(f.Find<QLabel>("lblEditing")->text(), "Editing memory 3");
    // The memory's own number and the typed name are the two fields that may differ from the kept
    // texts.
    QStringList edited = rows[1];
    edited[colMemory] = QStringLiteral("3");
    edited[colName] = QStringLiteral("NEW");
    EXPECT_EQ(f.Grid().RowTexts(3), edited);
    // The neighbours are compared from the second column on, since their numbers changed when the
    // new row went in at the top.
    EXPECT_EQ(f.Grid().RowTexts(2).mid(1), rows[0].mid(1));
    EXPECT_EQ(f.Grid().RowTexts(4).mid(1), rows[2].mid(1));
    EXPECT_EQ(f.Grid().TextMatrix(1, colRxFreq), "7.05000");
    for (const auto& c : commands)
        EXPECT_TRUE(f.w->Action(QString::fromLatin1(c.action))->isEnabled()) << c.action;
}

TEST(CsvMemWindow, CellsOfTheLastColumnsAreEditedInPlaceAndGoToAsksTheTick)
{
    Window f;
    GridWidget* grid = f.w->Grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, colScan));
    QApplication::processEvents();
    EXPECT_TRUE(f.Grid().editable);
    // The key itself opens the editor in the cell and becomes its first character, so no separate
    // step starts the edit. Leaving with Return turns n into N.
    QTest::keyClicks(grid, QStringLiteral("n"));
    ASSERT_TRUE(grid->Editing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.Grid().TextMatrix(1, colScan), "N");

    // The radio has to count as switched on before GoTo is chosen. GoTo then only leaves a request
    // for the tick to carry out.
    f.t.st.form1.chkOnOff.value = 1;
    grid->setCurrentIndex(grid->model()->index(0, colMemory));
    f.Trigger("mnuGoTo");
    EXPECT_TRUE(f.t.st.tune.PendingTune);
    // Target frequencies are whole numbers in units of 10 Hz, so 7.00000 MHz is 700000.
    EXPECT_EQ(f.t.st.tune.TargetFreq, 700000);
    EXPECT_EQ(f.t.st.tune.TargetMode, "LSB");
}

// Two lines pasted into the edit panel's name and description and into a grid
// cell become one line each, so Save All writes one record a memory and the
// file reads back whole.
TEST(CsvMemWindow, PastedLineBreaksBecomeBlanksAndSaveAllWritesOneRecordAMemory)
{
    Window f;
    f.Rows({Memory("145.00000"), Memory("145.50000")});
    f.w->Run([&] {
        frmCsvMem::RenumberGridRows(f.t.app);
        frmCsvMem::SetCurrentCell(f.t.app, 1, colRxFreq);
    });
    auto paste = [](QWidget* into, const QString& text) {
        // The text goes through the clipboard and Ctrl+V because typed keys could not bring a line
        // break into a single-line field.
        QApplication::clipboard()->setText(text);
        into->setFocus();
        QTest::keyClick(into, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    };
    f.Trigger("mnuEdit");
    auto* name = f.Find<QLineEdit>("txtName");
    auto* description = f.Find<QLineEdit>("txtDescription");
    paste(name, QStringLiteral("Rp\r\n1"));
    // The field still holds the break at this point, which shows that the cleaning happens when OK
    // writes the row and not when the text is pasted.
    ASSERT_EQ(name->text(), "Rp\r\n1");
    paste(description, QStringLiteral("Club\r\nnet"));
    ASSERT_EQ(description->text(), "Club\r\nnet");
    f.Find<QPushButton>("cmdEditOK")->click();
    QApplication::processEvents();
    // Each character of the break becomes a blank, so a carriage return with a line feed leaves
    // two.
    EXPECT_EQ(f.Grid().TextMatrix(1, colName), "Rp  1");
    EXPECT_EQ(f.Grid().TextMatrix(1, colDescription), "Club  net");

    GridWidget* grid = f.w->Grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, colDescription));
    QApplication::processEvents();
    // The first key opens the editor, and the paste has to go to that editor, which has the focus
    // by then, and not to the grid.
    QTest::keyClicks(grid, QStringLiteral("a"));
    ASSERT_TRUE(grid->Editing());
    paste(QApplication::focusWidget(), QStringLiteral("b\r\nc\nd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // The break of two characters gives two blanks and the single line feed gives one, after the a
    // typed first.
    EXPECT_EQ(f.Grid().TextMatrix(2, colDescription), "ab  c d");

    f.t.files.answers = {f.Path("pasted.csv")};
    f.Trigger("mnuSaveCSV");
    EXPECT_EQ(f.t.prompter.Texts(), QStringList{"Save completed"});
    const QByteArray saved = f.Read(QStringLiteral("pasted.csv"));
    // The heading and two memories make three lines; a break that got through would add another.
    EXPECT_EQ(CsvLines(saved).size(), 3);
    const CsvImport in = ReadMemoriesCsv(f.t.app, saved, CsvImportRules());
    ASSERT_EQ(in.outcome, CsvImport::Outcome::Read);
    ASSERT_EQ(in.records.size(), 2);
    // Reading back gives no memory number, and the name is filled up to 8 characters, so "Rp  1"
    // comes back with three blanks behind it.
    EXPECT_EQ(in.records[0].Texts(), QStringList({"", "145.00000", "FM", "Simplex", ".60000", "", "", "",
                                                  "Freq", "Rp  1   ", "Y", "0", "Club  net"}));
    EXPECT_EQ(in.records[1][colDescription], "ab  c d");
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
        // The last memory is made current because a row added above it pushes it just below the
        // visible part.
        f.Grid().row = 5;
        f.Grid().col = colRxFreq;
        f.w->Paint();
        QApplication::processEvents();
        GridWidget* grid = f.w->Grid();
        const int rowHeight = grid->rowHeight(0);
        // The window changes by the difference between five row heights and the height now shown,
        // so the rows fill the view exactly. The two checks that follow make sure of this, since
        // with room to spare the test would prove nothing.
        f.w->resize(f.w->width(), f.w->height() + 5 * rowHeight - grid->viewport()->height());
        QApplication::processEvents();
        ASSERT_EQ(grid->viewport()->height(), 5 * rowHeight) << c.insert;
        ASSERT_EQ(grid->verticalScrollBar()->maximum(), 0) << c.insert;

        const QString insert = QString::fromLatin1(c.insert);
        if (insert == QLatin1String("F4")) {
            // F4 takes its memory from the main window, so the radio has to count as on and a
            // frequency and mode have to be shown there.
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
        // The count in the header shows that the view itself has taken in the change. Waiting is
        // needed because F4 runs outside the window, which repaints a little later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid->verticalHeader()->count() == rows; }, test::kEventMs))
            << c.insert;
        QApplication::processEvents();
        EXPECT_EQ(f.Grid().row, c.current) << c.insert;
        const QModelIndex current = grid->model()->index(c.current - 1, colRxFreq);
        EXPECT_EQ(grid->currentIndex(), current) << c.insert;
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(current))) << c.insert;
        // With the scroll bar at its end the last row must lie wholly in view. A range still
        // counted for five rows would stop one row short.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        const QModelIndex last = grid->model()->index(rows - 1, colRxFreq);
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(last))) << c.insert;
    }
}

// Without a stored place the window opens centred over the main window; a
// stored place is kept, unless no screen would show any of it.
TEST(CsvMemWindow, OpensCentredOverTheMainWindowOrWhereItWasLeftButNeverOffEveryScreen)
{
    // Stored places are in twips, 15 to a pixel: 1500 is 100 pixels, 9000 is 600 and 6000 is 400.
    // A left edge of 60000 would be at pixel 4000, so on a screen 1024 wide the window is brought
    // back to 1024 - 600 = 424.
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
        // In the other cases no place is stored at all, which differs from storing zeros: zeros
        // would be a place in the corner.
        if (c.storedLeft >= 0) {
            g.t.store.Set("TARVIK", "Settings", "MemoryLeft", QString::number(c.storedLeft));
            g.t.store.Set("TARVIK", "Settings", "MemoryTop", "1500");
            g.t.store.Set("TARVIK", "Settings", "MemoryWidth", "9000");
            g.t.store.Set("TARVIK", "Settings", "MemoryHeight", "6000");
        }
        CsvMemWindow w(g.t.app);
        // The window is only constructed, not opened, so this is the place worked out for it
        // before anything is shown.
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
    // The size is changed after opening because under "None" a stored place is not used.
    f.t.st.cfg.ScreenSize = QStringLiteral("Small");
    f.W().grdMemories.SetTextMatrix(1, colName, QStringLiteral("Kept"));
    f.Trigger("mnuExit");
    QApplication::processEvents();
    // Handling the ordinary events does not carry out a delayed deletion, so it is asked for by
    // name; without it the pointer would not be null yet.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.w.isNull());
    EXPECT_FALSE(f.t.st.main.MemoryGridOpen);
    EXPECT_EQ(f.t.store.Get("TARVIK", "Settings", "MemoryWindowState"), "0");
    EXPECT_FALSE(f.t.store.Get("TARVIK", "Settings", "MemoryHeight").isEmpty());
    // A separate grid reads the file, so the check does not depend on what is left in the
    // program's state.
    GridCtl loaded;
    ASSERT_TRUE(loaded.LoadGrid(f.Path("LastUsed.TVK")));
    EXPECT_EQ(loaded.TextMatrix(1, colName), "Kept");
}

// The print that waits for its server runs inside the window's own handler:
// a close put in meanwhile, by the close box or by Exit, comes once it is done.
TEST(CsvMemWindow, AClosePutInWhileThePrintWaitsComesOnceItIsDone)
{
    // The close box and the Exit menu reach the close by different ways, and both have to wait for
    // the print.
    for (const bool closeBox : {true, false}) {
        const char* how = closeBox ? "close box" : "Exit";
        Window f;
        f.t.printer.waitPasses = 6;
        bool loadedMeanwhile = false;
        // The close arrives in the second of six passes. The events and delayed deletions are
        // handled inside the hook as well, which gives the window every chance to disappear too
        // early.
        f.t.pump.AtPass(2, [&] {
            if (closeBox)
                f.w->close();
            else
                f.w->Action(QStringLiteral("mnuExit"))->trigger();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // All three must hold during the wait: the window exists, is visible and still counts
            // as open. A window deleted here would leave the running print handler without its
            // object.
            loadedMeanwhile = !f.w.isNull() && f.w->isVisible() && f.t.st.main.MemoryGridOpen;
        });
        f.Trigger("mnuPrint");
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(loadedMeanwhile) << how;
        EXPECT_EQ(f.t.printer.waits, 6) << how;
        EXPECT_EQ(f.t.printer.documents.size(), 1) << how;
        EXPECT_TRUE(f.w.isNull()) << how;
        EXPECT_FALSE(f.t.st.main.MemoryGridOpen) << how;
        // The delayed close does the full unload, so the grid file has been written as well.
        EXPECT_TRUE(QFileInfo::exists(f.Path("LastUsed.TVK"))) << how;
    }
}

// Print chosen inside a poll tick's pauses starts from the window once the tick
// has ended; the window tries it again every kPrintRetryMs.
TEST(CsvMemWindow, APrintPutOffByATickStartsOnceTheTickHasEnded)
{
    // The value must agree with the window's own retry time, since the waits below are counted in
    // it.
    constexpr int kPrintRetryMs = 20;
    Window f;
    f.t.st.req.InTick = true;
    f.Trigger("mnuPrint");
    // Three retry times pass while the tick is still marked as running, so the window has had
    // several chances to start the print too early.
    EXPECT_TRUE(test::RunIntervals(kPrintRetryMs, 3));
    EXPECT_TRUE(f.t.printer.documents.isEmpty());
    EXPECT_TRUE(f.W().PrintWanted);
    f.t.st.req.InTick = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.t.printer.documents.size() == 1; }, test::kEventMs));
    EXPECT_FALSE(f.W().PrintWanted);
    // Three more retry times show that the wish was used up and no further copy follows.
    EXPECT_TRUE(test::RunIntervals(kPrintRetryMs, 3));
    EXPECT_EQ(f.t.printer.documents.size(), 1) << "printed once";
}

// Closing ends an in-cell edit left open as Enter would: the typed text is in
// the saved grid, and a text the cell refuses leaves the cell as it was.
TEST(CsvMemWindow, ClosingWithAnInCellEditOpenSavesWhatTheCellAccepts)
{
    // The comma turns into a blank because it separates the fields of a CSV record, n is made a
    // capital, and x is neither Y nor N, so the cell keeps the Y it had.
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
        // No Return is sent: the close itself has to finish the edit before the grid is written.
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
    // Unloading when no window exists must do nothing.
    up.UnloadMemoryGrid();
    // Placing loads the window but leaves it hidden. The sizes come height first and in twips, so
    // the window is 666 pixels wide and 400 high.
    up.PlaceMemoryGrid(0, 0, 6000, 10000);
    ASSERT_TRUE(up.MemoryGridLoaded());
    EXPECT_FALSE(up.MemoryGrid()->isVisible());
    EXPECT_EQ(up.MemoryGrid()->Shape().Geometry().size(), QSize(10000 / 15, 6000 / 15));
    CsvMemWindow* first = up.MemoryGrid();
    // Showing must use the window that placing made; a second one would work on the same grid
    // state.
    up.ShowMemoryGrid();
    EXPECT_EQ(up.MemoryGrid(), first);
    EXPECT_TRUE(first->isVisible());
    up.UnloadMemoryGrid();
    EXPECT_FALSE(up.MemoryGridLoaded());
    EXPECT_TRUE(QFileInfo::exists(g.Path("LastUsed.TVK")));
    // The services report the grid as not loaded at once, while the window object goes with the
    // delayed deletion, so the pointer is checked after this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(up.MemoryGrid(), nullptr);
}

// The Lo/Hi filter meets a memory without a frequency while the window loads,
// which shows a box; a clock tick and a click on the grid button inside that
// box load no second window, however the first load began.
TEST(CsvMemWindow, NothingInsideABoxOfTheLoadLoadsItAgain)
{
    const struct {
        const char* what;
        void (*start)(App&);
    } starts[] = {{"the clock", tmrClock_Timer}, {"the grid button", cmdCsvMem_Click}};
    for (const auto& c : starts) {
        GridApp g;
        g.Load();
        // A first load and unload only serve to leave a grid file whose second memory has no
        // frequency.
        g.Rows({Memory("145.00000"), Memory("")});
        frmCsvMem::Form_Unload(g.t.app);
        // These settings are stored after that unload, so the filter meets the blank frequency
        // during the load under test and not before.
        g.t.store.Set("TARVIK", "Settings", "Filter4", "1");
        g.t.store.Set("TARVIK", "Settings", "FreqLo", "144.000");
        g.t.store.Set("TARVIK", "Settings", "FreqHi", "146.000");
        g.t.st.cfg.AutoMemoryGrid = true;
        AppServices up;
        App app{g.t.st, g.t.pf, up};
        up.Attach(app, nullptr);
        int listedAtBox = -1;
        // While the box is open, both ways of loading are tried from inside the first load. Had
        // either got through, the same memory would bring up another box.
        g.t.prompter.WhileOpen = [&](const test::MsgBoxCall&) {
            // The load's own steps are done by the time its box is shown.
            listedAtBox = static_cast<int>(g.W().cboMode.items.size());
            tmrClock_Timer(app);
            cmdCsvMem_Click(app);
        };
        c.start(app);
        // The hook refers to app and listedAtBox, which are destroyed before the fixture, so it is
        // taken out once the load is over.
        g.t.prompter.WhileOpen = nullptr;
        EXPECT_EQ(g.t.prompter.Texts(), QStringList{"Not a numeric number"}) << c.what;
        EXPECT_EQ(listedAtBox, 21) << c.what;
        // The windows are counted among Qt's top-level widgets, because the services know of one
        // window and a second would not show there.
        int windows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows += w->objectName() == QLatin1String("frmCsvMem") ? 1 : 0;
        EXPECT_EQ(windows, 1) << c.what;
        ASSERT_TRUE(up.MemoryGridLoaded()) << c.what;
        EXPECT_TRUE(up.MemoryGrid()->isVisible()) << c.what;
        // The wish for a grid at the start is used up by the load, so later clock ticks do not
        // open the window again.
        EXPECT_FALSE(g.t.st.cfg.AutoMemoryGrid) << c.what;
        EXPECT_EQ(g.Shown(), QList<int>{1}) << c.what;
    }
}

TEST(CsvMemWindow, TheGridScanReadsTheRowsTheFiltersShow)
{
    GridApp g;
    AppServices up;
    App app{g.t.st, g.t.pf, up};
    up.Attach(app, nullptr);
    up.ShowMemoryGrid();
    // One memory of the three is left to scan: the first is hidden by the group filter and the
    // third has scan N.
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
    // With a single memory to scan, the next one is the same again: the search goes round past the
    // end instead of failing.
    ASSERT_TRUE(NextGridScanMemory(app));
    EXPECT_EQ(g.t.st.tune.TargetFreq, 43300000);
    // The scan hands on "8" and "1" in place of the texts 88.5 and CTCSS Enc that stand in the
    // cells.
    EXPECT_EQ(g.t.st.tune.TargetCTCSS, "8");
    EXPECT_EQ(g.t.st.tune.TargetEnc, "1");

    // After the unload the questions are still answered, with no rows, an empty text and no memory
    // found, so the scan needs no check of its own for a missing window.
    up.UnloadMemoryGrid();
    EXPECT_FALSE(g.t.st.scan.GridHasScanMemories);
    EXPECT_EQ(up.MemoryGridRowCount(), 0);
    EXPECT_EQ(up.MemoryGridCell(2, colRxFreq), "");
    EXPECT_FALSE(FirstGridScanMemory(app));
}

// The grid window loaded under an FT-847, then the model changed to the FT-817
// that is connected: a simulated one.
struct ModelChanged : test::SimRig {
    ModelChanged() : SimRig(RigModelId::FT817)
    {
        // The home folder must be set before the grid is shown, since the load looks for its file
        // there.
        st.cfg.HomeDir = dir.path();
        st.cfg.ScreenSize = QStringLiteral("None");
        st.rig.RigType = QStringLiteral("FT847");
        up.Attach(app2, nullptr);
        up.ShowMemoryGrid();
        // The model changes while the window is already loaded, so the tone list has to be filled
        // again by CustomiseForms and not by another load.
        st.rig.RigType = QStringLiteral("FT817");
        CustomiseForms(app2);
        // The radio's tone is off and it is in FM already.
        st.tune.LastToneKey = QStringLiteral("000");
        st.tune.LastModeSent = QStringLiteral("FM");
        sim->mode = 0x08;
        st.tune.LastShiftSent = QStringLiteral("0");
    }
    // Replaces the grid with one simplex memory at 145.50000 whose tone the caller chooses.
    // Applying the filters afterwards is what tells the scan that there is a memory to use.
    void Row(const QString& tone)
    {
        GridCtl& g = st.csvMem.grdMemories;
        g.SetRows(2);
        const QStringList row{"1",  "145.50000", "FM",  "Simplex", "",  "", "CTCSS Enc",
                              tone, "Freq",      "Rpt", "Y",       "0", ""};
        for (int c = 0; c < kMemoryColumns; ++c)
            g.SetTextMatrix(1, c, row[c]);
        frmCsvMem::ApplyGridFilters(app2);
    }
    // The order matters: app2 holds a reference to up and so comes after it, and the folder comes
    // first so that it is removed last.
    QTemporaryDir dir;
    AppServices up;
    App app2{st, t.pf, up};
};

TEST(CsvMemWindow, GridTonesAreLookedUpInTheListOfTheModelChosenNow)
{
    ModelChanged r;
    Ctl& box = r.st.csvMem.cboCTCSS;
    EXPECT_EQ(box.items.size(), 50);
    // The same position means a different tone in each list: 26 is 159.8 among the 50 and 162.2
    // among the 39. A position looked up in the old list would set the wrong tone.
    EXPECT_EQ(box.items.value(26), "159.8");
    // Back to the FT-847: the window shows its 39 tones, and the tone in the box stays.
    box.caption = QStringLiteral("162.2");
    r.st.rig.RigType = QStringLiteral("FT847");
    CustomiseForms(r.app2);
    EXPECT_EQ(box.items.size(), 39);
    EXPECT_EQ(box.caption, "162.2");
    EXPECT_EQ(box.listIndex, 26);
    // The combo box itself is checked too, because the state could be right while the window still
    // showed the former list.
    auto* widget = r.up.MemoryGrid()->findChild<QComboBox*>(QStringLiteral("cboCTCSS"));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->count(), 39);
    EXPECT_EQ(widget->currentText(), "162.2");

    // Lines beginning with < are the radio's answers. The digits of the value can be read in the
    // command: 16 22 for the tone 162.2 and, in the next list, 14 55 00 00 for 145.50000.
    const QStringList tone = {"16 22 00 00 0B", "< 00", "4A 22 00 00 0A", "< 00"};
    const QStringList tuned = {"14 55 00 00 01", "< 00"};
    // GoTo sends the shift again.
    const QStringList simplex = {"89 00 00 00 09", "< 00"};
    const QStringList readBack = {"00 00 00 00 03", "< 14 55 00 00 08"};
    // The scan's status read and stop-on check, or GoTo's status poll.
    const QStringList scanned = {"00 00 00 00 F7", "< FF", "00 00 00 00 E7", "< 80"};
    const QStringList polled = readBack + scanned;
    // 88.0 is not in the tone list. No tone command is expected for it, but the memory is tuned
    // all the same and no message appears.
    const struct {
        const char* how;
        const char* tone;
        QStringList wire;  // of the tick that tunes the row
    } cases[] = {
        {"scan", "162.2", tone + tuned + readBack + scanned},
        {"scan", "88.0", tuned + readBack + scanned},
        {"GoTo", "162.2", tone + tuned + simplex + readBack + polled},
        {"GoTo", "88.0", tuned + simplex + readBack + polled},
    };
    for (const auto& c : cases) {
        // A new radio for each case, since a tone or frequency already sent would change what the
        // next tick has to send.
        ModelChanged m;
        m.Row(QString::fromLatin1(c.tone));
        if (QLatin1String(c.how) == QLatin1String("scan")) {
            cmdScanMemOrBank_Click(m.app2);
            cmdScanMemOrBank_Click(m.app2);
            m.st.cfg.ScanSpeed = 1;  // the start tick makes no step
            cmdStartStopScan_Click(m.app2);
            ASSERT_TRUE(m.st.req.Scanning) << c.how << " " << c.tone;
        } else {
            frmCsvMem::SetCurrentCell(m.app2, 1, 0);
            frmCsvMem::mnuGoTo_Click(m.app2);
        }
        // Traffic from the setup is dropped, so the comparison covers the one tick that tunes the
        // memory.
        m.ClearWire();
        tmrPollInterval_Timer(m.app2);
        EXPECT_EQ(m.Wire(), c.wire) << c.how << " " << c.tone;
        // The radio's own frequency confirms the result apart from the bytes, again in units of 10
        // Hz.
        EXPECT_EQ(m.sim->freq, 14550000) << c.how << " " << c.tone;
        EXPECT_TRUE(m.t.prompter.boxes.isEmpty()) << c.how << " " << c.tone;
    }
}

}  // namespace
}  // namespace tarvik
