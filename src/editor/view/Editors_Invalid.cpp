/*
 * Turns ranges of display lines into pixel rectangles and adds them to the pane's invalid area.
 * PartialInvalidate (text) and VScaleInvalidate (ruler) take the same path: order the two lines,
 * drop a range out of view, clip it to the window, then add the rectangle unless it is empty. With
 * quick word wrap on, both hand over to their QWW_ counterparts. DoInvalidate sets
 * C_LastLineChanged and C_LastReturnChanged, which the visibility test, the ruler code and
 * InvalidA read, so the flags must be current before an area is marked.
 */
#include "Editors_Invalid.h"

#include "Editors.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_QuickWrap.h"

#include <QRect>
#include <algorithm>

namespace {

// Half the int32_t range leaves room for later steps such as bottom - 1 without overflow.
int32_t ClampToInt(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
}

// False when the range lies after the visible lines, or before them while the line count is unchanged.
bool RangeVisible(const TCustomEditor* Editor, int64_t Line1, int64_t Line2) {
    const TCommonData& c = *Editor->FCommon;
    if (Line1 > Editor->FVisibleLastLine) return false;
    if (Line2 < Editor->FVisibleFirstLine && !(c.C_LastLineChanged && !Editor->FVScaleOnlyScrolling))
        return false;
    return true;
}

// Top and bottom pixel of the visible part of a line range.
void RangeTopBottom(TCustomEditor* Editor, int64_t Line1, int64_t Line2, int32_t& Top, int32_t& Bottom) {
    const TCommonData& c = *Editor->FCommon;
    Top = ClampToInt(GetPosY(Editor, std::max(Line1, Editor->FVisibleFirstLine)));
    const int64_t bottom = GetPosY(Editor, std::min(Line2, Editor->FVisibleLastLine)) + c.C_LineHeight;
    Bottom = ClampToInt(std::min<int64_t>(bottom, Editor->FClientHeight));
}

// The -1 has to become the end marker before the swap: (5, -1) gives 5 .. INVALID_TO_END, while
// swapping first would give -1 .. 5.
void Order(int64_t& Line1, int64_t& Line2) {
    if (Line2 == -1) Line2 = INVALID_TO_END;
    if (Line1 > Line2) std::swap(Line1, Line2);
}

} // namespace

void PartialInvalidate(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) {
    if (!Editor || !Editor->FCommon) return;
    if (Editor->FCommon->C_DoQuickWordWrap) return QWW_PartialInvalidateLines(Editor, X1, X2, Line1, Line2);
    // 2^30 - 1 leaves room to add FMarginXA below without overflow. It is set before the swap,
    // which would otherwise take -1 for the left edge.
    if (X2 == -1) X2 = 1073741823;
    Order(Line1, Line2);
    if (X1 > X2) std::swap(X1, X2);
    if (!RangeVisible(Editor, Line1, Line2)) return;
    // Text scrolled left under the ruler must not mark the ruler: with FMarginXA -60, FMarginX 40
    // and X1 20 the left edge is 40, not -40. A negative X1 takes in the ruler as well.
    const int32_t left = X1 < 0 ? 0 : std::max(X1 + Editor->FMarginXA, Editor->FMarginX);
    const int32_t right =
        X2 < 0 ? Editor->FClientWidth : std::min(X2 + Editor->FMarginXA, Editor->FClientWidth);
    int32_t top = 0, bottom = 0;
    RangeTopBottom(Editor, Line1, Line2, top, bottom);
    // A QRect made from two points includes both corners, hence the - 1 on the exclusive right and
    // bottom.
    const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (left < right && top < bottom) Editor->InvalidateAddRect(r, true);
}

void VScaleInvalidate(TCustomEditor* Editor, int64_t Line1, int64_t Line2) {
    if (!Editor || !Editor->FCommon) return;
    if (Editor->FCommon->C_DoQuickWordWrap) return QWW_VScaleInvalidateLines(Editor, Line1, Line2);
    TCommonData& c = *Editor->FCommon;
    Order(Line1, Line2);
    if (!RangeVisible(Editor, Line1, Line2) || !Editor->FShowVScale) return;
    const auto& w = c.C_WindowOption;
    // An edit that changes neither the line count nor anything else tested here leaves the ruler
    // as it is, so the usual keystroke ends at this point.
    if (!Editor->FVScaleOnlyScrolling && c.C_LineMarkCount == 0 && !c.C_SelectDropping &&
        !w.Contains(woEditVScaleChange) && !c.C_ShowWordWrapOnlyReturn && !c.C_LastLineChanged &&
        !(w.Contains(woVScaleShowEndFigure) && !w.Contains(woOnlyReturnLineNum) && !w.Contains(woPageVScale)))
        return;
    const bool counts = c.C_LastLineChanged || c.C_LastReturnChanged;
    if (counts || c.C_ShowWordWrapOnlyReturn) CaretShow(Editor);
    // Changed counts can alter the figures below the range too, so it is widened to the end;
    // RangeTopBottom cuts it back to the last visible line.
    if (Editor->FVScaleOnlyScrolling && counts) Line2 = INVALID_TO_END;
    Editor->FDoDrawVScale = true;
    int32_t top = 0, bottom = 0;
    RangeTopBottom(Editor, Line1, Line2, top, bottom);
    if (Editor->FMarginX > 0 && top < bottom)
        Editor->InvalidateAddRect(QRect(QPoint(0, top), QPoint(Editor->FMarginX - 1, bottom - 1)), true);
}

void VScaleVisibleFirstLine_Invalidate(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon) return;
    const TCommonData& c = *Editor->FCommon;
    if (!Editor->FShowVScale || !Editor->FVScrolling || !c.C_WindowOption.Contains(woVScaleShowEndFigure))
        return;
    const int32_t top = ClampToInt(GetPosY(Editor, Editor->FVisibleFirstLine));
    // The bottom is that of the line after the first visible one, so the strip is two rows high.
    const int32_t bottom = ClampToInt(GetPosY(Editor, Editor->FVisibleFirstLine + 1) + c.C_LineHeight);
    if (Editor->FMarginX > 0 && top < bottom)
        Editor->InvalidateAddRect(QRect(QPoint(0, top), QPoint(Editor->FMarginX - 1, bottom - 1)), false);
}

void DoInvalidate(TCustomEditor* Editor, int64_t StartCharY, int64_t StopCharY, int64_t ALastLine,
                  int64_t AReturnCharY, int64_t AReturnLine) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    c.C_LastLineChanged = ALastLine != c.C_LastLine;
    c.C_LastReturnChanged = AReturnLine != 0;
    // C_LastLine is already the new value and ALastLine the old one: 100 before and 103 now passes
    // 3, and removed lines pass a negative number.
    Editor->ModifyVisibleFirstInfo(StartCharY, c.C_LastLine - ALastLine, AReturnCharY, AReturnLine);
    if (!c.C_LastLineChanged) {
        Editor->PartialInvalidate(0, -1, StartCharY, StopCharY);
        Editor->VScaleInvalidate(StartCharY, StopCharY);
    } else {
        const int64_t from = std::min(ALastLine, StartCharY);
        Editor->PartialInvalidate(0, -1, from, -1);
        Editor->VScaleInvalidate(from, -1);
    }
}

void InvalidA(TCustomEditor* Editor, int64_t CharY) {
    if (!Editor || !Editor->FCommon) return;
    const TCommonData& c = *Editor->FCommon;
    const int64_t s = Editor->InvalidStartCharY(CharY);
    const int64_t cur = c.C_CurLineTopCharY;
    if (c.C_LastLineChanged) {
        Editor->VScaleInvalidate(cur, INVALID_TO_END);
        Editor->PartialInvalidate(0, -1, s, INVALID_TO_END);
        return;
    }
    // Last row of the caret's wrapped logical line: top row 20 with 3 rows gives 22. The text area
    // is extended below it by C_KeyPaintLineNum rows.
    const int64_t lineEnd = cur + c.C_CurLineCount - 1;
    Editor->VScaleInvalidate(cur, c.C_LastReturnChanged ? INVALID_TO_END : lineEnd);
    Editor->PartialInvalidate(0, -1, s, lineEnd + c.C_KeyPaintLineNum);
}
