#pragma once

#include "platform/Printer.h"

#include <QList>
#include <QStringList>

namespace tarvik::test {

// Records each document as the pages it would print on.
class FakePrinter : public Printer {
public:
    int PrinterCount() override { return count; }
    bool SetFont(const QString& face, int points) override
    {
        if (!fontWorks)
            return false;
        font = QStringLiteral("%1 %2").arg(face).arg(points);
        return true;
    }
    void PrintLine(const QString& text) override { lines << text; }
    bool EndDoc(PrintFailure* failure) override
    {
        if (!works) {
            if (failure)
                *failure = {name, failReason};
            lines.clear();
            return false;
        }
        QList<QStringList> pages;
        for (qsizetype i = 0; i < lines.size(); i += linesPerPage)
            pages << lines.mid(i, linesPerPage);
        documents << pages;
        lines.clear();
        return true;
    }

    int count = 1;
    bool works = true;
    // Named in a failure, with its reason.
    QString name = QStringLiteral("Office");
    QString failReason = QStringLiteral("Paper jam.");
    bool fontWorks = true;
    int linesPerPage = 60;
    QString font;
    QStringList lines;                    // of the document being built
    QList<QList<QStringList>> documents;  // each a list of pages
};

}  // namespace tarvik::test
