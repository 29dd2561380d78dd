#pragma once

#include "grid/MemoryRecord.h"
#include "platform/GridControl.h"
#include "rig/App.h"

#include <QByteArray>
#include <QList>
#include <functional>

namespace tarvik {

// The memories CSV file: a header of the 13 column names and one line per
// memory, fields joined by CsvSeparator, lines ending with CR LF, 8-bit text.

// The most memory records a file may hold: the import counts them in 16 bits.
inline constexpr int kMaxMemoryRecords = 32767;

// "," when the locale's decimal mark is ".", otherwise ";".
QChar LocaleCsvSeparator(QChar decimalSeparator);
// The UTF-8 byte-order mark a text editor may put before a file's first line.
inline constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");
// The file's lines, each ended by CR LF, a CR alone or a LF alone; a last line
// without an end counts, an empty piece after the last end does not. A UTF-8
// byte-order mark at the start is no part of the first line.
QStringList CsvLines(const QByteArray& content);

// A quoted text keeps its place as one field: its quotes and the separators
// inside it become blanks.
void BlankQuotedSeparators(QString& line, QChar separator);
// True when the header holds the separator; otherwise tries the other one and
// keeps it when the header holds that, else restores the first.
bool DetectCsvSeparator(const QString& header, QChar& separator);
// Field n (from 1), untrimmed; empty text when the line has fewer fields. The
// two frequency fields get the file's decimal mark, which the separator
// implies, turned into the locale's.
QString GetCsvField(const QString& line, int n, QChar separator, QChar decimalSeparator);
// The field without the white space at its ends: blanks, TAB, LF, VT, FF, CR
// and, in 8-bit text read as Latin-1, bytes 0x85 and 0xA0. The import has
// always dropped all of them, and every reader of the converter trims with it
// too, so that what it loads is what its CSV export and import give back.
QString TrimmedField(const QString& field);
// Line breaks and the other control characters (codes 0 to 31 and 127) become
// blanks: a text stays on one line and within its field. Codes 128 to 159 are
// kept, the letters a Windows code page has there.
void BlankControlCharacters(QString& text);
// Double quotes, ";" and "," become blanks, and so do the control characters.
void SanitiseCsvText(QString& text);

// How one reader checks and loads records: the memory grid's rules by default.
struct CsvImportRules {
    QStringList ctcss;  // the tone texts a "CTCSS" record may name
    QStringList dcs;    // the codes a "DCS" or "DEN" record may name
    QString kinds = QStringLiteral("||DCS|DEN|CTCSS Enc+Dec|CTCSS Enc|");
    QStringList dcsKinds{QStringLiteral("DCS"), QStringLiteral("DEN")};
    bool emptyTxIsDefault = true;  // an empty "TX Shift/Freq" reads as 0.1 MHz
    bool checkNameNumber = false;  // a name that is a number is reported
};

// The result of reading a memories CSV file: records checked and normalised
// as the load table gives them, one finding per failed check in the order the
// checks ran, or why the file could not be read.
struct CsvImport {
    enum class Outcome { Read, BadHeader, Failed };
    Outcome outcome = Outcome::Read;
    QList<MemoryRecord> records;  // "Memory" empty: loaded rows are numbered by position
    QStringList findings;
    // The failure that ended the reading: the record it was met at and the error.
    int failedRecord = 0;
    int errorNumber = 0;
    QString errorDescription;

    bool HasErrors() const { return !findings.isEmpty(); }
};

// Reads the whole file once, checks every record and, unless a record cannot
// be read, returns all of them. May switch CsvSeparator to the file's. Never
// throws; no record reads or writes outside its line.
CsvImport ReadMemoriesCsv(App& app, const QByteArray& content, const CsvImportRules& rules);

// "Problem encountered reading the import file at record ..." for a failed read.
QString CsvFailureMessage(const CsvImport& import);
// The failure number of a blank record, which gets its own second message.
inline constexpr int kCsvBlankRecordError = 62;
QString CsvBlankRecordHint();

// The file text of a grid's memory rows: rows without a receive frequency (or
// whose receive frequency is no number) are left out, and hidden rows too when
// filteredOnly. Memory numbers are the row positions.
QByteArray MemoriesCsvText(App& app, const GridCtl& grid, bool filteredOnly);
// Writes it through a temporary file, so a failed write keeps the old file.
bool WriteCsvFile(App& app, const QString& path, const GridCtl& grid, bool filteredOnly, QString* error);

// A number in the file's form: a blank before it (a minus sign instead when
// it is negative) and one after it.
QString CsvNumberText(const QString& number);

}  // namespace tarvik
