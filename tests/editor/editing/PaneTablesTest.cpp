// The plans of the divide states for keeping panes on their text, for highlight ranges and for the
// scroll copies of a layout change, checked row by row where a wrong entry would move the wrong pane.
#include <gtest/gtest.h>

#include "editor/editing/Editors_PaneAccent.h"
#include "editor/editing/Editors_PaneKeep.h"
#include "editor/editing/Editors_PaneLayout.h"

#include <vector>

namespace {

using K = TKeepStep;
using A = TAccentStep;
using S = TAdjustStep;
// One bit for each pane number, used as the last field of a highlight step: D(1) is 2, D(2) is 4,
// D(3) is 8, and D(1) | D(3) is 10. Panes count from 1, so bit 0 stays unused.
constexpr uint8_t D(int i) {
    return uint8_t(1u << i);
}

// Whole step lists are compared, so the order of the steps counts as much as their content. In the
// rows with ksL the first number is the editing pane and the second a pane beside it: pane 4 of
// the cross gives {ksL, 4, 2}, and the other row follows as the pair {ksC, 1, 3}. The multi-column
// plans use other kinds, because there the panes of a row show different lines.
TEST(PaneTables, CorrectionsAfterAnEditByStateAndEditingPane) {
    struct Row {
        TWindowDivideState state;
        bool multi;
        int32_t e;
        std::vector<K> expected;
    } rows[] = {
        {wdSingle, false, 1, {}},
        {wdVDouble, false, 1, {{ksM, 2, 0}}},
        {wdHDouble, false, 2, {{ksL, 2, 1}}},
        {wdCross, false, 1, {{ksL, 1, 3}, {ksC, 2, 4}}},
        {wdCross, false, 4, {{ksL, 4, 2}, {ksC, 1, 3}}},
        {wdRightDouble, false, 3, {{ksMV, 1, 2}}},
        {wdLeftDouble, false, 2, {{ksMV, 1, 3}}},
        {wdLeftDouble, false, 3, {{ksM, 2, 0}, {ksV, 1, 0}}},
        {wdVTriple, false, 2, {{ksM, 1, 0}, {ksM, 3, 0}}},
        {wdHTriple, false, 3, {{ksL, 3, 1}, {ksL, 3, 2}}},
        {wdDownDouble, false, 1, {{ksC, 2, 3}}},
        {wdUpDouble, false, 2, {{ksC, 1, 3}}},
        {wdHDouble, true, 1, {{ksA, 2, 1}}},
        {wdHDouble, true, 2, {{ksP, 1, 0}}},
        {wdCross, true, 3, {{ksP, 1, 0}, {ksM, 2, 0}, {ksA, 4, 2}}},
        {wdHTriple, true, 3, {{ksDone, 1, 0}, {ksP, 2, 0}}},
        {wdDownDouble, true, 3, {{ksP, 2, 0}, {ksM, 1, 0}}},
        // The vertical states have no columns: their usual plan holds.
        {wdVDouble, true, 2, {{ksM, 1, 0}}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ModifyVisibleFirstInfoSteps(r.state, r.multi, r.e), r.expected)
            << int(r.state) << " multi " << r.multi << " pane " << r.e;

    // Each row is handled through its first pane, and the pane beside it comes directly after: 1
    // then 3, 2 then 4.
    EXPECT_EQ(AfterEditSteps(wdCross, false),
              (std::vector<K>{{ksR, 1, 0}, {ksS, 1, 3}, {ksR, 2, 0}, {ksS, 2, 4}}));
    // Three columns form a chain, 1 to 2 and then 2 to 3, so pane 2 has had its own step before
    // pane 3 is paired with it.
    EXPECT_EQ(AfterEditSteps(wdHTriple, true), (std::vector<K>{{ksR, 1, 0}, {ksMC, 1, 2}, {ksMC, 2, 3}}));
    EXPECT_EQ(AfterEditSteps(wdVTriple, true), (std::vector<K>{{ksR, 1, 0}, {ksR, 2, 0}, {ksR, 3, 0}}));
    // Only the row without the editing pane is listed: an edit in pane 3 names the pair 2 and 4,
    // and one in pane 1 of wdDownDouble names 2 and 3. A state with a single row, such as
    // wdHTriple, has nothing to do.
    EXPECT_EQ(ModifyVisibleFirstLinesSteps(wdCross, 3), (std::vector<K>{{ksWS, 2, 4}}));
    EXPECT_EQ(ModifyVisibleFirstLinesSteps(wdDownDouble, 1), (std::vector<K>{{ksWS, 2, 3}}));
    EXPECT_TRUE(ModifyVisibleFirstLinesSteps(wdHTriple, 1).empty());
}

// A scroll touches only the row of the scrolled pane. All front steps come before the first
// position step, and the mask stays 0 since nothing here depends on a condition.
TEST(PaneTables, HighlightRangesAreComputedOncePerRowAndContinuedByColumns) {
    // Scrolling pane 3 of wdRightDouble recomputes only pane 3.
    EXPECT_EQ(AccentScrollSteps(wdRightDouble, false, 3),
              (std::vector<A>{{asFront, 3, 0, 0}, {asPos, 3, 0, 0}}));
    // Pane 4 was scrolled, yet the work is done for pane 2, the first of the row, and copied to 4,
    // because both show the same lines.
    EXPECT_EQ(
        AccentScrollSteps(wdCross, false, 4),
        (std::vector<A>{{asFront, 2, 0, 0}, {asFrontCopy, 2, 4, 0}, {asPos, 2, 0, 0}, {asPosCopy, 2, 4, 0}}));
    // The columns show different lines, so nothing is copied. The front state passes from column
    // to column in order, and each column then has its own position step. The result is the same
    // list of panes although the middle one was scrolled.
    EXPECT_EQ(AccentScrollSteps(wdHTriple, true, 2), (std::vector<A>{{asFront, 1, 0, 0},
                                                                     {asFrontFrom, 1, 2, 0},
                                                                     {asFrontFrom, 2, 3, 0},
                                                                     {asPos, 1, 0, 0},
                                                                     {asPos, 2, 0, 0},
                                                                     {asPos, 3, 0, 0}}));
    EXPECT_EQ(AccentScrollSteps(wdVTriple, false, 2), (std::vector<A>{{asFront, 2, 0, 0}, {asPos, 2, 0, 0}}));

    // After an edit another row recomputes only when the edit can reach it.
    EXPECT_EQ(
        AccentFrontSteps(wdCross, false, 3),
        (std::vector<A>{
            {asFront, 1, 0, 0}, {asFrontCopy, 1, 3, 0}, {asFront, 2, 0, D(2)}, {asFrontCopy, 2, 4, D(2)}}));
    // Without the multi-column view the steps keep the order of the rows wherever the edit was
    // made. Only the row of the edit, here pane 2, has the mask 0 and so runs unconditionally.
    EXPECT_EQ(AccentFrontSteps(wdVTriple, false, 2),
              (std::vector<A>{{asFront, 1, 0, D(1)}, {asFront, 2, 0, 0}, {asFront, 3, 0, D(3)}}));
    // In the multi-column view the row of the edit comes first. The mask of the other row holds
    // both of its panes, as each column shows lines of its own; in the plain cross one bit is
    // enough for a row.
    EXPECT_EQ(AccentFrontSteps(wdCross, true, 2), (std::vector<A>{{asFront, 2, 0, 0},
                                                                  {asFrontFrom, 2, 4, 0},
                                                                  {asFront, 1, 0, D(1) | D(3)},
                                                                  {asFrontFrom, 1, 3, D(1) | D(3)}}));
    EXPECT_EQ(
        AccentFrontSteps(wdDownDouble, true, 1),
        (std::vector<A>{{asFront, 1, 0, 0}, {asFront, 2, 0, D(2) | D(3)}, {asFrontFrom, 2, 3, D(2) | D(3)}}));
    // Position steps carry no mask: both rows are worked out again after any edit, and only the
    // pane beside another one copies.
    EXPECT_EQ(AccentPosSteps(wdUpDouble, false, 3),
              (std::vector<A>{{asPos, 1, 0, 0}, {asPosCopy, 1, 3, 0}, {asPos, 2, 0, 0}}));
    EXPECT_EQ(AccentPosSteps(wdCross, true, 4),
              (std::vector<A>{{asPos, 1, 0, 0}, {asPos, 2, 0, 0}, {asPos, 3, 0, 0}, {asPos, 4, 0, 0}}));
}

// A step names the pane that takes a value and then the pane it comes from. Order matters where a
// pane is first a target and then a source: in the cross, panes 2 and 3 must have their values
// before pane 4 copies from them.
TEST(PaneTables, ScrollCopiesOfALayoutChange) {
    // Choosing the cross by name from single: pane 4 takes pane 3's column and pane 2's line.
    EXPECT_EQ(AdjustStandardSteps(wdCross, false), (std::vector<S>{{akFirstY, 2, 1, false},
                                                                   {akX, 2, 1, false},
                                                                   {akFirstX, 3, 1, false},
                                                                   {akY, 3, 1, false},
                                                                   {akX, 4, 3, false},
                                                                   {akY, 4, 2, false}}));
    EXPECT_EQ(AdjustStandardSteps(wdRightDouble, false),
              (std::vector<S>{
                  {akFirstX, 2, 1, true}, {akY, 2, 1, false}, {akX, 3, 2, false}, {akFirstY, 3, 1, false}}));
    // In the multi-column view no horizontal copy runs (pane 1's column reaches all panes before).
    for (TWindowDivideState st : {wdVDouble, wdHDouble, wdCross, wdRightDouble, wdLeftDouble, wdVTriple,
                                  wdHTriple, wdDownDouble, wdUpDouble})
        for (const S& s : AdjustStandardSteps(st, true))
            EXPECT_TRUE(s.Kind == akFirstY || s.Kind == akFirstYB) << int(st);

    // The first state is the new one: the steps address pane 4, which wdDownDouble does not have.
    EXPECT_EQ(AdjustMultiWindowSteps(wdCross, wdDownDouble, false, false),
              (std::vector<S>{{akY, 3, 1, false}, {akX, 4, 3, false}, {akY, 4, 2, false}}));
    EXPECT_EQ(AdjustMultiWindowSteps(wdLeftDouble, wdHDouble, true, false),
              (std::vector<S>{{akFirstY, 2, 1, false}}));
    EXPECT_EQ(AdjustMultiWindowSteps(wdHTriple, wdHDouble, false, false),
              (std::vector<S>{{akY, 2, 1, false}, {akY, 3, 1, false}, {akFirstXB, 3, 2, false}}));
    // Pane 3 must take the line of pane 2 before the next step gives pane 2 a new one from pane 1.
    // In the reverse order the old line of pane 2 would be lost.
    EXPECT_EQ(AdjustMultiWindowSteps(wdVTriple, wdVDouble, false, true),
              (std::vector<S>{
                  {akY, 3, 2, false}, {akFirstY, 2, 1, false}, {akX, 2, 1, false}, {akX, 3, 1, false}}));

    EXPECT_EQ(AdjustStepByStepSteps(wdCross, wdHDouble, true, false),
              (std::vector<S>{{akFirstY, 2, 0, false}}));
    // The entry for pane 2 names panes 4 and 3, because the right column of wdHDouble becomes that
    // pair in the cross.
    EXPECT_EQ(StepByStepFocusMoves(wdCross, wdHDouble, false),
              (std::vector<TFocusMove>{{1, ftBelowY, 2, 0}, {2, ftBelowY, 4, 3}}));
    EXPECT_EQ(CrossFromTripleSteps(wdLeftDouble, 2),
              (std::vector<S>{{akX, 4, 3, false}, {akY, 4, 2, false}}));
    // With 4 instead of 2 the direction turns round: pane 4 is set up from pane 3 first, and pane
    // 2 then takes its line from 4. That copy has to stay last.
    EXPECT_EQ(CrossFromTripleSteps(wdLeftDouble, 4),
              (std::vector<S>{{akFirstY, 4, 3, false}, {akX, 4, 3, false}, {akY, 2, 4, false}}));
}

} // namespace
