/*
 * Checks the list of program messages from its text up to its real window. AddMessage appends a
 * line to the shared MessageLog and, while the list is closed, first discards the old text and
 * asks for the window. Tests that put text into the log themselves therefore call
 * frmErrorList_Load first, or the next message would wipe it. The later tests cover the layout
 * arithmetic, the place beside a modal window, and which window the list belongs to as it is
 * shown, closed and reopened.
 */
#include "mainwindow/MessageList.h"
#include "mainwindow/MessageListWindow.h"
#include "support/TestApp.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace tarvik {
namespace {

using test::TestApp;

// The version comes from the build's own macros, so a new version number does not break the
// comparison. The note ends in one line break of its own.
const QString kNote = QStringLiteral("Copied to Clipboard 19/12/2026 08:05:09 TARVIK V%1.%2.%3\r\n")
                          .arg(TARVIK_VERSION_MAJOR)
                          .arg(TARVIK_VERSION_MINOR)
                          .arg(TARVIK_VERSION_PATCH);

struct MessageList : ::testing::Test {
    MessageList()
    {
        // The default locale belongs to the whole process and is fixed here so that the date and
        // time in the note do not depend on the machine. The destructor puts the system's locale
        // back for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        t.clock.now = 0;  // local time 08:05:09
    }
    ~MessageList() override { QLocale::setDefault(QLocale::system()); }
    TestApp t;
};

TEST_F(MessageList, TheFirstMessageOpensTheWindowWithThatMessageAlone)
{
    // Text from an earlier showing, which the first message must replace and not extend.
    t.st.main.MessageLog = QStringLiteral("left from before\r\n");
    AddMessage(t.app, QStringLiteral("FT450 did not answer"));
    AddMessage(t.app, QStringLiteral("two\r\nlines"));
    EXPECT_EQ(t.st.main.MessageLog, QStringLiteral("FT450 did not answer\r\ntwo\r\nlines\r\n"));
    EXPECT_EQ(t.up.calls, QStringList{QStringLiteral("ShowMessageList")});
    EXPECT_TRUE(t.st.main.MessageListShown);

    // Once unloaded, the list counts as closed: the next message starts a fresh text and asks for
    // the window a second time.
    frmErrorList_Unload(t.app);
    AddMessage(t.app, QStringLiteral("again"));
    EXPECT_EQ(t.st.main.MessageLog, QStringLiteral("again\r\n"));
    EXPECT_EQ(t.up.calls.count(QStringLiteral("ShowMessageList")), 2);
}

TEST_F(MessageList, ATextPast64000CharactersIsDroppedBeforeTheNextLine)
{
    // The length is tested before the new line is added, and exactly 64000 still passes. A kept
    // text may thus grow beyond the limit: 64000 characters and "new" with its line break make
    // 64005.
    struct Case {
        int length;
        bool kept;
    };
    for (const Case c : {Case{63999, true}, Case{64000, true}, Case{64001, false}, Case{70000, false}}) {
        TestApp x;
        // Marks the list as open. Without it AddMessage would take "new" for a first message and
        // drop the text at every length.
        frmErrorList_Load(x.app);
        x.st.main.MessageLog = QString(c.length, QLatin1Char('x'));
        AddMessage(x.app, QStringLiteral("new"));
        const QString expected =
            (c.kept ? QString(c.length, QLatin1Char('x')) : QString()) + QStringLiteral("new\r\n");
        EXPECT_EQ(x.st.main.MessageLog, expected) << c.length;
    }
}

TEST_F(MessageList, CopyAddsItsNoteFirstSoTheClipboardEndsWithTwoLineBreaks)
{
    frmErrorList_Load(t.app);
    cmdCopyToClipboard_Click(t.app);  // an empty list
    // The note is added like any other message, so a second line break follows its own, even when
    // the list was empty.
    EXPECT_EQ(t.clipboard.text, kNote + QStringLiteral("\r\n"));

    t.st.main.MessageLog = QStringLiteral("first\r\n");
    cmdCopyToClipboard_Click(t.app);
    EXPECT_EQ(t.clipboard.text, QStringLiteral("first\r\n") + kNote + QStringLiteral("\r\n"));

    // One character over the limit: adding the note drops the old text before the copy is made,
    // and only the note reaches the clipboard.
    t.st.main.MessageLog = QString(64001, QLatin1Char('x'));
    cmdCopyToClipboard_Click(t.app);
    EXPECT_EQ(t.clipboard.text, kNote + QStringLiteral("\r\n"));
    EXPECT_EQ(t.st.main.MessageLog, t.clipboard.text);

    cmdClearMessages_Click(t.app);
    EXPECT_EQ(t.st.main.MessageLog, QString());
}

TEST_F(MessageList, TheLayoutFollowsTheWindowAndNeverGoesBelowZero)
{
    // The margins can be read off the numbers: 600 - 18 = 582 and 200 - 67 = 133 for the text box,
    // 200 - 27 = 173 for the buttons, 600 - 77 = 523 for the close button.
    const MessageListGeometry wide = MessageListLayout(600, 200, 200);
    EXPECT_EQ(wide.txtErrors, QRect(4, 4, 582, 133));
    EXPECT_EQ(wide.buttonsTop, 173);
    EXPECT_EQ(wide.closeLeft, 523);
    // Each difference would be negative and is held at 0. The buttons follow the third argument:
    // 20 - 27 falls below zero, whereas 60 - 27 would give 33.
    const MessageListGeometry narrow = MessageListLayout(10, 60, 20);
    EXPECT_EQ(narrow.txtErrors, QRect(4, 4, 0, 0));
    EXPECT_EQ(narrow.buttonsTop, 0);
    EXPECT_EQ(narrow.closeLeft, 0);
}

TEST_F(MessageList, BesideAModalWindowItTakesTheFirstSideWithRoomAndStaysOnTheScreen)
{
    // The sides are tried in the order right, left, below, above. In the first case 100 + 640 +
    // 540 is exactly 1280, which still counts as room. A list reaching past an edge is moved back:
    // at 900 it would end at 1100, so it goes up to 1024 - 200 = 824. With no room anywhere, the
    // side with the largest gap is taken and the list then pushed onto the screen, over the
    // window.
    const QRect screen(0, 0, 1280, 1024);
    const QSize list(540, 200);
    const struct {
        const char* where;
        QRect window;
        QPoint at;
    } cases[] = {
        {"right", {100, 50, 640, 430}, {740, 50}},
        {"right, pulled up onto the screen", {100, 900, 640, 100}, {740, 824}},
        {"left", {600, 50, 640, 430}, {60, 50}},
        {"below", {300, 50, 700, 430}, {300, 480}},
        {"above", {300, 500, 700, 430}, {300, 300}},
        {"nowhere, most room on the right: over the window, on the screen", {150, 100, 900, 800}, {740, 100}},
        {"nowhere, most room on the left", {200, 100, 900, 800}, {0, 100}},
        {"nowhere, most room above", {100, 150, 1100, 860}, {100, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageListBeside(c.window, list, screen), c.at) << c.where;
}

TEST_F(MessageList, TheWindowOpensTopLeftShowsTheTextAndForgetsItWhenClosed)
{
    MessageListWindow w(t.app);
    frmErrorList_Load(t.app);
    t.st.main.MessageLog = QStringLiteral("one\r\n");
    // Moved away first, so that the position after Open proves that Open sets it.
    w.move(300, 200);
    w.Open();
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    auto* text = w.findChild<QPlainTextEdit*>(QStringLiteral("txtErrors"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    AddMessage(t.app, QStringLiteral("two"));
    w.Paint();
    // The log separates lines with a carriage return and a line feed; QPlainTextEdit gives its
    // text back with line feeds alone.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("one\ntwo\n"));

    w.resize(300, 40);  // too low: springs back
    EXPECT_GE(w.frameGeometry().height(), kMessageListMinHeight);
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("cmdClearMessages"))->x(), 10);
    // The same distance of 77 from the right edge as in the layout test, measured here on the
    // frame of the real window.
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("cmdClose"))->x(), w.frameGeometry().width() - 77);

    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdCopyToClipboard")), Qt::LeftButton);
    EXPECT_EQ(t.clipboard.text, QStringLiteral("one\r\ntwo\r\n") + kNote + QStringLiteral("\r\n"));
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    // Closing through the button has the same effect as the unload: the next message starts an
    // empty list.
    EXPECT_FALSE(t.st.main.MessageListShown);
    AddMessage(t.app, QStringLiteral("three"));
    EXPECT_EQ(t.st.main.MessageLog, QStringLiteral("three\r\n"));
}

// Each showing of the list's own window, with the window the window system was
// told it belongs to at that moment, and each later change of that: an X
// window manager reads it when the window is shown, and only then hears of it
// from Qt.
struct OwnerWatch : QObject {
    // The list must outlive the watch, which keeps a reference to it and takes its filter off the
    // application when destroyed.
    explicit OwnerWatch(QWidget& list) : list_(list)
    {
        qApp->installEventFilter(this);
        // Asking for the id creates the native window; before that windowHandle() is null and
        // there is nothing to connect to.
        list.winId();
        connect(list.windowHandle(), &QWindow::transientParentChanged, this,
                [this] { seen << QStringLiteral("then belongs to ") + Owner(); });
    }
    ~OwnerWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Looks at the QWindow and not the widget, since the owner counts at the moment the native
        // window is shown. Returning false lets every event pass on.
        if (o == list_.windowHandle() && e->type() == QEvent::Show)
            seen << QStringLiteral("shown for ") + Owner();
        return false;
    }
    QString Owner() const
    {
        const QWindow* owner = list_.windowHandle()->transientParent();
        return owner ? owner->objectName() : QStringLiteral("none");
    }
    QWidget& list_;
    QStringList seen;
};

TEST_F(MessageList, TheWindowSystemIsToldWhoseTheListIsBeforeItIsShown)
{
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 400, 300);
    MessageListWindow list(t.app, &mainWindow);
    OwnerWatch watch(list);
    // Opened during the start, before the main window shows.
    frmErrorList_Load(t.app);
    list.Open();
    mainWindow.show();
    // The main window has a handle to name only once it has been shown. The list opened earlier
    // and so had no owner yet.
    mainWindow.windowHandle()->setObjectName(QStringLiteral("main"));
    list.FollowOwner();
    EXPECT_EQ(watch.seen, QStringList({"shown for none", "then belongs to main"}));
    // A dialog: the kind of window whose owner an X window manager is told;
    // shown, it leaves the keyboard where it was.
    EXPECT_EQ(list.windowHandle()->type(), Qt::Dialog);
    EXPECT_TRUE(list.testAttribute(Qt::WA_ShowWithoutActivating));

    QDialog converter;
    converter.setGeometry(10, 100, 200, 120);
    QPoint beside;
    // exec() does not return until the dialog closes, so these steps are queued and run inside its
    // event loop, with the dialog already on the screen.
    QTimer::singleShot(0, &converter, [&] {
        converter.windowHandle()->setObjectName(QStringLiteral("converter"));
        list.StayBeside(&converter);
        beside = list.pos();
        // Closed by the operator, then opened by a message while the converter is open.
        list.close();
        frmErrorList_Load(t.app);
        list.Open();
        EXPECT_EQ(list.pos(), beside);
        converter.accept();
    });
    converter.exec();
    // Back with the main window once the converter has gone, where it was.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.Owner() == QStringLiteral("main"); }, test::kEventMs));
    // The full record also shows what did not happen: reopening under the converter brings no late
    // change of owner after the show.
    EXPECT_EQ(watch.seen, QStringList({"shown for none", "then belongs to main", "then belongs to converter",
                                       "shown for converter", "then belongs to main"}));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.pos(), beside);
}

}  // namespace
}  // namespace tarvik
