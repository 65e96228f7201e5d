// Panes of one row and one column scrolling together: the follower tables of every divide state, the
// later columns of the multi-column view held at their start, and real panes of a control moving
// with the pane that scrolled.
#include <gtest/gtest.h>

#include "editor/editing/Editors_PaneScroll.h"

#include <vector>

namespace {

using Panes = std::vector<int32_t>;
using Follow = std::vector<TPaneFollower>;

// The scrolled pane is never in its own list, and the followers come in ascending order. In the
// cross the pairs are 1 with 2 and 3 with 4, each way round, so either pane of a column can lead
// the other.
TEST(PaneScroll, HorizontalFollowersAreThePanesOfOneColumn) {
    struct Row {
        TWindowDivideState state;
        bool multi;
        int32_t count, s;
        Panes expected;
    } rows[] = {
        {wdSingle, false, 1, 1, {}},
        {wdVDouble, false, 2, 1, {2}},
        {wdVDouble, false, 2, 2, {1}},
        {wdHDouble, false, 2, 1, {}},
        {wdHTriple, false, 3, 2, {}},
        {wdVTriple, false, 3, 2, {1, 3}},
        {wdCross, false, 4, 1, {2}},
        {wdCross, false, 4, 2, {1}},
        {wdCross, false, 4, 3, {4}},
        {wdCross, false, 4, 4, {3}},
        {wdRightDouble, false, 3, 1, {}},
        {wdRightDouble, false, 3, 3, {2}},
        {wdLeftDouble, false, 3, 2, {1}},
        {wdLeftDouble, false, 3, 3, {}},
        {wdDownDouble, false, 3, 1, {2}},
        {wdDownDouble, false, 3, 3, {}},
        {wdUpDouble, false, 3, 2, {1}},
        {wdUpDouble, false, 3, 3, {}},
        // Every column of the multi-column view shares one horizontal position.
        {wdHDouble, true, 2, 2, {1}},
        {wdHTriple, true, 3, 1, {2, 3}},
        {wdCross, true, 4, 3, {1, 2, 4}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(HScrollFollowers(r.state, r.multi, r.count, r.s), r.expected)
            << "state " << int(r.state) << " multi " << r.multi << " pane " << r.s;
}

// A follower is a pane and a signed number of pages, counted from the scrolled pane: with pane 3
// of wdHTriple scrolled, pane 1 stands at -2 and pane 2 at -1. RowFirstPane gives 2 only for the
// two-column rows that pane 2 leads, in the cross and in wdDownDouble. A pane alone in its row
// gives 1, even pane 2 of wdVDouble, so the result must not be read as a pane of the same row in
// that case.
TEST(PaneScroll, VerticalFollowersAreThePanesOfOneRowWithTheirPageOffsets) {
    struct Row {
        TWindowDivideState state;
        int32_t s;
        Follow expected;
        int32_t rowFirst;
        Panes redrawn;
    } rows[] = {
        {wdVDouble, 1, {}, 1, {2}},
        {wdVDouble, 2, {}, 1, {1}},
        {wdHDouble, 1, {{2, 1}}, 1, {}},
        {wdHDouble, 2, {{1, -1}}, 1, {}},
        {wdCross, 1, {{3, 1}}, 1, {2, 4}},
        {wdCross, 3, {{1, -1}}, 1, {2, 4}},
        {wdCross, 2, {{4, 1}}, 2, {1, 3}},
        {wdCross, 4, {{2, -1}}, 2, {1, 3}},
        {wdRightDouble, 1, {{2, 1}}, 1, {3}},
        {wdRightDouble, 2, {{1, -1}}, 1, {3}},
        {wdRightDouble, 3, {}, 1, {}},
        {wdLeftDouble, 1, {{3, 1}}, 1, {2}},
        {wdLeftDouble, 3, {{1, -1}}, 1, {2}},
        {wdLeftDouble, 2, {}, 1, {}},
        {wdVTriple, 2, {}, 1, {1, 3}},
        {wdHTriple, 1, {{2, 1}, {3, 2}}, 1, {}},
        {wdHTriple, 2, {{1, -1}, {3, 1}}, 1, {}},
        {wdHTriple, 3, {{1, -2}, {2, -1}}, 1, {}},
        {wdDownDouble, 2, {{3, 1}}, 2, {1}},
        {wdDownDouble, 3, {{2, -1}}, 2, {1}},
        {wdDownDouble, 1, {}, 1, {}},
        {wdUpDouble, 1, {{3, 1}}, 1, {2}},
        {wdUpDouble, 3, {{1, -1}}, 1, {2}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(VScrollFollowers(r.state, r.s), r.expected) << "state " << int(r.state) << " pane " << r.s;
        EXPECT_EQ(RowFirstPane(r.state, r.s), r.rowFirst) << "state " << int(r.state) << " pane " << r.s;
        // The panes to redraw lie outside the row of the scrolled pane, as 2 and 4 do for pane 1
        // of the cross. The pane that fills a row alone beside a two-pane row, such as 3 of
        // wdRightDouble, gets an empty list.
        EXPECT_EQ(PageSelectRedrawPanes(r.state, r.s), r.redrawn)
            << "state " << int(r.state) << " pane " << r.s;
    }
}

// The offset is measured from the first pane of the row and not from the column just before: pane
// 3 of wdHTriple names pane 1 and two pages. In the cross pane 4 refers to pane 2, the first of
// its own row.
TEST(PaneScroll, LaterColumnsNameTheirReferencePaneAndOffset) {
    struct Row {
        TWindowDivideState state;
        int32_t pane;
        bool later;
        int32_t reference, pages;
    } rows[] = {
        {wdHDouble, 1, false, 0, 0},     {wdHDouble, 2, true, 1, 1},     {wdRightDouble, 2, true, 1, 1},
        {wdRightDouble, 3, false, 0, 0}, {wdCross, 3, true, 1, 1},       {wdCross, 4, true, 2, 1},
        {wdCross, 2, false, 0, 0},       {wdLeftDouble, 3, true, 1, 1},  {wdUpDouble, 3, true, 1, 1},
        {wdUpDouble, 2, false, 0, 0},    {wdHTriple, 2, true, 1, 1},     {wdHTriple, 3, true, 1, 2},
        {wdDownDouble, 3, true, 2, 1},   {wdDownDouble, 2, false, 0, 0}, {wdVDouble, 2, false, 0, 0},
        {wdVTriple, 3, false, 0, 0},
    };
    for (const Row& r : rows) {
        // No row expects -1, so a result of true that leaves either output unwritten fails below.
        int32_t ref = -1, pages = -1;
        EXPECT_EQ(LaterColumn(r.state, r.pane, ref, pages), r.later)
            << "state " << int(r.state) << " pane " << r.pane;
        // For a pane that is not a later column the zeros in the table are only fillers, and the
        // outputs are not compared.
        if (r.later) {
            EXPECT_EQ(ref, r.reference) << "state " << int(r.state) << " pane " << r.pane;
            EXPECT_EQ(pages, r.pages) << "state " << int(r.state) << " pane " << r.pane;
        }
    }
}

} // namespace
