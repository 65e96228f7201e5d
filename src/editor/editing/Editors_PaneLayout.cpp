/*
 * Works out which panes copy whose scroll position after a layout change, and carries the copies
 * out. The table functions only turn divide states and flags into lists of steps or focus moves;
 * RunAdjustSteps applies a step list through the AdjustScroll and AdjustFirst methods, which end
 * in SetScrollXA or SetScrollYA. A step reads its source pane's scroll position at the moment it
 * runs, so the order within a list matters: the source must be already corrected, or not yet
 * overwritten. AdjustScrollWindow picks the table by FChangeWindowMethod, and a focus move comes
 * before the steps, because they can depend on FFocus.
 */
#include "Editors_PaneLayout.h"

#include "EditorsControl.h"
#include "UnitEditor.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Scroll.h"

#include <algorithm>

namespace {

using Steps = std::vector<TAdjustStep>;

// In all these builders the first argument is the pane that changes and the second the pane it
// reads: Y(4, 2) gives pane 4 the first line of pane 2.
TAdjustStep Sc(int32_t a, int32_t b) {
    return {akScroll, a, b, false};
}
TAdjustStep X(int32_t a, int32_t b) {
    return {akX, a, b, false};
}
TAdjustStep Y(int32_t a, int32_t b) {
    return {akY, a, b, false};
}
TAdjustStep FX(int32_t a, int32_t b, bool wide = false) {
    return {akFirstX, a, b, wide};
}
TAdjustStep FXB(int32_t a, int32_t b) {
    return {akFirstXB, a, b, false};
}
TAdjustStep FY(int32_t a, int32_t b, bool wide = false) {
    return {akFirstY, a, b, wide};
}
TAdjustStep FYB(int32_t a, int32_t b) {
    return {akFirstYB, a, b, false};
}

// Names the third argument of FX and FY: the scroll-bar width is then counted in the allowance
// even when FSameScaleScrollBar is off.
constexpr bool kWide = true;

// A pane object of the control, whether or not the pane count includes it yet.
TCustomEditor* PaneObject(const TEditors* Control, int32_t Index) {
    // Slots are numbered from 1, so 0 and anything above 4 give null, which the copies treat as
    // nothing to do.
    return Index >= 1 && Index <= 4 ? Control->FEditor[size_t(Index)] : nullptr;
}

} // namespace

std::vector<TAdjustStep> AdjustStandardSteps(TWindowDivideState State, bool MultiColumn) {
    switch (State) {
    case wdVDouble:
        return MultiColumn ? Steps{FY(2, 1)} : Steps{FY(2, 1), X(2, 1)};
    case wdHDouble:
        return MultiColumn ? Steps{} : Steps{FX(2, 1), Y(2, 1)};
    case wdCross:
        // Pane 4 comes last because it takes its column from pane 3 and its line from pane 2, and
        // both must have their final positions by then.
        return MultiColumn ? Steps{FY(2, 1)} : Steps{FY(2, 1), X(2, 1), FX(3, 1), Y(3, 1), X(4, 3), Y(4, 2)};
    case wdRightDouble:
        return MultiColumn ? Steps{FY(3, 1)} : Steps{FX(2, 1, kWide), Y(2, 1), X(3, 2), FY(3, 1)};
    case wdLeftDouble:
        return MultiColumn ? Steps{FY(2, 1)} : Steps{FY(2, 1), X(2, 1), FX(3, 1, kWide), Y(3, 1)};
    case wdVTriple:
        return MultiColumn ? Steps{FY(2, 1), FYB(3, 1)} : Steps{FY(2, 1), X(2, 1), FYB(3, 1), X(3, 1)};
    case wdHTriple:
        return MultiColumn ? Steps{} : Steps{FX(2, 1), Y(2, 1), FXB(3, 1), Y(3, 1)};
    case wdDownDouble:
        return MultiColumn ? Steps{FY(2, 1, kWide)} : Steps{FY(2, 1, kWide), X(2, 1), FX(3, 1), Y(3, 2)};
    case wdUpDouble:
        return MultiColumn ? Steps{FY(2, 1, kWide)} : Steps{FY(2, 1, kWide), X(2, 1), FX(3, 1), Y(3, 1)};
    default:
        return {};
    }
}

std::vector<TAdjustStep> AdjustMultiWindowSteps(TWindowDivideState State, TWindowDivideState Previous,
                                                bool MultiColumn, bool ClickInPane1) {
    switch (State) {
    case wdSingle:
        return {Sc(1, 0)};
    case wdVDouble:
        return MultiColumn ? Steps{FY(2, 1)} : Steps{FY(2, 1), X(2, 1)};
    case wdHDouble:
        return MultiColumn ? Steps{} : Steps{FX(2, 1), Y(2, 1)};
    case wdCross:
        if (MultiColumn)
            return Previous == wdHDouble || Previous == wdRightDouble ? Steps{FY(2, 1)} : Steps{};
        switch (Previous) {
        case wdVDouble:
            return {FX(3, 1), Y(3, 1), X(4, 3), Y(4, 2)};
        case wdHDouble:
            return {FY(2, 1), X(2, 1), FX(3, 1), Y(3, 1), X(4, 3), Y(4, 2)};
        case wdRightDouble:
            return {FY(2, 1), X(2, 1), Y(3, 1), X(4, 3), Y(4, 2)};
        case wdLeftDouble:
        case wdUpDouble:
            // Three of the four panes keep their views; only pane 4 is placed, on the column of
            // pane 3 and the line of pane 2.
            return {X(4, 3), Y(4, 2)};
        case wdDownDouble:
            return {Y(3, 1), X(4, 3), Y(4, 2)};
        default:
            return {};
        }
    case wdRightDouble:
    case wdLeftDouble:
    case wdDownDouble:
    case wdUpDouble:
        if (MultiColumn) {
            if (Previous != wdHDouble) return {};
            if (State == wdRightDouble) return {FY(3, 2)};
            if (State == wdLeftDouble) return {FY(2, 1)};
            return {};
        }
        if (Previous == wdVDouble) return {FX(3, 1), Y(3, 1), X(4, 3), Y(4, 2)};
        if (Previous == wdHDouble) return {FY(2, 1), X(2, 1), FX(3, 1), Y(3, 1), X(4, 3), Y(4, 2)};
        return {};
    case wdVTriple:
        // Y(3, 2) has to run before FY(2, 1): pane 3 takes over the line pane 2 showed, and after
        // FY that line is gone.
        if (MultiColumn) return ClickInPane1 ? Steps{Y(3, 2), FY(2, 1)} : Steps{FY(3, 2)};
        return ClickInPane1 ? Steps{Y(3, 2), FY(2, 1), X(2, 1), X(3, 1)} : Steps{FY(3, 2), X(2, 1), X(3, 1)};
    case wdHTriple:
        if (MultiColumn) return {};
        // Outside pane 1: the three panes of the row share pane 1's line, and the right pane
        // continues the middle pane's text at the second border.
        return ClickInPane1 ? Steps{FX(2, 1), Y(2, 1), Y(3, 1)} : Steps{Y(2, 1), Y(3, 1), FXB(3, 2)};
    }
    return {};
}

std::vector<TFocusMove> StepByStepFocusMoves(TWindowDivideState State, TWindowDivideState Previous,
                                             bool ClickInPane1) {
    switch (State) {
    case wdVDouble:
        return {{1, ftBelowY, 2, 0}};
    case wdHDouble:
        return {{1, ftRightOfX, 2, 0}};
    case wdCross:
        if (Previous == wdVDouble) return {{1, ftRightOfX, 3, 0}, {2, ftRightOfX, 4, 0}};
        // Coming from two panes side by side, the right half is now panes 3 and 4. Focus in pane 2
        // therefore always leaves it: to 4 with the caret below the border, else to 3.
        return {{1, ftBelowY, 2, 0}, {2, ftBelowY, 4, 3}};
    case wdRightDouble:
        return {{2, ftBelowY, 3, 0}};
    case wdLeftDouble:
        return {{1, ftBelowY, 2, 0}, {2, ftAlways, 3, 0}};
    case wdVTriple:
        return ClickInPane1 ? std::vector<TFocusMove>{{1, ftBelowY, 2, 0}, {2, ftAlways, 3, 0}}
                            : std::vector<TFocusMove>{{2, ftBelowY, 3, 0}};
    case wdHTriple:
        return ClickInPane1 ? std::vector<TFocusMove>{{1, ftRightOfX, 2, 0}, {2, ftAlways, 3, 0}}
                            : std::vector<TFocusMove>{{2, ftRightOfX, 3, 0}};
    case wdDownDouble:
        return {{2, ftRightOfX, 3, 0}};
    case wdUpDouble:
        return {{1, ftRightOfX, 3, 0}};
    default:
        return {};
    }
}

std::vector<TAdjustStep> AdjustStepByStepSteps(TWindowDivideState State, TWindowDivideState Previous,
                                               bool MultiColumn, bool ClickInPane1) {
    switch (State) {
    case wdVDouble:
        return MultiColumn ? Steps{FY(2, 1)} : Steps{X(2, 1), FY(2, 1)};
    case wdHDouble:
        return MultiColumn ? Steps{} : Steps{Y(2, 1), FX(2, 1)};
    case wdCross:
        if (Previous == wdVDouble) return MultiColumn ? Steps{} : Steps{FX(3, 1), Y(3, 1), X(4, 3), Y(4, 2)};
        // Pane 2's view is handed to pane 3 first, then pane 2 is rebuilt under pane 1. In the
        // multi-column list, source 0 resolves to FFocus, so nothing is copied when that is pane 2
        // itself.
        return MultiColumn ? Steps{FY(2, 0)} : Steps{Sc(3, 2), FY(2, 1), X(2, 1), X(4, 3), Y(4, 2)};
    case wdRightDouble:
        return MultiColumn ? Steps{FY(3, 2)} : Steps{X(3, 2), FY(3, 2)};
    case wdLeftDouble:
        return MultiColumn ? Steps{Y(3, 2), FY(2, 1)} : Steps{Sc(3, 2), X(2, 1), FY(2, 1)};
    case wdVTriple:
        if (ClickInPane1) return MultiColumn ? Steps{Y(3, 2), FY(2, 1)} : Steps{Sc(3, 2), FY(2, 1)};
        return MultiColumn ? Steps{FY(3, 2)} : Steps{FYB(3, 2), X(3, 2)};
    case wdHTriple:
        if (MultiColumn) return {};
        return ClickInPane1 ? Steps{Y(3, 2), X(3, 2), FX(2, 1)} : Steps{Y(3, 2), FXB(3, 2)};
    case wdDownDouble:
        return MultiColumn ? Steps{} : Steps{FX(3, 2), Y(3, 2)};
    case wdUpDouble:
        return MultiColumn ? Steps{} : Steps{FX(3, 1), Y(3, 1)};
    default:
        return {};
    }
}

std::vector<TFocusMove> CrossFocusMoves(TWindowDivideState Previous) {
    switch (Previous) {
    case wdRightDouble:
        // Only one entry applies per call, so focus in pane 2 ends in 3 and is not carried on to
        // 4.
        return {{1, ftBelowY, 2, 0}, {2, ftAlways, 3, 0}, {3, ftAlways, 4, 0}};
    case wdLeftDouble:
        return {{3, ftBelowY, 4, 0}};
    case wdDownDouble:
        return {{1, ftRightOfX, 3, 0}, {3, ftAlways, 4, 0}};
    case wdUpDouble:
        return {{2, ftRightOfX, 4, 0}};
    default:
        return {};
    }
}

std::vector<TAdjustStep> CrossFromTripleSteps(TWindowDivideState Previous, int32_t Focus) {
    switch (Previous) {
    case wdRightDouble:
        // The views shift up one number from the back: 3 goes to 4, then 2 goes to 3. In the other
        // order pane 4 would receive pane 2's view. Pane 2 then lines up with pane 1's column and
        // pane 4's line.
        if (Focus == 4) return {Sc(4, 3), Sc(3, 2), X(2, 1), Y(2, 4)};
        // Pane 4 needs the old column of pane 3, so it is read before Sc(3, 2) replaces it; the
        // line of pane 4 waits until FY has placed pane 2.
        return {X(4, 3), Sc(3, 2), X(2, 1), FY(2, 1), Y(4, 2)};
    case wdLeftDouble:
        if (Focus == 2) return {X(4, 3), Y(4, 2)};
        // Pane 4 continues the text of pane 3 below the border, and the bottom row follows it:
        // pane 2 takes its line from pane 4, the reverse of the case above.
        return {FY(4, 3), X(4, 3), Y(2, 4)};
    case wdDownDouble:
        // Pane 3's whole view is saved into pane 4 before pane 3 joins the row of pane 1. Its
        // column stays as it was.
        return {Sc(4, 3), Y(3, 1)};
    case wdUpDouble:
        return {X(4, 3), Y(4, 2)};
    default:
        return {};
    }
}

void RunAdjustSteps(TEditors* Control, const std::vector<TAdjustStep>& Steps) {
    for (const TAdjustStep& s : Steps) {
        // Resolved for each step as it runs. For akScroll a 0 asks FocusControl(), for the other
        // kinds it reads FFocus, which may already name the new pane.
        const int32_t b = s.B == 0 ? (s.Kind == akScroll ? Control->FocusControl() : Control->FFocus) : s.B;
        switch (s.Kind) {
        case akScroll:
            Control->AdjustScrollX(s.A, b);
            Control->AdjustScrollY(s.A, b);
            break;
        case akX:
            Control->AdjustScrollX(s.A, b);
            break;
        case akY:
            Control->AdjustScrollY(s.A, b);
            break;
        case akFirstX:
            Control->AdjustFirstX(s.A, b, s.Wide);
            break;
        case akFirstXB:
            Control->AdjustFirstXB(s.A, b, s.Wide);
            break;
        case akFirstY:
            Control->AdjustFirstY(s.A, b, s.Wide);
            break;
        case akFirstYB:
            Control->AdjustFirstYB(s.A, b, s.Wide);
            break;
        }
    }
}

int32_t MoveFocusBy(TEditors* Control, const std::vector<TFocusMove>& Moves, int32_t Focus) {
    for (const TFocusMove& m : Moves) {
        // The first entry for the starting pane decides and ends the search; moves are not
        // chained.
        if (m.From != Focus) continue;
        bool holds = true;
        if (m.Test != ftAlways) {
            // The point starts at -1, so if it is left unset the strict comparisons fail for any
            // border at 0 or beyond.
            QPoint p(-1, -1);
            Control->GetCurrentPoint(Focus, p);
            holds = m.Test == ftBelowY ? p.y() > Control->FSplitPosY : p.x() > Control->FSplitPosX;
        }
        // A failed test with Else 0 keeps the focus: {1, ftBelowY, 2, 0} with the caret above the
        // border returns 1.
        return holds ? m.To : m.Else != 0 ? m.Else : Focus;
    }
    return Focus;
}

// ---- the control's copies ----

void TEditors::AdjustScrollX(int32_t A, int32_t B) {
    TCustomEditor* a = PaneObject(this, A);
    TCustomEditor* b = PaneObject(this, B);
    if (!a || !b || a == b) return;
    SetScrollXA(a, b->FCurrentScrollX, a->FCurrentScrollX);
}

void TEditors::AdjustScrollY(int32_t A, int32_t B) {
    TCustomEditor* a = PaneObject(this, A);
    TCustomEditor* b = PaneObject(this, B);
    if (!a || !b || a == b) return;
    // The cast to uint8_t loses nothing, since PaneObject has already limited B to 1..4.
    SetScrollYA(a, uint8_t(B), b->FCurrentScrollY, a->FCurrentScrollY);
}

namespace {

// Pane A continues pane B's text beyond the vertical border at container x Border, less Allowance
// pixels, never left of B's margin.
void FirstX(TEditors* Control, int32_t A, int32_t B, int32_t Border, int32_t Allowance) {
    TCustomEditor* a = PaneObject(Control, A);
    TCustomEditor* b = PaneObject(Control, B);
    if (!a || !b || a == b) return;
    // Converts the border into pane B's own coordinates. With Border 400, Allowance 12, b->x() 0
    // and a margin of 10, x is 388 and the offset passed on is 378; with Border 15, x would be 3,
    // is raised to 10, and the offset is 0.
    int32_t x = Border - Allowance - b->x();
    x = std::max(x, b->FMarginX);
    SetScrollXA(a, b->FCurrentScrollX + AdjustPosX(b, x - b->FMarginX), a->FCurrentScrollX);
}

// Pane A continues pane B's text beyond the horizontal border at container y Border, less Allowance
// pixels, never above B's margin.
void FirstY(TEditors* Control, int32_t A, int32_t B, int32_t Border, int32_t Allowance) {
    TCustomEditor* a = PaneObject(Control, A);
    TCustomEditor* b = PaneObject(Control, B);
    if (!a || !b || a == b) return;
    int32_t y = Border - Allowance - b->y();
    y = std::max(y, b->FMarginY);
    // Unlike FirstX, the scroll position of B is not added: the row from GetCharY is used as it
    // is. Row 25 at a line height of 20 gives 500, so the target is always a whole number of rows.
    const int64_t line = GetCharY(b, y);
    SetScrollYA(a, uint8_t(B), line * b->FCommon->C_LineHeight, a->FCurrentScrollY);
}

// The scroll-bar width counted in an allowance: with WithScrollBar or same-scale bars.
int32_t BarOf(const TEditors* Control, bool WithScrollBar) {
    return WithScrollBar || Control->FSameScaleScrollBar ? Control->FScrollBarWidth : 0;
}

} // namespace

void TEditors::AdjustFirstX(int32_t A, int32_t B, bool WithScrollBar) {
    // With a space width of 8, a splitter of 4 and a bar of 16, the allowance is 12, or 28 when
    // the bar counts.
    FirstX(this, A, B, FSplitPosX, FCommon->C_SpaceCharWidth + FSplitterWidth + BarOf(this, WithScrollBar));
}

void TEditors::AdjustFirstXB(int32_t A, int32_t B, bool WithScrollBar) {
    // FSplitPosXB is used only for cwmDirectly; any other method measures from the first border
    // with the single allowance.
    if (FChangeWindowMethod != cwmDirectly) {
        AdjustFirstX(A, B, WithScrollBar);
        return;
    }
    // Two borders lie before this point, so the space and the bar count twice: with the widths 8,
    // 4 and 16 that makes 20, or 52 with bars.
    FirstX(this, A, B, FSplitPosXB, 2 * FCommon->C_SpaceCharWidth + FSplitterWidth + 2 * BarOf(this, WithScrollBar));
}

void TEditors::AdjustFirstY(int32_t A, int32_t B, bool WithScrollBar) {
    FirstY(this, A, B, FSplitPosY, FCommon->C_LineHeight + FHalfSplitWidth + BarOf(this, WithScrollBar));
}

void TEditors::AdjustFirstYB(int32_t A, int32_t B, bool WithScrollBar) {
    if (FChangeWindowMethod != cwmDirectly) {
        AdjustFirstY(A, B, WithScrollBar);
        return;
    }
    // A bar adds one more line height besides its doubled width. With lines of 20, a splitter of 4
    // and a bar of 16, the allowance is 48 without bars and 48 + 32 + 20 = 100 with them.
    const int32_t bar = BarOf(this, WithScrollBar);
    FirstY(this, A, B, FSplitPosYB,
           2 * (FCommon->C_LineHeight + FSplitterWidth) + (bar ? 2 * bar + FCommon->C_LineHeight : 0));
}

void TEditors::AdjustSingleWindow() {
    // The pane with the focus hands its view to pane 1; if that is pane 1 already, the copies do
    // nothing.
    RunAdjustSteps(this, {Sc(1, 0)});
}

void TEditors::AdjustCrossFromTriple() {
    // Must precede the steps: the caret is tested against the borders while the panes still have
    // their old scroll positions, and the step list is chosen by the new focus. From
    // wdRightDouble, focus 3 becomes 4 and selects the list that starts with Sc(4, 3).
    FFocus = MoveFocusBy(this, CrossFocusMoves(FPreWindowDivideState), FFocus);
    RunAdjustSteps(this, CrossFromTripleSteps(FPreWindowDivideState, FFocus));
}

bool TEditors::AdjustScrollWindow() {
    // Gives panes 2 to 4 the column of pane 1 up front, which is why the multi-column lists hold
    // no horizontal copies. Pane objects that do not exist are skipped.
    if (FMultiColumn)
        for (int32_t i = 2; i <= 4; ++i)
            AdjustScrollX(i, 1);
    const TWindowDivideState state = FWindowDivideState;
    const bool horizontal = state == wdHDouble || state == wdHTriple;
    // Index 0 is the test across the width, index 1 the one down the height. Only the two purely
    // horizontal layouts use the width.
    const bool clickInPane1 = FPointInControl[1][horizontal ? 0 : 1];
    switch (FChangeWindowMethod) {
    case cwmDirectly:
        RunAdjustSteps(this, AdjustStandardSteps(state, FMultiColumn));
        break;
    case cwmStepByStep:
        // In the multi-column view FFocus stays as it is, and steps with source 0 read that value.
        if (!FMultiColumn)
            FFocus =
                MoveFocusBy(this, StepByStepFocusMoves(state, FPreWindowDivideState, clickInPane1), FFocus);
        RunAdjustSteps(this, AdjustStepByStepSteps(state, FPreWindowDivideState, FMultiColumn, clickInPane1));
        // Runs after the copies, so the focus is applied to panes that already have their new
        // positions.
        ResetFocus(FFocus);
        break;
    default:
        RunAdjustSteps(this,
                       AdjustMultiWindowSteps(state, FPreWindowDivideState, FMultiColumn, clickInPane1));
        break;
    }
    return true;
}
