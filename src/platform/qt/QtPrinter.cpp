#include "platform/qt/QtPrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace tarvik {

int QtPrinter::PrinterCount()
{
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

bool QtPrinter::EndDoc(QString* error)
{
    const QStringList lines = std::exchange(lines_, {});
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (error)
            *error = QStringLiteral("No default printer");
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("The printer %1 could not be started").arg(info.printerName());
        return false;
    }
    QFont font(face_, points_);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = metrics.ascent();
    for (const QString& line : lines) {
        if (y + metrics.descent() > height) {
            if (!printer.newPage()) {
                painter.end();
                if (error)
                    *error =
                        QStringLiteral("The printer %1 could not start a new page").arg(info.printerName());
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
