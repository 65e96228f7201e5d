// Column to pixel and back on a row, the selected part of a row and the first row of a wrapped line,
// measured with fixed widths (half-width 8 px, full-width and surrogate pairs 16 px).
#include <gtest/gtest.h>

#include "ViewTestUtil.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Options.h"

namespace {

struct Case {
    const char* name;
    QString text;
    int32_t x; // from the row's column 0
    bool box, start, leftOnHalf;
    THowBoxSelectSide side;
    int32_t charX, overCharX;
};

TEST(HorzPos, CharXInfoFollowsTheMiddleRuleOverColumnsSurrogatesAndBoxSides) {
    ViewDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    const QString wide = QStringLiteral("a\u3042b\n");     // a 0..8, あ 8..24, b 24..32, line end at 32
    const QString pair = QStringLiteral("a\U0002000Bb\n"); // the pair 8..24 takes two columns
    const Case cases[] = {
        {"row start", wide, 0, false, false, false, hbsLeft, 0, 0},
        {"left half", wide, 3, false, false, false, hbsLeft, 0, 0},
        {"exact middle goes after", wide, 4, false, false, false, hbsLeft, 1, 0},
        {"exact middle with left-on-half", wide, 4, false, false, true, hbsLeft, 0, 0},
        {"left half of a wide character", wide, 15, false, false, false, hbsLeft, 1, 0},
        {"right half of a wide character", wide, 17, false, false, false, hbsLeft, 2, 0},
        {"exactly on the line end", wide, 32, false, false, false, hbsLeft, 3, 0},
        {"one pixel past the line end", wide, 33, false, false, false, hbsLeft, 4, 1},
        {"left of the text", wide, -5, false, false, false, hbsLeft, 0, 0},
        {"pair entered as one: left half", pair, 10, false, false, false, hbsLeft, 1, 0},
        {"pair entered as one: right half", pair, 20, false, false, false, hbsLeft, 3, 0},
        {"box inner start inside a wide character", wide, 12, true, true, false, hbsIn, 2, 0},
        {"box outer start inside a wide character", wide, 12, true, true, false, hbsOut, 1, 0},
        {"box inner end inside a wide character", wide, 20, true, false, false, hbsIn, 1, 0},
        {"box outer end inside a wide character", wide, 20, true, false, false, hbsOut, 2, 0},
        {"box left side at an exact middle", wide, 16, true, false, false, hbsLeft, 1, 0},
        {"box past the line end keeps the index", wide, 41, true, false, false, hbsOut, 3, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.C_CursorOption = k.leftOnHalf ? TCursorOptions{coLeftCursorOnHalfCharWidth} : TCursorOptions{};
        c.C_SelectInfoGetting = k.box;
        c.C_SelectInfoGettingStart = k.start;
        c.C_SelectType = k.box ? stBox : stNone;
        c.C_BoxSelectSide = k.side;
        const TCharXInfo r = GetCharXInfoA(&e, k.text, 1, e.FMarginXA, e.FMarginXA + k.x);
        EXPECT_EQ(r.CharX, k.charX);
        EXPECT_EQ(r.OverCharX, k.overCharX);
        EXPECT_EQ(r.CharIndex, k.charX); // the row starts at index 1
    }
}

TEST(HorzPos, PosXAMeasuresColumnsAndCountsSpaceWidthsPastTheLineEnd) {
    ViewDoc d;
    TCustomEditor& e = *d.ed;
    const QString text = QStringLiteral("a\u3042\U0002000Bb\n");
    const struct { int32_t count, x; } cases[] = {{0, 0}, {1, 8}, {2, 24}, {4, 40}, {5, 48}, {7, 64}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.count);
        EXPECT_EQ(GetPosXA(&e, text, 1, k.count, false), k.x);
        EXPECT_EQ(GetPosXA(&e, text, 1, k.count, true), e.FMarginXA + k.x);
    }
    // No text: every column is a space width.
    EXPECT_EQ(GetPosXA(&e, QString(), 1, 3, false), 3 * d.c->C_SpaceWidthA);
    EXPECT_EQ(GetLineEndCharIndex(QStringLiteral("abc"), 1, 3), 4);
    EXPECT_EQ(GetLineEndCharIndex(QStringLiteral("ab\ncd"), 1, 5), 3);
}

TEST(HorzPos, CharXOnALineBeyondTheLastCountsSpaceWidths) {
    ViewDoc d;
    d.Build({QStringLiteral("abc\n") + QChar(0xFFFF)});
    TCustomEditor& e = *d.ed;
    EXPECT_EQ(GetCharX(&e, e.FMarginXA + 3 * d.c->C_SpaceWidthA + 1, 5), 4);
    EXPECT_EQ(GetCharX(&e, e.FMarginXA + 12, 0), 2); // the middle of "c" goes after it
}

TEST(HorzPos, SelectInfoOfABoxRowFollowsTheSide) {
    ViewDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_SelectType = stBox;
    const QString row = QStringLiteral("a\u3042b\n");
    c.C_BoxSelectSide = hbsIn;
    TSelectInfo in = GetSelectInfo(&e, row, 1, 20, 12);
    EXPECT_EQ(in.CharIndex1, in.CharIndex2); // the wide character is not wholly inside
    c.C_BoxSelectSide = hbsOut;
    TSelectInfo out = GetSelectInfo(&e, row, 1, 12, 20);
    EXPECT_EQ(out.CharIndex1, 1);
    EXPECT_EQ(out.CharIndex2, 2);
    EXPECT_EQ(out.PosX1, e.FMarginXA + 8);
    EXPECT_EQ(out.PosX2, e.FMarginXA + 24);
    EXPECT_FALSE(c.C_SelectInfoGetting);
    EXPECT_FALSE(c.C_SelectInfoGettingStart);
}

TEST(HorzPos, WordWrapTopLineCountsTheFirstRowsCharacters) {
    ViewDoc d;
    // Wrapped at 4 cells: "あい" / "うえ" / "おか" / "き\n", then "xy\n".
    d.Build({QStringLiteral("\u3042\u3044\u3046\u3048\u304A\u304B\u304D\nxy\n") + QChar(0xFFFF)}, 4);
    ASSERT_EQ(d.rows.size(), 6u);
    TCustomEditor& e = *d.ed;
    const TWordWrapTopLine second = GetWordWrapTopLine(&e, 1, 1, 0, 3, 1);
    EXPECT_EQ(second.WrapCharX, 3); // both characters of the first row, the block's first included
    EXPECT_EQ(second.WrapCharY, 0);
    EXPECT_EQ(second.WrapMassLine, 0);
    const TWordWrapTopLine last = GetWordWrapTopLine(&e, 0, 3, 0, 7, 3);
    EXPECT_EQ(last.WrapCharX, 6);
    EXPECT_EQ(last.WrapCharY, 0);
    const TWordWrapTopLine own = GetWordWrapTopLine(&e, 1, 4, 0, 9, 4);
    EXPECT_EQ(own.WrapCharX, 1);
    EXPECT_EQ(own.WrapCharY, 4);
}

} // namespace
