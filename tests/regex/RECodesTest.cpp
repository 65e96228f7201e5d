/*
 * Drives compiled regular expression codes one at a time, without running a whole match, to pin
 * what each consumes, repeats, finds and overlaps. CodeFixture parses a pattern and points the
 * engine object's bounds into its own text; the tests then call the code itself, or a branch of it
 * when the pattern compiles to a binary code. Whatever else a code reads during a match, such as
 * group bounds, FSubStack or FGlobalEndP, is written into the engine object by hand first. The
 * final test builds character classes directly, without a pattern.
 */
#include "RegexTestSupport.h"

#include <gtest/gtest.h>

using namespace regextest;
using enum TREOption;

namespace {

// A pattern compiled to a single code, with the object's range set to Text.
struct CodeFixture {
    std::unique_ptr<TMRegExp> Re;
    // Holds the characters that the engine's raw pointers point into, so it must stay alive and
    // unchanged while Re is in use.
    QString Text;
    // Taken from Re->FCode and not deleted here; use it only while Re lives.
    TRECode* Code = nullptr;

    CodeFixture(const QString& Pattern, const QString& AText, TREOptions Options = {}) : Text(AText) {
        Re = MakeRegExp(Pattern, Options);
        TREParser p(Re.get(), Pattern);
        // Parse leaves its result in the engine object, so Code can be fetched only after it.
        p.Parse();
        Code = Re->FCode;
        Re->FInputString = Text;
        // Text bounds and match bounds start out equal; a test that wants a shorter range moves
        // FMatchEndP alone.
        Re->FTextTopP = Re->FMatchTopP = QStringView(Text).utf16();
        Re->FTextEndP = Re->FMatchEndP = Re->FTextTopP + Text.size();
    }
    // Units the code consumes at 0-based Pos, -1 when it does not match there.
    int At(int Pos) const {
        int len = 0;
        // A length of 0 is a real match, as for \b or ^, so failure needs a value of its own.
        return Code->IsEqual(Re->FTextTopP + Pos, len) ? len : -1;
    }
};

// Many rows have a partner that differs in one option or position, which shows what decides the
// result. "." takes a line feed only under roSingleLine, and \w refuses é only under
// roASCIICharClass. With roMultiLine, ^ matches after the break in "a\nb" but not after a break
// that ends the text.
TEST(RECodesTest, IsEqualTable) {
    struct Case {
        QStringView Pattern;
        QStringView Text;
        // May equal the length of the text: \b at 3 of "abc" matches at the very end.
        int Pos;
        // Counted in UTF-16 units of the text, not in characters of the pattern. U+10400 is one
        // character but 2 units, the six letters of straße take the seven of STRASSE, and ガa takes
        // 3 because the half-width form writes the voicing mark separately.
        int Len; // -1 = no match
        TREOptions Options = {};
    } cases[] = {
        {u"[^aA]", u"a", 0, -1, {roIgnoreCase}},
        {u"[^aA]", u"A", 0, -1, {roIgnoreCase}},
        {u"[^aA]", u"b", 0, 1, {roIgnoreCase}},
        {u"[\\v]", u"\x7F", 0, 1},
        {u"\\v", u"\x7F", 0, 1},
        {u".", u"\r", 0, 1, {roSingleLine}},
        {u".", u"\n", 0, 1, {roSingleLine}},
        {u".", u"\n", 0, -1},
        {u".", u"\x7F", 0, -1},
        {u".", u"\U00010400", 0, 2},
        {u"\\N", u"\n", 0, -1, {roSingleLine}},
        {u"\\b", u"abc", 0, 0},
        {u"\\b", u"abc", 1, -1},
        {u"\\B", u"abc", 1, 0},
        {u"\\b", u"abc", 3, 0},
        {u"\\b", u"aé", 1, -1},
        {u"\\b", u"aé", 1, 0, {roASCIICharClass}},
        {u"\\X", u"\u0301e", 0, -1},
        {u"\\X", u"e\u0301x", 0, 2},
        {u"[[:alpha:]]", u"é", 0, 1},
        {u"[[:alpha:]x]", u"é", 0, -1, {roASCIICharClass}},
        {u"[[:alpha:]x]", u"é", 0, 1},
        {u"[[:upper:]]", u"a", 0, 1, {roIgnoreCase}},
        {u"\\p{IsAlpha}", u"é", 0, 1},
        {u"\\w", u"é", 0, 1},
        {u"\\w", u"é", 0, -1, {roASCIICharClass}},
        {u"\\d", u"\u0663", 0, 1},
        {u"\\s", u"\x0B", 0, -1},
        {u"\\s", u"\u3000", 0, 1},
        {u"\\h", u"\u180E", 0, 1},
        {u"\\R", u"\r\n", 0, 2},
        {u"\\R", u"\x7F", 0, 1},
        {u"\\R", u"\u2029", 0, 1},
        {u"\\p{Hiragana}", u"あ", 0, 1},
        {u"\\P{Hiragana}", u"あ", 0, -1},
        {u"\\p{InBasicLatin}", u"\u0870", 0, 1},
        {u"(?i)straße", u"STRASSE", 0, 7},
        {u"ガa", u"ｶﾞa", 0, 3, {roIgnoreWidth}},
        {u"かa", u"ｶﾞa", 0, -1, {roIgnoreWidth, roIgnoreKana}},
        {u"がa", u"ｶﾞＡ", 0, 3, {roIgnoreWidth, roIgnoreKana, roIgnoreCase}},
        {u"[ガ]", u"ガ", 0, 1, {roIgnoreKana}},
        {u"[が]", u"ガ", 0, 1, {roIgnoreKana}},
        {u"[a]", u"ａ", 0, 1, {roIgnoreWidth}},
        {u"[ｶ]", u"カ", 0, 1, {roIgnoreWidth}},
        {u"[ａ-ｚ]", u"q", 0, 1, {roIgnoreWidth}},
        {u"[^ａ-ｚ]", u"q", 0, -1, {roIgnoreWidth}},
        {u"[a-z]", u"ｑ", 0, 1, {roIgnoreWidth}},
        {u"[ぁ-ん]", u"ズ", 0, 1, {roIgnoreKana}},
        {u"[À-Ö]", u"à", 0, 1, {roIgnoreCase}}, // the folded members belong to a folded range
        {u"[À-Ö]", u"À", 0, 1, {roIgnoreCase}},
        {u"[À-Ö]", u"à", 0, -1},
        {u"[a-c]", u"B", 0, 1, {roIgnoreCase}},
        {u"[\\x{10400}]", u"\U00010428", 0, 2, {roIgnoreCase}},
        {u"[k]", u"\u212A", 0, 1, {roIgnoreCase}},
        {u"[k]", u"\u212A", 0, -1, {roIgnoreCase, roASCIIOnly}},
        {u"^", u"a\nb", 2, -1},
        {u"^", u"a\nb", 2, 0, {roMultiLine}},
        {u"^", u"a\n", 2, -1, {roMultiLine}},
        {u"$", u"a\n", 1, 0},
        {u"$", u"a\nb", 1, -1},
        {u"$", u"a\nb", 1, 0, {roMultiLine}},
        {u"\\Z", u"a\r\n", 1, 0},
        {u"\\z", u"a\n", 1, -1},
        {u"\\A", u"ab", 1, -1},
    };
    for (const Case& c : cases) {
        // Options take effect when the pattern is compiled, so every row needs a fixture of its
        // own.
        CodeFixture f(c.Pattern.toString(), c.Text.toString(), c.Options);
        EXPECT_EQ(f.At(c.Pos), c.Len) << c.Pattern.toString().toStdString() << " at " << c.Pos << " of "
                                      << c.Text.toString().toStdString();
    }
}

TEST(RECodesTest, RangeEndStopsEverything) {
    CodeFixture f(u"a*"_qs, u"aaaa"_qs);
    // Only the match range is cut, to the first two letters. The text still runs on, so a code
    // that went by FTextEndP would take all four.
    f.Re->FMatchEndP = f.Re->FTextTopP + 2;
    auto* star = static_cast<TREBinCode*>(f.Code);
    const char16_t* p = f.Re->FTextTopP;
    // ExecRepeat moves the pointer it is given past what it took, so the distance from the start
    // shows how far it got.
    EXPECT_TRUE(star->FLeft->ExecRepeat(p, true));
    EXPECT_EQ(p - f.Re->FTextTopP, 2);
    EXPECT_EQ(f.At(2), -1);

    CodeFixture lit(u"ab"_qs, u"ababab"_qs);
    // Five units hold "ab" twice and a lone "a". The repeat therefore stops at 4, and the literal
    // fails there even though the text beyond the range has the missing "b".
    lit.Re->FMatchEndP = lit.Re->FTextTopP + 5;
    const char16_t* q = lit.Re->FTextTopP;
    EXPECT_TRUE(lit.Code->ExecRepeat(q, true));
    EXPECT_EQ(q - lit.Re->FTextTopP, 4);
    EXPECT_EQ(lit.At(4), -1);
    // Starting at 1, on a "b", the search moves on to the next occurrence at 2.
    const char16_t* found = lit.Code->Find(lit.Re->FTextTopP + 1);
    EXPECT_EQ(found - lit.Re->FTextTopP, 2);

    CodeFixture any(u"."_qs, u"ab\ncd"_qs);
    const char16_t* r = any.Re->FTextTopP;
    EXPECT_TRUE(any.Code->ExecRepeat(r, false));
    EXPECT_EQ(r - any.Re->FTextTopP, 2);
    // Both calls start on the line break at 2, where "." takes nothing without roSingleLine. A
    // minimum of 0 is still met and leaves r in place; a minimum of 1 is not.
    EXPECT_TRUE(any.Code->ExecRepeat(r, 0, 3));
    EXPECT_FALSE(any.Code->ExecRepeat(r, 1, 3)); // the line break
}

TEST(RECodesTest, BackReferenceConsumesFoldedText) {
    CodeFixture f(u"(ß)\\1"_qs, u"ßSS"_qs, {roIgnoreCase});
    auto* concat = static_cast<TREBinCode*>(f.Code);
    TRECode* ref = concat->FRight;
    TGroup& g = f.Re->FGroups[1];
    // No match has run, so group 1 is set by hand to the "ß" at 0. The reference at 1 then has to
    // take "SS", 2 units for the 1 captured.
    g.SetStartP(f.Re->FTextTopP);
    g.SetEndP(f.Re->FTextTopP + 1);
    int len = 0;
    ASSERT_TRUE(ref->IsEqual(f.Re->FTextTopP + 1, len));
    EXPECT_EQ(len, 2);
    // A reference to a group that is not set fails; it does not match empty.
    g.Reset();
    EXPECT_FALSE(ref->IsEqual(f.Re->FTextTopP + 1, len));

    CodeFixture n(u"(?<x>a)\\k<x>"_qs, u"aA"_qs);
    TRECode* nref = static_cast<TREBinCode*>(n.Code)->FRight;
    n.Re->FGroups[1].SetStartP(n.Re->FTextTopP);
    n.Re->FGroups[1].SetEndP(n.Re->FTextTopP + 1);
    // Without roIgnoreCase the captured "a" does not equal "A". The next check runs the reference
    // at 0, over the captured letter itself, which is allowed.
    EXPECT_FALSE(nref->IsEqual(n.Re->FTextTopP + 1, len));
    EXPECT_TRUE(nref->IsEqual(n.Re->FTextTopP, len));
    EXPECT_EQ(len, 1);
}

TEST(RECodesTest, ConditionsAndCallouts) {
    CodeFixture f(u"(?C7)"_qs, u"abc"_qs);
    int len = 0;
    EXPECT_FALSE(f.Code->IsEqual(f.Re->FTextTopP + 1, len)); // no handler
    TCalloutData seen;
    f.Re->FStartMatch = 1;
    f.Re->FOnCallout = [&](TMRegExp*, TCalloutData& d, int&, bool& result) {
        seen = d;
        result = true;
    };
    EXPECT_TRUE(f.Code->IsEqual(f.Re->FTextTopP + 1, len));
    EXPECT_EQ(seen.CalloutNumber, 7);
    // Positions are reported from 1, so the pointer at offset 1 is position 2, while FStartMatch
    // is passed on as it stands.
    EXPECT_EQ(seen.CurrentPosition, 2);
    EXPECT_EQ(seen.StartMatch, 1);

    CodeFixture r(u"(?(R)a)"_qs, u"a"_qs);
    auto* cond = static_cast<TREBinCode*>(r.Code)->FLeft;
    EXPECT_FALSE(cond->IsEqual(r.Re->FTextTopP, len));
    // The condition (R) asks whether a recursion is under way, so a single entry on the stack
    // turns it true.
    r.Re->FSubStack.Push(2, nullptr, nullptr);
    EXPECT_TRUE(cond->IsEqual(r.Re->FTextTopP, len));

    CodeFixture g(u"\\G"_qs, u"abc"_qs);
    EXPECT_EQ(g.At(0), 0);
    // Until this is set, \G holds at the start of the text; afterwards it holds at offset 2 and no
    // longer at 0.
    g.Re->FGlobalEndP = g.Re->FTextTopP + 2;
    EXPECT_EQ(g.At(0), -1);
    EXPECT_EQ(g.At(2), 0);
}

TEST(RECodesTest, OverlapAndLengths) {
    CodeFixture a(u"abc"_qs, u""_qs);
    CodeFixture b(u"ab"_qs, u""_qs);
    CodeFixture x(u"x"_qs, u""_qs);
    CodeFixture w(u"\\w"_qs, u""_qs);
    CodeFixture d(u"\\d"_qs, u""_qs);
    CodeFixture cls(u"[a-c]"_qs, u""_qs);
    CodeFixture r(u"\\R"_qs, u""_qs);
    // What the codes can begin with decides these pairs: "abc" and "ab" share "a", every digit is
    // also a word character, but \d and "abc" have nothing in common.
    EXPECT_TRUE(a.Code->IsOverlap(b.Code));
    EXPECT_FALSE(a.Code->IsOverlap(x.Code));
    EXPECT_TRUE(w.Code->IsOverlap(a.Code));
    EXPECT_FALSE(d.Code->IsOverlap(a.Code));
    EXPECT_TRUE(d.Code->IsOverlap(w.Code));
    EXPECT_TRUE(cls.Code->IsOverlap(a.Code));
    EXPECT_FALSE(cls.Code->IsOverlap(x.Code));
    EXPECT_TRUE(r.Code->IsOverlap(r.Code));
    EXPECT_FALSE(r.Code->IsOverlap(a.Code));
    EXPECT_EQ(a.Code->GetLength(), 3);
    // \R takes one unit for a single break and two for \r\n, which makes its length variable.
    EXPECT_EQ(r.Code->GetCharLength(), (TRETextPosRec{1, 2}));
    EXPECT_TRUE(r.Code->IsVariable());
    EXPECT_FALSE(a.Code->IsVariable());
}

TEST(RECodesTest, ClassBuildingErrors) {
    TMRegExp re;
    TRECharClassCode empty(&re, false, {});
    try {
        empty.Build();
        FAIL() << "an empty class built";
    } catch (const EMRegExpRuntime& e) {
        EXPECT_EQ(e.Message, QStringLiteral("bug?: can not build charactor class"));
    }
    TRECharClassCode cls(&re, false, {});
    cls.Add(std::make_unique<TREDigitCharCode>(&re, TREOptions{}, false));
    cls.Add(std::make_unique<TREDigitCharCode>(&re, TREOptions{}, false));
    cls.Add(std::make_unique<TREDigitCharCode>(&re, TREOptions{}, true));
    // The second plain digit code repeats the first and is dropped. The third differs in its last
    // argument and stays, which leaves 2.
    EXPECT_EQ(cls.FCharSetList.size(), 2u);
    cls.Add(UCChar(0x3042), UCChar(0x3050));
    cls.Add(UCChar(0x3051), UCChar(0x3060)); // touching: merged
    EXPECT_EQ(cls.FCharRange.Count(), 1);
    TRECode* built = cls.Build();
    // Build chooses the type of the result itself, and without options it is this one.
    EXPECT_NE(dynamic_cast<TRECharClassNICode*>(built), nullptr);
}

} // namespace
