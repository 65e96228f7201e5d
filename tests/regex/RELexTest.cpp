/*
 * Checks the regex lexer by comparing what it yields for short patterns with results written out
 * beside them. Three tests are tables, covering the token stream rendered as text, the option set
 * an inline group asks for, and the exact message a malformed pattern raises. The remaining two
 * step a lexer by hand, to undo tokens and to see a verb change the regex object that owns the
 * lexer. A lexer works on a raw pointer to that object, so the tests create the object first and
 * keep it alive longer than the lexer.
 */
#include "RegexTestSupport.h"

#include <gtest/gtest.h>

using namespace regextest;
using enum TREOption;

namespace {

// One row of the token table. The defaults for the last two members let most rows name just a
// pattern and its tokens. Pattern and Tokens refer to string literals, which live for the whole
// program, so a row owns no text.
struct TokenCase {
    QStringView Pattern;
    const char* Tokens;
    TREOptions Options = {};
    // False reads the pattern as literal text: "a.b(c" then gives Char:2E and Char:28 where syntax
    // would give Dot and a group token. Options still count in that mode, as the roExtended row
    // shows by losing its blank.
    bool Real = true;
};

TEST(RELexTest, TokenTable) {
    // The number after Char is hexadecimal, while bounds, references and callouts are decimal.
    // Some rows depend on how many digits an escape takes: "\0101" is octal 010 followed by the
    // character "1", hence Char:8 Char:31. After one group, "\2" is still a reference, but "\23"
    // is octal 23, which is hexadecimal 13. An open bound such as "{2,}" gets 32767 as its
    // maximum, and "{,3}" is no bound at all but four ordinary characters. Folding can change the
    // number of tokens: "ß" becomes two, and a half-width kana with its voicing mark becomes one.
    const TokenCase cases[] = {
        {u"a.b(c", "Char:61 Char:2E Char:62 Char:28 Char:63 End", {}, false}, // literal mode
        {u"\\Q", "Char:5C Char:51 End", {}, false},
        {u"a b", "Char:61 Char:62 End", {roExtended}, false}, // blanks skipped even there
        {u"ab*c", "Char:61 Char:62 Star Char:63 End"},
        {u"a+?b{2,3}", "Char:61 Plus Quest Char:62 Bound:2,3 End"},
        {u"x{2,}", "Char:78 Bound:2,32767 End"},
        {u"x{2}", "Char:78 Bound:2,2 End"},
        {u"x{2, 3}", "Char:78 Bound:2,3 End"},
        {u"{,3}", "Char:7B Char:2C Char:33 Char:7D End"},
        {u"{ 2}", "Char:7B Char:20 Char:32 Char:7D End"},
        {u"\\r\\n\\r", "Char:7F Char:D End"},
        {u"\\a\\e\\f\\n\\t\\x41\\x{3042}\\o{101}\\0101\\cA\\c[",
         "Char:7 Char:1B Char:C Char:A Char:9 Char:41 Char:3042 Char:41 Char:8 Char:31 Char:1 Char:1B End"},
        {u"\\8\\12", "Char:38 Char:A End"},
        {u"(a)\\1\\2\\8\\23", "GroupBegin Char:61 RPar Reference:1 Reference:2 Char:38 Char:13 End"},
        {u"\\g<12>x", "GoSub:12 Char:78 End"},
        {u"\\g<-1>\\g'+2'\\g<name>", "GoSubRelative:-1 GoSubRelative:2 GoSubName<name> End"},
        {u"\\g{2}\\g-1\\g3\\k<n>\\k'n'\\k{n}\\k<2>\\k-1",
         "Reference:2 ReferenceRelative:-1 Reference:3 NamedReference<n> NamedReference<n> NamedReference<n> "
         "Reference:2 ReferenceRelative:-1 End"},
        {u"\\k<>", "Char:6B Char:3C Char:3E End"},
        {u"\\A\\B\\G\\K\\N\\R\\X\\Z\\b\\z", "THead NEWordBoundary GlobalPos KeepPattern ExceptEOL LineBreak "
                                            "CombiningSequence TTail WordBoundary TTailEnd End"},
        {u"\\d\\D\\w\\W\\s\\S\\h\\H\\v\\V",
         "DigitChar NEDigitChar WordChar NEWordChar SpaceChar NESpaceChar HorizontalSpaceChar "
         "NEHorizontalSpaceChar VerticalSpaceChar NEVerticalSpaceChar End"},
        {u"\\pL\\PN\\p{Greek}\\p{greek}\\p{^Lu}\\p{L&}\\p{InHiragana}",
         "Property:L NEProperty:N Property:Greek Property:Greek NEProperty:Lu Property:LC "
         "Property:InHiragana End"},
        {u"\\p{IsAlpha}\\P{alpha}\\p{IsHiragana}",
         "PosixCharProperty:2 NEPosixCharProperty:2 Property:InHiragana End"},
        {u"\\Qa.b\\E.", "Char:61 Char:2E Char:62 Dot End"},
        {u"a\\Eb", "Char:61 Char:62 End"},
        {u"[]a]", "CharClassFirst Char:5D Char:61 CharClassEnd End"},
        {u"[]]", "CharClassFirst Char:5D CharClassEnd End"},
        {u"[^]]", "NegativeCharClassFirst Char:5D CharClassEnd End"},
        {u"[a-z\\d-x]", "CharClassFirst RangeChar:61-7A DigitChar Char:2D Char:78 CharClassEnd End"},
        {u"[a-\\d]", "CharClassFirst Char:61 Char:2D DigitChar CharClassEnd End"},
        {u"[a-]", "CharClassFirst Char:61 Char:2D CharClassEnd End"},
        {u"[\\x41-\\x{5A}\\b\\A]", "CharClassFirst RangeChar:41-5A Char:62 Char:41 CharClassEnd End"},
        {u"[[:alpha:][:^digit:]]", "CharClassFirst PosixBracket:2 NEPosixBracket:6 CharClassEnd End"},
        {u"[[:]]", "CharClassFirst Char:5B Char:3A Char:5D CharClassEnd End"}, // "]]" is a literal "]"
        {u"[\\8\\101]", "CharClassFirst Char:38 Char:41 CharClassEnd End"},
        {u"a(*CR)b", "Char:61 Char:62 End"},
        {u"(?:a)(?<n>b)(?'m'c)(?P<o>d)(?P=n)(?P>n)(?&n)",
         "LPar Char:61 RPar GroupBegin<n> Char:62 RPar GroupBegin<m> Char:63 RPar GroupBegin<o> Char:64 RPar "
         "NamedReference<n> GoSubName<n> GoSubName<n> End"},
        {u"(?=a)(?!a)(?<=a)(?<!a)(?>a)(?!)",
         "AheadMatch Char:61 RPar AheadNoMatch Char:61 RPar BehindMatch Char:61 RPar BehindNoMatch Char:61 "
         "RPar NoBackTrack Char:61 RPar Fail End"},
        {u"(?R)(?1)(?+2)(?-1)(?^3)(?)",
         "GoSub:0 GoSub:1 GoSubRelative:2 GoSubRelative:-1 GoSubRelative:-3 Empty End"},
        {u"(?#note)a(?C)(?C12)", "Char:61 Callout:0 Callout:12 End"},
        {u"(?|a)(?(1)a)(?(<n>)a)(?(R)a)(?(R2)a)(?(R&n)a)(?(DEFINE)a)",
         "BranchReset Char:61 RPar IfMatchRef:1 Char:61 RPar IfMatchRef:0<n> Char:61 RPar InSubRef:0 Char:61 "
         "RPar InSubRef:2 Char:61 RPar InSubRef:0<n> Char:61 RPar Define Char:61 RPar End"},
        {u"(?(?=a)b)", "IfMatch AheadMatch Char:61 RPar Char:62 RPar End"},
        {u"(*PRUNE)(*SKIP:x)(*MARK:m)(*:m2)(*THEN)(*COMMIT)(*ACCEPT)(*FAIL)(*F)",
         "bcPrune bcSkip<x> bcMark<m> bcMark<m2> bcThen bcCommit bcAccept Fail Fail End"},
        {u"(?i)(?i:", "Option LParWithOption End"},
        {u"(a)", "LPar Char:61 RPar End", {roNamedGroupOnly}},
        {u"ß", "Char:73 Char:73 End", {roIgnoreCase}},
        {u"ｶﾞa", "Char:30AC Char:FF41 End", {roIgnoreWidth}},
        {u"がカ", "Char:30AC Char:30AB End", {roIgnoreKana}},
    };
    // EXPECT lets the loop go on after a mismatch, so one run lists all the rows that differ. The
    // pattern is streamed into the failure text because the line number is the same for the whole
    // table.
    for (const TokenCase& c : cases)
        EXPECT_EQ(Tokens(c.Pattern.toString(), c.Options, c.Real).toStdString(), c.Tokens)
            << c.Pattern.toString().toStdString();
}

TEST(RELexTest, InlineOptions) {
    // Before is the option set in force when the group is read and After the set it should lead
    // to. Letters can build on one another: one "a" adds roASCIICharClass, a second adds
    // roASCIIOnly, and "u" removes both.
    struct Case {
        QStringView Pattern;
        TREOptions Before, After;
    } cases[] = {
        {u"(?-ix)", {roIgnoreCase}, {roExtended}},
        {u"(?im)", {}, {roIgnoreCase, roMultiLine}},
        {u"(?^i)", {roIgnoreCase, roIgnoreKana}, {roMultiLine, roSingleLine, roExtended, roIgnoreCase}},
        {u"(?aa)", {roIgnoreCase}, {roIgnoreCase, roASCIICharClass, roASCIIOnly}},
        {u"(?a)", {roIgnoreCase}, {roIgnoreCase, roASCIICharClass}},
        {u"(?u)", {roASCIICharClass, roASCIIOnly}, {}},
        {u"(?wkn)", {}, {roIgnoreWidth, roIgnoreKana, roNamedGroupOnly}},
    };
    for (const Case& c : cases) {
        // The starting options go in before the lexer is built, since the lexer's own FOptions is
        // compared with them below.
        auto re = MakeRegExp(c.Pattern.toString(), c.Before);
        TRELex lex(re.get(), c.Pattern.toString());
        lex.GetToken();
        // FNewOptions is worth comparing just for an option token, so this is an ASSERT: a wrong
        // token ends the whole test, and the rows after it do not run.
        ASSERT_EQ(lex.FToken, tkOption) << c.Pattern.toString().toStdString();
        EXPECT_EQ(lex.FNewOptions.ToRaw(), c.After.ToRaw()) << c.Pattern.toString().toStdString();
        // Reading the group leaves the current options alone. The new set is handed over
        // separately in FNewOptions, and putting it into force is left to the code that consumes
        // the token.
        EXPECT_EQ(lex.FOptions.ToRaw(), c.Before.ToRaw());
    }
}

TEST(RELexTest, ErrorTexts) {
    // A message is the error text, "; ", and the pattern with " <-- " placed where reading
    // stopped. For "\o12" that is after the "1", the character found where "{" was needed, so the
    // "2" stands to the right of the arrow. Blanks count: in "a{2 ,3}" the blank already read
    // comes before the arrow's own, giving two in a row. A change in how far the lexer reads
    // before it gives up therefore breaks these rows even if the wording stays the same.
    struct Case {
        QStringView Pattern;
        QStringView Message;
    } cases[] = {
        {u"a(b", u" ( がマッチしません; a(b <-- "},
        {u"ab\\", u"\\正規表現が正しく終了していません; ab\\ <-- "},
        {u"[ab", u" [ がマッチしません; [ab <-- "},
        {u"\\Qa.", u" [ がマッチしません; \\Qa. <-- "}, // a quote needs its "\E"
        {u"a{99999}", u"{99999}...繰り返しの数が大きすぎます; a{99999} <-- "},
        {u"a{3,2}", u"{3,2}...最大値より最小値のほうが大きいです; a{3,2} <-- "},
        {u"a{2 ,3}", u"{2 ... { がマッチしません; a{2  <-- ,3}"},
        {u"\\c1", u"\\c1エスケープ文字の書式が間違っています; \\c1 <-- "},
        {u"\\x{110000}", u"\\x{110000}...コードポイントの範囲を超えています; \\x{110000} <-- "},
        {u"\\x{41", u"\\x{41... } がありません; \\x{41 <-- "},
        {u"\\xg", u"\\xg...16進数が必要です; \\xg <-- "},
        {u"\\o12", u"\\o1...\\o の次は { が必要です; \\o1 <-- 2"},
        {u"\\o{}", u"\\o{}...8進数が必要です; \\o{} <-- "},
        {u"\\o{12", u"\\o{12...\\o の最後には } が必要です; \\o{12 <-- "},
        {u"\\k", u"\\k...グループ番号がありません; \\k <-- "},
        {u"\\k<a-b>", u"グループ名の中に不正な文字があります; \\k<a- <-- b>"},
        {u"\\k<ab", u"\\k<ab...グループが終了していません; \\k<ab <-- "},
        {u"\\g<1x", u"\\g<1x...正規表現が終了していません; \\g<1x <-- "},
        {u"\\pX", u"\\pX...プロパティが不正です; \\pX <-- "},
        {u"\\p{Foo}", u"{Foo} はプロパティではありません; \\p{Foo} <-- "},
        {u"\\p{a b}", u"\\p{a ...プロパティが不正です; \\p{a  <-- b}"},
        {u"\\p{Greek", u"\\p{Greek... ] がありません; \\p{Greek <-- "},
        {u"(*PRUNE", u"(*PRUNE...バックトラック制御記号が正しく終了していません; (*PRUNE <-- "},
        {u"(?C256)", u"(?C256)...コールアウト番号は 0 から 255 までです; (?C256) <-- "},
        {u"(?C1", u"(?C1... ( がマッチしません; (?C1 <-- "},
        {u"(?Pa)", u"(?Pa...グループ名がありません; (?Pa <-- )"},
        {u"(?<1a>x)", u"グループ名の中に不正な文字があります; (?<1 <-- a>x)"},
        {u"(?<ab", u"(?<ab...グループが終了していません; (?<ab <-- "},
        {u"(?^-i)", u"(?^-...\"(?^...)\"内では修飾子を無効にできません; (?^- <-- i)"},
        {u"(?aaa)", u"(?aaa...修飾子\"a\"が設定できるのは2個までです; (?aaa <-- )"},
        {u"(?ad)", u"(?ad...修飾子\"adlu\" は同時に設定できません; (?ad <-- )"},
        {u"(?-a)", u"(?-a...無効にできない修飾子です; (?-a <-- )"},
        {u"(?iq)", u"(?iq...認識できない正規表現です; (?iq <-- )"},
        {u"(?i", u"(?i...オプションの指定が終了していません; (?i <-- "},
        {u"(?~)", u"(?~...認識できない正規表現です; (?~ <-- )"},
        {u"(?(x)a)", u"(?(x...条件式が認識できません; (?(x <-- )a)"},
        {u"[[:foo:]]", u"[:foo:] はPOSIXクラスではありません; [[:foo:] <-- ]"},
        {u"[[:alpha:x]", u"[:alpha:x... [ がマッチしません; [[:alpha:x <-- ]"},
        {u"[:alpha:]", u"[:alpha:]...POSIX文字クラスが使えるのは文字クラスの中だけです; [:alpha:] <-- "},
        {u"[z-a]", u"文字クラスの範囲指定が違います [z-a]; [z-a] <-- "},
    };
    // Both sides are converted to UTF-8 strings, so a mismatch prints as readable Japanese text.
    for (const Case& c : cases)
        EXPECT_EQ(CompileError(c.Pattern.toString()).toStdString(), c.Message.toString().toStdString())
            << c.Pattern.toString().toStdString();
}

TEST(RELexTest, PushTokenUndoesUpToThree) {
    // Four tokens are read so that three can be taken back with a current one left: the lexer has
    // to remember the current token and the three before it.
    auto re = MakeRegExp(u"abcd"_qs);
    TRELex lex(re.get(), u"abcd"_qs);
    lex.GetToken();
    lex.GetToken();
    lex.GetToken();
    lex.GetToken();
    EXPECT_EQ(lex.FWChar, UCChar('d'));
    lex.PushToken();
    EXPECT_EQ(lex.FWChar, UCChar('c'));
    lex.PushToken();
    lex.PushToken();
    EXPECT_EQ(lex.FWChar, UCChar('a'));
    // Undoing restores the token's position along with its character. Positions count from 1, so
    // "a" is at 1 and not 0.
    EXPECT_EQ(lex.TokenStartPosition(), 1);
    // Reading after an undo moves forward again from the restored token, giving "b" and not the
    // "e" or end that would follow "d".
    lex.GetToken();
    EXPECT_EQ(lex.FWChar, UCChar('b'));
}

TEST(RELexTest, CountGroupAndLineBreakVerbs) {
    EXPECT_EQ(TRELex::CountGroup(u"(a)(?:b)(?<n>c)(?'m'd)(?P<o>e)(?<=f)(?<!g)\\(h"_qs), 6);
    auto re = MakeRegExp(u"a(*CRLF)b"_qs);
    TRELex lex(re.get(), re->FExpression);
    // The comma expression reads a token before testing it, so the empty body is enough to run
    // through the pattern. The verb gives no token of its own; its effect appears on the regex
    // object once the lexer has passed it.
    while (lex.GetToken(), lex.FToken != tkEnd) {
    }
    EXPECT_EQ(re->FLineBreakKind, lbCRLF);
    // The setting is held twice, as a kind and as a pointer to the function that tests for a line
    // break. The two must change together, or code using one would disagree with code using the
    // other.
    EXPECT_EQ(re->IsLineBreak, &IsCRLF);
}

} // namespace
