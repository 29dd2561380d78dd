#pragma once

#include "platform/Printer.h"

#include <QStringList>

namespace tarvik {

// Documents go to the CUPS queue of the default printer as PDF, handed over
// by the program itself so that a job the queue refuses is seen.
class QtPrinter : public Printer {
public:
    int PrinterCount() override;
    bool SetFont(const QString& face, int points) override;
    void PrintLine(const QString& text) override { lines_ << text; }
    bool EndDoc(PrintFailure* failure) override;

private:
    bool Render(const QString& printer, const QStringList& lines, const QString& path, QString* reason) const;

    QString face_ = QStringLiteral("Courier New");
    int points_ = 9;
    QStringList lines_;
    // The default printer when the program last looked: named when it has gone since.
    QString known_;
};

}  // namespace tarvik
