/*
 * Checks the number, text, comparison, pointer and system helpers, mostly with tables of input and
 * expected output. Many of the helpers return their result through a reference, and the tests
 * reuse the same variable from call to call, so a helper that appended or left an old value
 * standing would fail in the next check. The readers that move a pointer through a buffer are
 * called in a loop, each call starting where the last one stopped. In the comparison tables a
 * result of 2 means that the texts differ and the order is left open.
 */
#include "M_Math.h"
#include "M_StdUtils.h"
#include "M_StrUtils.h"
#include "M_SysUtils.h"

#include "platform/Exceptions.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {
// The literals with Japanese text are UTF-8 bytes, which fromLatin1 would turn into one wrong
// character per byte.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

// Grouping touches the whole part and leaves the sign and the fraction alone, so 1234.5678 becomes
// 1,234.5678. Text that is not a plain number, such as 12a34 or 1234.5a, comes back unchanged.
TEST(StdUtils, NumberTexts) {
    struct Row {
        const char* in;
        const char* out;
    } commas[] = {{"1234567", "1,234,567"}, {"-123456", "-123,456"}, {"1234.5678", "1,234.5678"},
                  {"12a34", "12a34"},       {"123", "123"},           {"", ""},
                  {"+1234", "+1,234"},      {"1234.5a", "1234.5a"},   {"123456789012", "123,456,789,012"}};
    for (const Row& r : commas) {
        QString out;
        AddCommaToNumber(QString::fromLatin1(r.in), out);
        EXPECT_EQ(out, QString::fromLatin1(r.out)) << r.in;
        QString inPlace = QString::fromLatin1(r.in);
        // The in-place variant is held to the same results as the one with an output parameter.
        SetThousandComma(inPlace);
        EXPECT_EQ(inPlace, out);
    }
    QString out;
    // The value is rounded to a whole number before it is grouped: 1234567.5 gives 1,234,568 and
    // -999.4 gives -999.
    ThousandFormat(1234567.5L, out);
    EXPECT_EQ(out, QStringLiteral("1,234,568"));
    ThousandFormat(-999.4L, out);
    EXPECT_EQ(out, QStringLiteral("-999"));
    ThousandFormat(0.2L, out);
    EXPECT_EQ(out, QStringLiteral("0"));

    // The 0x prefix is replaced by a dollar sign, which goes after a minus sign. Characters that
    // are not hexadecimal digits are dropped, and leading zeros and letter case are kept, so g 0 1
    // becomes $01.
    struct Hex {
        const char* in;
        const char* out;
    } hex[] = {{"0x10", "$10"}, {"0", "$0"}, {"-ff", "-$ff"}, {"0X1A", "$1A"}, {"g 0 1", "$01"}};
    for (const Hex& r : hex) {
        ModifyNumber16(QString::fromLatin1(r.in), out);
        EXPECT_EQ(out, QString::fromLatin1(r.out)) << r.in;
    }
    GetNumberOnly(u"a1,2-3.4", out);
    EXPECT_EQ(out, QStringLiteral("1234"));
    RemoveCommaFromNumber(u"1,234,5", out);
    EXPECT_EQ(out, QStringLiteral("12345"));
    // The flag decides whether the decimal point is kept. Signs are kept wherever they stand and
    // the e is dropped, so the result, such as +15-3, need not be a number that can be converted.
    ExtractNumber(u"+1.5e-3", false, out);
    EXPECT_EQ(out, QStringLiteral("+15-3"));
    ExtractNumber(u"+1.5e-3", true, out);
    EXPECT_EQ(out, QStringLiteral("+1.5-3"));

    // Empty text counts as 0, but text with a stray letter or a value too large for 32 bits
    // throws. Callers that accept free input have to catch EConvertError.
    EXPECT_EQ(StrToIntA(QString()), 0);
    EXPECT_EQ(StrToIntA(QStringLiteral("-42")), -42);
    EXPECT_EQ(StrToIntA(QStringLiteral("$1F")), 31);
    EXPECT_THROW(StrToIntA(QStringLiteral("12a")), EConvertError);
    EXPECT_THROW(StrToIntA(QStringLiteral("99999999999")), EConvertError);
}

TEST(StdUtils, SurrogatePairs) {
    EXPECT_TRUE(UpperSurrogatesPair(char16_t(0xD800)));
    EXPECT_TRUE(UpperSurrogatesPair(QChar(0xDBFF)));
    EXPECT_FALSE(UpperSurrogatesPair(char16_t(0xDC00)));
    EXPECT_TRUE(LowerSurrogatesPair(QChar(0xDFFF)));
    // The high half gives 0x42 · 0x400 = 0x10800 and the low half 0x39F; with the 0x10000 offset
    // that makes 0x20B9F. Units that do not form a pair give 0, so the swapped pair below is
    // formatted as U+0.
    EXPECT_EQ(EncodeSurrogatesPair(0xD842, 0xDF9F), 0x20B9F);
    EXPECT_EQ(EncodeSurrogatesPair(0x0041, 0xDF9F), 0);
    QString out;
    SurrogatesPairFormat(0xD842, 0xDF9F, out);
    EXPECT_EQ(out, QStringLiteral("U+20B9F"));
    SurrogatesPairFormat(0xDF9F, 0xD842, out);
    EXPECT_EQ(out, QStringLiteral("U+0"));
    for (const char* t : {"$20B9F", "0x20B9F", "0X20B9F", "20B9F"}) {
        UnicodeFormat(QString::fromLatin1(t), out);
        EXPECT_EQ(out, QStringLiteral("U+20B9F")) << t;
    }
}

// Runs of digits compare by value, so file2 comes before file10. With equal values the longer
// spelling a01 comes after a1. The rows with long digit runs go beyond 64 bits, so converting a
// run to an integer would not be enough.
TEST(StdUtils, NaturalOrderOfNames) {
    struct Row {
        const char* a;
        const char* b;
        bool caseSensitive;
        int result;
    } rows[] = {{"file2", "file10", false, -1}, {"File1", "file1", false, 0}, {"File1", "file1", true, -1},
                {"a01", "a1", false, 1},         {"a", "a", true, 0},          {"a1b", "a1a", true, 1},
                {"1", "a", true, -1},            {"x99999999999999999999", "x100000000000000000000", true, -1},
                {"ab", "abc", true, -1}};
    for (const Row& r : rows) {
        EXPECT_EQ(CompareStrNumName(QString::fromLatin1(r.a), QString::fromLatin1(r.b), r.caseSensitive), r.result)
            << r.a << " " << r.b;
        // Swapping the texts must flip the sign, which a sort needs for a consistent order.
        EXPECT_EQ(CompareStrNumName(QString::fromLatin1(r.b), QString::fromLatin1(r.a), r.caseSensitive), -r.result);
    }
    EXPECT_EQ(CompareIntStr(u"9", u"10"), -1);
    EXPECT_EQ(CompareIntStr(u"20", u"10"), 1);
    EXPECT_EQ(CompareIntStr(u"ab", u"AB"), 0);
}

TEST(StdUtils, SeedNumbers) {
    // The first three bytes are multiplied and the fourth is added: 941094 + 100 = 941194.
    EXPECT_EQ(GetRandomNumberFromStr(u"abcd"), 97 * 98 * 99 + 100);
    EXPECT_EQ(GetRandomNumberFromStr(u""), 0);
    // The sum runs over UTF-8 bytes, not characters: this single character is three bytes, and all
    // three are multiplied together.
    EXPECT_EQ(GetRandomNumberFromStr(s("あ")), int32_t(0xE3 * 0x81 * 0x82));
    EXPECT_EQ(GetRandomNumberFromStrPlus(u"ab"), 195);
    // The date part takes years of 365 days and months of 30, so it is not a true day count. It
    // gives 154459 days, times 1440 minutes, plus 620 for 10:20. The result still fits in 32 bits.
    EXPECT_EQ(GetRandomNumberFromDateTime(QDate(2024, 3, 5), QTime(10, 20)),
              (2024 * 365 + 3 * 30 + 5 - 584396) * 1440 + 10 * 60 + 20);
}

TEST(Math, HelpersAndGigabyteSteps) {
    EXPECT_EQ(Max3(1, 7, 3), 7);
    EXPECT_EQ(Min3(4, -2, 3), -2);
    int64_t v = 5;
    // Among limits the variable in place to the given range: 5 is raised to 6, and 50 below is
    // lowered to 10.
    Among(v, 6, 10);
    EXPECT_EQ(v, 6);
    int32_t w = 50;
    Among(w, 0, 10);
    EXPECT_EQ(w, 10);
    // DoLarge raises the variable to the given value if it is smaller, so it sets a lower limit;
    // DoSmall sets an upper one. Here w goes from 10 to 12 and then to 3.
    DoLarge(w, 12);
    EXPECT_EQ(w, 12);
    DoSmall(w, 3);
    EXPECT_EQ(w, 3);
    uint16_t u = 100;
    DoSmall(u, 40);
    EXPECT_EQ(u, 40);
    long double d = 1.5L;
    DoLarge(d, 2.5L);
    EXPECT_EQ(d, 2.5L);
    int32_t a = 1, b = 2;
    ExchangeN(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(Terms(false, QStringLiteral("x"), QStringLiteral("y")), QStringLiteral("y"));
    EXPECT_EQ(Ceil64(1.2L), 2);
    // Rounding goes towards positive infinity, so -1.5 becomes -1 and not -2.
    EXPECT_EQ(Ceil64(-1.5L), -1);
    EXPECT_EQ(Ceil64(3.0L), 3);
    // The division by 1000 rounds up: one unit over 1000 already counts as 2.
    EXPECT_EQ(Get1div1000(1001), 2);
    EXPECT_EQ(Get1div1000(1000), 1);
    // The high half comes first. The low half has to be taken as unsigned, or its top bit would
    // spill into the high half.
    EXPECT_EQ(MakeInt64(1, 0xFFFFFFFFu), int64_t(0x1FFFFFFFF));

    std::vector<int32_t> arr{1, 2, 3, 4};
    // Here the target is the index the element has after the move: 1 goes from 0 to 2 and ends at
    // index 2. List_Move counts its target in another way, so the two cannot be exchanged.
    IntegerArrayMove(arr, 0, 2);
    EXPECT_EQ(arr, (std::vector<int32_t>{2, 3, 1, 4}));
    arr = {1, 2, 3, 4};
    IntegerArrayMove(arr, 3, 1);
    EXPECT_EQ(arr, (std::vector<int32_t>{1, 4, 2, 3}));
    std::vector<bool> flags{true, false, false};
    BoolArrayMove(flags, 0, 2);
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true}));

    // Sizes move in whole steps of 1024. For 1500 and 10 the whole part is 1, and 1 + 10 = 11
    // gives 11264. Values are first brought into the range 1024 to 2097152, so 3000000 and -10
    // gives 2048 - 10 = 2038, or 2086912. From 2500 one step down is 2048, the whole step just
    // below. A step of 3 moves like a step of 1.
    struct Giga {
        int mb, step, result;
    } rows[] = {{2500, -1, 2048}, {2048, -1, 1024},       {1024, -1, 1024},       {2097152, 1, 2097152},
                {-5, 1, 2048},    {1500, 1, 2048},        {1500, 10, 11264},      {3000000, -10, 2086912},
                {1500, 3, 2048}};
    for (const Giga& r : rows) EXPECT_EQ(Get_GigaByte(r.mb, r.step), r.result) << r.mb << " " << r.step;
    QString out;
    // An empty text and a negative one are both raised to the smallest size first, and one step up
    // from there is 2048. Text that is no number throws.
    Get_GigaByteStr(QString(), 1, out);
    EXPECT_EQ(out, QStringLiteral("2048"));
    Get_GigaByteStr(QStringLiteral("-3"), 1, out);
    EXPECT_EQ(out, QStringLiteral("2048"));
    Get_GigaByteStr(QStringLiteral("3072"), -1, out);
    EXPECT_EQ(out, QStringLiteral("2048"));
    EXPECT_THROW(Get_GigaByteStr(QStringLiteral("x"), 1, out), EConvertError);
}

TEST(SysUtils, ErrorCreateObjectAndHandles) {
    try {
        Error_CreateObject(QStringLiteral("M_FileNames"), QStringLiteral("GetShortenFileName"),
                           QStringLiteral("TStringList:AList"));
        // Reached only if the call returns, which counts as a failure: the helper has to end by
        // throwing.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, s("M_FileNames -> GetShortenFileName\r\nTStringList:AListのオブジェクトを生成できませんでした。"));
    }
    EXPECT_EQ(StrToHandle(QStringLiteral("12345")), quintptr(12345));
    EXPECT_EQ(StrToHandle(QStringLiteral("")), quintptr(0));
    // Text that is not a number gives a zero handle and no exception, unlike StrToIntA.
    EXPECT_EQ(StrToHandle(QStringLiteral("zz")), quintptr(0));
    QString out;
    // The largest 64-bit value has to survive the trip to text and back, which a signed conversion
    // would not allow. It needs a 64-bit pointer size.
    HandleToStr(quintptr(18446744073709551615ull), out);
    EXPECT_EQ(out, QStringLiteral("18446744073709551615"));
    EXPECT_EQ(StrToHandle(out), quintptr(18446744073709551615ull));

    QElapsedTimer t;
    t.start();
    Delay(0);
    Delay(30);
    // Only the lower limit is checked, because a busy machine may make the wait longer.
    EXPECT_GE(t.elapsed(), 30);
    // Both checks read the real key state, so they expect that nobody is holding Shift or Control
    // during the run.
    EXPECT_FALSE(KeyDowned_Shift());
    EXPECT_FALSE(KeyDowned_Ctrl());
    const char buf[8] = {};
    const void* p = buf;
    // Both helpers count in bytes; IncPtr moves the given pointer and GetIncPtr returns a new one.
    IncPtr(p, 3);
    EXPECT_EQ(p, buf + 3);
    EXPECT_EQ(GetIncPtr(buf, 5), buf + 5);
}

TEST(StrUtils, LinesCaptionsAndCommandLines) {
    const QString text = u"ab\r\ncd\ref\ngh\0ij"_qs;
    // Positions start at 1 and the line keeps its end characters. The text from 11 stops at the
    // zero character, which is at 13 and is not included. Positions 0 and 16 lie outside the text
    // and give an empty line.
    struct Row {
        int from;
        QString line;
    } rows[] = {{1, u"ab\r\n"_qs}, {5, u"cd\r"_qs}, {8, u"ef\n"_qs}, {11, u"gh"_qs}, {14, u"ij"_qs}, {16, QString()},
                {0, QString()}};
    for (const Row& r : rows) {
        QString line;
        GetLineFromStr(text, r.from, line);
        EXPECT_EQ(line, r.line) << r.from;
    }

    const char16_t buf[] = u"one\r\ntwo\n\rthree\n\nfour";
    const char16_t* p = buf;
    QString line;
    // Here the line ends are removed. LF CR counts as one break, so nothing comes between two and
    // three, while two LFs in a row make a blank line. At the end of the buffer the pointer stays
    // on the closing zero and the line is empty.
    for (const char* expected : {"one", "two", "three", "", "four", ""}) {
        ReadLine(p, 256, false, line);
        EXPECT_EQ(line, QString::fromLatin1(expected));
    }
    EXPECT_EQ(*p, 0);
    p = buf;
    for (const char* expected : {"one", "two", "three", "four", ""}) {
        // With the flag set, blank lines are skipped. The lines come back whole although the
        // number is now 1, so it does not limit their length.
        ReadLine(p, 1, true, line);
        EXPECT_EQ(line, QString::fromLatin1(expected));
    }
    const char16_t* none = nullptr;
    ReadLine(none, 256, false, line);
    EXPECT_TRUE(line.isEmpty());

    QString r;
    GetCaption_LF_Decode(u"a|b|c", u'|', r);
    EXPECT_EQ(r, QStringLiteral("a\nb\nc"));
    EXPECT_EQ(GetCaptionLineCount(u""), 1);
    EXPECT_EQ(GetCaptionLineCount(u"a\nb"), 2);
    GetCaptionLineStr(u"first\nsecond", 5, r);
    EXPECT_EQ(r, QStringLiteral("second"));
    GetCaptionLineStr(u"first\nsecond", 0, r);
    EXPECT_EQ(r, QStringLiteral("first"));
    QFontMetrics fm{QFont()};
    EXPECT_EQ(GetCaption_Width(u"", fm), 0);
    EXPECT_EQ(GetCaption_Width(u"i\nWWWW", fm), fm.horizontalAdvance(QStringLiteral("WWWW")));
    // The height of a line is that of a capital A plus one pixel, times the number of lines. The
    // width above is that of the widest line.
    EXPECT_EQ(GetCaption_Height(u"a\nb", fm), 2 * (fm.boundingRect(QStringLiteral("A")).height() + 1));

    const char16_t cmd[] = u"  \"a b\" c \"\"  d\"e f\"g";
    QString param;
    // Quotes are removed and the blanks between them are kept. The returned pointer stands on the
    // character after the parameter, ready for the next call. The empty pair of quotes is passed
    // over, and a quoted part inside a word is joined to it, so the third call gives de fg.
    const char16_t* q = GetParamStr_S(cmd, param);
    EXPECT_EQ(param, QStringLiteral("a b"));
    EXPECT_EQ(*q, u' ');
    q = GetParamStr_S(q, param);
    EXPECT_EQ(param, QStringLiteral("c"));
    q = GetParamStr_S(q, param);
    EXPECT_EQ(param, QStringLiteral("de fg"));
    EXPECT_EQ(*q, 0);
    q = GetParamStr_S(q, param);
    EXPECT_TRUE(param.isEmpty());
}

TEST(StrUtils, CommandLineWords) {
    struct Row {
        const char16_t* line;
        QStringList words;
    } rows[] = {
        {u"\"/opt/mrza/mrza64\" \"/home/u/My Docs/メモ 1.txt\" b.txt",
         {QStringLiteral("/opt/mrza/mrza64"), QStringLiteral("/home/u/My Docs/メモ 1.txt"), QStringLiteral("b.txt")}},
        {u"mrza64\t/a/b\r\n\"\" \"\"\"c d\"", {QStringLiteral("mrza64"), QStringLiteral("/a/b"), QStringLiteral("c d")}},
        {u"mrza64 \"/tmp/open end", {QStringLiteral("mrza64"), QStringLiteral("/tmp/open end")}},
        {u"mrza64 /x/\"y z\"/w.txt", {QStringLiteral("mrza64"), QStringLiteral("/x/y z/w.txt")}},
        {u"  \"\"  ", {}},
        {u"", {}},
    };
    for (const Row& r : rows) {
        QStringList words;
        QString word;
        // An empty word marks the end. That is unambiguous because empty quoted parameters are
        // skipped and not returned. A quote that is not closed runs to the end of the line.
        for (const char16_t* p = GetParamStr_S(r.line, word); !word.isEmpty(); p = GetParamStr_S(p, word))
            words << word;
        EXPECT_EQ(words, r.words) << QStringView(r.line).toString().toStdString();
    }
}

TEST(StrUtils, StringsListsAndPointers) {
    QString t = QStringLiteral("abcdef");
    // The position starts at 1: three characters from the second, bcd, are replaced by XY.
    Replace(t, 2, 3, u"XY");
    EXPECT_EQ(t, QStringLiteral("aXYef"));
    QString r;
    GetSpace(3, r);
    EXPECT_EQ(r, QStringLiteral("   "));
    // The dots are added once the text reaches the limit, not when it exceeds it, so abc gets them
    // although nothing is cut off. They come on top of the limit, making the result six characters
    // long.
    ShortenStr(u"abc", u"...", 3, r);
    EXPECT_EQ(r, QStringLiteral("abc..."));
    ShortenStr(u"abcdef", u"...", 3, r);
    EXPECT_EQ(r, QStringLiteral("abc..."));
    ShortenStr(u"ab", u"...", 3, r);
    EXPECT_EQ(r, QStringLiteral("ab"));
    EXPECT_TRUE(IsStrSpace(s("\t 　")));
    // An empty text is not counted as blank, so callers have to test for it separately.
    EXPECT_FALSE(IsStrSpace(u""));
    EXPECT_FALSE(IsStrSpace(u" a"));
    EXPECT_TRUE(IsNumberStr(u"1,234"));
    EXPECT_FALSE(IsNumberStr(u"-1"));
    EXPECT_TRUE(Is16NumberStr(u"0x1aF"));
    EXPECT_FALSE(Is16NumberStr(u"0x"));
    EXPECT_FALSE(Is16NumberStr(u"0x1g"));
    // A full-width digit typed through an input method is not a hexadecimal digit.
    EXPECT_FALSE(Is16NumberStr(u"0x\uFF12"));
    // An Arabic-Indic digit has to be refused as well. QChar::isDigit accepts both kinds, so it is
    // not a sufficient test here.
    EXPECT_FALSE(Is16NumberStr(u"0x\u0662"));

    QStringList list{QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("d")};
    EXPECT_EQ(IndexOfStrings(u"B", &list), 1);
    EXPECT_EQ(IndexOfStrings(u"c", &list), -1);
    EXPECT_EQ(IndexOfStrings(u"b", nullptr), -1);
    QStringList sorted{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("e")};
    EXPECT_EQ(GetSortOrder(sorted, u"b", 0), 1);
    // The result is the place for inserting, and a text equal to an existing one goes after it: c
    // gives 2, not 1.
    EXPECT_EQ(GetSortOrder(sorted, u"c", 0), 2);
    EXPECT_EQ(GetSortOrder(sorted, u"z", 0), 3);
    QStringList unsorted{QStringLiteral("z"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("B"),
                         QStringLiteral("0")};
    // Sorts just the rows 1 to 3, both included; z and 0 at the ends stay put. Capitals come
    // before small letters, so the result is B, a, b.
    StringListSort(unsorted, 1, 3);
    EXPECT_EQ(unsorted, (QStringList{"z", "B", "a", "b", "0"}));
    QStringList pieces;
    // A delimiter at the end does not start another empty piece, while two in a row do make one.
    SetStringsFromDelimiterStr(pieces, u"a,,b,", u',');
    EXPECT_EQ(pieces, (QStringList{"a", "", "b"}));
    SetStringsFromDelimiterStr(pieces, u"", u',');
    // Splitting an empty text leaves the three earlier pieces in the list.
    EXPECT_EQ(pieces.size(), 3);

    const char16_t wide[] = u"ab\0c";
    EXPECT_EQ(PCharLen(wide), 2);
    EXPECT_EQ(PCharLen(static_cast<const char16_t*>(nullptr)), 0);
    EXPECT_EQ(PCharLen("abc"), 3);
    EXPECT_TRUE(CheckPChar(wide));
    EXPECT_FALSE(CheckPChar(static_cast<const char*>(nullptr)));
    // The given length counts, not the first zero character, so all four units arrive. PCharLen
    // stops at 2 on the same text.
    GetStringFromPChar(wide, r, 4);
    EXPECT_EQ(r, u"ab\0c"_qs);
    QByteArray bytes;
    GetStringFromPChar("a\0b", bytes, 3);
    EXPECT_EQ(bytes, QByteArray("a\0b", 3));
    // A null pointer gives an empty result even with a length of 3, and the bytes from the call
    // before are gone.
    GetStringFromPChar(static_cast<const char*>(nullptr), bytes, 3);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(StrUtils, ByteOrderMarkCharactersStayInLines) {
    // A line or a counted string that begins, holds or ends with U+FEFF or U+FFFE keeps it as it is.
    for (const char16_t mark : {char16_t(0xFEFF), char16_t(0xFFFE)}) {
        // The mark stands at the start of the first line, inside the second and at the end of the
        // third.
        const std::u16string text = std::u16string(1, mark) + u"a\r\nb" + mark + u"c\n" + u"d" + mark;
        const char16_t* p = text.c_str();
        QString line;
        for (const std::u16string& expected :
             {std::u16string(1, mark) + u"a", u"b" + std::u16string(1, mark) + u"c",
              u"d" + std::u16string(1, mark)}) {
            ReadLine(p, 256, false, line);
            // The expected text is built through a QStringView, which copies the units as they
            // are. QString::fromUtf16 would take a mark at the start as a sign of the byte order
            // and drop it.
            EXPECT_EQ(line, QStringView(expected).toString()) << int(mark);
        }
        QString r;
        GetStringFromPChar(text.c_str(), r, 2);
        EXPECT_EQ(r, QStringView(text).left(2).toString()) << int(mark);
        // Offset 4 is just past the first line break, so these two units are b and the mark.
        GetStringFromPChar(text.c_str() + 4, r, 2);
        EXPECT_EQ(r, QStringView(text).mid(4, 2).toString()) << int(mark);
    }
}

TEST(StrUtils, ComparisonWithWindowsFlags) {
    struct Row {
        const char* a;
        const char* b;
        uint32_t flags;
        int result;
    } rows[] = {
        {"abc", "abc", 0, 0},
        {"abc", "abd", 0, -1},
        {"abc", "ABC", 0, -1},
        {"abc", "ABC", NORM_IGNORECASE, 0},
        {"ＡＢＣ", "ABC", NORM_IGNOREWIDTH, 0},
        {"ＡＢＣ", "abc", NORM_IGNOREWIDTH | NORM_IGNORECASE, 0},
        {"ｶﾞｷﾞ", "ガギ", NORM_IGNOREWIDTH, 0},
        {"がぎ", "ガギ", NORM_IGNOREKANATYPE, 0},
        {"がぎ", "ｶﾞｷﾞ", NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH, 0},
        {"がぎ", "ガギ", 0, 2},
        {"a-b c", "abc", NORM_IGNORESYMBOLS, 0},
        {"café", "cafe", NORM_IGNORENONSPACE, 0},
        {"café", "cafe", 0, 2},
        {"あ", "い", 0, -1},
    };
    for (const Row& r : rows) {
        // Texts of different length can be equal: with the width ignored, a half-width kana and
        // its separate voicing mark match one full-width character.
        const int got = CompStrW(s(r.a), s(r.b), r.flags, LOCALE_JAPANESE);
        if (r.result == 2)  // different; the order is the collation's
            EXPECT_NE(got, 0) << r.a << " " << r.b;
        else
            EXPECT_EQ(got, r.result) << r.a << " " << r.b;
    }
    // The variant for byte strings has to follow the same flags: the first pair is ordered, and
    // the second is equal once the kana type is ignored.
    EXPECT_EQ(CompStrA(QByteArray("\x82\xA0"), QByteArray("\x82\xA2"), 0, LOCALE_JAPANESE), -1);
    EXPECT_EQ(CompStrA(QByteArray("\x82\xA0"), QByteArray("\x83\x41"), NORM_IGNOREKANATYPE, LOCALE_JAPANESE), 0);
}

// Without SORT_STRINGSORT hyphens and apostrophes are passed over (a word sort) and only part texts
// that are equal without them; with it they are symbols, before digits and letters.
TEST(StrUtils, StringSortTreatsHyphenAndApostropheAsSymbols) {
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    // In the first row the word sort compares ab with ac and gives -1, while the string sort
    // compares b with the hyphen, which comes first, and gives 1. For it's and its the letters are
    // equal, so the word sort puts the text with the apostrophe last.
    struct Row {
        const char* a;
        const char* b;
        int word, string;
    } rows[] = {
        {"ab", "a-c", -1, 1},
        {"a-c", "ab", 1, -1},
        {"it's", "its", 1, -1},
        {"co-op", "coop", 1, -1},
        {"co-op", "co-op", 0, 0},
        {"a-z", "a'z", 2, 2},
        {"-9", "1", 1, -1},
        {"b", "a-b", 1, 1},
        {"A-b", "ab", 1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.a) + " / " + r.b);
        const int word = CompStrW(s(r.a), s(r.b), 0, LOCALE_JAPANESE);
        const int string = CompStrW(s(r.a), s(r.b), SORT_STRINGSORT, LOCALE_JAPANESE);
        if (r.word == 2) EXPECT_NE(word, 0); else EXPECT_EQ(word, r.word);
        if (r.string == 2) EXPECT_NE(string, 0); else EXPECT_EQ(string, r.string);
        // Both orders are antisymmetric.
        EXPECT_EQ(CompStrW(s(r.b), s(r.a), 0, LOCALE_JAPANESE), -word);
        EXPECT_EQ(CompStrW(s(r.b), s(r.a), SORT_STRINGSORT, LOCALE_JAPANESE), -string);
    }
    // The two locale choices are one collation here.
    EXPECT_EQ(CompStrW(s("ab"), s("a-c"), 0, 0x800), CompStrW(s("ab"), s("a-c"), 0, 0x400));
    // Ignoring case still holds in the word sort.
    EXPECT_EQ(CompStrW(s("A-B"), s("a-b"), NORM_IGNORECASE, LOCALE_JAPANESE), 0);
}
