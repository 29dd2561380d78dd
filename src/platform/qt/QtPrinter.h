#pragma once

#include "platform/Printer.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace tarvik {

class CupsErrand;

// Documents go to the CUPS queue of the default printer as PDF, handed over
// by the program itself so that a job the queue refuses is seen. Every
// question to the print server is asked on a thread of its own and waited for
// a limited time: a server that takes the question and never answers cannot
// hold the program.
class QtPrinter : public Printer {
public:
    // A local server answers within milliseconds, a remote one within a second
    // or two, one started on demand within a few; a print that has had no
    // answer after this is given up, and the operator told so.
    static constexpr int kAnswerLimitMs = 10000;
    // The look for printers at start holds the start, and a print asks again.
    static constexpr int kStartLimitMs = 3000;

    explicit QtPrinter(int answerLimitMs = kAnswerLimitMs, int startLimitMs = kStartLimitMs);
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    int PrinterCount() override;
    bool SetFont(const QString& face, int points) override;
    void PrintLine(const QString& text) override { lines_ << text; }
    bool EndDoc(PrintFailure* failure, const std::function<bool()>& keepWaiting) override;

private:
    bool Answered(CupsErrand& errand, const std::function<bool()>& keepWaiting, PrintFailure* failure);

    int answerLimitMs_;
    int startLimitMs_;
    QString face_ = QStringLiteral("Courier New");
    int points_ = 9;
    QStringList lines_;
    // The default printer when the program last looked: named when it has gone since.
    QString known_;
    // Questions that may still be out; ended before the program ends.
    std::vector<std::shared_ptr<CupsErrand>> errands_;
};

}  // namespace tarvik
