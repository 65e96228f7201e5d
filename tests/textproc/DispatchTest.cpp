/*
 * Checks how a numeric sort code selects the comparison of two keys, and how the text of a line
 * becomes a key. Text keys go to Get_DoChange and Get_DoDelete as they are; for the binary codes
 * GetBinaryDataPtr first turns the text into a number of the size GetDataSizeFrom reports, and the
 * keys are then compared as values. A flag byte beside each key says whether the line or its field
 * is empty, which field mode uses for the order. Formats, random generator and line end come from
 * the shared TextProcessingDatas, which the fixture clears after each test. The remaining tests
 * cover part ranges and the codes a job derives from the dialog.
 */
#include "M_TextProcessings.h"
#include "mtrandom.h"

#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_DateTimes.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// The settings live in one shared object, so a format table or generator left behind would change
// later tests. The random seed is not put back; a test that needs one sets it.
struct DispatchFixture : ::testing::Test {
    void TearDown() override {
        TTextProcessingDatas& D = TextProcessingDatas();
        D.TP_CompareFormatList.clear();
        D.TP_CompareFormatMinusStr.clear();
        D.TP_AddLineEndStr.clear();
        D.TP_RandomMethod = 0;
        D.MTObj.reset();
        D.SFMTObj.reset();
    }
};

QByteArray Sjis(const QString& S) {
    QByteArray B;
    ToSJis(S, B);
    return B;
}

// T has to be the type the code's key holds, such as int32_t for 106. The bytes are copied out
// because the pointer is untyped. EXPECT_NE does not end the function, so the copy is guarded and
// a missing key gives zero.
template <class T> T ValueOf(uint8_t Code, const QString& Text) {
    QByteArray S = Sjis(Text);
    const void* P = GetBinaryDataPtr(Code, S);
    EXPECT_NE(P, nullptr) << Text.toStdString();
    T V{};
    if (P) std::memcpy(&V, P, sizeof(T));
    return V;
}

// Units go from the largest to the smallest: the name, how many make one of the unit before it,
// and its worth in the smallest unit. An hour is worth 60 × 60 = 3600, a minute 60, a second 1.
void SetHourMinuteSecond() {
    TextProcessingDatas().TP_CompareFormatList = {{Sjis(QStringLiteral("時間")), 1, 3600},
                                                  {Sjis(QStringLiteral("分")), 60, 60},
                                                  {Sjis(QStringLiteral("秒")), 60, 1}};
}
} // namespace

using Dispatch = DispatchFixture;

TEST_F(Dispatch, TextKeysAndDirections) {
    // True means that the two keys have to change places. With both leading flags set, b before a
    // is out of order; clearing either one of them turns the direction round.
    EXPECT_TRUE(Get_DoChange_PC(true, true, false, 4, "b", "a", ccShift_JIS, 0));
    EXPECT_FALSE(Get_DoChange_PC(true, false, false, 4, "b", "a", ccShift_JIS, 0));
    EXPECT_TRUE(Get_DoChange_PC(false, true, false, 4, "a", "b", ccShift_JIS, 0));
    EXPECT_TRUE(Get_DoChange_PWC(true, true, false, 20, u"a10", u"a9", 0));
    struct Equal {
        uint8_t Code;
        const char *A, *B;
        bool Same;
    };
    // Code 20 compares the numbers in the text, 22 the numeric value, so 1.0 equals 1. Codes 50
    // and 52 compare lengths, and 52 counts a double-byte character as two: it is as long as "ab"
    // but not as "a".
    const Equal Cases[] = {
        {0, "abc", "ABC", false},     {2, "abc", "ABC", true},      {6, "abc", "ABC", true},
        {20, "a1", "b1", true},       {22, "1.0", "1", true},       {50, "ab", "xy", true},
        {52, "\x82\xA0", "ab", true}, {52, "\x82\xA0", "a", false}, {10, "abc", "abc", true}};
    for (const Equal& C : Cases)
        EXPECT_EQ(Get_DoDelete_PC(C.Code, C.A, C.B, ccShift_JIS, 0), C.Same) << int(C.Code);
    // Kind 4 with "ignore case" (NORM_IGNORECASE) through the foundation's comparison.
    EXPECT_TRUE(Get_DoDelete_PC(10, "abc", "ABC", ccShift_JIS, 0x1));
    EXPECT_TRUE(Get_DoDelete_PWC(10, u"abc", u"ABC", 0x1));
    // Code 2 ignores case by itself and needs no option, unlike code 10 above.
    EXPECT_TRUE(Get_DoDelete_PWC(2, u"abc", u"ABC", 0));
}

TEST_F(Dispatch, EmptyKeysInFieldModeOrderByTheirKind) {
    // Records: the flag byte, then the key. An empty line (kind 1) and a line without the field (kind 2).
    const char EmptyLine[] = {0, 0};
    // The key pointer passed on is the array plus one, as the comparison finds the flags just
    // before the key. A key without a flag in front of it must not be used in field mode.
    const char NoField[] = {char(TTP_LineInfos{tpliLine}.ToRaw()), 0};
    EXPECT_FALSE(Get_DoChange_PC(true, true, true, 4, EmptyLine + 1, NoField + 1, ccShift_JIS, 0));
    EXPECT_TRUE(Get_DoChange_PC(true, true, true, 4, NoField + 1, EmptyLine + 1, ccShift_JIS, 0));
    // Outside field mode the flags are not consulted: both keys are empty and therefore equal.
    EXPECT_FALSE(Get_DoChange_PC(true, true, false, 4, NoField + 1, EmptyLine + 1, ccShift_JIS, 0));
    // In the wide form the flags take a whole 16-bit unit in front of the key.
    const char16_t WEmpty[] = {0, 0}, WNoField[] = {char16_t(TTP_LineInfos{tpliLine}.ToRaw()), 0};
    EXPECT_TRUE(Get_DoChange_PWC(true, true, true, 4, WNoField + 1, WEmpty + 1, 0));
}

TEST_F(Dispatch, FlagBytes) {
    struct Flags {
        bool IsField;
        int32_t LineLen, FieldLen, FieldEnd, Kind;
    };
    // Kind 1 is an empty line, 2 a line without the field, 3 a field that is there but empty, 4 a
    // field with text. The last case has field lengths but is no field job, so they are ignored
    // and the kind is 2.
    const Flags Cases[] = {
        {true, 0, 0, 0, 1}, {true, 3, 0, 0, 2}, {true, 3, 0, 2, 3}, {true, 3, 1, 2, 4}, {false, 3, 1, 2, 2}};
    for (const Flags& C : Cases) {
        // The flags start with a line-end flag to show that the call replaces what was there.
        TTP_LineInfos F{tpliCRLF};
        Set_TP_LineInfo(F, C.IsField, C.LineLen, C.FieldLen, C.FieldEnd);
        EXPECT_FALSE(F.Contains(tpliCRLF));
        EXPECT_EQ(GetFieldEmptyTypeFrom(F), C.Kind);
    }
}

TEST_F(Dispatch, BinaryKeySizes) {
    // The odd code of a pair is the descending order and has the same key size. Codes outside the
    // binary range give 0.
    const std::pair<int, int> Sizes[] = {{100, 8}, {101, 8}, {102, 8},  {104, 4},  {106, 4},
                                         {108, 8}, {110, 8}, {112, 10}, {113, 10}, {114, 4},
                                         {116, 8}, {118, 8}, {99, 0},   {120, 0},  {0, 0}};
    // The tests link the 32-bit identity: the second real key is an extended real.
    for (auto [Code, Size] : Sizes)
        EXPECT_EQ(GetDataSizeFrom(uint8_t(Code)), Size) << Code;
}

TEST_F(Dispatch, BinaryKeysPerLetter) {
    // Code 100 keeps four decimals in an integer: 1234.5 × 10000 = 12345000. Full-width digits,
    // comma and point read like the ASCII ones.
    EXPECT_EQ(ValueOf<int64_t>(100, QStringLiteral("１，２３４．５")), 12345000);
    EXPECT_EQ(ValueOf<int64_t>(100, QStringLiteral("1234.5")), 12345000);
    // The quotes are removed first. -0.00005 × 10000 is -0.5, which becomes -1 and not 0.
    EXPECT_EQ(ValueOf<int64_t>(100, QStringLiteral("\"-0.00005\"")), -1);
    EXPECT_EQ(ValueOf<double>(102, QStringLiteral("2024/01/02")), StrToDateTimeUse(u"2024/01/02"));
    EXPECT_EQ(ValueOf<double>(102, QStringLiteral("x")), -4026531839.0);
    EXPECT_EQ(ValueOf<uint32_t>(104, QStringLiteral("-1")), 0xFFFFFFFFu);
    EXPECT_EQ(ValueOf<uint32_t>(104, QStringLiteral("1-2")), 0u);
    // Too large for 32 bits, so the key takes this fixed value instead of a truncated number.
    EXPECT_EQ(ValueOf<int32_t>(106, QStringLiteral("99999999999")), -61439);
    EXPECT_EQ(ValueOf<int32_t>(106, QStringLiteral("値-5")), -5);
    EXPECT_EQ(ValueOf<int64_t>(108, QStringLiteral("12a34")), 1234);
    EXPECT_EQ(ValueOf<double>(110, QStringLiteral("1.5e2")), 150.0);
    EXPECT_EQ(ValueOf<double>(110, QStringLiteral("x")), -4026531839.0);
    EXPECT_EQ(ValueOf<long double>(112, QStringLiteral("2.5")), 2.5L);
    EXPECT_EQ(ValueOf<int32_t>(114, QStringLiteral("0xFF")), 255);
    EXPECT_EQ(ValueOf<int32_t>(114, QStringLiteral("ff")), 255);
    EXPECT_EQ(ValueOf<int32_t>(114, QStringLiteral("-1A")), -26);
    EXPECT_EQ(ValueOf<int32_t>(114, QStringLiteral("A0")), 160);
    // Nine hexadecimal digits do not fit in 32 bits and give 0.
    EXPECT_EQ(ValueOf<int32_t>(114, QStringLiteral("123456789")), 0);
    EXPECT_EQ(ValueOf<uint64_t>(116, QStringLiteral("-1")), ~uint64_t(0));
    QByteArray S;
    // A null pointer means that the line has no key: empty text, an empty pair of quotes, or no
    // usable digit. The date and real codes differ, as "x" gave them a very low value above.
    EXPECT_EQ(GetBinaryDataPtr(100, S), nullptr);
    S = "\"\"";
    EXPECT_EQ(GetBinaryDataPtr(108, S), nullptr);
    S = "abc";
    EXPECT_EQ(GetBinaryDataPtr(100, S), nullptr);
    S = "xyz";
    EXPECT_EQ(GetBinaryDataPtr(114, S), nullptr);
    SetHourMinuteSecond();
    EXPECT_EQ(ValueOf<int64_t>(118, QStringLiteral("１時間３０分")), 5400);
}

TEST_F(Dispatch, BinaryRecordsOrder) {
    // Records: a 4-byte key, then the flag byte.
    auto Record = [](int32_t V, TTP_LineInfos F) {
        QByteArray R(5, '\0');
        std::memcpy(R.data(), &V, 4);
        R[4] = char(F.ToRaw());
        return R;
    };
    const QByteArray A = Record(-5, {tpliLine, tpliField, tpliFieldExists}),
                     B = Record(3, {tpliLine, tpliField, tpliFieldExists});
    const QByteArray Empty = Record(0, {tpliLine, tpliFieldExists});
    EXPECT_FALSE(Get_DoChange_BinaryData(true, true, true, 106, 4, A.constData(), B.constData()));
    // Read as unsigned, -5 is 4294967291 and comes after 3, so the same two records now have to
    // change places.
    EXPECT_TRUE(Get_DoChange_BinaryData(true, true, true, 104, 4, A.constData(), B.constData())); // unsigned
    EXPECT_TRUE(Get_DoChange_BinaryData(true, true, true, 106, 4, B.constData(), Empty.constData()));
    EXPECT_TRUE(Get_DoDelete(106, A.constData(), A.constData()));
    // The two zeros differ in their sign bit but are equal as numbers, so equality must not be
    // decided by comparing bytes.
    const double Z = 0.0, NZ = -0.0;
    EXPECT_TRUE(Get_DoDelete(110, &Z, &NZ));
}

TEST_F(Dispatch, FormattedIntegers) {
    SetHourMinuteSecond();
    TextProcessingDatas().TP_CompareFormatMinusStr = Sjis(QStringLiteral("マイナス"));
    struct Case {
        QString Text;
        int64_t Value;
    };
    // A number without a unit takes the first one: 90 × 3600 = 324000. A larger unit after a
    // smaller one is left out, so 2分 1時間 is 120, and so is a number with an unknown unit: 1日2時間 is
    // 7200.
    const Case Cases[] = {
        {QStringLiteral("1時間30分"), 5400},       {QStringLiteral("90"), 324000},
        {QStringLiteral("2分 1時間"), 120},        {QStringLiteral("1時間 30 分 5秒"), 5405},
        {QStringLiteral("-1時間"), -3600},         {QStringLiteral("マイナス 1時間"), -3600},
        {QStringLiteral("1時間マイナス2分"), 120}, {QStringLiteral("1日2時間"), 7200},
        {QStringLiteral("+1,000秒"), 1000},        {QStringLiteral(""), 0}};
    for (const Case& C : Cases)
        EXPECT_EQ(GetInt64FromFormatStr(Sjis(C.Text)), C.Value) << C.Text.toStdString();
    // Runs of any length; a number beyond 64 bits is a conversion error.
    EXPECT_EQ(GetInt64FromFormatStr(QByteArray(300, 'x') + "5"), 5 * 3600);
    EXPECT_EQ(GetInt64FromFormatStr(QByteArray(200, '0') + "7"), 7 * 3600);
    EXPECT_THROW(GetInt64FromFormatStr("99999999999999999999秒"), EConvertError);
}

TEST_F(Dispatch, RandomRuns) {
    TTextProcessingDatas& D = TextProcessingDatas();
    for (uint8_t Method : {0, 1, 2}) {
        D.TP_RandomMethod = Method;
        D.TP_RandomSeed = 5489;
        Random_Begin();
        // GetRandomInt includes its argument, so the range 0 to 0 leaves nothing but 0.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(GetRandomInt(0), 0);
        std::vector<int32_t> First;
        Random_Begin();
        for (int i = 0; i < 50; ++i)
            First.push_back(GetRandomInt(9));
        // Random_Begin starts again from the seed, so the 50 numbers must repeat.
        Random_Begin();
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(GetRandomInt(9), First[size_t(i)]);
        Random_End();
    }
    D.TP_RandomMethod = 1;
    Random_Begin();
    TMTRnd Reference(5489u);
    // The bound is inclusive here and a count there, hence 99 against 100.
    EXPECT_EQ(GetRandomInt(99), Reference.Rand_Range(100));
    Random_End();
    EXPECT_EQ(GetRandomInt(99), 1); // no generator object
    // The run-time generator: x := x × 134,775,813 + 1, the upper half of x × n.
    D.TP_RandomMethod = 0;
    D.TP_RandomSeed = 1;
    Random_Begin();
    const uint32_t X = 1u * 134775813u + 1u;
    // X is 134775814; times 1000 and divided by 2^32 that gives 31.
    EXPECT_EQ(GetRandomInt(999), int32_t((uint64_t(X) * 1000u) >> 32));
}

TEST_F(Dispatch, LineEndsAndPartRanges) {
    EXPECT_EQ(GetLineEndCodeStr(ccEUC_JP), QStringLiteral("\n"));
    EXPECT_EQ(GetLineEndCodeStr(ccUTF16BE_BOM), QStringLiteral("\r"));
    EXPECT_EQ(GetLineEndCodeStr(ccUTF8), QStringLiteral("\r\n"));
    TextProcessingDatas().TP_AddLineEndStr = QStringLiteral("\n");
    EXPECT_EQ(GetLineEndCodeStr(ccShift_JIS), QStringLiteral("\n"));
    struct Range {
        const char* Text;
        int32_t First, Last;
    };
    // -10 for both ends means no usable range, and a last part of -1 means up to the end. The
    // first hyphen splits the text and other characters drop out of each half, so 3-5-7 gives 3
    // and 57. A reversed range is returned as it stands.
    const Range Cases[] = {{"3-5", 3, 5},
                           {"-5", 1, 5},
                           {"3-", 3, -1},
                           {"7", 7, 7},
                           {"0-9", 0, 0},
                           {"abc", -10, -10},
                           {"", -10, -10},
                           {"x3y-z5", 3, 5},
                           {"9-3", 9, 3},
                           {"3-5-7", 3, 57},
                           {"99999999999-3", -10, -10},
                           {"3-99999999999", -10, -10},
                           {"99999999999", -10, -10}};
    for (const Range& C : Cases) {
        int32_t First = 0, Last = 0;
        SetDivideProcessNoRange(QString::fromLatin1(C.Text), First, Last);
        EXPECT_EQ(First, C.First) << C.Text;
        EXPECT_EQ(Last, C.Last) << C.Text;
    }
}

namespace {
// The sort code and the line end of a job as the driver derives them from the dialog.
TEST(JobCodes, SortCodeByTypeOrderAndCompare) {
    struct Case {
        uint8_t Type;
        int32_t Sort;
        TCompareStrType Kind;
        uint8_t Expected;
    };
    // Types 2 and 5 sort: descending adds one to the even code, so 22 becomes 23, and the third
    // order gives 255 whatever is compared.
    const Case cases[] = {
        {2, 0, cftCode, 0},
        {2, 1, cftCode, 1},
        {5, 1, cftNumber, 23},
        {2, 2, cftNumber, 255},
        {5, 2, cftChar, 255},
        {2, 1, cftFrmInt64, 119},
        // Delete and mark compare ascending whatever the order shows.
        {0, 1, cftChar, 4},
        {3, 2, cftIChar, 6},
        // The options stay with delete and mark of every kind: the keys are read decoded.
        {0, 0, cftChar_Opt, 10},
        {1, 1, cftChar_Opt, 10},
        {3, 0, cftChar_Opt, 10},
        {4, 0, cftChar_Opt, 10},
        {0, 0, cftOrder, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JobSortCode(c.Type, c.Sort, c.Kind), c.Expected)
            << int(c.Type) << " " << c.Sort << " " << int(c.Kind);
}

TEST(JobCodes, LineEndByTheDialogsEncoding) {
    // Without a definite text encoding (none, automatic, binary) there is no line end to write, so
    // the result is empty.
    const std::pair<TCharacterCodeType, QByteArray> cases[] = {
        {ccNone, ""},          {ccAuto, ""},        {ccShift_JIS, "\r\n"},   {ccJIS, "\r\n"},
        {ccEUC_JP, "\n"},      {ccUTF16LE, "\r\n"}, {ccUTF16LE_BOM, "\r\n"}, {ccUTF16BE, "\r"},
        {ccUTF16BE_BOM, "\r"}, {ccUTF8, "\r\n"},    {ccUTF8_BOM, "\r\n"},    {ccUTF7, "\r\n"},
        {ccBinary, ""},
    };
    for (const auto& [code, end] : cases)
        EXPECT_EQ(JobLineEnd(code), end) << int(code);
}
} // namespace
