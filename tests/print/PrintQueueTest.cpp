#include "grid/CsvMemForm.h"
#include "grid/GridFixture.h"
#include "platform/qt/QtPrinter.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

namespace tarvik {
namespace {

using test::GridApp;
namespace G = frmCsvMem;

// The private CUPS-PDF queue that './tarvik.sh test' starts for these cases.
struct Queue {
    QString name = qEnvironmentVariable("TARVIK_TEST_PRINT_QUEUE");
    QString out = qEnvironmentVariable("TARVIK_TEST_PRINT_OUT");
    QString ppd = qEnvironmentVariable("TARVIK_TEST_PRINT_PPD");
    bool Ready() const
    {
        return !name.isEmpty() && !out.isEmpty() && qEnvironmentVariableIsSet("CUPS_SERVER");
    }
};

#define REQUIRE_QUEUE(queue) \
    if (!(queue).Ready())    \
    GTEST_SKIP() << "no private CUPS-PDF queue: './tarvik.sh test' starts one, as root, for the print cases"

// Runs a CUPS or poppler tool; its output, or "" after a failure reported to the test.
QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    const bool ended = p.waitForFinished(60000);
    EXPECT_TRUE(ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList Pdfs(const Queue& q)
{
    return QDir(q.out).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// The queue's PDF of the job just handed to it, once the queue has finished it; "" when none came.
QString PrintedPdf(const Queue& q, const QStringList& before)
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        QStringList now = Pdfs(q);
        for (const QString& b : before)
            now.removeAll(b);
        if (!now.isEmpty() && Tool(QStringLiteral("lpstat"), {QStringLiteral("-o"), q.name}).isEmpty())
            return QDir(q.out).filePath(now.first());
        QThread::msleep(100);
    }
    return QString();
}

// The width of one character of the list's font, in points.
double Pitch()
{
    QPdfWriter device(QStringLiteral("/dev/null"));
    device.setResolution(1200);
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return QFontMetricsF(font, &device).horizontalAdvance(QLatin1Char('0')) * 72 / 1200;
}

QString RightTrimmed(const QString& line)
{
    qsizetype n = line.size();
    while (n > 0 && line[n - 1].isSpace())
        --n;
    return line.left(n);
}

qsizetype Indent(const QString& line)
{
    qsizetype n = 0;
    while (n < line.size() && line[n] == QLatin1Char(' '))
        ++n;
    return n;
}

// The indent of the least indented line that is not blank.
qsizetype LeastIndent(const QStringList& lines)
{
    qsizetype m = 1000;
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty())
            m = qMin(m, Indent(l));
    return m;
}

// The lines of every page, in order, without the page's left margin; the
// margin is what the text stands further right than the list's own indent.
QStringList PrintedLines(const QString& text, const QStringList& list)
{
    QStringList lines;
    for (const QString& page : text.split(QLatin1Char('\f'))) {
        QStringList pageLines;
        for (const QString& l : page.split(QLatin1Char('\n')))
            pageLines << RightTrimmed(l);
        while (!pageLines.isEmpty() && pageLines.last().isEmpty())
            pageLines.removeLast();
        lines << pageLines;
    }
    const qsizetype margin = LeastIndent(lines) - LeastIndent(list);
    for (QString& l : lines)
        if (!l.isEmpty())
            l = Indent(l) >= margin ? l.mid(margin) : QStringLiteral("<left of the margin>") + l;
    return lines;
}

// A page of a PDF and where its text stands on it, in points from its top left.
struct PageText {
    QSizeF page;
    QRectF text;
};

QList<PageText> TextOnPages(const QString& pdf)
{
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""
                       "|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    const QString boxes =
        Tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<PageText> pages;
    for (auto found = tag.globalMatch(boxes); found.hasNext();) {
        const QRegularExpressionMatch m = found.next();
        auto n = [&m](int i) { return m.captured(i).toDouble(); };
        if (!m.captured(1).isEmpty()) {
            pages.append({QSizeF(n(1), n(2)), QRectF()});
        } else if (!pages.isEmpty()) {
            const QRectF word(QPointF(n(3), n(4)), QPointF(n(5), n(6)));
            QRectF& text = pages.last().text;
            text = text.isNull() ? word : text.united(word);
        }
    }
    return pages;
}

// A grid that fills more than one page: descriptions, tones, runs of empty memories.
void FillGrid(GridApp& g)
{
    QStringList empty(kMemoryColumns, QString());
    empty[colRxFreq] = QStringLiteral("Empty");
    QList<QStringList> rows;
    for (int i = 1; i <= 120; ++i) {
        QStringList row =
            test::Memory(QStringLiteral("%1.%2").arg(144 + i % 3).arg(i * 25, 5, 10, QLatin1Char('0')));
        if (i >= 40 && i <= 44)
            row = empty;
        if (i % 10 == 0)
            row[colDescription] = QStringLiteral("Repeater %1, club net on Sundays").arg(i);
        if (i % 7 == 0) {
            row[colDecode] = QStringLiteral("CTCSS Enc+Dec");
            row[colTone] = QStringLiteral("88.5");
            row[colName] = QStringLiteral("RPT%1").arg(i);
            row[colShift] = QStringLiteral("Minus");
        }
        rows << row;
    }
    rows << empty;
    g.Rows(rows);
}

struct PrintApp : GridApp {
    PrintApp()
    {
        t.pf.printer = &printer;
        t.st.cfg.PrinterAvailable = printer.HasPrinter();
        Load();
    }
    QtPrinter printer;
};

TEST(PrintQueue, TheListArrivesOnTheQueueLineForLine)
{
    const Queue q;
    REQUIRE_QUEUE(q);
    PrintApp g;
    ASSERT_TRUE(g.t.st.cfg.PrinterAvailable);
    FillGrid(g);
    const QStringList list = G::MemoryListLines(g.t.app);
    ASSERT_GT(list.size(), 130);
    const QStringList before = Pdfs(q);
    G::mnuPrint_Click(g.t.app);
    EXPECT_TRUE(g.t.prompter.boxes.isEmpty()) << g.t.prompter.Texts().join(QLatin1Char('|')).toStdString();
    const QString pdf = PrintedPdf(q, before);
    ASSERT_FALSE(pdf.isEmpty()) << "the queue wrote no PDF";
    const QString text =
        Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-fixed"),
                                           QString::number(Pitch()), pdf, QStringLiteral("-")});
    EXPECT_GE(text.count(QLatin1Char('\f')), 2) << "more than one page";
    QStringList expected;
    for (const QString& l : list)
        expected << RightTrimmed(l);
    EXPECT_EQ(PrintedLines(text, list), expected);
    // On the queue's paper, A4, and as far from its edges as a PDF of Qt's own
    // keeps it, 10 points, where the queue's paper has no margins of its own.
    const QList<PageText> pages = TextOnPages(pdf);
    EXPECT_EQ(pages.size(), text.count(QLatin1Char('\f')));
    const double indent = static_cast<double>(LeastIndent(list)) * Pitch();
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_NEAR(pages[i].page.width(), 595, 1) << "page " << i + 1;
        EXPECT_NEAR(pages[i].page.height(), 842, 1) << "page " << i + 1;
        EXPECT_GE(pages[i].text.top(), 10) << "page " << i + 1;
        EXPECT_GE(pages[i].text.left() - indent, 9.5) << "page " << i + 1;
    }
}

// Runs a CUPS command on the test queue now, and its undoing when the case ends.
class QueueChange {
public:
    QueueChange(const QString& change, const QString& undo, const QStringList& arguments)
        : undo_(undo), arguments_(arguments)
    {
        Tool(change, arguments);
    }
    ~QueueChange() { Tool(undo_, arguments_); }

private:
    QString undo_;
    QStringList arguments_;
};

TEST(PrintQueue, AQueueThatDoesNotPrintIsNamedWithItsReason)
{
    const Queue q;
    REQUIRE_QUEUE(q);
    const QString head =
        QStringLiteral("The memory list could not be printed on ") + q.name + QStringLiteral("\r\n");
    const QString tail = QStringLiteral("\r\nNothing was printed.");
    const struct {
        const char* what;
        const char* change;
        const char* undo;
        QStringList arguments;
        QString reason;
    } cases[] = {
        {"disabled",
         "cupsdisable",
         "cupsenable",
         {QStringLiteral("-r"), QStringLiteral("Out of paper"), q.name},
         QStringLiteral("The printer is stopped (Out of paper).")},
        {"disabled without a reason",
         "cupsdisable",
         "cupsenable",
         {q.name},
         QStringLiteral("The printer is stopped (Paused).")},
        {"refusing jobs",
         "cupsreject",
         "cupsaccept",
         {q.name},
         QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(q.name)},
    };
    for (const auto& c : cases) {
        PrintApp g;
        const QStringList before = Pdfs(q);
        {
            const QueueChange change(QString::fromLatin1(c.change), QString::fromLatin1(c.undo), c.arguments);
            G::mnuPrint_Click(g.t.app);
        }
        ASSERT_EQ(g.t.prompter.boxes.size(), 1) << c.what;
        EXPECT_EQ(g.t.prompter.boxes[0].text, head + c.reason + tail) << c.what;
        EXPECT_EQ(g.t.prompter.boxes[0].icon, MsgIcon::Exclamation) << c.what;
        // Nothing waits in the queue to come out later.
        EXPECT_EQ(Tool(QStringLiteral("lpstat"), {QStringLiteral("-o"), q.name}), "") << c.what;
        EXPECT_EQ(Pdfs(q), before) << c.what;
    }
}

// A CUPS-PDF queue besides the test queue, for as long as the case runs.
class OtherQueue {
public:
    OtherQueue(const Queue& q, const QString& name) : name_(name)
    {
        Tool(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
              QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), q.ppd});
    }
    ~OtherQueue() { Tool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name_}); }

private:
    QString name_;
};

TEST(PrintQueue, APrinterGoneSinceTheStartIsNamed)
{
    const Queue q;
    REQUIRE_QUEUE(q);
    const struct {
        const char* what;
        bool thereAtStart;
    } cases[] = {
        {"gone since the start", true},
        {"never there", false},
    };
    for (const auto& c : cases) {
        const QString gone = QStringLiteral("tarvik_test_gone");
        std::optional<OtherQueue> other;
        if (c.thereAtStart)
            other.emplace(q, gone);
        // The default printer of this process only.
        qputenv("PRINTER", gone.toLocal8Bit());
        PrintApp g;
        EXPECT_TRUE(g.t.st.cfg.PrinterAvailable) << c.what;
        other.reset();
        G::mnuPrint_Click(g.t.app);
        qunsetenv("PRINTER");
        EXPECT_EQ(g.t.prompter.Texts(),
                  QStringList{QStringLiteral("The memory list could not be printed on ") + gone +
                              "\r\nThe printer or class does not exist.\r\nNothing was printed."})
            << c.what;
    }
}

// The jobs the queue has had, done or not.
int Jobs(const QString& queue)
{
    return static_cast<int>(Tool(QStringLiteral("lpstat"),
                                 {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue})
                                .count(QLatin1Char('\n')));
}

TEST(PrintQueue, TheListGoesToTheDefaultPrinterThisUserChose)
{
    const Queue q;
    REQUIRE_QUEUE(q);
    const QString mine = QStringLiteral("tarvik_test_mine");
    const OtherQueue other(q, mine);
    // What lpoptions writes for this user, in a home of the case's own.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([&oldHome] { qputenv("HOME", oldHome); });
    const struct {
        const char* what;
        QList<QStringList> lpoptions;
    } cases[] = {
        {"a printer", {{QStringLiteral("-d"), mine}}},
        {"an instance of a printer",
         {{QStringLiteral("-p"), mine + QStringLiteral("/wide"), QStringLiteral("-o"),
           QStringLiteral("cpi=12")},
          {QStringLiteral("-d"), mine + QStringLiteral("/wide")}}},
    };
    // The queues write their PDF files where the test queue does: those of this case go with it.
    const QStringList before = Pdfs(q);
    const auto tidy = qScopeGuard([&q, &before] {
        for (const QString& pdf : Pdfs(q))
            if (!before.contains(pdf))
                QFile::remove(QDir(q.out).filePath(pdf));
    });
    for (const auto& c : cases) {
        for (const QStringList& arguments : c.lpoptions)
            Tool(QStringLiteral("lpoptions"), arguments);
        PrintApp g;
        const int onMine = Jobs(mine);
        const int onServerDefault = Jobs(q.name);
        G::mnuPrint_Click(g.t.app);
        EXPECT_EQ(g.t.prompter.Texts(), QStringList{}) << c.what;
        EXPECT_EQ(Jobs(mine), onMine + 1) << c.what;
        EXPECT_EQ(Jobs(q.name), onServerDefault) << c.what;
        // Done before the next case, or the next queue change.
        const QDeadlineTimer deadline(60000);
        while (!Tool(QStringLiteral("lpstat"), {QStringLiteral("-o")}).isEmpty() && !deadline.hasExpired())
            QThread::msleep(100);
    }
}

}  // namespace
}  // namespace tarvik
