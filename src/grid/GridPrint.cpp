/*
 * Builds the memory list as lines of fixed-width text and sends it to the printer. MemoryListLines
 * turns the grid rows into text with the small field helpers, and mnuPrint_Click decides whether
 * printing can start, hands over the lines and reports a failure. Events are still handled while
 * the print service works, so the Printing flag keeps a second job from starting.
 */
#include "grid/CsvMemForm.h"
#include "grid/GridSettings.h"
#include "grid/MemoryRecord.h"
#include "rig/ExchangeRunning.h"

namespace tarvik::frmCsvMem {

namespace {

// As wide as NumberField, 7 + 5 + 3 characters, so headings and descriptions line up with the
// frequency column.
const QString kIndent(15, QLatin1Char(' '));

// Left-aligned in the field, cut on the right when longer.
QString Field(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString Spaces(int n)
{
    // Callers may pass a negative count, as FreqField does for long frequencies; it gives no
    // blanks.
    return QString(qMax(0, n), QLatin1Char(' '));
}

// The decimal marks of all lines stand in one column; a frequency of four
// digits or more before its mark starts at the field's left edge.
QString FreqField(const QString& text, QChar mark)
{
    // With the mark counted, 145.500 has 4 characters up to it and gets no blanks, while 7.005 has
    // 2 and gets two. For 1296.500 the count is 5 and the result is held at none. Text without a
    // mark gets four blanks.
    const int p = static_cast<int>(text.indexOf(mark)) + 1;
    return Field(Spaces(4 - p) + text, 11);
}

QString NumberField(int n)
{
    return Spaces(7) + QString::number(n).rightJustified(5, QLatin1Char(' ')) + Spaces(3);
}

QString EmptyRunLine(int from, int to)
{
    // A range takes 7 + 8 characters, the same 15 as a single number, so the word Empty stays in
    // the frequency column: 12-40 is padded to 8.
    const QString number = from == to ? NumberField(from)
                                      : Spaces(7) + QStringLiteral("%1-%2").arg(from).arg(to).rightJustified(
                                                        8, QLatin1Char(' '));
    return number + Field(QStringLiteral("Empty"), 11);
}

}  // namespace

QStringList MemoryListLines(const App& app)
{
    const GridCtl& g = app.st.csvMem.grdMemories;
    const QChar mark = app.st.app.DecimalSeparator;
    QStringList lines{
        kIndent + QStringLiteral("Memories print"), QStringLiteral(" "),
        kIndent + QStringLiteral("RX Freq    Mode   Shift   TX/Offset  TX Mode  Decode       Tone   "
                                 "Show  Name   Scan/Group"),
        QStringLiteral(" ")};
    int runFrom = 0;
    for (int i = 1; i < g.Rows(); ++i) {
        if (g.TextMatrix(i, colRxFreq) == QLatin1String("Empty")) {
            if (runFrom == 0)
                runFrom = i;
            continue;
        }
        if (runFrom != 0) {
            lines << EmptyRunLine(runFrom, i - 1);
            runFrom = 0;
        }
        auto cell = [&](int c) { return g.TextMatrix(i, c); };
        lines << NumberField(i) + FreqField(cell(colRxFreq), mark) + Field(cell(colRxMode), 7) +
                     Field(cell(colShift), 8) + FreqField(cell(colTxFreq), mark) + Field(cell(colTxMode), 7) +
                     Field(cell(colDecode), 15) + Field(cell(colTone), 7) + Field(cell(colShow), 6) +
                     Field(cell(colName), 8) +
                     Field(Spaces(3) + cell(colScan) + QLatin1Char('/') + cell(colGroup), 6);
        if (!cell(colDescription).isEmpty())
            lines << kIndent + cell(colDescription);
    }
    // A run that reaches the end of the grid has no later row to print it, so it is closed here.
    if (runFrom != 0)
        lines << EmptyRunLine(runFrom, g.Rows() - 1);
    return lines;
}

void mnuPrint_Click(App& app)
{
    CsvMemControls& w = app.st.csvMem;
    // A second Print while the first still waits for the print service.
    if (w.Printing)
        return;
    // A request made during an exchange is only noted in PrintWanted; a call that gets past this
    // point has cleared it.
    w.PrintWanted = TickOrCatExchangeRunning(app.st);
    if (w.PrintWanted)
        return;
    if (!app.st.cfg.PrinterAvailable || !app.pf.printer) {
        Tell(app, QStringLiteral("No printer is available on this machine"));
        return;
    }
    for (const QString& line : MemoryListLines(app))
        app.pf.printer->PrintLine(line);
    auto closing = [&app] {
        return app.st.req.CloseRequested || app.st.app.Closing || app.st.app.ShutDown ||
               app.st.app.EndRequested;
    };
    PrintFailure failed;
    // Set before EndDoc because the events handled inside it can bring another Print click, which
    // the test at the top then turns away.
    w.Printing = true;
    // The poll, the clock and the operator's clicks go on while the print service is asked.
    const bool printed = app.pf.printer->EndDoc(&failed, [&app, &closing] {
        // The answer tells the print service whether to go on; it turns false once the program is
        // closing.
        app.pf.pump->ProcessEvents();
        return !closing();
    });
    w.Printing = false;
    // While the program is closing a failed print is not reported, so no message box holds up the
    // exit.
    if (printed || closing())
        return;
    const QString where = failed.printer.isEmpty() ? QString() : QStringLiteral(" on ") + failed.printer;
    Tell(app,
         QStringLiteral("The memory list could not be printed") + where + kCrLf + failed.reason + kCrLf +
             QStringLiteral("Nothing was printed."),
         MsgIcon::Exclamation);
}

}  // namespace tarvik::frmCsvMem
