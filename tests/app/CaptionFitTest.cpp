#include "app/AppServices.h"
#include "grid/ConvertWindow.h"
#include "grid/CsvMemWindow.h"
#include "mainwindow/AboutWindow.h"
#include "mainwindow/Form1Window.h"
#include "mainwindow/MessageListWindow.h"
#include "mainwindow/RecordWindow.h"
#include "mainwindow/ToolPanelWindows.h"
#include "mainwindow/XBandRepeatWindow.h"
#include "memories/ScannerWindow.h"
#include "memories/SetMemoryWindow.h"
#include "settings/CustomiseForms.h"
#include "settings/SettingsWindow.h"
#include "support/TestApp.h"
#include "ui/ScreenFit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <iostream>
#include <optional>

namespace tarvik {
namespace {

const char* const kModels[] = {"FT817", "FT817ND", "FT847",    "FT857",  "FT857D", "FT897",  "FT897D",
                               "FT450", "FT920",   "FT1000MP", "FRG100", "VR5000", "Not set"};
const char* const kSizes[] = {"Small", "Medium", "Large", "None"};
// A common desktop, snapped to 1024 x 768, and the smallest screen the program takes.
const QSize kScreens[] = {{1280, 1024}, {800, 600}};

// The text as drawn: "&&" shows one ampersand, a single one marks the shortcut.
QString WithoutMnemonic(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

int WidestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

// A caption that does not fit the room its control gives it.
struct Cut {
    QString control;
    QString text;
    int width;
    int room;
};

// The part of a control that its frames and window leave in view, in its own
// coordinates.
QRect Shown(const QWidget* w)
{
    QRect shown = w->rect();
    QPoint offset;
    for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        offset += c->pos();
        shown &= c->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

// The widest text that, aligned in its room, stays in view.
int RoomInView(const QWidget* w, const QRect& room, Qt::Alignment alignment)
{
    const QRect shown = Shown(w);
    const int left = room.left();
    const int right = room.right() + 1;
    const int shownLeft = qMax(left, shown.left());
    const int shownRight = qMin(right, shown.right() + 1);
    const Qt::Alignment a = QStyle::visualAlignment(w->layoutDirection(), alignment);
    if (a & Qt::AlignRight)
        return right <= shownRight ? qMax(0, right - shownLeft) : 0;
    if (a & Qt::AlignHCenter) {
        const int centre = (left + right) / 2;
        return qMax(0, 2 * qMin(centre - shownLeft, shownRight - centre));
    }
    return left >= shownLeft ? qMax(0, shownRight - left) : 0;
}

// The room a label leaves its text: its contents less margin and the indent on
// the side the text is aligned to.
QRect LabelRoom(const QLabel* l)
{
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    if (indent > 0 && (a & Qt::AlignLeft))
        r.setLeft(r.left() + indent);
    if (indent > 0 && (a & Qt::AlignRight))
        r.setRight(r.right() - indent);
    return r;
}

std::optional<Cut> CheckLabel(const QLabel* l)
{
    QString text = l->text();
    if (text.isEmpty())
        return std::nullopt;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    const QFontMetrics fm = l->fontMetrics();
    if (l->wordWrap()) {
        // Wrapped text must fit the label's height instead.
        const QRect room = l->contentsRect() & Shown(l);
        const QRect need = fm.boundingRect(room, Qt::TextWordWrap | l->alignment(), text);
        if (need.height() > room.height() || need.width() > room.width())
            return Cut{l->objectName(), text, need.height(), room.height()};
        return std::nullopt;
    }
    const int width = WidestLine(fm, text);
    const int room = RoomInView(l, LabelRoom(l), l->alignment());
    if (width > room)
        return Cut{l->objectName(), text, width, room};
    return std::nullopt;
}

std::optional<Cut> CheckButton(const QAbstractButton* b)
{
    const QString text = WithoutMnemonic(b->text());
    if (text.isEmpty())
        return std::nullopt;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    Qt::Alignment alignment = Qt::AlignHCenter;
    if (qobject_cast<const QCheckBox*>(b)) {
        contents = QStyle::SE_CheckBoxContents;
        alignment = Qt::AlignLeft;
    } else if (qobject_cast<const QRadioButton*>(b)) {
        contents = QStyle::SE_RadioButtonContents;
        alignment = Qt::AlignLeft;
    } else if (auto* push = qobject_cast<const QPushButton*>(b)) {
        if (push->autoDefault() || push->isDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
    }
    const QRect r = b->style()->subElementRect(contents, &opt, b);
    const int width = WidestLine(b->fontMetrics(), text);
    const int room = RoomInView(b, r, alignment);
    if (width > room)
        return Cut{b->objectName(), text, width, room};
    return std::nullopt;
}

// Any entry of a list may be the one shown, so each must fit the text field.
std::optional<Cut> CheckList(const QComboBox* c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    const QRect field =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const int room = RoomInView(c, field, Qt::AlignLeft);
    for (int i = 0; i < c->count(); ++i) {
        const int width = c->fontMetrics().horizontalAdvance(c->itemText(i));
        if (width > room)
            return Cut{c->objectName(), c->itemText(i), width, room};
    }
    return std::nullopt;
}

// A frame's caption as the style places it must end inside the frame.
std::optional<Cut> CheckFrameTitle(const QGroupBox* g)
{
    if (g->title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const int room = RoomInView(g, QRect(label.left(), 0, g->width() - label.left(), 1), Qt::AlignLeft);
    const int width = qMax(label.width(), g->fontMetrics().horizontalAdvance(WithoutMnemonic(g->title())));
    if (width > room)
        return Cut{g->objectName(), g->title(), width, room};
    return std::nullopt;
}

// Every label, button, check box, option button, frame caption and list entry of
// the window that would show once the window is shown.
QList<Cut> CutCaptions(const QWidget* window)
{
    QList<Cut> cuts;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        std::optional<Cut> cut;
        if (auto* l = qobject_cast<const QLabel*>(w))
            cut = CheckLabel(l);
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            cut = CheckButton(b);
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            cut = CheckFrameTitle(g);
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            cut = CheckList(c);
        if (cut)
            cuts << *cut;
    }
    return cuts;
}

QString Describe(const QList<Cut>& cuts)
{
    QStringList lines;
    for (const Cut& c : cuts)
        lines << QStringLiteral("    %1 \"%2\": %3 px in %4").arg(c.control, c.text).arg(c.width).arg(c.room);
    return lines.join(QLatin1Char('\n'));
}

// A program's state over fakes, with the real windows' services, laid out as
// the start-up lays the main window out: fitted to the screen, then per model.
struct Layout {
    Layout(QSize screen, const char* size, const char* model)
    {
        t.screen.size = screen;
        t.screen.menuFont = QApplication::font("QMenu").family();
        t.st.cfg.ScreenSize = QString::fromLatin1(size);
        t.st.cfg.RescaleFonts = QStringLiteral("Yes");
        t.st.cfg.HomeDir = home.path();
        t.st.rig.RigType = QString::fromLatin1(model);
        up.Attach(app, &form1);
        CustomiseForms(app);
        SetScreenSize(app);
        CustomiseForms(app);
        form1.Paint();
        // Shown, so that frames and windows have their sizes and clip what lies beyond them.
        form1.show();
    }

    QTemporaryDir home;
    test::TestApp t;
    AppServices up;
    App app{t.st, t.pf, up};
    Form1Window form1{app};
};

// What the options and menus of the main window can show besides the layout.
void ShowOptionalParts(Form1Controls& f)
{
    for (Ctl* c : {&f.frmXvtr, &f.frmMemoryTag, &f.lblMemoryMT, &f.lblCmdDelay, &f.lblAGCdelay, &f.lblExtra})
        c->visible = true;
}

// Every window but the main one, made as the program makes it over the main window.
QList<std::pair<QString, QList<Cut>>> CheckDialogs(Layout& l)
{
    QList<std::pair<QString, QList<Cut>>> found;
    auto check = [&found](QWidget& w) {
        w.show();
        found.append({w.objectName(), CutCaptions(&w)});
    };
    // The widest frame caption: the last slot of the last bank.
    l.t.st.banks.CurrentBank = 5;
    l.t.st.banks.SelectedBankSlot = 11;
    l.t.audio.devices = {QStringLiteral("Built-in Audio")};
    // The port lists hold each number with its device.
    l.t.ports.devices.clear();
    for (int n = 1; n <= 8; ++n) {
        l.t.ports.devices.insert(n, QStringLiteral("/dev/ttyUSB%1").arg(n - 1));
        l.t.ports.devices.insert(n + 8, QStringLiteral("/dev/ttyACM%1").arg(n - 1));
    }
    for (int n = 17; n <= 32; ++n)
        l.t.ports.devices.insert(n, QStringLiteral("/dev/ttyS%1").arg(n - 17));
    l.t.ports.usable = l.t.ports.devices.keys();
    {
        SettingsWindow w(l.app, {}, &l.form1);
        check(w);
    }
    {
        SetMemoryWindow w(l.app, &l.form1);
        check(w);
    }
    {
        ScannerWindow w(l.app, &l.form1);
        check(w);
    }
    {
        ConvertWindow w(l.app, &l.form1);
        check(w);
        // Made as small as it goes, its top band is still whole.
        w.resize(w.minimumSize());
        check(w);
    }
    {
        AboutWindow w(l.app, &l.form1);
        check(w);
    }
    {
        XBandRepeatWindow w(l.app, &l.form1);
        check(w);
    }
    {
        MessageListWindow w(l.app);
        check(w);
    }
    {
        RecordWindow w(l.app, &l.form1);
        check(w);
    }
    {
        DspPanelWindow w(l.app, &l.form1);
        check(w);
        const auto* mode = w.findChild<QLabel*>(QStringLiteral("lbl450Mode"));
        EXPECT_EQ(mode->text(), QStringLiteral("Mode"));
        EXPECT_EQ(mode->toolTip(), QStringLiteral(" Current operating mode "));
    }
    {
        MetersWindow w(l.app, &l.form1);
        check(w);
    }
    {
        auto* grid = new CsvMemWindow(l.app);
        check(*grid);
        // The edit panel in the filter bar's place.
        l.t.st.csvMem.frmEdit.visible = true;
        grid->Paint();
        check(*grid);
        delete grid;
    }
    return found;
}

// Every caption of every window is whole at every screen-size choice, for every
// model, with the program's own fonts; the designed texts are there to be seen.
TEST(CaptionFit, EveryCaptionFitsItsControlForEveryModelAndScreenSize)
{
    QStringList report;
    QString table = QStringLiteral("%1").arg(QString(), -10);
    for (const QSize& screen : kScreens)
        for (const char* size : kSizes)
            table += QStringLiteral("%1").arg(QStringLiteral("%1x%2 %3")
                                                  .arg(screen.width())
                                                  .arg(screen.height())
                                                  .arg(QString::fromLatin1(size)),
                                              -18);
    table += QLatin1Char('\n');
    int total = 0;
    auto note = [&](const QString& where, const QList<Cut>& cuts) {
        if (cuts.isEmpty())
            return;
        total += static_cast<int>(cuts.size());
        report << where + QLatin1Char('\n') + Describe(cuts);
    };
    for (const char* model : kModels) {
        table += QStringLiteral("%1").arg(QString::fromLatin1(model), -10);
        for (const QSize& screen : kScreens) {
            for (const char* size : kSizes) {
                Layout l(screen, size, model);
                const QString where = QStringLiteral("%1 %2x%3 %4")
                                          .arg(QString::fromLatin1(model))
                                          .arg(screen.width())
                                          .arg(screen.height())
                                          .arg(QString::fromLatin1(size));
                Form1Controls& f = l.t.st.form1;
                EXPECT_EQ(qobject_cast<QPushButton*>(l.form1.Widget(f.cmdGoTo))->text(),
                          QStringLiteral("GoTo =>"))
                    << where.toStdString();
                ShowOptionalParts(f);
                int cuts = 0;
                // The VR-5000 shows each of its step panels in the one place in turn.
                QList<Ctl*> panels{nullptr};
                if (QLatin1String(model) == QLatin1String("VR5000"))
                    panels = {&f.frmVR5000LSB, &f.frmVR5000AM, &f.frmVR5000FMN, &f.frmVR5000WFM};
                for (Ctl* panel : panels) {
                    if (panel) {
                        for (Ctl* p : panels)
                            p->visible = p == panel;
                    }
                    l.form1.Paint();
                    const QList<Cut> found = CutCaptions(&l.form1);
                    cuts += static_cast<int>(found.size());
                    note(where + QStringLiteral(" main window"), found);
                }
                if (QLatin1String(model) == QLatin1String("FT450")) {
                    for (const auto& [name, found] : CheckDialogs(l)) {
                        cuts += static_cast<int>(found.size());
                        note(where + QLatin1Char(' ') + name, found);
                    }
                }
                table += QStringLiteral("%1").arg(cuts, -18);
            }
        }
        table += QLatin1Char('\n');
    }
    const std::string heading = "cut captions per model and screen size (dialogs on the FT450 row):\n";
    // The table is the check's record, also when every cell is 0.
    std::cout << heading << table.toStdString();
    EXPECT_EQ(total, 0) << heading << table.toStdString() << report.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace tarvik
