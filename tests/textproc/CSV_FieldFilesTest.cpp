// The CSV field window's files as bytes: the option section written in its key order and read back,
// missing keys and values outside the ranges taking the defaults, system colours as negative numbers,
// the delimiter's low byte; the field-list file's records (empty width, narrow width, empty name,
// widths above 16 bits) and the files that are too short for their count.
#include <gtest/gtest.h>

#include <QtEndian>

#include "TestSupport.h"
#include "foundation/M_IniFiles.h"
#include "textproc/CSV_FieldFiles.h"

namespace {

// The bytes are laid down low byte first on whatever host runs the test, so the expected files do
// not depend on the code under test: 0x0041 gives 41 00.
QByteArray U16(std::initializer_list<uint16_t> Units) {
    QByteArray b;
    for (uint16_t u : Units) {
        char c[2];
        qToLittleEndian(u, c);
        b.append(c, 2);
    }
    return b;
}

// Serves as the signed count at the head of a field-list file, low byte first: 5 gives 05 00 00 00
// and -3 gives FD FF FF FF.
QByteArray I32(int32_t V) {
    char c[4];
    qToLittleEndian(V, c);
    return QByteArray(c, 4);
}

// A record takes 8 bytes plus two for each UTF-16 unit of the name: the length in units, the units
// without a terminator, then show, align and width. "ab" makes 2 + 4 + 6 = 12 bytes; an empty name
// gives the smallest record, 8 bytes.
QByteArray Record(const QString& Name, char16_t Show, char16_t Align, uint16_t Width) {
    QByteArray b = U16({uint16_t(Name.size())});
    for (QChar ch : Name)
        b += U16({ch.unicode()});
    return b + U16({Show, Align, Width});
}

// Several values sit on the last step the reader accepts: horizontal margin 50, vertical margin 0,
// alignment 3 and 1000000 lines. The next test goes one step further with each and gets the
// default. Fields not set here keep their defaults and are not compared after reading, but their
// keys must still be written.
TEST(CSV_FieldOptionFile, RoundTripsEveryKeyInOrderWithSystemColoursNegative) {
    const QString name = testsupport::PathInHome(QStringLiteral("opt.cfo"));
    TCSV_FieldOptions o;
    o.UseDelimiter = 9;
    o.ShowHorzLine = false;
    o.HorzLineColor = 0x123456;
    // As a signed 32-bit number this is 0xFF00000F - 2^32 = -16777201, the text looked for below.
    // A plain colour such as 0x123456 has a clear top bit and stays positive.
    o.HeaderBackColor = 0xFF00000F;
    o.ActiveHeaderFocusRectShow = false;
    o.FieldNameOption = 5;
    o.FieldNameAlignType = 3;
    o.ShowEOF = true;
    o.FieldHorzMargin = 50;
    o.FieldVertMargin = 0;
    o.HorzScrollMargin = 100;
    o.ModifyFieldWidthLineNum = 1000000;
    o.FieldCount = 12;
    {
        TM_MemIniFile ini(name);
        // A section of somebody else's in the same file has to survive the writing of the options.
        ini.WriteString(QStringLiteral("Other"), QStringLiteral("Kept"), QStringLiteral("yes"));
        WriteCSV_FieldOptions(ini, o);
        ini.UpdateFile();
    }
    // A second object loads the file from disk, so the checks see what UpdateFile wrote and not
    // what the first object held in memory.
    const TM_MemIniFile ini(name);
    // The raw text is checked as well as the value: a writer and a reader that agreed on an
    // unsigned number would pass the round trip alone.
    EXPECT_EQ(ini.ReadString(QStringLiteral("CSVInfo"), QStringLiteral("HeaderBackColor"), {}),
              QStringLiteral("-16777201"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("Kept"), {}), QStringLiteral("yes"));
    // List equality includes the order, so a moved, missing or additional key fails here. A new
    // option needs its key added at its place.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("CSVInfo")), (QStringList{"UseDelimiter",
                                                                       "ShowHorzLine",
                                                                       "ShowVertLine",
                                                                       "HorzLineColor",
                                                                       "VertLineColor",
                                                                       "HeaderBackColor",
                                                                       "HeaderFontColor",
                                                                       "ActiveHeaderBackColor",
                                                                       "ActiveHeaderFontColor",
                                                                       "ActiveHeaderFocusRectColor",
                                                                       "ActiveHeaderFocusRectShow",
                                                                       "FieldNameOption",
                                                                       "FieldNameAlignType",
                                                                       "ShowDelimiter",
                                                                       "ShowLineEndCode",
                                                                       "ShowEOF",
                                                                       "DoDrawSearchedWord",
                                                                       "FieldHorzMargin",
                                                                       "FieldVertMargin",
                                                                       "HorzScrollMargin",
                                                                       "ModifyFieldWidthLineNum",
                                                                       "FieldCount"}));
    const TCSV_FieldOptions r = ReadCSV_FieldOptions(ini);
    EXPECT_EQ(r.UseDelimiter, 9);
    EXPECT_FALSE(r.ShowHorzLine);
    EXPECT_EQ(r.HorzLineColor, 0x123456u);
    EXPECT_EQ(r.HeaderBackColor, 0xFF00000Fu);
    EXPECT_FALSE(r.ActiveHeaderFocusRectShow);
    EXPECT_EQ(r.FieldNameOption, 5);
    EXPECT_EQ(r.FieldNameAlignType, 3);
    EXPECT_TRUE(r.ShowEOF);
    EXPECT_EQ(r.FieldHorzMargin, 50);
    EXPECT_EQ(r.FieldVertMargin, 0);
    EXPECT_EQ(r.HorzScrollMargin, 100);
    EXPECT_EQ(r.ModifyFieldWidthLineNum, 1000000);
    EXPECT_EQ(r.FieldCount, 12);
}

TEST(CSV_FieldOptionFile, MissingKeysAndValuesOutOfRangeTakeTheDefaults) {
    const QString name = testsupport::PathInHome(QStringLiteral("partial.cfo"));
    {
        TM_MemIniFile ini(name);
        ini.WriteInteger(QStringLiteral("CSVInfo"), QStringLiteral("UseDelimiter"), 0x1209); // low byte only
        // One above the highest accepted margin, 50; the vertical margin after it is one below the
        // lowest, 0. Such values are replaced by the default and not moved to the nearest limit.
        ini.WriteInteger(QStringLiteral("CSVInfo"), QStringLiteral("FieldHorzMargin"), 51);
        ini.WriteInteger(QStringLiteral("CSVInfo"), QStringLiteral("FieldVertMargin"), -1);
        ini.WriteInteger(QStringLiteral("CSVInfo"), QStringLiteral("FieldNameAlignType"), 4);
        ini.WriteInteger(QStringLiteral("CSVInfo"), QStringLiteral("FieldNameOption"), 8);
        ini.WriteInteger(QStringLiteral("CSVInfo"), QStringLiteral("ModifyFieldWidthLineNum"), 1000001);
        // Text that is no number counts like a missing key and gives the default, 5.
        ini.WriteString(QStringLiteral("CSVInfo"), QStringLiteral("HorzScrollMargin"),
                        QStringLiteral("many"));
        ini.UpdateFile();
    }
    const TCSV_FieldOptions r = ReadCSV_FieldOptions(TM_MemIniFile(name));
    // A default-constructed object supplies three of the expected values. The literals further
    // down pin the defaults themselves, so changing one of those defaults means changing it here
    // too.
    const TCSV_FieldOptions d;
    EXPECT_EQ(r.UseDelimiter, 9);
    EXPECT_EQ(r.FieldHorzMargin, d.FieldHorzMargin);
    EXPECT_EQ(r.FieldVertMargin, d.FieldVertMargin);
    EXPECT_EQ(r.FieldNameAlignType, d.FieldNameAlignType);
    EXPECT_EQ(r.FieldNameOption, 7);
    EXPECT_EQ(r.ModifyFieldWidthLineNum, 1000);
    EXPECT_EQ(r.HorzScrollMargin, 5);
    EXPECT_TRUE(r.ShowHorzLine);
    EXPECT_EQ(r.HorzLineColor, 0xA6CAF0u);
    EXPECT_EQ(r.ActiveHeaderFontColor, 0xFF0000u);
    EXPECT_EQ(r.ActiveHeaderFocusRectColor, 0x0000FFu);
    EXPECT_EQ(r.HeaderFontColor, 0xFF000012u);
    EXPECT_EQ(r.FieldCount, 0);
}

TEST(CSV_FieldListFile, WritesTheRecordsAsTheCellsSay) {
    const std::vector<TCSV_FieldCells> rows = {
        {QStringLiteral("名"), QStringLiteral("1"), QStringLiteral("Right"), QString()},
        {QString(), QStringLiteral("0"), QStringLiteral("Center"), QStringLiteral("12")},
        {QStringLiteral("ab"), QString(), QStringLiteral("?"), QStringLiteral("70000")},
        {QStringLiteral("c"), QStringLiteral("x"), QStringLiteral("Left"), QStringLiteral("wide")},
    };
    // The leading count is the rows plus one, 4 + 1 = 5. An empty or unreadable width becomes 200,
    // 12 is raised to 30 and 70000 is cut to 65535, the most 16 bits hold. An empty show cell is
    // written as 0 but "x" as 1, and the unknown alignment "?" as L.
    const QByteArray expected =
        I32(5) + Record(QStringLiteral("名"), u'1', u'R', 200) + Record(QString(), u'0', u'C', 30) +
        Record(QStringLiteral("ab"), u'0', u'L', 65535) + Record(QStringLiteral("c"), u'1', u'L', 200);
    EXPECT_EQ(CSV_FieldListToBytes(rows), expected);

    // The reader gets the expected bytes, not the writer's result, and so is tested by itself. It
    // returns the cells as stored: width 30 where 12 was entered, show 0 where the cell was empty.
    TCSV_FieldListRead read;
    ASSERT_TRUE(CSV_FieldListFromBytes(expected, read));
    EXPECT_EQ(read.R, 5);
    EXPECT_TRUE(read.Complete);
    ASSERT_EQ(read.Rows.size(), 4u);
    EXPECT_EQ(read.Rows[0].Name, QStringLiteral("名"));
    EXPECT_EQ(read.Rows[0].Align, QStringLiteral("Right"));
    EXPECT_EQ(read.Rows[1].Name, QString());
    EXPECT_EQ(read.Rows[1].Width, QStringLiteral("30"));
    EXPECT_EQ(read.Rows[2].Show, QStringLiteral("0"));
    EXPECT_EQ(read.Rows[2].Width, QStringLiteral("65535"));
}

TEST(CSV_FieldListFile, ACountLargerThanItsRecordsReadsTheWholeRecords) {
    // The count asks for four records and two are there. Each takes 2 + 16 + 6 = 24 bytes, 52 with
    // the count, which is more than four records with empty names would need (36). The short file
    // below has 24 bytes, less than that; both must give their two rows.
    const QByteArray longNames = I32(5) + Record(QStringLiteral("abcdefgh"), u'1', u'L', 40) +
                                 Record(QStringLiteral("ijklmnop"), u'0', u'R', 50);
    TCSV_FieldListRead read;
    ASSERT_TRUE(CSV_FieldListFromBytes(longNames, read));
    EXPECT_EQ(read.R, 5);
    EXPECT_FALSE(read.Complete);
    ASSERT_EQ(read.Rows.size(), 2u);
    EXPECT_EQ(read.Rows[1].Name, QStringLiteral("ijklmnop"));

    // Short records read the same way, whatever the count says they stand for.
    const QByteArray shortNames =
        I32(5) + Record(QStringLiteral("a"), u'1', u'L', 40) + Record(QStringLiteral("b"), u'1', u'L', 40);
    // The result object is used again with two rows still in it, so a size of 2 also shows that a
    // read replaces the old rows.
    ASSERT_TRUE(CSV_FieldListFromBytes(shortNames, read));
    EXPECT_EQ(read.R, 5);
    EXPECT_FALSE(read.Complete);
    ASSERT_EQ(read.Rows.size(), 2u);
    EXPECT_EQ(read.Rows[1].Name, QStringLiteral("b"));
    // A count beyond the most fields a list may have, or below two, holds no list.
    EXPECT_FALSE(CSV_FieldListFromBytes(I32(2'000'000'000) + Record(QStringLiteral("a"), u'1', u'L', 40), read));
    // The count is one more than the records, so 1 would mean a list without fields.
    EXPECT_FALSE(CSV_FieldListFromBytes(I32(1), read));
    EXPECT_FALSE(CSV_FieldListFromBytes(I32(-3) + Record(QStringLiteral("a"), u'1', u'L', 40), read));
    // The length is passed because the literal contains a zero byte. Two bytes are too few for the
    // four-byte count.
    EXPECT_FALSE(CSV_FieldListFromBytes(QByteArray("\x02\x00", 2), read));
    // R = 2 with one record in 8 bytes is the smallest whole file.
    ASSERT_TRUE(CSV_FieldListFromBytes(I32(2) + Record(QString(), u'1', u'L', 30), read));
    // One record is what R = 2 asks for, so the 12 bytes are complete.
    EXPECT_TRUE(read.Complete);
}

} // namespace
