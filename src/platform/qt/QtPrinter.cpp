#include "platform/qt/QtPrinter.h"

#include "platform/qt/CupsErrand.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace tarvik {

namespace {

// How long the program's end waits for a question still out to notice it is given up.
constexpr int kEndWaitMs = 2000;

const char* const kTitle = "Memories print";

struct IppFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

QString Unreachable()
{
    return QStringLiteral("The print server cannot be reached.");
}

// The default printer's name as LPDEST or PRINTER give it, else as the
// server has it; "" when there is none.
QString DefaultName(http_t* http)
{
    const char* name = cupsGetDefault2(http);
    return name ? QString::fromLocal8Bit(name) : QString();
}

// The printers there are, and the default among them as this user has chosen
// it: LPDEST or PRINTER, else lpoptions, else the server's default ("" when
// there is none, or it is not among them). It may end in "/instance".
QString ChosenDefault(http_t* http, int* printers)
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    QString name;
    if (const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests)) {
        name = QString::fromLocal8Bit(dest->name);
        if (dest->instance)
            name += QLatin1Char('/') + QString::fromLocal8Bit(dest->instance);
    }
    cupsFreeDests(count, dests);
    if (printers)
        *printers = count;
    return name;
}

// The queue's default paper in millimetres; no size when the queue does not say.
struct Paper {
    QSizeF size;
    QMarginsF margins;
};

// A number of hundredths of a millimetre in a collection, in millimetres; -1 when it is not there.
double Millimetres(ipp_t* collection, const char* name)
{
    ipp_attribute_t* a = collection ? ippFindAttribute(collection, name, IPP_TAG_INTEGER) : nullptr;
    return a ? ippGetInteger(a, 0) / 100.0 : -1;
}

Paper PaperOf(ipp_t* response)
{
    Paper paper;
    if (ipp_attribute_t* col = ippFindAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION)) {
        ipp_t* media = ippGetCollection(col, 0);
        ipp_attribute_t* size = ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION);
        ipp_t* dimensions = size ? ippGetCollection(size, 0) : nullptr;
        const double width = Millimetres(dimensions, "x-dimension");
        const double length = Millimetres(dimensions, "y-dimension");
        if (width > 0 && length > 0) {
            auto margin = [media](const char* name) { return std::max(0.0, Millimetres(media, name)); };
            paper.size = QSizeF(width, length);
            paper.margins = QMarginsF(margin("media-left-margin"), margin("media-top-margin"),
                                      margin("media-right-margin"), margin("media-bottom-margin"));
            return paper;
        }
    }
    if (ipp_attribute_t* name = ippFindAttribute(response, "media-default", IPP_TAG_ZERO))
        if (pwg_media_t* media = pwgMediaForPWG(ippGetString(name, 0, nullptr)))
            paper.size = QSizeF(media->width / 100.0, media->length / 100.0);
    return paper;
}

// The queue named, asked of the server itself over this connection: its
// name, why it would not print a job now ("" when it would) and its paper.
// A stopped queue takes jobs and keeps them, which would pass for printed.
struct Queue {
    QString name;  // "" when the server did not name it
    QString reason;
    Paper paper;
};

Queue AskQueue(http_t* http, const QString& printer)
{
    Queue q;
    // An instance is this user's set of options, not a queue of the server.
    const QByteArray name = printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-name", "printer-state", "printer-state-message",
                                         "media-col-default", "media-default"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5, nullptr, wanted);
    const std::unique_ptr<ipp_t, IppFree> response(cupsDoRequest(http, request, "/"));
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        q.reason = LastCupsError();
        return q;
    }
    ipp_attribute_t* named = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME);
    q.name = named ? QString::fromUtf8(ippGetString(named, 0, nullptr)) : QString::fromLocal8Bit(name);
    q.paper = PaperOf(response.get());
    ipp_attribute_t* state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    if (!state || ippGetInteger(state, 0) != IPP_PSTATE_STOPPED)
        return q;
    ipp_attribute_t* message = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
    const QString text = message ? QString::fromUtf8(ippGetString(message, 0, nullptr)) : QString();
    q.reason = text.isEmpty() ? QStringLiteral("The printer is stopped.")
                              : QStringLiteral("The printer is stopped (%1).").arg(text);
    return q;
}

// Hands the document to the queue as a job of one PDF; "" once the queue has
// all of it, else why not. A job the queue did not take whole is cancelled.
QString SendJob(http_t* http, const QByteArray& queue, const QByteArray& pdf)
{
    const int job = cupsCreateJob(http, queue.constData(), kTitle, 0, nullptr);
    if (job == 0)
        return LastCupsError();
    http_status_t status = cupsStartDocument(http, queue.constData(), job, kTitle, CUPS_FORMAT_PDF, 1);
    if (status == HTTP_STATUS_CONTINUE)
        status = cupsWriteRequestData(http, pdf.constData(), static_cast<size_t>(pdf.size()));
    if (status == HTTP_STATUS_CONTINUE && cupsFinishDocument(http, queue.constData()) == IPP_STATUS_OK)
        return QString();
    QString why = LastCupsError();
    if (cupsLastError() == IPP_STATUS_OK)
        why = QStringLiteral("The print server did not take the document.");
    cupsCancelJob2(http, queue.constData(), job, 0);
    return why;
}

void Fail(PrintFailure* failure, const QString& printer, const QString& reason)
{
    if (failure)
        *failure = {printer, reason};
}

std::shared_ptr<CupsErrand> Ask(std::vector<std::shared_ptr<CupsErrand>>& errands, int limitMs,
                                CupsErrand::Work work)
{
    std::erase_if(errands, [](const std::shared_ptr<CupsErrand>& e) { return e->Done(); });
    errands.push_back(CupsErrand::Start(QDeadlineTimer(limitMs), std::move(work)));
    return errands.back();
}

// The list on the queue's paper, as a PDF.
bool Render(const QString& face, int points, const Paper& paper, const QStringList& lines, QByteArray* pdf,
            QString* reason)
{
    QBuffer out(pdf);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter device(&out);
    device.setResolution(1200);
    if (!paper.size.isEmpty()) {
        // Paper that can be printed to its edges still gets the margins the
        // list has always had, those of Qt's own PDF: 10 points.
        constexpr double kLeast = 10 * 25.4 / 72;
        const QMarginsF& m = paper.margins;
        const QMarginsF margins(std::max(m.left(), kLeast), std::max(m.top(), kLeast),
                                std::max(m.right(), kLeast), std::max(m.bottom(), kLeast));
        device.setPageLayout(QPageLayout(QPageSize(paper.size, QPageSize::Millimeter), QPageLayout::Portrait,
                                         margins, QPageLayout::Millimeter));
    }
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    QFont font(face, points);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    painter.setFont(font);
    const QFontMetrics metrics(font, &device);
    const int height = device.pageLayout().paintRectPixels(device.resolution()).height();
    int y = metrics.ascent();
    for (const QString& line : lines) {
        if (y + metrics.descent() > height) {
            if (!device.newPage()) {
                painter.end();
                *reason = QStringLiteral("A new page could not be started.");
                return false;
            }
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
    return painter.end();
}

}  // namespace

QtPrinter::QtPrinter(int answerLimitMs, int startLimitMs)
    : answerLimitMs_(answerLimitMs), startLimitMs_(startLimitMs)
{
}

QtPrinter::~QtPrinter()
{
    for (const auto& e : errands_)
        e->Cancel();
    for (const auto& e : errands_)
        e->WaitEnded(kEndWaitMs);
}

int QtPrinter::PrinterCount()
{
    struct Found {
        int printers = 0;
        QString name;
    };
    auto found = std::make_shared<Found>();
    const auto errand = Ask(errands_, startLimitMs_, [found](http_t* http, CupsErrand& e) {
        // No print service, no printer.
        if (!http)
            return;
        e.SetPrinter(DefaultName(http).section(QLatin1Char('/'), 0, 0));
        if (e.GaveUp())
            return;
        found->name = ChosenDefault(http, &found->printers).section(QLatin1Char('/'), 0, 0);
    });
    if (errand->Await(nullptr) == CupsErrand::Outcome::Answered) {
        if (!found->name.isEmpty())
            known_ = found->name;
        return found->printers;
    }
    // The server took the question and gave no answer: there may well be printers.
    errand->Cancel();
    if (!errand->Printer().isEmpty())
        known_ = errand->Printer();
    return -1;
}

bool QtPrinter::SetFont(const QString& face, int points)
{
    if (face.isEmpty() || points <= 0)
        return false;
    face_ = face;
    points_ = points;
    return true;
}

bool QtPrinter::Answered(CupsErrand& errand, const std::function<bool()>& keepWaiting, PrintFailure* failure)
{
    const CupsErrand::Outcome outcome = errand.Await(keepWaiting);
    if (outcome == CupsErrand::Outcome::Answered)
        return true;
    errand.Cancel();
    const QString printer = errand.Printer().isEmpty() ? known_ : errand.Printer();
    Fail(failure, printer,
         outcome == CupsErrand::Outcome::Left
             ? QString()
             : QStringLiteral("the print server did not answer within %1 s").arg(answerLimitMs_ / 1000.0));
    return false;
}

bool QtPrinter::EndDoc(PrintFailure* failure, const std::function<bool()>& keepWaiting)
{
    const QStringList lines = std::exchange(lines_, {});
    // One limit for the whole print, from the lookup to the last byte sent.
    const QDeadlineTimer deadline(answerLimitMs_);
    auto limit = [&deadline] { return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)); };

    auto found = std::make_shared<Queue>();
    const auto lookup = Ask(errands_, limit(), [found, known = known_](http_t* http, CupsErrand& e) {
        if (!http) {
            found->reason = Unreachable();
            return;
        }
        // Named first: a variable names it at once, and the server may not answer the rest.
        QString byDefault = DefaultName(http);
        if (!byDefault.isEmpty())
            e.SetPrinter(byDefault.section(QLatin1Char('/'), 0, 0));
        if (e.GaveUp())
            return;
        // This user's own choice, from lpoptions, comes with the list of printers.
        const QString chosen = ChosenDefault(http, nullptr);
        if (e.GaveUp())
            return;
        if (!chosen.isEmpty())
            byDefault = chosen;
        if (byDefault.isEmpty() && known.isEmpty()) {
            found->reason = QStringLiteral("No default destination.");
            return;
        }
        e.SetPrinter(byDefault.isEmpty() ? known : byDefault.section(QLatin1Char('/'), 0, 0));
        *found = AskQueue(http, byDefault.isEmpty() ? known : byDefault);
        // The printer that was the default may have gone, or only stopped being the default.
        if (found->name.isEmpty() && !known.isEmpty() && !byDefault.isEmpty() && byDefault != known)
            *found = AskQueue(http, known);
        if (!found->name.isEmpty())
            e.SetPrinter(found->name);
    });
    if (!Answered(*lookup, keepWaiting, failure))
        return false;
    if (found->name.isEmpty()) {
        // The printer asked for, when there was one to ask for.
        Fail(failure, lookup->Printer().isEmpty() ? known_ : lookup->Printer(), found->reason);
        return false;
    }
    known_ = found->name;
    if (!found->reason.isEmpty()) {
        Fail(failure, found->name, found->reason);
        return false;
    }

    QByteArray pdf;
    QString reason;
    if (!Render(face_, points_, found->paper, lines, &pdf, &reason)) {
        Fail(
            failure, found->name,
            reason.isEmpty() ? QStringLiteral("The document could not be made ready for printing.") : reason);
        return false;
    }
    auto why = std::make_shared<QString>();
    const auto send =
        Ask(errands_, limit(), [why, queue = found->name.toLocal8Bit(), pdf](http_t* http, CupsErrand& e) {
            e.SetPrinter(QString::fromLocal8Bit(queue));
            *why = http ? SendJob(http, queue, pdf) : Unreachable();
        });
    if (!Answered(*send, keepWaiting, failure))
        return false;
    if (!why->isEmpty()) {
        Fail(failure, found->name, *why);
        return false;
    }
    return true;
}

}  // namespace tarvik
