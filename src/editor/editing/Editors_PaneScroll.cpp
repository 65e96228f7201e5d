/*
 * Keeps the panes of an editor control together when one of them scrolls. The overridden HScrolled
 * and VScrolled run the base behaviour and then HScrolledA or VScrolledA, which get the followers
 * from pure lookup tables and set each one's scroll position. In the multi-column view a vertical
 * follower is placed whole pages away from the scrolled pane, and PaneCanVScroll and
 * PaneCanScrollUp limit how far up a later column can go. FFollowing and FDidSetVisibleFirstInfo
 * on each pane record who is being driven and who is already placed; an editor without a pane
 * control is left to the base class.
 */
#include "Editors_PaneScroll.h"

#include "Editors.h"
#include "UnitEditor.h"
#include "editor/view/Editors_AutoScroll.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Walk.h"

namespace {

// A plain membership test, used for panes side by side and for panes stacked in one column alike.
bool IsRowOf(int32_t S, int32_t A, int32_t B) {
    return S == A || S == B;
}

// The first-visible fields a follower copies from the pane it follows.
void CopyVisibleFirst(const TCustomEditor& S, TCustomEditor& T) {
    // These fields describe one position together, so they are copied as a set; a field left out
    // would keep the follower's old position beside the new line.
    T.FVisibleFirstLine = S.FVisibleFirstLine;
    T.FVisibleFirstCharIndex = S.FVisibleFirstCharIndex;
    T.FVisibleFirstReturnCharY = S.FVisibleFirstReturnCharY;
    T.FVisibleFirstMassIndex = S.FVisibleFirstMassIndex;
    T.FVisibleFirstMassTopLine = S.FVisibleFirstMassTopLine;
    T.FVisibleFirstMassTopReturnCharY = S.FVisibleFirstMassTopReturnCharY;
    T.FVisibleFirstMassTopCharIndex = S.FVisibleFirstMassTopCharIndex;
    T.FVisibleFirstMassLine = S.FVisibleFirstMassLine;
    T.FVisibleFirstMassReturnCharY = S.FVisibleFirstMassReturnCharY;
    T.FVisibleFirstMassCharIndex = S.FVisibleFirstMassCharIndex;
    T.FVisibleFirstLineTopMassLine = S.FVisibleFirstLineTopMassLine;
    T.FVisibleFirstLineTopMassCharIndex = S.FVisibleFirstLineTopMassCharIndex;
}

// True when Target's first line is already up to date and nothing moved since.
bool UpToDate(const TCustomEditor& Target) {
    const TCommonData& c = *Target.FCommon;
    // The flag alone is not enough: a set flag is ignored while any of these changes is pending or
    // the pane has a new size.
    return Target.FDidSetVisibleFirstInfo && !c.C_MovedCurrent && !c.C_LastLineChanged &&
           !c.C_LastReturnChanged && !c.C_DoScrollUp && !Target.FSizeChanged;
}

} // namespace

std::vector<int32_t> HScrollFollowers(TWindowDivideState State, bool MultiColumn, int32_t WinCount,
                                      int32_t S) {
    std::vector<int32_t> all;
    for (int32_t i = 1; i <= WinCount; ++i)
        if (i != S) all.push_back(i);
    // In the multi-column view all panes share one horizontal position, whatever the layout.
    if (MultiColumn) return all;
    switch (State) {
    case wdVDouble:
    case wdVTriple:
        return all;
    case wdCross:
        // Panes stacked in one column share the horizontal position, so in the cross a scroll in 3
        // moves 4 and leaves 1 and 2 alone.
        if (IsRowOf(S, 1, 2)) return {S == 1 ? 2 : 1};
        if (IsRowOf(S, 3, 4)) return {S == 3 ? 4 : 3};
        return {};
    case wdRightDouble:
        if (IsRowOf(S, 2, 3)) return {S == 2 ? 3 : 2};
        return {};
    case wdLeftDouble:
    case wdDownDouble:
    case wdUpDouble:
        if (IsRowOf(S, 1, 2)) return {S == 1 ? 2 : 1};
        return {};
    default:
        return {};
    }
}

std::vector<TPaneFollower> VScrollFollowers(TWindowDivideState State, int32_t S) {
    // A pair A (left) and B (right, one page further) of one row.
    auto pair = [S](int32_t A, int32_t B) -> std::vector<TPaneFollower> {
        if (S == A) return {{B, 1}};
        if (S == B) return {{A, -1}};
        return {};
    };
    switch (State) {
    case wdHDouble:
    case wdRightDouble:
        return pair(1, 2);
    case wdCross: {
        std::vector<TPaneFollower> top = pair(1, 3);
        return top.empty() ? pair(2, 4) : top;
    }
    case wdLeftDouble:
    case wdUpDouble:
        return pair(1, 3);
    case wdDownDouble:
        return pair(2, 3);
    case wdHTriple:
        // Pages is the signed distance from S: with S 2, pane 1 lies one page back and pane 3 one
        // page on. The distances matter only in the multi-column view; otherwise the followers
        // show the same lines.
        if (S == 1) return {{2, 1}, {3, 2}};
        if (S == 2) return {{1, -1}, {3, 1}};
        if (S == 3) return {{1, -2}, {2, -1}};
        return {};
    default:
        return {};
    }
}

int32_t RowFirstPane(TWindowDivideState State, int32_t S) {
    // The result is the pane whose height serves as the page unit of the row. Only the lower row
    // of these two layouts starts with a pane other than 1.
    if (State == wdCross && IsRowOf(S, 2, 4)) return 2;
    if (State == wdDownDouble && IsRowOf(S, 2, 3)) return 2;
    return 1;
}

std::vector<int32_t> PageSelectRedrawPanes(TWindowDivideState State, int32_t S) {
    switch (State) {
    case wdVDouble:
        if (IsRowOf(S, 1, 2)) return {S == 1 ? 2 : 1};
        return {};
    case wdCross:
        // The result is the other row: the panes in the row of S already follow its vertical
        // scroll, while these do not move and may need repainting.
        if (IsRowOf(S, 1, 3)) return {2, 4};
        if (IsRowOf(S, 2, 4)) return {1, 3};
        return {};
    case wdRightDouble:
        if (IsRowOf(S, 1, 2)) return {3};
        return {};
    case wdLeftDouble:
    case wdUpDouble:
        if (IsRowOf(S, 1, 3)) return {2};
        return {};
    case wdDownDouble:
        if (IsRowOf(S, 2, 3)) return {1};
        return {};
    case wdVTriple: {
        std::vector<int32_t> others;
        for (int32_t i = 1; i <= 3; ++i)
            if (i != S) others.push_back(i);
        return S >= 1 && S <= 3 ? others : std::vector<int32_t>{};
    }
    default:
        return {};
    }
}

bool LaterColumn(TWindowDivideState State, int32_t Pane, int32_t& Reference, int32_t& Pages) {
    // Both outputs are written even when the result is false, so they mean something only after
    // true. Pane 3 of wdHTriple gives reference 1 and 2 pages.
    Reference = 1;
    Pages = 1;
    switch (State) {
    case wdHDouble:
    case wdRightDouble:
        return Pane == 2;
    case wdCross:
        if (Pane == 4) Reference = 2;
        return Pane == 3 || Pane == 4;
    case wdLeftDouble:
    case wdUpDouble:
        return Pane == 3;
    case wdHTriple:
        if (Pane == 3) Pages = 2;
        return Pane == 2 || Pane == 3;
    case wdDownDouble:
        Reference = 2;
        return Pane == 3;
    default:
        return false;
    }
}

TEditors* PaneControl(const TCustomEditor* Editor) {
    // FEditorType doubles as the pane number, so a type outside 1..4 is no pane. A parent that is
    // not a TEditors also gives null through qobject_cast.
    if (!Editor || Editor->FEditorType < 1 || Editor->FEditorType > 4) return nullptr;
    return qobject_cast<TEditors*>(Editor->FParentEditor);
}

TCustomEditor* ControlPane(const TEditors* Control, int32_t Index) {
    // Panes beyond FWinCount are refused even if their object exists, and the limit of 4 keeps the
    // index within the numbered panes.
    if (!Control || Index < 1 || Index > int32_t(Control->FWinCount) || Index > 4) return nullptr;
    return Control->FEditor[size_t(Index)];
}

void ResetFollowing(TEditors* Control) {
    for (int32_t i = 1; i <= 4; ++i)
        if (TCustomEditor* e = ControlPane(Control, i)) e->FFollowing = false;
}

void ResetDidSetVisibleFirstInfo(TEditors* Control, bool Value) {
    // False makes the next follow recalculate each pane; true lets it be skipped as long as
    // nothing else has changed.
    for (int32_t i = 1; i <= 4; ++i)
        if (TCustomEditor* e = ControlPane(Control, i)) e->FDidSetVisibleFirstInfo = Value;
}

void SetDidSetVisibleFirstInfo(TEditors* Control, int32_t Index) {
    if (TCustomEditor* e = ControlPane(Control, Index)) e->FDidSetVisibleFirstInfo = true;
}

int64_t PanePageHeight(const TCustomEditor* Reference, int32_t Less) {
    // Less is taken off before AdjustPosY: a client height of 613 with a margin of 3 passes 609
    // for Less 1, and 610 for Less 0.
    return AdjustPosY(Reference, Reference->FClientHeight - Reference->FMarginY - Less);
}

void SetVisibleFirstInfoTo(TCustomEditor* Source, TCustomEditor* Target) {
    if (!Source || !Target || UpToDate(*Target)) return;
    Target->FFollowing = true;
    Target->FCurrentY = Source->FCurrentY;
    SetScrollY(Target, Source->FCurrentScrollY, Target->FCurrentScrollY);
    CopyVisibleFirst(*Source, *Target);
    // The same first line and the same height end at the same last line, so the result can be
    // copied; a different height needs its own calculation.
    if (Source->FClientHeight == Target->FClientHeight) {
        Target->FVisibleLastLine = Source->FVisibleLastLine;
        Target->FVisibleLastCharIndex = Source->FVisibleLastCharIndex;
        Target->FVisibleLastMassIndex = Source->FVisibleLastMassIndex;
    } else {
        CalcVisibleLastInfo(Target);
    }
    SetHScrollBar(Target);
    // Both flags end up equal to FDoPaint. A pane that is not painting is therefore not marked as
    // placed, and the next pass does the work again.
    Target->FDidSetVisibleFirstInfo = Target->FDoPaint;
    Target->FFollowing = Target->FDoPaint;
}

void SetMultiColumnVisibleFirstInfoTo(TCustomEditor* Reference, TCustomEditor* Source, TCustomEditor* Target,
                                      int32_t Pages) {
    if (!Reference || !Source || !Target || UpToDate(*Target)) return;
    TCommonData& c = *Target->FCommon;
    Target->FFollowing = true;
    // Negative Pages move back: with a page of 600 and the source at 1200, -1 puts the target at
    // 600.
    const int64_t d = int64_t(Pages) * PanePageHeight(Reference, 1);
    Target->FCurrentY = Source->FCurrentY + d;
    SetScrollY(Target, Source->FCurrentScrollY + d, Target->FCurrentScrollY);
    Target->FVisibleFirstLine = c.C_LineHeight > 0 ? Target->FCurrentScrollY / c.C_LineHeight : 0;
    // Set before CalcTempInfoFromLine, whose result SetVisibleFirstInfo then puts into the target;
    // these calls must stay together and in this order.
    c.C_CalcFlag = 3;
    CalcTempInfoFromLine(Source, Target->FVisibleFirstLine);
    SetVisibleFirstInfo(Target);
    CalcVisibleLastInfo(Target);
    SetHScrollBar(Target);
    Target->FDidSetVisibleFirstInfo = Target->FDoPaint;
    Target->FFollowing = Target->FDoPaint;
}

void HScrolledA(TCustomEditor* S) {
    TEditors* control = PaneControl(S);
    if (!control) return;
    // Done before the early return, so the marks are cleared even when S is not the pane being
    // scrolled or is the only one.
    ResetFollowing(control);
    if (!S->FScrollEditor || control->FWinCount < 2) return;
    for (int32_t i : HScrollFollowers(control->FWindowDivideState, control->FMultiColumn, control->FWinCount,
                                      S->FEditorType)) {
        TCustomEditor* t = ControlPane(control, i);
        if (!t) continue;
        // The follower borrows the scroll mode of S just for the SetScrollX call; the timer and
        // page-scroll state are cleared right after it.
        t->FTimerActive = S->FTimerActive;
        t->FIncreaseScroll = S->FIncreaseScroll;
        t->FPageScrolling = S->FPageScrolling;
        t->FFollowing = true;
        t->FCurrentX = S->FCurrentX;
        SetScrollX(t, S->FCurrentScrollX, t->FCurrentScrollX);
        t->FPageScrolling = false;
        t->FTimerActive = taNone;
        t->FFollowing = t->FDoPaint;
    }
}

void VScrolledA(TCustomEditor* S) {
    TEditors* control = PaneControl(S);
    if (!control) return;
    const TWindowDivideState state = control->FWindowDivideState;
    for (const TPaneFollower& f : VScrollFollowers(state, S->FEditorType)) {
        TCustomEditor* t = ControlPane(control, f.Pane);
        if (!t) continue;
        t->FTimerActive = S->FTimerActive;
        t->FIncreaseScroll = S->FIncreaseScroll;
        t->FPageScrolling = S->FPageScrolling;
        t->FAccentRangeFrontType = S->FAccentRangeFrontType;
        t->FScrolled = S->FTimerActive != taNone;
        // Every scroll of S is a new pass: the follower's place of the last one is out of date.
        t->FDidSetVisibleFirstInfo = false;
        if (!control->FMultiColumn)
            SetVisibleFirstInfoTo(S, t);
        else if (f.Pages != 0)
            SetMultiColumnVisibleFirstInfoTo(ControlPane(control, RowFirstPane(state, S->FEditorType)), S, t,
                                             f.Pages);
        t->FTimerActive = taNone;
    }
    if (S->FPageSelecting) {
        const int64_t stop = S->FCommon->C_SelStopCharY;
        for (int32_t i : PageSelectRedrawPanes(state, S->FEditorType)) {
            TCustomEditor* p = ControlPane(control, i);
            if (!p) continue;
            RedrawLineCursor(S);
            const int64_t n = p->FVisibleLastLine - p->FVisibleFirstLine + 1;
            // Redraws only a pane within one of its own screenfuls of the selection's stop row:
            // showing 100 to 129, n is 30 and stops from 70 to 159 count.
            if (stop >= p->FVisibleFirstLine - n && stop <= p->FVisibleLastLine + n) p->InvalidateEditor();
        }
    }
    S->FPageSelecting = false;
}

bool PaneCanVScroll(TCustomEditor* E, int64_t& NewScrollY, int64_t OldScrollY) {
    TEditors* control = PaneControl(E);
    if (!control || !control->FMultiColumn) return true;
    int32_t ref = 1, pages = 1;
    if (!LaterColumn(control->FWindowDivideState, E->FEditorType, ref, pages)) return true;
    TCustomEditor* r = ControlPane(control, ref);
    if (!r) return true;
    // The highest position for a later column. With a page of 600, pane 3 of wdHTriple stops at
    // 1200: a request for 1000 is changed to 1200 through the reference and accepted.
    const int64_t m = int64_t(pages) * PanePageHeight(r, 0);
    if (NewScrollY <= m) {
        NewScrollY = m;
        return true;
    }
    // Below that limit, a column not beyond its reference pane is refused, downward moves are
    // allowed, and upward ones need the reference pane to have room to scroll up.
    if (OldScrollY <= r->FCurrentScrollY) return false;
    if (NewScrollY > OldScrollY) return true;
    return r->FCurrentScrollY > 0;
}

bool PaneCanScrollUp(TCustomEditor* E) {
    TEditors* control = PaneControl(E);
    int32_t ref = 1, pages = 1;
    // A later column never scrolls up by itself here; the first column and ordinary panes can
    // whenever they are not at the top.
    if (control && control->FMultiColumn &&
        LaterColumn(control->FWindowDivideState, E->FEditorType, ref, pages))
        return false;
    return E->FCurrentScrollY > 0;
}

// ---- the control's panes ----

void TUnitEditor::HScrolled() {
    TSingleEditor::HScrolled();
    HScrolledA(this);
}

void TUnitEditor::VScrolled() {
    TSingleEditor::VScrolled();
    // Has to come before VScrolledA, which clears FPageSelecting at its end.
    if (FPageSelecting) DrawMovingSelect(this, true);
    if (PaneControl(this) && FScrollEditor) VScrolledA(this);
}

bool TUnitEditor::CanVScroll(int64_t& NewScrollY, int64_t& OldScrollY) {
    return PaneCanVScroll(this, NewScrollY, OldScrollY);
}

bool TUnitEditor::CanScrollUp() {
    return PaneCanScrollUp(this);
}

void TUnitEditor::ResetFollowing() {
    if (TEditors* control = PaneControl(this))
        ::ResetFollowing(control);
    else
        TSingleEditor::ResetFollowing();
}

void TUnitEditor::ResetDidSetVisibleFirstInfo(bool Value) {
    if (TEditors* control = PaneControl(this))
        ::ResetDidSetVisibleFirstInfo(control, Value);
    else
        TSingleEditor::ResetDidSetVisibleFirstInfo(Value);
}
