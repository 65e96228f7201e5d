/*
 * Pins the character tables and text-reading functions of the pattern engine to literal expected
 * values: folding, width and kana conversion, properties, class tests and comparisons. The tests
 * share no state. Within a walk, GetREChar returns a code point and the number of UTF-16 units to
 * advance, while a TUnicodeMultiChar keeps the rest of a folding for the next call. That buffer
 * therefore has to live as long as the walk, and an unrelated read needs a fresh one.
 */
#include "UnicodeProp.h"

#include <gtest/gtest.h>

namespace {

// Reads the whole of s with GetREChar under options; returns the code points and the lengths.
std::vector<std::pair<UCChar, int>> ReadAll(QStringView s, TRECompareOptions options) {
    std::vector<std::pair<UCChar, int>> out;
    const char16_t* p = s.utf16();
    const char16_t* e = p + s.size();
    TUnicodeMultiChar buf;
    // Code points still waiting in buf keep the loop going even when p has reached e.
    while (p < e || buf.Count > 0) {
        int len = 0;
        const UCChar c = GetREChar(p, len, options, buf, e);
        out.push_back({c, len});
        // A len of 0 means that more of the same character's folding is to come, so p stays where
        // it is; over "ßa" it moves by 0, 1 and 1.
        p += len;
    }
    return out;
}

TEST(UnicodePropTest, CaseFoldingEdgeCases) {
    struct Case {
        UCChar Code;
        std::vector<UCChar> Fold;
    } cases[] = {
        {0x00DF, {'s', 's'}},      // sharp s
        {0x0130, {'i'}},           // dotted capital I folds to plain i alone
        {0x212A, {'k'}},           // Kelvin sign
        {'I', {'i'}},              // ASCII letters are in the table too
        {0x1E9E, {'s', 's'}},      // capital sharp s
        {0xFB03, {'f', 'f', 'i'}}, // ffi ligature: three code points
        {0x10400, {0x10428}},      // Deseret, outside the BMP
        {0x3042, {0x3042}},        // no folding
    };
    for (const Case& c : cases) {
        TUnicodeMultiChar buf;
        GetUnicodeFoldCase(c.Code, buf);
        // Only the first Count entries of Chars belong to the result. A character without a
        // folding gives itself with a count of 1, as 0x3042 shows, not an empty buffer.
        std::vector<UCChar> got(buf.Chars, buf.Chars + buf.Count);
        EXPECT_EQ(got, c.Fold) << std::hex << uint32_t(c.Code);
    }
    // With false the folding may lengthen the text: the 10 characters here become 11, because ß
    // turns into ss.
    EXPECT_EQ(ToFoldCase(u"Straße İ K", false), QStringView(u"strasse i k"));
    // With true only ASCII letters are folded, so S changes while ß and the length of 6 stay.
    EXPECT_EQ(ToFoldCase(u"Straße", true), QStringView(u"straße"));
}

TEST(UnicodePropTest, GetRECharPendingFoldingAndWidth) {
    // The pointer moves past "ß" only with its second "s".
    auto r = ReadAll(u"ßa", {coIgnoreCase});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], (std::pair<UCChar, int>{'s', 0}));
    EXPECT_EQ(r[1], (std::pair<UCChar, int>{'s', 1}));
    EXPECT_EQ(r[2], (std::pair<UCChar, int>{'a', 1}));

    // Each row is a single read. Ignoring width maps towards the full-width form, so a half-width
    // A gives 0xFF21, and 0xFF41 once case is ignored too; the backslash stays 0x5C. Len counts
    // UTF-16 units, hence 2 both for a kana joined with its mark and for a surrogate pair.
    struct Case {
        QStringView Text;
        TRECompareOptions Options;
        UCChar Code;
        int Len;
    } cases[] = {
        {u"ｶﾞ", {coIgnoreWidth}, 0x30AC, 2}, // voiced pair reads as one character
        {u"ｱﾞ", {coIgnoreWidth}, 0x30A2, 2}, // mark absorbed without a voiced form
        {u"ﾊﾟ", {coIgnoreWidth}, 0x30D1, 2}, // semi-voiced
        {u"ｶ", {coIgnoreWidth}, 0x30AB, 1},
        {u"A", {coIgnoreWidth}, 0xFF21, 1},
        {u" ", {coIgnoreWidth}, 0x3000, 1},
        {u"\\", {coIgnoreWidth}, 0x5C, 1},
        {u"A", {coIgnoreWidth, coIgnoreCase}, 0xFF41, 1},
        {u"Ａ", {coIgnoreCase}, 0xFF41, 1},
        {u"が", {coIgnoreKana}, 0x30AC, 1},
        {u"ゔ", {coIgnoreKana}, 0x30F4, 1},
        {u"ゟ", {coIgnoreKana}, 0x309F, 1},
        {u"ｶﾞ", {coIgnoreWidth, coIgnoreKana}, 0x30AC, 2},
        {u"ｶﾞ", {}, 0xFF76, 1},
        {u"É", {coIgnoreCase, coASCIIOnly}, 0xC9, 1},
        {u"É", {coIgnoreCase}, 0xE9, 1},
        {u"\U00010400", {coIgnoreCase}, 0x10428, 2},
    };
    for (const Case& c : cases) {
        TUnicodeMultiChar buf;
        int len = 0;
        const char16_t* p = c.Text.utf16();
        EXPECT_EQ(GetREChar(p, len, c.Options, buf, p + c.Text.size()), c.Code)
            << c.Text.toString().toStdString();
        EXPECT_EQ(len, c.Len) << c.Text.toString().toStdString();
    }
    // A mark beyond the end of the range is not joined.
    const QStringView t = u"ｶﾞ";
    TUnicodeMultiChar buf;
    int len = 0;
    // The end passed lies before the mark, so the text that gave 0x30AC with length 2 in the table
    // gives 0x30AB with length 1.
    EXPECT_EQ(GetREChar(t.utf16(), len, {coIgnoreWidth}, buf, t.utf16() + 1), 0x30ABu);
    EXPECT_EQ(len, 1);
}

TEST(UnicodePropTest, StringConversions) {
    // The conversions are not inverses: ToHalf turns the full-width yen sign into a backslash, but
    // ToWide leaves a backslash alone. Characters without a counterpart stay, such as hiragana
    // under ToHalf or ヷ under ToHiragana.
    struct Case {
        QString (*Fn)(QStringView);
        QStringView In, Out;
    } cases[] = {
        {ToHalf, u"ガ", u"ｶﾞ"},
        {ToHalf, u"パ", u"ﾊﾟ"},
        {ToHalf, u"＼", u"＼"},
        {ToHalf, u"￥", u"\\"},
        {ToHalf, u"Ａ　ｚ！", u"A z!"},
        {ToHalf, u"ヸ゛", u"ヰﾞﾞ"},
        {ToHalf, u"「ア」ー", u"｢ｱ｣ｰ"},
        {ToHalf, u"が", u"が"},
        {ToWide, u"ｶﾞｷ", u"ガキ"},
        {ToWide, u"A\\ ", u"Ａ\\　"},
        {ToWide, u"゛", u"\u3099"},
        {ToKatakana, u"ひらがなゟ", u"ヒラガナゟ"},
        {ToHiragana, u"カタカナヽヾヷ", u"かたかなゝゞヷ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Fn(c.In), c.Out) << c.In.toString().toStdString();
}

TEST(UnicodePropTest, CategoriesScriptsBlocks) {
    EXPECT_EQ(UnicodeCategory(0x180E), ucZs); // Mongolian vowel separator is a space in 6.2
    EXPECT_EQ(UnicodeCategory(0x20BA), ucSc); // Turkish lira sign
    EXPECT_EQ(UnicodeCategory(0x20BB), ucCn); // not yet assigned in 6.2
    EXPECT_EQ(UnicodeCategory(0x0378), ucCn);
    EXPECT_EQ(UnicodeCategory('a'), ucLl);
    EXPECT_EQ(UnicodeCategory(0xE000), ucCo);
    EXPECT_EQ(UnicodeCategory(0xD800), ucCs);
    // Category and block are independent: this code point is unassigned by category, yet it lies
    // in a private use block, as checked further down.
    EXPECT_EQ(UnicodeCategory(0x10FFFF), ucCn);
    EXPECT_EQ(UnicodeCategory(0x1F600), ucSo);
    // A code point outside the blocks reports upInBasicLatin, so that answer alone does not prove
    // a character is ASCII.
    EXPECT_TRUE(IsUnicodeProperty(0x0870, upInBasicLatin)); // in no block
    EXPECT_TRUE(IsUnicodeProperty(0x3042, upInHiragana));
    EXPECT_TRUE(IsUnicodeProperty(0x3042, upHiragana));
    EXPECT_TRUE(IsUnicodeProperty(0x03B1, upGreek));
    EXPECT_TRUE(IsUnicodeProperty(0x0378, upUnKnown));
    EXPECT_TRUE(IsUnicodeProperty('x', upLatin));
    EXPECT_TRUE(IsUnicodeProperty('x', upL));
    EXPECT_TRUE(IsUnicodeProperty('x', upLC));
    EXPECT_FALSE(IsUnicodeProperty(0x3042, upLC));
    EXPECT_TRUE(IsUnicodeProperty(0x0301, upM));
    EXPECT_TRUE(IsUnicodeProperty(0x0301, upInherited));
    EXPECT_TRUE(IsUnicodeProperty(' ', upCommon));
    EXPECT_TRUE(IsUnicodeProperty(0x10FFFF, upInSupplementaryPrivateUseAreaB));
    EXPECT_EQ(GetUnicodeBlock(0xFF76), upInHalfwidthandFullwidthForms);
}

TEST(UnicodePropTest, PropertyNames) {
    // Adding or removing a property name changes this count and has to be matched here.
    EXPECT_EQ(PropertyNameCount(), 363);
    // Lookup ignores case, and two spellings may lead to one property. An unknown name gives -1,
    // or pckNone for the POSIX classes.
    EXPECT_EQ(FindPropertyName(u"l&"), upLC);
    EXPECT_EQ(FindPropertyName(u"LC"), upLC);
    EXPECT_EQ(FindPropertyName(u"greek"), upGreek);
    EXPECT_EQ(FindPropertyName(u"inhiragana"), upInHiragana);
    EXPECT_EQ(FindPropertyName(u"unknown"), upUnKnown);
    EXPECT_EQ(FindPropertyName(u"Foo"), -1);
    EXPECT_EQ(UnicodePropertyName(upInCJKUnifiedIdeographs), QString("InCJKUnifiedIdeographs"));
    EXPECT_EQ(FindPosixClassName(u"ALPHA"), pckAlpha);
    EXPECT_EQ(FindPosixClassName(u"spacevertical"), pckNone);
}

TEST(UnicodePropTest, ClassTests) {
    EXPECT_TRUE(IsWordU('_'));
    EXPECT_TRUE(IsWordU(0x0301));
    EXPECT_FALSE(IsWordU('-'));
    EXPECT_TRUE(IsAlnumU(0x0663));
    EXPECT_FALSE(IsAlnumU('_'));
    EXPECT_FALSE(IsGraphU(' '));
    EXPECT_FALSE(IsGraphU(0x3000));
    EXPECT_TRUE(IsGraphU(0x3042));
    EXPECT_TRUE(IsPrintU(0x3000));
    EXPECT_TRUE(IsPrintU(0x85));
    EXPECT_FALSE(IsPrintU(0x0378));
    // The last argument ignores case, which lets a capital pass as lower case.
    EXPECT_TRUE(IsPosixClassA('A', pckLower, true));
    EXPECT_FALSE(IsPosixClassA('A', pckLower, false));
    EXPECT_TRUE(IsPosixClassA(0x7F, pckGraph, false));
    EXPECT_FALSE(IsPosixClassA(0x0B, pckSpacePerl, false));
    EXPECT_TRUE(IsPosixClassA('~', pckPunct, false));
}

TEST(UnicodePropTest, Comparisons) {
    const QString text = QString::fromUtf16(u"STRASSE ｶﾞa");
    // t and e point into text, so it must stay alive and unchanged through the test.
    const char16_t* t = QStringView(text).utf16();
    const char16_t* e = t + text.size();
    int len = 0;
    const QStringView pat = u"straße";
    const QString folded = ToFoldCase(pat, false);
    EXPECT_EQ(REStrLIComp(t, e, QStringView(folded).utf16(), folded.size(), len), 0);
    // len counts text units, not pattern units: the six-character pattern matched seven
    // characters.
    EXPECT_EQ(len, 7);
    EXPECT_EQ(REStrLIAComp(t, e, u"strasse", 7), 0);
    EXPECT_NE(REStrLComp(t, e, u"strasse", 7), 0);
    const QString wide = ToWide(u"ガa");
    EXPECT_EQ(REStrLJComp(t + 8, e, QStringView(wide).utf16(), wide.size(), {coIgnoreWidth}, len), 0);
    // Two wide characters match three text units, since the kana and its mark are read as one.
    EXPECT_EQ(len, 3);
    // The text runs out before the pattern.
    EXPECT_NE(REStrLComp(t + 10, e, u"ab", 2), 0);
    // A pattern ending inside the folding of one text character does not match it.
    const QStringView sharp = u"ß";
    EXPECT_NE(REStrLIComp(sharp.utf16(), sharp.utf16() + 1, u"s", 1, len), 0);
    int matchLen = 0;
    const char16_t* found = REStrPos(t, text.size(), u"sse", {coIgnoreCase}, matchLen, 3);
    ASSERT_NE(found, nullptr);
    // The capitals at offsets 4 to 6 match once case is ignored.
    EXPECT_EQ(found - t, 4);
    EXPECT_EQ(matchLen, 3);
}

TEST(UnicodePropTest, CombiningSequences) {
    const QStringView s = u"e\u0301\u0302x\u0301";
    const char16_t* p = s.utf16();
    CharNextForCombiningSequence(p, 1, s.utf16() + s.size());
    EXPECT_EQ(p - s.utf16(), 3);
    // Two sequences are asked for, but only one is left after offset 3, so the pointer stops at
    // the end, 5.
    CharNextForCombiningSequence(p, 2, s.utf16() + s.size());
    EXPECT_EQ(p - s.utf16(), 5);
    const char16_t* m = s.utf16() + 1; // a mark does not start a sequence
    CharNextForCombiningSequence(m, 1, s.utf16() + s.size());
    EXPECT_EQ(m - s.utf16(), 1);
}

} // namespace
