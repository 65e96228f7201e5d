/*
 * Keeps the accent range state of a control's panes in step when the window is divided. Three pure
 * functions turn the division state, the multi-column flag and the pane in question into an
 * ordered plan of small steps, and RunSteps carries a plan out on the panes. A step either
 * calculates a pane's front state or positions, or takes them from another pane, so a source pane
 * has to be settled before the steps that read it. PaneCalcAccentRangeInfo runs the plans for one
 * pane's event, while PaneCalcAccentRangeInfoAll refreshes each group of linked panes once.
 */
#include "Editors_PaneAccent.h"

#include "Editors.h"
#include "UnitEditor.h"
#include "Editors_PaneScroll.h"
#include "editor/view/Editors_Accent.h"

#include <algorithm>

namespace {

using Steps = std::vector<TAccentStep>;

// Pane n owns bit n, so panes 1 to 4 use bits 1 to 4: D(2) | D(4) is 4 + 16 = 20. Bit 0 belongs to
// no pane, because 0 in a step means that no pane is named.
constexpr uint8_t D(int32_t i) {
    return uint8_t(1u << i);
}

// With If at 0 the step always runs; otherwise it runs only when at least one pane in the mask
// passes AccentReaches.
TAccentStep F(int32_t i, uint8_t If = 0) {
    return {asFront, i, 0, If};
}
// Pane j continues from pane i, so i's front state must already be up to date when this step runs.
TAccentStep O(int32_t i, int32_t j, uint8_t If = 0) {
    return {asFrontFrom, i, j, If};
}
TAccentStep FC(int32_t i, int32_t j, uint8_t If = 0) {
    return {asFrontCopy, i, j, If};
}
TAccentStep P(int32_t i) {
    return {asPos, i, 0, 0};
}
TAccentStep PC(int32_t i, int32_t j) {
    return {asPosCopy, i, j, 0};
}

bool In(int32_t E, int32_t A, int32_t B) {
    return E == A || E == B;
}

// The three states excluded here use the ordinary plans even when MultiColumn is set.
bool MultiColumnState(TWindowDivideState State) {
    return State != wdSingle && State != wdVDouble && State != wdVTriple;
}

} // namespace

// The plan covers only the panes linked to E and leaves the others untouched. In wdCross, E = 3
// gives the steps for panes 1 and 3, starting at pane 1 although pane 3 is the one that scrolled.
std::vector<TAccentStep> AccentScrollSteps(TWindowDivideState State, bool MultiColumn, int32_t E) {
    if (MultiColumn && MultiColumnState(State)) {
        switch (State) {
        case wdHDouble:
            return {F(1), O(1, 2), P(1), P(2)};
        case wdRightDouble:
            return E == 3 ? Steps{F(3), P(3)} : Steps{F(1), O(1, 2), P(1), P(2)};
        case wdCross:
            return In(E, 1, 3) ? Steps{F(1), O(1, 3), P(1), P(3)} : Steps{F(2), O(2, 4), P(2), P(4)};
        case wdLeftDouble:
        case wdUpDouble:
            return E == 2 ? Steps{F(2), P(2)} : Steps{F(1), O(1, 3), P(1), P(3)};
        case wdHTriple:
            // The order matters: pane 3 is derived from pane 2, which is itself derived from pane
            // 1 one step earlier.
            return {F(1), O(1, 2), O(2, 3), P(1), P(2), P(3)};
        case wdDownDouble:
            return E == 1 ? Steps{F(1), P(1)} : Steps{F(2), O(2, 3), P(2), P(3)};
        default:
            return {};
        }
    }
    switch (State) {
    case wdSingle:
        return {F(1), P(1)};
    case wdVDouble:
    case wdVTriple:
        // These panes share nothing, so only E itself is calculated.
        return {F(E), P(E)};
    case wdHDouble:
        return {F(1), FC(1, 2), P(1), PC(1, 2)};
    case wdCross:
        return In(E, 1, 3) ? Steps{F(1), FC(1, 3), P(1), PC(1, 3)} : Steps{F(2), FC(2, 4), P(2), PC(2, 4)};
    case wdRightDouble:
        // Pane 2 copies the front state of pane 1 but has its positions calculated separately,
        // unlike wdHDouble, where both are copied.
        return E == 3 ? Steps{F(3), P(3)} : Steps{F(1), FC(1, 2), P(1), P(2)};
    case wdLeftDouble:
        return E == 2 ? Steps{F(2), P(2)} : Steps{F(1), FC(1, 3), P(1), P(3)};
    case wdHTriple:
        return {F(1), FC(1, 2), FC(1, 3), P(1), PC(1, 2), PC(1, 3)};
    case wdDownDouble:
        return E == 1 ? Steps{F(1), P(1)} : Steps{F(2), FC(2, 3), P(2), PC(2, 3)};
    case wdUpDouble:
        return E == 2 ? Steps{F(2), P(2)} : Steps{F(1), FC(1, 3), P(1), PC(1, 3)};
    }
    return {};
}

// Unlike the scroll plan, this one also covers the panes not linked to E, but under a reach mask,
// so a pane too far from the caret keeps its present front state. E's own group carries no mask.
std::vector<TAccentStep> AccentFrontSteps(TWindowDivideState State, bool MultiColumn, int32_t E) {
    if (MultiColumn && MultiColumnState(State)) {
        switch (State) {
        case wdHDouble:
            return {F(1), O(1, 2)};
        case wdCross:
            // Both steps for panes 2 and 4 carry the same mask, so they run or are skipped
            // together. If only pane 4 is in reach, pane 2 is still calculated, since pane 4
            // continues from it.
            if (In(E, 1, 3)) return {F(1), O(1, 3), F(2, D(2) | D(4)), O(2, 4, D(2) | D(4))};
            return {F(2), O(2, 4), F(1, D(1) | D(3)), O(1, 3, D(1) | D(3))};
        case wdRightDouble:
            if (E == 3) return {F(1, D(1) | D(2)), O(1, 2, D(1) | D(2)), F(3)};
            return {F(1), O(1, 2), F(3, D(3))};
        case wdLeftDouble:
        case wdUpDouble:
            if (E == 2) return {F(1, D(1) | D(3)), O(1, 3, D(1) | D(3)), F(2)};
            return {F(1), O(1, 3), F(2, D(2))};
        case wdHTriple:
            return {F(1), O(1, 2), O(2, 3)};
        case wdDownDouble:
            if (E == 1) return {F(1), F(2, D(2) | D(3)), O(2, 3, D(2) | D(3))};
            return {F(2), O(2, 3), F(1, D(1))};
        default:
            return {};
        }
    }
    switch (State) {
    case wdSingle:
        return {F(1)};
    case wdVDouble:
        return E == 1 ? Steps{F(1), F(2, D(2))} : Steps{F(1, D(1)), F(2)};
    case wdHDouble:
        return {F(1), FC(1, 2)};
    case wdCross:
        // Here pane 4 merely copies pane 2, so the reach of pane 2 alone decides for both.
        if (In(E, 1, 3)) return {F(1), FC(1, 3), F(2, D(2)), FC(2, 4, D(2))};
        return {F(1, D(1)), FC(1, 3, D(1)), F(2), FC(2, 4)};
    case wdRightDouble:
        if (E == 3) return {F(1, D(1)), FC(1, 2, D(1)), F(3)};
        return {F(1), FC(1, 2), F(3, D(3))};
    case wdLeftDouble:
    case wdUpDouble:
        if (E == 2) return {F(1, D(1)), FC(1, 3, D(1)), F(2)};
        return {F(1), FC(1, 3), F(2, D(2))};
    case wdVTriple: {
        Steps s;
        // For E = 2 this yields F(1) if pane 1 is in reach, F(2) unconditionally, and F(3) if pane
        // 3 is in reach.
        for (int32_t i = 1; i <= 3; ++i)
            s.push_back(F(i, i == E ? 0 : D(i)));
        return s;
    }
    case wdHTriple:
        return {F(1), FC(1, 2), FC(1, 3)};
    case wdDownDouble:
        if (E == 1) return {F(1), F(2, D(2)), FC(2, 3, D(2))};
        return {F(1, D(1)), F(2), FC(2, 3)};
    }
    return {};
}

// Positions carry no reach mask and do not depend on which pane raised the event, so the whole
// window is covered.
std::vector<TAccentStep> AccentPosSteps(TWindowDivideState State, bool MultiColumn, int32_t WinCount) {
    if (MultiColumn && MultiColumnState(State)) {
        Steps s;
        for (int32_t i = 1; i <= WinCount; ++i)
            s.push_back(P(i));
        return s;
    }
    switch (State) {
    case wdSingle:
        return {P(1)};
    case wdVDouble:
        return {P(1), P(2)};
    case wdHDouble:
        return {P(1), PC(1, 2)};
    case wdCross:
        return {P(1), PC(1, 3), P(2), PC(2, 4)};
    case wdRightDouble:
    case wdLeftDouble:
    case wdVTriple:
        return {P(1), P(2), P(3)};
    case wdHTriple:
        return {P(1), PC(1, 2), PC(1, 3)};
    case wdDownDouble:
        return {P(1), P(2), PC(2, 3)};
    case wdUpDouble:
        return {P(1), PC(1, 3), P(2)};
    }
    return {};
}

// The limits are inclusive on both sides: with a range size of 1000 and the caret at 5000, a pane
// whose first visible character is anywhere from 4000 to 6000 is in reach.
bool AccentReaches(const TCustomEditor* T) {
    const TCommonData& c = *T->FCommon;
    const int64_t d = T->FVisibleFirstCharIndex - c.C_CurCharIndex;
    return d >= -int64_t(c.C_AccentRangeSize) && d <= int64_t(c.C_AccentRangeSize);
}

namespace {

// The three fields describe one front state and must be copied together.
void CopyFront(const TCustomEditor& I, TCustomEditor& J) {
    J.FAccentRangeFrontType = I.FAccentRangeFrontType;
    J.FAccentRangeFrontPos = I.FAccentRangeFrontPos;
    J.FIsStartAccentRange = I.FIsStartAccentRange;
}

// Runs the steps; Touched (bit n for pane n) gathers the panes given a state.
void RunSteps(TEditors* Control, const std::vector<TAccentStep>& Plan, uint8_t* Touched = nullptr) {
    for (const TAccentStep& s : Plan) {
        if (s.IfPanes != 0) {
            bool reach = false;
            // One pane in reach is enough, and panes that do not exist are passed over. The test
            // is made when the step's turn comes, not when the plan is built.
            for (int32_t i = 1; i <= 4; ++i)
                if ((s.IfPanes & D(i)) != 0)
                    if (TCustomEditor* t = ControlPane(Control, i); t && AccentReaches(t)) reach = true;
            if (!reach) continue;
        }
        TCustomEditor* a = ControlPane(Control, s.A);
        TCustomEditor* b = ControlPane(Control, s.B);
        // Recorded only after the reach test, so a skipped step marks nothing.
        if (Touched) *Touched |= uint8_t((a ? D(s.A) : 0) | (b ? D(s.B) : 0));
        switch (s.Kind) {
        case asFront:
            if (a) CalcAccentRangeFrontType(a, 0);
            break;
        case asFrontFrom:
            if (!a || !b) break;
            {
                // The distance in characters from the top of pane a to the top of pane b. It is
                // clamped before narrowing, since a span such as 3,000,000,000 does not fit in an
                // int32_t.
                const int64_t span = b->FVisibleFirstCharIndex - a->FVisibleFirstCharIndex;
                if (span > 0)
                    CalcAccentRangeFrontType(b, int32_t(std::min<int64_t>(span, INT32_MAX)));
                else
                    b->FAccentRangeFrontType = 0;
                // A type of 0 means nothing was found between the two tops, or that b starts at or
                // before a; b then takes over a's state.
                if (b->FAccentRangeFrontType == 0) CopyFront(*a, *b);
            }
            break;
        case asFrontCopy:
            if (a && b) CopyFront(*a, *b);
            break;
        case asPos:
            if (a) CalcAccentRangePos(a);
            break;
        case asPosCopy:
            if (a && b) {
                b->FAccentRangePosCount = a->FAccentRangePosCount;
                b->FAccentRangePos = a->FAccentRangePos;
            }
            break;
        }
    }
}

} // namespace

// When IsVScrolling is set, the scroll plan supplies both front state and positions, and
// CalcFrontPos and CalcAccentPos are ignored. They are also ignored when there is just one window.
void PaneCalcAccentRangeInfo(TCustomEditor* E, bool IsVScrolling, bool CalcFrontPos, bool CalcAccentPos) {
    // The request flag is cleared before the control is looked up, so it is reset even when there
    // is no control and nothing is calculated.
    E->FCommon->C_DoCalcAccentRangeInfo = false;
    TEditors* control = PaneControl(E);
    if (!control) return;
    if (control->FWinCount <= 1) {
        RunSteps(control, {F(1), P(1)});
        return;
    }
    const TWindowDivideState state = control->FWindowDivideState;
    const bool multi = control->FMultiColumn;
    if (IsVScrolling) {
        RunSteps(control, AccentScrollSteps(state, multi, E->FEditorType));
        return;
    }
    if (CalcFrontPos) RunSteps(control, AccentFrontSteps(state, multi, E->FEditorType));
    if (CalcAccentPos) RunSteps(control, AccentPosSteps(state, multi, control->FWinCount));
}

// Treats each pane not yet covered as if it had scrolled, which settles its whole group without
// any reach mask.
void PaneCalcAccentRangeInfoAll(TCustomEditor* E) {
    E->FCommon->C_DoCalcAccentRangeInfo = false;
    TEditors* control = PaneControl(E);
    if (!control) return;
    if (control->FWinCount <= 1) {
        RunSteps(control, {F(1), P(1)});
        return;
    }
    // In wdCross, the pass for pane 1 marks panes 1 and 3 and the pass for pane 2 marks 2 and 4,
    // so panes 3 and 4 are skipped instead of being calculated again.
    uint8_t touched = 0;
    for (int32_t i = 1; i <= control->FWinCount && i <= 4; ++i)
        if ((touched & D(i)) == 0 && ControlPane(control, i))
            RunSteps(control, AccentScrollSteps(control->FWindowDivideState, control->FMultiColumn, i),
                     &touched);
}

// ---- the control's panes ----

void TUnitEditor::CalcAccentRangeInfo() {
    // An editor that belongs to no control has no panes to link with and falls back to the base
    // class calculation.
    if (PaneControl(this))
        PaneCalcAccentRangeInfoAll(this);
    else
        TSingleEditor::CalcAccentRangeInfo();
}
