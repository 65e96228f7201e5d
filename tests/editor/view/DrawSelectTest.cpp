// How a piece of a row splits into unselected, selected and found parts.
#include <gtest/gtest.h>

#include "ViewTestUtil.h"
#include "editor/view/Editors_DrawSelect.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using P = TSelectStrPart;

TEST(DrawSelect, TheHitInsideAPieceIsCutToItsBlocks) {
    // The hit runs from block 2, index 5 to block 4, index 3.
    struct Case {
        // start and stop are the piece's first and last index within block, both inclusive. lo and
        // hi are the part of it the hit covers, with -1 in both when there is none.
        int32_t block, start, stop, lo, hi;
    };
    const Case cases[] = {
        {1, 1, 9, -1, -1}, {5, 1, 9, -1, -1}, // outside the hit's blocks
        {2, 1, 9, 5, 9},   {2, 1, 4, -1, -1}, // the first block from index 5
        {3, 2, 7, 2, 7},                      // a block inside the hit
        {4, 1, 9, 1, 3},   {4, 4, 9, -1, -1}, // the last block up to index 3
    };
    ViewDoc d;
    TCommonData& c = *d.c;
    c.C_ProperSearched = true;
    c.C_ProperSearchedStartMassIndex = 2;
    c.C_ProperSearchedStartMassCharIndex = 5;
    c.C_ProperSearchedStopMassIndex = 4;
    c.C_ProperSearchedStopMassCharIndex = 3;
    for (const Case& k : cases) {
        c.C_DrawingMassIndex = k.block;
        // Starting from 0 rather than -1 shows that the call itself writes the "no hit" result.
        int32_t lo = 0, hi = 0;
        GetProperSearchedDrawRange(d.ed.get(), k.start, k.stop, lo, hi);
        EXPECT_EQ(lo, k.lo) << k.block << " " << k.start;
        EXPECT_EQ(hi, k.hi) << k.block << " " << k.start;
    }
    // One block: between both indexes.
    c.C_ProperSearchedStopMassIndex = 2;
    // With both ends in block 2 the two limits apply together, so the piece 1 to 20 is cut to 5 to
    // 7.
    c.C_ProperSearchedStopMassCharIndex = 7;
    c.C_DrawingMassIndex = 2;
    int32_t lo = 0, hi = 0;
    GetProperSearchedDrawRange(d.ed.get(), 1, 20, lo, hi);
    EXPECT_EQ(lo, 5);
    EXPECT_EQ(hi, 7);
    // The hit's positions are still set here; the cleared flag alone must make the range empty.
    c.C_ProperSearched = false;
    GetProperSearchedDrawRange(d.ed.get(), 1, 20, lo, hi);
    EXPECT_EQ(lo, -1);
}

TEST(DrawSelect, AHitInsideAStreamSelectionIsDrawnAsFound) {
    ViewDoc d;
    TCommonData& c = *d.c;
    c.C_ProperSearched = true;
    c.C_DrawingMassIndex = 0;
    c.C_ProperSearchedStartMassIndex = c.C_ProperSearchedStopMassIndex = 0;
    c.C_ProperSearchedStartMassCharIndex = 4;
    c.C_ProperSearchedStopMassCharIndex = 6;
    EXPECT_EQ(SelectStrAParts(d.ed.get(), 1, 10, true),
              (std::vector<P>{{1, 3, spSelected}, {4, 6, spFound}, {7, 10, spSelected}}));
    // Outside the selection the same hit gets no part of its own: this split marks a hit only
    // where the piece is selected.
    EXPECT_EQ(SelectStrAParts(d.ed.get(), 1, 10, false), (std::vector<P>{{1, 10, spNormal}}));
    // A piece lying wholly inside the hit yields one part, with no empty selected parts around it.
    EXPECT_EQ(SelectStrAParts(d.ed.get(), 5, 6, true), (std::vector<P>{{5, 6, spFound}}));
}

TEST(DrawSelect, ABoxPaintsOnlyItsColumns) {
    struct Case {
        int32_t start, stop, charX1, charX2;
        std::vector<P> want;
    };
    // The box columns count the characters before each edge, while parts hold 1-based inclusive
    // indexes. Columns 2 and 5 therefore select characters 3 to 5. The last two values of a part
    // are its x (30 and 70 are the box's edges, -1 means no x of its own) and its place: 1 before,
    // 2 inside, 3 after the box.
    const Case cases[] = {
        {1, 10, 2, 5, {{1, 2, spNormal, -1, 1}, {3, 5, spSelected, 30, 2}, {6, 10, spNormal, 70, 3}}},
        {1, 4, 2, 5, {{1, 2, spNormal, -1, 1}, {3, 4, spSelected, 30, 2}}}, // a short row
        {1, 10, 0, 3, {{1, 3, spSelected, 30, 2}, {4, 10, spNormal, 70, 3}}},
        {1, 10, 5, 5, {{1, 10, spNormal}}}, // no columns
        {4, 10, 2, 5, {{4, 5, spSelected, 30, 2}, {6, 10, spNormal, 70, 3}}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(SelectStrBParts(k.start, k.stop, 30, 70, k.charX1, k.charX2), k.want) << k.charX1;
}

TEST(DrawSelect, APieceHoldingOneEndSplitsAtIt) {
    // Character 4 is the last one on the near side, and the final argument tells whether that side
    // or the far one is selected.
    EXPECT_EQ(SelectStrCParts(1, 10, 4, 50, true),
              (std::vector<P>{{1, 4, spSelected, -1, 1}, {5, 10, spNormal, 50, 3}}));
    EXPECT_EQ(SelectStrCParts(1, 10, 4, 50, false),
              (std::vector<P>{{1, 4, spNormal, -1, 1}, {5, 10, spSelected, 50, 3}}));
    // The end lies before the piece's first character, so the whole piece is on the far side.
    EXPECT_EQ(SelectStrCParts(3, 10, 1, 50, true), (std::vector<P>{{3, 10, spNormal}}));
    // The end past the line end: the mark drawn again over itself in the other state.
    EXPECT_EQ(
        SelectStrCParts(1, 10, 12, 90, true),
        (std::vector<P>{{1, 9, spSelected, -1, 1}, {10, 10, spSelected, -1, 1}, {10, 10, spNormal, -2, 3}}));
}

TEST(DrawSelect, DrawingHandsEachPartOverAndClearsTheFlags) {
    ViewDoc d;
    d.Build({u"abcdefgh\n"_s + QChar(0xFFFF)});
    std::vector<std::pair<P, int32_t>> drawn;
    std::vector<int32_t> csvTypes;
    // The stub moves the pen 10 px per character, which differs from the box's edges on purpose:
    // after two characters the pen is 20 px past the margin, yet the next part must start at 100.
    auto draw = [&](QStringView, const P& p, int32_t& X, int64_t, int32_t&) {
        drawn.push_back({p, X});
        csvTypes.push_back(d.c->C_CSV_DrawSelectStrType);
        X += (p.Stop - p.Start + 1) * 10;
    };
    int32_t run = 0;
    DrawSelectStrB(d.ed.get(), u"abcdefgh\n"_s, 1, 9, 100, 140, 2, 4, 0, run, false, draw);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].second, d.ed->FMarginXA);
    EXPECT_EQ(drawn[1].second, 100);
    EXPECT_EQ(drawn[2].second, 140);
    // Each part's place is visible in this field while the part is being drawn, and it must be
    // back at 0 afterwards.
    EXPECT_EQ(csvTypes, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(d.c->C_CSV_DrawSelectStrType, 0);
    EXPECT_FALSE(d.c->C_IsSelected);

    drawn.clear();
    // Column 100 is far past the nine characters, so the line end is drawn twice, first selected
    // and then normal.
    DrawSelectStrC(d.ed.get(), u"abcdefgh\n"_s, 1, -1, 100 * d.c->C_SpaceCharWidth, 0, true, false, draw);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[2].first.Kind, spNormal);
    // The stub had already advanced the pen past the mark, so equal positions show that it was put
    // back.
    EXPECT_EQ(drawn[2].second, drawn[1].second); // the line end drawn again at its own x
}

TEST(DrawSelect, AnEndAtTheEndOfAWrappedRowLeavesTheWholeRowOnItsNearSide) {
    ViewDoc d;
    const QString t = u"abcdefgh\n"_s + QChar(0xFFFF);
    d.Build({t});
    std::vector<P> drawn;
    auto draw = [&](QStringView, const P& p, int32_t& X, int64_t, int32_t&) {
        drawn.push_back(p);
        X += (p.Stop - p.Start + 1) * 10;
    };
    // The row "abcd" ends at a wrap point; the stop lies just after its last character.
    DrawSelectStrC(d.ed.get(), t, 1, 4, 4 * d.c->C_SpaceCharWidth, 0, true, false, draw);
    // The end equals the piece's last character and the row has no line-end mark to draw again, so
    // no second part may follow.
    EXPECT_EQ(drawn, (std::vector<P>{{1, 4, spSelected}}));
}

TEST(DrawSelect, APieceEndsAtItsLineEnd) {
    ViewDoc d;
    const QString t = u"ab\ncd"_s + QChar(0xFFFF);
    // The result is the 1-based index of the piece's last character, its line end included: 3 is
    // the line feed, 6 the end-of-file mark. A start of 7 is past the six characters and gives -1.
    EXPECT_EQ(GetDrawLength(d.ed.get(), t, 1), 3);
    EXPECT_EQ(GetDrawLength(d.ed.get(), t, 4), 6);
    EXPECT_EQ(GetDrawLength(d.ed.get(), t, 7), -1);
}

} // namespace

namespace {

TEST(DrawSelect, ABoxDrawsOnlyItsColumnsInTheSelectionColours) {
    ViewDoc d;
    const QString row = u"abcdefgh\n"_s + QChar(0xFFFF);
    d.Build({row});
    TCommonData& c = *d.c;
    // Colours keep red in the low byte, so this value appears in the surface's log as #ff0000,
    // which the loop below looks for.
    c.C_DefinedFontColors[fcSelectText] = 0x0000FF;
    c.C_DefinedBackColors[fcSelectText] = 0x00FF00;
    testsupport::TRecordingDrawSurface surface;
    d.ed->FCanvas = &surface;
    d.ed->FDrawRect = QRect(0, 0, 2000, 2000);
    const int32_t w = c.C_SpaceCharWidth;
    int32_t run = 0;
    // The pixel edges and the columns describe the same box, two and five cells from the text
    // origin, which covers "cde".
    DrawSelectStrB(d.ed.get(), row, 1, 9, d.ed->FMarginXA + 2 * w, d.ed->FMarginXA + 5 * w, 2, 5, 0, run,
                   false, DrawSelectPartOf(d.ed.get()));
    // The surface is destroyed before the document, so the pane must not keep pointing to it.
    d.ed->FCanvas = nullptr;
    QString selected, other;
    for (const QString& line : surface.Log) {
        if (!line.startsWith(u"text "_s)) continue;
        // A text entry reads "text x,y colour characters"; everything from the fourth field on is
        // the drawn text. Joining the entries makes the check independent of how many calls drew
        // them.
        const QString text = line.section(u' ', 3);
        (line.contains(u"#ff0000"_s) ? selected : other) += text;
    }
    EXPECT_EQ(selected, u"cde"_s) << surface.Log.join(u'\n').toStdString();
    EXPECT_FALSE(other.contains(u'c'));
    EXPECT_TRUE(other.contains(u"ab"_s));
    EXPECT_TRUE(other.contains(u"fgh"_s));
}

} // namespace
