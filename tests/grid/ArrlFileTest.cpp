/*
 * Tests how ReadArrlFile turns an ARRL list into rows of the memory grid: which lines count as
 * records, how output and input become a receive frequency, a duplex kind and an offset or
 * transmit frequency, which separator a file uses and what is trimmed. The tests feed small lists
 * and compare what comes back with literal expectations. A finding does not always cost the
 * record: a bad number or frequency leaves it out, while a bad tone loads it without one. The last
 * two tests also pass the rows through the converter's CSV export and import, so that what loads
 * here is shown to survive there.
 */
#include "grid/ArrlFile.h"
#include "grid/MemoriesCsv.h"
#include "support/ConverterCsv.h"
#include "support/MemoryRows.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::Cells;
using tarvik::test::ConverterCsvRoundTrip;
using tarvik::test::ExpectConverterCsvRoundTrip;
using tarvik::test::TestApp;
using tarvik::test::Texts;
using tarvik::test::WhiteSpaceCase;
using tarvik::test::WhiteSpaceCases;

TEST(ArrlRead, RecordsBecomeGridRows)
{
    TestApp t;
    // The seventh field decides the duplex kind: + and - give Plus and Minus with a default
    // offset, an empty field gives Simplex, and a frequency gives Split with that frequency in the
    // transmit column. Equality is judged by value, not by text: 50 and 50.000 in record 16 are
    // Simplex. The quoted comma in record 12 must not split the site, or each later field would
    // move by one.
    const QByteArray file =
        "Rec,State,City,Site,Band,Output,Input,Call,Notes,CTCSS\r\n"
        "12,\"NH\",\"Anytown\",\"Hill, North\",2m,146.940,+,\"W1XYZ\",,100.0\r\n"
        "13,NH,Anytown,,70cm,446.000,,,,\r\n"
        "14,NH,Anytown,,70cm,410,-,\"ABCDEFGHIJ\",,\" 88.5 \"\r\n"
        "15,NH,Anytown,,2m,144,146.5,K1AA,,\r\n"
        "16,NH,Anytown,,6m,50,50.000,,,\r\n"
        "17,NH,Anytown,,6m,50.0001,51.12345678,,,\r\n";
    const MemoryFileRead read = ReadArrlFile(t.app, file);
    EXPECT_EQ(read.records, 6);
    EXPECT_EQ(read.findings, QStringList());
    const QList<QStringList> rows = Texts(read.rows);
    // Frequencies come out rounded to five decimals, so 51.12345678 becomes 51.12346, and an
    // offset below 1 has no leading zero. A record without a call gets Freq and a name of eight
    // blanks, not an empty name.
    const QList<QStringList> expected{
        Cells({"12", "146.94000", "FM", "Plus", ".60000", "", "CTCSS Enc", "100.0", "Name", "W1XYZ", "Y", "0",
               ""}),
        Cells({"13", "446.00000", "FM", "Simplex", "5.00000", "", "", "", "Freq", "        ", "Y", "0", ""}),
        // The name is not cut; the tone is taken as written, without its blanks.
        Cells({"14", "410.00000", "FM", "Minus", ".60000", "", "CTCSS Enc", "88.5", "Name", "ABCDEFGHIJ", "Y",
               "0", ""}),
        Cells({"15", "144.00000", "FM", "Split", "146.50000", "FM", "", "", "Name", "K1AA", "Y", "0", ""}),
        Cells({"16", "50.00000", "FM", "Simplex", "50.00000", "", "", "", "Freq", "        ", "Y", "0", ""}),
        Cells({"17", "50.00010", "FM", "Split", "51.12346", "FM", "", "", "Freq", "        ", "Y", "0", ""})};
    EXPECT_EQ(rows, expected);
}

// A list once saved by a UTF-8 editor begins with EF BB BF: before the header,
// or before the first record of a list without one, the mark costs nothing.
TEST(ArrlRead, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine)
{
    const QByteArray header = "Rec,State,City,Site,Band,Output,Input,Call,Notes,CTCSS\r\n";
    const QByteArray records =
        "1,NH,Town,,2m,146.940,+,W1XYZ,,100.0\r\n"
        "2,NH,Town,,70cm,446.000,,,,\r\n"
        "3,NH,Town,,70cm,446.500,-,,,\r\n";
    // Without a header the mark stands directly before the first record number; if it were kept,
    // that field would no longer read as 1 and the record would be lost.
    for (const QByteArray& head : {header, QByteArray()}) {
        for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
            TestApp t;
            const MemoryFileRead read = ReadArrlFile(t.app, mark + head + records);
            const std::string what = std::string(mark.isEmpty() ? "no mark" : "mark") +
                                     (head.isEmpty() ? ", no header" : ", header");
            EXPECT_EQ(read.findings, QStringList()) << what;
            EXPECT_EQ(read.records, 3) << what;
            QStringList memories;
            for (const MemoryRecord& r : read.rows)
                memories << r[colMemory] + "|" + r[colRxFreq] + "|" + r[colName];
            EXPECT_EQ(memories,
                      QStringList({"1|146.94000|W1XYZ", "2|446.00000|        ", "3|446.50000|        "}))
                << what;
            // Ends the test when the count is wrong, because the next check indexes the first row.
            ASSERT_EQ(read.rows.size(), 3) << what;
            EXPECT_EQ(Texts(read.rows)[0], Cells({"1", "146.94000", "FM", "Plus", ".60000", "", "CTCSS Enc",
                                                  "100.0", "Name", "W1XYZ", "Y", "0", ""}))
                << what;
        }
    }
}

TEST(ArrlRead, DefaultOffsetsFollowTheReadersOwnBands)
{
    TestApp t;
    // Each limit belongs to the band below it: 410 still gets .60000 and 410.00001 gets 5.00000,
    // and the same holds at 144 and 50. Nothing bounds the lowest band from below, so 0.5 gets
    // .10000 like 50.
    const struct {
        const char* output;
        const char* offset;
    } cases[] = {{"410.00001", "5.00000"}, {"410", ".60000"}, {"144.00001", ".60000"}, {"144", "1.00000"},
                 {"50.00001", "1.00000"},  {"50", ".10000"},  {"0.5", ".10000"}};
    for (const auto& c : cases) {
        // The five commas put the output into the sixth field and the + into the seventh; a record
        // may end there, without call, notes and tone.
        const MemoryFileRead read = ReadArrlFile(t.app, QByteArray("1,,,,,") + c.output + ",+\r\n");
        ASSERT_EQ(read.rows.size(), 1) << c.output;
        EXPECT_EQ(read.rows[0][colTxFreq], c.offset) << c.output;
    }
}

TEST(ArrlRead, RecordsLieFrom001To199AsTextAndOnlyNumbers1To199Load)
{
    TestApp t;
    // Seven lines count as records: 1, 199, 1500, 12abc, 1.5, 7 and 0012. The others, among them
    // 0, 200, -5 and the empty line, are passed over without a finding. 1500 counts because as
    // text it lies between 001 and 199, its second character 5 sorting before 9. The comparison
    // cannot run on the bare text, though: 7 would then sort after 199 and be left out.
    const MemoryFileRead read =
        ReadArrlFile(t.app,
                     "0,,,,,146.94\r\n1,,,,,146.94\r\n\"199\",,,,,146.94\r\n200,,,,,146.94\r\n"
                     "1500,,,,,146.94\r\n12abc,,,,,146.94\r\n1.5,,,,,146.94\r\n\r\n"
                     "7,,,,,146.94\r\n0012,,,,,146.94\r\nRec,,,,,146.94\r\n"
                     "-5,,,,,146.94\r\n2.5,,,,,146.94\r\n");
    QStringList memories;
    for (const MemoryRecord& r : read.rows)
        memories << r[colMemory];
    // Quotes are taken off the number, but leading zeros stay: 0012 is not rewritten as 12.
    EXPECT_EQ(memories, QStringList({"1", "199", "7", "0012"}));
    // Records by their text, but no memory numbers: named, never dropped in silence.
    EXPECT_EQ(read.findings,
              QStringList({"Record  3. Record number of '1500' is invalid - record not loaded",
                           "Record  4. Record number of '12abc' is invalid - record not loaded",
                           "Record  5. Record number of '1.5' is invalid - record not loaded"}));
    EXPECT_EQ(read.records, 7);
}

TEST(ArrlRead, BadRecordsAreReportedAndLeftOut)
{
    TestApp t;
    // Only plain decimal numbers pass: an exponent, a second point, a sign or a trailing letter
    // makes the frequency invalid, and 99999.5 is well formed but too high. The bad input
    // frequency in record 4 costs the whole record, although its output is good.
    const MemoryFileRead read = ReadArrlFile(t.app,
                                             "1,,,,,146.94,+\r\n"
                                             "2,,,,,abc,+\r\n"
                                             "3,,,,,1e5,+\r\n"
                                             "4,,,,,146.94,146.34x\r\n"
                                             "5,,,,,146.9.4\r\n"
                                             "6,,,,,-146.94\r\n"
                                             "7,,,,,99999.5\r\n"
                                             "8,,,,,146.94,0\r\n");
    // Records left out are counted too, which keeps the number in a finding equal to the record's
    // place in the list.
    EXPECT_EQ(read.records, 8);
    EXPECT_EQ(read.findings,
              QStringList({"Record  2. RX frequency of 'abc' is invalid - record not loaded",
                           "Record  3. RX frequency of '1e5' is invalid - record not loaded",
                           "Record  4. TX frequency of '146.34x' is invalid - record not loaded",
                           "Record  5. RX frequency of '146.9.4' is invalid - record not loaded",
                           "Record  6. RX frequency of '-146.94' is invalid - record not loaded",
                           "Record  7. RX frequency of '99999.5' is invalid - record not loaded"}));
    // An input frequency of 0 loads as it stands (see below).
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows[0][colMemory], "1");
    EXPECT_EQ(read.rows[1][colMemory], "8");
}

TEST(ArrlRead, EmptyAndZeroFrequenciesLoadAsTheyStand)
{
    TestApp t;
    // An empty output stays an empty cell, while 0 and 0.000 become 0.00000; without an input
    // frequency both take the lowest band's offset, .10000. A zero input is compared like any
    // other frequency: against 146.94 in record 7 it gives Split, against the zero output of
    // record 8 Simplex.
    const MemoryFileRead read = ReadArrlFile(t.app,
                                             "3,,,,,,+\r\n"
                                             "4,,,,, 0 ,-\r\n"
                                             "5,,,,,0.000\r\n"
                                             "6,,,,,,146.34,K1AA\r\n"
                                             "7,,,,,146.94,0\r\n"
                                             "8,,,,,0,0.000\r\n");
    EXPECT_EQ(read.findings, QStringList());
    EXPECT_EQ(
        Texts(read.rows),
        QList<QStringList>(
            {Cells({"3", "", "FM", "Plus", ".10000", "", "", "", "Freq", "        ", "Y", "0", ""}),
             Cells({"4", "0.00000", "FM", "Minus", ".10000", "", "", "", "Freq", "        ", "Y", "0", ""}),
             Cells({"5", "0.00000", "FM", "Simplex", ".10000", "", "", "", "Freq", "        ", "Y", "0", ""}),
             Cells({"6", "", "FM", "Split", "146.34000", "FM", "", "", "Name", "K1AA", "Y", "0", ""}),
             Cells({"7", "146.94000", "FM", "Split", "0.00000", "FM", "", "", "Freq", "        ", "Y", "0",
                    ""}),
             Cells({"8", "0.00000", "FM", "Simplex", "0.00000", "", "", "", "Freq", "        ", "Y", "0",
                    ""})}));
}

namespace {

// The design's ARRL records, as a list might hold them with commas or with
// semicolons and decimal commas: two names hold the other separator, quoted and not.
const char* const kArrlCommaList =
    "Rec,State,City,Site,Band,Output,Input,Call,Notes,CTCSS\r\n"
    "1,NH,Town,,2m,146.940,+,\"W1;XYZ\",,100.0\r\n"
    "2,NH,Town,,70cm,446.000,,K1;AB,,\r\n"
    "3,NH,Town,,70cm,410,-,,,\r\n"
    "4,NH,Town,,2m,144,+,,,\r\n"
    "5,NH,Town,,6m,50,-,,,\r\n"
    "6,NH,Town,,2m,145.250,145.25,,,\r\n";
// The header's only comma stands in quotes, so its three semicolons decide the separator. It names
// four columns where the records have ten fields: fields are taken by their place, not by the
// header. The tone is written with a point even here, beside frequencies with decimal commas.
const char* const kArrlSemicolonList =
    "\"Rec\";\"State\";\"City, County\";\"Output\"\r\n"
    "1;NH;Town;;2m;146,940;+;\"W1;XYZ\";;100.0\r\n"
    "2;NH;Town;;70cm;446,000;;K1,AB;;\r\n"
    "3;NH;Town;;70cm;410;-;;;\r\n"
    "4;NH;Town;;2m;144;+;;;\r\n"
    "5;NH;Town;;6m;50;-;;;\r\n"
    "6;NH;Town;;2m;145,250;145,25;;;\r\n";

// The rows of both lists: a quoted separator of the file becomes a blank, the other one stays.
QList<QStringList> ArrlDesignRows(QChar d, const QString& firstName, const QString& secondName)
{
    // Only frequencies and offsets take the locale's decimal mark; the tone 100.0 keeps its point
    // under both.
    auto mhz = [d](const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('.'), d); };
    const QString none(8, QLatin1Char(' '));
    return {
        {"1", mhz("146.94000"), "FM", "Plus", mhz(".60000"), "", "CTCSS Enc", "100.0", "Name", firstName, "Y",
         "0", ""},
        {"2", mhz("446.00000"), "FM", "Simplex", mhz("5.00000"), "", "", "", "Name", secondName, "Y", "0",
         ""},
        {"3", mhz("410.00000"), "FM", "Minus", mhz(".60000"), "", "", "", "Freq", none, "Y", "0", ""},
        {"4", mhz("144.00000"), "FM", "Plus", mhz("1.00000"), "", "", "", "Freq", none, "Y", "0", ""},
        {"5", mhz("50.00000"), "FM", "Minus", mhz(".10000"), "", "", "", "Freq", none, "Y", "0", ""},
        {"6", mhz("145.25000"), "FM", "Simplex", mhz("145.25000"), "", "", "", "Freq", none, "Y", "0", ""}};
}

}  // namespace

TEST(ArrlRead, TheFileChoosesItsSeparatorWhateverTheLocaleAndCsvSeparator)
{
    // All four pairs of settings must give the same rows from both lists, apart from the decimal
    // mark; a reader that split by CsvSeparator would fail in half of them.
    for (const char decimal : {'.', ','}) {
        for (const char csv : {',', ';'}) {
            TestApp t;
            t.st.app.DecimalSeparator = QLatin1Char(decimal);
            t.st.app.CsvSeparator = QLatin1Char(csv);
            const QString when = QStringLiteral("decimal %1, CsvSeparator %2").arg(decimal).arg(csv);
            const MemoryFileRead comma = ReadArrlFile(t.app, kArrlCommaList);
            EXPECT_EQ(comma.findings, QStringList()) << when.toStdString();
            EXPECT_EQ(comma.records, 6) << when.toStdString();
            EXPECT_EQ(Texts(comma.rows), ArrlDesignRows(QLatin1Char(decimal), "W1;XYZ", "K1;AB"))
                << when.toStdString();
            const MemoryFileRead semicolon = ReadArrlFile(t.app, kArrlSemicolonList);
            EXPECT_EQ(semicolon.findings, QStringList()) << when.toStdString();
            // The name W1;XYZ is quoted in both lists, but only here is its semicolon the file's
            // own separator, so only here does it turn into a blank.
            EXPECT_EQ(Texts(semicolon.rows), ArrlDesignRows(QLatin1Char(decimal), "W1 XYZ", "K1,AB"))
                << when.toStdString();
            // The separator found holds for the one file; storing it in the setting would change
            // later CSV work of the program.
            EXPECT_EQ(t.st.app.CsvSeparator, QLatin1Char(csv)) << when.toStdString();
        }
    }
}

TEST(ArrlRead, TheFirstLineWithASeparatorOutsideQuotesDecides)
{
    // In the first case the opening line has both marks only in quotes and the next is empty, so
    // the third decides with two semicolons against one comma. In the second case the first line
    // has two commas against one semicolon, and the three semicolons after it no longer matter. A
    // tie, or no separator at all, gives the comma.
    const struct {
        const char* lines;
        char separator;
    } cases[] = {
        {"\"no, separator; here\"\r\n\r\n1;2;3,4\r\n", ';'},
        {"1;2,3,4\r\n1;2;3;4\r\n", ','},
        {"1;2;3,4\r\n", ';'},
        {"1;2,3\r\n", ','},  // as many of each
        {"\"1;2;3\",4\r\n", ','},
        {"no separator\r\n", ','},
        {"", ','},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArrlFileSeparator(CsvLines(c.lines)), QLatin1Char(c.separator)) << c.lines;
}

// Every field the reader takes, with white space before, after or around it,
// loads as without it, and comes back unchanged through the converter's own CSV
// export and import.
TEST(ArrlRead, WhiteSpaceAroundAFieldIsTrimmedAsTheCsvImportTrimsIt)
{
    const QList<QStringList> records{
        {"1", "NH", "Town", "", "2m", "146.940", "+", "W1AB", "", "100.0"},
        {"2", "NH", "Town", "", "70cm", "446.000", "441.000", "K1AA", "", "88.5"}};
    const QList<QStringList> loaded{Cells({"1", "146.94000", "FM", "Plus", ".60000", "", "CTCSS Enc", "100.0",
                                           "Name", "W1AB", "Y", "0", ""}),
                                    Cells({"2", "446.00000", "FM", "Split", "441.00000", "FM", "CTCSS Enc",
                                           "88.5", "Name", "K1AA", "Y", "0", ""})};
    // Fields are numbered from 1: record number, output, input, call and tone, the ones that reach
    // the grid.
    for (const WhiteSpaceCase& c : WhiteSpaceCases({1, 6, 7, 8, 10}, 10, false)) {
        QString file;
        for (QStringList r : records) {
            // Both records get the white space in the same field, so that field 7 is tried with a
            // sign and with a frequency.
            r[c.field - 1] = c.Around(r[c.field - 1]);
            file += r.join(QLatin1Char(',')) + "\r\n";
        }
        TestApp t;
        t.st.rig.RigType = QStringLiteral("FT817");
        // Latin-1 keeps every character a single byte; as UTF-8, one above 7F would reach the
        // reader as two.
        const MemoryFileRead read = ReadArrlFile(t.app, file.toLatin1());
        EXPECT_EQ(read.findings, QStringList()) << c.what;
        EXPECT_EQ(Texts(read.rows), loaded) << c.what;
        ExpectConverterCsvRoundTrip(t.app, read.rows, c.what);
    }
}

// A tone is counted as the CSV import counts it: what is left of it once the
// export has blanked what a field cannot hold and the import has trimmed it.
// One of fewer than two characters loads as no tone and is named; any other
// tone comes back through the converter's CSV export and import.
TEST(ArrlRead, AToneIsCountedWithoutTheWhiteSpaceTheCsvImportTrims)
{
    // Literals are split where a hex digit follows an escape: \x85 and 7 written together would be
    // read as one escape too large for a char. The bytes 85 and A0 are white space in Latin-1. The
    // tone 9, 01, A0 shows why counting follows the CSV path: trimming alone leaves two
    // characters, but the export turns 01 into a blank, the import trims that, and a single 9
    // remains, too short for a tone. The finding still quotes the 01.
    const struct {
        QByteArray tone;
        const char* kind;
        const char* loaded;
        const char* finding;  // of the reader
        const char* back;     // the tone the converter's CSV import reads back
        const char* backFinding;
    } cases[] = {
        {"1\xA0", "", "", "Record  1. CTCSS tone of '1' is invalid - loaded without tone", "", nullptr},
        {"\x85"
         "7",
         "", "", "Record  1. CTCSS tone of '7' is invalid - loaded without tone", "", nullptr},
        {"\xA0"
         "1\x85\f",
         "", "", "Record  1. CTCSS tone of '1' is invalid - loaded without tone", "", nullptr},
        {"9\x01\xA0", "", "", "Record  1. CTCSS tone of '9\x01' is invalid - loaded without tone", "",
         nullptr},
        // White space alone is no tone at all.
        {"\xA0\x85", "", "", nullptr, "", nullptr},
        // Inside the tone it is kept, and counted.
        {"1\xA0"
         "5",
         "CTCSS Enc",
         "1\xA0"
         "5",
         nullptr,
         "1\xA0"
         "5.0",
         "Record  1. CTCSS tone of 1\xA0"
         "5.0 is invalid."},
        {"\x85"
         "88.5\xA0",
         "CTCSS Enc", "88.5", nullptr, "88.5", nullptr},
    };
    for (const auto& c : cases) {
        // Shown in hex, since several tones hold bytes that do not print.
        const std::string what = c.tone.toHex().toStdString();
        TestApp t;
        t.st.rig.RigType = QStringLiteral("FT817");
        const MemoryFileRead read = ReadArrlFile(t.app, "1,NH,Town,,2m,146.940,+,W1AB,," + c.tone + "\r\n");
        EXPECT_EQ(read.findings, c.finding ? QStringList(QString::fromLatin1(c.finding)) : QStringList())
            << what;
        // A tone that is refused must not cost the record: there is one row in every case, if need
        // be with empty tone columns.
        ASSERT_EQ(read.rows.size(), 1) << what;
        EXPECT_EQ(read.rows[0][colDecode], c.kind) << what;
        EXPECT_EQ(read.rows[0][colTone], QString::fromLatin1(c.loaded)) << what;
        const CsvImport back = ConverterCsvRoundTrip(t.app, read.rows);
        ASSERT_EQ(back.outcome, CsvImport::Outcome::Read) << what;
        // The reader checks only the length of a tone, the import also its value: 1, A0, 5 has
        // three characters and loads without a finding, then the import names it as invalid and
        // still keeps it, with .0 added.
        EXPECT_EQ(back.findings,
                  c.backFinding ? QStringList(QString::fromLatin1(c.backFinding)) : QStringList())
            << what;
        ASSERT_EQ(back.records.size(), 1) << what;
        EXPECT_EQ(back.records[0][colDecode], c.kind) << what;
        EXPECT_EQ(back.records[0][colTone], QString::fromLatin1(c.back)) << what;
    }
}
