#include "platform/qt/QtPrinter.h"

#include <cups/cups.h>

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <memory>

namespace tarvik {

namespace {

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

struct IppFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

Dest NamedDest(const QString& name)
{
    const QByteArray n = name.toLocal8Bit();
    return Dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : n.constData(), nullptr));
}

QString LastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// Why the queue would not print a job now; "" when it would. A stopped queue
// takes jobs and keeps them, which would pass for printed.
QString WhyNotPrinting(cups_dest_t* dest)
{
    const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    if (!uri)
        return QString();
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    const std::unique_ptr<ipp_t, IppFree> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return LastCupsError();
    ipp_attribute_t* state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    if (!state || ippGetInteger(state, 0) != IPP_PSTATE_STOPPED)
        return QString();
    ipp_attribute_t* message = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
    const QString text = message ? QString::fromUtf8(ippGetString(message, 0, nullptr)) : QString();
    return text.isEmpty() ? QStringLiteral("The printer is stopped.")
                          : QStringLiteral("The printer is stopped (%1).").arg(text);
}

void Fail(PrintFailure* failure, const QString& printer, const QString& reason)
{
    if (failure)
        *failure = {printer, reason};
}

}  // namespace

int QtPrinter::PrinterCount()
{
    if (const Dest dest = NamedDest(QString()))
        known_ = QString::fromLocal8Bit(dest->name);
    return static_cast<int>(QPrinterInfo::availablePrinterNames().size());
}

bool QtPrinter::SetFont(const QString& face, int points)
{
    if (face.isEmpty() || points <= 0)
        return false;
    face_ = face;
    points_ = points;
    return true;
}

bool QtPrinter::EndDoc(PrintFailure* failure)
{
    const QStringList lines = std::exchange(lines_, {});
    Dest dest = NamedDest(QString());
    // The printer that was the default may have gone, or only stopped being the default.
    if (!dest && !known_.isEmpty())
        dest = NamedDest(known_);
    if (!dest) {
        Fail(failure, known_, LastCupsError());
        return false;
    }
    const QString name = QString::fromLocal8Bit(dest->name);
    known_ = name;
    QString reason = WhyNotPrinting(dest.get());
    if (!reason.isEmpty()) {
        Fail(failure, name, reason);
        return false;
    }
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("list.pdf"));
    if (!folder.isValid() || !Render(name, lines, path, &reason)) {
        Fail(
            failure, name,
            reason.isEmpty() ? QStringLiteral("The document could not be made ready for printing.") : reason);
        return false;
    }
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, dest->name, QFile::encodeName(path).constData(),
                                   "Memories print", 0, nullptr);
    if (job == 0) {
        Fail(failure, name, LastCupsError());
        return false;
    }
    return true;
}

bool QtPrinter::Render(const QString& printer, const QStringList& lines, const QString& path,
                       QString* reason) const
{
    // The printer's own page, written to a file instead of its queue.
    QPrinter device(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
    const QPageLayout page = device.pageLayout();
    device.setOutputFileName(path);
    device.setPageLayout(page);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    QFont font(face_, points_);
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

}  // namespace tarvik
