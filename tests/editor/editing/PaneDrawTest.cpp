// Drawing in every pane of an editor control: the merged line ranges the panes must redraw, the
// panes asked for them, and which panes lie one above the other (their rulers share one width).
#include <gtest/gtest.h>

#include "editor/editing/Editors_PaneDraw.h"

#include <vector>

namespace {

using Ranges = std::vector<std::pair<int64_t, int64_t>>;

// Flattens the list to plain pairs, so that one EXPECT_EQ covers the number of entries, their
// order and both line numbers.
Ranges Of(const std::vector<TDrawLines>& List) {
    Ranges r;
    for (const TDrawLines& d : List)
        r.push_back({d.Line1, d.Line2});
    return r;
}

TEST(PaneDraw, ARangeIsMergedWithTheEntriesItMeets) {
    struct Row {
        const char* what;
        Ranges list;
        std::pair<int64_t, int64_t> added;
        Ranges expected;
    } rows[] = {
        {"the same range of several lines", {{3, 8}}, {3, 8}, {{3, 8}, {-1, 8}}},
        {"an equal one-line range is appended again", {{5, 5}}, {5, 5}, {{5, 5}, {5, 5}}},
        {"covering an entry empties it", {{4, 6}}, {2, 9}, {{-1, -1}, {2, 9}}},
        {"covering up to the entry's end", {{4, 6}}, {2, 6}, {{-1, -1}, {2, 6}}},
        {"ending inside an entry takes its end", {{4, 9}}, {2, 5}, {{-1, -1}, {2, 9}}},
        {"ending at an entry's start takes its end", {{4, 9}}, {2, 4}, {{-1, -1}, {2, 9}}},
        {"starting inside an entry takes its start", {{4, 9}}, {6, 12}, {{-1, -1}, {4, 12}}},
        {"starting at an entry's end does not touch it", {{4, 9}}, {9, 12}, {{4, 9}, {9, 12}}},
        {"ranges apart are left alone", {{4, 9}}, {11, 12}, {{4, 9}, {11, 12}}},
        {"ranges before are left alone", {{4, 9}}, {0, 2}, {{4, 9}, {0, 2}}},
        {"an emptied entry is skipped", {{-1, -1}, {4, 9}}, {2, 5}, {{-1, -1}, {-1, -1}, {2, 9}}},
        {"bridging two entries merges all three", {{2, 4}, {8, 10}}, {3, 9}, {{-1, -1}, {-1, -1}, {2, 10}}},
        // Once inside an entry, later entries are not compared with the emptied start.
        {"inside an entry keeps the later ones", {{5, 10}, {0, 3}}, {6, 8}, {{5, 10}, {0, 3}, {-1, 8}}},
    };
    for (const Row& r : rows) {
        std::vector<TDrawLines> list;
        for (const auto& [a, b] : r.list)
            list.push_back({a, b});
        // The list is changed in place, so each row fills a fresh one.
        MergeDrawLines(list, {r.added.first, r.added.second});
        EXPECT_EQ(Of(list), r.expected) << r.what;
    }
}

// Without the multi-column view one pane answers for each row, because panes side by side show the
// same lines: the cross asks 1 and 2 but not 3 and 4. The chosen pane is not always the lowest, as
// wdLeftDouble asks 3 for the row it shares with pane 1. With the multi-column view the columns
// show different lines, so all panes from 1 to the count are asked.
TEST(PaneDraw, ThePanesShowingTheirOwnTextAreAsked) {
    struct Row {
        TWindowDivideState state;
        bool multi;
        int32_t count;
        std::vector<int32_t> expected;
    } rows[] = {
        {wdSingle, false, 1, {1}},         {wdHDouble, false, 2, {1}},       {wdHTriple, false, 3, {1}},
        {wdRightDouble, false, 3, {1, 3}}, {wdLeftDouble, false, 3, {2, 3}}, {wdVTriple, false, 3, {1, 2, 3}},
        {wdVDouble, false, 2, {1, 2}},     {wdCross, false, 4, {1, 2}},      {wdDownDouble, false, 3, {1, 2}},
        {wdUpDouble, false, 3, {1, 2}},    {wdHDouble, true, 2, {1, 2}},     {wdCross, true, 4, {1, 2, 3, 4}},
        {wdHTriple, true, 3, {1, 2, 3}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DrawLinesPanes(r.state, r.multi, r.count), r.expected) << int(r.state) << " " << r.multi;
}

// What counts is a common column, in either order of the two panes: the cross pairs 1 with 2 and 3
// with 4, but not 1 with 3. The multi-column view makes even the side-by-side panes of wdHDouble
// neighbours.
TEST(PaneDraw, PanesOneAboveTheOtherAreVerticalNeighbours) {
    struct Row {
        TWindowDivideState state;
        bool multi;
        int32_t a, b;
        bool expected;
    } rows[] = {
        {wdVDouble, false, 1, 2, true},     {wdVDouble, false, 2, 1, true},
        {wdHDouble, false, 1, 2, false},    {wdHDouble, true, 1, 2, true},
        {wdCross, false, 1, 2, true},       {wdCross, false, 3, 4, true},
        {wdCross, false, 1, 3, false},      {wdCross, false, 2, 4, false},
        {wdRightDouble, false, 2, 3, true}, {wdRightDouble, false, 1, 2, false},
        {wdLeftDouble, false, 1, 2, true},  {wdLeftDouble, false, 2, 3, false},
        {wdVTriple, false, 1, 3, true},     {wdVTriple, false, 2, 3, true},
        {wdHTriple, false, 1, 2, false},    {wdDownDouble, false, 1, 2, true},
        {wdUpDouble, false, 1, 2, true},    {wdUpDouble, false, 1, 3, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(IsVertNeighbor(r.state, r.multi, r.a, r.b), r.expected)
            << int(r.state) << " " << r.multi << " " << r.a << "/" << r.b;
}

} // namespace
