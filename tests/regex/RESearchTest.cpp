/*
 * Checks the two text searchers, TREQuickSearch for one literal and TRETrieSearch for several,
 * against fixed cases and against a plain scan that tries each character start in turn. The random
 * tests build texts and literals from awkward pieces, run them under each set of compare options
 * and require the same starts and lengths as the scan. Literals are made as TRELiteralCode objects
 * first, so that the searchers receive them already folded. A search begins with Exec and goes on
 * with ExecNext, and the text must stay alive in between because results are pointers into it.
 */
#include "RegexTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace regextest;
using enum TREOption;

namespace {

// The pointer leads into the string's own buffer, so the string must be a named variable that
// outlives the search and is not changed meanwhile.
const char16_t* U(const QString& s) {
    return QStringView(s).utf16();
}

// Every combination of the four compare options.
std::vector<TRECompareOptions> AllCompareOptions() {
    // Counts through the raw values 0 to 15, which relies on the four options being the lowest
    // four bits. The result has exactly 16 entries, and the trie test below indexes it on that
    // basis.
    std::vector<TRECompareOptions> r;
    for (int bits = 0; bits < 16; ++bits)
        r.push_back(TRECompareOptions::FromRaw(uint8_t(bits)));
    return r;
}

// Translates option by option instead of copying raw bits, as the two sets are different types. An
// option missing here would be searched for with a literal that was not folded for it.
TREOptions ToREOptions(TRECompareOptions o) {
    TREOptions r;
    if (o.Contains(coIgnoreCase)) r.Include(roIgnoreCase);
    if (o.Contains(coIgnoreWidth)) r.Include(roIgnoreWidth);
    if (o.Contains(coIgnoreKana)) r.Include(roIgnoreKana);
    if (o.Contains(coASCIIOnly)) r.Include(roASCIIOnly);
    return r;
}

// Pieces the random texts and literals are made of: ASCII in both cases, sharp s, half-width kana
// with and without sound marks, full-width and hiragana forms, a surrogate pair with its folding, and
// the Kelvin sign and long s, which fold to ASCII.
const QStringView Pieces[] = {u"a",  u"A",  u"b",  u"B",          u"s",          u"S",  u"ß",  u"ｶ",
                              u"ﾞ",  u"ｶﾞ", u"ガ", u"が",         u"カ",         u"ａ", u"Ａ", u"ﾊﾟ",
                              u"パ", u"ぱ", u" ",  u"\U00010400", u"\U00010428", u"K",  u"k",
                              u"\u212A", u"\u017F"};

// Draws at least one piece, so the result is never empty, and adds pieces whole, so a surrogate
// pair is never cut. The length in units may exceed maxPieces, since some pieces have two units.
QString RandomText(std::mt19937& rng, int maxPieces) {
    std::uniform_int_distribution<int> count(1, maxPieces), piece(0, int(std::size(Pieces)) - 1);
    QString s;
    for (int n = count(rng); n > 0; --n)
        s += Pieces[piece(rng)].toString();
    return s;
}

// The first character start from S where Pattern compares equal under Options (naive scan).
const char16_t* NaiveFind(const char16_t* S, const char16_t* End, const QString& Pattern,
                          TRECompareOptions Options, int& Len) {
    // Moves by RECharStep rather than by one unit, so a match is only looked for at character
    // starts valid under the options. A result of 0 means equal, and Len then holds the units
    // matched in the text, which can differ from the pattern's size: "ß" matches "ss" with length
    // 1.
    for (const char16_t* p = S; p < End; p += RECharStep(p, End, Options))
        if (REStrCompOptions(p, End, U(Pattern), int(Pattern.size()), Options, Len) == 0) return p;
    return nullptr;
}

TEST(RESearchTest, QuickSearchEdgeCases) {
    TREQuickSearch qs;
    const QString xx = u"xx"_qs;
    qs.SetFindText(u"x"_qs);
    ASSERT_TRUE(qs.Exec(U(xx), 2));
    // Offsets taken from MatchP count from 0, unlike TMRegExp::Index.
    EXPECT_EQ(qs.MatchP() - U(xx), 0);
    ASSERT_TRUE(qs.ExecNext());
    EXPECT_EQ(qs.MatchP() - U(xx), 1);
    EXPECT_FALSE(qs.ExecNext());

    const QString straße = u"straße x"_qs;
    // Changing the options keeps the find text, so this still looks for "x". The offset 7 counts
    // units of the original text, although "ß" folds to two letters.
    qs.SetOptions({coIgnoreCase});
    ASSERT_TRUE(qs.Exec(U(straße), int(straße.size())));
    EXPECT_EQ(qs.MatchP() - U(straße), 7);

    const QString kana = u"zｶﾞa"_qs;
    // The find text is handed over already widened. It has two units but matches three in the
    // text, where the half-width kana and its sound mark are separate units.
    qs.SetFindText(ToWide(u"ガa"));
    qs.SetOptions({coIgnoreWidth});
    ASSERT_TRUE(qs.Exec(U(kana), int(kana.size())));
    EXPECT_EQ(qs.MatchP() - U(kana), 1);
    EXPECT_EQ(qs.MatchLen(), 3);

    // Longer than the text: fails at once, unless Unicode case folding may shorten the pattern's text.
    const QString sharp = u"ß"_qs;
    qs.SetFindText(u"ss"_qs);
    qs.SetOptions({});
    EXPECT_FALSE(qs.Exec(U(sharp), 1));
    qs.SetOptions({coIgnoreCase});
    ASSERT_TRUE(qs.Exec(U(sharp), 1));
    EXPECT_EQ(qs.MatchLen(), 1);

    // Three or more units: the shift table path.
    const QString text = u"abcabdabcabe"_qs;
    qs.SetFindText(u"cabe"_qs);
    qs.SetOptions({});
    // The text holds a near miss: "cabd" at 2 agrees with "cabe" up to the last unit, so the
    // search must move on from there without jumping over the true match at 8.
    ASSERT_TRUE(qs.Exec(U(text), int(text.size())));
    EXPECT_EQ(qs.MatchP() - U(text), 8);
}

TEST(RESearchTest, QuickSearchMatchesNaiveSearchUnderEveryOptionSet) {
    // A fixed seed gives the same sequence in each run. The distributions may still map it
    // differently from one standard library to another, so a failure prints its text, pattern and
    // options.
    std::mt19937 rng(12345);
    for (TRECompareOptions options : AllCompareOptions()) {
        for (int round = 0; round < 300; ++round) {
            const QString text = RandomText(rng, 12);
            // Every third round uses a single piece, which keeps the pattern very short and makes
            // hits frequent; the others draw up to four pieces.
            const QString raw = RandomText(rng, round % 3 == 0 ? 1 : 4);
            // The literal is folded as a literal code folds it.
            TMRegExp re;
            TRELiteralCode lit(&re, raw, ToREOptions(options));
            TREQuickSearch qs;
            qs.SetFindText(lit.FStrings);
            qs.SetOptions(options);
            const char16_t* t = U(text);
            const char16_t* end = t + text.size();
            bool found = qs.Exec(t, int(text.size()));
            const char16_t* from = t;
            // The cap of 20 only bounds the work; normally the loop ends when both searches agree
            // that nothing is left.
            for (int step = 0; step < 20; ++step) {
                int len = 0;
                const char16_t* expect = NaiveFind(from, end, lit.FStrings, options, len);
                const std::string what = QStringLiteral("text=%1 pattern=%2 options=%3")
                                             .arg(text, lit.FStrings)
                                             .arg(options.ToRaw())
                                             .toStdString();
                ASSERT_EQ(found, expect != nullptr) << what;
                if (!found) break;
                ASSERT_EQ(qs.MatchP() - t, expect - t) << what;
                ASSERT_EQ(qs.MatchLen(), len) << what;
                // The next start may be one character after the last start, not after the last
                // match, so overlapping matches count. ExecNext has to go on in the same way.
                from = expect + RECharStep(expect, end, options);
                found = qs.ExecNext();
            }
        }
    }
}

TEST(RESearchTest, ScreenedSearchesFindEveryPlaceInLongTexts) {
    // Long texts, so that the blocks screened at once and their ends are crossed: every literal search
    // and every trie search finds what a naive scan finds.
    std::mt19937 rng(4242);
    const auto all = AllCompareOptions();
    for (TRECompareOptions options : all) {
        for (int round = 0; round < 60; ++round) {
            // The number is an upper limit on pieces, from 40 to 79, so a drawn text can also be
            // short.
            const QString text = RandomText(rng, 40 + round % 40);
            const char16_t* t = U(text);
            const char16_t* end = t + text.size();
            TMRegExp re;
            std::vector<TRELiteralCode*> codes;
            TRETrieSearch trie;
            for (int i = 0; i < 1 + round % 3; ++i) {
                // A piece of the text itself, so that most searches find something late in it.
                int from = int(rng() % text.size());
                // A start in the middle of a surrogate pair moves back to its first half.
                if (text[from].isLowSurrogate()) --from;
                QString raw = text.mid(from, 1 + int(rng() % 4));
                if (raw.back().isHighSurrogate()) raw.chop(1);
                // Reached when the piece was a lone high surrogate and the chop above emptied it.
                // Taking two units then gives the whole pair, so the literal is never empty.
                if (raw.isEmpty()) raw = text.mid(from, 2);
                // The expression object owns the literal, and the pointers in codes and in the
                // trie stay valid only as long as it lives.
                auto* lit = static_cast<TRELiteralCode*>(
                    re.AddCode(std::make_unique<TRELiteralCode>(&re, raw, ToREOptions(options))));
                // Inserting at the front mirrors the trie, in which the literal added last comes
                // first.
                codes.insert(codes.begin(), lit);
                trie.Add(lit);
            }
            TRELiteralCode* lit = codes.front();
            TREQuickSearch qs;
            qs.SetFindText(lit->FStrings);
            qs.SetOptions(options);
            const std::string what = QStringLiteral("text=%1 literal=%2 options=%3")
                                         .arg(text, lit->FStrings)
                                         .arg(options.ToRaw())
                                         .toStdString();
            const char16_t* from = t;
            // The loop has no condition of its own because the final miss must also be compared
            // with the scan before leaving.
            for (bool found = qs.Exec(t, int(text.size()));; found = qs.ExecNext()) {
                int len = 0;
                const char16_t* expect = NaiveFind(from, end, lit->FStrings, options, len);
                ASSERT_EQ(found, expect != nullptr) << what;
                if (!found) break;
                ASSERT_EQ(qs.MatchP() - t, expect - t) << what;
                ASSERT_EQ(qs.MatchLen(), len) << what;
                from = expect + RECharStep(expect, end, options);
            }
            // The trie: the first start from each place on where any literal matches.
            const char16_t* p = t;
            for (bool found = trie.Exec(t, int(text.size()));; found = trie.ExecNext()) {
                const char16_t* expect = nullptr;
                // The step still runs after a hit, before the condition stops the loop. So expect
                // keeps the start found while p already stands on the next character, ready for
                // the following round.
                for (; p < end && !expect; p += RECharStep(p, end, options)) {
                    for (auto* c : codes) {
                        int len = 0;
                        if (REStrCompOptions(p, end, c->FSubP, c->FLength, c->FCompareOptions, len) == 0)
                            expect = p;
                    }
                }
                ASSERT_EQ(found, expect != nullptr) << what;
                if (!found) break;
                ASSERT_EQ(trie.StartP() - t, expect - t) << what;
            }
        }
    }
}

TEST(RESearchTest, TrieEdgeCases) {
    TMRegExp re;
    // The literals of all blocks gather in the one expression object, but each block has a trie of
    // its own, so they do not mix.
    auto lit = [&](const QString& s, TREOptions o = {}) {
        return re.AddCode(std::make_unique<TRELiteralCode>(&re, s, o));
    };
    {
        TRETrieSearch t;
        t.Add(lit(u"x"_qs));
        t.Add(lit(u"abc"_qs));
        const QString s = u"abx"_qs;
        // The text follows "abc" for two letters and then breaks off at "x"; the search has to
        // drop that path and still see the shorter literal ending there.
        ASSERT_TRUE(t.Exec(U(s), 3));
        EXPECT_EQ(t.StartP() - U(s), 2);
        EXPECT_EQ(t.MatchString(), u"x"_qs);
    }
    {
        TRETrieSearch t;
        t.Add(lit(u"ab"_qs));
        const QString s = u"aab"_qs;
        // The second "a" both ends a failed attempt and begins the match, so it must not be
        // skipped.
        ASSERT_TRUE(t.Exec(U(s), 3));
        EXPECT_EQ(t.StartP() - U(s), 1);
        EXPECT_FALSE(t.ExecNext());
    }
    {
        // "a|ab": added last first, so "a" comes first in the code list.
        TRETrieSearch t;
        t.Add(lit(u"ab"_qs));
        t.Add(lit(u"a"_qs));
        const QString s = u"ab"_qs;
        // IsMatch is called here without Exec, so the end of the text has to be set by hand.
        t.FMatchEndP = U(s) + 2;
        ASSERT_TRUE(t.IsMatch(U(s)));
        EXPECT_EQ(t.EndP() - U(s), 1);
        EXPECT_EQ(t.MatchCount(), 1);
        // Asking again at the same place gives the next literal that matches there: first "a" with
        // one more waiting, then "ab" with none.
        ASSERT_TRUE(t.IsMatch(U(s)));
        EXPECT_EQ(t.EndP() - U(s), 2);
        EXPECT_EQ(t.MatchCount(), 0);
    }
    {
        TRETrieSearch t;
        t.Add(lit(u"ABC"_qs, {roIgnoreCase}));
        t.Add(lit(u"ÀBC"_qs, {roIgnoreCase}));
        const QString s = u"xabc"_qs;
        ASSERT_TRUE(t.Exec(U(s), 4));
        EXPECT_EQ(t.StartP() - U(s), 1);
        // The matched string is taken from the text and keeps its case, not that of the literal.
        EXPECT_EQ(t.MatchString(), u"abc"_qs);
        EXPECT_FALSE(t.ExecNext());
    }
    {
        // Under width folding a match's start is where its text begins, not its end minus the length.
        TRETrieSearch t;
        t.Add(lit(u"ガa"_qs, {roIgnoreWidth}));
        const QString s = u"zｶﾞa"_qs;
        ASSERT_TRUE(t.Exec(U(s), int(s.size())));
        // The match ends at offset 4 and the literal has two units, so subtracting would give 2,
        // in the middle of the kana.
        EXPECT_EQ(t.StartP() - U(s), 1);
        EXPECT_EQ(t.MatchLength(), 3);
    }
    {
        TRETrieSearch t;
        t.Add(u"abc"_qs, {});
        t.Add(u"abd"_qs, {});
        EXPECT_EQ(t.GetPrefix(), u"ab"_qs);
        TRETrieSearch u2;
        u2.Add(u"a"_qs, {});
        u2.Add(u"ab"_qs, {});
        // The prefix cannot go beyond the shortest literal: "a" ends there although "ab"
        // continues.
        EXPECT_EQ(u2.GetPrefix(), u"a"_qs);
        const QString s = u"xxabd"_qs;
        ASSERT_TRUE(t.Exec(U(s), int(s.size())));
        EXPECT_EQ(t.StartP() - U(s), 2);
        EXPECT_EQ(t.MatchString(), u"abd"_qs);
    }
}

TEST(RESearchTest, TrieMatchesNaiveSearchUnderEveryOptionSet) {
    std::mt19937 rng(777);
    const auto all = AllCompareOptions();
    for (TRECompareOptions options : all) {
        for (int round = 0; round < 150; ++round) {
            TMRegExp re;
            TRETrieSearch trie;
            std::vector<TRELiteralCode*> codes; // in code-list order
            const int n = 1 + round % 4;
            for (int i = 0; i < n; ++i) {
                // Mostly the set's options; sometimes a literal with options of its own.
                const TRECompareOptions o = round % 5 == 4 ? all[size_t(rng() % 16)] : options;
                auto* lit = static_cast<TRELiteralCode*>(
                    re.AddCode(std::make_unique<TRELiteralCode>(&re, RandomText(rng, 3), ToREOptions(o))));
                trie.Add(lit);
                codes.insert(codes.begin(), lit);
            }
            const QString text = RandomText(rng, 12);
            const char16_t* t = U(text);
            const char16_t* end = t + text.size();
            // The union of all the literals' options. The trie walks the text with one stride for
            // all of them, and the scan must use the same stride to visit the same starts.
            TRECompareOptions stepOptions;
            for (auto* c : codes)
                stepOptions |= c->FCompareOptions;
            // Naive: the first character start where any literal matches, and every end there in code-list
            // order.
            std::vector<int> expectStarts;
            std::vector<std::vector<int>> expectEnds;
            for (const char16_t* p = t; p < end; p += RECharStep(p, end, stepOptions)) {
                std::vector<int> ends;
                for (auto* c : codes) {
                    int len = 0;
                    if (REStrCompOptions(p, end, c->FSubP, c->FLength, c->FCompareOptions, len) == 0)
                        ends.push_back(int(p - t) + len);
                }
                if (!ends.empty()) {
                    expectStarts.push_back(int(p - t));
                    expectEnds.push_back(ends);
                }
            }
            QStringList lits;
            for (auto* c : codes)
                lits << c->FStrings + "/" + QString::number(c->FCompareOptions.ToRaw());
            const std::string what = ("text=" + text + " literals=" + lits.join(',')).toStdString();
            bool found = trie.Exec(t, int(text.size()));
            // Runs one round more than there are starts, so that the last call is also checked to
            // find nothing.
            for (size_t k = 0; k <= expectStarts.size(); ++k) {
                ASSERT_EQ(found, k < expectStarts.size()) << what << " k=" << k;
                if (!found) break;
                ASSERT_EQ(trie.StartP() - t, expectStarts[k]) << what;
                const char16_t* start = trie.StartP();
                ASSERT_EQ(trie.EndP() - t, expectEnds[k][0]) << what;
                // Exec and ExecNext already deliver the first end, so the calls to IsMatch begin
                // with the second.
                for (size_t j = 1; j < expectEnds[k].size(); ++j) {
                    ASSERT_TRUE(trie.IsMatch(start)) << what;
                    ASSERT_EQ(trie.EndP() - t, expectEnds[k][j]) << what;
                }
                // Must go on from the next character even after further ends were fetched at this
                // start.
                found = trie.ExecNext();
            }
        }
    }
}

} // namespace
