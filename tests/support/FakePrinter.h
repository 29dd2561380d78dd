#pragma once

#include "platform/Printer.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace tarvik::test {

// Records each document as the pages it would print on. The print service
// answers after waitPasses calls of keepWaiting, or gives up when one says no.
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
    bool EndDoc(PrintFailure* failure, const std::function<bool()>& keepWaiting) override
    {
        for (int i = 0; i < waitPasses; ++i) {
            ++waits;
            if (!keepWaiting()) {
                ++givenUp;
                if (failure)
                    *failure = {name, QString()};
                lines.clear();
                return false;
            }
        }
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
    int waitPasses = 0;
    int waits = 0;    // keepWaiting calls, over all documents
    int givenUp = 0;  // documents given up when keepWaiting said no
    QString font;
    QStringList lines;                    // of the document being built
    QList<QList<QStringList>> documents;  // each a list of pages
};

}  // namespace tarvik::test
