/*
 * Checks how memory rows travel between CSV files and the grid, starting with the text helpers,
 * then the reader, then the writer, whose output is mostly fed back to the reader. A typical test
 * creates a TestApp, sets its number convention with Locale, builds the file bytes with File and
 * reads them under GridRules or a changed copy. Locale has to run before the read or write, since
 * the expected frequencies carry the decimal mark it sets. A successful read stores the separator
 * of the file in the application state, so later calls on the same TestApp start from that value.
 */
#include "grid/MemoriesCsv.h"
#include "rig/DcsCodes.h"
#include "rig/RigModel.h"
#include "support/ConverterCsv.h"
#include "support/MemoryRows.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tarvik {
namespace {

using test::TestApp;

// Thirteen titles joined by commas. The reader rejects a header without a separator, and the tests
// for semicolon files derive theirs from this text by replacement.
const QString kHeader = QStringLiteral(
    "Memory,RX Freq,RX Mode,Shift,TX Shift/Freq,TX "
    "Mode,CTCSS/DCS,Tone/Code,Show,Name,Scan,Group,Description");

// Fills in the tone and code tables and leaves every other rule at its default. With those
// defaults DEN is an accepted kind and an empty TX field reads as .10000; the converter rules test
// further down turns both off.
CsvImportRules GridRules()
{
    CsvImportRules rules;
    for (const char* t : kTones50)
        rules.ctcss << QString::fromLatin1(t);
    for (const char* c : kDcsCodes)
        rules.dcs << QString::fromLatin1(c);
    return rules;
}

// Gives the application one consistent number convention: the other decimal character is the
// opposite of the chosen one, so '.' goes with ',' and the reverse. The rig type is set too,
// because the reader checks frequencies against the range of the rig.
void Locale(TestApp& t, char decimal)
{
    t.st.app.DecimalSeparator = QLatin1Char(decimal);
    t.st.app.OtherDecimalChar = QLatin1Char(decimal == '.' ? ',' : '.');
    // Derived from the mark set above, so it has to come after it. The writer tests expect a comma
    // beside a decimal point and a semicolon beside a decimal comma.
    t.st.app.CsvSeparator = LocaleCsvSeparator(t.st.app.DecimalSeparator);
    t.st.rig.RigType = QStringLiteral("FT817");
}

// Ends every line with CR LF, the last one included, and stores one byte per character. A null
// QString in the list becomes a blank line, which one test uses as a blank record.
QByteArray File(const QStringList& lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

TEST(MemoriesCsvLines, FieldsQuotesSeparatorsAndLineEnds)
{
    QString line = QStringLiteral("1,\"a,b\",c");
    // Quotes and the separators between them are overwritten by blanks one for one, so the length
    // stays the same and only two real separators remain to split on.
    BlankQuotedSeparators(line, QLatin1Char(','));
    EXPECT_EQ(line, "1, a b ,c");

    // Fields count from 1, and a number past the last field gives an empty text. The fourth column
    // is the decimal mark wanted in the result, whichever mark the line has. Blanks around a value
    // survive here; trimming is a later step.
    const struct {
        const char* line;
        int n;
        char sep;
        char dec;
        const char* field;
    } cases[] = {
        {"a,b,c", 1, ',', '.', "a"},
        {"a,b,c", 3, ',', '.', "c"},
        {"a,b,c", 4, ',', '.', ""},
        {"", 1, ',', '.', ""},
        {" 1 , 145.5 ,FM", 2, ',', '.', " 145.5 "},
        {" 1 , 145.5 ,FM", 2, ',', ',', " 145,5 "},
        {" 1 ; 145,5 ;FM", 2, ';', '.', " 145.5 "},
        {" 1 ; 145,5 ;FM", 2, ';', ',', " 145,5 "},
        // Only the two frequency fields get their mark converted.
        {"1;2;a,b", 3, ';', '.', "a,b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCsvField(QString::fromLatin1(c.line), c.n, QLatin1Char(c.sep), QLatin1Char(c.dec)),
                  QString::fromLatin1(c.field))
            << c.line << " field " << c.n;

    // The second argument is written only on success: it goes from comma to semicolon with the
    // first text and is still a semicolon after the text without a separator.
    QChar sep = QLatin1Char(',');
    EXPECT_TRUE(DetectCsvSeparator(QStringLiteral("a;b"), sep));
    EXPECT_EQ(sep, QLatin1Char(';'));
    EXPECT_FALSE(DetectCsvSeparator(QStringLiteral("a b"), sep));
    EXPECT_EQ(sep, QLatin1Char(';'));

    // CR LF, CR and LF each end one line, and an end after the last line adds no empty one. A
    // blank line in the middle is kept, since the reader has to see it as a blank record.
    EXPECT_EQ(CsvLines("h\r\na\rb\nc\r\n"), QStringList({"h", "a", "b", "c"}));
    EXPECT_EQ(CsvLines("h\r\n\r\nlast"), QStringList({"h", "", "last"}));

    // Quotes, both separators, control characters and DEL each turn into one blank, so CR LF
    // leaves two. Characters from 0x80 up stay as they are.
    QString text = QStringLiteral("a\"b;c,d\r\ne\tf\x01g\x7f\x85\xe9");
    SanitiseCsvText(text);
    EXPECT_EQ(text, QStringLiteral("a b c d  e f g \x85\xe9"));
}

TEST(MemoriesCsvReader, ReadsBothConventionsWhateverTheLocale)
{
    // Four combinations of the user's decimal mark and the file's convention. The file decides how
    // it is read, the user's mark decides how the result is written.
    for (char decimal : {'.', ','}) {
        for (const bool semicolon : {false, true}) {
            TestApp t;
            Locale(t, decimal);
            QStringList lines{kHeader,
                              QStringLiteral(" 7 , 145.5 ,fm,plus, .6 ,,CTCSS Enc,88.5,Freq,Rpt1,y,a,Town"),
                              QStringLiteral(" 8 , 433.2 ,FM,Split, 434.8 ,FMN,DCS,23,Name,\"x,y\",,,")};
            // The order of the two replacements matters. Commas become semicolons first, then
            // points become commas, so 145.5 ends as 145,5; the other way round it would end as
            // 145;5 and split into two fields.
            if (semicolon)
                for (QString& l : lines)
                    l.replace(QLatin1Char(','), QLatin1Char(';')).replace(QLatin1Char('.'), QLatin1Char(','));
            const CsvImport in = ReadMemoriesCsv(t.app, File(lines), GridRules());
            const QString d{QLatin1Char(decimal)};
            ASSERT_EQ(in.outcome, CsvImport::Outcome::Read);
            EXPECT_EQ(in.findings, QStringList());
            // The separator found in the file has replaced the one Locale set, also where the two
            // disagree.
            EXPECT_EQ(t.st.app.CsvSeparator, QLatin1Char(semicolon ? ';' : ','));
            ASSERT_EQ(in.records.size(), 2);
            // The memory number is not kept, so column 0 is empty. Frequencies get five decimals
            // and no leading zero, .6 becoming .60000, names are padded to eight characters, and
            // scan and group turn to upper case, while mode and shift keep the case they had.
            EXPECT_EQ(in.records[0].Texts(),
                      QStringList({"", "145" + d + "50000", "fm", "plus", d + "60000", "", "CTCSS Enc",
                                   "88.5", "Freq", "Rpt1    ", "Y", "A", "Town"}))
                << decimal << semicolon;
            // Code 23 is filled up to 023 and the separator inside the quoted name is a blank.
            // Empty scan and group fields take their defaults, Y and 0.
            EXPECT_EQ(in.records[1].Texts(),
                      QStringList({"", "433" + d + "20000", "FM", "Split", "434" + d + "80000", "FMN", "DCS",
                                   "023", "Name", "x y     ", "Y", "0", ""}))
                << decimal << semicolon;
        }
    }
}

// A file once saved by a UTF-8 editor begins with EF BB BF before its header.
TEST(MemoriesCsvReader, AByteOrderMarkBeforeTheHeaderIsNoPartOfIt)
{
    const QStringList lines{kHeader, QStringLiteral("1,145.5,FM,Plus,.6,,CTCSS Enc,88.5,Name,Rpt,N,B,Town"),
                            QStringLiteral("2,7.05,LSB,Simplex,.1,,,,Freq,,,,")};
    // The same file without and with the three bytes. The size in the failure text, 0 or 3, tells
    // which pass went wrong.
    for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        TestApp t;
        Locale(t, '.');
        const CsvImport in = ReadMemoriesCsv(t.app, mark + File(lines), GridRules());
        ASSERT_EQ(in.outcome, CsvImport::Outcome::Read) << mark.size();
        EXPECT_EQ(in.findings, QStringList()) << mark.size();
        ASSERT_EQ(in.records.size(), 2) << mark.size();
        EXPECT_EQ(in.records[0].Texts(),
                  QStringList({"", "145.50000", "FM", "Plus", ".60000", "", "CTCSS Enc", "88.5", "Name",
                               "Rpt     ", "N", "B", "Town"}))
            << mark.size();
        EXPECT_EQ(in.records[1].Texts(), QStringList({"", "7.05000", "LSB", "Simplex", ".10000", "", "", "",
                                                      "Freq", "        ", "Y", "0", ""}))
            << mark.size();
        // A mark before a header without a separator does not make it one.
        EXPECT_EQ(ReadMemoriesCsv(t.app, mark + "Memory RX Freq\r\n1 145\r\n", GridRules()).outcome,
                  CsvImport::Outcome::BadHeader);
    }
    // Only a mark at the very start is dropped; one on a later line stays as three Latin-1
    // characters. The literals are split because a and b are hex digits and would otherwise be
    // taken into the escape before them.
    EXPECT_EQ(CsvLines("\xEF\xBB\xBF"
                       "a\r\n\xEF\xBB\xBF"
                       "b"),
              QStringList({"a", QString::fromLatin1("\xEF\xBB\xBF"
                                                    "b")}));
}

TEST(MemoriesCsvReader, EveryFailedCheckIsOneFindingAndTheRecordStillLoads)
{
    TestApp t;
    Locale(t, '.');
    // Four records that can all be parsed but break the rules in different fields. Each failed
    // check adds a text to the findings and the reading goes on.
    const CsvImport in =
        ReadMemoriesCsv(t.app,
                        File({kHeader, QStringLiteral("1,999.5,XX,Sideways,0.1,,CTCSS,88.6,Freq,n,Q,ab,"),
                              QStringLiteral("2,145,FM,Split,1000,ZZ,DEN,7,Freq,n,,!,"),
                              QStringLiteral("3,145,FM,Simplex,,,DCS,,Freq,n,,,"),
                              QStringLiteral("4,145,FM,Simplex,,,CTCSS Enc+Dec,88,Freq,n,,,")}),
                        GridRules());
    ASSERT_EQ(in.outcome, CsvImport::Outcome::Read);
    // Findings follow the order of the records and, within one, of the checks. The tone 88.6 of
    // record 1 is not reported, as its kind is already invalid. Record 3 gets two findings for one
    // missing code, and in record 4 the tone 88 is first written as 88.0 and then looked up.
    EXPECT_EQ(in.findings,
              QStringList(
                  {"Record  1. RX frequency of 999.5 is outside the range of the rig",
                   "Record  1. RX mode XX is invalid.", "Record  1. Shift of Sideways is invalid.",
                   "Record  1. CTCSS or DCS of 'CTCSS' is invalid.",
                   "Record  1. Scan of Q is invalid.  It should be either Y or N, and will been changed to Y",
                   "Record  2. TX frequency is outside the range of the rig",
                   "Record  2. TX mode ZZ is invalid.", "Record  2. DCS code of 7 is invalid.",
                   "Record  2. Group of ! is invalid.  It should be 0-9 or A-Z, and will be changed to 0 "
                   "(zero).",
                   "Record  3.  DCS specified, but code is missing", "Record  3. DCS code of  is invalid.",
                   "Record  4. CTCSS tone of 88.0 is invalid."}));
    ASSERT_EQ(in.records.size(), 4);
    // A group found as a run within the letters and digits passes unchanged.
    EXPECT_EQ(in.records[0][colGroup], "AB");
    // Only scan and group are replaced when invalid, Q by Y and ! by 0. Other rejected values,
    // such as mode XX or the TX frequency 1000, load as they were read.
    EXPECT_EQ(in.records[0][colScan], "Y");
    EXPECT_EQ(in.records[0][colRxMode], "XX");
    EXPECT_EQ(in.records[1][colGroup], "0");
    EXPECT_EQ(in.records[1][colTxFreq], "1000.00000");
    // The empty TX field of record 3 took the default offset.
    EXPECT_EQ(in.records[2][colTxFreq], ".10000");
}

TEST(MemoriesCsvReader, UnreadableRecordsEndTheReadingAndLoadNothing)
{
    // Each record is the second of its file and cannot be read at all. The overflow rows lie one
    // step past the limit: 32768 follows 32767, the largest signed 16-bit number, and 21474.83648
    // MHz is 2147483648 units of 10 Hz, one more than a signed 32-bit number holds. The last row
    // shows that a finding made before the error is kept.
    const struct {
        const char* what;
        QString record;
        int number;
        const char* description;
        QStringList findings;
    } cases[] = {
        {"blank line", QString(), 62, "Blank record", {}},
        {"empty RX frequency", QStringLiteral("2,,FM,Simplex,,,,,Freq,n,,,"), 13, "Type mismatch", {}},
        {"RX frequency no number",
         QStringLiteral("2,14x5,FM,Simplex,,,,,Freq,n,,,"),
         13,
         "Type mismatch",
         {}},
        {"memory no number", QStringLiteral("two,145,FM,Simplex,,,,,Freq,n,,,"), 13, "Type mismatch", {}},
        {"memory beyond 16 bits", QStringLiteral("32768,145,FM,Simplex,,,,,Freq,n,,,"), 6, "Overflow", {}},
        {"RX beyond 32 bits", QStringLiteral("2,21474.83648,FM,Simplex,,,,,Freq,n,,,"), 6, "Overflow", {}},
        {"tone too short",
         QStringLiteral("2,145,FM,Simplex,,,CTCSS Enc,,Freq,n,,,"),
         5,
         "Invalid procedure call or argument",
         {"Record  2.  CTCSS specified, but tone is missing"}},
    };
    for (const auto& c : cases) {
        TestApp t;
        Locale(t, '.');
        // A good record goes first, so that the empty result shows that records already read are
        // dropped as well.
        const CsvImport in = ReadMemoriesCsv(
            t.app, File({kHeader, QStringLiteral("1,145,FM,Simplex,,,,,Freq,n,,,"), c.record}), GridRules());
        EXPECT_EQ(in.outcome, CsvImport::Outcome::Failed) << c.what;
        EXPECT_EQ(in.records.size(), 0) << c.what;
        EXPECT_EQ(in.findings, c.findings) << c.what;
        // The message counts records from the first line after the header, which makes the bad one
        // record 2 in every case.
        EXPECT_EQ(CsvFailureMessage(in),
                  QStringLiteral("Problem encountered reading the import file at record  2\r\n"
                                 "Error number %1, %2\r\nImport aborted")
                      .arg(c.number)
                      .arg(QLatin1String(c.description)))
            << c.what;
    }

    TestApp t;
    Locale(t, '.');
    // A header without a separator ends the reading before any record. The separator set by Locale
    // is left alone, as the next check shows, and an empty file gets the same outcome.
    EXPECT_EQ(ReadMemoriesCsv(t.app, "Memory RX Freq\r\n1 145\r\n", GridRules()).outcome,
              CsvImport::Outcome::BadHeader);
    EXPECT_EQ(t.st.app.CsvSeparator, QLatin1Char(','));
    EXPECT_EQ(ReadMemoriesCsv(t.app, QByteArray(), GridRules()).outcome, CsvImport::Outcome::BadHeader);
    // Fields beyond the thirteenth and a record short of fields are read as the table says.
    const CsvImport in = ReadMemoriesCsv(t.app,
                                         File({kHeader, QStringLiteral("1,7.05,LSB"),
                                               QStringLiteral("2,7,LSB,Simplex,.1,,,,,"
                                                              "n,N,1,d,extra,more")}),
                                         GridRules());
    ASSERT_EQ(in.records.size(), 2);
    // Fields missing from the end of a record read as empty ones: TX frequency, scan and group get
    // their defaults and the name becomes eight blanks, while shift and the Show column stay
    // empty.
    EXPECT_EQ(in.records[0].Texts(),
              QStringList({"", "7.05000", "LSB", "", ".10000", "", "", "", "", "        ", "Y", "0", ""}));
    // The description is the thirteenth field; the two fields after it are ignored.
    EXPECT_EQ(in.records[1][colDescription], "d");
}

TEST(MemoriesCsvReader, ConverterRulesReportDenNumericNamesAndEmptyOffsets)
{
    TestApp t;
    Locale(t, '.');
    // Starts from the grid's rules and changes four settings, so each difference in the result
    // comes from one of them.
    CsvImportRules rules = GridRules();
    // DEN is left out of the kinds accepted here, so it is reported below, while the grid's rules
    // let it pass.
    rules.kinds = QStringLiteral("||DCS|CTCSS Enc+Dec|CTCSS Enc|");
    rules.dcsKinds = QStringList{QStringLiteral("DCS")};
    rules.emptyTxIsDefault = false;
    rules.checkNameNumber = true;
    const CsvImport in = ReadMemoriesCsv(
        t.app, File({kHeader, QStringLiteral("1,145,FM,Simplex,.6,,DEN,23,Freq,123,,,")}), rules);
    // The numeric name is reported in its padded form, which puts five blanks between 123 and the
    // rest of the sentence. It is suspect because a missing comma moves a number into the name
    // column.
    EXPECT_EQ(in.findings, QStringList({"Record  1. CTCSS or DCS of 'DEN' is invalid.",
                                        "Record  1. Memory name of 123      is invalid.\r\n"
                                        "May be caused by a comma missing from the line"}));
    ASSERT_EQ(in.records.size(), 1);
    // The code is not filled up to 023, since DEN is not among the DCS kinds of these rules.
    EXPECT_EQ(in.records[0][colTone], "23");

    // With the default for an empty TX field turned off, the missing number is a type mismatch and
    // ends the import, where the grid's rules would read .10000.
    const CsvImport empty =
        ReadMemoriesCsv(t.app, File({kHeader, QStringLiteral("1,145,FM,Simplex,,,,,Freq,n,,,")}), rules);
    EXPECT_EQ(empty.outcome, CsvImport::Outcome::Failed);
    EXPECT_EQ(empty.errorNumber, 13);
}

// TrimmedField drops the white space the import has always dropped, at the
// ends only; the other control characters and the Latin-1 letters stay. Every
// field the import trims, that white space before, after or around its value,
// reads as without it under the grid's and the converter's rules, and comes
// back unchanged through the converter's CSV export and import. (A CR would end
// the record.)
TEST(MemoriesCsvReader, WhiteSpaceAroundEveryFieldIsTrimmedAsTrimmedFieldTrimsIt)
{
    for (const auto& space : test::kFieldWhiteSpace) {
        const QString b{QLatin1Char(space.byte)};
        // Runs of white space go at both ends, two before and one after, but the single one
        // between the letters stays.
        EXPECT_EQ(TrimmedField(b + b + "a" + b + "b" + b), "a" + b + "b") << space.name;
    }
    // A kept character at each end also shields the blanks inside it, because trimming stops at
    // the first character that is not white space.
    for (const char kept : {'\x01', '\x1f', '\x7f', '\x84', '\x86', '\x9f', '\xA1', '\xFF'}) {
        const QString k{QLatin1Char(kept)};
        EXPECT_EQ(TrimmedField(k + " a " + k), k + " a " + k) << int(static_cast<unsigned char>(kept));
    }

    const QList<QStringList> records{
        {"1", "145.5", "FM", "Plus", ".6", "", "CTCSS Enc", "88.5", "Name", "Rpt1", "N", "B", "Town"},
        {"2", "433.2", "fm", "split", "434.8", "FMN", "DCS", "23", "Freq", "x", "y", "c", "Hall"}};
    // What both records must become in every case. White space that was not trimmed would show as
    // a changed text, a failed number or an extra finding.
    const QList<QStringList> imported{{"", "145.50000", "FM", "Plus", ".60000", "", "CTCSS Enc", "88.5",
                                       "Name", "Rpt1    ", "N", "B", "Town"},
                                      {"", "433.20000", "fm", "split", "434.80000", "FMN", "DCS", "023",
                                       "Freq", "x       ", "Y", "C", "Hall"}};
    for (const test::WhiteSpaceCase& c :
         test::WhiteSpaceCases({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 0, false)) {
        QStringList lines{kHeader};
        // Each record is copied by value, so the white space of one case does not build up in the
        // next.
        for (QStringList r : records) {
            // The case counts fields from 1, the list from 0.
            r[c.field - 1] = c.Around(r[c.field - 1]);
            lines << r.join(QLatin1Char(','));
        }
        for (const CsvImportRules& rules : {GridRules(), ConverterCsvRules()}) {
            // A fresh application for each rule set, because reading changes the stored separator.
            TestApp t;
            Locale(t, '.');
            const CsvImport in = ReadMemoriesCsv(t.app, File(lines), rules);
            ASSERT_EQ(in.outcome, CsvImport::Outcome::Read) << c.what;
            EXPECT_EQ(in.findings, QStringList()) << c.what;
            EXPECT_EQ(test::Texts(in.records), imported) << c.what;
            test::ExpectConverterCsvRoundTrip(t.app, in.records, c.what);
        }
    }
}

// Row 0 is the heading row and is left unset, so rows[0] lands in grid row 1. A list shorter than
// the grid leaves its remaining cells untouched, which lets a test give just a number and a
// frequency.
GridCtl Grid(const QList<QStringList>& rows)
{
    GridCtl g;
    g.SetCols(kMemoryColumns);
    g.SetRows(1 + static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kMemoryColumns && c < rows[r].size(); ++c)
            g.SetTextMatrix(r + 1, c, rows[r][c]);
    return g;
}

TEST(MemoriesCsvWriter, WritesTheFileFormAndReadsBackTheSameMemories)
{
    for (char decimal : {'.', ','}) {
        TestApp t;
        Locale(t, decimal);
        const QString d{QLatin1Char(decimal)};
        // Rows 2 and 3 have no usable frequency, one being empty and one reading Empty, and are
        // left out of the file. Rows 4 and 5 bring the texts that change on the way out:
        // separators and a quote, a negative frequency and a name of nine characters.
        GridCtl g = Grid(
            {{"1", "7" + d + "00000", "LSB", "Simplex", d + "10000", "", "", "", "Freq", "", "Y", "0", ""},
             {"2", "", "FM", "Simplex", d + "60000", "", "", "", "Freq", "gap", "Y", "0", ""},
             {"3", "Empty", "", "", "", "", "", "", "", "", "", "", ""},
             {"9", "145" + d + "57500", "FM", "Minus", d + "60000", "", "CTCSS Enc+Dec", "88.5", "Name",
              "Rpt", "N", "B", "a;b,c\"d"},
             {"5", "-1" + d + "50000", "USB", "Split", "", "LSB", "", "", "Freq", "LongName9", "Y", "Z",
              ""}});
        // Hides the fourth data row, which matters only to the call that passes true.
        g.SetRowHidden(4, true);
        const QString s{QLatin1Char(decimal == '.' ? ',' : ';')};
        const QByteArray all = MemoriesCsvText(t.app, g, false);
        QString header = kHeader;
        header.replace(QLatin1Char(','), s);
        // The first field is the row in the grid and not its Memory cell, so row 4 is written as 4
        // although its cell says 9. Numbers lose trailing zeros, gain a leading zero and a blank
        // on each side, the front one giving way to a minus sign: .10000 becomes 0.1 and -1.50000
        // becomes -1.5.
        const QStringList expected{
            header,
            QStringList({" 1 ", " 7 ", "LSB", "Simplex", " 0" + d + "1 ", "", "", "", "Freq", "        ", "Y",
                         "0", ""})
                .join(s),
            QStringList({" 4 ", " 145" + d + "575 ", "FM", "Minus", " 0" + d + "6 ", "", "CTCSS Enc+Dec",
                         "88.5", "Name", "Rpt     ", "N", "B", "a b c d"})
                .join(s),
            QStringList(
                {" 5 ", "-1" + d + "5 ", "USB", "Split", "", "LSB", "", "", "Freq", "LongName", "Y", "Z", ""})
                .join(s)};
        EXPECT_EQ(all, File(expected)) << decimal;
        // With true the hidden row is missing, and the rows after it keep their numbers.
        EXPECT_EQ(MemoriesCsvText(t.app, g, true), File({expected[0], expected[1], expected[3]})) << decimal;

        // What was written reads back as the same memories, less the rows without a frequency.
        const CsvImport in = ReadMemoriesCsv(t.app, all, GridRules());
        ASSERT_EQ(in.records.size(), 3) << decimal;
        for (int k = 0; k < 3; ++k) {
            // Maps the three records read back to the grid rows they came from, as rows 2 and 3
            // were not written.
            const int row = QList<int>{1, 4, 5}[k];
            for (int c = 1; c < kMemoryColumns; ++c) {
                // The grid text is the expected value except where writing or reading changes it:
                // the name is cut or padded to eight characters, the description loses quotes and
                // separators, and an empty TX field returns as the default. Column 0 is skipped
                // because the reader leaves it empty.
                QString want = g.TextMatrix(row, c);
                if (c == colName)
                    want = want.left(8).leftJustified(8, QLatin1Char(' '));
                if (c == colDescription)
                    SanitiseCsvText(want);
                if (c == colTxFreq && want.isEmpty())
                    want = d + "10000";
                EXPECT_EQ(in.records[k][c], want) << decimal << " row " << row << " col " << c;
            }
        }
    }
}

// Names and descriptions holding CR, LF and CR LF (a paste of two lines): the
// file keeps one line per row under either separator, the breaks read back as
// blanks and every other field as it was. The grid file keeps them as they are.
TEST(MemoriesCsvWriter, LineBreaksInTextsBecomeBlanksSoEachRowStaysOneRecord)
{
    for (char decimal : {'.', ','}) {
        TestApp t;
        Locale(t, decimal);
        const QString d{QLatin1Char(decimal)};
        const GridCtl g = Grid({{"1", "145" + d + "50000", "FM", "Minus", d + "60000", "", "CTCSS Enc",
                                 "88.5", "Name", "AB\rCD", "N", "B", "Club\r\nnet\nTue"},
                                {"2", "433" + d + "20000", "FM", "Split", "434" + d + "80000", "FMN", "DCS",
                                 "023", "Freq", "X\r\nY\nZ", "Y", "C", "one\rtwo\tthree\x7f"},
                                {"3", "7" + d + "05000", "LSB", "Simplex", d + "10000", "", "", "", "Freq",
                                 "\n", "Y", "0", "\r\n"}});
        const QByteArray file = MemoriesCsvText(t.app, g, false);
        // One header and three rows. The counts of CR and LF below equal the number of lines, so
        // no break from a cell has reached the file.
        EXPECT_EQ(CsvLines(file).size(), 4) << decimal;
        EXPECT_EQ(file.count('\r'), 4) << decimal;
        EXPECT_EQ(file.count('\n'), 4) << decimal;
        const CsvImport in = ReadMemoriesCsv(t.app, file, GridRules());
        ASSERT_EQ(in.outcome, CsvImport::Outcome::Read) << decimal;
        EXPECT_EQ(in.findings, QStringList()) << decimal;
        ASSERT_EQ(in.records.size(), 3) << decimal;
        EXPECT_EQ(in.records[0].Texts(),
                  QStringList({"", "145" + d + "50000", "FM", "Minus", d + "60000", "", "CTCSS Enc", "88.5",
                               "Name", "AB CD   ", "N", "B", "Club  net Tue"}))
            << decimal;
        // X, CR LF, Y, LF, Z gives six characters with a blank for each break, then two more as
        // padding. The DEL at the end of the description became a blank and was trimmed on
        // reading.
        EXPECT_EQ(in.records[1].Texts(),
                  QStringList({"", "433" + d + "20000", "FM", "Split", "434" + d + "80000", "FMN", "DCS",
                               "023", "Freq", "X  Y Z  ", "Y", "C", "one two three"}))
            << decimal;
        // Texts made only of breaks read back as if empty: eight blanks for the name, nothing for
        // the description.
        EXPECT_EQ(in.records[2].Texts(), QStringList({"", "7" + d + "05000", "LSB", "Simplex", d + "10000",
                                                      "", "", "", "Freq", "        ", "Y", "0", ""}))
            << decimal;

        // The grid's own format is compared with the original cells, breaks included.
        GridCtl kept;
        ASSERT_TRUE(kept.Deserialise(g.Serialise()));
        for (int r = 1; r < g.Rows(); ++r)
            EXPECT_EQ(kept.RowTexts(r), g.RowTexts(r)) << decimal << " row " << r;
    }
}

TEST(MemoriesCsvWriter, AFailedWriteKeepsTheOldFile)
{
    TestApp t;
    Locale(t, '.');
    QTemporaryDir dir;
    // A file name of 255 characters is the longest that common Linux file systems take. The old
    // file can be created, but no file with a longer name can be made beside it.
    const QString path = QDir(dir.path()).filePath(QString(255, QLatin1Char('m')));
    {
        // The inner block closes the file, so the old text is on disk before the write is tried.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old memories");
    }
    QString error;
    EXPECT_FALSE(WriteCsvFile(t.app, path, Grid({{"1", "7.00000"}}), false, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old memories"));

    // A short name in the same folder succeeds, which shows that the long name caused the failure
    // and not the folder.
    const QString good = QDir(dir.path()).filePath(QStringLiteral("M.CSV"));
    EXPECT_TRUE(WriteCsvFile(t.app, good, Grid({{"1", "7.00000"}}), false, &error));
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), MemoriesCsvText(t.app, Grid({{"1", "7.00000"}}), false));
}

}  // namespace
}  // namespace tarvik
