/*
 * Pins down how tab-separated memory records of 18 fields become grid rows, how grid rows become
 * such records again, and how a rewritten file replaces the one on disk. Input bytes are built
 * from one model record with a few fields changed, passed through ReadKenwoodFile,
 * KenwoodRecordText or RewriteKenwoodFile, and compared cell by cell or byte by byte with literal
 * results. The separators live in the TestApp's settings and steer both directions, so a test sets
 * them before it calls the reader. Findings are compared as whole texts, so their wording and
 * numbering are part of the contract. Several write tests feed their output to the reader again,
 * which ties the two directions together.
 */
#include "grid/KenwoodFile.h"
#include "support/ConverterCsv.h"
#include "support/MemoryRows.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tarvik;
using tarvik::test::Cells;
using tarvik::test::ExpectConverterCsvRoundTrip;
using tarvik::test::RecordOf;
using tarvik::test::TestApp;
using tarvik::test::Texts;
using tarvik::test::WhiteSpaceCase;
using tarvik::test::WhiteSpaceCases;

namespace {

// 18 fields joined by TABs.
QByteArray Record(const QStringList& fields)
{
    // This check does not stop the test: a record with the wrong number of fields is still joined
    // and returned, and the comparisons after it then fail as well. toLatin1 makes one byte of
    // each character, which is how the file stores a name.
    EXPECT_EQ(fields.size(), 18);
    return fields.join(QLatin1Char('\t')).toLatin1();
}

// The record of the design's example, a memory 9 on 145.5 MHz with a 600 kHz
// minus shift, tone 9 encoded and the name HILLTOP.
const QStringList kHilltop{"009", "00145500000", "0",         "2", "0", "1", "0", "0", "09",
                           "",    "09",          "000600000", "0", "0", "",  "",  "",  "HILLTOP"};

// Changes are keyed by field number counted from 1, as the findings and comments count them, so
// {18, "ABC"} sets fields[17]. A number must lie within the list, since nothing is appended. The
// grid rows of 13 cells go through here too, and there the number means the column.
QStringList With(QStringList fields, std::initializer_list<std::pair<int, const char*>> changes)
{
    // The list came in by value, so kHilltop and the other shared lists stay as they are.
    // fromLatin1 keeps an escape such as \xC4 as one character, which Record turns back into the
    // same single byte.
    for (const auto& [field, text] : changes)
        fields[field - 1] = QString::fromLatin1(text);
    return fields;
}

}  // namespace

// Goes through the meaning of the fields with four records, each a small change of the same one.
// Frequencies are in Hz: 00145500000 gives 145.50000 and the shift 000600000 gives .60000, with no
// zero before the point.
TEST(KenwoodRead, RecordsBecomeGridRowsFieldByField)
{
    TestApp t;
    // The records end in CR LF, a lone CR, a lone LF and CR LF again, so the three line ends must
    // work mixed in one file. The third record has shift code 0 and still becomes Split, because
    // field 15 holds a transmit frequency. An empty field 18 gives the kind Freq and a name of
    // eight spaces.
    const QByteArray file =
        "TH-G71 memories\r\n"
        "MEMORY\r\n" +
        Record(kHilltop) + "\r\n" +
        Record(With(kHilltop, {{1, "010"}, {4, "1"}, {6, "0"}, {14, "1"}, {18, ""}})) + "\r" +
        Record(With(kHilltop, {{1, "011"},
                               {4, "0"},
                               {6, "0"},
                               {7, "1"},
                               {11, "13"},
                               {13, "1"},
                               {15, "00146100000"},
                               {16, "0"}})) +
        "\n" + Record(With(kHilltop, {{1, "012"}, {4, "7"}, {7, "1"}, {8, "1"}, {10, "1040"}})) +
        "\r\nCALL\r\n";
    const MemoryFileRead read = ReadKenwoodFile(t.app, file);
    // The two heading lines and CALL are neither counted nor reported, so four is the number of
    // records alone.
    EXPECT_EQ(read.records, 4);
    EXPECT_EQ(read.findings, QStringList());
    const QList<QStringList> expected{
        Cells({"9", "145.50000", "FM", "Minus", ".60000", "", "CTCSS Enc", "88.5", "Name", "HILLTOP", "Y",
               "0", ""}),
        Cells({"10", "145.50000", "AM", "Plus", ".60000", "", "", "", "Freq", "        ", "Y", "0", ""}),
        Cells({"11", "145.50000", "FM", "Split", "146.10000", "FM", "CTCSS Enc+Dec", "100.0", "Name",
               "HILLTOP", "N", "0", ""}),
        // Field 8 wins over fields 6 and 7; a shift code the format does not know leaves the shift empty.
        Cells({"12", "145.50000", "FM", "", ".60000", "", "DCS", "754", "Name", "HILLTOP", "Y", "0", ""})};
    EXPECT_EQ(Texts(read.rows), expected);
}

// Shows where reading starts and stops. A line counts by its first three characters, with or
// without a MEMORY line before it, and CALL ends the reading for good, even when it comes first.
TEST(KenwoodRead, WhichLinesAreRecords)
{
    TestApp t;
    const QByteArray hilltop = Record(kHilltop);
    struct Case {
        const char* what;
        QByteArray file;
        QStringList memories;
    } cases[] = {
        {"000 and 200 are no records", "000\tx\r\n" + hilltop + "\r\n200\tx\r\n", {"9"}},
        {"a record after CALL is not read",
         "MEMORY\r\n" + hilltop + "\r\nCALL\r\n" + hilltop + "\r\n",
         {"9"}},
        {"CALL before any record", "CALL\r\n" + hilltop + "\r\n", {}},
        {"the reader does not look for MEMORY", hilltop + "\r\nMEMORY\r\n", {"9"}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        const MemoryFileRead read = ReadKenwoodFile(t.app, c.file);
        QStringList memories;
        for (const MemoryRecord& r : read.rows)
            memories << r[colMemory];
        EXPECT_EQ(memories, c.memories) << c.what;
        // The same number is expected for records and rows because no case here has a bad record.
        // A rejected record would count in records but give no row.
        EXPECT_EQ(read.records, c.memories.size()) << c.what;
    }
}

// The mark of a UTF-8 editor before the MEMORY line, or right before the first
// record, costs no record.
TEST(KenwoodRead, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine)
{
    const QByteArray hilltop = Record(kHilltop);
    const QByteArray second = Record(With(kHilltop, {{1, "010"}}));
    // The bodies differ in what the mark would spoil: the MEMORY line, or the first three
    // characters of a record, by which the record is recognised. The last body has no line end
    // after its second record, which must be read all the same.
    for (const QByteArray& body : {"MEMORY\r\n" + hilltop + "\r\n" + second + "\r\nCALL\r\n",
                                   hilltop + "\r\n" + second + "\r\n", hilltop + "\r\n" + second}) {
        for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
            TestApp t;
            const MemoryFileRead read = ReadKenwoodFile(t.app, mark + body);
            // Names the combination in a failure message, as the loops run the same checks six
            // times.
            const std::string what = (mark.isEmpty() ? "no mark: " : "mark: ") + body.left(8).toStdString();
            EXPECT_EQ(read.records, 2) << what;
            EXPECT_EQ(read.findings, QStringList()) << what;
            EXPECT_EQ(Texts(read.rows),
                      QList<QStringList>({Cells({"9", "145.50000", "FM", "Minus", ".60000", "", "CTCSS Enc",
                                                 "88.5", "Name", "HILLTOP", "Y", "0", ""}),
                                          Cells({"10", "145.50000", "FM", "Minus", ".60000", "", "CTCSS Enc",
                                                 "88.5", "Name", "HILLTOP", "Y", "0", ""})}))
                << what;
        }
    }
    // Only a whole mark at the very start is one.
    TestApp t;
    // With two bytes of the mark left in place the line begins with EF BB 0, which is no memory
    // number, so the record is passed over. In the next check a space stands before the mark and
    // has the same effect.
    EXPECT_EQ(ReadKenwoodFile(t.app, "\xEF\xBB" + hilltop).records, 0);
    EXPECT_EQ(ReadKenwoodFile(t.app, " \xEF\xBB\xBF" + hilltop).records, 0);
}

// A name cannot hold the CSV separator, because the grid goes out as CSV, so it ends before the
// first one. The frequency has eleven digits: 01240000000 Hz is 1240.00000 MHz.
TEST(KenwoodRead, FrequenciesAreReadWholeAndNamesAreCutAtTheCsvSeparator)
{
    TestApp t;
    const MemoryFileRead read =
        ReadKenwoodFile(t.app, Record(With(kHilltop, {{2, "01240000000"}, {18, "HILL,TOP"}})) + "\r\n");
    // Stops the test here if no row came back, since the next lines index the first one.
    ASSERT_EQ(read.rows.size(), 1);
    // Not 240 MHz: every digit of the field counts.
    EXPECT_EQ(read.rows[0][colRxFreq], "1240.00000");
    EXPECT_EQ(read.rows[0][colName], "HILL");

    // The same name now passes whole, because the comma is no longer the CSV separator. It has
    // become the decimal sign instead and shows up in the frequencies.
    t.st.app.DecimalSeparator = ',';
    t.st.app.CsvSeparator = ';';
    const MemoryFileRead comma = ReadKenwoodFile(t.app, Record(With(kHilltop, {{18, "HILL,TOP"}})) + "\r\n");
    ASSERT_EQ(comma.rows.size(), 1);
    EXPECT_EQ(comma.rows[0][colRxFreq], "145,50000");
    EXPECT_EQ(comma.rows[0][colTxFreq], ",60000");
    EXPECT_EQ(comma.rows[0][colName], "HILL,TOP");
}

// A comma, point or semicolon inside a number field must make that field invalid and leave its
// neighbours in place, whichever of these signs the settings use. Fields are parted by TABs alone,
// and the settings must not make 0014,500000 a readable number.
TEST(KenwoodRead, ASeparatorInANumberFieldShiftsNoOtherFieldWhateverTheSettings)
{
    const QStringList hilltop = Cells({"9", "145.50000", "FM", "Minus", ".60000", "", "CTCSS Enc", "88.5",
                                       "Name", "HILLTOP", "Y", "0", ""});
    const struct {
        std::initializer_list<std::pair<int, const char*>> changes;
        const char* finding;
        bool loads;
    } cases[] = {
        {{{2, "0014,500000"}},
         "Record  1. RX frequency of '0014,500000' is invalid - record not loaded",
         false},
        {{{2, "0014.500000"}},
         "Record  1. RX frequency of '0014.500000' is invalid - record not loaded",
         false},
        {{{2, "0014;500000"}},
         "Record  1. RX frequency of '0014;500000' is invalid - record not loaded",
         false},
        {{{12, "000,600000"}},
         "Record  1. TX Shift/Freq of '000,600000' is invalid - record not loaded",
         false},
        {{{9, "0;9"}}, "Record  1. CTCSS tone number of '0;9' is invalid - loaded without tone", true},
    };
    for (const auto& c : cases) {
        // The first character is the decimal sign and the second the CSV separator. The last pair
        // uses the comma for both, the setting in which a mix-up of the two would be easiest.
        for (const char* separators : {".,", ",;", ".;", ",,"}) {
            TestApp t;
            t.st.app.DecimalSeparator = QLatin1Char(separators[0]);
            t.st.app.CsvSeparator = QLatin1Char(separators[1]);
            const QString line = Record(With(kHilltop, c.changes));
            const std::string what = line.left(40).toStdString() + " under " + separators;
            const MemoryFileRead read = ReadKenwoodFile(t.app, line.toLatin1() + "\r\n");
            // The finding quotes the field as it stands in the file, so its text is the same under
            // the four settings.
            EXPECT_EQ(read.findings, QStringList(QString::fromLatin1(c.finding))) << what;
            if (c.loads) {
                // Columns 7 and 8 are the tone kind and the tone, which a bad tone number leaves
                // empty while the rest of the memory loads.
                QStringList row = With(hilltop, {{7, ""}, {8, ""}});
                // The expected row is written with points, so 145.50000 and .60000 are turned to
                // the decimal sign of this round. No other cell of the row holds a point once the
                // tone is gone.
                row.replaceInStrings(QStringLiteral("."), QString(QLatin1Char(separators[0])));
                EXPECT_EQ(Texts(read.rows), QList<QStringList>{row}) << what;
            } else {
                EXPECT_EQ(read.rows.size(), 0) << what;
            }
        }
    }
}

// Sorts errors by their price: a bad memory number or frequency costs the whole record, a bad tone
// number just the tone. The number in a finding counts the records, rejected ones included, so it
// leads to the place in the file and not to a grid row.
TEST(KenwoodRead, BadRecordsAreReportedAndLeftOut)
{
    TestApp t;
    // Record 1 counts as a record because its first three characters are 100, and fails because
    // the whole field is 1000. Record 4 shows that the last digit of field 10 is left off: 1050 is
    // looked up, and reported, as 105. Record 8 has a memory number and nothing else, so its
    // missing fields read as empty, and the first bad one ends the check with a single finding.
    // Record 9 has tone number 99 but flag 6 is 0, so nobody looks at it.
    const QByteArray file = Record(With(kHilltop, {{1, "1000"}})) + "\r\n" +                         // 1
                            Record(With(kHilltop, {{1, "013"}, {2, "0014550000x"}})) + "\r\n" +      // 2
                            Record(With(kHilltop, {{1, "014"}, {9, "45"}})) + "\r\n" +               // 3
                            Record(With(kHilltop, {{1, "015"}, {8, "1"}, {10, "1050"}})) + "\r\n" +  // 4
                            Record(With(kHilltop, {{1, "016"}, {12, "6OO000"}})) + "\r\n" +          // 5
                            Record(With(kHilltop, {{1, "017"}, {15, "-1"}})) + "\r\n" +              // 6
                            Record(With(kHilltop, {{1, "018"}, {6, "0"}, {7, "1"}, {11, "0"}})) +
                            "\r\n" +                                                             // 7
                            "150\r\n" +                                                          // 8
                            Record(With(kHilltop, {{1, "019"}, {9, "99"}, {6, "0"}})) + "\r\n";  // 9
    const MemoryFileRead read = ReadKenwoodFile(t.app, file);
    EXPECT_EQ(read.records, 9);
    EXPECT_EQ(read.findings,
              QStringList({"Record  1. Memory number of '1000' is invalid - record not loaded",
                           "Record  2. RX frequency of '0014550000x' is invalid - record not loaded",
                           "Record  3. CTCSS tone number of '45' is invalid - loaded without tone",
                           "Record  4. DCS code number of '105' is invalid - loaded without tone",
                           "Record  5. TX Shift/Freq of '6OO000' is invalid - record not loaded",
                           "Record  6. Split TX frequency of '-1' is invalid - record not loaded",
                           "Record  7. CTCSS tone number of '0' is invalid - loaded without tone",
                           "Record  8. RX frequency of '' is invalid - record not loaded"}));
    // A bad tone number costs the tone, not the memory; a tone number is only read when its flag is set.
    QStringList loaded;
    for (const MemoryRecord& r : read.rows)
        loaded << r[colMemory] + "|" + r[colDecode] + "|" + r[colTone];
    // The two bars with nothing between or after them show that the tone kind is empty along with
    // the tone, so no row claims a CTCSS or DCS without a value.
    EXPECT_EQ(loaded, QStringList({"14||", "15||", "18||", "19||"}));
}

// Flag 6 goes with the number in field 9, flag 7 with field 11 and flag 8 with field 10. A later
// flag replaces what an earlier one gave, even when its own number is bad: a good flag 6 with a
// bad flag 7 ends without a tone. A bad earlier number is still reported when a later flag
// supplies a good tone.
TEST(KenwoodRead, ABadToneNumberLeavesOnlyThatToneOut)
{
    const struct {
        const char* what;
        std::initializer_list<std::pair<int, const char*>> changes;
        const char* kind;
        const char* tone;
        const char* finding;
    } cases[] = {
        {"flag 6 bad, flag 8 good",
         {{9, "40"}, {8, "1"}, {10, "0120"}},
         "DCS",
         "065",
         "Record  1. CTCSS tone number of '40' is invalid - loaded without tone"},
        {"flag 6 good, flag 7 bad",
         {{7, "1"}, {11, "x"}},
         "",
         "",
         "Record  1. CTCSS tone number of 'x' is invalid - loaded without tone"},
        {"flag 8 bad wins over a good flag 6",
         {{8, "1"}, {10, ""}},
         "",
         "",
         "Record  1. DCS code number of '' is invalid - loaded without tone"},
        {"flag 7 bad, flag 8 good",
         {{7, "1"}, {11, "40"}, {8, "1"}, {10, "1040"}},
         "DCS",
         "754",
         "Record  1. CTCSS tone number of '40' is invalid - loaded without tone"},
        {"flag 6 alone, tone 39", {{9, "39"}}, "CTCSS Enc", "250.3", nullptr},
    };
    // The base record has flag 6 set and tone 09, so a case that does not mention them still
    // carries a good CTCSS tone. DCS numbers are read without their last digit: 0120 is number 12,
    // code 065, and 1040 is number 104, code 754.
    for (const auto& c : cases) {
        TestApp t;
        const MemoryFileRead read = ReadKenwoodFile(t.app, Record(With(kHilltop, c.changes)) + "\r\n");
        ASSERT_EQ(read.rows.size(), 1) << c.what;
        EXPECT_EQ(Texts(read.rows)[0], Cells({"9", "145.50000", "FM", "Minus", ".60000", "", c.kind, c.tone,
                                              "Name", "HILLTOP", "Y", "0", ""}))
            << c.what;
        EXPECT_EQ(read.findings, c.finding ? QStringList(c.finding) : QStringList()) << c.what;
    }
}

// Two checks work one after the other. The first three characters decide, compared as text,
// whether the line is a record at all; then the whole first field must be one to three digits. A
// line that fails the first check is silently passed over, one that fails the second is reported.
TEST(KenwoodRead, MemoryNumbersAreOneToThreeDigitsFrom1To199WhateverTheSeparator)
{
    // Dropping the three digits of 009 lets a case put its own first field in front. With a short
    // number the TAB is part of the first three characters: 1, TAB, 0 sorts between 001 and 199
    // and is a record, while 7, TAB, 0 sorts after 199 and is not. In the same way 1,2 is a record
    // with a bad number, but 1;2 is none, because the semicolon sorts after the 9.
    const QByteArray rest = Record(kHilltop).mid(3);  // a TAB and fields 2 to 18
    const struct {
        QByteArray line;
        const char* memory;  // loaded as, or nullptr
        const char* finding;
    } cases[] = {
        {"1000" + rest, nullptr, "Record  1. Memory number of '1000' is invalid - record not loaded"},
        {"0\xA0\xA0" + rest, nullptr,
         "Record  1. Memory number of '0\xA0\xA0' is invalid - record not loaded"},
        {"019a" + rest, nullptr, "Record  1. Memory number of '019a' is invalid - record not loaded"},
        {"12 " + rest, nullptr, "Record  1. Memory number of '12 ' is invalid - record not loaded"},
        {"1,2" + rest, nullptr, "Record  1. Memory number of '1,2' is invalid - record not loaded"},
        {"1" + rest, "1", nullptr},
        {"12" + rest, "12", nullptr},
        {"007" + rest, "7", nullptr},
        {"199" + rest, "199", nullptr},
        // No records: their first three characters lie outside "001" to "199".
        {"200" + rest, nullptr, nullptr},
        {"000" + rest, nullptr, nullptr},
        {"1;2" + rest, nullptr, nullptr},
        {"7" + rest, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        for (const char* separators : {".,", ",;"}) {
            TestApp t;
            t.st.app.DecimalSeparator = QLatin1Char(separators[0]);
            t.st.app.CsvSeparator = QLatin1Char(separators[1]);
            const MemoryFileRead read = ReadKenwoodFile(t.app, c.line + "\r\n");
            const std::string what = c.line.left(5).toStdString() + " under " + separators;
            // The findings are built from Latin-1, so the bytes A0 in a case come out as the same
            // characters the reader quotes.
            EXPECT_EQ(read.findings, c.finding ? QStringList(QString::fromLatin1(c.finding)) : QStringList())
                << what;
            ASSERT_EQ(read.rows.size(), c.memory ? 1 : 0) << what;
            if (c.memory) {
                EXPECT_EQ(read.rows[0][colMemory], c.memory) << what;
            }
            // A record counts whether it was loaded or rejected. Zero is left for the lines that
            // are no records.
            EXPECT_EQ(read.records, c.memory || c.finding ? 1 : 0) << what;
        }
    }
}

// Every field the reader takes but the memory number, with white space before,
// after or around it, loads as without it (a name of white space alone is no
// name), and comes back unchanged through the converter's CSV export and
// import, and through its Kenwood export and a new reading. A TAB would be the
// next field.
TEST(KenwoodRead, WhiteSpaceAroundAFieldIsTrimmedAsTheCsvImportTrimsIt)
{
    // The three records together put the optional fields to use: CTCSS with a shift, then DCS with
    // a split frequency and its mode, then tone encode and decode with an empty name. A field that
    // one record leaves empty must also stay empty with white space in it; in field 15, for
    // example, it must not turn a shift into a split.
    const QList<QStringList> records{kHilltop,
                                     {"120", "00433125000", "0", "0", "0", "0", "0", "1", "09", "1040", "09",
                                      "438125000", "1", "1", "00438125000", "0", "", "ABC"},
                                     {"011", "00145500000", "0", "1", "0", "0", "1", "0", "09", "", "13",
                                      "000600000", "0", "0", "", "", "", ""}};
    const QList<QStringList> loaded{Cells({"9", "145.50000", "FM", "Minus", ".60000", "", "CTCSS Enc", "88.5",
                                           "Name", "HILLTOP", "Y", "0", ""}),
                                    Cells({"120", "433.12500", "AM", "Split", "438.12500", "AM", "DCS", "754",
                                           "Name", "ABC", "N", "0", ""}),
                                    Cells({"11", "145.50000", "FM", "Plus", ".60000", "", "CTCSS Enc+Dec",
                                           "100.0", "Freq", "        ", "Y", "0", ""})};
    // Field 1 is left out because white space there is an error, as in the memory number '12 '.
    for (const WhiteSpaceCase& c :
         WhiteSpaceCases({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 18, true)) {
        QByteArray file = "MEMORY\r\n";
        for (QStringList r : records) {
            // The same field is changed in the three records of a file, so one case tries it both
            // filled and, where a record has it so, empty.
            r[c.field - 1] = c.Around(r[c.field - 1]);
            file += Record(r) + "\r\n";
        }
        file += "CALL\r\n";
        TestApp t;
        t.st.rig.RigType = QStringLiteral("FT817");
        const MemoryFileRead read = ReadKenwoodFile(t.app, file);
        EXPECT_EQ(read.findings, QStringList()) << c.what;
        EXPECT_EQ(Texts(read.rows), loaded) << c.what;
        ExpectConverterCsvRoundTrip(t.app, read.rows, c.what);
        // The TM-D700 is the model whose records keep DCS. Written for another one, memory 120
        // would lose its code 754 and the new reading would differ.
        const KenwoodRewrite out = RewriteKenwoodFile(t.app, file, read.rows, ftTmD700);
        EXPECT_EQ(out.findings, QStringList()) << c.what;
        EXPECT_EQ(out.written, 3) << c.what;
        EXPECT_EQ(Texts(ReadKenwoodFile(t.app, out.content).rows), loaded) << c.what;
    }
}

namespace {

// A TM-D700 file as its software might write it, around two records.
const QByteArray kSoftwareHead = "[TM-D700]\r\nVersion=1\r\nMEMORY\r\n";
// The line after CALL begins with 1, TAB, 2, which would pass as the start of a record. It stays
// out of the grid because CALL has ended the reading, and a rewrite must carry it over untouched.
const QByteArray kSoftwareTail = "CALL\r\n1\t2\t3\r\nEND\r\n";

}  // namespace

// Reading and writing must be exact opposites for a file in the writer's own form, down to padding
// and line ends.
TEST(KenwoodWrite, ARewriteOfWhatWasReadGivesTheSameFile)
{
    TestApp t;
    // Field 10 is 0010 here and not empty as in kHilltop, because the writer puts the first DCS
    // code there for a TM-D700 even when DCS is off. With an empty field the result would differ
    // from the source.
    const QStringList d700{"009",  "00145500000", "0",         "2", "0", "1", "0", "0", "09",
                           "0010", "09",          "000600000", "0", "0", "",  "",  "",  "HILLTOP"};
    // The second record is a split, so the transmit frequency stands twice: with nine digits in
    // field 12 and with eleven in field 15. Both must come back from the one value in the grid.
    const QByteArray file = kSoftwareHead + Record(d700) + "\r\n" +
                            Record(With(d700, {{1, "120"},
                                               {2, "00433125000"},
                                               {4, "0"},
                                               {6, "0"},
                                               {8, "1"},
                                               {10, "1040"},
                                               {12, "438125000"},
                                               {13, "1"},
                                               {14, "1"},
                                               {15, "00438125000"},
                                               {16, "0"},
                                               {18, "\xC4RGER"}})) +
                            "\r\n" + kSoftwareTail;
    const MemoryFileRead read = ReadKenwoodFile(t.app, file);
    ASSERT_EQ(read.rows.size(), 2);
    // The byte C4 is Ä in Latin-1. It must be written as that one byte again, since the two bytes
    // of UTF-8 would change the file.
    EXPECT_EQ(read.rows[1][colName], QString::fromUtf8("ÄRGER"));
    const KenwoodRewrite out = RewriteKenwoodFile(t.app, file, read.rows, ftTmD700);
    EXPECT_EQ(out.findings, QStringList());
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(out.content, file);
}

// The models differ in which fields they fill and how long a name may be. The TH-G71 takes six
// characters and leaves field 14 empty, the others take eight. Fields 8 and 10 are filled for the
// TM-D700 alone.
TEST(KenwoodWrite, FieldsDependOnTheModel)
{
    TestApp t;
    // The ten-letter name shows the cut at six and at eight, and the DCS tone is written for one
    // model and left out for the other two.
    const MemoryRecord dcs = RecordOf(Cells(
        {"7", "145.50000", "AM", "Plus", ".60000", "", "DCS", "023", "Name", "ABCDEFGHIJ", "N", "0", ""}));
    // The space before the 8, the lower-case shift and the spaces around the name are accepted:
    // they become 008, code 2 and AB. With encode alone the tone number goes to field 9, and field
    // 11 keeps its default 09.
    const MemoryRecord enc = RecordOf(Cells({" 8", "145.50000", "FM", "minus", ".60000", "", "CTCSS Enc",
                                             "100.0", "Name", " AB ", "Y", "0", ""}));
    // Encode with decode puts tone number 13 in both tone fields and sets flag 7, not flag 6. The
    // transmit frequency 146.10000 goes to field 12 as 146100000 and to field 15 as 00146100000.
    const MemoryRecord split = RecordOf(Cells({"9", "145.50000", "FM", "Split", "146.10000", "FM",
                                               "CTCSS Enc+Dec", "100.0", "Freq", "        ", "Y", "0", ""}));
    // Tones are matched as text, so 100 is not the listed 100.0 and falls back to 09, which is
    // 88.5. An empty shift is allowed for Simplex and leaves field 12 empty, where Split would be
    // refused.
    const MemoryRecord unlisted = RecordOf(
        Cells({"10", "145.5", "FM", "Simplex", "", "", "CTCSS Enc", "100", "Freq", "", "Y", "0", ""}));
    struct Case {
        int fileType;
        const MemoryRecord& row;
        const char* expected;
    } cases[] = {
        {ftThG71, dcs, "007\t00145500000\t0\t1\t0\t0\t0\t\t09\t\t09\t000600000\t1\t\t\t\t\tABCDEF"},
        {ftTmD700, dcs, "007\t00145500000\t0\t1\t0\t0\t0\t1\t09\t0010\t09\t000600000\t1\t1\t\t\t\tABCDEFGH"},
        {ftThD7G, dcs, "007\t00145500000\t0\t1\t0\t0\t0\t\t09\t\t09\t000600000\t1\t1\t\t\t\tABCDEFGH"},
        {ftThD7, enc, "008\t00145500000\t0\t2\t0\t1\t0\t\t13\t\t09\t000600000\t0\t0\t\t\t\tAB"},
        {ftTmD700, enc, "008\t00145500000\t0\t2\t0\t1\t0\t0\t13\t0010\t09\t000600000\t0\t0\t\t\t\tAB"},
        {ftThD7, split, "009\t00145500000\t0\t0\t0\t0\t1\t\t13\t\t13\t146100000\t0\t0\t00146100000\t0\t\t"},
        {ftThG71, unlisted, "010\t00145500000\t0\t0\t0\t1\t0\t\t09\t\t09\t\t0\t\t\t\t\t"},
    };
    for (const Case& c : cases) {
        QString finding;
        // A refused row returns no value, which shows up as the word none in a failed comparison.
        EXPECT_EQ(KenwoodRecordText(t.app, c.row, 1, c.fileType, &finding).value_or("none"),
                  QString::fromLatin1(c.expected))
            << c.expected;
        EXPECT_EQ(finding, "");
    }
}

// The writer holds to what the reader takes: below 10^10 Hz in 10 Hz units.
TEST(KenwoodWrite, FrequenciesOf10000MHzOrMoreAreNotWritten)
{
    // The limit applies to the value rounded to 10 Hz: 9999.999994 goes down to 9999.99999 and is
    // written, 9999.999995 goes up to 10000.00000 and is refused. What is written still holds the
    // single Hz, as in 09999999994. The case 21474.83648 is 2147483648 units of 10 Hz, just past a
    // signed 32-bit number, so it must not wrap round to a valid frequency.
    const struct {
        const char* rx;
        const char* shift;
        const char* tx;
        const char* fields;  // 2, 12 and 15 as written, or nullptr
        const char* finding;
    } cases[] = {
        {"9999.99999", "Minus", ".60000", "09999999990|000600000|", nullptr},
        {"145.50000", "Plus", "9999.99999", "00145500000|9999999990|", nullptr},
        {"145.50000", "Split", "9999.99999", "00145500000|9999999990|09999999990", nullptr},
        {"9999.999994", "Minus", ".60000", "09999999994|000600000|", nullptr},
        {"10000.00000", "Minus", ".60000", nullptr,
         "Row  1. RX frequency of '10000.00000' is invalid - row not exported"},
        {"9999.999995", "Minus", ".60000", nullptr,
         "Row  1. RX frequency of '9999.999995' is invalid - row not exported"},
        {"21474.83648", "Minus", ".60000", nullptr,
         "Row  1. RX frequency of '21474.83648' is invalid - row not exported"},
        {"145.50000", "Plus", "10000.00000", nullptr,
         "Row  1. TX Shift/Freq of '10000.00000' is invalid - row not exported"},
        {"145.50000", "Split", "99999.99999", nullptr,
         "Row  1. TX Shift/Freq of '99999.99999' is invalid - row not exported"},
    };
    for (const auto& c : cases) {
        TestApp t;
        // A transmit mode is given to the split rows alone, as a shift uses the mode of the
        // receiving side.
        const MemoryRecord row =
            RecordOf(Cells({"9", c.rx, "FM", c.shift, c.tx, c.shift == QLatin1String("Split") ? "FM" : "", "",
                            "", "Freq", "", "Y", "0", ""}));
        QString finding;
        const auto text = KenwoodRecordText(t.app, row, 1, ftThD7, &finding);
        EXPECT_EQ(finding, c.finding ? QString::fromLatin1(c.finding) : QString()) << c.rx << " " << c.tx;
        // Compares whether a text came back with whether one is expected, and stops on a
        // difference, so the code below can rely on it.
        ASSERT_EQ(text.has_value(), c.fields != nullptr) << c.rx << " " << c.tx;
        if (!text)
            continue;
        const QStringList fields = text->split(QLatin1Char('\t'));
        // Indexes 1, 11 and 14 are fields 2, 12 and 15. Field 12 is padded to nine digits but may
        // grow to ten, as 9999999990 does.
        EXPECT_EQ(fields[1] + "|" + fields[11] + "|" + fields[14], c.fields) << c.rx << " " << c.tx;
        // And the reader takes it back as it was.
        const MemoryFileRead read = ReadKenwoodFile(t.app, text->toLatin1() + "\r\n");
        EXPECT_EQ(read.findings, QStringList()) << c.rx << " " << c.tx;
        ASSERT_EQ(read.rows.size(), 1) << c.rx << " " << c.tx;
        EXPECT_EQ(read.rows[0][colTxFreq], c.tx) << c.rx << " " << c.tx;
    }
}

// A note differs from a finding: the row is still written, with a substitute or without a tone,
// and the finding stays empty. Encode with decode fills two tone fields from one tone, yet gives a
// single note.
TEST(KenwoodWrite, AToneTheFileCannotHoldIsSaidOnceARow)
{
    TestApp t;
    // The tone kind and the tone are the sole cells that vary, so a difference in the result comes
    // from them.
    auto row = [](const char* kind, const char* tone) {
        return RecordOf(
            Cells({"8", "145.50000", "FM", "Simplex", ".60000", "", kind, tone, "Freq", "", "Y", "0", ""}));
    };
    // Fields 1 to 18 of memory 8 on each model, before the changes of a case.
    const QStringList plain{"008", "00145500000", "0",         "0", "0", "0", "0", "", "09",
                            "",    "09",          "000600000", "0", "0", "",  "",  "", ""};
    const QStringList d700 = With(plain, {{8, "0"}, {10, "0010"}});
    const QStringList g71 = With(plain, {{14, ""}});
    const struct {
        int fileType;
        MemoryRecord row;
        QStringList fields;
        const char* note;
    } cases[] = {
        {ftThD7, row("CTCSS Enc", "100"), With(plain, {{6, "1"}}),
         "Memory 8: tone 100 is not in the 39-tone list - written as 88.5"},
        {ftTmD700, row("CTCSS Enc+Dec", "159.8"), With(d700, {{7, "1"}}),
         "Memory 8: tone 159.8 is not in the 39-tone list - written as 88.5"},
        {ftThD7, row("CTCSS Enc", "100.0"), With(plain, {{6, "1"}, {9, "13"}}), nullptr},
        {ftThD7G, row("", "100"), plain, nullptr},
        {ftTmD700, row("DCS", "024"), With(d700, {{8, "1"}}),
         "Memory 8: DCS code 024 is not in the DCS list - written as 023"},
        {ftTmD700, row("DCS", "754"), With(d700, {{8, "1"}, {10, "1040"}}), nullptr},
        {ftThG71, row("DCS", "023"), g71,
         "Memory 8: DCS cannot be stored in a TH-G71 file - written without tone"},
        {ftThD7G, row("DCS", "023"), plain,
         "Memory 8: DCS cannot be stored in a TH-D7A(G) file - written without tone"},
        {ftThD7, row("DCS", "999"), plain,
         "Memory 8: DCS cannot be stored in a TH-D7A file - written without tone"},
    };
    // A tone outside the list becomes 88.5, number 09, and an unknown DCS code becomes 023, number
    // 0010. The model is looked at before the code: 999 on a TH-D7A is noted as DCS that cannot be
    // stored, not as an unknown code. With no tone kind the 100 in the tone cell is ignored
    // without a note.
    for (const auto& c : cases) {
        QString finding;
        QStringList notes;
        EXPECT_EQ(KenwoodRecordText(t.app, c.row, 1, c.fileType, &finding, &notes).value_or("none"),
                  c.fields.join(QLatin1Char('\t')))
            << c.row[colTone].toStdString();
        EXPECT_EQ(finding, "");
        EXPECT_EQ(notes, c.note ? QStringList(c.note) : QStringList()) << c.row[colTone].toStdString();
    }
}

TEST(KenwoodWrite, RecordsReplaceTheMemorySectionAndBadRowsAreReported)
{
    TestApp t;
    // The old section also holds an empty line and a line of text. They go with the old record,
    // since whatever stands between MEMORY and CALL is replaced.
    const QByteArray source = kSoftwareHead + "001\told record\r\n\r\nnote\r\n" + kSoftwareTail;
    const QList<MemoryRecord> rows{
        RecordOf(Cells({"1", "145.50000", "FM", "Simplex", ".60000", "", "", "", "Freq", "", "Y", "0", ""})),
        RecordOf(Cells({"2", "", "FM", "Simplex", "", "", "", "", "", "", "", "", ""})),
        RecordOf(Cells({"250", "145.50000", "FM", "Simplex", ".60000", "", "", "", "", "", "", "", ""})),
        RecordOf(Cells({"4", "abc", "FM", "Simplex", ".60000", "", "", "", "", "", "", "", ""})),
        RecordOf(Cells({"5", "145.50000", "FM", "", ".60000", "", "", "", "", "", "", "", ""})),
        RecordOf(Cells({"6", "145.50000", "FM", "Split", "", "FM", "", "", "", "", "", "", ""})),
        RecordOf(Cells({"7", "145.50000", "FM", "Plus", ",6", "", "", "", "", "", "", "", ""})),
        RecordOf(Cells({"8", "145.50000", "FM", "Simplex", ".60000", "", "", "", "Freq", "", "Y", "0", ""}))};
    // The second row has no receive frequency and counts as an empty memory: it is skipped without
    // a finding, but keeps its place in the count, so memory 250 is reported as row 3. The shift
    // ,6 fails because the decimal sign is a point here.
    const KenwoodRewrite out = RewriteKenwoodFile(t.app, source, rows, ftThD7);
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(out.findings, QStringList({"Row  3. Memory number of '250' is invalid - row not exported",
                                         "Row  4. RX frequency of 'abc' is invalid - row not exported",
                                         "Row  5. Shift of '' is invalid - row not exported",
                                         "Row  6. TX Shift/Freq of '' is invalid - row not exported",
                                         "Row  7. TX Shift/Freq of ',6' is invalid - row not exported"}));
    EXPECT_EQ(out.content, kSoftwareHead +
                               "001\t00145500000\t0\t0\t0\t0\t0\t\t09\t\t09\t000600000\t0\t0\t\t\t\t\r\n"
                               "008\t00145500000\t0\t0\t0\t0\t0\t\t09\t\t09\t000600000\t0\t0\t\t\t\t\r\n" +
                               kSoftwareTail);

    // Tells a file whose section was found from one without a section, which the number of written
    // records cannot do: it may be 0 in both.
    EXPECT_TRUE(out.memorySection);

    // Without a MEMORY line the records have no place: nothing is made, not even a finding.
    for (const QByteArray& bare : {QByteArray("a\r\nCALL\r\nb"),
                                   QByteArray("\xEF\xBB\xBF"
                                              "a\r\n MEMORY\r\n"),
                                   QByteArray("001\told record\r\n"), QByteArray()}) {
        // The MEMORY line must begin at the start of its line, so the one with a space before it
        // does not count. The content is empty in these cases, so a caller has to look at
        // memorySection before it stores anything.
        const KenwoodRewrite none = RewriteKenwoodFile(t.app, bare, rows, ftThD7);
        EXPECT_FALSE(none.memorySection) << bare.toStdString();
        EXPECT_EQ(none.content, QByteArray()) << bare.toStdString();
        EXPECT_EQ(none.written, 0) << bare.toStdString();
        EXPECT_EQ(none.findings, QStringList()) << bare.toStdString();
    }
}

// A file once saved by a UTF-8 editor begins with EF BB BF: the export finds its
// MEMORY line after the mark, keeps the mark byte for byte, changes the memory
// section only, and the file read again gives the new memories.
TEST(KenwoodWrite, AByteOrderMarkStaysAndTheMemorySectionIsFoundAfterIt)
{
    // The record expected for the row below, in the TH-D7A form: fields 8 and 10 empty and both
    // tone numbers at 09.
    const QByteArray newRecord = "002\t00146000000\t0\t0\t0\t0\t0\t\t09\t\t09\t000600000\t0\t0\t\t\t\tNEW";
    const QList<MemoryRecord> rows{RecordOf(
        Cells({"2", "146.00000", "FM", "Simplex", ".60000", "", "", "", "Name", "NEW", "Y", "0", ""}))};
    for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        // In the short head the mark touches the word MEMORY itself, and in the long one it stands
        // two lines above.
        for (const QByteArray& head : {QByteArray("MEMORY\r\n"), kSoftwareHead}) {
            TestApp t;
            const QByteArray source = mark + head + Record(kHilltop) + "\r\n" + kSoftwareTail;
            const std::string what = (mark.isEmpty() ? "no mark, " : "mark, ") + head.left(8).toStdString();
            const KenwoodRewrite out = RewriteKenwoodFile(t.app, source, rows, ftThD7);
            EXPECT_TRUE(out.memorySection) << what;
            EXPECT_EQ(out.written, 1) << what;
            // The mark is expected exactly once and in front, and the old HILLTOP record must be
            // gone.
            EXPECT_EQ(out.content, mark + head + newRecord + "\r\n" + kSoftwareTail) << what;
            const MemoryFileRead again = ReadKenwoodFile(t.app, out.content);
            EXPECT_EQ(again.findings, QStringList()) << what;
            EXPECT_EQ(Texts(again.rows),
                      QList<QStringList>({Cells({"2", "146.00000", "FM", "Simplex", ".60000", "", "", "",
                                                 "Name", "NEW", "Y", "0", ""})}))
                << what;
        }
    }
}

// The bytes given as the old content end up in the .BAK file, and a backup from an earlier run is
// overwritten.
TEST(KenwoodWrite, TheOldFileBecomesTheBackup)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("MYRADIO.71");
    // The assertion leaves just this lambda when the file cannot be opened, and the test goes on.
    // It also needs the lambda to return nothing. The file is closed at the end of the call, so
    // its bytes are on disk before the next step.
    auto write = [](const QString& p, const QByteArray& bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A missing file gives a text of its own, so it cannot be mistaken for an empty one.
    auto read = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    write(path, "old\r\n");
    write(path + ".BAK", "older\r\n");
    QString error;
    EXPECT_TRUE(ReplaceKeepingBackup(path, "old\r\n", "new\r\n", &error)) << error.toStdString();
    EXPECT_EQ(read(path), "new\r\n");
    EXPECT_EQ(read(path + ".BAK"), "old\r\n");
    // The name with .TMP is used along the way and must not be left behind after success.
    EXPECT_FALSE(QFile::exists(path + ".TMP"));
}

// A failure must leave the folder as it was: the old file with its content, no new file, and an
// error text for the user. So the backup has to succeed before the old file is touched.
TEST(KenwoodWrite, AFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("MYRADIO.700");
    {
        // The inner block closes the file and flushes its bytes before the replacement starts.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\r\n");
    }
    // The backup cannot be written where a folder of its name stands.
    ASSERT_TRUE(QDir(dir.path()).mkpath("MYRADIO.700.BAK/inside"));
    QString error;
    EXPECT_FALSE(ReplaceKeepingBackup(path, "old\r\n", "new\r\n", &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old\r\n");
    EXPECT_TRUE(QFileInfo(path + ".BAK").isDir());
    // Lists plain files, so the blocking folder does not appear, while a temporary file left by
    // the failed attempt would.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"MYRADIO.700"}));
}
