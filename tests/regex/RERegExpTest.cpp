// The regular-expression object: searching from positions, replace with templates and callbacks,
// split, the escape helpers, group queries and the errors of misuse.
#include "M_MRegExp.h"

#include <gtest/gtest.h>

namespace {

// Gives UTF-8, so kana and messages compare with plain narrow literals and print readably when a
// check fails.
std::string S(const QString& s) { return s.toStdString(); }

TEST(RERegExpTest, ReplaceTable) {
    struct TCase {
        const char16_t* Pattern;
        const char16_t* Input;
        const char16_t* Template;
        // Positions count from 1. With 4 the search in "banana" begins at the second "a", so the
        // first stays and the result is "banono".
        int Offset;
        // Zero sets no limit; 2 stops after two replacements and leaves the third "a" of "banana"
        // alone.
        int Count;
        // Rows with \x7F before "c" split the literal in two, because a hex escape takes every hex
        // digit that follows and would swallow the "c".
        const char16_t* Expected;
    } cases[] = {
        {u"x*", u"abc", u"-", 1, 0, u"abc"},                    // empty matches are never replaced
        {u"a", u"banana", u"o", 1, 0, u"bonono"},
        {u"a", u"banana", u"o", 1, 2, u"bonona"},
        {u"a", u"banana", u"o", 4, 0, u"banono"},
        {u"(\\w+)@(\\w+)", u"me@host", u"$2 at $1", 1, 0, u"host at me"},
        {u"(?<u>\\w+)@", u"me@", u"[${u}]", 1, 0, u"[me]"},
        {u"b", u"abc", u"<$`|$&|$'>", 1, 0, u"a<a|b|c>c"},
        {u"b", u"abc", u"$_", 1, 0, u"aabcc"},
        {u"(a)|(b)", u"b", u"$+", 1, 0, u"b"},
        {u"b", u"abc", u"$$", 1, 0, u"a$c"},
        {u"b", u"abc", u"$9", 1, 0, u"ac"},
        {u"b", u"abc", u"\\r\\n", 1, 0, u"a\x7F" u"c"},
        {u"b", u"abc", u"\\r", 1, 0, u"a\rc"},
        {u"b", u"abc", u"\\t\\x41\\x{3042}\\101", 1, 0, u"a\tAあAc"},
        {u"b", u"abc", u"\\cA\\e", 1, 0, u"a\x01\x1B" u"c"},
        {u"b", u"abc", u"\\x{1F600}", 1, 0, u"a😀c"},
    };
    for (const TCase& c : cases) {
        // A new object for each row keeps the expression and match state of one row out of the
        // next.
        TMRegExp re;
        re.SetExpression(QString::fromUtf16(c.Pattern));
        EXPECT_EQ(S(re.Replace(QString::fromUtf16(c.Input), QString::fromUtf16(c.Template), c.Offset, c.Count)),
                  S(QString::fromUtf16(c.Expected)))
            << S(QString::fromUtf16(c.Pattern)) << " / " << S(QString::fromUtf16(c.Template));
    }
}

// Each message repeats the template as far as it was read, then an arrow and the reason. So
// "\o{19}" is quoted up to the 9, the first digit that is not octal, and "\o12" only up to the
// "\o".
TEST(RERegExpTest, TemplateErrors) {
    struct TCase {
        const char16_t* Template;
        const char16_t* Message;
    } cases[] = {
        {u"a\\x4", u"a\\x4 <-- 16進数が必要です"},
        {u"\\x{12", u"\\x{12 <--  { がマッチしません"},
        {u"\\x{110000}", u"\\x{110000 <-- コードポイントの範囲を超えています"},
        {u"\\o12", u"\\o <-- \\o の次は { が必要です"},
        {u"\\o{19}", u"\\o{19 <-- 8進数が必要です"},
        {u"\\o{12", u"\\o{12 <-- \\o の最後には } が必要です"},
        {u"\\c!", u"\\c! <-- エスケープ文字の書式が間違っています"},
    };
    for (const TCase& c : cases) {
        try {
            TMRegExp::DecodeEscape(QString::fromUtf16(c.Template));
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "no error for " << S(QString::fromUtf16(c.Template));
        } catch (const EMRegExpCompile& e) {
            EXPECT_EQ(S(e.Message), S(QString::fromUtf16(c.Message)));
        }
    }
    // A number not above the template's own group count stays as written.
    EXPECT_EQ(S(TMRegExp::DecodeEscape(QStringLiteral("(x)\\1"))), "(x)\\1");
    // With no groups in the template both numbers are read as octal: 101 gives "A", while 8 is no
    // octal digit, so the escape ends as U+0000 and the 8 stays as text. The expected string is
    // built with + because a narrow literal would end at the zero.
    EXPECT_EQ(S(TMRegExp::DecodeEscape(QStringLiteral("\\101\\8"))), std::string("A") + '\0' + "8");
}

TEST(RERegExpTest, CallbackReplace) {
    TMRegExp re;
    re.SetExpression(QStringLiteral("\\d+"));
    int calls = 0;
    // The numbers here are count, then start, the reverse of the template form. Two replacements
    // from position 1 turn "1" into "1" and "22" into "2" and leave "333" as it is, hence two
    // calls.
    const QString r = re.Replace(QStringLiteral("a1b22c333"), 2, 1, [&](TMRegExp* Sender) {
        ++calls;
        return QString::number(Sender->Length());
    });
    EXPECT_EQ(S(r), "a1b2c333");
    EXPECT_EQ(calls, 2);
    // The callback must not stay in the object after the call: this lambda refers to a local
    // variable and would dangle once the test returns.
    EXPECT_FALSE(re.FReplaceFunc);
    EXPECT_FALSE(re.FOnReplace);
    EXPECT_EQ(S(TMRegExp::RegReplace(QStringLiteral("b"), QStringLiteral("abc"),
                                     [](TMRegExp* R) { return R->Strings().toUpper(); })),
              "aBc");
}

TEST(RERegExpTest, SplitTable) {
    struct TCase {
        const char16_t* Pattern;
        const char16_t* Input;
        // A limit of 2 gives two pieces, the last holding the uncut rest, and 1 gives the same
        // result. Empty matches do not cut, so "x*" splits "axb" only at the "x".
        int Count;
        const char16_t* Expected;
    } cases[] = {
        {u",", u"a,b,,c", 0, u"a|b||c"},
        {u",", u"a,b,,c", 2, u"a|b,,c"},
        {u",", u"a,b,,c", 1, u"a|b,,c"},
        {u",", u"abc", 0, u""},
        {u"x*", u"axb", 0, u"a|b"},
        {u"\\s+", u"日本 語  です", 0, u"日本|語|です"},
    };
    for (const TCase& c : cases) {
        TMRegExp re;
        re.SetExpression(QString::fromUtf16(c.Pattern));
        QStringList pieces;
        // Here the start comes before the count. Joining hides the difference between an empty
        // list and one empty piece, so the row without a match only shows that "abc" itself is not
        // returned.
        re.Split(QString::fromUtf16(c.Input), pieces, 1, c.Count);
        EXPECT_EQ(S(pieces.join(u'|')), S(QString::fromUtf16(c.Expected))) << S(QString::fromUtf16(c.Input));
    }
}

TEST(RERegExpTest, SearchingFromPositions) {
    TMRegExp re;
    re.SetExpression(QStringLiteral("a*"));
    ASSERT_TRUE(re.Exec(QStringLiteral("aaa")));
    EXPECT_EQ(re.Index(), 1);
    EXPECT_EQ(re.Length(), 3);
    // The first match used all three letters, so the next is the empty one at position 4, just
    // after the text. The call after that has to fail, or a loop over ExecNext would never end.
    ASSERT_TRUE(re.ExecNext());
    EXPECT_EQ(re.Index(), 4);
    EXPECT_EQ(re.Length(), 0);
    EXPECT_FALSE(re.ExecNext());
    EXPECT_FALSE(re.ExecPos(0));

    re.SetExpression(QStringLiteral("(?<=a)b"));
    re.SetInputString(QStringLiteral("abab"));
    // Without a length limit look-behind sees the text before the start; with one it does not.
    EXPECT_TRUE(re.ExecPos(2));
    EXPECT_EQ(re.Index(), 2);
    EXPECT_FALSE(re.ExecPos(2, 1));
    re.SetExpression(QStringLiteral("b+"));
    re.SetInputString(QStringLiteral("abbbb"));
    // The limit counts from the start position: "b+" could take four letters from position 2 but
    // may see only two.
    ASSERT_TRUE(re.ExecPos(2, 2));
    EXPECT_EQ(re.Length(), 2);
    EXPECT_EQ(re.MatchLength(), 2);
    // The text has five units, so 6 is the place after its end and 7 lies outside.
    EXPECT_FALSE(re.ExecPos(7));

    // A search from the middle of a line still finds a match beginning there.
    re.SetExpression(QStringLiteral(".*x"));
    re.SetInputString(QStringLiteral("aaaaax"));
    ASSERT_TRUE(re.ExecPos(4));
    EXPECT_EQ(re.Index(), 4);
}

TEST(RERegExpTest, LineBreakKinds) {
    struct TCase {
        TRELineBreakKind Kind;
        const char16_t* Text;
        // The number of line starts followed by a character. In the first row "\r\n" counts as one
        // break, giving the lines a, b, c, d and e; under lbLF the "\r" is ordinary text, so only
        // a and b begin lines.
        int Count;
    } cases[] = {
        {lbAnyCRLF, u"a\nb\rc\r\nd\x7F" u"e", 5}, {lbLF, u"a\nb\rc", 2}, {lbCR, u"a\nb\rc", 2},
        {lbCRLF, u"a\nb\rc\r\nd", 2},           {lbCRLFA, u"a\nb\x7F" u"c", 2}, {lbAny, u"a\x0B" u"b\x2028" u"c", 3},
    };
    for (const TCase& c : cases) {
        TMRegExp re;
        re.SetExpression(QStringLiteral("(?m)^."));
        re.SetLineBreakKind(c.Kind);
        int n = 0;
        for (bool ok = re.Exec(QString::fromUtf16(c.Text)); ok; ok = re.ExecNext()) ++n;
        EXPECT_EQ(n, c.Count) << int(c.Kind);
    }
}

TEST(RERegExpTest, GroupQueriesAndErrors) {
    TMRegExp re;
    re.SetExpression(QStringLiteral("(?<n>a)|(?<n>b)"));
    ASSERT_TRUE(re.Exec(QStringLiteral("b")));
    EXPECT_EQ(re.GroupCount(), 2);
    // Two groups share the name and only the second took part in this match, so both the index and
    // the text must come from group 2.
    EXPECT_EQ(re.IndexFromGroupName(QStringLiteral("n")), 2);
    EXPECT_EQ(S(re.Groups().Names(QStringLiteral("n")).Strings()), "b");
    EXPECT_EQ(S(re.GroupNameFromIndex(1)), "n");
    try {
        re.Groups().Items(-1);
        ADD_FAILURE();
    } catch (const EMRegExpRuntime& e) {
        EXPECT_EQ(S(e.Message), "グループ番号<-1>は範囲を越えています");
    }
    EXPECT_THROW(re.Groups().Names(QStringLiteral("x")), EMRegExpRuntime);
    // A group that took no part is replaced by nothing, so $1 leaves its place empty.
    EXPECT_EQ(S(re.Substitute(QStringLiteral("[$1|$2|${n}]"))), "[|b|b]");

    TMRegExp fresh;
    fresh.SetExpression(QStringLiteral("a"));
    try {
        // Going on without a first search is misuse and throws, unlike a search that merely finds
        // nothing and returns false.
        fresh.ExecNext();
        ADD_FAILURE();
    } catch (const EMRegExpRuntime& e) {
        EXPECT_EQ(S(e.Message), "Execメソッドが実行されていません");
    }
    // Setting a broken pattern does not throw; the error appears when Exec compiles it.
    fresh.SetExpression(QStringLiteral("(a"));
    EXPECT_THROW(fresh.Exec(QStringLiteral("a")), EMRegExpCompile);
    EXPECT_EQ(S(TMRegExp::GetVersion()), "3.1.2");
}

TEST(RERegExpTest, EscapeHelpers) {
    EXPECT_EQ(S(TMRegExp::EscapeRegExChars(QStringLiteral("a.b*(c)"))), "a\\.b\\*\\(c\\)");
    EXPECT_EQ(S(TMRegExp::EscapeRegExChars(QString(QChar(0)) + u'$')), "\\0\\$");
    // The reverse of decoding: the single unit U+007F is written as "\r\n", other control
    // characters as hex, and kana stay as they are.
    EXPECT_EQ(S(TMRegExp::EncodeEscape(QStringLiteral("a\tb\x7F\x01あ"))), "a\\tb\\r\\n\\x{01}あ");
    QStringList m;
    EXPECT_TRUE(TMRegExp::RegMatch(QStringLiteral("(\\d)(\\d)"), QStringLiteral("x12"), m));
    // The list starts with the whole match, followed by the groups in order.
    EXPECT_EQ(S(m.join(u',')), "12,1,2");
    EXPECT_TRUE(TMRegExp::RegIsMatch(QStringLiteral("b"), QStringLiteral("abc")));
}

TEST(RERegExpTest, OptionsMarkTheObjectNotCompiled) {
    TMRegExp re;
    re.SetExpression(QStringLiteral("abc"));
    EXPECT_FALSE(re.Exec(QStringLiteral("ABC")));
    re.SetIgnoreCase(true);
    // Clearing the flag makes the next Exec compile again; otherwise the code built for exact case
    // would still run and miss "ABC".
    EXPECT_FALSE(re.FCompiled);
    EXPECT_TRUE(re.Exec(QStringLiteral("ABC")));
    re.SetIgnoreZenHan(true);
    EXPECT_TRUE(re.IgnoreZenHan());
    // Needs both options at once, since the text differs from the pattern in width and in case.
    EXPECT_TRUE(re.Exec(QStringLiteral("ＡＢＣ")));
}

TEST(RERegExpTest, ByteOrderMarkCharactersComeBackUnchanged) {
    // U+FEFF and U+FFFE are plain characters of the text: a match, a group, a split piece or a
    // replacement that begins, holds or ends with one gives it back as it stands. "#" in a row stands
    // for the character.
    struct TCase {
        const char16_t* Pattern;
        const char16_t* Input;
        const char16_t* Template; // nullptr: the groups of the first match, joined by "|"
        const char16_t* Expected;
    } cases[] = {
        {u".", u"#", nullptr, u"#"},
        {u"x(.*)", u"x#ab", nullptr, u"x#ab|#ab"},
        {u"x(.*)", u"xa#b", nullptr, u"xa#b|a#b"},
        {u"x(.*)", u"xab#", nullptr, u"xab#|ab#"},
        {u"(.)(.)", u"#a", nullptr, u"#a|#|a"},
        {u"(.+)\\1", u"#a#a", nullptr, u"#a#a|#a"},
        {u"(?i)(.+)\\1", u"#A#a", nullptr, u"#A#a|#A"},
        {u"x", u"x#ab", u"", u"#ab"},
        {u"x", u"ax#", u"", u"a#"},
        {u"b", u"#ab#", u"<$`|$'>", u"#a<#a|#>#"},
        {u"(a)", u"a", u"#$1#", u"#a#"},
        {u",", u"#a,b#c,#", u"split", u"#a|b#c|#"},
        {u",", u",#", u"split", u"|#"},
    };
    for (const QChar mark : {QChar(0xFEFF), QChar(0xFFFE)}) {
        // Goes through QStringView because QString::fromUtf16 treats a leading U+FEFF or U+FFFE as
        // a byte order mark and drops it, which would spoil the rows before the test begins.
        const auto fill = [&](const char16_t* s) { return QStringView(s).toString().replace(u'#', mark); };
        for (const TCase& c : cases) {
            TMRegExp re;
            re.SetExpression(QStringView(c.Pattern).toString());
            const QString input = fill(c.Input);
            QString got;
            // The null check comes first, as the comparison with "split" below needs a real
            // string.
            if (!c.Template) {
                ASSERT_TRUE(re.Exec(input)) << S(input);
                QStringList groups;
                // Group 0 is the whole match, so the loop runs up to and including GroupCount.
                for (int g = 0; g <= re.GroupCount(); ++g)
                    groups << re.Groups()[g].Strings();
                got = groups.join(u'|');
            } else if (QStringView(c.Template) == u"split") {
                QStringList pieces;
                re.Split(input, pieces);
                got = pieces.join(u'|');
            } else {
                got = re.Replace(input, fill(c.Template));
            }
            EXPECT_EQ(got, fill(c.Expected)) << S(QStringView(c.Pattern).toString()) << " U+"
                                             << QString::number(mark.unicode(), 16).toStdString();
        }
    }
}

} // namespace
