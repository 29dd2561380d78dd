#pragma once

#include "platform/Printer.h"

#include <QStringList>

namespace tarvik {

class QtPrinter : public Printer {
public:
    int PrinterCount() override;
    bool SetFont(const QString& face, int points) override;
    void PrintLine(const QString& text) override { lines_ << text; }
    bool EndDoc(QString* error) override;

private:
    QString face_ = QStringLiteral("Courier New");
    int points_ = 9;
    QStringList lines_;
};

}  // namespace tarvik
