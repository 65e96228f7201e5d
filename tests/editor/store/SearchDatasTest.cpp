// The search object's comparison at one position and its word-boundary tests.
#include <gtest/gtest.h>

#include "Search_Datas.h"

namespace {

TEST(SearchObject, ComparesAWordAtOnePositionWithItsBoundaryTests) {
    struct Case {
        const char16_t* text;
        const char16_t* word; // as the search keeps it: upper-cased when case is ignored
        int32_t start;
        bool caseSensitive, english, whole;
        bool hit;
        int32_t lineEnds;
    };
    const Case cases[] = {
        {u"abc def", u"ABC", 1, false, false, false, true, 0},
        {u"abc def", u"ABC", 1, true, false, false, false, 0}, // case counts
        {u"xABCx", u"ABC", 2, true, false, false, true, 0},
        {u"xABCx", u"ABC", 2, true, true, false, false, 0},   // an ASCII letter touches it
        {u"あABCい", u"ABC", 2, true, true, false, true, 0},  // Japanese is a boundary for English words
        {u"あABCい", u"ABC", 2, true, false, true, false, 0}, // but not for whole words
        {u"(ABC)", u"ABC", 2, true, false, true, true, 0},
        {u"ABC_", u"ABC", 1, true, true, false, false, 0},
        {u"ABC\xFFFF", u"ABC", 1, true, false, true, true, 0}, // the end mark ends a whole word
        {u"AB\nCD", u"B\nC", 2, true, false, false, true, 1},
        {u"AB", u"ABC", 1, true, false, false, false, 0}, // runs past the text
        {u"AB", u"B", 3, true, false, false, false, 0},   // start beyond the text
    };
    for (const Case& k : cases) {
        const QString text = QString::fromUtf16(k.text), word = QString::fromUtf16(k.word);
        TSearch s;
        s.CharacterSearching = k.caseSensitive;
        const bool hit =
            s.IsNormalSearchWord(word, int32_t(word.size()), text, k.start, -1, k.english, k.whole);
        SCOPED_TRACE((text + QStringLiteral(" / ") + word).toStdString());
        EXPECT_EQ(hit, k.hit);
        EXPECT_EQ(s.CouldSearch, k.hit);
        EXPECT_EQ(s.SearchOver_LEC_Count, k.lineEnds);
        if (hit) {
            EXPECT_EQ(s.SearchedStartMassCharIndex, k.start);
            EXPECT_EQ(s.SearchedStopMassCharIndex, k.start + word.size() - 1);
            EXPECT_EQ(s.SearchedLen, word.size() - k.lineEnds);
        }
    }
}

TEST(SearchObject, ALimitEndsTheComparedText) {
    TSearch s;
    const QString text = QStringLiteral("ABCD");
    EXPECT_FALSE(s.IsNormalSearchWord(QStringLiteral("BCD"), 3, text, 2, 3, false, false));
    EXPECT_TRUE(s.IsNormalSearchWord(QStringLiteral("BC"), 2, text, 2, 3, false, false));
    // With the limit at the hit's end the character after it is not looked at.
    const QString dashed = QStringLiteral("-BCD");
    EXPECT_TRUE(s.CheckIsWord(dashed, 2, 2, 3, true, false));
    EXPECT_FALSE(s.CheckIsWord(dashed, 2, 2, -1, true, false));
    EXPECT_FALSE(s.CouldSearch);
}

} // namespace
