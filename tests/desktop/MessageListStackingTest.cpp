#include "app/Program.h"
#include "mainwindow/Form1Window.h"
#include "rig/App.h"
#include "support/TestApp.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

// The message list under a real X window manager: what the window manager is
// told and how it stacks the windows, read back with the X tools, and clicks
// made through the X server, so that the window manager sees them as the
// operator's. './tarvik.sh test' runs these cases on a private Xvfb screen of
// 1024 x 768 with openbox, and names that display in TARVIK_TEST_DISPLAY.

namespace tarvik {
namespace {

QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(test::kEventMs)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QString Hex(WId id)
{
    return QStringLiteral("0x%1").arg(id, 0, 16);
}

// The windows that an xprop line of type WINDOW names, in its order.
QList<WId> Windows(const QString& xprop)
{
    QList<WId> ids;
    const int hash = xprop.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return ids;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(xprop.mid(hash));
    while (it.hasNext())
        ids << it.next().captured().toULongLong(nullptr, 16);
    return ids;
}

QString Property(WId window, const char* name)
{
    return Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(window), QLatin1String(name)}).trimmed();
}

// The window manager's windows, bottom first.
QList<WId> Stacking()
{
    return Windows(Tool(QStringLiteral("xprop"),
                        {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
}

WId TransientFor(WId window)
{
    const QList<WId> ids = Windows(Property(window, "WM_TRANSIENT_FOR"));
    return ids.isEmpty() ? 0 : ids.first();
}

WId ActiveWindow()
{
    const QList<WId> ids = Windows(
        Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}));
    return ids.isEmpty() ? 0 : ids.first();
}

bool Viewable(WId window)
{
    return Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Hex(window)})
        .contains(QStringLiteral("Map State: IsViewable"));
}

// The window manager keeps the window above every other one.
bool KeptAbove(WId window)
{
    return Property(window, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
}

bool StackedAbove(WId upper, WId lower)
{
    const QList<WId> order = Stacking();
    return order.contains(upper) && order.contains(lower) && order.indexOf(upper) > order.indexOf(lower);
}

// What the window manager sees, for a failure's message.
std::string Seen(const char* what, WId list, WId other)
{
    QStringList order;
    for (WId id : Stacking())
        order << (id == list ? QStringLiteral("list") : id == other ? QLatin1String(what) : Hex(id));
    return QStringLiteral("stacking (bottom first) %1; list transient for %2; list %3; active %4")
        .arg(order.join(QLatin1Char(' ')), Hex(TransientFor(list)), Property(list, "_NET_WM_STATE"),
             Hex(ActiveWindow()))
        .toStdString();
}

// A point of the widget on the screen that the list does not cover.
QPoint FreePoint(QWidget* in, const QRect& list, const std::function<bool(const QPoint&)>& harmless)
{
    const QRect screen = in->screen()->geometry();
    for (int fy = 9; fy >= 1; --fy) {
        for (int fx = 9; fx >= 1; --fx) {
            const QPoint local(in->width() * fx / 10, in->height() * fy / 10);
            const QPoint global = in->mapToGlobal(local);
            if (screen.contains(global) && !list.adjusted(-8, -8, 8, 8).contains(global) && harmless(local))
                return global;
        }
    }
    return {-1, -1};
}

// A cell of the grid: a click there only selects it.
QPoint InGrid(QWidget* grid, const QRect& list)
{
    return FreePoint(grid, list, [](const QPoint&) { return true; });
}

// The empty end of the main window's menu bar: a click there opens nothing.
QPoint InMenuBar(QMainWindow& w, const QRect& list)
{
    QMenuBar* bar = w.menuBar();
    return FreePoint(bar, list, [bar](const QPoint& at) { return !bar->actionAt(at); });
}

// The presses that reached a window's widgets.
struct Presses : QObject {
    explicit Presses(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~Presses() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == window_)
            ++count;
        return false;
    }
    QWidget* window_;
    int count = 0;
};

// Clicks through the X server, so that the window manager sees it first.
bool ClickInto(QWidget* window, const QPoint& at)
{
    Presses presses(window);
    Tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                     QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    return QTest::qWaitFor([&] { return presses.count > 0; }, test::kEventMs);
}

QWidget* ListWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmErrorList"))
            return w;
    return nullptr;
}

// Why these cases cannot run here; empty when they can.
QString NoDesktop()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return QStringLiteral(
                   "not on X (platform %1); './tarvik.sh test' runs the 'desktop' cases on Xvfb with openbox")
            .arg(QGuiApplication::platformName());
    const QString display = qEnvironmentVariable("TARVIK_TEST_DISPLAY");
    if (display.isEmpty() || display != qEnvironmentVariable("DISPLAY"))
        return QStringLiteral(
            "DISPLAY is not the private X display that './tarvik.sh test' starts "
            "(TARVIK_TEST_DISPLAY): these cases click on the screen");
    for (const char* tool : {"xprop", "xwininfo", "xdotool"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
    if (Windows(Tool(QStringLiteral("xprop"),
                     {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}))
            .isEmpty())
        return QStringLiteral("no window manager runs on %1").arg(display);
    return {};
}

// The whole program at "Large" on the 1024 x 768 screen, where the converter
// and the message list overlap: the window manager is told that the list
// belongs to the converter, so that a click into the converter's grid leaves
// it on top, also when a message opens it again while the converter is open;
// the list never takes the keyboard; once the converter has gone, the list
// belongs to the main window again, in its place, no longer above every window.
TEST(MessageListStacking, TheListStaysAboveTheConverterItBelongsToAndGoesBackToTheMainWindow)
{
    const QString why = NoDesktop();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    {
        QSettings ini(
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("TARVIK/TARVIK.ini")),
            QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/HomeDir"), data.path());
        ini.setValue(QStringLiteral("Settings/ScreenSize"), QStringLiteral("Large"));
    }
    const QString unreadable = QDir(data.path()).filePath(QStringLiteral("BAD.71"));
    {
        QFile f(unreadable);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("MEMORY\r\n009\tbad\r\nCALL\r\n");
    }
    test::FakeFileDialogs files;
    test::FakePrompter prompter;
    bool converterChecked = false;
    bool mainChecked = false;
    QPoint place;

    auto inConverter = [&] {
        QWidget* converter = QApplication::activeModalWidget();
        ASSERT_NE(converter, nullptr);
        const auto exit = qScopeGuard([converter] { converter->close(); });
        ASSERT_EQ(converter->objectName(), QStringLiteral("frmConvert"));
        QWidget* list = ListWindow();
        ASSERT_NE(list, nullptr);
        const WId conv = converter->winId();
        const WId own = list->winId();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return TransientFor(own) == conv && Viewable(own) && Viewable(conv) &&
                       ActiveWindow() == conv && KeptAbove(own);
            },
            test::kEventMs))
            << Seen("converter", own, conv);
        EXPECT_TRUE(list->frameGeometry().intersects(converter->frameGeometry()));
        QWidget* grid = converter->findChild<QWidget*>(QStringLiteral("grdMemories"));
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(ClickInto(converter, InGrid(grid, list->frameGeometry())));
        EXPECT_TRUE(StackedAbove(own, conv)) << Seen("converter", own, conv);
        EXPECT_EQ(ActiveWindow(), conv);

        // Closed, then opened again by the next message while the converter is open.
        QTest::mouseClick(list->findChild<QWidget*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Viewable(own); }, test::kEventMs));
        files.answers.push_back(unreadable);
        QTest::mouseClick(converter->findChild<QWidget*>(QStringLiteral("cmdLoadFile")), Qt::LeftButton);
        ASSERT_TRUE(list->isVisible());
        // Closing it let its X window go; it has a new one.
        const WId again = list->winId();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Viewable(again) && KeptAbove(again); }, test::kEventMs))
            << Seen("converter", again, conv);
        EXPECT_EQ(TransientFor(again), conv);
        ASSERT_TRUE(ClickInto(converter, InGrid(grid, list->frameGeometry())));
        EXPECT_TRUE(StackedAbove(again, conv)) << Seen("converter", again, conv);
        EXPECT_EQ(ActiveWindow(), conv);
        place = list->frameGeometry().topLeft();
        converterChecked = true;
    };

    auto inMainWindow = [&](Form1Window& w) {
        QWidget* list = ListWindow();
        ASSERT_NE(list, nullptr);
        const WId main = w.winId();
        const WId own = list->winId();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return TransientFor(own) == main && Viewable(own); }, test::kEventMs))
            << Seen("main", own, main);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->frameGeometry().topLeft(), place);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !KeptAbove(own); }, test::kEventMs))
            << Seen("main", own, main);
        ASSERT_TRUE(ClickInto(&w, InMenuBar(w, list->frameGeometry())));
        EXPECT_TRUE(StackedAbove(own, main)) << Seen("main", own, main);
        EXPECT_EQ(ActiveWindow(), main);
        mainChecked = true;
    };

    ProgramParts parts{&files, &prompter, nullptr, [&](Form1Window& w, App& app) {
                           QTimer::singleShot(0, &w, [&] {
                               const auto close = qScopeGuard([&w] { w.close(); });
                               QTimer::singleShot(0, inConverter);
                               w.Action(QStringLiteral("mnuConvert"))->trigger();
                               // Opened again, the list holds the new message alone.
                               EXPECT_EQ(
                                   app.st.main.MessageLog,
                                   QStringLiteral("Record  1. RX frequency of 'bad' is invalid - record not "
                                                  "loaded\r\n"));
                               inMainWindow(w);
                           });
                       }};
    EXPECT_EQ(RunProgram(*qApp, {QStringLiteral("tarvik")}, parts), 0);
    EXPECT_TRUE(converterChecked);
    EXPECT_TRUE(mainChecked);
}

}  // namespace
}  // namespace tarvik
