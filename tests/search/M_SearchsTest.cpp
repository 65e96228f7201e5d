// The search engine's services for painting: the text around the drawn lines and the pattern hits
// in it, positions counted from the text's first character.
#include <gtest/gtest.h>

#include "../editor/view/ViewTestUtil.h"
#include "M_Searchs.h"
#include "Search_Datas.h"
#include "regex/M_MRegularExpressions.h"

namespace {

// Three blocks; the drawn lines are "ghi\n" (character indexes 8 to 11).
struct DrawnDoc : ViewDoc {
    DrawnDoc() {
        Build({QStringLiteral("abc\ndef\n"), QStringLiteral("ghi\njkl\n"),
               QStringLiteral("mno\n") + QChar(0xFFFF)});
        c->C_DrawFirstMassIndex = 1;
        c->C_DrawFirstMassCharIndex = 1;
        c->C_DrawFirstCharIndex = 8;
        c->C_DrawLastCharIndex = 11;
    }
};

TEST(Searchs, TheTextAroundTheDrawnLinesRunsAcrossBlocks) {
    struct Case {
        int32_t range;
        const char* text;
        int64_t top;
    };
    const Case cases[] = {
        {0, "ghi\n", 7},
        {3, "ef\nghi\njkl", 4},
        {8, "abc\ndef\nghi\njkl\nmno\n", -1},
        {100, "abc\ndef\nghi\njkl\nmno\n", -1},
    };
    for (const Case& k : cases) {
        DrawnDoc d;
        d.c->C_SearchAnalysisRangeCharCount1 = k.range;
        int64_t top = 99;
        EXPECT_EQ(GetStr_ForShowingSearchedWord(d.ed.get(), top), QString::fromUtf8(k.text)) << k.range;
        EXPECT_EQ(top, k.top) << k.range;
    }
}

TEST(Searchs, PatternHitsAreListedInOrderAndWordTestsMarkTheFailingOnes) {
    using namespace MRegularExpressions;
    MRegularExpressionsDatas().RealRegExMode = true;
    DrawnDoc d;
    d.c->C_SearchAnalysisRangeCharCount1 = 3;
    TSearch search;
    d.c->C_SearchObject = &search;
    std::vector<TRegExpMatchInfo> hits(5);
    int64_t top = 0;
    TRegEx across(QStringLiteral("[a-z]\\n[a-z]"));
    Search_RegExp_MultiLines(d.ed.get(), across, hits, top);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(top, 4);
    // "f\ng" and "i\nj": the first begins at character index top + 2 = 6.
    EXPECT_EQ(hits[0].remIndexA, 2);
    EXPECT_EQ(hits[0].remValueA, QStringLiteral("f\ng"));
    EXPECT_EQ(hits[1].remIndexA, 6);
    EXPECT_EQ(hits[1].remLengthA, 3);
    EXPECT_FALSE(search.SearchedWordPainting);

    // With whole words asked, "gh" inside "ghi" stays listed but is not to be drawn.
    search.WordSearching = true;
    TRegEx part(QStringLiteral("gh|jkl"));
    Search_RegExp_MultiLines(d.ed.get(), part, hits, top);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].remIndex, 4);
    EXPECT_EQ(hits[0].remIndexA, -1);
    EXPECT_EQ(hits[0].remLengthA, 0);
    EXPECT_EQ(hits[1].remIndexA, 8);
    EXPECT_EQ(hits[1].remValueA, QStringLiteral("jkl"));
}

} // namespace
