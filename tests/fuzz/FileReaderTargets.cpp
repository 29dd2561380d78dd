#include "FuzzApp.h"
#include "FuzzTargets.h"
#include "grid/ArrlFile.h"
#include "grid/ConvertForm.h"
#include "grid/KenwoodFile.h"
#include "grid/MemoriesCsv.h"
#include "rig/DcsCodes.h"
#include "rig/RigModel.h"
#include "support/ConverterCsv.h"

#include <algorithm>
#include <functional>

namespace tarvik::fuzz {

namespace {

const QString kGroups = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

QStringList Texts(std::span<const char* const> list)
{
    QStringList out;
    for (const char* t : list)
        out << QString::fromLatin1(t);
    return out;
}

// The grid window's rules for an FT-817, and the converter's.
CsvImportRules GridRules()
{
    CsvImportRules rules;
    rules.ctcss = Texts(ModelOf(RigModelId::FT817).tones);
    rules.dcs = Texts(kDcsCodes);
    return rules;
}

// MHz with five decimals and the locale's mark; the digits before the mark
// may be left out (".60000") unless one is required ("##0.00000").
bool MhzText(const QString& text, QChar decimal, bool wholeDigitRequired)
{
    const qsizetype mark = text.indexOf(decimal);
    auto digits = [](QStringView s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    return mark >= (wholeDigitRequired ? 1 : 0) && text.size() - mark - 1 == 5 &&
           digits(QStringView(text).left(mark)) && digits(QStringView(text).mid(mark + 1));
}

// Nothing the converter loads makes its own exports unreadable: the grid's CSV
// export imports again whole, and every Kenwood record written reads back.
void CheckExportsReadBack(App& app, const QList<MemoryRecord>& rows)
{
    const CsvImport back = test::ConverterCsvRoundTrip(app, rows);
    const qsizetype withFrequency = std::count_if(
        rows.begin(), rows.end(), [](const MemoryRecord& r) { return !r[colRxFreq].isEmpty(); });
    FuzzCheck(back.outcome == CsvImport::Outcome::Read && back.records.size() == withFrequency,
              "the CSV export of what was read imports again, a record a row with a frequency");
    // A name the CSV file holds as it stands comes back as it was loaded, padded to eight.
    qsizetype k = 0;
    for (const MemoryRecord& r : rows) {
        if (r[colRxFreq].isEmpty())
            continue;
        QString name = r[colName];
        SanitiseCsvText(name);
        if (name == r[colName] && name.size() <= 8)
            FuzzCheck(back.records[k][colName] == name.leftJustified(8, QLatin1Char(' ')),
                      "a name comes back through the CSV export and import as it was loaded");
        ++k;
    }
    // An ARRL frequency below 1 MHz keeps its 0 before the mark, a Kenwood one does not.
    auto mhz = [](QString text) {
        if (text.size() > 1 && text.startsWith(QLatin1Char('0')) && !text[1].isDigit())
            text.remove(0, 1);
        return text;
    };
    for (int fileType = ftThG71; fileType <= ftThD7; ++fileType) {
        for (const MemoryRecord& r : rows) {
            const auto record = KenwoodRecordText(app, r, 1, fileType, nullptr);
            if (!record)
                continue;
            const MemoryFileRead again = ReadKenwoodFile(app, record->toLatin1() + "\r\n");
            FuzzCheck(again.rows.size() == 1 && again.rows[0][colRxFreq] == mhz(r[colRxFreq]),
                      "a Kenwood record written reads back with its frequency");
        }
    }
}

// Reads the file under both decimal marks: every record that counts either
// becomes a row or leaves the line that it was not loaded, and a row may bring
// lines for the tones it was loaded without; more() checks what the reader adds.
void CheckReads(const QByteArray& content, MemoryFileRead (*reader)(App&, const QByteArray&),
                const std::function<void(App&, const MemoryFileRead&)>& more)
{
    const QString leftOut = QStringLiteral("- record not loaded");
    const QString withoutTone = QStringLiteral("- loaded without tone");
    for (char decimal : {'.', ','}) {
        const auto t = FuzzApp(decimal);
        const MemoryFileRead read = reader(t->app, content);
        const auto notLoaded = std::count_if(read.findings.begin(), read.findings.end(),
                                             [&](const QString& f) { return f.endsWith(leftOut); });
        // A file refused whole stops at the first row too many.
        FuzzCheck(read.tooMany ? read.rows.size() == kMaxMemoryRecords
                               : read.rows.size() + notLoaded == read.records,
                  "each record gives a row or its line");
        FuzzCheck(
            std::all_of(read.findings.begin(), read.findings.end(),
                        [&](const QString& f) { return f.endsWith(leftOut) || f.endsWith(withoutTone); }),
            "each line says what became of its record");
        for (const MemoryRecord& r : read.rows) {
            FuzzCheck(r[colScan] == QLatin1String("Y") || r[colScan] == QLatin1String("N"), "scan is Y or N");
            FuzzCheck(r[colGroup] == QLatin1String("0"), "a read record is in group 0");
            FuzzCheck(!r[colName].isEmpty(), "a name without text is eight blanks");
        }
        if (!read.tooMany)
            CheckExportsReadBack(t->app, read.rows);
        more(t->app, read);
    }
}

}  // namespace

int FuzzMemoriesCsv(const uint8_t* data, size_t size)
{
    const QByteArray content = Input(data, size);
    const qsizetype lines = CsvLines(content).size();
    for (char decimal : {'.', ','}) {
        const auto t = FuzzApp(decimal);
        const QChar localeSeparator = t->st.app.CsvSeparator;
        for (const CsvImportRules& rules : {GridRules(), ConverterCsvRules()}) {
            t->st.app.CsvSeparator = localeSeparator;
            const CsvImport in = ReadMemoriesCsv(t->app, content, rules);
            const QChar sep = t->st.app.CsvSeparator;
            FuzzCheck(sep == QLatin1Char(',') || sep == QLatin1Char(';'), "the separator stays , or ;");
            if (in.outcome == CsvImport::Outcome::Failed) {
                FuzzCheck(in.records.isEmpty(), "a failed read loads nothing");
                FuzzCheck(in.failedRecord >= 1 && in.failedRecord < lines, "a failure names a record");
                CsvFailureMessage(in);
                continue;
            }
            if (in.outcome == CsvImport::Outcome::BadHeader)
                continue;
            FuzzCheck(in.records.size() == lines - 1, "every line after the header is one record");
            for (const MemoryRecord& r : in.records) {
                FuzzCheck(r[colName].size() == 8, "a name is exactly eight characters");
                FuzzCheck(r[colScan] == QLatin1String("Y") || r[colScan] == QLatin1String("N"),
                          "scan is Y or N");
                FuzzCheck(!r[colGroup].isEmpty() && kGroups.contains(r[colGroup]), "a group is 0-9 or A-Z");
                FuzzCheck(r[colMemory].isEmpty(), "loaded rows are numbered by position");
            }
        }
    }
    return 0;
}

int FuzzKenwoodFile(const uint8_t* data, size_t size)
{
    const QByteArray content = Input(data, size);
    CheckReads(content, ReadKenwoodFile, [&content](App& app, const MemoryFileRead& read) {
        for (const MemoryRecord& r : read.rows) {
            // The record's first field, one to three digits, read whole.
            const int memory = r[colMemory].toInt();
            FuzzCheck(memory >= 1 && memory <= 199 && r[colMemory] == QString::number(memory),
                      "a record's memory number is 1 to 199");
            FuzzCheck(MhzText(r[colRxFreq], app.st.app.DecimalSeparator, false),
                      "a receive frequency is MHz text");
            // 10^10 Hz and more is named, not loaded.
            for (int c : {colRxFreq, colTxFreq})
                FuzzCheck(r[c].indexOf(app.st.app.DecimalSeparator) <= 4, "a frequency is below 10000 MHz");
        }
        // What was read goes back into the same file, as an export does.
        const qsizetype withFrequency =
            std::count_if(read.rows.begin(), read.rows.end(),
                          [](const MemoryRecord& r) { return !r[colRxFreq].isEmpty(); });
        const QStringList lines = CsvLines(content);
        const bool memorySection = std::any_of(lines.begin(), lines.end(), [](const QString& line) {
            return line.startsWith(QLatin1String("MEMORY"));
        });
        for (int fileType = ftThG71; fileType <= ftThD7; ++fileType) {
            const KenwoodRewrite w = RewriteKenwoodFile(app, content, read.rows, fileType);
            if (!memorySection) {
                FuzzCheck(!w.memorySection && w.content.isEmpty() && w.written == 0 && w.findings.isEmpty(),
                          "a file without a memory section is not rewritten");
                continue;
            }
            FuzzCheck(w.memorySection, "a file with a MEMORY line has a memory section");
            FuzzCheck(w.content.startsWith(kUtf8Bom) == content.startsWith(kUtf8Bom),
                      "a byte-order mark stays, and none comes");
            // A row left out gives its finding; a row written may give one line for a tone it changed.
            FuzzCheck(w.written <= withFrequency && w.written + w.findings.size() >= withFrequency &&
                          w.findings.size() <= withFrequency,
                      "each row gives a record or a finding, and no more than one line");
        }
    });
    return 0;
}

int FuzzArrlFile(const uint8_t* data, size_t size)
{
    CheckReads(Input(data, size), ReadArrlFile, [](App& app, const MemoryFileRead& read) {
        // A row loaded without its tone brings one line too.
        FuzzCheck(read.tooMany || read.findings.size() <= read.records, "no record gives more than one line");
        for (const MemoryRecord& r : read.rows) {
            // An empty output frequency stays empty.
            FuzzCheck(r[colRxFreq].isEmpty() || MhzText(r[colRxFreq], app.st.app.DecimalSeparator, true),
                      "a receive frequency is ##0.00000 or empty");
            FuzzCheck(MhzText(r[colTxFreq], app.st.app.DecimalSeparator, false),
                      "a transmit frequency or offset is MHz text");
        }
    });
    return 0;
}

}  // namespace tarvik::fuzz
