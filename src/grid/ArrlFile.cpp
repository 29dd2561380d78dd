#include "grid/ArrlFile.h"

#include "grid/MemoriesCsv.h"

#include <limits>

namespace tarvik {

namespace {

// MHz with "." or "," as its mark, rounded to five decimals, in 10 Hz units;
// nothing for text that is no frequency a Frequency can hold (0 is one).
std::optional<int64_t> ArrlFrequency(const QString& field)
{
    const QString t = TrimmedField(field);
    qsizetype mark = t.indexOf(QLatin1Char('.'));
    if (mark < 0)
        mark = t.indexOf(QLatin1Char(','));
    const QString whole = mark < 0 ? t : t.left(mark);
    const QString fraction = mark < 0 ? QString() : t.mid(mark + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || !AllDigits(whole) || !AllDigits(fraction))
        return std::nullopt;
    const auto w = whole.isEmpty() ? std::optional<int64_t>(0) : DigitsValue(whole);
    if (!w || *w > std::numeric_limits<Frequency>::max() / 100000)
        return std::nullopt;
    int64_t units = *w * 100000 + fraction.left(5).leftJustified(5, QLatin1Char('0')).toLongLong();
    if (fraction.size() > 5 && fraction[5] >= QLatin1Char('5'))
        ++units;
    if (units > std::numeric_limits<Frequency>::max())
        return std::nullopt;
    return units;
}

// "##0.00000" with the locale's mark: 60000 gives 0.60000.
QString ArrlText(int64_t units, QChar decimal)
{
    return QString::number(units / 100000) + decimal +
           QString::number(units % 100000).rightJustified(5, QLatin1Char('0'));
}

// The ARRL reader's own offset bands, by the receive frequency.
QString DefaultArrlOffset(int64_t rx, QChar decimal)
{
    if (rx > 41000000)
        return QStringLiteral("5") + decimal + QStringLiteral("00000");
    if (rx > 14400000)
        return decimal + QStringLiteral("60000");
    if (rx > 5000000)
        return QStringLiteral("1") + decimal + QStringLiteral("00000");
    return decimal + QStringLiteral("10000");
}

}  // namespace

QChar ArrlFileSeparator(const QStringList& lines)
{
    for (const QString& line : lines) {
        int commas = 0;
        int semicolons = 0;
        bool quoted = false;
        for (QChar c : line) {
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && c == QLatin1Char(','))
                ++commas;
            else if (!quoted && c == QLatin1Char(';'))
                ++semicolons;
        }
        if (commas + semicolons > 0)
            return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
    }
    return QLatin1Char(',');
}

bool IsArrlRecord(const QString& line, QChar separator)
{
    const QString field = TrimmedField(GetCsvField(line, 1, separator, QLatin1Char('.')));
    const auto number = DigitsValue(field);
    const QString key = number ? QString::number(*number).rightJustified(3, QLatin1Char('0')) : field;
    return key >= QLatin1String("001") && key <= QLatin1String("199");
}

MemoryFileRead ReadArrlFile(App& app, const QByteArray& content)
{
    const QChar decimal = app.st.app.DecimalSeparator;
    MemoryFileRead read;
    const QStringList lines = CsvLines(content);
    const QChar sep = ArrlFileSeparator(lines);
    for (QString line : lines) {
        BlankQuotedSeparators(line, sep);
        if (!IsArrlRecord(line, sep))
            continue;
        const int n = ++read.records;
        auto field = [&](int k) { return GetCsvField(line, k, sep, decimal); };

        MemoryRecord r;
        r[colMemory] = TrimmedField(field(1));
        // "1500" or "12a" passes the record test as text, but is no memory number.
        const auto memory = DigitsValue(r[colMemory]);
        if (!memory || *memory < 1 || *memory > 199) {
            read.findings << RecordFinding(n, QStringLiteral("Record number"), r[colMemory]);
            continue;
        }
        // An empty output frequency stays empty; the grid's own rules then meet it.
        const QString output = TrimmedField(field(6));
        const auto rx = output.isEmpty() ? std::optional<int64_t>(0) : ArrlFrequency(output);
        if (!rx) {
            read.findings << RecordFinding(n, QStringLiteral("RX frequency"), output);
            continue;
        }
        if (!output.isEmpty())
            r[colRxFreq] = ArrlText(*rx, decimal);
        r[colRxMode] = QStringLiteral("FM");
        const QString input = TrimmedField(field(7));
        if (input == QLatin1String("+")) {
            r[colShift] = QStringLiteral("Plus");
        } else if (input == QLatin1String("-")) {
            r[colShift] = QStringLiteral("Minus");
        } else if (input.isEmpty()) {
            r[colShift] = QStringLiteral("Simplex");
        } else {
            const auto tx = ArrlFrequency(input);
            if (!tx) {
                read.findings << RecordFinding(n, QStringLiteral("TX frequency"), input);
                continue;
            }
            r[colTxFreq] = ArrlText(*tx, decimal);
            if (r[colTxFreq] != r[colRxFreq]) {
                r[colShift] = QStringLiteral("Split");
                r[colTxMode] = QStringLiteral("FM");
            } else {
                r[colShift] = QStringLiteral("Simplex");
            }
        }
        if (r[colTxFreq].isEmpty())
            r[colTxFreq] = DefaultArrlOffset(*rx, decimal);
        // Without its blanks, and trimmed as the CSV import trims it, so that it comes back unchanged.
        const QString tone = TrimmedField(field(10).remove(QLatin1Char(' ')));
        // The memories CSV import refuses a tone of fewer than two characters: those it
        // keeps once the CSV export has blanked what a CSV field cannot hold.
        QString carried = tone;
        SanitiseCsvText(carried);
        if (!tone.isEmpty() && TrimmedField(carried).size() < 2) {
            read.findings << RecordFinding(n, QStringLiteral("CTCSS tone"), tone,
                                           QStringLiteral("loaded without tone"));
        } else if (!tone.isEmpty()) {
            r[colDecode] = QStringLiteral("CTCSS Enc");
            r[colTone] = tone;
        }
        // The blanks a quoted name leaves at its ends are no part of it.
        const QString name = TrimmedField(field(8));
        r[colShow] = name.isEmpty() ? QStringLiteral("Freq") : QStringLiteral("Name");
        r[colName] = name.isEmpty() ? QString(8, QLatin1Char(' ')) : name;
        r[colScan] = QStringLiteral("Y");
        r[colGroup] = QStringLiteral("0");
        // Only rows count: records left out do not take a place in the grid.
        if (read.rows.size() == kMaxMemoryRecords) {
            read.tooMany = true;
            break;
        }
        read.rows << r;
    }
    return read;
}

}  // namespace tarvik
