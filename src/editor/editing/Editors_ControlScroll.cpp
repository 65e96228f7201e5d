/*
 * Decides which scroll bars and rulers each pane shows, keeps the panes lined up vertically, and
 * links scrolling and caret moves with other windows. ChangeScrollBars takes the document's
 * values, narrows them through the kRows table and hands the result to each pane. AdjustVertScroll
 * works from the layout, the multi-column flag and the active pane, and also runs after layout and
 * mode changes. Moves going out leave through the On... callbacks, while the methods ending in
 * With apply moves that come in to the active pane.
 */
#include "Editors_ControlScroll.h"

#include "EditorsControl.h"
#include "Editors_PaneScroll.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Scroll.h"

namespace {

// How a pane takes one of the document's values: as it is, or switched off (a bar hidden, a ruler
// off); kOffButMulti is off except in multi-column view.
enum TTake : uint8_t { kDoc, kOff, kOffButMulti };

// State and Pane together are the search key, so a pair may stand in the table only once: the
// first match wins.
struct TPaneRow {
    TWindowDivideState State;
    int32_t Pane;
    TTake H, V, HScale, VScale;
};

// Per layout and pane: horizontal bar, vertical bar, column ruler, line-number ruler.
constexpr TPaneRow kRows[] = {
    {wdSingle, 1, kDoc, kDoc, kDoc, kDoc},
    {wdVDouble, 1, kOff, kDoc, kDoc, kDoc},
    {wdVDouble, 2, kDoc, kDoc, kOff, kDoc},
    {wdHDouble, 1, kDoc, kOff, kDoc, kDoc},
    {wdHDouble, 2, kDoc, kDoc, kDoc, kOffButMulti},
    {wdCross, 1, kOff, kOff, kDoc, kDoc},
    {wdCross, 2, kDoc, kOff, kOff, kDoc},
    {wdCross, 3, kOff, kDoc, kDoc, kOffButMulti},
    {wdCross, 4, kDoc, kDoc, kOff, kOffButMulti},
    {wdRightDouble, 1, kDoc, kDoc, kDoc, kDoc},
    {wdRightDouble, 2, kOff, kDoc, kDoc, kDoc},
    {wdRightDouble, 3, kDoc, kDoc, kOff, kDoc},
    {wdLeftDouble, 1, kOff, kDoc, kDoc, kDoc},
    {wdLeftDouble, 2, kDoc, kDoc, kOff, kDoc},
    {wdLeftDouble, 3, kDoc, kDoc, kDoc, kDoc},
    {wdVTriple, 1, kOff, kDoc, kDoc, kDoc},
    {wdVTriple, 2, kOff, kDoc, kOff, kDoc},
    {wdVTriple, 3, kDoc, kDoc, kOff, kDoc},
    {wdHTriple, 1, kDoc, kOff, kDoc, kDoc},
    {wdHTriple, 2, kDoc, kOff, kDoc, kOffButMulti},
    {wdHTriple, 3, kDoc, kDoc, kDoc, kOffButMulti},
    {wdDownDouble, 1, kDoc, kDoc, kDoc, kDoc},
    {wdDownDouble, 2, kDoc, kOff, kDoc, kDoc},
    {wdDownDouble, 3, kDoc, kDoc, kDoc, kOffButMulti},
    {wdUpDouble, 1, kDoc, kOff, kDoc, kDoc},
    {wdUpDouble, 2, kDoc, kDoc, kDoc, kDoc},
    {wdUpDouble, 3, kDoc, kDoc, kDoc, kOffButMulti},
};

// Example: kOffButMulti gives false in the normal view and true in multi-column view, while kOff
// gives false in both.
bool Keeps(TTake Take, bool MultiColumn) {
    return Take == kDoc || (Take == kOffButMulti && MultiColumn);
}

} // namespace

// Example with everything switched on in the document: pane 4 of wdCross gets both bars and no
// column ruler, and its line-number ruler only when MultiColumn is true.
TPaneScrolls PaneScrollsOf(TWindowDivideState State, int32_t Index, bool MultiColumn, const TPaneScrolls& Doc) {
    for (const TPaneRow& r : kRows) {
        if (r.State != State || r.Pane != Index) continue;
        TPaneScrolls p;
        // The bar modes are passed on as they are, not reduced to on or off, so a mode other than
        // usShow and usHide reaches the pane unchanged.
        p.UseH = Keeps(r.H, MultiColumn) ? Doc.UseH : usHide;
        p.UseV = Keeps(r.V, MultiColumn) ? Doc.UseV : usHide;
        p.ShowH = Keeps(r.HScale, MultiColumn) && Doc.ShowH;
        p.ShowV = Keeps(r.VScale, MultiColumn) && Doc.ShowV;
        return p;
    }
    // A pair that the table does not list takes the document's values unchanged.
    return Doc;
}

// ---- scroll bars and rulers ----

void TEditors::ChangeScrolls(int32_t Index, TUseScrollBar UseH, TUseScrollBar UseV, bool ShowH, bool ShowV) {
    if (Index < 1 || Index > 4) return;
    // The pointer is read only after this call, because the call may fill the slot; it can still
    // be null afterwards, hence the test below.
    CreateUnitEditor(Index);
    TUnitEditor* p = FEditor[size_t(Index)];
    if (!p) return;
    p->SetUseHScrollBar(UseH);
    p->SetUseVScrollBar(UseV);
    // Comes after both setters, so that the update sees the new horizontal and vertical modes
    // together.
    p->UpdateScrollBarVisibility();
    p->SetShowHScale(ShowH);
    p->SetShowVScale(ShowV);
}

// Has to run again whenever the layout, the multi-column flag, the same-scale flag or the
// document's own four values change, since all of them enter the result.
void TEditors::ChangeScrollBars() {
    const TCommonData& c = *FCommon;
    const TPaneScrolls doc{c.C_UseHScrollBar, c.C_UseVScrollBar, c.C_ShowHScale, c.C_ShowVScale};
    const int32_t count = FSameScaleScrollBar ? FWinCount : GetWinCount();
    for (int32_t i = 1; i <= count && i <= 4; ++i) {
        // The same-scale mode goes past the table altogether, so each pane gets the document's
        // values.
        const TPaneScrolls p = FSameScaleScrollBar ? doc : PaneScrollsOf(FWindowDivideState, i, FMultiColumn, doc);
        ChangeScrolls(i, p.UseH, p.UseV, p.ShowH, p.ShowV);
    }
}

void TEditors::SetSameScaleScrollBar(bool Value) {
    if (Value == FSameScaleScrollBar) return;
    FSameScaleScrollBar = Value;
    // The flag must already hold the new value here, because ChangeScrollBars reads it to choose
    // between the table and the plain document values.
    SetSameScaleScrollBarA();
}

void TEditors::SetSameScaleScrollBarA() {
    ChangeScrollBars();
    if (FSameScaleScrollBar)
        for (int32_t i = 1; i <= FWinCount && i <= 4; ++i)
            if (TUnitEditor* p = FEditor[size_t(i)]) {
                p->SetUseHScrollBar(FCommon->C_UseHScrollBar);
                p->SetUseVScrollBar(FCommon->C_UseVScrollBar);
            }
    // In multi-column view the panes have to be lined up again; otherwise a repaint is enough.
    if (FMultiColumn)
        AdjustVertScroll();
    else
        update();
}

// ---- multi-column view ----

void TEditors::SetMultiColumn() {
    // The flag is true only for the part of this method that follows a successful switch to
    // multi-column view. AdjustVertScroll reads it to decide whether the focus may move to another
    // pane because of the layout.
    FMultiColumnSetting = false;
    SetMultiColumnByState();
    if (FMultiColumn) {
        FMultiColumnSetting = true;
        for (int32_t i = 2; i <= 4; ++i)
            AdjustScrollX(i, 1);
        // The split position is set first, then copied as the previous one, so the two agree by
        // the time the windows get their bounds.
        SetSplitPosX();
        FPreSplitPosX = FSplitPosX;
        SetBoundsWindows();
    }
    // Needed when the view is switched off as well as on, since the kOffButMulti entries of the
    // table change their result with FMultiColumn.
    ChangeScrollBars();
    AdjustVertScroll();
    if (FSameScaleScrollBar)
        InvalidateEditors();
    else
        update();
    FMultiColumnSetting = false;
}

// Leaves multi-column view in both places that record it, the member and the shared option set,
// and then takes each existing pane back to scroll position 0. The old position is passed along
// with the new one.
void TEditors::ResetScrolls() {
    FMultiColumn = false;
    FCommon->C_ShowOption.Exclude(soMultiColumn);
    for (int32_t i = 1; i <= 4; ++i)
        if (TUnitEditor* p = FEditor[size_t(i)]) {
            SetScrollXA(p, 0, p->FCurrentScrollX);
            SetScrollYA(p, uint8_t(i), 0, p->FCurrentScrollY);
        }
    // The caret goes to the start of the document.
    if (FActiveEditor) SetCurCharXYA(FActiveEditor, 0, 0, true);
}

// The panes get their bars and rulers before the base class does its part of the change.
void TEditors::ChangingWindowDivideState() {
    ChangeScrollBars();
    TControlsBase::ChangingWindowDivideState();
}

void TEditors::ChangedWindowDivideState() {
    if (FMultiColumn) AdjustVertScroll();
    AllLeftMarginChanged();
    AllTopMarginChanged();
    TControlsBase::ChangedWindowDivideState();
    // The lining up is repeated here because the margin updates and the base class have run since
    // the first call. With a single pane there is nothing to repeat.
    if (FMultiColumn && FWinCount > 1) {
        UpdateEditors();
        AdjustVertScroll();
    }
}

// Multi-column view lines up fixed panes for each layout and then makes sure the focus is in a
// pane that shows the caret. The normal view keeps the active pane and lines up from there. The
// layouts that fall to default need no lining up.
void TEditors::AdjustVertScroll() {
    const int32_t active = FActiveEditorType;
    // Ignores numbers outside 1 to 4 and panes that do not exist, so callers can pass the active
    // pane's number without testing it.
    auto lineUp = [&](int32_t Index) {
        if (Index >= 1 && Index <= 4 && FEditor[size_t(Index)]) VScrolledA(FEditor[size_t(Index)]);
    };
    if (FMultiColumn) {
        if (FMultiColumnSetting) {
            switch (FWindowDivideState) {
            case wdHDouble:
            case wdHTriple:
                ResetFocus(1);
                break;
            case wdCross:
                // Panes 1 and 3 lead to pane 1, panes 2 and 4 to pane 2; with pane 4 active the
                // focus goes to pane 2.
                ResetFocus(active == 1 || active == 3 ? 1 : 2);
                break;
            case wdRightDouble:
                if (active == 2) ResetFocus(1);
                break;
            case wdLeftDouble:
                if (active == 3) {
                    QPoint p(0, 0);
                    GetCurrentPoint(3, p);
                    // Pane 3 keeps the focus only if the current point lies below the horizontal
                    // split; on the split or above it, pane 1 takes over.
                    ResetFocus(p.y() > FSplitPosY ? 3 : 1);
                }
                break;
            case wdDownDouble:
            case wdUpDouble:
                if (active == 3) ResetFocus(1);
                break;
            default:
                break;
            }
        }
        switch (FWindowDivideState) {
        case wdHDouble:
        case wdHTriple:
        case wdRightDouble:
        case wdLeftDouble:
        case wdUpDouble:
            lineUp(1);
            break;
        case wdCross:
            lineUp(1);
            lineUp(2);
            break;
        case wdDownDouble:
            lineUp(2);
            break;
        default:
            break;
        }
        if (FWinCount <= 1 || !FActiveEditor) return;
        const int64_t caret = FCommon->C_CurCharY;
        // Both ends count as visible. The focus stays put as long as the active pane shows the
        // caret line.
        if (caret >= FActiveEditor->FVisibleFirstLine && caret <= FActiveEditor->FVisibleLastLine) return;
        for (int32_t i = 1; i <= FWinCount && i <= 4; ++i) {
            TUnitEditor* p = FEditor[size_t(i)];
            if (p && p != FActiveEditor && caret >= p->FVisibleFirstLine && caret <= p->FVisibleLastLine) {
                ResetFocus(i);
                return;
            }
        }
        return;
    }
    ResetFocus(active);
    switch (FWindowDivideState) {
    case wdHDouble:
    case wdHTriple:
        lineUp(active);
        break;
    case wdCross:
        lineUp(active);
        // Two panes are lined up here, the active one and one from the other pair: with pane 3
        // active these are 3 and 2, with pane 4 active 4 and 1.
        lineUp(active == 1 || active == 3 ? 2 : 1);
        break;
    case wdRightDouble:
        lineUp(active == 3 ? 1 : active);
        break;
    case wdLeftDouble:
    case wdUpDouble:
        lineUp(active == 2 ? 1 : active);
        break;
    case wdDownDouble:
        lineUp(active == 1 ? 2 : active);
        break;
    default:
        break;
    }
}

// ---- scrolling together with other windows ----

bool TEditors::DidScroll() {
    // With linked scrolling on in either direction the answer comes from the callback, otherwise
    // from the state of this control's own panes.
    if (FCommon->C_CanHorzScrollWith || FCommon->C_CanVertScrollWith) return CanScrollWithOther();
    return CouldScroll();
}

// Answers true at once if either CanNot flag is set. Otherwise a single pane that is still
// scrolling in either direction makes it false.
bool TEditors::CouldScroll() {
    if (FCommon->C_CanNotHorzScrollWith || FCommon->C_CanNotVertScrollWith) return true;
    for (int32_t i = 1; i <= FWinCount && i <= 4; ++i)
        if (TUnitEditor* p = FEditor[size_t(i)]; p && (p->FHScrolling || p->FVScrolling)) return false;
    return true;
}

bool TEditors::CanScrollWithOther() {
    // Without a handler the answer is false, so DidScroll is false too while linked scrolling is
    // on.
    return OnCanScrollWithOther ? OnCanScrollWithOther(this) : false;
}

// The timer, direction and page state of the active pane travel with the distance, in the order in
// which HorzScrollWith takes them.
void TEditors::HorzScrollWithOther(int32_t DeltaCharX) {
    if (!OnHorzScrollWithOther || !FActiveEditor) return;
    const TCustomEditor* a = FActiveEditor;
    OnHorzScrollWithOther(this, DeltaCharX, a->FTimerActive, a->FIncreaseScroll, a->FPageScrolling);
}

void TEditors::VertScrollWithOther(int64_t DeltaCharY) {
    if (!OnVertScrollWithOther || !FActiveEditor) return;
    const TCustomEditor* a = FActiveEditor;
    OnVertScrollWithOther(this, DeltaCharY, a->FTimerActive, a->FIncreaseScroll, a->FPageScrolling);
}

void TEditors::MoveCurCharXWithOther(int32_t DeltaCharX) {
    if (OnMoveCurCharXWithOther) OnMoveCurCharXWithOther(this, DeltaCharX);
}

void TEditors::MoveCurCharYWithOther(int64_t DeltaCharY) {
    if (OnMoveCurCharYWithOther) OnMoveCurCharYWithOther(this, DeltaCharY);
}

void TEditors::MoveCurCharXWithOther() {
    // A caret that went from column 10 to column 14 sends 4. C_PreCharX must therefore still hold
    // the old column when this is called.
    MoveCurCharXWithOther(FCommon->C_CurCharX - FCommon->C_PreCharX);
}

void TEditors::MoveCurCharYWithOther() {
    MoveCurCharYWithOther(FCommon->C_CurCharY - FCommon->C_PreCharY);
}

void TEditors::HorzScrollWith(int32_t DeltaCharX, TTimerActive TimerActive, bool IncreaseScroll,
                              bool PageScrolling) {
    if (FCommon->C_CanNotHorzScrollWith || !FActiveEditor) return;
    TCustomEditor* p = FActiveEditor;
    p->SetScrollEditor();
    // The scroll state is filled in before SetScrollX runs, so the move takes place under the
    // sender's conditions. FScrolled is set only for a scroll driven by a timer.
    p->FTimerActive = TimerActive;
    p->FIncreaseScroll = IncreaseScroll;
    p->FPageScrolling = PageScrolling;
    p->FScrolled = TimerActive != taNone;
    const int32_t old = p->FCurrentScrollX;
    // A positive distance lowers the position: from -40, with 3 characters of width 8, it goes to
    // -64.
    SetScrollX(p, old - DeltaCharX * int32_t(FCommon->C_SpaceCharWidth), old);
    // Only the timer state is reset after the move; the direction and page flags keep the values
    // passed in.
    p->FTimerActive = taNone;
}

void TEditors::VertScrollWith(int64_t DeltaCharY, TTimerActive TimerActive, bool IncreaseScroll,
                              bool PageScrolling) {
    if (FCommon->C_CanNotVertScrollWith || !FActiveEditor) return;
    TCustomEditor* p = FActiveEditor;
    p->SetScrollEditor();
    p->FTimerActive = TimerActive;
    p->FIncreaseScroll = IncreaseScroll;
    p->FPageScrolling = PageScrolling;
    p->FScrolled = TimerActive != taNone;
    const int64_t old = p->FCurrentScrollY;
    // Position and product are 64-bit here, unlike in the horizontal case, because the line count
    // times the line height can pass the 32-bit range.
    SetScrollY(p, old - DeltaCharY * int64_t(FCommon->C_LineHeight), old);
    p->FTimerActive = taNone;
}

void TEditors::MoveCurCharXWith(int32_t DeltaCharX) {
    if (FCommon->C_CanNotHorzScrollWith || !FActiveEditor) return;
    TCustomEditor* p = FActiveEditor;
    SetCurCharX(p, FCommon->C_CurCharX + DeltaCharX);
    CalcCaretPosFromChar(p, false);
    // Remembers the new horizontal place as the one that vertical moves aim for; MoveCurCharYWith
    // reads it back. It is taken after the caret position has been worked out from the new column.
    p->FFixedPosX = p->FCurrentX;
    FCommon->C_CSV_FixedField = FCommon->C_CSV_CurrentField;
    CaretShow(p);
}

void TEditors::MoveCurCharYWith(int64_t DeltaCharY) {
    if (FCommon->C_CanNotVertScrollWith || !FActiveEditor) return;
    TCustomEditor* p = FActiveEditor;
    SetCurCharY(p, -1, FCommon->C_CurCharY + DeltaCharY);
    // The line is changed first, because the column is looked up in the new line: GetCharX turns
    // the remembered horizontal place into a character position there.
    SetCurCharX(p, GetCharX(p, p->FFixedPosX, FCommon->C_CurCharY));
    CalcCaretPosFromChar(p, false);
    CaretShow(p);
}
