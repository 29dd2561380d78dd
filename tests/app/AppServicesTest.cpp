/*
 * Drives AppServices through a close, a reconnect, a change of model and the converter, checking
 * the shared state, the recorded store writes and the real message-list window. Each test builds
 * TestApp, then AppServices, then App from both, and calls Attach before anything else uses the
 * services. The window tests queue zero-delay timers before a blocking call such as exec, so their
 * checks run inside the modal loop and must close the dialog to let the test go on. ListBlocked
 * follows the toolkit's block events, while MessageListWindow and ListText read the list from
 * outside.
 */
#include "app/AppServices.h"
#include "mainwindow/Form1Life.h"
#include "mainwindow/MessageList.h"
#include "support/TestApp.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace tarvik {
namespace {

TEST(AppServices, ClosingWhileScanningStopsTheScanAsItsStopButtonDoes)
{
    test::TestApp t;
    AppServices up;
    App app{t.st, t.pf, up};
    up.Attach(app, nullptr);
    // A paused scan has both flags set, the button on Resume and the range list locked; the close
    // must undo all of it.
    t.st.req.Scanning = true;
    t.st.scan.ScanPaused = true;
    t.st.form1.cmdStartStopScan.caption = QStringLiteral("Resume");
    t.st.form1.cboScanRange.enabled = false;
    // The slot number ends up in the key: entry 19 is expected in the store as Scan0Desc19.
    t.st.scan.ScanRangeDesc[19] = QStringLiteral("2m rpt");
    EXPECT_TRUE(RequestClose(app));
    EXPECT_TRUE(t.st.app.ShutDown);
    EXPECT_FALSE(t.st.req.Scanning || t.st.scan.ScanPaused);
    EXPECT_EQ(t.st.form1.cmdStartStopScan.caption, QStringLiteral("Start"));
    EXPECT_TRUE(t.st.form1.cboScanRange.enabled);
    EXPECT_TRUE(t.store.writes.contains(QStringLiteral("TARVIK/Scanner/Scan0Desc19=2m rpt")));
}

// The settings dialog's connect calls reach the main window's connect procedures.
TEST(AppServices, TheSettingsDialogsConnectCallsRunTheConnectProcedures)
{
    test::TestApp t;
    AppServices up;
    App app{t.st, t.pf, up};
    up.Attach(app, nullptr);
    t.ports.usable = {3};
    up.OpenCommPorts(3, QStringLiteral("9600,N,8,2"));
    EXPECT_TRUE(t.cat.open);
    EXPECT_EQ(t.cat.portNumber, 3);
    EXPECT_EQ(t.cat.settings, QStringLiteral("9600,N,8,2"));

    // Marks that a change of model resets, so that a call with the same model can be told from a
    // real change.
    t.st.rig.RigType = QStringLiteral("FT817");
    t.st.form1.lblTX.back = Colours::Red;
    t.st.req.PendingGoTo = true;
    up.SetRigType(QStringLiteral("FT817"));  // the same model: nothing is dropped
    EXPECT_TRUE(t.st.req.PendingGoTo);
    up.SetRigType(QStringLiteral("FT450"));
    EXPECT_EQ(t.st.rig.RigType, QStringLiteral("FT450"));
    EXPECT_EQ(t.st.form1.lblTX.back, Colours::White);
    EXPECT_FALSE(t.st.req.PendingGoTo);
}

// Whether a modal window keeps the operator from the message list, as the
// toolkit tells the window.
struct ListBlocked : QObject {
    // A filter on the application sees the events of every object, so it also catches a list
    // window created later.
    ListBlocked() { qApp->installEventFilter(this); }
    ~ListBlocked() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o->isWidgetType() && o->objectName() == QStringLiteral("frmErrorList")) {
            if (e->type() == QEvent::WindowBlocked)
                blocked = true;
            else if (e->type() == QEvent::WindowUnblocked)
                blocked = false;
        }
        // The event is passed on, so watching changes nothing in how the window behaves.
        return false;
    }
    bool blocked = false;
};

QWidget* MessageListWindow()
{
    // The tests hold no pointer to the list, so it is looked up by name; the result is null while
    // no such window exists.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmErrorList"))
            return w;
    return nullptr;
}

// The list looks after the modal windows over it at every turn of its painter.
constexpr int kListPaintMs = 50;

QString ListText(QWidget* list)
{
    // The editor gives its text back with plain \n between lines, so a single message "one" reads
    // as "one\n".
    return list->findChild<QPlainTextEdit*>(QStringLiteral("txtErrors"))->toPlainText();
}

TEST(AppServices, AMessageAddedUnderAModalWindowShowsTheListBesideItAndUsable)
{
    test::TestApp t;
    AppServices up;
    App app{t.st, t.pf, up};
    up.Attach(app, nullptr);
    ListBlocked list;
    QDialog first;
    first.setGeometry(10, 100, 200, 120);
    QPoint placed;
    // Fires once first.exec() below runs its event loop, when the dialog is already modal.
    QTimer::singleShot(0, &first, [&] {
        AddMessage(app, QStringLiteral("one"));
        QWidget* w = MessageListWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        placed = w->frameGeometry().topLeft();
        // QRect's right() is the last column inside: for x 10 and width 200 it is 209, so the list
        // starts at 210 when the dialog has no frame.
        EXPECT_EQ(placed, QPoint(first.frameGeometry().right() + 1, first.frameGeometry().top()));
        EXPECT_EQ(ListText(w), QStringLiteral("one\n"));
        EXPECT_FALSE(list.blocked);
        // A second message leaves it where it is.
        AddMessage(app, QStringLiteral("two"));
        EXPECT_EQ(w->frameGeometry().topLeft(), placed);
        EXPECT_EQ(ListText(w), QStringLiteral("one\ntwo\n"));

        // A box over that window takes the list while it is open, then gives it back.
        QDialog box;
        // Far below the first dialog, so the list's position tells which of the two it stands
        // beside.
        box.setGeometry(10, 500, 200, 120);
        QTimer::singleShot(0, &box, [&] {
            // Blocked by the box just opened; only the next message brings the list over to it.
            EXPECT_TRUE(list.blocked);
            AddMessage(app, QStringLiteral("three"));
            EXPECT_EQ(w->frameGeometry().topLeft(),
                      QPoint(box.frameGeometry().right() + 1, box.frameGeometry().top()));
            EXPECT_FALSE(list.blocked);
            box.accept();
        });
        box.exec();
        // The list goes back on a later turn of its painter, not as the box closes, so the
        // position is waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry().topLeft() == placed; }, test::kEventMs))
            << w->frameGeometry().x() << "," << w->frameGeometry().y();
        EXPECT_FALSE(list.blocked);
        first.accept();
    });
    first.exec();
    ASSERT_NE(MessageListWindow(), nullptr);

    // A modal window under which no message comes keeps the list as any other window.
    QDialog second;
    second.setGeometry(300, 400, 200, 120);
    QTimer::singleShot(0, &second, [&] {
        // Gives the painter three turns in which it could move the list; a check made at once
        // would prove nothing.
        EXPECT_TRUE(test::RunIntervals(kListPaintMs, 3));
        EXPECT_TRUE(list.blocked);
        EXPECT_EQ(MessageListWindow()->frameGeometry().topLeft(), placed);
        second.accept();
    });
    second.exec();
}

TEST(AppServices, TheConverterHasItsMessageListBesideItAndUsable)
{
    test::TestApp t;
    QTemporaryDir dir;
    t.st.cfg.HomeDir = dir.path();
    t.st.rig.RigType = QStringLiteral("FT817");
    const QString path = QDir(dir.path()).filePath(QStringLiteral("MINE.71"));
    {
        // The only record has "bad" for its frequency, so it is reported as record 1 and nothing
        // is loaded. The block closes the file, which writes it out before the converter reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("MEMORY\r\n009\tbad\r\nCALL\r\n");
    }
    AppServices up;
    App app{t.st, t.pf, up};
    up.Attach(app, nullptr);
    ListBlocked list;
    AddMessage(app, QStringLiteral("Messages from the Convert routine"));
    QWidget* w = MessageListWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    QString opened;
    // The answer must be waiting before the click on cmdLoadFile asks for a file.
    t.files.answers.push_back(path);
    // Runs once the converter has shown and taken the list beside it.
    QTimer::singleShot(0, [&] {
        // The second timer is queued from inside the first, which puts the checks behind events
        // already waiting.
        QTimer::singleShot(0, [&] {
            QWidget* converter = QApplication::activeModalWidget();
            ASSERT_NE(converter, nullptr);
            opened = converter->objectName();
            EXPECT_FALSE(list.blocked);
            EXPECT_FALSE(w->frameGeometry().intersects(converter->frameGeometry()));
            QTest::mouseClick(converter->findChild<QPushButton*>(QStringLiteral("cmdLoadFile")),
                              Qt::LeftButton);
            EXPECT_EQ(ListText(w),
                      QStringLiteral("Messages from the Convert routine\n"
                                     "Record  1. RX frequency of 'bad' is invalid - record not loaded\n"));
            EXPECT_FALSE(list.blocked);
            QTest::mouseClick(converter->findChild<QPushButton*>(QStringLiteral("cmdExit")), Qt::LeftButton);
        });
    });
    // Blocks until the click on cmdExit above closes the converter.
    up.ShowConverter();
    EXPECT_EQ(opened, QStringLiteral("frmConvert"));
    EXPECT_TRUE(test::RunIntervals(kListPaintMs, 3));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(list.blocked);
    // That no record was left is told in a box, while the reason for the bad record goes to the
    // list.
    EXPECT_EQ(t.prompter.Texts(), QStringList("No memory records found - please try another file"));
}

}  // namespace
}  // namespace tarvik
