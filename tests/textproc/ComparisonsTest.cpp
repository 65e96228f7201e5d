/*
 * Checks the comparison functions for text lines against fixed pairs, where the result is -1, 0 or
 * 1. Most orders exist for byte strings and again for UTF-16, and the tests hold the two to the
 * same answers where they share cases. The length and escape tests cover what a comparison by line
 * length counts in each encoding. The functions are called directly with literals, so no state
 * passes from one test to the next.
 */
#include "M_TextProcessings.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Copies the units into a string of its own, so the pointer from c_str() stays valid after the
// QString is gone. A character beyond U+FFFF counts as two units.
std::u16string Wide(const QString& S) {
    return std::u16string(reinterpret_cast<const char16_t*>(S.utf16()), S.size());
}

struct Case {
    const char* A;
    const char* B;
    int32_t Expected;
};
} // namespace

TEST(Comparisons, CharacterOrderOfCodePage932) {
    // The first pair would come out the other way by plain bytes, as 0xB1 is above 0x82.
    const Case Cases[] = {
        {"\xB1", "\x82\xA0", -1},     // half-width katakana before any double-byte character
        {"\x82\xA0", "\x82\xA1", -1}, // one lead byte: the trail bytes decide
        {"\x82\xA0", "\x82\xA0", 0},  {"abc", "abcd", -1}, {"b", "a", 1}, {"", "", 0},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(CompCharA(C.A, C.B), C.Expected) << C.A << " / " << C.B;
        // The swapped pair must give the opposite sign; a sort needs an order that agrees with
        // itself in both directions.
        EXPECT_EQ(CompCharA(C.B, C.A), -C.Expected) << C.B << " / " << C.A;
    }
    EXPECT_EQ(CompICharA("abc", "ABC"), 0);
    EXPECT_EQ(CompICharA("abc", "ABD"), -1);
    // 0x61 and 0x41 are the codes of a and A, but here they are second bytes of a double-byte
    // character and must not be folded.
    EXPECT_EQ(CompICharA("\x82\x61", "\x82\x41"), 1); // trail bytes keep their case
    EXPECT_EQ(CompCharA("abc", "ABC"), 1);
}

TEST(Comparisons, Utf16UnitOrder) {
    // U+1F600 is D83D DE00 in UTF-16. By its first unit it would sort before FFFD, but it is
    // expected after it, as by code point.
    const std::u16string Smile = Wide(QStringLiteral("\U0001F600")),
                         Replacement = Wide(QStringLiteral("\uFFFD"));
    EXPECT_EQ(CompCharW(Smile.c_str(), Replacement.c_str()), 1);
    EXPECT_EQ(CompCharW(Replacement.c_str(), Smile.c_str()), -1);
    const std::u16string A = Wide(QStringLiteral("\U0001F600")), B = Wide(QStringLiteral("\U0001F601"));
    EXPECT_EQ(CompCharW(A.c_str(), B.c_str()), -1);
    EXPECT_EQ(CompICharW(u"Abc", u"aBC"), 0);
    EXPECT_EQ(CompICharW(u"abc", u"ABD"), -1);
    EXPECT_EQ(CompCharW(u"ab", u"abc"), -1);
}

TEST(Comparisons, NaturalNumberOrder) {
    // Numbers decide and the text around them does not: "a" equals "b", and "x3y" equals "3".
    // Commas are skipped, and "a0" equals "a", which has no number.
    const Case Cases[] = {
        {"a10", "a9", 1},     {"a", "b", 0},        {"", "a", -1},       {"", "", 0},
        {"v2.10", "v2.9", 1}, {"1,000", "1000", 0}, {"x3y", "3", 0},     {"007", "7", 0},
        {"a0", "a", 0},       {"1-2", "1-3", -1},   {"10 5", "10 4", 1},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(CompareOrder(C.A, C.B), C.Expected) << C.A << " / " << C.B;
        const std::u16string A = Wide(QString::fromLatin1(C.A)), B = Wide(QString::fromLatin1(C.B));
        EXPECT_EQ(CompareOrderW(A.c_str(), B.c_str()), C.Expected) << C.A << " / " << C.B;
    }
    // A number of more than 128 digits ends at the 128th; the rest is the next number.
    const std::string Long = std::string(128, '9') + "1", Other = std::string(128, '9') + "2";
    EXPECT_EQ(CompareOrder(Long.c_str(), Other.c_str()), -1);
    // GetNumStrFrom moves P past the digits it took, so P is left at the "1" that starts the next
    // number.
    const char* P = Long.c_str();
    int32_t Len = 0;
    EXPECT_EQ(GetNumStrFrom(P, Len), QByteArray(128, '9'));
    EXPECT_EQ(Len, 128);
    EXPECT_STREQ(P, "1");
}

TEST(Comparisons, NumericValues) {
    EXPECT_EQ(CompareNumericalValue("1,234.5", "1234.5", ccShift_JIS), 0);
    EXPECT_EQ(CompareNumericalValue("abc", "-99999", ccShift_JIS), -1);
    EXPECT_EQ(CompareNumericalValue(" 2 ", "+10", ccShift_JIS), -1);
    EXPECT_EQ(CompareNumericalValue("1e3", "999", ccShift_JIS), 1);
    EXPECT_EQ(CompareNumericalValue("\x1b(B12", "\x1b(B9", ccJIS), 1);
    EXPECT_EQ(CompareNumericalValueW(u"1,234.5", u"1234.5"), 0);
    EXPECT_EQ(CompareNumericalValueW(u"-0.5", u"x"), 1);
    // What cannot be read as a number gets this very low value and so sorts before ordinary
    // numbers such as -99999. A comma is refused here, while the comparisons above accept it.
    EXPECT_EQ(NumericalValueOf("inf"), -1030792151039.0L);
    EXPECT_EQ(NumericalValueOf("1,5"), -1030792151039.0L);
}

TEST(Comparisons, LengthsByEncoding) {
    EXPECT_EQ(GetLineLength_Shift_JIS("\x82\xA0\x82\xA2", 2), 4);
    EXPECT_EQ(GetLineLength_Shift_JIS("abc", 2), 3);
    EXPECT_EQ(CompareLineLength("\x82\xA0\x82\xA2", "abc", 2, ccShift_JIS), 1);
    EXPECT_EQ(CompareLineLength("\x82\xA0\x82\xA2", "abc", 1, ccShift_JIS), -1);
    // The terms are a double-byte character, a half-width one after 8E, a three-byte one after 8F,
    // and x; the stray 0x80 adds nothing.
    EXPECT_EQ(GetLineLength_EUC_JP("\xA4\xA2\x8E\xB1\x8F\xB0\xA1x\x80", 2), 2 + 1 + 2 + 1);
    EXPECT_EQ(GetLineLength_JIS("\x1b$B\x30\x22\x24\x2c\x1b(Bab", 2), 2 + 2 + 2);
    EXPECT_EQ(GetLineLength_JIS("a\x1b$Zb", 1), 1); // an unknown escape ends the count
    EXPECT_EQ(GetLineLength_UTF8("\xE3\x81\x82"
                                 "a\xF0\x9F\x98\x80",
                                 2),
              2 + 1 + 2);
    // UTF-16 lines are counted in units, whatever width is passed: one for the kana, two for the
    // surrogate pair.
    EXPECT_EQ(GetLineLength_UTF16LE(Wide(QStringLiteral("あ\U0001F600")).c_str(), 2), 1 + 2);
    EXPECT_EQ(CompareLineLength("a", "abc", 1, ccUTF7), 0);
    EXPECT_EQ(CompareLineLengthW(u"ab", u"a", 1), 1);
}

TEST(Comparisons, JisEscapeKinds) {
    struct Esc {
        const char* Seq;
        int32_t Type;
        int32_t LastExamined; // offset of the byte P is left at
    };
    const Esc Cases[] = {{"\x1b$B", 2, 2},       {"\x1b$@", 2, 2},  {"\x1b$(D", 2, 3}, {"\x1b$(Q", 2, 3},
                         {"\x1b&@\x1b$B", 2, 5}, {"\x1b(B", 1, 2},  {"\x1b(I", 1, 2},  {"\x1b(J", 1, 2},
                         {"\x1b(H", 0, 2},       {"\x1b$Z", 10, 2}, {"\x1bK", 10, 1}};
    for (const Esc& C : Cases) {
        const char* P = C.Seq;
        // P is passed by reference and left on the last byte examined, not behind it.
        EXPECT_EQ(GetCodeType_JIS(P), C.Type) << C.Seq + 1;
        EXPECT_EQ(P - C.Seq, C.LastExamined) << C.Seq + 1;
    }
}
