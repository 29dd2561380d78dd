/*
 * Checks that the main window and its control state stay in step in both directions. User events
 * go through a hook into the state, and painting copies the state onto widgets, menu actions and
 * timers. The state has the last word: where Qt has already toggled a box or a menu check and the
 * hook leaves the value alone, the widget is set back. Each test builds a Window, which paints
 * once; a test that then changes the state directly calls Paint before it expects the widgets to
 * follow.
 */
#include "mainwindow/Form1Window.h"
#include "support/TestApp.h"
#include "ui/Form1Input.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace tarvik {
namespace {

using test::TestApp;

// The object names of every control declared in the main window's state, read
// from the headers themselves, so that a control added there without a widget
// is caught. Arrays give "name_index"; menu arrays keep their designed names
// ("mnuTalk1").
QStringList DeclaredControls()
{
    QStringList names;
    const QDir dir(QStringLiteral(TARVIK_SOURCE_DIR "/src/state/form1"));
    // Matches a line that declares one plain Ctl and nothing else. Several names in one
    // declaration, or an initialiser, would not match, and such a control would drop out of the
    // test. The multiline option lets ^ match at the start of each line.
    const QRegularExpression single(QStringLiteral("^\\s*Ctl\\s+(\\w+);"),
                                    QRegularExpression::MultilineOption);
    // The size must be written as digits, because it is read from the text to number the elements;
    // an array sized by a named constant is not found.
    const QRegularExpression array(QStringLiteral("^\\s*std::array<Ctl,\\s*(\\d+)>\\s+(\\w+);"),
                                   QRegularExpression::MultilineOption);
    for (const QString& file : dir.entryList({QStringLiteral("*.h")})) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = single.globalMatch(text); m.hasNext();)
            names << m.next().captured(1);
        for (auto m = array.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const QString name = match.captured(2);
            const int n = match.captured(1).toInt();
            // Menu elements count from 1 and other elements from 0: five elements of mnuTalk give
            // mnuTalk1 to mnuTalk5, twelve of lblSet give lblSet_0 to lblSet_11.
            for (int i = 0; i < n; ++i)
                names << (name.startsWith(QLatin1String("mnu"))
                              ? name + QString::number(i + 1)
                              : name + QLatin1Char('_') + QString::number(i));
        }
    }
    return names;
}

// A fresh application state with a main window painted once, so widgets already show the designed
// state when a test starts. t comes before w because the window is built from t.app.
struct Window {
    TestApp t;
    Form1Window w{t.app};
    Window() { w.Paint(); }
    template <class W>
    W* Get(const QString& name)
    {
        // The cast gives null both for an unknown name and for a widget of another class, so a
        // changed widget type is reported here under the control's name.
        auto* widget = qobject_cast<W*>(w.Widget(name));
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
};

TEST(Form1Window, EveryControlOfTheStateHasItsOwnNamedWidgetThatPaintsIt)
{
    Window x;
    const QStringList names = DeclaredControls();
    // With a wrong folder or patterns that match nothing, the loops below would have nothing to
    // check and would pass; the floor of 300 names rules that out.
    ASSERT_GT(names.size(), 300);
    QSet<Ctl*> seen;
    for (const QString& name : names) {
        Ctl* c = x.w.Control(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        // Two names leading to the same Ctl would mean that one control has no state of its own.
        EXPECT_FALSE(seen.contains(c)) << name.toStdString();
        seen.insert(c);
        // The tip carries the control's own name, so after the single paint below a widget wired
        // to another control's state shows the wrong tip.
        c->toolTip = QStringLiteral("tip of ") + name;
        c->enabled = false;
    }
    x.w.Paint();
    for (const QString& name : names) {
        const QString tip = QStringLiteral("tip of ") + name;
        // Menu entries are actions and not widgets, so a name without a widget has to be found as
        // an action.
        if (QWidget* widget = x.w.Widget(name)) {
            EXPECT_EQ(widget->objectName(), name);
            EXPECT_EQ(widget->toolTip(), tip) << name.toStdString();
            EXPECT_FALSE(widget->isEnabled()) << name.toStdString();
        } else {
            QAction* a = x.w.Action(name);
            ASSERT_NE(a, nullptr) << name.toStdString();
            EXPECT_EQ(a->objectName(), name);
            EXPECT_EQ(a->toolTip(), tip) << name.toStdString();
            EXPECT_FALSE(a->isEnabled()) << name.toStdString();
        }
    }
}

TEST(Form1Window, ShowsTheDesignedCaptionsAndHidesWhatTheDesignHides)
{
    Window x;
    EXPECT_EQ(x.Get<QCheckBox>(QStringLiteral("chkOnOff"))->text(), QStringLiteral("&On/Off"));
    EXPECT_EQ(x.Get<QPushButton>(QStringLiteral("cmdBankNumber_0"))->text(), QStringLiteral("Bank &1"));
    EXPECT_EQ(x.Get<QLabel>(QStringLiteral("lblSet_11"))->text(), QStringLiteral(" SET M12"));
    EXPECT_EQ(x.Get<QLabel>(QStringLiteral("Label1"))->font().family(), QStringLiteral("Courier New"));
    // The window is not shown in this test, so isVisible would be false for any widget; isHidden
    // tells apart the ones that were hidden explicitly.
    EXPECT_TRUE(x.w.Widget(QStringLiteral("txtShowLargeGoTo"))->isHidden());
    EXPECT_TRUE(x.w.Widget(QStringLiteral("frmXvtr"))->isHidden());
    EXPECT_TRUE(x.Get<QRadioButton>(QStringLiteral("optStopOn_2"))->isChecked());
    EXPECT_EQ(x.w.Action(QStringLiteral("mnuTalk5"))->text(), QStringLiteral("5 Fastest"));
    EXPECT_EQ(x.w.Action(QStringLiteral("mnuGoToM12"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F12));
    EXPECT_TRUE(x.w.Action(QStringLiteral("mnuSetM10"))->shortcut().isEmpty());
    // Every model panel and step panel shares one place.
    const QRect place = x.w.Widget(QStringLiteral("frmFT450"))->geometry();
    for (const char* panel : {"frmFT817", "frmFT847", "frmFT857", "frmFT897", "frmFT920", "frmFT1000MP",
                              "frmFRG100", "frmVR5000LSB", "frmVR5000AM", "frmVR5000FMN", "frmVR5000WFM"})
        EXPECT_EQ(x.w.Widget(QString::fromLatin1(panel))->geometry(), place) << panel;
}

TEST(Form1Window, ACheckBoxClickGoesThroughItsSetterOnceAndCodeThroughTheSameSetter)
{
    Window x;
    auto& box = x.t.st.form1.chkSplit;
    int clicks = 0;
    // SetCheckBox runs the click procedure only when the value changes. Traced below: the mouse
    // takes 0 to 1 (one click), the first setter(false) takes 1 to 0 (two), and the second finds 0
    // already there (still two).
    auto setter = [&](bool checked) { SetCheckBox(box, checked, [&] { ++clicks; }); };
    x.w.OnCheck(box, setter);
    auto* widget = x.Get<QCheckBox>(QStringLiteral("chkSplit"));

    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_EQ(box.value, 1);
    EXPECT_EQ(clicks, 1);

    setter(false);  // from code
    // The setter changes the state alone, so the widget follows at this paint. Unchecking the
    // widget from here must not count as another click.
    x.w.Paint();
    EXPECT_FALSE(widget->isChecked());
    EXPECT_EQ(clicks, 2);
    setter(false);  // unchanged: no click
    EXPECT_EQ(clicks, 2);
}

TEST(Form1Window, AProcedureThatRefusesTheClickPutsTheBoxBack)
{
    Window x;
    auto& box = x.t.st.form1.chkOnOff;
    box.value = 1;
    x.w.Paint();
    x.w.OnCheck(box, [](bool) {});  // refuses: the value stays 1
    auto* widget = x.Get<QCheckBox>(QStringLiteral("chkOnOff"));
    // Qt unchecks the box before the hook runs. The hook leaves the value at 1, and the box is
    // checked again without a Paint call from the test.
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_TRUE(widget->isChecked());
}

TEST(Form1Window, OptionsAreExclusiveInTheStateAndReportTheirIndex)
{
    Window x;
    auto& f = x.t.st.form1;
    auto* busy = x.Get<QRadioButton>(QStringLiteral("optStopOn_0"));
    // No hook is set on this array, yet the click moves the value from the designed choice, index
    // 2, to index 0 in the state.
    QTest::mouseClick(busy, Qt::LeftButton);
    EXPECT_EQ(f.optStopOn[0].value, 1);
    EXPECT_EQ(f.optStopOn[2].value, 0);
    QTest::mouseClick(busy, Qt::LeftButton);  // a second click keeps it chosen
    EXPECT_TRUE(busy->isChecked());
    EXPECT_FALSE(x.Get<QRadioButton>(QStringLiteral("optStopOn_2"))->isChecked());

    QList<int> chosen;
    x.w.OnOption(f.optXvtr, [&](int i) { SelectOption(f.optXvtr, i, [&](int n) { chosen << n; }); });
    QTest::mouseClick(x.Get<QRadioButton>(QStringLiteral("optXvtr_1")), Qt::LeftButton);
    EXPECT_EQ(chosen, QList<int>{1});
    EXPECT_EQ(f.optXvtr[1].value, 1);
    // optXvtr has the indexes 0 and 1, so 2 is refused with an error even though no click
    // procedure is given.
    EXPECT_THROW(SelectOption(f.optXvtr, 2, nullptr), RuntimeError);
}

TEST(Form1Window, LabelClicksDoubleClicksAndTheBackgroundDoubleClickReachTheirHooks)
{
    Window x;
    auto& f = x.t.st.form1;
    QStringList calls;
    // A hook on a control array receives the index of the element, so one function serves the
    // whole row of labels.
    x.w.OnClick(f.lblStore, [&](int i) { calls << QStringLiteral("store %1").arg(i); });
    x.w.OnDblClick(f.lblSet, [&](int i) { calls << QStringLiteral("clear %1").arg(i); });
    x.w.OnFormDblClick([&] { calls << QStringLiteral("form"); });
    x.w.show();

    QTest::mouseClick(x.w.Widget(QStringLiteral("lblStore_3")), Qt::LeftButton);
    QTest::mouseDClick(x.w.Widget(QStringLiteral("lblSet_5")), Qt::LeftButton);
    QTest::mouseDClick(x.w.centralWidget(), Qt::LeftButton, {}, QPoint(150, 100));  // bare background
    QTest::mouseDClick(x.w.Widget(QStringLiteral("lblUTC")), Qt::LeftButton);       // not the background
    // A QLabel ignores mouse events and Qt passes ignored ones to the parent, so a double click on
    // lblUTC could reach the background. Exactly three entries prove that it does not count as one
    // there.
    EXPECT_EQ(calls,
              (QStringList{QStringLiteral("store 3"), QStringLiteral("clear 5"), QStringLiteral("form")}));
}

TEST(Form1Window, ACheckedMenuEntryIsSetByItsProcedureOnly)
{
    Window x;
    auto& item = x.t.st.form1.mnuXvtr;
    // A checkable QAction flips its own check when triggered, and the procedure flips the value as
    // well. The check must end up equal to the value, 0 to 1 and back to 0, and not be flipped
    // twice.
    x.w.OnClick(item, [&] { item.value = item.value ? 0 : 1; });
    QAction* a = x.w.Action(QStringLiteral("mnuXvtr"));
    a->trigger();
    EXPECT_EQ(item.value, 1);
    EXPECT_TRUE(a->isChecked());
    a->trigger();
    EXPECT_EQ(item.value, 0);
    EXPECT_FALSE(a->isChecked());

    x.w.OnClick(x.t.st.form1.mnuPolling, [] {});  // a procedure that keeps the check as it was
    x.t.st.form1.mnuPolling.value = 1;
    x.w.Paint();
    x.w.Action(QStringLiteral("mnuPolling"))->trigger();
    EXPECT_TRUE(x.w.Action(QStringLiteral("mnuPolling"))->isChecked());
}

TEST(Form1Window, AnUntrappedRunTimeErrorIsReportedNotPassedToTheEventLoop)
{
    Window x;
    // Qt does not support exceptions thrown through its event handling, so the window has to catch
    // the error around the hook. The reported procedure name is the control's name with _Click
    // added.
    x.w.OnClick(x.t.st.form1.cmdGoTo, [] { throw RuntimeError(ErrorCode::Overflow); });
    QTest::mouseClick(x.w.Widget(QStringLiteral("cmdGoTo")), Qt::LeftButton);
    EXPECT_EQ(x.t.prompter.Texts(),
              QStringList{QStringLiteral("Error 6 (Overflow) in procedure cmdGoTo_Click of Form Form1")});
}

TEST(Form1Window, TimersRunTheirHooksAndFollowTheirState)
{
    Window x;
    int ticks = 0;
    x.w.OnTimer(x.t.st.form1.tmrClock, [&] { ++ticks; });
    auto* clock = x.w.findChild<QTimer*>(QStringLiteral("tmrClock"));
    auto* poll = x.w.findChild<QTimer*>(QStringLiteral("tmrPollInterval"));
    ASSERT_TRUE(clock && poll);
    EXPECT_TRUE(clock->isActive());
    EXPECT_EQ(clock->interval(), 1000);
    EXPECT_FALSE(poll->isActive());
    // Calls the signal by name, which runs the connected code at once, so the test need not wait a
    // second for a real tick.
    QMetaObject::invokeMethod(clock, "timeout");
    EXPECT_EQ(ticks, 1);

    // Changing the state does not start the QTimer; the paint carries over both the enabled flag
    // and the interval.
    x.t.st.form1.tmrPollInterval = {true, 52};
    x.w.Paint();
    EXPECT_TRUE(poll->isActive());
    EXPECT_EQ(poll->interval(), 52);
}

// A close switches the poll timer off in the state and then shows a box, whose
// own event loop may run the timer before anything paints: the state decides,
// so no tick runs, and the timer stops at its first time-out.
TEST(Form1Window, ATimerSwitchedOffInTheStateRunsNoHookBeforeTheNextPaint)
{
    Window x;
    int ticks = 0;
    x.w.OnTimer(x.t.st.form1.tmrPollInterval, [&] { ++ticks; });
    auto* poll = x.w.findChild<QTimer*>(QStringLiteral("tmrPollInterval"));
    ASSERT_TRUE(poll);
    x.t.st.form1.tmrPollInterval = {true, 5};
    x.w.Paint();
    // The interval is 5 ms, while the limit of 30 seconds only leaves room for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 30000));

    x.t.st.form1.tmrPollInterval.enabled = false;
    // No event loop runs between this line and the check, so the time-out sent by hand is the only
    // one that could add a tick.
    const int before = ticks;
    QMetaObject::invokeMethod(poll, "timeout");
    EXPECT_EQ(ticks, before);
    EXPECT_FALSE(poll->isActive());

    // On again in the state: the next paint starts it, and it ticks.
    x.t.st.form1.tmrPollInterval.enabled = true;
    x.w.Paint();
    EXPECT_TRUE(poll->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > before; }, 30000));
}

}  // namespace
}  // namespace tarvik
