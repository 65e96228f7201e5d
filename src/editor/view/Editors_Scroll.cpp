/*
 * Turns a requested offset into one of whole cells or lines and brings along what depends on it:
 * bar range and thumb, screen contents, caret position and the record of the first and last
 * visible lines. Scroll codes enter through WMHScroll, WMVScroll or VScrollKeepingCaret, which
 * work out a target for SetScrollX or SetScrollY; SetScrollXA and SetScrollYA place a pane without
 * notifying others. Walks through the text leave their result in the C_Temp fields of FCommon, so
 * it has to be copied into the pane before the next walk.
 */
#include "Editors_Scroll.h"

#include "Editors_BlockText.h"

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_Keys.h"
#include "Editors_QuickWrap.h"
#include "Editors_Record.h"
#include "Editors_Walk.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// Clears a running-scroll flag when the scroll ends, also by an exception.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

int32_t ClampInt(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, 0, SCROLL_BAR_MAX));
}

// Range 0 .. Max with page Page, as the platform's scroll information gives it (the thumb may reach
// Max - Page + 1).
void ScrollInfo(QScrollBar* Bar, int64_t Page, int64_t Max) {
    if (!Bar) return;
    const QSignalBlocker block(Bar);
    // Setting a page step repaints the bar even when it is unchanged: only changes are passed on.
    const int32_t page = ClampInt(std::max<int64_t>(1, Page));
    // Qt's maximum is the last thumb position, not the end of the contents. Page 760 and Max 768
    // let the thumb run 0 .. 9; contents shorter than the page give 0, which leaves nothing to
    // scroll.
    const int32_t max = ClampInt(std::max<int64_t>(0, Max - Page + 1));
    if (Bar->pageStep() != page) Bar->setPageStep(page);
    if (Bar->minimum() != 0 || Bar->maximum() != max) Bar->setRange(0, max);
}

void ScrollPos(QScrollBar* Bar, int64_t Pos) {
    if (!Bar) return;
    const QSignalBlocker block(Bar);
    Bar->setSliderPosition(ClampInt(Pos));
}

void EnableBar(QScrollBar* Bar, bool& Flag, bool Enable) {
    Flag = Enable;
    if (Bar) Bar->setEnabled(Enable);
}

bool Focused(const TCustomEditor* Editor) {
    return Editor->hasFocus();
}

// True when the scroll running now comes from the wheel, the bar or a fixed-caret command and the
// caret is to keep its place on the screen rather than its character.
bool CaretKeepsScreenPlace(const TCommonData& c) {
    return (c.C_MouseWheeling || c.C_VertScrollBarClicking || c.C_FixedPosCursorVScrolling) &&
           !c.C_CursorOption.Contains(coFixedPosCursor);
}

// Re-places the system caret after a scroll, parked above the text area when it left it.
void PlaceCaretAfterScroll(TCustomEditor* Editor) {
    if (!Focused(Editor)) return;
    CaretPosSet(Editor);
}

} // namespace

// Document pixels for one bar unit, 1 while the extent is below SCROLL_BAR_MAX. An extent of four
// times that gives 4. VScrollInfo and VScrollThumbPos divide by it and VScrollBy multiplies, so
// all of them depend on the current FMaxScrollY.
long double GetScrollY_Ratio(const TCustomEditor* Editor) {
    if (Editor->FMaxScrollY < SCROLL_BAR_MAX) return 1.0L;
    return static_cast<long double>(Editor->FMaxScrollY) / static_cast<long double>(SCROLL_BAR_MAX);
}

// Rounds down to a whole cell for X of zero or more: with cell 8, 21 becomes 16. Negative values
// round toward zero, and a cell width of 0 returns X unchanged instead of dividing by it.
int32_t AdjustPosX(const TCustomEditor* Editor, int32_t X) {
    const int32_t w = Editor->FCommon->C_SpaceCharWidth;
    return w > 0 ? X / w * w : X;
}

int32_t AdjustPosY(const TCustomEditor* Editor, int32_t Y) {
    const int32_t h = Editor->FCommon->C_LineHeight;
    return h > 0 ? Y / h * h : Y;
}

int64_t AdjustPosY64(const TCustomEditor* Editor, int64_t Y) {
    const int64_t h = Editor->FCommon->C_LineHeight;
    return h > 0 ? Y / h * h : Y;
}

// Client x of the text's left edge, negative once the offset exceeds the margin: margin 40 and
// offset 64 give -24. It has to be refreshed after a change of FCurrentScrollX.
void CalcMarginXA(TCustomEditor* Editor) {
    Editor->FMarginXA = Editor->FMarginX - Editor->FCurrentScrollX;
}
void CalcMarginYA(TCustomEditor* Editor) {
    Editor->FMarginYA = Editor->FMarginY - Editor->FCurrentScrollY;
}

// CSV form takes precedence over word wrap. Products are formed in 64 bits and capped at half the
// int range, which leaves room to add a margin or a cell afterwards.
int32_t GetLineEndPosMax(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    int64_t w = 0;
    if (c.C_CSV_Form)
        w = int64_t(c.C_MaxSpaceCharWidthA) * c.C_CSV_HorzScrollMargin + c.C_CSV_AllWidth;
    else if (c.C_WordWrap)
        w = (int64_t(c.C_WordWrapLength) + 5) * c.C_SpaceCharWidth;
    else
        w = int64_t(c.C_MaxSpaceCharWidthA) * (MAX_CHAR_X + 5);
    return int32_t(std::clamp<int64_t>(w, 0, INT32_MAX / 2));
}

// Text that fits is widened, in the modes that keep a bar, to one cell more than the client area
// holds: client 800, margin 40 and cell 8 give fit 96 and an extent of 808, just over the client
// width, so HScrollInfo marks the bar as showing. A cell width of zero leaves the old extent.
void CalcMaxScrollX(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const int32_t cell = c.C_SpaceCharWidth;
    if (cell == 0) return;
    c.C_LineEndPosMax = GetLineEndPosMax(Editor);
    int64_t n = c.C_LineEndPosMax / cell;
    const int64_t fit = (Editor->FClientWidth - Editor->FMarginX) / cell + 1;
    if (n * cell + Editor->FMarginX <= Editor->FClientWidth) {
        switch (Editor->FUseHScrollBar) {
        case usShow:
            n = fit;
            break;
        case usShowUnenable:
            n = fit;
            EnableBar(Editor->FHScrollBar, Editor->FHScrollBarEnabled, Editor->FCurrentScrollX > cell);
            break;
        case usHideUnenable:
            if (Editor->FCurrentScrollX > 0) n = fit;
            break;
        default:
            break;
        }
    } else if (Editor->FUseHScrollBar == usShowUnenable && !Editor->FHScrollBarEnabled) {
        EnableBar(Editor->FHScrollBar, Editor->FHScrollBarEnabled, true);
    }
    Editor->FMaxScrollX = int32_t(std::min<int64_t>(n * cell + Editor->FMarginX, INT32_MAX / 2));
}

// With the free vertical cursor the extent reaches at least the caret's row, which may lie below
// the last line. A line height of zero leaves the old extent.
void CalcMaxScrollY(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const int64_t h = c.C_LineHeight;
    if (h == 0) return;
    int64_t r = c.C_LastLine + 1;
    if (c.C_CursorOption.Contains(coFreeCursor_Vert)) r = std::max(r, c.C_CurCharY + 1);
    r = std::min(r, MAX_SCROLL_LINES);
    // The pixel extent stays inside 64 bits whatever the line height.
    r = std::min<int64_t>(r, (INT64_MAX / 2 - Editor->FMarginY) / h);
    const int64_t fit = (Editor->FClientHeight - Editor->FMarginY) / h + 1;
    if (r * h + Editor->FMarginY < Editor->FClientHeight) {
        switch (Editor->FUseVScrollBar) {
        case usShow:
            r = fit;
            break;
        case usShowUnenable:
            r = fit;
            // Disabled only at offset zero: a short text that is still scrolled keeps a live bar
            // to return with.
            if (Editor->FVScrollBarEnabled && Editor->FCurrentScrollY == 0)
                EnableBar(Editor->FVScrollBar, Editor->FVScrollBarEnabled, false);
            break;
        case usHideUnenable:
            if (Editor->FCurrentScrollY > 0) r = fit;
            break;
        default:
            break;
        }
    } else if (Editor->FUseVScrollBar == usShowUnenable && !Editor->FVScrollBarEnabled &&
               Editor->FCurrentScrollY > 0) {
        EnableBar(Editor->FVScrollBar, Editor->FVScrollBarEnabled, true);
    }
    Editor->FMaxScrollY = r * h + Editor->FMarginY;
}

// For usHide the extent is one pixel less than the client width, which makes the showing flag
// false however wide the text is.
void HScrollInfo(TCustomEditor* Editor) {
    const int64_t max = Editor->FUseHScrollBar == usHide ? Editor->FClientWidth - 1 : Editor->FMaxScrollX;
    Editor->FHScrollBarShowing = Editor->FClientWidth < max;
    ScrollInfo(Editor->FHScrollBar, Editor->FClientWidth - Editor->FMarginX, max - Editor->FMarginX);
    Editor->UpdateScrollBarVisibility();
}

// Page and extent are divided by the same ratio, so the thumb keeps its proportion when the extent
// exceeds the bar's range. For usHide the extent is page - 1, which collapses the range to 0 and
// clears the showing flag.
void VScrollInfo(TCustomEditor* Editor) {
    const long double r = GetScrollY_Ratio(Editor);
    const int64_t page = std::max<int64_t>(2, int64_t((Editor->FClientHeight - Editor->FMarginY) / r));
    const int64_t max = Editor->FUseVScrollBar == usHide
                            ? page - 1
                            : std::max<int64_t>(1, int64_t((Editor->FMaxScrollY - Editor->FMarginY) / r));
    Editor->FVScrollBarShowing = page < max;
    ScrollInfo(Editor->FVScrollBar, page, max);
    Editor->UpdateScrollBarVisibility();
}

void SetHScroll(TCustomEditor* Editor) {
    CalcMaxScrollX(Editor);
    HScrollInfo(Editor);
}

void SetVScroll(TCustomEditor* Editor) {
    CalcMaxScrollY(Editor);
    VScrollInfo(Editor);
}

void SetHScrollPos(TCustomEditor* Editor) {
    ScrollPos(Editor->FHScrollBar, Editor->FCurrentScrollX);
}

// Inverse of the thumb conversion in VScrollBy, and both must use the same 32768 test, below which
// values pass through without floating point. A ratio of 4 turns offset 1000 into 250.
int64_t VScrollThumbPos(const TCustomEditor* Editor, int64_t ScrollY) {
    if (Editor->FMaxScrollY < 32768) return ScrollY;
    return int64_t(ScrollY / GetScrollY_Ratio(Editor));
}

void SetVScrollPos(TCustomEditor* Editor) {
    ScrollPos(Editor->FVScrollBar, VScrollThumbPos(Editor, Editor->FCurrentScrollY));
}

// The range goes first because Qt bounds a slider position to the current range; in the other
// order a new offset could be cut to the old limit.
void SetHScrollBar(TCustomEditor* Editor) {
    SetHScroll(Editor);
    SetHScrollPos(Editor);
}

void SetVScrollBar(TCustomEditor* Editor) {
    SetVScroll(Editor);
    SetVScrollPos(Editor);
}

namespace {

// The horizontal offset clamped to 0 .. Max and rounded up to a whole cell.
int32_t RoundUpToCell(const TCustomEditor* Editor, int64_t X) {
    const int32_t cell = Editor->FCommon->C_SpaceCharWidth;
    X = std::clamp<int64_t>(X, 0, INT32_MAX / 2);
    // Adding cell - 1 before rounding down rounds up: with cell 8, 17 becomes 24 and 16 stays 16.
    // The cap above leaves room for that sum.
    return cell > 0 ? AdjustPosX(Editor, int32_t(X + cell - 1)) : int32_t(X);
}

int64_t RoundUpToLine(const TCustomEditor* Editor, int64_t Y) {
    const int64_t h = Editor->FCommon->C_LineHeight;
    return h > 0 ? AdjustPosY64(Editor, Y + h - 1) : Y;
}

// What a horizontal offset change moves: the contents, the caret and the kept x.
void ApplyScrollX(TCustomEditor* Editor, int32_t D) {
    // D is the old offset minus the new one, so scrolling right is negative: from 0 to 24 gives
    // -24, and a caret at x 100 goes to 76. FCurrentScrollX must already hold the new offset,
    // since the thumb and the first visible character are taken from it.
    TCommonData& c = *Editor->FCommon;
    SetHScrollPos(Editor);
    if (c.C_CSV_Form && c.C_CSV_MouseColSelected) Editor->InvalidateEditors();
    Editor->ScrollA(Editor->FHScrollRect, D, 0);
    if (!Editor->FFollowing) Editor->FCurrentX += D;
    Editor->FFixedPosX += D;
    c.C_CSV_FixedField = c.C_CSV_CurrentField;
    PlaceCaretAfterScroll(Editor);
    Editor->FVisibleFirstChar = c.C_SpaceCharWidth > 0 ? Editor->FCurrentScrollX / c.C_SpaceCharWidth : 0;
}

} // namespace

// The distance is measured from OldScrollX, not from the stored offset, so the caller must pass
// the offset now on screen. The scroll stops where the end of the extent meets the right edge of
// the client area, give or take the rounding to a cell.
void SetScrollX(TCustomEditor* Editor, int32_t NewScrollX, int32_t OldScrollX) {
    TCommonData& c = *Editor->FCommon;
    if (NewScrollX == OldScrollX || c.C_AbsoluteWorking) return;
    if (Editor->FMaxScrollX == 0) CalcMaxScrollX(Editor);
    int64_t x = std::max(0, NewScrollX);
    const int64_t limit = int64_t(Editor->FMaxScrollX) - Editor->FClientWidth;
    if (x >= limit) {
        x = std::max<int64_t>(0, limit);
        // A limit smaller than one cell counts as no scroll. Otherwise an extent of 808 in a
        // client width of 803 would give 5, which rounds up to an offset of 8.
        if (x < c.C_SpaceCharWidth) x = 0;
    }
    Editor->FCurrentScrollX = RoundUpToCell(Editor, x);
    CalcMarginXA(Editor);
    const int32_t d = OldScrollX - Editor->FCurrentScrollX;
    if (d == 0) return;
    FlagScope scrolling(Editor->FHScrolling);
    Editor->FRightScroll = d < 0;
    ApplyScrollX(Editor, d);
    Editor->FHorzScrolled = !c.C_TextChanged;
    if (Editor->FFollowing && !Focused(Editor)) return;
    Editor->HScrolled();
    if (c.C_CanHorzScrollWith && Focused(Editor) && c.C_SpaceCharWidth > 0)
        Editor->HorzScrollWithOther(d / c.C_SpaceCharWidth);
}

// Recomputes the extent on each call and allows more than SetScrollX: extent 808, margin 40 and
// cell 8 allow 760, which puts the last cell at the left edge, where SetScrollX with client width
// 800 stops at 8. With the free horizontal cursor only the cap in RoundUpToCell remains.
void SetScrollXA(TCustomEditor* Editor, int32_t NewScrollX, int32_t OldScrollX) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_AbsoluteWorking) return;
    CalcMaxScrollX(Editor);
    int64_t x = std::max(0, NewScrollX);
    if (IsFreeCursor_Horz(Editor))
        SetHScroll(Editor);
    else
        x = std::clamp<int64_t>(
            x, 0, std::max<int64_t>(0, int64_t(Editor->FMaxScrollX) - Editor->FMarginX - c.C_SpaceCharWidth));
    Editor->FCurrentScrollX = RoundUpToCell(Editor, x);
    CalcMarginXA(Editor);
    const int32_t d = OldScrollX - Editor->FCurrentScrollX;
    if (d != 0) ApplyScrollX(Editor, d);
}

namespace {

// Clamps and rounds a vertical offset as both vertical setters do.
int64_t ClampScrollY(TCustomEditor* Editor, int64_t NewScrollY) {
    // The upper limit is one line past the extent's rows: 101 rows of height 20 allow 2040. The
    // free vertical cursor has no such limit; the extent and bar are refreshed instead, still from
    // the old FCurrentScrollY, as the caller stores the result afterwards.
    const TCommonData& c = *Editor->FCommon;
    int64_t y = std::max<int64_t>(0, NewScrollY);
    if (c.C_CursorOption.Contains(coFreeCursor_Vert))
        SetVScroll(Editor);
    else
        y = std::min<int64_t>(y,
                              std::max<int64_t>(0, Editor->FMaxScrollY - Editor->FMarginY + c.C_LineHeight));
    // The cap keeps the rounding, which adds up to a line height, from overflowing.
    return RoundUpToLine(Editor, std::min<int64_t>(y, INT64_MAX / 4));
}

// The first visible line walked to (from the walker pane's first visible row) and the last one.
void WalkToFirstVisible(TCustomEditor* Editor, TCustomEditor* Walker) {
    // Both panes must share one FCommon, since the walk runs on Walker and its result is read
    // through Editor. The first line is copied before CalcVisibleLastInfo, which may walk again
    // and uses FVisibleFirstLine as its lower bound. Without text just the line number is set.
    TCommonData& c = *Editor->FCommon;
    const int64_t line = c.C_LineHeight > 0 ? Editor->FCurrentScrollY / c.C_LineHeight : 0;
    if (!c.C_Lines || c.C_Lines->Count() == 0) {
        Editor->FVisibleFirstLine = line;
        return;
    }
    // The block under the new top is read once for both walks, and stays loaded for the paint
    // that follows.
    TBlockHold hold(Editor);
    CalcTempInfoFromLine(Walker, line);
    SetVisibleFirstInfo(Editor);
    CalcVisibleLastInfo(Editor);
    if (!Editor->FPainting) hold.KeepInUse(Editor->FVisibleFirstMassIndex, Editor->FVisibleLastMassIndex);
}

} // namespace

// Outside quick wrap, returns the lines moved as old minus new: three lines down gives -3, and no
// movement gives 0.
int64_t SetScrollY(TCustomEditor* Editor, int64_t NewScrollY, int64_t OldScrollY) {
    TCommonData& c = *Editor->FCommon;
    // An unchanged offset ends here unless one of the change flags is set, since a new size or
    // last line can alter the clamped result. With none set, a call made while a scroll is running
    // ends here too, which stops recursion from the callbacks below.
    if (Editor->FDidSetVisibleFirstInfo && !Editor->FSizeChanged && !c.C_LastLineChanged &&
        !c.C_MovedCurrent && !c.C_DoScrollUp && (NewScrollY == OldScrollY || Editor->FVScrolling))
        return 0;
    if (c.C_AbsoluteWorking) return 0;
    if (c.C_DoQuickWordWrap) {
        const int64_t first = Editor->FFirstQuickWordWrapReturnCharY;
        const int32_t v = Editor->FVisibleFirstQuickWordWrapLine;
        const int64_t caretY = Editor->FCurrentY;
        const int64_t lines = QWW_SetScrollY(Editor, NewScrollY, OldScrollY);
        const bool moved = first != Editor->FFirstQuickWordWrapReturnCharY || v != Editor->FVisibleFirstQuickWordWrapLine;
        if (moved && CaretKeepsScreenPlace(c)) {
            // The caret keeps its row on the screen and goes to the character under its x there.
            QWW_MoveCaretToXY(Editor, Editor->FFixedPosX, int32_t(std::clamp<int64_t>(caretY, INT32_MIN / 2, INT32_MAX / 2)));
            MoveCursor(Editor);
            CaretShow(Editor);
        }
        return lines;
    }
    if (Editor->FMaxScrollY == 0) CalcMaxScrollY(Editor);
    // Taken before FCurrentY moves with the text. With line height 20, a caret at y 100 and a
    // scroll three lines down, FCurrentY becomes 40; a caret that keeps its screen place is then
    // set to the character found at y 100.
    const int64_t caretY = Editor->FCurrentY;
    Editor->FCurrentScrollY = ClampScrollY(Editor, NewScrollY);
    CalcMarginYA(Editor);
    Editor->FHorzScrolled = false;
    const int64_t d = OldScrollY - Editor->FCurrentScrollY;
    const int64_t lines = c.C_LineHeight > 0 ? d / c.C_LineHeight : 0;
    if (d == 0) return 0;
    FlagScope scrolling(Editor->FVScrolling);
    SetVScrollPos(Editor);
    Editor->ScrollA(Editor->FVScrollRect, 0, d);
    if (!Editor->FFollowing) Editor->FCurrentY += d;
    // An unfocused following pane records just its first line number and skips the walk, the
    // horizontal bar and the notifications.
    if (Editor->FFollowing && !Focused(Editor)) {
        Editor->FVisibleFirstLine = c.C_LineHeight > 0 ? Editor->FCurrentScrollY / c.C_LineHeight : 0;
    } else {
        WalkToFirstVisible(Editor, Editor);
        if (!Editor->FSizeChanged) SetHScrollBar(Editor);
        Editor->VScrolled();
        if (c.C_UseAccentRange) c.C_DoCalcAccentRangeInfo = true;
        if (c.C_CanVertScrollWith && Focused(Editor)) Editor->VertScrollWithOther(lines);
    }
    PlaceCaretAfterScroll(Editor);
    if (CaretKeepsScreenPlace(c)) {
        // The caret keeps its place on the screen and moves through the text.
        CalcCaretPosFromXY(Editor, Editor->FFixedPosX, caretY, true);
        MoveCursor(Editor);
        CaretShow(Editor);
    }
    return lines;
}

// Unlike SetScrollY it sets no running flag and does not re-place the caret. The walk runs even
// when the offset did not change, so the visible-line record is renewed. AEditorType 1 .. 4 picks
// the pane whose record the walk starts from; another value or an empty slot means this pane.
int64_t SetScrollYA(TCustomEditor* Editor, uint8_t AEditorType, int64_t NewScrollY, int64_t OldScrollY) {
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    if (c.C_AbsoluteWorking) return 0;
    CalcMaxScrollY(Editor);
    Editor->FCurrentScrollY = ClampScrollY(Editor, NewScrollY);
    CalcMarginYA(Editor);
    const int64_t d = OldScrollY - Editor->FCurrentScrollY;
    if (d != 0) {
        SetVScrollPos(Editor);
        Editor->ScrollA(Editor->FVScrollRect, 0, d);
        Editor->FCurrentY += d;
    }
    TCustomEditor* walker = Editor;
    if (auto* box = qobject_cast<TEditors*>(Editor->FParentEditor);
        box && AEditorType >= 1 && AEditorType <= 4 && box->FEditor[AEditorType])
        walker = box->FEditor[AEditorType];
    c.C_CalcFlag = 3;
    WalkToFirstVisible(Editor, walker);
    return c.C_LineHeight > 0 ? d / c.C_LineHeight : 0;
}

namespace {

// The bar's end-of-scroll bookkeeping: a bar with nothing to scroll is disabled or hidden by its mode.
void EndScroll(TCustomEditor* Editor, bool Horizontal) {
    TCommonData& c = *Editor->FCommon;
    c.C_KeyDowned = false;
    // The widened extent still counts as nothing to scroll when the margin exceeds the excess: 808
    // less margin 40 is 768, below a client width of 800. The offset must also be under one cell
    // or line.
    const bool nothing = Horizontal ? Editor->FCurrentScrollX < c.C_SpaceCharWidth &&
                                          Editor->FMaxScrollX - Editor->FMarginX < Editor->FClientWidth
                                    : Editor->FCurrentScrollY < c.C_LineHeight &&
                                          Editor->FMaxScrollY - Editor->FMarginY < Editor->FClientHeight;
    QScrollBar* bar = Horizontal ? Editor->FHScrollBar : Editor->FVScrollBar;
    bool& enabled = Horizontal ? Editor->FHScrollBarEnabled : Editor->FVScrollBarEnabled;
    bool& showing = Horizontal ? Editor->FHScrollBarShowing : Editor->FVScrollBarShowing;
    const TUseScrollBar mode = Horizontal ? Editor->FUseHScrollBar : Editor->FUseVScrollBar;
    if (nothing) {
        if (mode == usShowUnenable)
            EnableBar(bar, enabled, false);
        else if (mode == usHideUnenable)
            showing = false;
    } else if (!enabled) {
        EnableBar(bar, enabled, true);
    }
    Editor->UpdateScrollBarVisibility();
}

} // namespace

void WMHScroll(TCustomEditor* Editor, TScrollCode Code, int32_t Pos) {
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    Editor->SetScrollEditor();
    const int32_t old = Editor->FCurrentScrollX;
    const int32_t page = AdjustPosX(Editor, Editor->FClientWidth - Editor->FMarginX);
    const int32_t step = c.C_SpaceCharWidth * Editor->FScrollCharNum;
    int64_t x = old;
    switch (Code) {
    case SB_LINELEFT:
        x = old - step;
        break;
    case SB_LINERIGHT:
        x = old + step;
        break;
    case SB_PAGELEFT:
        x = old - page;
        break;
    case SB_PAGERIGHT:
        x = old + page;
        break;
    case SB_LEFT:
        x = 0;
        break;
    case SB_RIGHT:
        // The far right of the bar brings the caret to its line end, which scrolls as far as needed.
        MoveLineEnd(Editor);
        return;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        x = Pos;
        break;
    case SB_ENDSCROLL:
        EndScroll(Editor, true);
        return;
    }
    const bool page_ = Code == SB_PAGELEFT || Code == SB_PAGERIGHT;
    if (page_) Editor->FPageScrolling = true;
    SetScrollX(Editor, int32_t(std::clamp<int64_t>(x, INT32_MIN / 2, INT32_MAX / 2)), old);
    Editor->FPageScrolling = false;
    // Repeated because SetScrollX returns early when the rounded offset equals the old one. A
    // thumb dragged from 16 to 13 with cell 8 rounds up to 16 again, and this call puts the thumb
    // back there.
    SetHScrollPos(Editor);
    if (Code == SB_THUMBPOSITION || Code == SB_THUMBTRACK) Editor->UpdateEditors();
}

namespace {

// The vertical scroll of Code (Pos for the thumb codes); the caller says whether the caret keeps its
// place on the screen (a scroll-bar request) by the flag it sets.
void VScrollBy(TCustomEditor* Editor, TScrollCode Code, int32_t Pos) {
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    Editor->SetScrollEditor();
    const int64_t old = Editor->FCurrentScrollY;
    const int64_t step = int64_t(c.C_LineHeight) * Editor->FScrollLineNum;
    // Taking off a line and a pixel before rounding down makes successive pages overlap: client
    // 620, margin 20 and line height 20 give 560, which is 28 of the 30 rows.
    const int64_t page = AdjustPosY(Editor, Editor->FClientHeight - Editor->FMarginY - c.C_LineHeight - 1);
    int64_t y = old;
    switch (Code) {
    case SB_LINEUP:
        y = old - step;
        break;
    case SB_LINEDOWN:
        y = old + step;
        break;
    case SB_PAGEUP:
        y = old - page;
        break;
    case SB_PAGEDOWN:
        y = old + page;
        break;
    case SB_TOP:
        y = 0;
        break;
    case SB_BOTTOM:
        y = (c.C_LastLine - 1) * c.C_LineHeight + Editor->FMarginY -
            (Editor->FClientHeight - Editor->FMarginY) / 2;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        y = Editor->FMaxScrollY < 32768 ? Pos : int64_t(Pos * GetScrollY_Ratio(Editor));
        break;
    case SB_ENDSCROLL:
        EndScroll(Editor, false);
        Editor->FTimerActive = taNone;
        Editor->FIncreaseScroll = false;
        return;
    }
    int64_t oldCopy = old;
    // A refused move sends the old offset on to SetScrollY. CanVScroll is handed a copy, so old
    // stays the value from which the distance is measured.
    if (!Editor->CanVScroll(y, oldCopy)) y = old;
    if (Code == SB_PAGEUP || Code == SB_PAGEDOWN) Editor->FPageScrolling = true;
    const int64_t caretIndex = c.C_CurCharIndex;
    SetScrollY(Editor, y, old);
    Editor->FPageScrolling = false;
    // Under quick wrap the far end of the bar also brings the caret onto the document's last row.
    if (c.C_DoQuickWordWrap && Code == SB_BOTTOM) MoveBottom(Editor);
    SetVScrollPos(Editor);
    if (Code == SB_THUMBPOSITION || Code == SB_THUMBTRACK) Editor->UpdateEditors();
    // A changed index means the caret went to another character during the scroll, so its position
    // is worked out again from that character.
    if (c.C_CurCharIndex != caretIndex) CalcCaretPosFromChar(Editor, false);
}

} // namespace

void WMVScroll(TCustomEditor* Editor, TScrollCode Code, int32_t Pos) {
    // Held for the whole request, because CaretKeepsScreenPlace reads it deep inside SetScrollY.
    FlagScope clicking(Editor->FCommon->C_VertScrollBarClicking);
    VScrollBy(Editor, Code, Pos);
}

// Sets no flag of its own, so the caret stays with its character unless a flag read by
// CaretKeepsScreenPlace is already set. Pos is passed as 0, which makes the thumb codes mean the
// top of the document.
void VScrollKeepingCaret(TCustomEditor* Editor, TScrollCode Code) {
    VScrollBy(Editor, Code, 0);
}

void CalcDrawRect(TCustomEditor* Editor) {
    TCustomEditor& e = *Editor;
    const int32_t w = e.FClientWidth, h = e.FClientHeight;
    auto rect = [](int32_t l, int32_t t, int32_t r, int32_t b) {
        // A QRect built from two points includes both, so the exclusive right and bottom edges are
        // lowered by one: 0 .. 40 covers pixels 0 to 39, and equal edges give an empty rectangle.
        return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
    };
    e.FCornerRect = rect(0, 0, e.FScaleX, e.FScaleY);
    e.FHScaleRect = rect(e.FScaleX, 0, w, e.FScaleY);
    e.FHScaleRect_Ruler = rect(e.FScaleX, 0, w, e.FScaleY_Ruler);
    e.FHScaleRect_CSV_Header = rect(e.FScaleX, e.FScaleY_Ruler, w, e.FScaleY);
    e.FVScaleRect = rect(0, e.FScaleY, e.FScaleX, h);
    // The horizontal scroll area starts at the top edge, so the ruler strip moves with the
    // columns; the vertical one starts at the left edge, so the left strip moves with the lines.
    e.FHScrollRect = rect(e.FMarginX, 0, w, h);
    e.FHScrollRectA = rect(e.FScaleX, 0, w, h);
    e.FVScrollRect = rect(0, e.FMarginY, w, h);
    e.FVScrollRectA = rect(0, e.FScaleY, w, h);
    e.FFullEditRect = rect(e.FScaleX, e.FScaleY, w, h);
    e.FEditRect = rect(e.FMarginX, e.FMarginY, w, h);
}

// Has to run right after the walk whose result it copies. An index outside the list leaves the old
// record and its flag as they were; a successful copy lets SetScrollY take its early return.
void SetVisibleFirstInfo(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return;
    TCustomEditor& e = *Editor;
    e.FVisibleFirstMassIndex = c.C_TempMassIndex;
    e.FVisibleFirstMassTopLine = c.C_TempMassTopLine;
    e.FVisibleFirstMassTopReturnCharY = c.C_TempMassTopReturnCharY;
    e.FVisibleFirstMassTopCharIndex = c.C_TempMassTopCharIndex;
    e.FVisibleFirstMassLine = c.C_TempMassLine;
    e.FVisibleFirstMassReturnCharY = c.C_TempMassReturnCharY;
    e.FVisibleFirstMassCharIndex = c.C_TempMassCharIndex;
    e.FVisibleFirstLineTopMassLine = c.C_TempLineTopMassLine;
    e.FVisibleFirstLineTopMassCharIndex = c.C_TempLineTopMassCharIndex;
    e.FVisibleFirstLine = c.C_TempMassTopLine + c.C_TempMassLine;
    e.FVisibleFirstReturnCharY = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
    e.FVisibleFirstCharIndex = c.C_TempLineTopCharIndex;
    e.FDidSetVisibleFirstInfo = true;
    e.FVisibleFirstStale = false;
}

void CalcVisibleLastInfo(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    TCustomEditor& e = *Editor;
    const int32_t h = std::max<int32_t>(1, c.C_LineHeight);
    // Rounds up so that a partly visible row counts: 610 pixels at line height 20 give 31.
    e.FVisibleLineCount = std::max(1, (e.FClientHeight - e.FMarginY + h - 1) / h);
    // The display line one row below the bottom of the client area.
    e.FVisibleLastLine =
        std::max(e.FVisibleFirstLine, (int64_t(e.FClientHeight) + h + 1 - e.FMarginYA) / h);
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    // Where the line after it starts: beyond the document, its end.
    const int64_t next = e.FVisibleLastLine + 1;
    // Both outcomes store an exclusive end for the characters: one past the document's last, or
    // the start of line next.
    if (next > c.C_LastLine) {
        e.FVisibleLastMassIndex = c.C_Lines->Count() - 1;
        e.FVisibleLastCharIndex = c.C_LastCharIndex + 1;
        e.FVisibleLastReturnCharY = c.C_LastReturnCharY + 1;
        return;
    }
    c.C_CalcFlag = 3;
    CalcTempInfoFromLine(Editor, next);
    e.FVisibleLastMassIndex = c.C_TempMassIndex;
    e.FVisibleLastCharIndex = c.C_TempLineTopCharIndex;
    e.FVisibleLastReturnCharY = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
}
