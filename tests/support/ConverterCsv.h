#pragma once

#include "grid/ConvertForm.h"
#include "grid/MemoriesCsv.h"
#include "support/MemoryRows.h"

#include <gtest/gtest.h>
#include <QList>
#include <QStringList>
#include <initializer_list>
#include <string>

namespace tarvik::test {

// The white space the CSV import trims off a field, as bytes of a file. A CR
// ends the line, so it can only follow a line's last field.
inline constexpr struct {
    const char* name;
    char byte;
    bool anywhere;
} kFieldWhiteSpace[] = {{"blank", ' ', true}, {"TAB", '\t', true},    {"VT", '\v', true},
                        {"FF", '\f', true},   {"0xA0", '\xA0', true}, {"0x85", '\x85', true},
                        {"CR", '\r', false}};

// White space beside the value of one field of a record.
struct WhiteSpaceCase {
    std::string what;  // "0xA0 before field 6"
    int field;         // from 1
    QString before;
    QString after;

    QString Around(const QString& value) const { return before + value + after; }
};

// Each of kFieldWhiteSpace before, after and around each of the fields, but
// where it would end the line or the field: a CR only after lastField, and no
// TAB in a file whose fields are split at TABs.
inline QList<WhiteSpaceCase> WhiteSpaceCases(std::initializer_list<int> fields, int lastField, bool tabSplits)
{
    const struct {
        const char* name;
        bool before;
        bool after;
    } places[] = {{"before", true, false}, {"after", false, true}, {"around", true, true}};
    QList<WhiteSpaceCase> out;
    for (const auto& space : kFieldWhiteSpace) {
        if (tabSplits && space.byte == '\t')
            continue;
        for (const int field : fields) {
            for (const auto& at : places) {
                if (!space.anywhere && (at.before || field != lastField))
                    continue;
                const QString b{QLatin1Char(space.byte)};
                out << WhiteSpaceCase{
                    std::string(space.name) + " " + at.name + " field " + std::to_string(field), field,
                    at.before ? b : QString(), at.after ? b : QString()};
            }
        }
    }
    return out;
}

// What the converter's CSV export of the rows gives back through its own CSV
// import; CsvSeparator is left as it was before the import.
inline CsvImport ConverterCsvRoundTrip(App& app, const QList<MemoryRecord>& rows)
{
    GridCtl grid;
    grid.SetCols(kMemoryColumns);
    grid.SetRows(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kMemoryColumns; ++c)
            grid.SetTextMatrix(r + 1, c, rows[r][c]);
    const QChar separator = app.st.app.CsvSeparator;
    CsvImport back = ReadMemoriesCsv(app, MemoriesCsvText(app, ConverterExportGrid(app, grid), false),
                                     ConverterCsvRules());
    app.st.app.CsvSeparator = separator;
    return back;
}

// Rows as an import gives them: without a memory number (loaded rows are
// numbered by their position), names of eight characters.
inline QList<QStringList> AsCsvImported(QList<QStringList> rows)
{
    for (QStringList& r : rows) {
        r[colMemory].clear();
        r[colName] = r[colName].leftJustified(8, QLatin1Char(' '));
    }
    return rows;
}

// The rows come back through the converter's CSV export and import as they
// are, with no finding.
inline void ExpectConverterCsvRoundTrip(App& app, const QList<MemoryRecord>& rows, const std::string& what)
{
    const CsvImport back = ConverterCsvRoundTrip(app, rows);
    EXPECT_EQ(back.outcome, CsvImport::Outcome::Read) << what;
    EXPECT_EQ(back.findings, QStringList()) << what;
    EXPECT_EQ(Texts(back.records), AsCsvImported(Texts(rows))) << what;
}

}  // namespace tarvik::test
