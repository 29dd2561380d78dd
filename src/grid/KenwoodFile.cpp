#include "grid/KenwoodFile.h"

#include "grid/MemoriesCsv.h"
#include "platform/WholeFile.h"
#include "rig/FreqConvert.h"

#include <algorithm>

namespace tarvik {

namespace {

const QLatin1String kCallLine("CALL");
const QLatin1String kSplit("Split");

// The files' frequencies lie below 10^10 Hz. An 11-digit field holds more, but
// no memory of these radios; such a value would not come back through the
// converter's own CSV import or Kenwood export.
constexpr int64_t kHzLimit = 10000000000;

// Below the limit also in the grid's 10 Hz units, the form a read takes and an
// export gives back: 9999999995 Hz would read as 10000.00000 MHz.
bool HeldByTheFiles(int64_t hz)
{
    return hz >= 0 && DivRoundHalfEven(hz, 10) < kHzLimit / 10;
}

QString RowFinding(int row, const QString& what, const QString& value)
{
    return QStringLiteral("Row  %1. %2 of '%3' is invalid - row not exported").arg(row).arg(what, value);
}

// Entry number (from 1) of the text in the list; 0 when it is none of them.
int EntryNumber(std::span<const char* const> list, const QString& text)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (text == QLatin1String(list[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

// The list entry of a number field, counted from 1; nothing when it names none.
std::optional<QString> Entry(std::span<const char* const> list, const QString& number)
{
    const auto n = DigitsValue(number);
    if (!n || *n < 1 || *n > static_cast<int64_t>(list.size()))
        return std::nullopt;
    return QLatin1String(list[static_cast<size_t>(*n - 1)]);
}

// A frequency field of the file (hertz) as the grid's MHz text.
std::optional<QString> HzFieldText(App& app, const QString& field)
{
    const auto hz = DigitsValue(field);
    if (!hz || !HeldByTheFiles(*hz))
        return std::nullopt;
    return FreqToText(app, DivRoundHalfEven(*hz, 10));
}

// A grid cell in MHz with the locale's decimal mark, to whole hertz.
std::optional<int64_t> MhzTextHz(const QString& text, QChar decimal)
{
    const QString t = TrimmedField(text);
    const qsizetype mark = t.indexOf(decimal);
    const QString whole = mark < 0 ? t : t.left(mark);
    const QString fraction = mark < 0 ? QString() : t.mid(mark + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || !AllDigits(whole) || !AllDigits(fraction))
        return std::nullopt;
    const auto w = whole.isEmpty() ? std::optional<int64_t>(0) : DigitsValue(whole);
    if (!w || *w >= kHzLimit / 1000000)
        return std::nullopt;
    int64_t hz = *w * 1000000 + fraction.left(6).leftJustified(6, QLatin1Char('0')).toLongLong();
    if (fraction.size() > 6 && fraction[6] >= QLatin1Char('5'))
        ++hz;
    // What the export writes, the reader takes.
    if (!HeldByTheFiles(hz))
        return std::nullopt;
    return hz;
}

// Field 1 of a record: one to three ASCII digits, 1 to 199, nothing else.
std::optional<int> KenwoodMemoryNumber(const QString& field)
{
    if (field.isEmpty() || field.size() > 3 || !AllDigits(field))
        return std::nullopt;
    const int n = field.toInt();
    if (n < 1 || n > 199)
        return std::nullopt;
    return n;
}

QString Digits(int64_t v, int width)
{
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

}  // namespace

bool IsKenwoodRecordLine(const QString& line)
{
    const QString key = line.left(3);
    return key >= QLatin1String("001") && key <= QLatin1String("199");
}

MemoryFileRead ReadKenwoodFile(App& app, const QByteArray& content)
{
    const QChar sep = app.st.app.CsvSeparator;
    MemoryFileRead read;
    for (const QString& fileLine : CsvLines(content)) {
        if (fileLine.startsWith(kCallLine))
            break;
        // Lines are told apart as the file holds them, whatever CsvSeparator is.
        if (!IsKenwoodRecordLine(fileLine))
            continue;
        const int n = ++read.records;
        // Numbers come from the file's own fields, so that a "," or ";" in one
        // never shifts the others; only the name is cut at the CSV separator.
        const QStringList fields = fileLine.split(QLatin1Char('\t'));
        // Trimmed as the CSV import trims its fields, so that what loads comes back
        // through the CSV export; the memory number alone is taken as it stands.
        auto field = [&fields](int k) { return TrimmedField(fields.value(k - 1)); };
        auto leaveOut = [&](const QString& what, const QString& value) {
            read.findings << RecordFinding(n, what, value);
        };

        MemoryRecord r;
        const QString number = fields.value(0);
        const auto memory = KenwoodMemoryNumber(number);
        if (!memory) {
            leaveOut(QStringLiteral("Memory number"), number);
            continue;
        }
        r[colMemory] = QString::number(*memory);
        const auto rx = HzFieldText(app, field(2));
        if (!rx) {
            leaveOut(QStringLiteral("RX frequency"), field(2));
            continue;
        }
        r[colRxFreq] = *rx;
        r[colRxMode] = field(14) == QLatin1String("1") ? QStringLiteral("AM") : QStringLiteral("FM");
        const QString shift = field(4);
        if (shift == QLatin1String("0"))
            r[colShift] = QStringLiteral("Simplex");
        else if (shift == QLatin1String("1"))
            r[colShift] = QStringLiteral("Plus");
        else if (shift == QLatin1String("2"))
            r[colShift] = QStringLiteral("Minus");
        if (!field(12).isEmpty()) {
            const auto offset = HzFieldText(app, field(12));
            if (!offset) {
                leaveOut(QStringLiteral("TX Shift/Freq"), field(12));
                continue;
            }
            r[colTxFreq] = *offset;
        }
        if (!field(15).isEmpty()) {
            const auto tx = HzFieldText(app, field(15));
            if (!tx) {
                leaveOut(QStringLiteral("Split TX frequency"), field(15));
                continue;
            }
            r[colShift] = kSplit;
            r[colTxFreq] = *tx;
            r[colTxMode] = r[colRxMode];
        }
        // Field 8 wins over field 7, and field 7 over field 6. A number that names
        // no entry leaves the tone cells empty; the memory itself still loads.
        const struct {
            int flag;
            int number;
            const char* kind;
            std::span<const char* const> list;
            const char* what;
        } tones[] = {{6, 9, "CTCSS Enc", ConverterToneList(), "CTCSS tone number"},
                     {7, 11, "CTCSS Enc+Dec", ConverterToneList(), "CTCSS tone number"},
                     {8, 10, "DCS", ConverterDcsList(), "DCS code number"}};
        for (const auto& t : tones) {
            if (field(t.flag) != QLatin1String("1"))
                continue;
            const QString toneNumber = t.flag == 8 ? field(t.number).left(3) : field(t.number);
            const auto entry = Entry(t.list, toneNumber);
            if (!entry)
                read.findings << RecordFinding(n, QLatin1String(t.what), toneNumber,
                                               QStringLiteral("loaded without tone"));
            r[colDecode] = entry ? QLatin1String(t.kind) : QString();
            r[colTone] = entry.value_or(QString());
        }
        // A name of white space is none, as to the CSV import and the Kenwood export.
        const QString name = TrimmedField(field(18).section(sep, 0, 0));
        r[colShow] = name.isEmpty() ? QStringLiteral("Freq") : QStringLiteral("Name");
        r[colName] = name.isEmpty() ? QString(8, QLatin1Char(' ')) : name;
        r[colScan] = field(13) == QLatin1String("0") ? QStringLiteral("Y") : QStringLiteral("N");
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

std::optional<QString> KenwoodRecordText(App& app, const MemoryRecord& row, int row1, int fileType,
                                         QString* finding, QStringList* notes)
{
    const QChar decimal = app.st.app.DecimalSeparator;
    auto refuse = [&](const QString& what, const QString& value) -> std::optional<QString> {
        if (finding)
            *finding = RowFinding(row1, what, value);
        return std::nullopt;
    };
    const auto memory = DigitsValue(row[colMemory]);
    // Only 001 to 199 are memory records to the radio's software.
    if (!memory || *memory < 1 || *memory > 199)
        return refuse(QStringLiteral("Memory number"), row[colMemory]);
    const auto rx = MhzTextHz(row[colRxFreq], decimal);
    if (!rx)
        return refuse(QStringLiteral("RX frequency"), row[colRxFreq]);
    const QString shift = TrimmedField(row[colShift]);
    auto is = [&shift](const char* s) { return shift.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    const bool split = is("Split");
    QString shiftCode;
    if (is("Simplex") || split)
        shiftCode = QStringLiteral("0");
    else if (is("Plus"))
        shiftCode = QStringLiteral("1");
    else if (is("Minus"))
        shiftCode = QStringLiteral("2");
    else
        return refuse(QStringLiteral("Shift"), row[colShift]);
    std::optional<int64_t> tx;
    if (!TrimmedField(row[colTxFreq]).isEmpty() || split) {
        tx = MhzTextHz(row[colTxFreq], decimal);
        if (!tx)
            return refuse(QStringLiteral("TX Shift/Freq"), row[colTxFreq]);
    }

    const QString& kind = row[colDecode];
    const bool tmD700 = fileType == ftTmD700;
    const int tone = EntryNumber(ConverterToneList(), row[colTone]);
    const QString toneField = tone > 0 ? Digits(tone, 2) : QStringLiteral("09");
    const int dcs = kind == QLatin1String("DCS") ? EntryNumber(ConverterDcsList(), row[colTone]) : 0;
    // The fields keep their form; what the radio is given instead is said.
    if (notes) {
        const QString memoryText =
            QStringLiteral("Memory ") + QString::number(*memory) + QStringLiteral(": ");
        const bool ctcss = kind == QLatin1String("CTCSS Enc") || kind == QLatin1String("CTCSS Enc+Dec");
        if (ctcss && tone == 0)
            *notes << memoryText + QStringLiteral("tone ") + row[colTone] +
                          QStringLiteral(" is not in the 39-tone list - written as 88.5");
        if (kind == QLatin1String("DCS") && tmD700 && dcs == 0)
            *notes << memoryText + QStringLiteral("DCS code ") + row[colTone] +
                          QStringLiteral(" is not in the DCS list - written as 023");
        if (kind == QLatin1String("DCS") && !tmD700)
            *notes << memoryText + QStringLiteral("DCS cannot be stored in a ") + FileTypeCaption(fileType) +
                          QStringLiteral(" file - written without tone");
    }
    QString name = row[colName];
    // A TAB or line end inside the name would break the record.
    BlankControlCharacters(name);
    name = TrimmedField(name.left(fileType == ftThG71 ? 6 : 8));

    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    const QStringList fields{
        Digits(*memory, 3),
        Digits(*rx, 11),
        zero,
        shiftCode,
        zero,
        kind == QLatin1String("CTCSS Enc") ? one : zero,
        kind == QLatin1String("CTCSS Enc+Dec") ? one : zero,
        tmD700 ? (kind == QLatin1String("DCS") ? one : zero) : QString(),
        toneField,
        tmD700 ? (dcs > 0 ? Digits(dcs, 3) + zero : QStringLiteral("0010")) : QString(),
        kind == QLatin1String("CTCSS Enc+Dec") ? toneField : QStringLiteral("09"),
        tx ? Digits(*tx, 9) : QString(),
        TrimmedField(row[colScan]).compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 ? one : zero,
        fileType == ftThG71
            ? QString()
            : (TrimmedField(row[colRxMode]).compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0 ? one
                                                                                                   : zero),
        split ? Digits(*tx, 11) : QString(),
        split ? zero : QString(),
        QString(),
        name};
    return fields.join(QLatin1Char('\t'));
}

KenwoodRewrite RewriteKenwoodFile(App& app, const QByteArray& source, const QList<MemoryRecord>& rows,
                                  int fileType)
{
    // Lines are read as Latin-1, so the lines copied keep every byte.
    const QStringList lines = CsvLines(source);
    KenwoodRewrite out;
    auto isMemoryLine = [](const QString& line) { return line.startsWith(QLatin1String("MEMORY")); };
    const qsizetype memoryLine = std::find_if(lines.begin(), lines.end(), isMemoryLine) - lines.begin();
    // Records after the software's own sections would be none to it, nor to the reader past "CALL".
    if (memoryLine == lines.size()) {
        out.memorySection = false;
        return out;
    }
    if (source.startsWith(kUtf8Bom))
        out.content += kUtf8Bom;
    auto copy = [&out](const QString& line) { out.content += line.toLatin1() + "\r\n"; };
    qsizetype i = 0;
    while (i <= memoryLine)
        copy(lines[i++]);
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r][colRxFreq].isEmpty())
            continue;
        QString finding;
        if (const auto record = KenwoodRecordText(app, rows[r], r + 1, fileType, &finding, &out.findings)) {
            out.content += record->toLatin1() + "\r\n";
            ++out.written;
        } else {
            out.findings << finding;
        }
    }
    while (i < lines.size() && !lines[i].startsWith(kCallLine))
        ++i;
    for (; i < lines.size(); ++i)
        copy(lines[i]);
    return out;
}

bool ReplaceKeepingBackup(const QString& path, const QByteArray& oldContent, const QByteArray& newContent,
                          QString* error)
{
    // The backup is written once the new content is safely on disk, and the file
    // replaced once the backup is: no failure leaves neither.
    return WriteWholeFile(path, newContent, error, [&](QString* why) {
        return WriteWholeFile(path + QStringLiteral(".BAK"), oldContent, why);
    });
}

}  // namespace tarvik
