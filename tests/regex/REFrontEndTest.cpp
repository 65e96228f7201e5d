// The front end: pattern and match records, the literal mode and the template expansion of a match.
#include "M_MRegularExpressions.h"
#include "M_MRegExp.h"

#include <gtest/gtest.h>

using namespace MRegularExpressions;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// Sets RealRegExMode for one test and restores it.
struct TMode {
    // Initialised before the constructor body runs, so it keeps the old setting and not V.
    bool Saved = MRegularExpressionsDatas().RealRegExMode;
    explicit TMode(bool V) { MRegularExpressionsDatas().RealRegExMode = V; }
    // Also runs when an ASSERT leaves the test early, so the shared setting does not leak into the
    // next test.
    ~TMode() { MRegularExpressionsDatas().RealRegExMode = Saved; }
};

TEST(REFrontEndTest, LiteralModeTakesThePatternAsText) {
    TMode mode(false);
    // Some of these, such as "(" and a lone backslash, are no valid regular expressions; taken as
    // text they have nothing to compile and cannot fail.
    for (const char* p : {"a.c", "(", "[x", "*", "a{", "\\", "(?<n"}) EXPECT_NO_THROW(TRegEx::Match("abcde", p)) << p;
    EXPECT_FALSE(TRegEx::Match("abcde", "a.c").GetSuccess());
    const TMatch m = TRegEx::Match("xa.cx", "a.c");
    // Indexes count from 1: the occurrence at offset 1 is reported as 2.
    EXPECT_EQ(m.GetIndex(), 2);
    EXPECT_EQ(S(m.GetValue()), "a.c");
    // The template is still expanded: $0 is the occurrence, $1 nothing.
    EXPECT_EQ(S(TRegEx::Replace("a(b)c a(b)c", "(b)", "<$0|$1>")), "a<(b)|>c a<(b)|>c");
}

TEST(REFrontEndTest, RegexModeMatches) {
    TMode mode(true);
    TRegEx re(QStringLiteral("a*"));
    const TMatchCollection all = re.Matches(QStringLiteral("aaa"));
    // "a*" takes all of "aaa" at 1 and then matches once more, empty, at 4, just past the last
    // character.
    ASSERT_EQ(all.GetCount(), 2);
    EXPECT_EQ(all.GetItem(0).GetIndex(), 1);
    EXPECT_EQ(all.GetItem(0).GetLength(), 3);
    EXPECT_EQ(all.GetItem(1).GetIndex(), 4);
    EXPECT_EQ(all.GetItem(1).GetLength(), 0);

    const TMatch failed = TRegEx::Match("abc", "x");
    EXPECT_FALSE(failed.GetSuccess());
    // No real match can have index 0, since indexes start at 1.
    EXPECT_EQ(failed.GetIndex(), 0);
    EXPECT_EQ(failed.GetLength(), 0);
    EXPECT_EQ(S(failed.GetValue()), "");
    EXPECT_EQ(failed.Groups().GetCount(), 0);

    // Group indexes count from the start of the input, whatever the start position.
    TRegEx g(QStringLiteral("(?<w>b)(c)?"));
    // Starting at 3 skips the "b" at 2, and the one found is reported as 4, not as 2 from the
    // start position.
    const TMatch m = g.Match(QStringLiteral("abab"), 3);
    EXPECT_EQ(m.GetIndex(), 4);
    EXPECT_EQ(m.mIndexA, 4);
    EXPECT_EQ(S(m.mValueA), "b");
    // The whole match and both groups are counted, although (c)? took no part. That group, an
    // index out of range and an unknown name all give an unsuccessful group and raise nothing.
    ASSERT_EQ(m.Groups().GetCount(), 3);
    EXPECT_EQ(m.Groups().GetItem(QVariant(1)).GetIndex(), 4);
    EXPECT_EQ(S(m.Groups().GetItem(QVariant(QStringLiteral("w"))).GetValue()), "b");
    EXPECT_FALSE(m.Groups().GetItem(2).GetSuccess());
    EXPECT_FALSE(m.Groups().GetItem(7).GetSuccess());
    EXPECT_FALSE(m.Groups().GetItem(QStringLiteral("none")).GetSuccess());

    TRegEx d(QStringLiteral("\\d"));
    TMatch first = d.Match(QStringLiteral("a1b2"));
    // The search goes on behind the "1" and finds the "2" at 4. The one after that finds nothing
    // and returns an unsuccessful match, on which a loop can stop.
    const TMatch second = first.NextMatch();
    EXPECT_EQ(second.GetIndex(), 4);
    EXPECT_FALSE(second.NextMatch().GetSuccess());
    EXPECT_EQ(first.mIndexA, 2); // frozen copy
}

TEST(REFrontEndTest, MatchesUsesTheModeOfTheRecord) {
    // On the heap, so that the record can outlive the inner TMode and be used under the opposite
    // setting.
    TRegEx* re;
    {
        TMode mode(true);
        re = new TRegEx(QStringLiteral("a.c"));
    }
    TMode literal(false);
    // Read as text, the pattern would occur only once here; a count of 2 means "abc" matched as
    // well.
    EXPECT_EQ(re->Matches(QStringLiteral("abc a.c"), 1).GetCount(), 2); // "a.c" read as a regular expression
    // Using the record's own mode must not leave the shared setting changed.
    EXPECT_FALSE(MRegularExpressionsDatas().RealRegExMode);
    delete re;
}

TEST(REFrontEndTest, CopiesShareOneEngineObject) {
    TMode mode(true);
    // A weak pointer watches the engine without keeping it alive.
    std::weak_ptr<TMRegExp> engine;
    TMatch kept;
    {
        TRegEx re(QStringLiteral("b"));
        engine = re.FNotifier;
        TRegEx copy = re;
        // Both expressions end with this block, so from then on the match alone holds the engine.
        kept = copy.Match(QStringLiteral("abc"));
    }
    EXPECT_FALSE(engine.expired());
    kept = TMatch();
    EXPECT_TRUE(engine.expired());
}

TEST(REFrontEndTest, ReplaceAndSplit) {
    TMode mode(true);
    TRegEx re(QStringLiteral("(\\w)(\\d)"), TRegExOptions{TRegExOption::roCompiled});
    EXPECT_EQ(S(re.Replace(QStringLiteral("a1 b2 c3"), QStringLiteral("$2$1"))), "1a 2b 3c");
    EXPECT_EQ(S(re.Replace(QStringLiteral("a1 b2 c3"), QStringLiteral("-"), 2)), "- - c3");
    EXPECT_EQ(S(re.Replace(QStringLiteral("a1 b2"), [](const TMatch& m) { return m.GetValue().toUpper(); })), "A1 B2");
    EXPECT_EQ(S(TRegEx::Replace("aXbxc", "x", "-", TRegExOptions{TRegExOption::roIgnoreCase})), "a-b-c");
    EXPECT_EQ(S(TRegEx::Split("a, b,c", ",\\s*").join(u'|')), "a|b|c");
    // With roCompiled the constructor itself compiles, so the unclosed parenthesis raises here
    // without any match being tried.
    EXPECT_THROW(TRegEx(QStringLiteral("("), TRegExOptions{TRegExOption::roCompiled}), EMRegExpCompile);
    // roNone clears what the other options switched on.
    EXPECT_FALSE(TRegEx::IsMatch("ABC", "abc", TRegExOptions{TRegExOption::roIgnoreCase, TRegExOption::roNone}));
}

TEST(REFrontEndTest, ResultTemplate) {
    TMode mode(true);
    const TMatch m = TRegEx::Match("xx<ab>yy", "<(?<a>a)(b)>");
    // The less plain rows: $3, a group the pattern lacks, expands to nothing, and the unknown $q
    // loses only its dollar sign. The pair \r\n becomes the single character 0x7F, as \y does,
    // while \r alone stays a carriage return.
    struct TCase {
        const char16_t* Template;
        const char* Expected;
    } cases[] = {
        {u"$1-$2-$3", "a-b-"}, {u"$&", "<ab>"},   {u"$`|$'", "xx|yy"}, {u"$_", "xx<ab>yy"}, {u"$+", "b"},
        {u"$$", "$"},          {u"${a}", "a"},    {u"$q", "q"},        {u"\\t\\x41\\x{42}", "\tAB"},
        {u"\\r\\n|\\r|\\y", "\x7F|\r|\x7F"},     {u"\\cA\\001", "\x01\x01"}, {u"", ""},
    };
    for (const TCase& c : cases) EXPECT_EQ(S(m.Result(QString::fromUtf16(c.Template))), c.Expected);
    // Malformed escapes raise and are not copied through: a single hex digit, an unclosed brace,
    // and \c before a character it cannot take.
    EXPECT_THROW(m.Result(QStringLiteral("\\x4")), EMRegExp);
    EXPECT_THROW(m.Result(QStringLiteral("\\x{41")), EMRegExp);
    EXPECT_THROW(m.Result(QStringLiteral("\\c!")), EMRegExp);
}

TEST(REFrontEndTest, Escape) {
    // With true as second argument, "*" is a wildcard and becomes "(.*)", and a doubled "**"
    // stands for the star itself.
    EXPECT_EQ(S(TRegEx::Escape(QStringLiteral("a.b*c"), true)), "a\\.b(.*)c");
    EXPECT_EQ(S(TRegEx::Escape(QStringLiteral("**"), true)), "\\*");
    // Line breaks come out as the visible escapes \r and \n, not as raw characters.
    EXPECT_EQ(S(TRegEx::Escape(QStringLiteral("a?\r\n[x]"))), "a\\?\\r\\n\\[x\\]");
}

} // namespace
