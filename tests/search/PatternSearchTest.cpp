// The pattern search over a block's text: the compiled expression, the deleted skip characters and
// the hits mapped back, every search form against an outside engine, errors and stops.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <random>

#include "M_Searchs.h"
#include "ScriptedResponder.h"
#include "Search_Datas.h"

using namespace MRegularExpressions;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// Regular_ExpressionSearching has to be set first: without it Create_Regular_Expression leaves r
// empty and there is nothing to return. The flag and the pattern stay set on s, which the later
// searches use. Success here does not prove the pattern valid; "a(" fails only when it first
// matches.
TRegEx Compile(TSearch& s, const QString& pattern) {
    s.Regular_ExpressionSearching = true;
    s.UseOriginalSearchWord = pattern;
    std::optional<TRegEx> r;
    s.Create_Regular_Expression(r, true);
    return *r;
}
} // namespace

TEST(PatternSearch, CreationRestoresTheModeAndChecksPatterns) {
    ScriptedResponder answers;
    // The mode starts as false so that the checks below can see it is still false after an
    // expression was created and after a pattern was checked.
    MRegularExpressionsDatas().RealRegExMode = false;
    TSearch s;
    std::optional<TRegEx> r;
    s.UseOriginalSearchWord = U("a.c");
    s.Create_Regular_Expression(r, true);
    EXPECT_FALSE(r.has_value());  // a plain search makes none
    s.Regular_ExpressionSearching = true;
    s.CharacterSearching = false;
    s.Create_Regular_Expression(r, true);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(MRegularExpressionsDatas().RealRegExMode);
    EXPECT_TRUE(r->IsMatch(U("xABC")));
    // The second argument decides how the word is read. With true the dot in "a.c" stands for any
    // character; with false it matches just a dot. Case is ignored both ways, because
    // CharacterSearching is false.
    s.Create_Regular_Expression(r, false);  // literal
    EXPECT_FALSE(r->IsMatch(U("abc")));
    EXPECT_TRUE(r->IsMatch(U("A.C")));

    EXPECT_TRUE(CheckRegExp(U("a+"), U("検索")));
    EXPECT_TRUE(answers.Shown.empty());
    // A wrong pattern returns false and shows one box, whose text holds the given title followed
    // by a line end. The valid pattern before it showed none.
    EXPECT_FALSE(CheckRegExp(U("("), U("検索")));
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_TRUE(answers.LastText().contains(U("検索\r\n")));
    EXPECT_FALSE(MRegularExpressionsDatas().RealRegExMode);
}

// DeleteSkipChars returns the text without its skip characters and records each deletion, so that
// a hit in the reduced text can be placed in the full one. Recorded positions count from 1, hence
// the "- 1" when the character is looked up in the text.
TEST(PatternSearch, DeletedSkipCharactersMapBack) {
    struct Case {
        const char* text;
        TSearchSkipCodeSet codes;
        bool isRegExp;
        const char* reduced;
        std::vector<int32_t> deleted;  // sscIndex of each deletion
    };
    // Line feeds depend on the mode. For a pattern search scLF drops both feeds of "a\n\nb"; for a
    // plain search it drops the first and keeps the second, unless scLF_Multi is set too. A
    // carriage return is not covered by scLF. In the last case the blank behind the end mark is
    // not recorded, since copying has already stopped.
    const Case cases[] = {
        {"a b\tc", TSearchSkipCodeSet({scSpace}), true, "ab\tc", {2}},
        {"a\n\nb\rc", TSearchSkipCodeSet({scLF}), true, "ab\rc", {2, 3}},
        {"a\n\nb", TSearchSkipCodeSet({scLF}), false, "a\nb", {2}},
        {"a\n\nb", TSearchSkipCodeSet({scLF, scLF_Multi}), false, "ab", {2, 3}},
        {"a-\nb-\nc", TSearchSkipCodeSet({scHyphen}), true, "a\nb-\nc", {2}},
        {"a\x01\u0085　b", TSearchSkipCodeSet({scC0, scC1, scSpace2}), true, "ab", {2, 3, 4}},
        {"ab\xef\xbf\xbf" "c ", TSearchSkipCodeSet({scSpace}), true, "ab", {}},  // copying stops at the end mark
    };
    for (const Case& k : cases) {
        TSearch s;
        s.SkipCodeSearching = true;
        s.SearchSkipCodeSet = k.codes;
        int32_t lines = -1;
        TSearchSkipCharInfoes info;
        const QString text = U(k.text);
        EXPECT_EQ(s.DeleteSkipChars(text, lines, info, k.isRegExp), U(k.reduced)) << k.text;
        ASSERT_EQ(info.size(), k.deleted.size()) << k.text;
        for (size_t i = 0; i < info.size(); ++i) {
            EXPECT_EQ(info[i].sscIndex, k.deleted[i]) << k.text;
            EXPECT_EQ(info[i].sscChar, text[k.deleted[i] - 1].unicode()) << k.text;
        }
    }
    // A user's pair goes as a pair.
    TSearch s;
    s.SkipCodeSearching = true;
    s.SearchSkipCodeSet = TSearchSkipCodeSet({scSkipChars});
    // This character lies outside the basic plane and takes two QChars, so one skipped character
    // makes two deletion records. For the second, sscIndexA is 1: one kept character, the "a",
    // stands before the pair.
    s.SearchSkipChars = U("𠀋");
    s.SetSearchSkipChars_Use();
    int32_t lines = -1;
    TSearchSkipCharInfoes info;
    EXPECT_EQ(s.DeleteSkipChars(U("a𠀋b\n"), lines, info, true), U("ab\n"));
    EXPECT_EQ(lines, 1);
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[1].sscIndexA, 1);

    // The hit over the reduced text covers the deleted characters inside it, not those before.
    s.SearchSkipCodeSet = TSearchSkipCodeSet({scSpace, scLF});
    // The reduced text is "xaby" and the hit in it is "ab". In the full text "a" is character 4
    // and "b" character 7, so the hit is "a \nb" with SearchedLenA 4. SearchedLen is 3, one less
    // for a hit that holds one line feed. The two blanks after "x" stay outside, otherwise start
    // would be 2.
    TRegEx r = Compile(s, U("ab"));
    const QString text = U("x  a \nb y");
    int32_t start = 1, stop = 9;
    int64_t ci = 0;
    TMatch m;
    bool error = false;
    ASSERT_TRUE(s.RegExpSearch_FW_ML_SI(text, start, stop, -1, 0, ci, r, m, error));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(s.SearchedLenA, 4);
    EXPECT_EQ(s.SearchedLen, 3);
    EXPECT_EQ(s.SearchedWord, U("a \nb"));
    EXPECT_EQ(s.SearchedWord_Replace, U("ab"));
}

TEST(PatternSearch, LineEndRulesEmptyMatchesAndSelections) {
    TSearch s;
    s.SkipCodeSearching = true;
    s.SearchSkipCodeSet = TSearchSkipCodeSet({scLF});
    TRegEx r = Compile(s, U("ab"));
    int32_t start = 1, stop = 4;
    int64_t ci = 0;
    TMatch m;
    bool error = false;
    EXPECT_TRUE(s.RegExpSearch_FW_ML_SI(U("a\nb"), start, stop, -1, 0, ci, r, m, error));
    // start is both input and result: the hit before has moved it, so it is set again for a new
    // search. Under scLF alone a single line feed is passed over, but two in a row, an empty line,
    // keep "a" and "b" apart.
    start = 1;
    EXPECT_FALSE(s.RegExpSearch_FW_ML_SI(U("a\n\nb"), start, stop, -1, 0, ci, r, m, error));
    s.SkipCodeSearching = false;
    // An empty match is never a hit.
    r = Compile(s, U("x*"));
    start = 1;
    stop = 3;
    EXPECT_FALSE(s.RegExpSearch_FW_ML_SI(U("abc"), start, stop, -1, 0, ci, r, m, error));
    // The failed search does not leave start where it was; it ends at 3, the last character of the
    // window.
    EXPECT_EQ(start, 3);
    // A hit that would end at the selection's end is passed over for the next one.
    r = Compile(s, U("ab+|b"));
    start = 1;
    stop = 4;
    // The eighth character range is cut by the argument 4, the selection's end; -1 in the other
    // calls sets no such limit. The greedy hit "abbb" covers characters 1 to 4 and is refused, and
    // the search goes on one character later, where "b" fits. With 2 as the limit, "b" at 2
    // touches the end as well, so nothing is left.
    ASSERT_TRUE(s.RegExpSearch_FW_ML_SI(U("abbb"), start, stop, 4, 0, ci, r, m, error));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(s.SearchedLenA, 1);
    start = 1;
    EXPECT_FALSE(s.RegExpSearch_FW_ML_SI(U("abbb"), start, stop, 2, 0, ci, r, m, error));
    // Case folding comes from the search's options.
    s.CharacterSearching = false;
    // Case folding is part of the compiled expression, so after the flag changes the pattern has
    // to be compiled again.
    r = Compile(s, U("abc"));
    start = 1;
    stop = 4;
    EXPECT_TRUE(s.RegExpSearch_FW_ML_SI(U("xABC"), start, stop, -1, 0, ci, r, m, error));
}

TEST(PatternSearch, EveryFormAgreesWithAnOutsideEngine) {
    // Patterns that mean the same in both engines and never match across a line end or empty.
    const char* patterns[] = {"[ab]+", "a.b", "b[^\\n]a", "(ab|ba)a"};
    // The fixed seed gives the same texts and windows on every run, so a failure can be repeated.
    std::mt19937 rng(2026);
    const QString alphabet = U("abあ\nx");
    for (int round = 0; round < 120; ++round) {
        QString text;
        for (int i = 0; i < 70; ++i) text += alphabet[int(rng() % alphabet.size())];
        const QString pattern = U(patterns[round % 4]);
        const QRegularExpression outside(pattern);
        // the outside engine's hits, in order, as it walks the text
        std::vector<std::pair<int32_t, int32_t>> hits;
        for (auto it = outside.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // The outside engine counts from 0 and the search from 1, hence the "+ 1" here and the
            // "from - 1" below.
            hits.push_back({int32_t(m.capturedStart()) + 1, int32_t(m.capturedLength())});
        }
        TSearch s;
        TRegEx r = Compile(s, pattern);
        const int32_t n = int32_t(text.size());
        // from lies in 1 to 20 and to in 51 to 70, so the window is never empty or reversed.
        const int32_t from = 1 + int32_t(rng() % 20), to = n - int32_t(rng() % 20);
        const auto what = ::testing::Message() << qPrintable(pattern) << " in " << qPrintable(text) << " " << from << ".." << to;
        bool error = false;
        // forward, one hit: the window begins at from, so the outside engine walks it from there
        std::vector<std::pair<int32_t, int32_t>> inWindow;
        // Walking from the window's start can give other hits than the whole walk. In "xabab" the
        // pattern "[ab]+" hits at 2, but a walk from 3 hits at 3. The forward forms are held
        // against this list, the backward form against the whole walk.
        for (auto it = outside.globalMatch(text.left(n), from - 1); it.hasNext();) {
            const auto m = it.next();
            inWindow.push_back({int32_t(m.capturedStart()) + 1, int32_t(m.capturedLength())});
        }
        int32_t start = from, stop = to;
        int64_t ci = 0;
        TMatch m;
        const bool got = s.RegExpSearch_FW_ML_SI(text, start, stop, -1, 0, ci, r, m, error);
        // A hit counts by where it begins: it may run past to, but must not start after it.
        const bool expected = !inWindow.empty() && inWindow[0].first <= to;
        ASSERT_EQ(got, expected) << what;
        if (got) {
            EXPECT_EQ(start, inWindow[0].first) << what;
            EXPECT_EQ(s.SearchedLenA, inWindow[0].second) << what;
        }
        // all hits of the window
        TTempSearchedInfoes all;
        const int32_t count = s.RegExpSearch_FW_ML_MI(text, from, to, -1, 0, 0, 0, r, all, error);
        size_t want = 0;
        while (want < inWindow.size() && inWindow[want].first <= to) ++want;
        ASSERT_EQ(size_t(count), want) << what;
        for (size_t i = 0; i < want; ++i) EXPECT_EQ(all[i].tsiSearchedStartMassCharIndex, inWindow[i].first) << what;
        // backward: the last hit of the whole text's walk beginning in [from, to]
        int32_t last = 0;
        // Hits come in ascending order, so the last assignment wins. Positions begin at 1, which
        // leaves 0 free to mean no hit.
        for (const auto& h : hits)
            if (h.first >= from && h.first <= to) last = h.first;
        ci = 0;
        const bool back = s.RegExpSearch_BW_ML_SI(text, {}, from, to, -1, 0, ci, r, error);
        EXPECT_EQ(back ? s.SearchedStartMassCharIndex : 0, last) << what;
        // line by line forward: the first hit on the first line that has one
        int32_t lineHit = 0;
        // No pattern here crosses a line end, so searching line by line must find the same first
        // hit as searching the whole window.
        for (const auto& h : inWindow)
            if (h.first <= to) {
                lineHit = h.first;
                break;
            }
        start = from;
        stop = to;
        int64_t lines = 0;
        ci = 0;
        // The call moves start before the conditional reads it, so a hit is compared by its new
        // position and a miss as 0.
        EXPECT_EQ(s.RegExpSearch(true, text, start, stop, 0, ci, lines, r, error) ? start : 0, lineHit) << what;
        EXPECT_FALSE(error);
    }
}

TEST(PatternSearch, BackwardInALongBlockUsesSlices) {
    QString text;
    while (text.size() < 1200000) text += U("いろは abc\n");
    // Six characters replace six, so the size stays the same. Offset 50 counts from 0 and becomes
    // position 51. As the sole hit it lies near the front, and the backward search has to cross
    // almost the whole block to reach it.
    text.replace(50, 6, U("needle"));
    TSearch s;
    TRegEx r = Compile(s, U("ne+dle"));
    int64_t ci = 0;
    bool error = false;
    ASSERT_TRUE(s.RegExpSearch_BW_ML_SI(text, {}, 1, int32_t(text.size()), -1, 0, ci, r, error));
    EXPECT_EQ(s.SearchedStartMassCharIndex, 51);
    text.replace(900001, 6, U("needle"));
    ASSERT_TRUE(s.RegExpSearch_BW_ML_SI(text, {}, 1, int32_t(text.size()), -1, 0, ci, r, error));
    EXPECT_EQ(s.SearchedStartMassCharIndex, 900002);
    // The second hit begins at 900002, one past this window's end, so the search must go on to the
    // one at 51.
    ASSERT_TRUE(s.RegExpSearch_BW_ML_SI(text, {}, 1, 900001, -1, 0, ci, r, error));
    EXPECT_EQ(s.SearchedStartMassCharIndex, 51);
}

TEST(PatternSearch, AStoppedSearchIsStoppedAndAnEngineFailureShowsOneBox) {
    ScriptedResponder answers;
    // There is no digit in the text, so "a\d" fails at each "a" and the search lasts long enough
    // to ask StopCheck a third time, when it first answers true.
    QString text(400000, u'a');
    text += U("b");
    TSearch s;
    TRegEx r = Compile(s, U("a\\d"));
    int calls = 0;
    s.StopCheck = [&] { return ++calls > 2; };
    int32_t start = 1, stop = int32_t(text.size());
    int64_t ci = 0;
    TMatch m;
    bool error = false;
    EXPECT_FALSE(s.RegExpSearch_FW_ML_SI(text, start, stop, -1, 0, ci, r, m, error));
    // A stop is reported apart from a failure: the search returns false with RegExpStopped set and
    // error still false.
    EXPECT_TRUE(s.RegExpStopped);
    EXPECT_FALSE(error);
    EXPECT_GT(calls, 2);
    // The callback would answer true at once from now on, as calls is already above 2, and would
    // stop the next search too.
    s.StopCheck = nullptr;

    // A pattern the engine refuses when it first matches.
    TRegEx bad = Compile(s, U("a("));
    start = 1;
    EXPECT_FALSE(s.RegExpSearch_FW_ML_SI(U("abc"), start, stop, -1, 0, ci, bad, m, error));
    EXPECT_TRUE(error);
    // The mark left by the stopped search is cleared by the new one. The single box also shows
    // that the stop itself brought up none.
    EXPECT_FALSE(s.RegExpStopped);
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_TRUE(answers.LastText().contains(U("_Succeeded_Forward")));
}
