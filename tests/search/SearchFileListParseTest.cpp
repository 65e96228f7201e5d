// The found-files list read back as the search writes it: lines whose names hold commas, empty
// fields and very long fields; ranges of a long list across read pieces; damaged files; the totals,
// the range controls' arithmetic, and dates written the same on the days the local clock changes.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <ctime>

#include "M_Searchs.h"
#include "TestSupport.h"
#include "foundation/Mireza_Utils.h"
#include "search/SearchFileListParse.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// A search object that writes "SearchFileList.sfl" into a folder of the home.
struct ListWriter {
    TSearch s;
    QString dir;
    explicit ListWriter(const QString& Sub = QStringLiteral("sfl")) {
        dir = testsupport::PathInHome(Sub);
        QDir().mkpath(dir);
        s.SearchFileWorkDir = dir;
        s.DSL_Clock = [] { return 45001.25; };
        s.ResetSearchFileRecord();
        s.CreateSearchFileLists();
    }
    void Add(const QString& Name, const QString& Dir, bool External, uint8_t DidType = 3, int64_t Size = 1234567) {
        s.DSF_FileName = Name;
        s.DSF_DirName = Dir;
        s.DSF_DidSearchType = DidType;
        s.DSF_SearchCount = 2;
        s.SearchedWordCount = 2;
        s.TotalSearchedWordCount += 2;
        s.DSF_CharCode = ccUTF8;
        s.DSF_SearchedLineCount = 40;
        s.DSF_FileSize = Size;
        s.DSF_FileWriteDate = 45000.5;
        s.DiskSearch_SaveSearchFileInfo(External);
    }
    QString ListFile() {
        s.CloseSearchFileLists();
        return QDir(dir).filePath(QStringLiteral("SearchFileList.sfl"));
    }
};

std::vector<QString> ReadAll(const QString& File, int64_t Piece = 1048576) {
    std::vector<QString> lines;
    EXPECT_EQ(ReadSearchFileListLines(File, 1, 1 << 30, lines, Piece), sflOk);
    return lines;
}
} // namespace

TEST(SearchFileListParse, LinesWrittenBySearchReadBackWhole) {
    const QString longName = QString(1500, u'x') + QStringLiteral(",y.txt");
    const struct {
        QString name, dir;
        bool external;
        uint8_t didType;
    } rows[] = {
        {U("a.txt"), U("/d/"), true, 3},
        {U("a,b.txt"), U("/d/"), true, 3},
        {U("a.txt"), U("/x,y/z,/"), true, 2},
        {U("名前,,.txt"), U("/p,/q,r/"), false, 1},
        {U("a,b,"), U(""), false, 3},        // a document without a folder
        {U("empty.txt"), U("/d/"), true, 0}, // no completion mark
        {longName, U("/") + QString(1200, u'd') + U("/"), true, 3},
    };
    ListWriter w;
    for (const auto& r : rows)
        w.Add(r.name, r.dir, r.external, r.didType);
    const std::vector<QString> lines = ReadAll(w.ListFile());
    ASSERT_EQ(lines.size(), std::size(rows));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE((rows[i].name.left(40) + u' ' + rows[i].dir.left(40)).toStdString());
        TSearchFileFields f;
        ASSERT_TRUE(ParseSearchFileListLine(lines[i], f));
        EXPECT_EQ(f[0], QString::number(i + 1));
        EXPECT_EQ(f[1], U("2"));
        const QStringList marks{QString(), U("×"), U("△"), U("○")};
        EXPECT_EQ(f[5], marks[rows[i].didType]);
        EXPECT_EQ(f[6], rows[i].external ? U("外") : U("内"));
        EXPECT_EQ(f[7], rows[i].name);
        EXPECT_EQ(f[8], rows[i].dir);
        EXPECT_EQ(f[9], QString::number(int(ccUTF8)));
        EXPECT_EQ(f[10], U("40"));
        EXPECT_EQ(f[11], U("1234567"));
        EXPECT_EQ(f[12], U("45000.5"));
        EXPECT_EQ(f[13], U("45001.25"));
    }
}

TEST(SearchFileListParse, DamagedLinesAreRefused) {
    const char* bad[] = {
        "",
        "1,2,3,4,3,○,外,a.txt,/d/,9,40,100,45000.5,45001.25",   // no closing comma: cut short
        "1,2,3,4,3,○,外,a.txt,/d/,9,40,100,45000.5,",           // a field missing
        "1,2,3,4,3,○,外,a.txt/d/,9,40,100,45000.5,45001.25,",   // name and folder not separated
        "1,2,3,",
    };
    for (const char* line : bad) {
        TSearchFileFields f;
        EXPECT_FALSE(ParseSearchFileListLine(U(line), f)) << line;
    }
}

// The quick check a range read makes of each line takes exactly the lines the split takes: lines of
// every comma count around the needed one, with and without the closing comma and line ends, with
// commas at every place of the blocks the check reads at once.
TEST(SearchFileListParse, QuickCheckTakesWhatTheSplitTakes) {
    const QString whole = U("1,2,3,4,3,○,外,a.txt,/d/,9,40,100,45000.5,45001.25,");
    std::vector<QString> lines;
    for (const char* l : {"", ",", "\r\n", "1,2,3,", "1,2,3,4,3,○,外,a.txt/d/,9,40,100,45000.5,45001.25,",
                          "1,2,3,4,3,○,外,a.txt,/d/,9,40,100,45000.5,45001.25", ",,,,,,,,,,,,,,", ",,,,,,,,,,,,,"})
        lines.push_back(U(l));
    for (const QString& end : {QString(), U("\r\n"), U("\n"), U("\r"), U(",\r")}) {
        lines.push_back(whole + end);
        lines.push_back(whole.chopped(1) + end);
    }
    // Lines far longer than the check counts at one go, with just too few commas and just enough.
    for (int commas : {13, 14}) {
        QString l;
        for (int k = 0; k < commas; ++k)
            l += QString(6007, u'/') + u',';
        lines.push_back(l);
    }
    // Pseudo-random lines: digits, letters, kana, commas and slashes, of lengths around whole blocks.
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    const char16_t alphabet[] = u"0123456789abcxyz/.あ漢,,,,";
    for (int n = 0; n < 4000; ++n) {
        QString l;
        const int length = int(next() % 48);
        for (int k = 0; k < length; ++k)
            l += QChar(alphabet[next() % (std::size(alphabet) - 1)]);
        if (next() % 2) l += u',';
        lines.push_back(l);
    }
    int taken = 0;
    for (const QString& l : lines) {
        TSearchFileFieldViews f;
        const bool split = ParseSearchFileListLine(l, f);
        taken += split;
        EXPECT_EQ(IsSearchFileListLine(l), split) << l.toStdString();
    }
    // The table holds lines of both kinds.
    EXPECT_GT(taken, 10);
    EXPECT_LT(taken, int(lines.size()) - 10);
}

// Lines ended by CR LF, LF alone or CR alone, the break at every place of a block, read whole and in
// pieces that cut lines and CR LF pairs apart.
TEST(SearchFileListParse, EveryKindOfLineEnd) {
    QString text;
    std::vector<QString> expected;
    const QString ends[] = {U("\r\n"), U("\n"), U("\r")};
    for (int n = 0; n < 60; ++n) {
        const QString line = QString(n % 19, QChar(u'a' + n % 26)) + QString::number(n);
        expected.push_back(line);
        text += line + ends[n % 3];
    }
    // An empty line between two ends of each kind, and a last line without an end.
    text += U("\r\n\n\rlast");
    expected.insert(expected.end(), {QString(), QString(), QString(), U("last")});
    const QString file = testsupport::PathInHome(U("ends.sfl"));
    testsupport::WriteFile(file, QStringEncoder(QStringConverter::Utf16LE).encode(text));
    for (int64_t piece : {int64_t(1048576), int64_t(2), int64_t(6), int64_t(18), int64_t(34)}) {
        EXPECT_EQ(ReadAll(file, piece), expected) << "piece " << piece;
        std::vector<QString> part;
        EXPECT_EQ(ReadSearchFileListLines(file, 59, 3, part, piece), sflOk);
        EXPECT_EQ(part, std::vector<QString>(expected.begin() + 58, expected.begin() + 61)) << "piece " << piece;
    }
}

// Lines many pieces long among short ones, with CR, LF and CR LF at and around the borders of the
// pieces, read as a plain split of the whole text reads them.
TEST(SearchFileListParse, LinesLongerThanManyPieces) {
    QString text;
    for (int n = 0; n < 12; ++n) {
        text += QString(1 + n * 397, QChar(u'\u3042' + n)) + QString::number(n);
        text += n % 3 == 0 ? U("\r\n") : n % 3 == 1 ? U("\r") : U("\n");
        text += U("s\r\n");
    }
    text += QString(5000, u'z'); // the last line has no end
    std::vector<QString> expected;
    for (const QStringView line : QStringView(text).split(QRegularExpression(U("\r\n|\r|\n"))))
        expected.push_back(line.toString());
    const QString file = testsupport::PathInHome(U("long.sfl"));
    testsupport::WriteFile(file, QStringEncoder(QStringConverter::Utf16LE).encode(text));
    for (int64_t piece : {int64_t(2), int64_t(6), int64_t(64), int64_t(794), int64_t(4096), int64_t(1048576)}) {
        EXPECT_EQ(ReadAll(file, piece), expected) << "piece " << piece;
        std::vector<QString> part;
        EXPECT_EQ(ReadSearchFileListLines(file, 20, 2, part, piece), sflOk);
        EXPECT_EQ(part, std::vector<QString>(expected.begin() + 19, expected.begin() + 21)) << "piece " << piece;
    }
}

TEST(SearchFileListParse, RangesOfALongListAcrossPieces) {
    ListWriter w;
    for (int i = 1; i <= 3000; ++i)
        w.Add(QStringLiteral("f%1,x.txt").arg(i), QStringLiteral("/d,%1/").arg(i), i % 2);
    const QString file = w.ListFile();
    const std::vector<QString> all = ReadAll(file);
    ASSERT_EQ(all.size(), 3000u);
    // Small pieces cut lines and CR LF pairs apart; the lines stay the same.
    EXPECT_EQ(ReadAll(file, 2), all);
    EXPECT_EQ(ReadAll(file, 98), all);
    const struct {
        int64_t first, count;
        size_t rows;
    } ranges[] = {{1, 1024, 1024}, {1025, 1024, 1024}, {1977, 1024, 1024}, {2990, 1024, 11},
                  {3001, 10, 0},   {0, 10, 0},         {5, 0, 0}};
    for (const auto& r : ranges) {
        for (int64_t piece : {int64_t(1048576), int64_t(333)}) {
            std::vector<QString> lines;
            EXPECT_EQ(ReadSearchFileListLines(file, r.first, r.count, lines, piece), sflOk);
            ASSERT_EQ(lines.size(), r.rows) << r.first << " " << r.count << " piece " << piece;
            for (size_t k = 0; k < lines.size(); ++k)
                ASSERT_EQ(lines[k], all[size_t(r.first - 1) + k]);
        }
    }
}

TEST(SearchFileListParse, MissingAndTruncatedFilesAreReported) {
    std::vector<QString> lines{U("old")};
    EXPECT_EQ(ReadSearchFileListLines(testsupport::PathInHome(U("none.sfl")), 1, 10, lines), sflCannotOpen);
    EXPECT_TRUE(lines.empty());

    ListWriter w;
    w.Add(U("a.txt"), U("/d/"), true);
    w.Add(U("b.txt"), U("/d/"), true);
    const QString file = w.ListFile();
    QByteArray bytes = testsupport::ReadFile(file);
    // Cut in the middle of the second line's last character but one.
    testsupport::WriteFile(file, bytes.left(bytes.size() - 5));
    EXPECT_EQ(ReadSearchFileListLines(file, 1, 10, lines), sflDamaged);
    ASSERT_EQ(lines.size(), 2u);
    TSearchFileFields f;
    EXPECT_TRUE(ParseSearchFileListLine(lines[0], f));
    EXPECT_FALSE(ParseSearchFileListLine(lines[1], f));
}

TEST(SearchFileListParse, TotalsAsTheSearchWritesThem) {
    ListWriter w;
    w.Add(U("a.txt"), U("/d/"), true);
    w.Add(U("b.txt"), U("/d/"), true);
    w.s.WriteSearchFileInfo();
    int64_t count = -1;
    double time = -1;
    ReadSearchFileInfo(QDir(w.dir).filePath(U("SearchFileInfo.sfl")), count, time);
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(time, 45001.25);
    ReadSearchFileInfo(testsupport::PathInHome(U("none/SearchFileInfo.sfl")), count, time);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(time, 0);
}

TEST(SearchFileListParse, ColumnTextsBySourceKind) {
    TSearchFileFields f{U("1234"), U("5"), U("1234567"), U("3"), U("3"), U("○"), U("内"), U("a.txt"),
                        U("/d/"), QString::number(int(ccUTF8)), U("12345"), U("98765"), U("45000.5"), U("")};
    auto t = SearchFileColumnTexts(f, 7, {0, 0}, {0, 0});
    EXPECT_EQ(t[0], U("7"));
    EXPECT_EQ(t[1], U("1,234"));
    EXPECT_EQ(t[3], U("1,234,567"));
    EXPECT_EQ(t[8], U("TXT"));
    EXPECT_EQ(t[10], U("12,345"));
    EXPECT_EQ(t[11], U(""));
    EXPECT_EQ(t[12], U("98,765"));
    EXPECT_EQ(t[13], U("2023/03/15 12:00:00"));
    EXPECT_EQ(t[14], U(""));
    EXPECT_EQ(t[15], U("45000.5"));
    f[6] = U("外");
    t = SearchFileColumnTexts(f, 7, {0, 0}, {0, 0});
    EXPECT_EQ(t[11], U("98,765"));
    EXPECT_EQ(t[12], U(""));
}

// The rows a window keeps: damaged lines give no row and the rest are numbered in order; a row's
// texts, made whenever it is first asked for, are those of the line; a change of the date styles
// reaches rows made before it and rows made after it.
TEST(SearchFileListParse, KeptRowsMakeTheirTextsWhenAsked) {
    ListWriter w;
    const QString names[] = {U("a,1.txt"), U("b.txt"), U("c.txt"), U("d.txt")};
    for (const QString& n : names)
        w.Add(n, U("/d/"), n != names[2]);
    const QString file = w.ListFile();
    std::vector<QString> lines = ReadAll(file);
    ASSERT_EQ(lines.size(), 4u);
    // The second line loses its closing fields.
    lines[1].chop(14);
    QString text;
    for (const QString& l : lines)
        text += l + U("\r\n");
    testsupport::WriteFile(file, QStringEncoder(QStringConverter::Utf16LE).encode(text));

    const auto maker = std::make_shared<TSearchFileRowTexts>(std::array<uint8_t, 2>{0, 0}, std::array<uint8_t, 2>{0, 0});
    TSearchFileRows rows(maker, {0, 0}, {0, 0});
    int64_t damaged = 0;
    ASSERT_EQ(rows.Read(file, 1, 10, damaged), sflOk);
    EXPECT_EQ(damaged, 1);
    ASSERT_EQ(rows.Count(), 3);
    const auto expected = [&](int Line, int No, uint8_t Year, uint8_t Hour) {
        TSearchFileFields f;
        EXPECT_TRUE(ParseSearchFileListLine(lines[size_t(Line)], f));
        return SearchFileColumnTexts(f, No, {Year, Year}, {Hour, Hour});
    };
    const int lineOf[] = {0, 2, 3};
    // The last row first: each row's texts are its own line's.
    for (int r : {2, 0})
        for (int32_t c = 0; c < 17; ++c)
            EXPECT_EQ(rows.Text(r, c), expected(lineOf[r], r + 1, 0, 0)[size_t(c)]) << "row " << r << " column " << c;
    EXPECT_EQ(rows.Text(0, 6), U("a,1.txt"));
    EXPECT_EQ(rows.Text(1, 12), U("1,234,567")) << "a document's size is its character count";
    EXPECT_EQ(rows.Text(3, 0), QString());
    EXPECT_EQ(rows.Text(0, 17), QString());

    rows.SetStyles({2, 2}, {3, 3});
    for (int r : {0, 1, 2})
        for (int32_t c : {13, 14, 15})
            EXPECT_EQ(rows.Text(r, c), expected(lineOf[r], r + 1, 2, 3)[size_t(c)]) << "row " << r << " column " << c;
    EXPECT_NE(rows.Text(0, 13), expected(0, 1, 0, 0)[13]) << "the styles change the date";

    // Read again, the rows hold the new range alone, numbered from 1, with texts made from its own
    // lines by the styles in force; a file that cannot be opened leaves no rows.
    damaged = 0;
    ASSERT_EQ(rows.Read(file, 3, 10, damaged), sflOk);
    EXPECT_EQ(damaged, 0);
    ASSERT_EQ(rows.Count(), 2);
    for (int r : {0, 1})
        for (int32_t c = 0; c < 17; ++c)
            EXPECT_EQ(rows.Text(r, c), expected(2 + r, r + 1, 2, 3)[size_t(c)]) << "again, row " << r << " column " << c;
    EXPECT_EQ(rows.Text(2, 6), QString());
    EXPECT_EQ(rows.Read(file + U(".missing"), 1, 10, damaged), sflCannotOpen);
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_EQ(rows.Text(0, 6), QString());
}

TEST(SearchFileListParse, RangeControls) {
    TFoundFilesRange r;
    EXPECT_TRUE(r.DoLoadSearchFileInfo(3000, 45001.25));
    EXPECT_EQ(r.BeginFileCount, 1);
    EXPECT_EQ(r.ShowFileCount, 1024);
    EXPECT_EQ(r.Begin, 1);
    EXPECT_EQ(r.Count, 1024);
    EXPECT_FALSE(r.DoLoadSearchFileInfo(3000, 45001.25)) << "same search";
    r.Next();
    EXPECT_EQ(r.Begin, 1025);
    EXPECT_EQ(r.BeginFileCount, 1) << "only Read loads";
    r.Read();
    EXPECT_EQ(r.BeginFileCount, 1025);
    EXPECT_EQ(r.ShowFileCount, 1024);
    EXPECT_EQ(r.ShowCaption(), 2048);
    r.End();
    EXPECT_EQ(r.Begin, 1977);
    EXPECT_EQ(r.ShowFileRange(), 3000);
    r.Next();
    EXPECT_EQ(r.Begin, 1977) << "Next stops at the last full range";
    r.Begin = 500;
    r.Prev();
    EXPECT_EQ(r.Begin, 1);
    r.Top();
    EXPECT_EQ(r.Begin, 1);
    // A short tail: the count shrinks to what is left.
    r.Begin = 2990;
    EXPECT_EQ(r.ShowFileRange(), 3000);
    EXPECT_EQ(r.Count, 11);

    EXPECT_TRUE(r.DoLoadSearchFileInfo(25000, 45002.0)) << "a new search";
    EXPECT_EQ(r.ShowFileCount, 1024);
    r.Begin = 700;
    r.All();
    EXPECT_EQ(r.Begin, 1);
    EXPECT_EQ(r.BeginFileCount, 1);
    EXPECT_EQ(r.ShowFileCount, 10000);
    EXPECT_EQ(r.Count, 10000);
    EXPECT_EQ(r.ShowFileRange(), 10000);

    EXPECT_TRUE(r.DoLoadSearchFileInfo(0, 0)) << "no totals count as new";
    EXPECT_EQ(r.ShowFileCount, 0);
    EXPECT_EQ(r.Count, 0);
    r.All();
    EXPECT_EQ(r.ShowFileCount, 0);
}

// Dates are written from their numbers without the local-time conversion on ordinary days; on and
// around the days the local clock changes they must still read as the conversion writes them
// (a wall-clock time that the clock skips is moved on by the change).
TEST(SearchFileListParse, DatesReadTheSameAcrossClockChanges) {
    const QByteArray oldTz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    const QDate epoch(1899, 12, 30);
    const auto dayCount = [&](const QDate& D, int Ms) {
        const double days = double(epoch.daysTo(D)), frac = Ms / 86400000.0;
        return days >= 0 ? days + frac : days - frac;
    };
    // Around each zone's spring and autumn changes, and some far days.
    const struct {
        const char* tz;
        QDate days[2];
    } zones[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", {QDate(2024, 3, 31), QDate(2024, 10, 27)}},
        {"<-03>3<-02>,M10.3.0/0,M2.3.0/0", {QDate(2024, 10, 20), QDate(2024, 2, 18)}}, // changes at midnight
        {"JST-9", {QDate(2024, 3, 31), QDate(2024, 10, 27)}},
    };
    const int times[] = {0, 1800000, 3600000, 5400000, 7200000, 9000000, 10800000, 43200000, 86399500, 86399999};
    for (const auto& z : zones) {
        SCOPED_TRACE(z.tz);
        qputenv("TZ", z.tz);
        tzset();
        std::vector<double> values;
        for (const QDate& d : z.days)
            for (int k = -3; k <= 3; ++k)
                for (int ms : times)
                    values.push_back(dayCount(d.addDays(k), ms));
        for (const QDate& far : {QDate(1, 1, 1), QDate(1850, 6, 1), QDate(1970, 1, 1), QDate(2100, 3, 28), QDate(9999, 12, 31)})
            for (int ms : {0, 45296000, 86399999})
                values.push_back(dayCount(far, ms));
        for (uint8_t year = 0; year <= 3; ++year)
            for (uint8_t hour = 0; hour <= 3; ++hour) {
                // One maker for the whole run, forwards and back, as a range of rows uses it.
                TSearchFileRowTexts texts({year, year}, {hour, hour});
                for (int pass = 0; pass < 2; ++pass)
                    for (size_t i = 0; i < values.size(); ++i) {
                        const double v = values[pass == 0 ? i : values.size() - 1 - i];
                        QString expected = DateTimeToStr(v);
                        SetTimeStr(expected, year, hour);
                        ASSERT_EQ(texts.DateText(QString::number(v, 'g', 17), year, hour), expected)
                            << v << " year " << int(year) << " hour " << int(hour);
                    }
            }
    }
    if (hadTz) qputenv("TZ", oldTz);
    else qunsetenv("TZ");
    tzset();
}
