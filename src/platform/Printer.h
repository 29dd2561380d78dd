#pragma once

#include <QString>
#include <functional>

namespace tarvik {

// Why a document was not printed, and the printer it was for ("" when no
// printer can be named).
struct PrintFailure {
    QString printer;
    QString reason;
};

// The printers installed on the system, and plain text documents on the
// default one: lines follow one another and go on to a new page when one is full.
class Printer {
public:
    virtual ~Printer() = default;
    // -1 when the print service did not say in time: a print asks it again.
    virtual int PrinterCount() = 0;
    bool HasPrinter() { return PrinterCount() != 0; }

    // The font of the documents printed from now on; false when it cannot be had.
    virtual bool SetFont(const QString& /*face*/, int /*points*/) { return false; }
    // One line of the document being built, then a new line.
    virtual void PrintLine(const QString& /*text*/) {}
    // Ends the document and hands it to the default printer; false, and why,
    // when the print system did not take it. While the print system is asked,
    // keepWaiting handles the program's events every few milliseconds; once it
    // says no (the program is closing) the document is given up at once, with no reason.
    virtual bool EndDoc(PrintFailure* /*failure*/, const std::function<bool()>& /*keepWaiting*/)
    {
        return false;
    }
};

}  // namespace tarvik
