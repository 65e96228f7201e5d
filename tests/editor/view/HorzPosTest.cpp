// Column to pixel and back on a row, the selected part of a row and the first row of a wrapped line,
// measured with fixed widths (half-width 8 px, full-width and surrogate pairs 16 px).
#include <gtest/gtest.h>

#include "DrawTestUtil.h"
#include "ViewTestUtil.h"
#include "editor/view/Editors_DrawStr.h"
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

TEST(HorzPos, TabsInsideABoxReachTheStopsOfTheRow) {
    ViewDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_SelectType = stBox;
    c.C_BoxSelectSide = hbsLeft;
    SetIntervalTabs(&e, 4);
    // "abcdef" 0..48, the tab 48..64 (the stop at column 8), "g" 64..72, "h" 72..80; a box from
    // column 5, which is no stop, to column 9.
    const QString row = QStringLiteral("abcdef\tgh\n");
    const TSelectInfo s = GetSelectInfo(&e, row, 1, 40, 72);
    EXPECT_EQ(s.CharIndex1, 5);
    EXPECT_EQ(s.CharIndex2, 8); // "f", the tab and "g"
    EXPECT_EQ(s.PosX1, e.FMarginXA + 40);
    EXPECT_EQ(s.PosX2, e.FMarginXA + 72);
    EXPECT_EQ(GetBoxRowSpan(&e, row, 1, 9, 40, 72).Last, 8);
    EXPECT_EQ(GetBoxRowSpan(&e, row, 1, 7, 40, 72).Last, 7); // clamped to a shorter row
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

// The column view: every character's column gives the x where the painter draws it, and that x gives
// the column back (left half before the character, right half after it).
TEST(HorzPos, ColumnViewPositionsFollowTheFieldsAsPainted) {
    struct FieldCase {
        const char* name;
        QString text; // distinct characters, so each drawn one is found in the log
        char16_t align1, align2;
        bool showDelimiter;
    };
    const FieldCase cases[] = {
        {"left-aligned fields", QStringLiteral("ab,cd,e\n"), u'L', u'L', false},
        {"right and centred fields", QStringLiteral("a,xy,z\n"), u'R', u'C', false},
        {"delimiters shown", QStringLiteral("ab,cd,e\n"), u'L', u'R', true},
        {"an empty first field", QStringLiteral(",cd,e\n"), u'L', u'C', false},
        {"a quoted delimiter stays in its field", QStringLiteral("\"a,b\",x\n"), u'L', u'L', false},
    };
    for (const FieldCase& k : cases) {
        SurfaceDoc p;
        p.c.C_CSV_Form = true;
        p.c.C_CSV_Delimiter = u',';
        p.c.C_CSV_FieldHorzMargin = 2;
        p.c.C_CSV_FieldInfoes.resize(3);
        for (int f = 0; f < 3; ++f) {
            p.c.C_CSV_FieldInfoes[size_t(f)].FieldWidth = 40;
            p.c.C_CSV_FieldInfoes[size_t(f)].FieldPos = 40 * (f + 1);
        }
        p.c.C_CSV_FieldInfoes[1].FieldAlign = k.align1;
        p.c.C_CSV_FieldInfoes[2].FieldAlign = k.align2;
        p.c.C_CSV_FieldCount = 3;
        p.c.C_CSV_ShowFieldIndexes = {0, 1, 2};
        p.c.C_CSV_CurrentField = 2;
        p.c.C_CSV_ShowDelimiter = k.showDelimiter;
        int32_t x = p.ed->FMarginXA;
        int64_t y = p.ed->FMarginY;
        DrawStrA(p.ed, k.text, 1, int32_t(k.text.size()), x, y);
        int checked = 0;
        for (const QString& e : p.Take()) {
            const QStringList parts = e.split(u' ');
            if (parts.size() != 4 || parts[0] != u"text") continue;
            const int32_t drawnX = parts[1].section(u',', 0, 0).toInt();
            const int32_t column = int32_t(k.text.indexOf(parts[3]));
            ASSERT_GE(column, 0) << k.name;
            if (k.text.count(parts[3]) > 1) continue; // which of them was drawn is not known
            const std::string at = std::string(k.name) + " at '" + parts[3].toStdString() + "'";
            EXPECT_EQ(GetPosXA(p.ed, k.text, 1, column, true), drawnX) << at;
            EXPECT_EQ(GetCharXInfoA(p.ed, k.text, 1, p.ed->FMarginXA, drawnX + 1).CharX, column) << at;
            if (k.text[column] != u',') {
                EXPECT_EQ(GetCharXInfoA(p.ed, k.text, 1, p.ed->FMarginXA, drawnX + 7).CharX, column + 1)
                    << at;
            }
            ++checked;
        }
        EXPECT_GE(checked, 3) << k.name;
    }
}

TEST(HorzPos, ColumnViewClickPastAFieldsTextStaysInThatField) {
    SurfaceDoc p;
    p.c.C_CSV_Form = true;
    p.c.C_CSV_Delimiter = u',';
    p.c.C_CSV_FieldHorzMargin = 2;
    p.c.C_CSV_FieldInfoes.resize(2);
    for (int f = 0; f < 2; ++f) {
        p.c.C_CSV_FieldInfoes[size_t(f)].FieldWidth = 40;
        p.c.C_CSV_FieldInfoes[size_t(f)].FieldPos = 40 * (f + 1);
    }
    p.c.C_CSV_FieldCount = 2;
    p.c.C_CSV_ShowFieldIndexes = {0, 1};
    const QString text = QStringLiteral("ab,cd\n");
    const int32_t m = p.ed->FMarginXA;
    // Field 0's cell ends at 40: its text ends at column 2 (x 18); field 1's text starts at 42.
    const TCharXInfo end0 = GetCharXInfoA(p.ed, text, 1, m, m + 35);
    EXPECT_EQ(end0.CharX, 2);
    EXPECT_EQ(end0.FieldIndex, 0);
    EXPECT_EQ(end0.Xa, m + 18);
    const TCharXInfo top1 = GetCharXInfoA(p.ed, text, 1, m, m + 41);
    EXPECT_EQ(top1.CharX, 3);
    EXPECT_EQ(top1.FieldIndex, 1);
    EXPECT_EQ(top1.Xa, m + 42);
    // Past the line end the columns count on from field 1's text end.
    EXPECT_EQ(GetPosXA(p.ed, text, 1, 5, true), m + 58);
    EXPECT_EQ(GetCharXInfoA(p.ed, text, 1, m, m + 61).CharX, 6);
}

} // namespace
