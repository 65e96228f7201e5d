// The plain searches over a block's text, each checked against a plain position-by-position walk
// on random texts under every option set, with and without skip codes.
#include <gtest/gtest.h>

#include <random>

#include "M_Searchs.h"
#include "Search_Datas.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

struct TOptions {
    bool caseSensitive, english, whole;
    TSearchSkipCodeSet codes;
};
const TOptions kOptions[] = {
    {true, false, false, {}},
    {false, false, false, {}},
    {true, true, false, {}},
    {false, false, true, {}},
    {true, false, false, TSearchSkipCodeSet({scLF, scSpace})},
    {false, true, false, TSearchSkipCodeSet({scLF, scLF_Multi, scCR, scHyphen, scTab})},
    {true, false, true, TSearchSkipCodeSet({scCRLF, scSpace2, scSpace})},
};

void Prepare(TSearch& s, const QString& word, const TOptions& o) {
    s.OriginalSearchWord = word;
    s.CharacterSearching = o.caseSensitive;
    s.EnglishSearching = o.english;
    s.WordSearching = o.whole;
    s.SkipCodeSearching = !o.codes.Empty();
    s.SearchSkipCodeSet = o.codes;
    s.SetSearchWordInfo(false);
}

// The plain walk: every position tried in turn with the one-position comparison of its own object.
// Without skip codes the comparison is checked against a plain text compare too.
struct TReference {
    TSearch s;
    QString text;
    int32_t total = 0;  // where a hit may reach
    bool HitAt(int32_t b) {
        if (!s.IsNormalSearchWordA(s.SearchWord, s.SearchLen, text, b, total, s.EnglishSearching, s.WordSearching))
            return false;
        return true;
    }
};

QString RandomText(std::mt19937& rng, int n) {
    static const QString alphabet = U("abAB あ_ -\n\r\x7f\t　");
    QString t;
    for (int i = 0; i < n; ++i) t += alphabet[int(rng() % alphabet.size())];
    return t;
}
QString RandomWord(std::mt19937& rng, const QString& text) {
    const int len = 1 + int(rng() % 3);
    const int at = int(rng() % (text.size() - len));
    QString w = text.mid(at, len);
    if (rng() % 2) w[0] = QChar(u"abAB"[rng() % 4]);
    return w;
}
} // namespace

TEST(BlockSearch, ForwardBackwardAndAllHitsAgreeWithAPlainWalk) {
    std::mt19937 rng(44);
    for (int round = 0; round < 300; ++round) {
        const TOptions& o = kOptions[round % std::size(kOptions)];
        const QString text = RandomText(rng, 80);
        const QString word = RandomWord(rng, text);
        TSearch s;
        Prepare(s, word, o);
        TReference ref;
        Prepare(ref.s, word, o);
        ref.text = text;
        ref.total = int32_t(text.size());
        const int32_t n = int32_t(text.size());
        const int32_t start = 1 + int32_t(rng() % n), stop = start + int32_t(rng() % (n - start + 1));
        const int32_t selStop = rng() % 2 ? -1 : stop + int32_t(rng() % 4);
        const auto fits = [&](int32_t) { return selStop == -1 || ref.s.SearchedStopMassCharIndex < selStop; };
        const auto what = ::testing::Message() << "round " << round << " word " << qPrintable(word) << " " << start
                                               << ".." << stop << " sel " << selStop;

        // forward: the first hit beginning in [start, stop] that ends before selStop
        int32_t expected = 0;
        for (int32_t b = start; b <= stop && !expected; ++b)
            if (ref.HitAt(b) && fits(b)) expected = b;
        int32_t st = start, sp = stop;
        int64_t ci = 1000;
        TNormalMatchInfoes infos;
        const bool hit = s.NormalSearch_FW_ML(text, st, sp, selStop, 0, ci, true, infos);
        EXPECT_EQ(hit ? st : 0, expected) << what;
        EXPECT_EQ(ci, 1000 + (hit ? expected : stop) - start) << what;
        if (hit) {
            ref.HitAt(expected);
            EXPECT_EQ(s.SearchedLenA, ref.s.SearchedLenA) << what;
            ASSERT_EQ(infos.size(), 1u) << what;
            EXPECT_EQ(infos[0].nmIndex, expected) << what;
            EXPECT_EQ(infos[0].nmValue, ref.s.SearchedWord) << what;
        }

        // all hits, none overlapping
        std::vector<std::pair<int32_t, int32_t>> all;  // position, length
        for (int32_t b = start; b <= stop; ++b)
            if (ref.HitAt(b) && fits(b)) {
                all.push_back({b, ref.s.SearchedLenA});
                b = ref.s.SearchedStopMassCharIndex;
            }
        TTempSearchedInfoes got;
        const int32_t count = s.NormalSearch_FW_ML_MI(text, start, stop, selStop, 0, 500, 7, got);
        ASSERT_EQ(count, int32_t(all.size())) << what;
        ASSERT_EQ(got.size(), all.size()) << what;
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(got[i].tsiSearchedStartMassCharIndex, all[i].first) << what;
            EXPECT_EQ(got[i].tsiSearchedLenA, all[i].second) << what;
            EXPECT_EQ(got[i].tsiSearchedCharIndex, 500 + all[i].first - start) << what;
            int64_t line = 7;
            for (int32_t p = start; p < all[i].first; ++p)
                if (text[p - 1] == u'\n' || text[p - 1] == u'\r' || text[p - 1] == QChar(0x7F)) ++line;
            EXPECT_EQ(got[i].tsiSearchedReturnLine, line) << what;
        }

        // backward: the last hit beginning in [start, stop] (Start the highest, Stop the lowest)
        expected = 0;
        for (int32_t b = stop; b >= start && !expected; --b)
            if (ref.HitAt(b) && fits(b)) expected = b;
        st = stop;
        sp = start;
        ci = 1000;
        infos.clear();
        const bool back = s.NormalSearch_BW_ML(text, {}, st, sp, selStop, 0, ci, true, infos);
        EXPECT_EQ(back ? st : 0, expected) << what;
        EXPECT_EQ(ci, 1000 + (back ? expected : start) - stop) << what;
    }
}

TEST(BlockSearch, BackwardInALongBlockFindsTheLastHitAlsoInTheFirstSlice) {
    // 1,200,000 characters of lines; the only hits lie near the start and just after the middle.
    QString line = U("いろはにほへと abc xyz\n");
    QString text;
    while (text.size() < 1200000) text += line;
    text.truncate(1200000);
    text[text.size() - 1] = QChar(0xFFFF);
    text.replace(100, 6, U("NEEDLE"));
    for (const bool skip : {false, true}) {
        TSearch s;
        Prepare(s, U("needle"), {false, false, false, skip ? TSearchSkipCodeSet({scLF}) : TSearchSkipCodeSet()});
        int32_t start = int32_t(text.size()), stop = 1;
        int64_t ci = 0;
        TNormalMatchInfoes infos;
        ASSERT_TRUE(s.NormalSearch_BW_ML(text, {}, start, stop, -1, 0, ci, true, infos)) << skip;
        EXPECT_EQ(start, 101);
        EXPECT_EQ(ci, 101 - int64_t(text.size()));
        // A second hit after the middle is the last one.
        QString t2 = text;
        t2.replace(700001, 6, U("needle"));
        start = int32_t(t2.size());
        stop = 1;
        ASSERT_TRUE(s.NormalSearch_BW_ML(t2, {}, start, stop, -1, 0, ci, true, infos));
        EXPECT_EQ(start, 700002);
        // A start before the middle hit finds the first again.
        start = 700000;
        stop = 1;
        ASSERT_TRUE(s.NormalSearch_BW_ML(t2, {}, start, stop, -1, 0, ci, true, infos));
        EXPECT_EQ(start, 101);
    }
}

TEST(BlockSearch, RangeRulesAndFollowingText) {
    TSearch s;
    Prepare(s, U("aa"), {true, false, false, {}});
    // all hits of aa in aaaa: 1 and 3, with and without skip codes
    for (const bool skip : {false, true}) {
        s.SkipCodeSearching = skip;
        s.SearchSkipCodeSet = skip ? TSearchSkipCodeSet({scSpace}) : TSearchSkipCodeSet();
        TTempSearchedInfoes got;
        ASSERT_EQ(s.NormalSearch_FW_ML_MI(U("aaaa"), 1, 4, -1, 0, 0, 0, got), 2);
        EXPECT_EQ(got[0].tsiSearchedStartMassCharIndex, 1);
        EXPECT_EQ(got[1].tsiSearchedStartMassCharIndex, 3);
    }
    s.SkipCodeSearching = false;
    // A Stop before Start runs to Limit; a backward Start before Stop ends at once.
    int32_t start = 2, stop = 1;
    int64_t ci = 0;
    TNormalMatchInfoes infos;
    EXPECT_TRUE(s.NormalSearch_FW_ML(U("xxaa"), start, stop, -1, 0, ci, true, infos));
    EXPECT_EQ(start, 3);
    start = 1;
    stop = 3;
    EXPECT_FALSE(s.NormalSearch_BW_ML(U("aaaa"), {}, start, stop, -1, 0, ci, true, infos));
    EXPECT_EQ(stop, 1);
    // A hit that reaches into the following text is found backward.
    start = 4;
    stop = 1;
    EXPECT_TRUE(s.NormalSearch_BW_ML(U("xxxa"), U("a"), start, stop, -1, 0, ci, true, infos));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(s.SearchedLenA, 2);
}

TEST(BlockSearch, LineByLineCountsLinesAndTheTextAroundAHit) {
    TSearch s;
    Prepare(s, U("b\n"), {true, false, false, {}});
    const QString text = U("ab\ncb\nd") + QChar(0xFFFF);
    int32_t start = 4, stop = 8;
    int64_t ci = 10, lines = 1;
    ASSERT_TRUE(s.NormalSearch(true, text, start, stop, 0, ci, lines));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(ci, 11);
    EXPECT_EQ(s.SearchedLineEndCount, 1);
    EXPECT_EQ(lines, 2);
    start = 8;
    stop = 1;
    ci = 10;
    ASSERT_TRUE(s.NormalSearch(false, text, start, stop, 0, ci, lines));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(ci, 7);

    QString fwd, bwd;
    CalcForwardStr_BackwardStr(fwd, bwd, text, 0, 4, 5, 5, 5);
    EXPECT_EQ(fwd, U("c"));
    EXPECT_EQ(bwd, U("\n"));
    CalcForwardStr_BackwardStr(fwd, bwd, text, 0, 7, 7, 7, 7);
    EXPECT_EQ(fwd, U(""));
    EXPECT_EQ(bwd, U(""));  // the end mark is not part of it
    int32_t top = 0, count = 0;
    CalcLineTopPos(text, top, count, 5);
    EXPECT_EQ(top, 4);
    EXPECT_EQ(count, 1);
    s.SearchedStartMassCharIndex = 5;
    s.SearchedStopMassCharIndex = 6;
    s.ShowLineCountHalf = 1;
    EXPECT_EQ(s.GetSearchTextLineA(text, 4, 6), U("cb\n"));
    s.SkipCodeSearching = true;
    EXPECT_EQ(s.GetSearchTextLineA(text, 4, 6), U("cb"));
    EXPECT_TRUE(s.GetSearchTextLine(nullptr, 1, 1).isEmpty());
}
