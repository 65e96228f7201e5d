/*
 * Checks what parsing produces: the syntax tree written as text, the exact message for a faulty
 * pattern, and the groups, flags and verb names left behind. The two tables and the recursion test
 * go through the helpers Tree and CompileError, so a new case is usually one more row. The last
 * test drives TREParser directly, because it has to question the parser itself as well as the
 * regex object it filled.
 */
#include "RegexTestSupport.h"

#include <gtest/gtest.h>

using namespace regextest;
using enum TREOption;

namespace {

// Some rows pin down numbering. After (?|(a)|(b)(c)) the next group is 3, since the larger
// alternative used two numbers. In (a)(?-1)(?+1)(b) one group is open or closed before the calls,
// so -1 gives 1 and +1 gives 2. In (?C3)a the callout prints @6+1: the next item starts at the
// sixth character and is one long.
TEST(REParserTest, TreeTable) {
    struct Case {
        QStringView Pattern;
        // Sequences and alternations nest to the left. Braces hold the minimum and maximum of a
        // repeat, a "?" after them marks a lazy and a "+" a possessive one, and a leading "!"
        // marks negation. A verb is followed by the index of its name, or -1 if it has none.
        const char* Tree;
        TREOptions Options = {};
        // Handed on to Tree. The one row that sets it to false expects "a|b*" back as a single
        // literal, with no operator recognised.
        bool Real = true;
    } cases[] = {
        {u"ab*c", "concat(concat('a',star{0,32767}('b')),'c')"},
        {u"abc", "\"abc\""},
        {u"a{2,}?", "loop{2,32767}?('a')"},
        {u"(ab){2}", "loop{2,2}(group1(\"ab\"))"},
        {u"a?", "loop{0,1}('a')"},
        {u"a*+", "star{0,32767}+('a')"},
        {u".*", "star{0,32767}any(any)"},
        {u".*?", "loop{0,32767}?(any)"},
        {u".*+", "star{0,32767}any(any)"}, // "." repeats by single steps, possessive or not
        {u".++", "plus{1,32767}any(any)"},
        {u"\\X+", "plus{1,32767}X(X)"},
        {u"a|b|", "union(union('a','b'),empty)"},
        {u"a|b*", "\"a|b*\"", {}, false},
        {u"[a]", "'a'"},
        {u"[^\\d]", "!d"},
        {u"[\\d]", "d"},
        {u"[\\d\\s]", "classSet"},
        {u"[^ab]", "!classA"},
        {u"[aé]", "classU"},
        {u"[a\\d]", "classNI"},
        {u"[a\\d]", "class", {roIgnoreCase}},
        {u"[\\d\\w]", "classSetI", {roIgnoreCase}},
        {u"[ab]", "classIA", {roIgnoreCase}},
        {u"[a]", "lit\"a\"", {roIgnoreCase}},
        {u"AB", "lit\"ab\"", {roIgnoreCase}},
        {u"(?i)AB", "lit\"ab\""},
        {u"a(?i)b|c", "union(concat('a',lit\"b\"),lit\"c\")"},
        {u"(?i:a)b", "concat(lit\"a\",'b')"},
        {u"(a(?i)b)c", "concat(group1(concat('a',lit\"b\")),'c')"},
        {u"ｶﾞ", "lit\"ガ\"", {roIgnoreWidth}},
        {u"\\N.", "concat(any,anyS)", {roSingleLine}},
        {u"^$\\A\\Z\\z\\b\\B\\G", "concat(concat(concat(concat(concat(concat(concat(^,$),A),Z),z),b),B),G)"},
        {u"\\p{Greek}\\P{Lu}\\p{IsAlpha}", "concat(concat(p:Greek,!p:Lu),pp:2)"},
        {u"(?<n>a)\\k<n>\\1", "concat(concat(group1<n>('a'),ref<n>1),ref1)"},
        {u"\\k<x>(?<x>a)", "concat(ref<x>1,group1<x>('a'))"},
        {u"(a)(?-1)(?+1)(b)", "concat(concat(concat(group1('a'),gosub1),gosub2),group2('b'))"},
        {u"(?+1)(a)", "concat(gosub1,group1('a'))"},
        {u"(?&n)(?<n>a)", "concat(gosub1<n>,group1<n>('a'))"},
        {u"a(?R)?", "concat('a',loop{0,1}(gosub0))"},
        {u"(a)", "'a'", {roNamedGroupOnly}},
        {u"(?=a)(?!b)(?<=c)(?<!d)(?>e)",
         "concat(concat(concat(concat(ahead('a'),!ahead('b')),behind('c')),!behind('d')),atomic('e'))"},
        {u"(?<=ab|c)d", "concat(behind(union(\"ab\",'c')),'d')"},
        {u"a\\Kb|c", "union(concat('a',keep('b')),'c')"},
        {u"(?(1)a|b)(a)", "concat(if(isset1,then('a','b')),group1('a'))"},
        {u"(?(<n>)a)(?<n>b)", "concat(if(isset<n>,then('a')),group1<n>('b'))"},
        {u"(?(R)a|b)", "if(inR0,then('a','b'))"},
        {u"(?(R&n)a)(?<n>b)", "concat(if(inR<n>,then('a')),group1<n>('b'))"},
        {u"(?(?=x)a|b)", "if(ahead('x'),then('a','b'))"},
        {u"(?(DEFINE)(?<n>a))", "define(then(group1<n>('a')))"},
        {u"(?|(a)|(b)(c))(d)", "concat(union(group1('a'),concat(group1('b'),group2('c'))),group3('d'))"},
        {u"(?|(a)(b)|(c))(d)", "concat(union(concat(group1('a'),group2('b')),group1('c')),group3('d'))"},
        {u"(*MARK:x)(*PRUNE)(*SKIP:x)(*:y)(*ACCEPT)(*F)",
         "concat(concat(concat(concat(concat(mark0,prune-1),skip0),mark1),accept),fail)"},
        {u"(?C3)a", "concat(C3@6+1,'a')"},
        {u"a+", "concat(C255@2+1,loop{1,32767}(concat(C255@1+1,'a')))", {roAutoCallout}},
        {u"(?)", "empty"},
        {u"\\R\\h\\V", "concat(concat(R,h),!v)"},
    };
    for (const auto& c : cases) {
        QString got;
        // A pattern that unexpectedly fails to compile becomes an "error: ..." text, so it shows
        // up as a mismatch of its own row and the rest of the table still runs.
        try {
            got = Tree(c.Pattern.toString(), c.Options, c.Real);
        } catch (const EMRegExpCompile& e) {
            got = "error: " + e.Message;
        }
        EXPECT_EQ(got.toStdString(), c.Tree) << c.Pattern.toString().toStdString();
    }
}

// The recursion rows fail because a group can reach itself again without consuming a character: a?
// may be empty, a lookahead consumes nothing, and ((?2))((?1)) closes the circle through a second
// group. For these the marker stands at the beginning of the recursion, not where the call was
// read.
TEST(REParserTest, ErrorTable) {
    struct Case {
        QStringView Pattern;
        // The message ends with the pattern, split by " <-- " at the place the parser had reached.
        // That can be one token past the culprit: for \k<2>(a) the "(" has already been read.
        // Relative numbers are reported as written, so \g-2 shows -2. The comparison is exact,
        // down to the trailing space.
        QStringView Message;
        TREOptions Options = {};
    } cases[] = {
        {u"a(b", u" ( がマッチしません; a(b <-- "},
        {u"a)b", u")b... ( がマッチしません; a)b <-- "},
        {u"*a", u"*a...繰り返す対象がありません; *a <-- "},
        {u"a**", u"*...繰り返す対象がありません; a** <-- "},
        {u"(?=a)*", u"先読みでの繰り返しは指定できません; (?=a)* <-- "},
        {u"\\b+", u"+...長さゼロの繰り返しはできません; \\b+ <-- "},
        {u"\\A{2}", u"{2}...長さゼロの繰り返しはできません; \\A{2} <-- "},
        {u"(?<=a+)b", u")b...戻り読み内で可変長文字列は使えません; (?<=a+)b <-- "},
        {u"(?<=\\R)b", u")b...戻り読み内で可変長文字列は使えません; (?<=\\R)b <-- "},
        {u"(a)\\2", u"グループ番号<2>は参照できません; (a)\\2 <-- "},
        {u"\\k<2>(a)", u"グループ番号<2>は参照できません; \\k<2>( <-- a)"},
        {u"(a)\\g-2", u"グループ番号<-2>は参照できません; (a)\\g-2 <-- "},
        {u"(?-1)", u"グループ番号<-1>は範囲を越えています; (?-1) <-- "},
        {u"\\k<y>", u"存在しないグループ名<y>を参照しています; \\k<y> <-- "},
        {u"(?&y)", u"存在しないグループ名<y>を参照しています; (?&y) <-- "},
        {u"(?<a>x)(?<a>y)(?&a)",
         u"多重定義されたグループ名<a>の部分式は呼び出せません; (?<a>x)(?<a>y)(?&a) <-- "},
        {u"(a)\\1",
         u"\\1グループ番号では参照できません。グループ名を使ってください; (a)\\1 <-- ",
         {roNamedGroupOnly}},
        {u"(?1)(a)",
         u"(?1)(グループ番号では参照できません。グループ名を使ってください; (?1)( <-- a)",
         {roNamedGroupOnly}},
        {u"[]", u"]...不正な文字クラスです; [] <-- "},
        {u"(?(?x)a)", u"(?x)a...条件式が不正です; (?(?x)a <-- )"},
        {u"(?(a)b)", u"(?(a...条件式が認識できません; (?(a <-- )b)"},
        {u"(?(1)a|b|c)", u"条件構文の分岐が多すぎます; (?(1)a|b|c <-- )"},
        {u"(?(DEFINE)a|b)", u"条件構文の分岐が多すぎます; (?(DEFINE)a|b <-- )"},
        {u"(?(?C1x)a)", u"(?C1x... ( がマッチしません; (?(?C1x <-- )a)"},
        {u"(a?(?1))", u"a?(?1)...終了しないかもしない再帰があります; ( <-- a?(?1))"},
        {u"(a|(?1))", u"a|(?1)...終了しないかもしない再帰があります; ( <-- a|(?1))"},
        {u"((?2))((?1))", u"(?2)...終了しないかもしない再帰があります; ( <-- (?2))((?1))"},
        {u"a|(?R)", u"a|(?R)...終了しないかもしない再帰があります; a <-- |(?R)"},
        {u"((?=(?1))a)", u"(?=(?1))a...終了しないかもしない再帰があります; ( <-- (?=(?1))a)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompileError(c.Pattern.toString(), c.Options).toStdString(),
                  c.Message.toString().toStdString())
            << c.Pattern.toString().toStdString();
}

// The counterpart of the recursion errors: here a character is consumed before the call, the call
// stands outside the group it names, or a condition stops it. In (?(R)a|(?R)) the inner level
// finds R true and takes "a", so the recursion ends after one step. An empty message means the
// pattern compiled.
TEST(REParserTest, RecursionThatConsumesOrIsGuardedIsAllowed) {
    for (QStringView p : {u"(a(?1)?b)", u"(a|b(?1))", u"\\((?:[^()]|(?R))*\\)", u"(?(R)a|(?R))",
                          u"((?(R)|(?1)))", u"(?<n>x(?&n)?)", u"(a)(?1)", u"(?(DEFINE)(?<d>\\d+))(?&d)"})
        EXPECT_EQ(CompileError(p.toString()).toStdString(), "") << p.toString().toStdString();
}

TEST(REParserTest, GroupsAndFlags) {
    auto re = MakeRegExp(u"(?<a>x)(y)(?|(?<b>p)|(q)(r))(s)\\k<a>"_qs);
    TREParser p(re.get(), re->FExpression);
    p.Parse();
    // Two groups, then the reset's highest count (2 more), then group 5.
    EXPECT_EQ(re->FGroups.Count(), 6);
    EXPECT_EQ(re->FGroups.IndexOfName(u"a"_qs), 1);
    // Numbers 1 and 2 are taken by (?<a>x) and (y), so both alternatives of the reset start at 3,
    // and "b" names that number.
    EXPECT_EQ(re->FGroups.IndexOfName(u"b"_qs), 3);
    EXPECT_EQ(re->FGroups[5].SubExpression(), QStringLiteral("s"));
    EXPECT_EQ(re->FGroups[3].SubExpression(), QStringLiteral("q")); // the last alternative using the number
    // Set for group 1 because \k<a> refers back to it; group 2 has no reference and stays
    // unmarked.
    EXPECT_TRUE(re->FGroups[1].FJoinMatch);
    EXPECT_FALSE(re->FGroups[2].FJoinMatch);
    EXPECT_TRUE(p.HasReference());
    EXPECT_FALSE(p.HasGoSub());

    auto re2 = MakeRegExp(u"a$|(?1)(b)\\z"_qs);
    TREParser p2(re2.get(), re2->FExpression);
    p2.Parse();
    EXPECT_TRUE(p2.HasTailAnchor());
    EXPECT_TRUE(p2.HasGoSub());
    // The call (?1) uses a group number too, but it runs the group again instead of comparing with
    // its text, so it does not count as a reference.
    EXPECT_FALSE(p2.HasReference());

    // A top-level option change reaches the owner's options.
    auto re3 = MakeRegExp(u"a(?m)b"_qs);
    TREParser p3(re3.get(), re3->FExpression);
    p3.Parse();
    EXPECT_TRUE(re3->FOptions.Contains(roMultiLine));

    // Verb names are shared between verbs of the same name.
    auto re4 = MakeRegExp(u"(*MARK:x)(*SKIP:x)(*THEN:y)"_qs);
    TREParser p4(re4.get(), re4->FExpression);
    p4.Parse();
    // Three named verbs leave two entries, in order of first use: MARK:x and SKIP:x both point to
    // index 0, and THEN:y gets 1.
    EXPECT_EQ(re4->FVerbNames, (QStringList{u"x"_qs, u"y"_qs}));
}

} // namespace
