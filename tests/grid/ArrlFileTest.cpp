#include "grid/ArrlFile.h"
#include "support/MemoryRows.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::Cells;
using tarvik::test::TestApp;
using tarvik::test::Texts;

TEST(ArrlRead, RecordsBecomeGridRows)
{
    TestApp t;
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

TEST(ArrlRead, DefaultOffsetsFollowTheReadersOwnBands)
{
    TestApp t;
    const struct {
        const char* output;
        const char* offset;
    } cases[] = {{"410.00001", "5.00000"}, {"410", ".60000"}, {"144.00001", ".60000"}, {"144", "1.00000"},
                 {"50.00001", "1.00000"},  {"50", ".10000"},  {"0.5", ".10000"}};
    for (const auto& c : cases) {
        const MemoryFileRead read = ReadArrlFile(t.app, QByteArray("1,,,,,") + c.output + ",+\r\n");
        ASSERT_EQ(read.rows.size(), 1) << c.output;
        EXPECT_EQ(read.rows[0][colTxFreq], c.offset) << c.output;
    }
}

TEST(ArrlRead, OnlyRecordNumbersFrom1To199AreRecords)
{
    TestApp t;
    const MemoryFileRead read =
        ReadArrlFile(t.app,
                     "0,,,,,146.94\r\n1,,,,,146.94\r\n\"199\",,,,,146.94\r\n200,,,,,146.94\r\n"
                     "1500,,,,,146.94\r\n12abc,,,,,146.94\r\n1.5,,,,,146.94\r\n\r\n");
    QStringList memories;
    for (const MemoryRecord& r : read.rows)
        memories << r[colMemory];
    EXPECT_EQ(memories, QStringList({"1", "199"}));
    EXPECT_EQ(read.records, 2);
}

TEST(ArrlRead, BadRecordsAreReportedAndLeftOut)
{
    TestApp t;
    const MemoryFileRead read = ReadArrlFile(t.app,
                                             "1,,,,,146.94,+\r\n"
                                             "2,,,,,abc,+\r\n"
                                             "3,,,,,,+\r\n"
                                             "4,,,,,146.94,146.34x\r\n"
                                             "5,,,,,146.9.4\r\n"
                                             "6,,,,,-146.94\r\n"
                                             "7,,,,,99999.5\r\n"
                                             "8,,,,,146.94,0\r\n");
    EXPECT_EQ(read.records, 8);
    EXPECT_EQ(read.findings,
              QStringList({"Record  2. RX frequency of 'abc' is invalid - record not loaded",
                           "Record  3. RX frequency of '' is invalid - record not loaded",
                           "Record  4. TX frequency of '146.34x' is invalid - record not loaded",
                           "Record  5. RX frequency of '146.9.4' is invalid - record not loaded",
                           "Record  6. RX frequency of '-146.94' is invalid - record not loaded",
                           "Record  7. RX frequency of '99999.5' is invalid - record not loaded",
                           "Record  8. TX frequency of '0' is invalid - record not loaded"}));
    ASSERT_EQ(read.rows.size(), 1);
    EXPECT_EQ(read.rows[0][colMemory], "1");
}

TEST(ArrlRead, CommaFilesAreReadUnderACommaLocale)
{
    TestApp t;
    t.st.app.DecimalSeparator = ',';
    t.st.app.CsvSeparator = ';';
    const MemoryFileRead read =
        ReadArrlFile(t.app, "12,NH,Anytown,,2m,146.940,146.340,\"W1XYZ\",,100.0\r\n13;;;;;145,5;-\r\n");
    const QList<QStringList> rows = Texts(read.rows);
    EXPECT_EQ(rows, QList<QStringList>({Cells({"12", "146,94000", "FM", "Split", "146,34000", "FM",
                                               "CTCSS Enc", "100.0", "Name", "W1XYZ", "Y", "0", ""}),
                                        Cells({"13", "145,50000", "FM", "Minus", ",60000", "", "", "", "Freq",
                                               "        ", "Y", "0", ""})}));
}
