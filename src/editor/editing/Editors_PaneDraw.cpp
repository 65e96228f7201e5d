/*
 * Carries drawing and measuring between the panes of one editor control. A typical TUnitEditor
 * override runs the TSingleEditor version on its own pane, then calls that same version by
 * qualified name on the panes from RepeatPanes, so the override is not entered again. Ruler
 * measurements go the other way: a painting pane asks the panes stacked with it and takes the
 * largest value. Redraw ranges come from one pane per row, or from every pane in the multi-column
 * view, and are merged into a list that can hold emptied entries. FPainting mostly decides which
 * direction is open: RepeatPanes is empty while a pane paints, VertNeighbors while it does not.
 */
#include "Editors_PaneDraw.h"

#include "Editors.h"
#include "UnitEditor.h"
#include "Editors_PaneScroll.h"
#include "Mireza_Utils.h"
#include "editor/view/Editors_Paint.h"

#include <algorithm>
#include <exception>

namespace {

// Only inactive panes are listed and only an active pane gets a list, so asking again from a
// listed pane yields nothing. An empty result is normal, and callers simply loop over it.
std::vector<TCustomEditor*> OtherInactive(TCustomEditor* E) {
    std::vector<TCustomEditor*> r;
    TEditors* control = PaneControl(E);
    if (!control || !E->FIsActive) return r;
    for (int32_t i = 1; i <= 4; ++i)
        if (TCustomEditor* p = ControlPane(control, i); p && p != E && !p->FIsActive) r.push_back(p);
    return r;
}

} // namespace

// What a pane draws during its own paint stays in its own image, because the list is empty for as
// long as FPainting is set.
std::vector<TCustomEditor*> RepeatPanes(TCustomEditor* E) {
    if (E->FPainting) return {};
    return OtherInactive(E);
}

std::vector<TCustomEditor*> RepeatPanesAlways(TCustomEditor* E) {
    return OtherInactive(E);
}

// The answer is the same for (A, B) and (B, A). In wdCross panes 1 and 2 form one column and 3 and
// 4 the other, so (2, 1) is true and (1, 3) false. The multi-column answer is given before the
// state is looked at and is true even for A equal to B; VertNeighbors leaves out E itself.
bool IsVertNeighbor(TWindowDivideState State, bool MultiColumn, int32_t A, int32_t B) {
    if (MultiColumn) return true;
    const auto pair = [A, B](int32_t X, int32_t Y) { return (A == X && B == Y) || (A == Y && B == X); };
    switch (State) {
    case wdVDouble:
    case wdLeftDouble:
    case wdDownDouble:
    case wdUpDouble:
        return pair(1, 2);
    case wdCross:
        return pair(1, 2) || pair(3, 4);
    case wdRightDouble:
        return pair(2, 3);
    case wdVTriple:
        // Three stacked panes all count as neighbours of each other, so 1 and 3 match although
        // pane 2 lies between them.
        return A != B && A >= 1 && A <= 3 && B >= 1 && B <= 3;
    default:
        return false;
    }
}

// The painting test also ends the recursion in the three functions below. They call virtual
// methods on the neighbours, whose overrides come back here, and a neighbour that is not painting
// gets an empty list.
std::vector<TCustomEditor*> VertNeighbors(TCustomEditor* E) {
    std::vector<TCustomEditor*> r;
    TEditors* control = PaneControl(E);
    if (!control || !E->FPainting) return r;
    for (int32_t i = 1; i <= 4; ++i) {
        TCustomEditor* p = ControlPane(control, i);
        if (p && p != E && p->FShowVScale &&
            IsVertNeighbor(control->FWindowDivideState, control->FMultiColumn, E->FEditorType, i))
            r.push_back(p);
    }
    return r;
}

// With Own 3 and neighbours needing 5 and 4 figures, the result is 5. Without neighbours Own comes
// back unchanged.
int32_t PaneCalcVScaleFigure(TCustomEditor* E, int32_t Own) {
    for (TCustomEditor* p : VertNeighbors(E))
        Own = std::max(Own, p->CalcVScaleFigure());
    return Own;
}

// Starts from the value already stored in E, so E must have computed its own row before this call.
// E's field is written once, after the loop.
void PaneCalcMaxVisibleReturnCharY(TCustomEditor* E) {
    int64_t most = E->FMaxVisibleReturnCharY;
    for (TCustomEditor* p : VertNeighbors(E)) {
        // A neighbour that is not scrolling vertically is neither recomputed nor counted; the
        // others refresh their own row first so that no stale value enters the maximum.
        if (!p->FVScrolling) continue;
        p->CalcMaxVisibleReturnCharY();
        most = std::max(most, p->FMaxVisibleReturnCharY);
    }
    E->FMaxVisibleReturnCharY = most;
}

void PaneSetVScaleInfo(TCustomEditor* E, int32_t Figure) {
    for (TCustomEditor* p : VertNeighbors(E))
        p->SetVScaleInfo(Figure);
}

// Panes showing the same lines would report the same range, so one pane stands for each row:
// wdRightDouble asks 1 and 3 because pane 2 sits beside pane 1. In the multi-column view each
// column has different lines, and all panes up to WinCount are asked.
std::vector<int32_t> DrawLinesPanes(TWindowDivideState State, bool MultiColumn, int32_t WinCount) {
    if (MultiColumn) {
        std::vector<int32_t> all;
        for (int32_t i = 1; i <= WinCount; ++i)
            all.push_back(i);
        return all;
    }
    switch (State) {
    case wdRightDouble:
        return {1, 3};
    case wdLeftDouble:
        return {2, 3};
    case wdVTriple:
        return {1, 2, 3};
    case wdVDouble:
    case wdCross:
    case wdDownDouble:
    case wdUpDouble:
        return {1, 2};
    // Here a single pane answers for the whole control, as in wdHDouble and wdHTriple, where the
    // panes stand side by side in one row.
    default:
        return {1};
    }
}

// New grows while it moves through the list, so it can join several entries. With {10, 20} and
// {30, 40}, a New of {15, 35} becomes {10, 35} at the first entry and {10, 40} at the second; both
// entries are emptied and {10, 40} is appended. Emptied entries stay in the list, so a reader has
// to skip those with a negative Line1.
void MergeDrawLines(std::vector<TDrawLines>& List, TDrawLines New) {
    for (TDrawLines& entry : List) {
        if (entry.Line1 < 0) continue;
        const int64_t s = entry.Line1, e = entry.Line2;
        if (New.Line1 < s) {
            // New covers the whole entry, as {5, 25} does {10, 20}: the entry is emptied and New
            // keeps both its ends.
            if (New.Line2 >= e) {
                entry = {-1, -1};
            } else if (New.Line2 >= s) {
                New.Line2 = e;
                entry = {-1, -1};
            }
        } else if (New.Line1 < e) {
            // New starts inside the entry and runs past its end: {15, 25} against {10, 20} takes
            // over the start and becomes {10, 25}.
            if (New.Line2 > e) {
                New.Line1 = s;
                entry = {-1, -1};
            } else {
                // Already drawn with this entry; comparing on would take the -1 for a start.
                New.Line1 = -1;
                break;
            }
        }
    }
    // Something is appended even when New was dropped, so the list grows by one entry per call.
    List.push_back(New);
}

// The list gets one entry for each existing pane asked, in the order of DrawLinesPanes, and some
// of them may be empty ranges.
std::vector<TDrawLines> PaneGetDrawLines(TCustomEditor* E, int64_t Line1, int64_t Line2) {
    TEditors* control = PaneControl(E);
    if (!control) return GetDrawLines(E, Line1, Line2);
    std::vector<TDrawLines> list;
    try {
        bool first = true;
        for (int32_t i :
             DrawLinesPanes(control->FWindowDivideState, control->FMultiColumn, control->FWinCount)) {
            TCustomEditor* p = ControlPane(control, i);
            if (!p) continue;
            TDrawLines range;
            GetDrawLinesA(p, range, Line1, Line2);
            // A range with a negative start is stored without merging, since MergeDrawLines would
            // compare the -1 as a real line in front of every entry. The first range has nothing
            // to merge with.
            if (first || range.Line1 < 0)
                list.push_back(range);
            else
                MergeDrawLines(list, range);
            first = false;
        }
    } catch (const std::exception& ex) {
        // The ranges collected before the exception stay in the list and are still returned.
        Message_Error_Editor(ErrorReportText(QStringLiteral("Editors"), QStringLiteral("GetDrawLines"), ex),
                             E);
    }
    return list;
}

// ---- the control's panes ----

namespace {

// Runs Draw on every pane E repeats its drawing on, each drawing into its own backing image.
template <typename F> void DrawOnOthers(TCustomEditor* E, F Draw) {
    // The canvas scope lasts for one pane only, and a pane that has no canvas even inside the
    // scope is skipped. Draw has to call the TSingleEditor version, as the callers below do.
    for (TCustomEditor* p : RepeatPanes(E)) {
        TCanvasScope canvas(p);
        if (p->FCanvas) Draw(static_cast<TUnitEditor*>(p));
    }
}

} // namespace

// The same document lines and the same X range are passed to the other panes unchanged.
void TUnitEditor::Invalid(int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) {
    TSingleEditor::Invalid(X1, X2, Line1, Line2);
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::Invalid(X1, X2, Line1, Line2);
}

// The base already repeats these two on the other panes of the control.
void TUnitEditor::PartialInvalidate(int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) {
    TSingleEditor::PartialInvalidate(X1, X2, Line1, Line2);
}
void TUnitEditor::VScaleInvalidate(int64_t Line1, int64_t Line2) {
    TSingleEditor::VScaleInvalidate(Line1, Line2);
}

void TUnitEditor::QWW_CurLineInvalidate(int32_t Before, int32_t After) {
    TSingleEditor::QWW_CurLineInvalidate(Before, After);
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::QWW_CurLineInvalidate(Before, After);
}

void TUnitEditor::QWW_Invalidate(uint8_t Kind) {
    TSingleEditor::QWW_Invalidate(Kind);
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::QWW_Invalidate(Kind);
}

void TUnitEditor::VScaleVisibleFirstLine_Invalidate() {
    TSingleEditor::VScaleVisibleFirstLine_Invalidate();
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::VScaleVisibleFirstLine_Invalidate();
}

void TUnitEditor::InvalidateEditRect() {
    TSingleEditor::InvalidateEditRect();
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::InvalidateEditRect();
}

void TUnitEditor::SetSelCurQuickWordWrapLine(bool AtStart) {
    TSingleEditor::SetSelCurQuickWordWrapLine(AtStart);
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::SetSelCurQuickWordWrapLine(AtStart);
}

void TUnitEditor::SetCurQuickWordWrapLine(int32_t Value) {
    TSingleEditor::SetCurQuickWordWrapLine(Value);
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::SetCurQuickWordWrapLine(Value);
}

void TUnitEditor::SetPreQuickWordWrapLine(int32_t Value) {
    TSingleEditor::SetPreQuickWordWrapLine(Value);
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::SetPreQuickWordWrapLine(Value);
}

// The other panes scroll by the same D, but their results are dropped: the caller gets only what
// this pane's own scroll returned.
int32_t TUnitEditor::ChangeCurrentScrollXBy(int32_t D) {
    const int32_t r = TSingleEditor::ChangeCurrentScrollXBy(D);
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::ChangeCurrentScrollXBy(D);
    return r;
}

// As with the horizontal scroll, the value returned belongs to this pane alone.
int64_t TUnitEditor::ChangeCurrentScrollYBy(int32_t D) {
    const int64_t r = TSingleEditor::ChangeCurrentScrollYBy(D);
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::ChangeCurrentScrollYBy(D);
    return r;
}

void TUnitEditor::CalcMarginX() {
    TSingleEditor::CalcMarginX();
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::CalcMarginX();
}

void TUnitEditor::CalcMarginY() {
    TSingleEditor::CalcMarginY();
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::CalcMarginY();
}

// Runs through DrawOnOthers because the drawing needs a canvas on each pane; the plain
// invalidations above loop over RepeatPanes without one.
void TUnitEditor::DrawBookMarkA(QStringView Text, int32_t First, int32_t Last, int32_t CharX, int64_t Line,
                                bool Show) {
    TSingleEditor::DrawBookMarkA(Text, First, Last, CharX, Line, Show);
    DrawOnOthers(
        this, [&](TUnitEditor* p) { p->TSingleEditor::DrawBookMarkA(Text, First, Last, CharX, Line, Show); });
}

void TUnitEditor::DrawHorzLineCursorA(bool DoDraw, bool Power) {
    TSingleEditor::DrawHorzLineCursorA(DoDraw, Power);
    DrawOnOthers(this, [&](TUnitEditor* p) { p->TSingleEditor::DrawHorzLineCursorA(DoDraw, Power); });
}

void TUnitEditor::DrawVertLineCursorA(bool DoDraw, bool Power) {
    TSingleEditor::DrawVertLineCursorA(DoDraw, Power);
    DrawOnOthers(this, [&](TUnitEditor* p) { p->TSingleEditor::DrawVertLineCursorA(DoDraw, Power); });
}

// The field border inverts each pane's image with a painter of its own, outside the canvas.
void TUnitEditor::DrawLine_FieldBorder_Start(int32_t X) {
    TSingleEditor::DrawLine_FieldBorder_Start(X);
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::DrawLine_FieldBorder_Start(X);
}

void TUnitEditor::DrawLine_FieldBorder_Stop() {
    TSingleEditor::DrawLine_FieldBorder_Stop();
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::DrawLine_FieldBorder_Stop();
}

// The two left margins convert the column: with X 50, FMarginXA 10 here and 30 on the other pane,
// the border is drawn there at 50 - 10 + 30 = 70.
void TUnitEditor::DrawLine_FieldBorder(int32_t X) {
    TSingleEditor::DrawLine_FieldBorder(X);
    // X is a pixel column of this pane: the others draw at the same column of the text.
    for (TCustomEditor* p : RepeatPanes(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::DrawLine_FieldBorder(X - FMarginXA + p->FMarginXA);
}

void TUnitEditor::DrawSerialLinesA(TColor FontColor, TColor BackColor, TFontStyles FontStyle, bool Selected,
                                   int64_t StartLine, int64_t StopLine) {
    TSingleEditor::DrawSerialLinesA(FontColor, BackColor, FontStyle, Selected, StartLine, StopLine);
    DrawOnOthers(this, [&](TUnitEditor* p) {
        p->TSingleEditor::DrawSerialLinesA(FontColor, BackColor, FontStyle, Selected, StartLine, StopLine);
    });
}

// No canvas is opened for the other panes here; only those that have one at this moment get the
// colours. The two clip methods below follow the same rule.
void TUnitEditor::SetFontBrushColor(TColor FontColor, TColor BackColor, TFontStyles FontStyle) {
    TSingleEditor::SetFontBrushColor(FontColor, BackColor, FontStyle);
    for (TCustomEditor* p : RepeatPanes(this))
        if (p->FCanvas)
            static_cast<TUnitEditor*>(p)->TSingleEditor::SetFontBrushColor(FontColor, BackColor, FontStyle);
}

void TUnitEditor::SelectClipEditRect() {
    TSingleEditor::SelectClipEditRect();
    for (TCustomEditor* p : RepeatPanes(this))
        if (p->FCanvas) static_cast<TUnitEditor*>(p)->TSingleEditor::SelectClipEditRect();
}

void TUnitEditor::ExcludeClipEditRect() {
    TSingleEditor::ExcludeClipEditRect();
    for (TCustomEditor* p : RepeatPanes(this))
        if (p->FCanvas) static_cast<TUnitEditor*>(p)->TSingleEditor::ExcludeClipEditRect();
}

// The base fills the same place of the text on the other panes already.
void TUnitEditor::RectFill(int32_t X1, int32_t X2, int64_t Y1, int64_t Y2) {
    TSingleEditor::RectFill(X1, X2, Y1, Y2);
}

// A Move whose previous and current index are equal draws nothing on any pane. With Move false the
// focus is drawn regardless of the indexes.
void TUnitEditor::DrawHScaleFocus(bool Move) {
    if (Move && FCommon->C_PreIndex == FCommon->C_CurIndex) return;
    TSingleEditor::DrawHScaleFocus(Move);
    DrawOnOthers(this, [&](TUnitEditor* p) { p->TSingleEditor::DrawHScaleFocus(Move); });
}

// Does not use RepeatPanes, because it also has to reach the other panes while this pane paints
// after a scroll. In that case FScrolled is set, this pane skips its own drawing and only the
// others draw.
void TUnitEditor::DrawVScaleFocus() {
    const TCommonData& c = *FCommon;
    if (FPainting && !FScrolled) return;
    // With quick word wrap on, its own row counters decide whether the caret changed rows;
    // otherwise the ordinary caret rows do.
    const bool moved =
        c.C_DoQuickWordWrap ? c.C_QWW_PreCharY != c.C_QWW_CurCharY : c.C_PreCharY != c.C_CurCharY;
    if (!moved) return;
    if (!FScrolled) TSingleEditor::DrawVScaleFocus();
    TEditors* control = PaneControl(this);
    if (!control || !FIsActive) return;
    for (int32_t i = 1; i <= 4; ++i) {
        TCustomEditor* p = ControlPane(control, i);
        // A pane that has itself scrolled is left out, just as this pane skips its own drawing
        // when FScrolled is set.
        if (!p || p == this || p->FIsActive || p->FScrolled) continue;
        TCanvasScope canvas(p);
        if (p->FCanvas) static_cast<TUnitEditor*>(p)->TSingleEditor::DrawVScaleFocus();
    }
}

// Scrolls of the pane's own image: the other panes scroll their own images when they follow.
void TUnitEditor::Scroll(const QRect& ARect, int32_t DX, int64_t DY) {
    TSingleEditor::Scroll(ARect, DX, DY);
}

// Uses RepeatPanesAlways, since the first-visible fields of the other panes have to follow the
// block change even in the middle of a paint.
void TUnitEditor::ModifyVisibleFirstInfoB(int32_t MassIndex, int32_t Lines, int32_t Kind, int32_t Chars,
                                          int32_t Returns) {
    TSingleEditor::ModifyVisibleFirstInfoB(MassIndex, Lines, Kind, Chars, Returns);
    for (TCustomEditor* p : RepeatPanesAlways(this))
        static_cast<TUnitEditor*>(p)->TSingleEditor::ModifyVisibleFirstInfoB(MassIndex, Lines, Kind, Chars,
                                                                             Returns);
}

// Outside a paint there are no neighbours, and this is simply the pane's own figure count.
int32_t TUnitEditor::CalcVScaleFigure() {
    return PaneCalcVScaleFigure(this, TSingleEditor::CalcVScaleFigure());
}

// The base call has to come first: the helper takes the field it fills as the starting value of
// the maximum.
void TUnitEditor::CalcMaxVisibleReturnCharY() {
    TSingleEditor::CalcMaxVisibleReturnCharY();
    PaneCalcMaxVisibleReturnCharY(this);
}

// The neighbours receive the Figure given here, not one of their own, which keeps the stacked
// rulers equally wide.
void TUnitEditor::SetVScaleInfo(int32_t Figure) {
    TSingleEditor::SetVScaleInfo(Figure);
    PaneSetVScaleInfo(this, Figure);
}

std::vector<TDrawLines> TUnitEditor::GetDrawLines(int64_t LineA, int64_t LineB) {
    return PaneGetDrawLines(this, LineA, LineB);
}
