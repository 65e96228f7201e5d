// Matching tables per construct, the start-position strategies against trying every position, and
// the stop check and nesting bound of the matcher.
#include "M_MRegExp.h"
#include "REOptimizer.h"

#include <gtest/gtest.h>

#include <span>

namespace {

QString Describe(TMRegExp& re) {
    QString s = QStringLiteral("%1:%2").arg(re.Index()).arg(re.Length());
    for (int g = 1; g <= re.GroupCount(); ++g)
        s += QStringLiteral(" %1:%2").arg(re.Groups()[g].Index()).arg(re.Groups()[g].Length());
    return s;
}

// Every match of Pattern in Text ("index:length g1 g2 ..." joined by "; "), "-" for none.
std::string AllMatches(const QString& Pattern, const QString& Text, TREOptions Options = {}, bool Optimize = true) {
    TMRegExp re;
    re.SetExpression(Pattern);
    re.SetOptions(Options);
    re.SetOptimize(Optimize);
    QStringList out;
    for (bool ok = re.Exec(Text); ok && out.size() < 1000; ok = re.ExecNext()) out << Describe(re);
    return (out.isEmpty() ? QStringLiteral("-") : out.join(QStringLiteral("; "))).toStdString();
}

struct TMatchCase {
    const char16_t* Pattern;
    const char16_t* Text;
    const char16_t* Expected;
};

TEST(REMatchTest, ConstructTable) {
    const TMatchCase cases[] = {
        // literals, classes, any character
        {u"abc", u"xabcx abc", u"2:3; 7:3"},
        {u"a.c", u"abc a\nc", u"1:3"},
        {u"[a-c]+", u"xxbcaz", u"3:3"},
        {u"[:]", u"a:b", u"2:1"}, // "[:" that is no POSIX name opens an ordinary class
        {u"[:：]", u"12：00", u"3:1"},
        {u"[^a-c]+", u"abxyc", u"3:2"},
        {u"\\d+", u"a12b345", u"2:2; 5:3"},
        {u"日本語", u"これは日本語です", u"4:3"},
        {u"\\w+", u"日本 語", u"1:2; 4:1"},
        {u"😀+", u"a😀😀b", u"2:4"},
        {u".", u"😀", u"1:2"},
        // alternation: left alternative first, literals in a trie after the others
        {u"ab|a", u"ab", u"1:2"},
        {u"a|ab", u"ab", u"1:1"},
        {u"ab|e.f|cd", u"xxcdab", u"3:2; 5:2"},
        {u"(a|ab)(c|bcd)(d*)", u"abcd", u"1:4 1:1 2:3 5:0"},
        // greedy, lazy and possessive repeats
        {u"a*(b|a)", u"aa", u"1:2 2:1"},
        {u"a*?b", u"aaab", u"1:4"},
        {u"a*?b", u"aaa", u"-"},
        {u"(a+?)b", u"aaab", u"1:4 1:3"},
        {u"a++b", u"aaab", u"1:4"},
        {u"a++a", u"aaa", u"-"},
        {u"a.*+b", u"axbxc", u"1:3"}, // "." repeated steps back, possessive or not
        {u".*+b", u"xab", u"1:3"},
        {u"(?:ab){2,3}", u"abababab", u"1:6"},
        {u"(ab){2,3}", u"abababab", u"1:6 5:2"},
        {u"(ab){2}", u"ababab", u"1:4 3:2"},
        // later attempts reach a loop's end where earlier ones failed: they fail there too, and every
        // match keeps the captures of its last iteration
        {u"(?:([a-z]+) )+end", u"xx yy end zz end", u"1:16 11:2"},
        {u"(?:([a-z]+) )+end", u"a1 bc end ab cd ef", u"4:6 4:2"},
        {u"(?:([a-z]+) )+end", u"ab cd ef gh", u"-"},
        {u"(?:a|b)*?c", u"ababc", u"1:5"},
        {u"(?:a|aa)*b", u"aaaab", u"1:5"},
        {u"(a|)*b", u"aab", u"1:3 3:0"},
        {u"(?:a{2})+", u"aaaaa", u"1:4"},
        {u"x?", u"ab", u"1:0; 2:0; 3:0"},
        {u"a{,2}", u"a{,2}", u"1:5"},
        // atomic groups, look-around
        {u"(?>a+)b", u"aaab", u"1:4"},
        {u"(?>a*)a", u"aaa", u"-"},
        {u"(?<=ab|c)x", u"cx abx", u"2:1; 6:1"},
        {u"(?<!ab|c)x", u"cx abx bx", u"9:1"},
        {u"a(?=b)", u"ab ac", u"1:1"},
        {u"a(?!b)", u"ab ac", u"4:1"},
        {u"x(?=(ab)+)", u"xababz", u"1:1 4:2"},
        // groups, back-references, \K
        {u"(a)|b", u"b", u"1:1 0:0"},
        {u"(\\w+)\\s\\1", u"hello hello world", u"1:11 1:5"},
        {u"(?<n>a)\\k<n>", u"xaa", u"2:2 2:1"},
        {u"(a)?\\1", u"b", u"-"},
        {u"ab\\Kc", u"abc", u"3:1"},
        {u"a\\Kx|ay", u"ay", u"1:2"},
        {u"price: \\K\\d+|cost: \\K\\d+", u"cost: 5", u"7:1"}, // "|" still ends \K's reach
        {u"ID:(?i)abc|NAME:(?i)xyz", u"NAME:XYZ", u"1:8"},
        {u"(?|(a)|(b))c", u"bc", u"1:2 1:1"},
        // conditions, recursion, subroutine calls
        {u"(a)?(?(1)b|c)", u"ab c", u"1:2 1:1; 4:1 0:0"},
        {u"(?:(a)|b)(?(1)x|y)", u"ax by", u"1:2 1:1; 4:2 0:0"},
        {u"\\((?:[^()]|(?R))*\\)", u"x(a(b)c)y", u"2:7"},
        {u"(\\d)(?1)", u"a12", u"2:2 2:1"},
        {u"(?<p>\\[(?:[^\\[\\]]|(?&p))*\\])", u"[a[b]]", u"1:6 1:6"},
        // anchors and line starts
        {u"^x", u"a\n\nx", u"-"},
        {u"(?m)^x", u"a\n\nx", u"4:1"},
        {u"(?m)^$", u"a\n\nx", u"3:0"},
        {u"(?m)^b", u"a\r\nb", u"4:1"},
        {u"(?m)^\\n", u"a\r\nb", u"-"},
        {u".*x", u"aaxbbx\nccx", u"1:6; 8:3"},
        {u"\\bfoo\\b", u"foo food foo", u"1:3; 10:3"},
        {u"x$", u"x\nx", u"3:1"},
        // verbs
        {u"a(*COMMIT)b|ac", u"ac ab", u"-"},
        {u"a(*PRUNE)b|ac", u"ac ab", u"4:2"},
        {u"a+(*SKIP)b", u"aaac aab", u"6:3"},
        {u"(*FAIL)|b", u"ab", u"2:1"},
        {u"a(?:b(*ACCEPT)c)d", u"abx", u"1:2"},
    };
    for (const TMatchCase& c : cases) {
        const QString p = QString::fromUtf16(c.Pattern), t = QString::fromUtf16(c.Text);
        EXPECT_EQ(AllMatches(p, t), QString::fromUtf16(c.Expected).toStdString()) << p.toStdString() << " on " << t.toStdString();
    }
}

TEST(REMatchTest, FoldingTable) {
    const TREOptions ic{TREOption::roIgnoreCase};
    const TREOptions wide{TREOption::roIgnoreWidth};
    const TREOptions kana{TREOption::roIgnoreKana};
    struct TCase {
        const char16_t* Pattern;
        const char16_t* Text;
        TREOptions Options;
        const char16_t* Expected;
    } cases[] = {
        {u"abc", u"xABCx", ic, u"2:3"},
        {u"straße", u"STRASSE", ic, u"1:7"},
        {u"カタ", u"かた", kana, u"1:2"},
        {u"ガ", u"xｶﾞx", wide, u"2:2"},
        {u"ガ|ギ", u"ｷﾞｶﾞ", wide, u"1:2; 3:2"},
        {u"(ガ)x", u"ｶﾞx", wide, u"1:3 1:2"},
        {u"[a-c]+", u"ABCd", ic, u"1:3"},
    };
    for (const TCase& c : cases) {
        const QString p = QString::fromUtf16(c.Pattern), t = QString::fromUtf16(c.Text);
        EXPECT_EQ(AllMatches(p, t, c.Options), QString::fromUtf16(c.Expected).toStdString()) << p.toStdString();
        EXPECT_EQ(AllMatches(p, t, c.Options, false), QString::fromUtf16(c.Expected).toStdString()) << p.toStdString();
    }
}

TEST(REMatchTest, FastModesReportTheRealLengthUnderFolding) {
    // A two-unit half-width form matched by a one-unit pattern: the replace takes both units.
    TMRegExp re;
    re.SetExpression(QStringLiteral("ガ"));
    re.SetIgnoreWidth(true);
    EXPECT_EQ(re.Replace(QStringLiteral("aｶﾞb"), QStringLiteral("X")), QStringLiteral("aXb"));
    EXPECT_EQ(re.LeadCharMode(), lcmSimple);
    re.SetExpression(QStringLiteral("ガ|ギ"));
    EXPECT_EQ(re.Replace(QStringLiteral("ｷﾞ-ｶﾞ"), QStringLiteral("X")), QStringLiteral("X-X"));
    EXPECT_EQ(re.LeadCharMode(), lcmAhoCrasick);
}

TEST(REMatchTest, StrategyChosen) {
    struct TCase {
        const char16_t* Pattern;
        TRELeadCharMode Mode;
    } cases[] = {
        {u"abc", lcmSimple},
        {u"abc|def", lcmAhoCrasick},
        {u"apple|banana|cherry|grape", lcmAhoCrasick},
        {u"x\\d+", lcmFirstLiteral},
        {u"(abc|def)x", lcmFirstBranch},
        {u"\\d+x", lcmVariableAnchor},
        {u"\\dx", lcmFixedAnchor},
        {u".*x", lcmLineTop},
        {u"(?m)^x", lcmLineTop},
        {u"^x", lcmTextTop},
        {u"[ab]c*", lcmLeadMap},
        {u"\\bx*", lcmHasLead},
        {u"(?=a)", lcmLeadMap},
        {u"(?=a|\\d)", lcmNone},
        {u"\\1?(a)", lcmVariableAnchor},
        // one literal per top-level alternative, searched together
        {u"(?:\\d+abc|\\w+xyz)", lcmVariableBranch},
        {u"(?:\\dabc|\\wxyz)", lcmFixedBranch},
        // a one-unit anchor is not worth a second scan beside a lead map
        {u"[A-Z][a-z]+ [A-Z][a-z]+", lcmLeadMap},
        // an alternative that may begin with nothing leaves no lead
        {u"(?:(a?|b)|c)", lcmNone},
        {u"ab|\\d*|cd", lcmNone},
    };
    for (const TCase& c : cases) {
        TMRegExp re;
        re.SetExpression(QString::fromUtf16(c.Pattern));
        re.Compile();
        EXPECT_EQ(re.LeadCharMode(), c.Mode) << QString::fromUtf16(c.Pattern).toStdString();
    }
}

TEST(REMatchTest, EveryStrategyFindsWhatEveryPositionFinds) {
    const char16_t* patterns[] = {u"abc",
                                  u"abc|def",
                                  u"x\\d+",
                                  u"(abc|def)x",
                                  u"\\d+x",
                                  u"\\dx",
                                  u".*x",
                                  u"(?m)^x",
                                  u"^x",
                                  u"[ab]c*",
                                  u"\\bx*",
                                  u"(?m)^\\w+$",
                                  u"a.c",
                                  u"(a|b)+c",
                                  u"[^x]y",
                                  u"(?i)Ab",
                                  u"a{2,3}b",
                                  u"x(?=y)",
                                  u"(?<=a)b",
                                  u"\\s+",
                                  u"(?:ab|cd)+",
                                  u"b*",
                                  u"(a)(?:b|c)\\1",
                                  u"[a-c]{2}d?",
                                  u"日本|本語",
                                  u"(?m)$",
                                  u"c(*SKIP)d|c",
                                  u"x*y*z",
                                  u"(?:a|b)c(?:d|e)",
                                  u".*?x",
                                  u"\\d{2}-\\d{2}",
                                  u"(a|ab)(c|bcd)(d*)",
                                  u"(?:\\d+abc|\\w+xyz)",
                                  u"(?:\\dabc|\\wxyz)",
                                  u"(?:(a?|b)|c)",
                                  u"(?:(a|\\d)c|d)",
                                  u"ab|\\d*|cd",
                                  u"(?:a|b)?xyz\\d",
                                  u"x(?:ab|c\\d)y",
                                  u"a.*?b",
                                  u"(?:a.*?b)+c",
                                  u"\\d{2}(?:ab|cd)\\w",
                                  u"(?:x|y(?:ab|c))d",
                                  u"(?:ab|(c))+\\1",
                                  u"(?:(?:a|b)c|d\\d)x",
                                  u"(?=\\w+abc)\\w",
                                  u"a(?:b|)c",
                                  u"[A-Z][a-z]+ [A-Z][a-z]+",
                                  u"(?i)(?:\\d+abc|\\w+xyz)",
                                  u"(a.*?)b",
                                  u"x[ab]*?c",
                                  u"(?:ab)*?c",
                                  u"(?:a|x)\\w*?[cd]",
                                  u"apple|banana|cherry|grape"};
    const char16_t* texts[] = {u"abc def xabcx x12 y",
                               u"aabbc ab cd abcd\nx\r\nxx",
                               u"12x 3x 4 xx 1234-56-78 d",
                               u"日本語の本語 abcabc",
                               u"\n\nab\nb\n",
                               u"AbAB abab cx cdc xyz zz",
                               u"aaab acab caca cccd",
                               u"12abc 4xyz x_xyz 3abcd 1abc2xyz 7XYZ",
                               u"xab xc1y ycd xd 12cdx aaxyz1 dc d5x",
                               u"New York City Tokyo"};
    for (const char16_t* p : patterns) {
        for (const char16_t* t : texts) {
            const QString pat = QString::fromUtf16(p), text = QString::fromUtf16(t);
            EXPECT_EQ(AllMatches(pat, text), AllMatches(pat, text, {}, false)) << pat.toStdString();
        }
    }
}

TEST(REMatchTest, StopCheckEndsAPathologicalSearch) {
    TMRegExp re;
    // Back-references turn the memo of tried pairs off, so this pattern backtracks exponentially.
    re.SetExpression(QStringLiteral("(a*)*\\1b"));
    int calls = 0;
    re.SetStopCheck([&] { return ++calls >= 3; });
    // The "b" is there, so the search runs (it starts nowhere without one).
    EXPECT_FALSE(re.Exec(QString(40, u'a') + QStringLiteral("cb")));
    EXPECT_TRUE(re.Stopped());
    EXPECT_EQ(calls, 3);
    re.SetStopCheck(nullptr);
    EXPECT_TRUE(re.Exec(QStringLiteral("aab")));
    EXPECT_FALSE(re.Stopped());
}

TEST(REMatchTest, MemoKeepsExplosiveRepeatsLinear) {
    TMRegExp re;
    re.SetExpression(QStringLiteral("(a+)+$"));
    EXPECT_FALSE(re.Exec(QString(5000, u'a') + u'b'));
    re.SetExpression(QStringLiteral("(a|aa)+c"));
    EXPECT_TRUE(re.Exec(QString(3000, u'a') + u'c'));
    EXPECT_EQ(re.Length(), 3001);
}

TEST(REMatchTest, LongInputsDoNotDeepenTheNativeStack) {
    // Repeats, lazy loops and alternations over a long input run on the explicit stacks.
    const QString text = QString(200000, u'a') + u'b';
    for (const char* p : {"(?:a|c)*b", "(a)*?b", "(?:aa|a)+b", "a*b", "(?>a|c)*b"}) {
        TMRegExp re;
        re.SetExpression(QString::fromLatin1(p));
        EXPECT_TRUE(re.Exec(text)) << p;
        EXPECT_EQ(re.Length(), text.size()) << p;
    }
}

TEST(REMatchTest, NestingGrowingWithTheInputEndsWithAnError) {
    // Each level of recursion inside an atomic group is one nested run; the bound answers with an error.
    TMRegExp re;
    re.SetExpression(QStringLiteral("(?>\\((?:[^()]|(?R))*\\))"));
    const QString deep = QString(5000, u'(') + QString(5000, u')');
    try {
        re.Exec(deep);
        FAIL() << "no error";
    } catch (const EMRegExpRuntime& e) {
        EXPECT_EQ(e.Message, QStringLiteral("照合の入れ子が深すぎるため検索を中止しました"));
    }
    EXPECT_TRUE(re.Exec(QStringLiteral("((()))")));
    EXPECT_EQ(re.Length(), 6);
}

// Each table: the pattern, the text and every match of a global search with its groups, as PCRE2 gives
// them; each row is checked with the start-position strategy on and off.
void CheckTable(const char* Name, std::span<const TMatchCase> Cases) {
    for (const TMatchCase& c : Cases) {
        const QString p = QStringView(c.Pattern).toString(), t = QStringView(c.Text).toString();
        const std::string want = QStringView(c.Expected).toString().toStdString();
        EXPECT_EQ(AllMatches(p, t), want) << Name << ": " << p.toStdString() << " on " << t.toStdString();
        EXPECT_EQ(AllMatches(p, t, {}, false), want) << Name << " (every position): " << p.toStdString();
    }
}

TEST(REMatchTest, BackReferencesNeedNoLeadTest) {
    // A back-reference matches what its group holds during the attempt, so no test before the attempt
    // may reject a start position because of it.
    const TMatchCase cases[] = {
        {u"()\\1{2}", u"x", u"1:0 1:0; 2:0 2:0"}, {u"(b*)\\1{1,2}a", u"xa", u"2:1 2:0"},
        {u"(b*)\\1+a", u"xa", u"2:1 2:0"},        {u"(b*)\\1*a", u"xa", u"2:1 2:0"},
        {u"(a?)\\1{2}b", u"xab", u"3:1 3:0"},     {u"(?:(x)|y)\\1?z", u"yz", u"1:2 0:0"},
    };
    CheckTable("references", cases);
}

TEST(REMatchTest, RepeatsOverBodiesThatMatchEmpty) {
    const TMatchCase cases[] = {
        {u"(a|)\\1+b", u"b", u"1:1 1:0"},   {u"(a|)\\1{2,}b", u"b", u"1:1 1:0"},
        {u"(?:$)+", u"a", u"2:0"},          {u"(?:$){1,}", u"a", u"2:0"},
        {u"(a|)+b", u"b", u"1:1 1:0"},      {u"(?:a|){2,}b", u"xb", u"2:1"},
        {u"(a|)\\1+b", u"aab", u"1:3 1:1"},
    };
    CheckTable("empty bodies", cases);
}

TEST(REMatchTest, LeadingAnyRunInsideReferencedGroups) {
    // The line-start test before a leading ".*" is left out where a back-reference reads a group that
    // encloses the ".*", however deep.
    const TMatchCase cases[] = {
        {u"((.*))\\d+\\1", u"abc123bc", u"2:7 2:2 2:2"},
        {u"(((.*)))\\d+\\2", u"abc123bc", u"2:7 2:2 2:2 2:2"},
        {u"(?:((.*)))\\d+\\1", u"abc123bc", u"2:7 2:2 2:2"},
        {u"((.*))\\d+", u"ab12", u"1:4 1:3 1:3"},
        {u"(?<n>(.*))\\d+\\k<n>", u"abc123bc", u"2:7 2:2 2:2"},
    };
    CheckTable("leading .*", cases);
}

TEST(REMatchTest, EmptyLastIterationKeepsItsCapture) {
    const TMatchCase cases[] = {
        {u"(a*x?)*", u"aa", u"1:2 3:0; 3:0 3:0"},
        {u"(a*)*", u"aab", u"1:2 3:0; 3:0 3:0; 4:0 4:0"},
        {u"(a|)*b", u"aab", u"1:3 3:0"},
        {u"(a*)+", u"b", u"1:0 1:0; 2:0 2:0"},
    };
    CheckTable("empty iteration", cases);
}

TEST(REMatchTest, ThenInsideAConditionalBranch) {
    // A conditional's "|" is no alternation: the verb goes back to the alternation enclosing it.
    const TMatchCase cases[] = {
        {u"^.*?(?:(?(?=a)a|b(*THEN)c)|d)", u"ba", u"1:2"},
        {u"^.*?(?:b(*THEN)c|d)", u"bd", u"1:2"},
        {u"^.*?(?:(?(?=a)a|b(*THEN)c)|b)", u"bx", u"1:1"},
        {u"(?:a(*THEN)b|a)c", u"ac", u"1:2"},
    };
    CheckTable("then", cases);
}

TEST(REMatchTest, UnknownVerbsAreMarks) {
    // A verb the engine does not know is a mark: it matches nothing and changes no result.
    const TMatchCase unknown[] = {
        {u"(*UCP)a", u"ba", u"2:1"},
        {u"(*UTF)(a+)+b", u"aab", u"1:3 1:2"},
        {u"x(*BOGUS)y|z", u"xy", u"1:2"},
    };
    CheckTable("unknown verbs", unknown);
    TMRegExp re;
    re.SetExpression(QStringLiteral("a(*NO_AUTO_POSSESS)"));
    try {
        re.Compile();
        ADD_FAILURE() << "a verb name that does not end at \")\" compiled";
    } catch (const EMRegExpCompile& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("(*NO_...バックトラック制御記号が正しく終了していません; a(*NO_ <-- AUTO_POSSESS)"));
    }
    // The known ones still compile, the line-break settings and the short form of a mark among them.
    const TMatchCase cases[] = {
        {u"(*CRLF)(?m)^b", u"a\r\nb", u"4:1"},
        {u"(*:m)a", u"ba", u"2:1"},
        {u"(*MARK:m)a(*F)|b", u"ab", u"2:1"},
    };
    CheckTable("verbs", cases);
}

TEST(REMatchTest, SeparateRunsKeepTheExplosionGuard) {
    // Nested repeats inside look-arounds, atomic groups and possessive loops: each run skips the pairs
    // it tried before, as the main walk does. The step bound stands in for a time limit.
    for (const char* p : {"(?=(a+)+b)", "(?>(a+)+b)", "(?!(a+)+b)c", "(?:(a+)+b)++", "x|(?=(a|aa)+b)"}) {
        TMRegExp re;
        re.SetExpression(QString::fromLatin1(p));
        int calls = 0;
        re.SetStopCheck([&] { return ++calls > 200; });
        EXPECT_FALSE(re.Exec(QString(28, u'a'))) << p;
        EXPECT_FALSE(re.Stopped()) << p;
        EXPECT_TRUE(re.Exec(QString(28, u'a') + u'b' + u'c')) << p;
        EXPECT_FALSE(re.Stopped()) << p;
    }
    // A look-ahead tried at many positions gives the same answer at each (nothing carried over).
    const TMatchCase cases[] = {
        {u"\\w(?=(a+)+b)", u"xaab aab", u"1:1 2:2; 2:1 3:1; 6:1 7:1"},
        {u"(?>(a|ab)+c|a)", u"abac", u"1:4 3:1"},
    };
    CheckTable("runs", cases);
}

} // namespace
