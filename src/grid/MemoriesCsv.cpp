/*
 * Turns CSV bytes into memory records and grid rows back into CSV text. On import, ReadMemoriesCsv
 * splits the bytes with CsvLines, settles the separator from the header, then gives each further
 * line to RecordReader, which cuts it with GetCsvField. A field that cannot be read throws
 * RuntimeError and ends the import without records; a value that reads but is not allowed leaves a
 * finding and the record still loads. Export runs through MemoriesCsvText and writes the fields in
 * the order the reader expects. Both directions share CsvSeparator and DecimalSeparator in the
 * app's state, and numbers stay digit strings until they are rounded, so no floating point is
 * involved.
 */
#include "grid/MemoriesCsv.h"

#include "platform/WholeFile.h"
#include "rig/FreqConvert.h"
#include "rig/RuntimeError.h"

#include <limits>
#include <optional>

namespace tarvik {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Beyond this many digits before the mark a value is no frequency any model
// has; refusing it keeps every sum within 64 bits.
constexpr int kMaxWholeDigits = 12;

// A decimal number as its digits, exactly as written.
struct Decimal {
    // Kept apart from the digits, because -0.5 has an empty whole part that could not carry the
    // sign.
    bool negative = false;
    QString whole;     // digits, leading zeros removed
    QString fraction;  // digits, trailing zeros kept
};

// Blanks around it aside: an optional sign, digits, at most one decimal mark
// and at least one digit.
std::optional<Decimal> ParseDecimal(const QString& text, QChar mark)
{
    const QString t = TrimmedField(text);
    Decimal d;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        d.negative = t[i++] == QLatin1Char('-');
    bool seenMark = false;
    int digits = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (seenMark ? d.fraction : d.whole) += c;
            ++digits;
        } else if (c == mark && !seenMark) {
            seenMark = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    // Done after the digit count, so "0" and "000" are valid numbers although their whole part
    // ends up empty. It also keeps leading zeros from counting towards the length limits of the
    // callers.
    while (d.whole.startsWith(QLatin1Char('0')))
        d.whole.remove(0, 1);
    return d;
}

// Rounds the digits after the kept ones: up above a half, to the even
// neighbour at exactly a half.
int64_t RoundedHalfEven(int64_t kept, const QString& rest)
{
    if (rest.isEmpty() || rest[0] < QLatin1Char('5'))
        return kept;
    // A half is exact when nothing but zeros follows the 5: "500" is one, "501" is not and goes
    // up.
    const bool exactHalf =
        rest[0] == QLatin1Char('5') && rest.mid(1).count(QLatin1Char('0')) == rest.size() - 1;
    // With rest "5", a kept 14550001 becomes 14550002, while 14550000 stays.
    if (!exactHalf || kept % 2 != 0)
        return kept + 1;
    return kept;
}

// MHz to 10 Hz units, rounded; nothing when the value is out of all reason.
std::optional<int64_t> Units(const Decimal& d)
{
    if (d.whole.size() > kMaxWholeDigits)
        return std::nullopt;
    // Padding gives the fraction its place value: 145.5 has "50000" here, so kept is 145 * 100000
    // + 50000 = 14550000. The sixth and later digits only decide the rounding.
    const QString five = d.fraction.left(5).leftJustified(5, QLatin1Char('0'));
    const int64_t kept = d.whole.toLongLong() * 100000 + five.toLongLong();
    const int64_t v = RoundedHalfEven(kept, d.fraction.mid(5));
    // The sign comes last, so rounding works on the magnitude and is the same on both sides of
    // zero.
    return d.negative ? -v : v;
}

// The shortest text of the value with the given mark: 145.50000 gives 145.5, 7.00000 gives 7.
QString Shortest(const Decimal& d, QChar mark)
{
    QString fraction = d.fraction;
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString s = d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    if (!fraction.isEmpty())
        s += mark + fraction;
    // A negative zero such as -0.00 is written as plain 0.
    if (d.negative && s != QLatin1String("0"))
        s.prepend(QLatin1Char('-'));
    return s;
}

// A whole number from -32768 to 32767, a fraction rounded to the even neighbour.
int MemoryNumber(const QString& text, QChar mark)
{
    const auto d = ParseDecimal(text, mark);
    if (!d)
        throw RuntimeError(ErrorCode::TypeMismatch);
    // Refused by length before the conversion; six digits reach 999999 at most, which the range
    // check below catches.
    if (d->whole.size() > 6)
        throw RuntimeError(ErrorCode::Overflow);
    // 2.5 gives 2 and 3.5 gives 4. Because rounding precedes the range check, 32767.5 overflows
    // but -32768.5 is taken as -32768.
    const int64_t v = RoundedHalfEven(d->whole.toLongLong(), d->fraction);
    const int64_t s = d->negative ? -v : v;
    if (s < -32768 || s > 32767)
        throw RuntimeError(ErrorCode::Overflow);
    return static_cast<int>(s);
}

// Like ParseDecimal, but failure is an exception that ends the import. The length limit here is
// the same one Units applies, so Units has a value for whatever this returns.
Decimal Number(const QString& text, QChar mark)
{
    const auto d = ParseDecimal(text, mark);
    if (!d)
        throw RuntimeError(ErrorCode::TypeMismatch);
    if (d->whole.size() > kMaxWholeDigits)
        throw RuntimeError(ErrorCode::Overflow);
    return *d;
}

// 10 Hz units for a range check, which takes 32-bit values only.
Frequency RangeUnits(const Decimal& d)
{
    const auto u = Units(d);
    if (!u || *u > std::numeric_limits<Frequency>::max() || *u < std::numeric_limits<Frequency>::min())
        throw RuntimeError(ErrorCode::Overflow);
    return static_cast<Frequency>(*u);
}

// The list has the form |A|B|. Searching with the bars around the item keeps a mere part of an
// entry from matching; an empty item matches only where the list contains "||".
bool Listed(const QString& list, const QString& item)
{
    return list.contains(QLatin1Char('|') + item + QLatin1Char('|'));
}

// Trimmed before the cut, so leading blanks do not use up any of the eight places. An empty name
// becomes eight blanks.
QString FixedName(const QString& name)
{
    return TrimmedField(name).left(8).leftJustified(8, QLatin1Char(' '));
}

// The checks and normalisation of one record; throws when it cannot be read.
class RecordReader {
public:
    // Only references are kept, so the three objects must outlive the reader. Findings go straight
    // into out, where they remain even if a later field throws.
    RecordReader(App& app, const CsvImportRules& rules, CsvImport& out) : app_(app), rules_(rules), out_(out)
    {
    }

    // The line is taken by value because blanking the quoted separators changes it. Fields are
    // counted from 1 in the order MemoriesCsvText writes them.
    MemoryRecord Read(int n, QString line)
    {
        n_ = n;
        const QChar sep = app_.st.app.CsvSeparator;
        const QChar dec = app_.st.app.DecimalSeparator;
        // Must come before the first field is cut: a separator inside quotes would shift every
        // field after it.
        BlankQuotedSeparators(line, sep);
        auto field = [&](int k) { return GetCsvField(line, k, sep, dec); };

        // Called for its exceptions only: the number must be readable and in range, but the record
        // returned does not carry it.
        MemoryNumber(field(1), dec);
        const Decimal rx = Number(field(2), dec);
        QString txText = field(5);
        if (TrimmedField(txText).isEmpty() && rules_.emptyTxIsDefault)
            txText = QStringLiteral("0") + dec + QStringLiteral("1");
        const Decimal tx = Number(txText, dec);
        const QString rxMode = TrimmedField(field(3));
        const QString shift = TrimmedField(field(4));
        const QString txMode = TrimmedField(field(6));
        const QString kind = TrimmedField(field(7));
        QString tone = TrimmedField(field(8));
        const QString show = TrimmedField(field(9));
        const QString name = FixedName(field(10));
        const QString scan = TrimmedField(field(11)).toUpper();
        const QString group = TrimmedField(field(12)).toUpper();
        const QString description = TrimmedField(field(13));

        // The first three letters decide how the tone is normalised; the full kind is checked
        // against the permitted list further down.
        const bool ctc = kind.left(3) == QLatin1String("CTC");
        const bool dcs = rules_.dcsKinds.contains(kind.left(3));
        // Reported before NormaliseTone, which throws for a CTCSS tone shorter than two
        // characters. The finding then still names the cause next to the failure.
        if (ctc && tone.isEmpty())
            Finding(QStringLiteral(".  CTCSS specified, but tone is missing"));
        if (dcs && tone.isEmpty())
            Finding(QStringLiteral(".  DCS specified, but code is missing"));
        // Must precede the list checks below, which compare the tone as text: a code of 23 is
        // looked up as 023.
        NormaliseTone(tone, ctc, dcs);

        if (!CheckFrequencyRange(app_, RangeUnits(rx)))
            Finding(QStringLiteral(". RX frequency of ") + Shortest(rx, QLatin1Char('.')) +
                    QStringLiteral(" is outside the range of the rig"));
        const QString& modes = app_.st.tables.ValidModeList;
        if (!Listed(modes, rxMode.toUpper()))
            Finding(QStringLiteral(". RX mode ") + rxMode + QStringLiteral(" is invalid."));
        if (!Listed(QStringLiteral("|SIMPLEX|PLUS|MINUS|SPLIT|"), shift.toUpper()))
            Finding(QStringLiteral(". Shift of ") + shift + QStringLiteral(" is invalid."));
        const bool split = shift.toUpper() == QLatin1String("SPLIT");
        // Only for a split is field 5 a transmit frequency to be checked against the rig's range.
        // Otherwise the range check, and the overflow it can throw, is skipped.
        if (split && !CheckFrequencyRange(app_, RangeUnits(tx)))
            Finding(QStringLiteral(". TX frequency is outside the range of the rig"));
        if (split && !Listed(modes, txMode.toUpper()))
            Finding(QStringLiteral(". TX mode ") + txMode + QStringLiteral(" is invalid."));
        // Compared as written, unlike modes and shift, which are upper-cased first.
        if (!Listed(rules_.kinds, kind))
            Finding(QStringLiteral(". CTCSS or DCS of '") + kind + QStringLiteral("' is invalid."));
        if (rules_.dcsKinds.contains(kind) && !rules_.dcs.contains(tone))
            Finding(QStringLiteral(". DCS code of ") + tone + QStringLiteral(" is invalid."));
        if ((kind == QLatin1String("CTCSS Enc+Dec") || kind == QLatin1String("CTCSS Enc")) &&
            !rules_.ctcss.contains(tone))
            Finding(QStringLiteral(". CTCSS tone of ") + tone + QStringLiteral(" is invalid."));
        // A name that parses as a number, such as "88.5", suggests that the fields have slid. It
        // is a finding only, and the name is kept.
        if (rules_.checkNameNumber && ParseDecimal(name, dec))
            Finding(QStringLiteral(". Memory name of ") + name + QStringLiteral(" is invalid.") + kCrLf +
                    QStringLiteral("May be caused by a comma missing from the line"));
        // An empty scan field means Y without a finding; an empty group likewise means 0.
        const QString scanValue = scan.isEmpty() ? QStringLiteral("Y") : scan;
        const bool scanOk = scanValue == QLatin1String("Y") || scanValue == QLatin1String("N");
        if (!scanOk)
            Finding(QStringLiteral(". Scan of ") + scan +
                    QStringLiteral(" is invalid.  It should be either Y or N, and will been changed to Y"));
        const QString groupValue = group.isEmpty() ? QStringLiteral("0") : group;
        const bool groupOk = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").contains(groupValue);
        if (!groupOk)
            Finding(
                QStringLiteral(". Group of ") + group +
                QStringLiteral(" is invalid.  It should be 0-9 or A-Z, and will be changed to 0 (zero)."));

        MemoryRecord r;
        // Units can be dereferenced here because Number has already refused whole parts longer
        // than its limit.
        r[colRxFreq] = FreqToText(app_, *Units(rx));
        r[colRxMode] = rxMode;
        r[colShift] = shift;
        r[colTxFreq] = FreqToText(app_, *Units(tx));
        r[colTxMode] = txMode;
        r[colDecode] = kind;
        r[colTone] = tone;
        r[colShow] = show;
        r[colName] = name;
        r[colScan] = scanOk ? scanValue : QStringLiteral("Y");
        r[colGroup] = groupOk ? groupValue : QStringLiteral("0");
        r[colDescription] = description;
        return r;
    }

private:
    void Finding(const QString& text) { out_.findings << QStringLiteral("Record  %1").arg(n_) + text; }

    // 88 becomes 88.0 and 88,5 88.5 for a tone; 23 becomes 023 for a code.
    static void NormaliseTone(QString& tone, bool ctc, bool dcs)
    {
        // Applies to the tone of any kind. A comma can still be here when the fields are separated
        // by semicolons.
        const qsizetype comma = tone.indexOf(QLatin1Char(','));
        if (comma >= 0)
            tone[comma] = QLatin1Char('.');
        if (ctc) {
            // The next test looks at the second character from the end, which a shorter tone does
            // not have.
            if (tone.size() < 2)
                throw RuntimeError(ErrorCode::InvalidProcedureCall);
            if (tone[tone.size() - 2] != QLatin1Char('.'))
                tone += QStringLiteral(".0");
        }
        if (dcs) {
            // Cut first, then padded, so the result has at most three characters.
            tone = tone.left(3);
            if (tone.size() == 2)
                tone.prepend(QLatin1Char('0'));
        }
    }

    App& app_;
    const CsvImportRules& rules_;
    CsvImport& out_;
    int n_ = 0;
};

}  // namespace

// The separator must differ from the decimal mark, or 145,5 would split into two fields.
QChar LocaleCsvSeparator(QChar decimalSeparator)
{
    return decimalSeparator == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char(';');
}

// Ends a line at CR, LF or the pair CR LF. Blank lines are kept as empty strings, which lets the
// import report them, while a line end at the very end of the file adds no extra line. Latin-1
// maps each byte to one character, so converting a line back with toLatin1 restores its bytes.
QStringList CsvLines(const QByteArray& content)
{
    // Read byte for byte as Latin-1, the mark would be three letters of the first line.
    const QString text =
        QString::fromLatin1(content.startsWith(kUtf8Bom) ? content.mid(kUtf8Bom.size()) : content);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // The LF of a pair is skipped here; otherwise every Windows line end would add a blank
        // line.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

// Each quote and each separator between quotes becomes one blank, so the length stays the same:
// "a,b",c turns into  a b ,c and splits into two fields. A quote that is never closed blanks the
// separators up to the end of the line.
void BlankQuotedSeparators(QString& line, QChar separator)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"')) {
            quoted = !quoted;
            line[i] = QLatin1Char(' ');
        }
        if (line[i] == separator && quoted)
            line[i] = QLatin1Char(' ');
    }
}

// The current separator wins if the header contains it; only then is the other one tried. The
// import passes the app's own setting, so a switch made here also governs the records that follow
// and later exports. When neither is found the setting is put back.
bool DetectCsvSeparator(const QString& header, QChar& separator)
{
    if (header.contains(separator))
        return true;
    const QChar former = separator;
    separator = former == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
    if (header.contains(separator))
        return true;
    separator = former;
    return false;
}

// A field past the end of the line comes back empty, just like one that is present but blank, so
// callers cannot tell the two apart.
QString GetCsvField(const QString& line, int n, QChar separator, QChar decimalSeparator)
{
    if (line.isEmpty() || n < 1)
        return QString();
    qsizetype from = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype p = line.indexOf(separator, from);
        if (p < 0)
            return QString();
        from = p + 1;
    }
    const qsizetype end = line.indexOf(separator, from);
    QString field = line.mid(from, end < 0 ? -1 : end - from);
    // Fields 2 and 5 hold the frequencies. Their decimal mark is brought to the current one: in a
    // file separated by semicolons, 145,5 becomes 145.5 where the mark is a point.
    if (n == 2 || n == 5) {
        if (separator == QLatin1Char(',') && decimalSeparator == QLatin1Char(','))
            field.replace(QLatin1Char('.'), QLatin1Char(','));
        else if (separator == QLatin1Char(';') && decimalSeparator == QLatin1Char('.'))
            field.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return field;
}

QString TrimmedField(const QString& field)
{
    // It drops exactly these from Latin-1 text, as the import always has.
    return field.trimmed();
}

// Replaces one for one, so the length does not change. TAB, CR and LF are among the characters
// below 32.
void BlankControlCharacters(QString& text)
{
    for (QChar& c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char(' ');
}

// Both possible separators are blanked, not just the current one, since a reader may settle on
// either. Numbers must not pass through here: their comma may be the decimal mark.
void SanitiseCsvText(QString& text)
{
    BlankControlCharacters(text);
    for (QChar& c : text)
        if (c == QLatin1Char('"') || c == QLatin1Char(';') || c == QLatin1Char(','))
            c = QLatin1Char(' ');
}

CsvImport ReadMemoriesCsv(App& app, const QByteArray& content, const CsvImportRules& rules)
{
    CsvImport out;
    const QStringList lines = CsvLines(content);
    // The emptiness test comes first because first() needs a line to exist.
    if (lines.isEmpty() || !DetectCsvSeparator(lines.first(), app.st.app.CsvSeparator)) {
        out.outcome = CsvImport::Outcome::BadHeader;
        return out;
    }
    RecordReader reader(app, rules, out);
    // Drops the records already read, so a failed import is never partial, but leaves the findings
    // in place.
    auto fail = [&out](int n, int number, const QString& description) {
        out.outcome = CsvImport::Outcome::Failed;
        out.failedRecord = n;
        out.errorNumber = number;
        out.errorDescription = description;
        out.records.clear();
        return out;
    };
    for (int n = 1; n < lines.size(); ++n) {
        // A blank line is no record: the file has an extra line or lost its separators.
        if (TrimmedField(lines[n]).isEmpty())
            return fail(n, kCsvBlankRecordError, QStringLiteral("Blank record"));
        try {
            // Thrown inside the try so that too many records take the same way out as an
            // unreadable field: the whole import fails instead of being cut short.
            if (n > kMaxMemoryRecords)
                throw RuntimeError(ErrorCode::Overflow);
            out.records << reader.Read(n, lines[n]);
        } catch (const RuntimeError& e) {
            return fail(n, e.Number(), e.Description());
        }
    }
    return out;
}

QString CsvFailureMessage(const CsvImport& import)
{
    return QStringLiteral("Problem encountered reading the import file at record  %1")
               .arg(import.failedRecord) +
           kCrLf + QStringLiteral("Error number %1, ").arg(import.errorNumber) + import.errorDescription +
           kCrLf + QStringLiteral("Import aborted");
}

QString CsvBlankRecordHint()
{
    return QStringLiteral("Probable cause is an extra blank line in the CSV file") + kCrLf +
           QStringLiteral("or one or more commas missing from the end of record(s)");
}

// The leading blank stands in the place of a sign: 7 becomes " 7 " and -7 becomes "-7 ".
// ParseDecimal trims such blanks when the file is read again.
QString CsvNumberText(const QString& number)
{
    return number.startsWith(QLatin1Char('-')) ? number + QLatin1Char(' ')
                                               : QLatin1Char(' ') + number + QLatin1Char(' ');
}

QByteArray MemoriesCsvText(App& app, const GridCtl& grid, bool filteredOnly)
{
    const QChar sep = app.st.app.CsvSeparator;
    const QChar dec = app.st.app.DecimalSeparator;
    const QChar other = dec == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    // A grid text with either mark is MHz: five decimals leave no doubt.
    auto number = [&](const QString& text) -> std::optional<QString> {
        // The current mark is tried first, then the other, so 145.5 and 145,5 both come out with
        // the current mark. A text containing both marks fails either way.
        auto d = ParseDecimal(text, dec);
        if (!d)
            d = ParseDecimal(text, other);
        if (!d || d->whole.size() > kMaxWholeDigits)
            return std::nullopt;
        return CsvNumberText(Shortest(*d, dec));
    };
    // A separator, quote or line break inside a text would split the record when it is read.
    auto text = [&](int row, int col) {
        QString t = grid.TextMatrix(row, col);
        SanitiseCsvText(t);
        return t;
    };

    // Column names are taken from index 1. Joining them with the separator is what lets
    // DetectCsvSeparator recognise it when the file is read.
    QStringList header;
    for (int k = 1; k <= kMemoryColumns; ++k)
        header << app.st.tables.CsvColumnNames[static_cast<size_t>(k)];
    QString out = header.join(sep) + kCrLf;
    for (int i = 1; i < grid.Rows(); ++i) {
        if (grid.TextMatrix(i, colRxFreq).isEmpty() || (filteredOnly && grid.RowHidden(i)))
            continue;
        // A row whose receive frequency does not parse is left out without a message.
        const auto rx = number(grid.TextMatrix(i, colRxFreq));
        if (!rx)
            continue;
        QStringList f;
        // The order must match the field numbers in RecordReader::Read. The first field is the
        // grid row, so skipped rows leave gaps in the numbering. An unreadable transmit value is
        // written empty, which the import accepts only under emptyTxIsDefault.
        f << CsvNumberText(QString::number(i)) << *rx << text(i, colRxMode) << text(i, colShift)
          << number(grid.TextMatrix(i, colTxFreq)).value_or(QString()) << text(i, colTxMode)
          << text(i, colDecode) << text(i, colTone) << text(i, colShow)
          << text(i, colName).left(8).leftJustified(8, QLatin1Char(' ')) << text(i, colScan)
          << text(i, colGroup) << text(i, colDescription);
        out += f.join(sep) + kCrLf;
    }
    // Matches the Latin-1 reading in CsvLines; characters outside that set are not preserved.
    return out.toLatin1();
}

// The whole text is built before WriteWholeFile is called, whose result and error text go back to
// the caller.
bool WriteCsvFile(App& app, const QString& path, const GridCtl& grid, bool filteredOnly, QString* error)
{
    return WriteWholeFile(path, MemoriesCsvText(app, grid, filteredOnly), error);
}

}  // namespace tarvik
