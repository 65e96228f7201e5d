/*
 * Scrolls the view while a mouse drag is held past an edge of the text, and marks for repainting
 * what the moving selection changes. SetScrollTimer puts the caret at the pointer and starts or
 * stops a timer; its ticks pass through WMTimer to TimerScroll, which moves caret and view one
 * step and ends in DrawMovingSelect. That method invalidates the difference between the recorded
 * selection stop and the caret before it stores the caret as the new stop, so this order must
 * stay. FTimerActive names the one direction in force, and FOldMousePoint keeps the pointer's
 * position for the ticks between mouse moves.
 */
#include "Editors_AutoScroll.h"

#include <QTimer>
#include <algorithm>

#include "Editors.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_HorzPos.h"
#include "Editors_Invalid.h"
#include "Editors_Keys.h"
#include "Editors_QuickWrap.h"
#include "Editors_Scroll.h"
#include "Editors_Select.h"

namespace {

// For these three press ranges SetScrollTimer holds y fixed and leaves the vertical timer alone,
// so such a drag scrolls sideways only.
bool IsRulerPress(const TCommonData& c) {
    return c.C_MouseDownRange == mdHScale || c.C_MouseDownRange == mdHScale_Ruler ||
           c.C_MouseDownRange == mdHScale_CSV_Header;
}

// The client x of the text's first column on the caret's row.
int32_t TextLeft(const TCustomEditor* Editor) {
    return Editor->FMarginX;
}

// The y just below the whole lines that fit under the top margin.
int32_t WholeLinesBottom(const TCustomEditor* Editor) {
    return Editor->FMarginY + AdjustPosY(Editor, Editor->FClientHeight - Editor->FMarginY);
}

// The client x of the left and right border of the CSV field under x (from the text's column 0);
// false when no field lies there.
bool FieldUnder(const TCommonData& c, int32_t X, int32_t& Left, int32_t& Right) {
    for (const TCSV_FieldInfo& f : c.C_CSV_FieldInfoes) {
        const int32_t l = f.FieldPos - f.FieldWidth;
        // FieldPos is the right border and belongs to the next field: with FieldPos 100 and
        // FieldWidth 40 the field takes x from 60 to 99.
        if (X >= l && X < f.FieldPos) {
            Left = l;
            Right = f.FieldPos;
            return true;
        }
    }
    return false;
}

// On a false result Left and Right keep their old values, so callers choose their own fallback for
// an index such as -1.
bool FieldBorders(const TCommonData& c, int32_t Index, int32_t& Left, int32_t& Right) {
    if (Index < 0 || Index >= int32_t(c.C_CSV_FieldInfoes.size())) return false;
    const TCSV_FieldInfo& f = c.C_CSV_FieldInfoes[size_t(Index)];
    Left = f.FieldPos - f.FieldWidth;
    Right = f.FieldPos;
    return true;
}

// Marks X1..X2 of the visible parts of lines LineA..LineB; the band is already ordered and widened.
void InvalidBand(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t LineA, int64_t LineB) {
    for (const TDrawLines& r : Editor->GetDrawLines(LineA, LineB)) {
        // GetDrawLinesA reports a range wholly outside the view as -1, -1.
        if (r.Line1 < 0) continue;
        Editor->PartialInvalidate(X1, X2, r.Line1, r.Line2);
    }
}

} // namespace

// Finds the timer by its object name among the editor's direct children and creates it on first
// use, so an editor has at most one per id. The editor is the parent and deletes it.
QTimer* ScrollTimer(TCustomEditor* Editor, int32_t TimerID) {
    const QString name = QStringLiteral("ScrollTimer%1").arg(TimerID);
    if (auto* t = Editor->findChild<QTimer*>(name, Qt::FindDirectChildrenOnly)) return t;
    auto* t = new QTimer(Editor);
    t->setObjectName(name);
    QObject::connect(t, &QTimer::timeout, Editor, [Editor, TimerID] { WMTimer(Editor, TimerID); });
    return t;
}

// Evaluates the timers from the recorded mouse-press position instead of a current pointer
// position.
void SetScrollTimer(TCustomEditor* Editor) {
    SetScrollTimer(Editor, QPoint(int32_t(Editor->FPreMouseDownedX), int32_t(Editor->FPreMouseDownedY)));
}

namespace {
// Whether rows lie above the view: under quick wrap also the rows of the first logical line above
// its top.
bool ViewBelowTop(const TCustomEditor* Editor) {
    if (Editor->FCommon->C_DoQuickWordWrap)
        return Editor->FFirstQuickWordWrapReturnCharY > 0 || Editor->FVisibleFirstQuickWordWrapLine > 0;
    return Editor->FCurrentScrollY > 0;
}
} // namespace

void SetScrollTimer(TCustomEditor* Editor, QPoint Pos) {
    TCommonData& c = *Editor->FCommon;
    int32_t x = Pos.x();
    int32_t y = Pos.y();
    if (IsRulerPress(c))
        y = int32_t(Editor->FTempCurrentY);
    else if (c.C_MouseDownRange == mdVScale)
        x = Editor->FTempCurrentX;
    const int32_t left = TextLeft(Editor);
    const int32_t right = Editor->FClientWidth - c.C_SpaceCharWidth;
    const int32_t top = Editor->FMarginY;
    const int32_t bottom = Editor->FClientHeight - c.C_LineHeight - 1;
    // The caret follows the pointer, held inside the text area.
    if (IsRulerPress(c)) {
        // The upper bound is raised to left when the client area is narrower than the margin,
        // because std::clamp needs its low bound not to exceed its high one.
        CalcCharPos(Editor, std::clamp(x, left, std::max(left, right)), true, false, Editor->FCurrentY);
        CalcCaretPosFromChar(Editor, true);
    } else if (c.C_MouseDownRange == mdVScale) {
        const int32_t yy = std::clamp(y, top, std::max(top, bottom));
        SetCurCharXYB(Editor, Editor->FFixedPosX, yy, false);
        Editor->FTempCurrentX = Editor->FFixedPosX;
    } else {
        CalcCaretPosFromXY(Editor, x, y, true);
    }
    // An unchanged x leaves a running timer as it is, so a pointer resting outside the edge goes
    // on scrolling at the same pace. A vertical-scale drag is left out because its x was replaced
    // above.
    if (c.C_MouseDownRange != mdVScale && x != Editor->FOldMousePoint.x()) {
        // Scrolling left needs something hidden on the left, scrolling right needs text beyond the
        // client's right edge; otherwise a horizontal timer still running is stopped.
        if ((Editor->FCurrentScrollX > 0 && x < left) ||
            (Editor->FCurrentScrollX + Editor->FClientWidth < Editor->FMaxScrollX - Editor->FMarginX &&
             x >= right))
            SetScrollTimerA(Editor, kHorzScrollTimer, x, c.C_SpaceCharWidth, left, Editor->FClientWidth,
                            c.C_HScrollSpeed);
        else
            StopTimer(Editor, kHorzScrollTimer);
    }
    if (!IsRulerPress(c) && y != Editor->FOldMousePoint.y()) {
        // Upwards the view must have rows above it. Downwards no end is tested here, since
        // TimerScroll checks for the last line on each tick.
        if ((ViewBelowTop(Editor) && y < top) || y >= WholeLinesBottom(Editor))
            SetScrollTimerA(Editor, kVertScrollTimer, y, c.C_LineHeight, top, Editor->FClientHeight,
                            c.C_VScrollSpeed);
        else
            StopTimer(Editor, kVertScrollTimer);
    }
    // Stored last, because the comparisons above need the previous point. TimerScroll reads the x
    // from here to place the caret after a vertical step.
    Editor->FOldMousePoint = QPoint(x, y);
}

// Starts the timer when P lies before N or past the last whole step of size S that fits between N
// and F, and stops it otherwise. The distance d sets the pace, and FIncreaseScroll the direction.
void SetScrollTimerA(TCustomEditor* Editor, int32_t TimerID, int32_t P, int32_t S, int32_t N, int32_t F,
                     int32_t Base) {
    int32_t d = 0;
    if (P <= N) {
        d = N - P;
        Editor->FIncreaseScroll = false;
    } else if (S > 0) {
        // With N 10, F 215 and S 8, 25 whole steps fit and e is 210; P 214 then gives d 4, while P
        // 210 gives 0 and stops the timer.
        const int32_t e = N + (F - N) / S * S;
        if (P >= e) {
            d = P - e;
            Editor->FIncreaseScroll = true;
        }
    }
    if (d <= 0) {
        StopTimer(Editor, TimerID);
        return;
    }
    // Each pixel of distance takes 15 ms off the base: Base 100 and d 4 give 40 ms, and from d 7
    // on the interval is 0, which fires whenever the event loop has nothing else to process.
    const int64_t interval = std::max<int64_t>(0, int64_t(Base) - 15 * int64_t(d));
    // This replaces the other direction if it was active; WMTimer then ignores ticks of that other
    // timer.
    Editor->FTimerActive = TimerID == kHorzScrollTimer ? taHorz : taVert;
    QTimer* t = ScrollTimer(Editor, TimerID);
    t->start(int(interval));
}

// Does nothing unless the given direction is the active one, so SetScrollTimer can call it for one
// axis without ending a scroll along the other.
void StopTimer(TCustomEditor* Editor, int32_t TimerID) {
    const TTimerActive kind = TimerID == kHorzScrollTimer ? taHorz : taVert;
    if (Editor->FTimerActive != kind) return;
    ScrollTimer(Editor, TimerID)->stop();
    Editor->FTimerActive = taNone;
    ResetScrolled(Editor);
}

// Ends the drag's scrolling: gives up the mouse grab if this editor holds it, then stops whichever
// direction is active.
void TimerStop(TCustomEditor* Editor) {
    if (QWidget::mouseGrabber() == Editor) Editor->releaseMouse();
    if (Editor->FTimerActive == taHorz)
        StopTimer(Editor, kHorzScrollTimer);
    else if (Editor->FTimerActive == taVert)
        StopTimer(Editor, kVertScrollTimer);
}

void WMTimer(TCustomEditor* Editor, int32_t TimerID) {
    const TTimerActive kind = TimerID == kHorzScrollTimer   ? taHorz
                              : TimerID == kVertScrollTimer ? taVert
                                                            : taNone;
    // A tick whose direction is no longer active, or that arrives while the editor has no document
    // lines, must not reach TimerScroll, which uses FCommon unchecked.
    if (kind == taNone || Editor->FTimerActive != kind || !Editor->FCommon || !Editor->FCommon->C_Lines)
        return;
    TimerScroll(Editor);
}

// Performs one scroll step. Horizontally the caret moves by one character and the view follows;
// vertically the view moves by one line and the caret is put on the edge row.
void TimerScroll(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    // Stays false until this tick has settled caret and selection; nothingMore and every exit of
    // DrawMovingSelect set it to true again.
    Editor->FDidDrawMovingSelect = false;
    Editor->ShowSystemCaret(false);
    // Ends a tick that cannot go further. It leaves the timer running, so the next tick tests the
    // limits again.
    auto nothingMore = [&] {
        ShowCaretA(Editor);
        Editor->FDidDrawMovingSelect = true;
    };
    const int32_t w = std::max<int32_t>(1, c.C_SpaceCharWidth);
    if (Editor->FTimerActive == taHorz) {
        if (Editor->FIncreaseScroll) {
            if (Editor->FCurrentX - Editor->FMarginXA > c.C_LineEndPosMax) return nothingMore();
            Editor->FPreCurrentX = Editor->FCurrentX;
            SetCurCharX(Editor, c.C_CurCharX + 1);
            CalcCaretPosFromChar(Editor, false);
            // The caret's pixel movement is turned into a count of columns, each one space wide: 3
            // columns at width 8 scroll by 24 pixels.
            const int32_t cols = ModifyScrollX(Editor, std::abs(Editor->FPreCurrentX - Editor->FCurrentX));
            SetScrollX(Editor, Editor->FCurrentScrollX + cols * w, Editor->FCurrentScrollX);
        } else {
            if (c.C_CurCharX <= 0) return nothingMore();
            Editor->FPreCurrentX = Editor->FCurrentX;
            SetCurCharX(Editor, c.C_CurCharX - 1);
            CalcCaretPosFromChar(Editor, false);
            const int32_t cols = ModifyScrollX(Editor, std::abs(Editor->FPreCurrentX - Editor->FCurrentX));
            // Held at 0, since near the left end the step can be larger than the offset that
            // remains.
            SetScrollX(Editor, std::max(0, Editor->FCurrentScrollX - cols * w), Editor->FCurrentScrollX);
        }
        // The scroll offset has just changed, so the caret's position is worked out again from its
        // character.
        CalcCaretPosFromChar(Editor, false);
    } else if (Editor->FTimerActive == taVert) {
        const bool selected = c.C_SelectType != stNone;
        int64_t y = 0;
        if (Editor->FIncreaseScroll) {
            if (selected && c.C_CurCharY > c.C_LastLine) return nothingMore();
            if (!selected && (c.C_ShowOption.Contains(soLineSelect) || c.C_CanMoveCursorSelected) &&
                (c.C_DoQuickWordWrap ? QWW_CurIsLastLine(Editor) : c.C_CurCharY >= c.C_LastLine))
                return nothingMore();
            WMVScroll(Editor, SB_LINEDOWN, 0);
            // The top of the last whole row: a bottom of 410 with a line height of 20 gives 390.
            y = WholeLinesBottom(Editor) - c.C_LineHeight;
        } else {
            // Under quick wrap the top is the first row of the first line.
            if (selected && (c.C_DoQuickWordWrap ? QWW_CurIsTopLine(Editor) : c.C_CurCharY <= 0))
                return nothingMore();
            WMVScroll(Editor, SB_LINEUP, 0);
            y = Editor->FMarginY;
        }
        SetCurCharXYB(Editor, Editor->FOldMousePoint.x(), y, false);
        SetCurIndex(Editor);
    } else {
        return nothingMore();
    }
    DrawMovingSelect(Editor, true);
}

// Brings the selection's stop to the caret and repaints the difference. DoDraw false skips the
// invalidation but still updates the stop.
void DrawMovingSelect(TCustomEditor* Editor, bool DoDraw) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || c.C_SelectType == stNone || (!c.C_MouseDowned && c.C_CanSelectDrop)) {
        Editor->FDidDrawMovingSelect = true;
        return;
    }
    Editor->FCurrentXA = Editor->FCurrentX - Editor->FMarginXA;
    // Under quick wrap the rows of one logical line share its line number: the row counts too.
    if (Editor->FCurrentXA == c.C_SelStopX && c.C_CurCharY == Editor->FTempCharY &&
        (!c.C_DoQuickWordWrap || c.C_QWW_CurCharY == Editor->FTempQWW_CharY)) {
        Editor->FDidDrawMovingSelect = true;
        return;
    }
    if (c.C_SelectType != stLine && c.C_SelStartCharY > c.C_LastLine + 1) {
        ShowCaretA(Editor);
        Editor->FDidDrawMovingSelect = true;
        return;
    }
    Editor->ShowSystemCaret(false);
    Editor->FTempCharY = c.C_CurCharY;
    Editor->FTempQWW_CharY = c.C_QWW_CurCharY;
    // With the caret at or past the line's end, a serial selection's stop is held at that end: a
    // caret x of 500 on a line ending at 320 becomes 320.
    if (c.C_SelectType == stSerial && c.C_CurCharY <= c.C_LastLine) {
        const int32_t end = GetLineEnd(Editor, c.C_CurCharY);
        if (c.C_CurCharX >= end)
            Editor->FCurrentXA = std::min(Editor->FCurrentXA, GetPosX(Editor, end, c.C_CurCharY, false));
    }
    if (DoDraw && !c.C_ShowOption.Contains(soLineSelect)) {
        // The invalidation must run before the stop is updated below, because it compares the old
        // C_SelStopX and C_SelStopCharY with the caret. The line cursor is erased before it and
        // drawn again after it.
        EraseLineCursor(Editor);
        if (!c.C_CanMoveCursorSelected) {
            switch (c.C_SelectType) {
            case stSerial:
            case stLine:
                InvalidSerialSelecting(Editor);
                break;
            case stBox:
                InvalidBoxSelecting(Editor);
                break;
            case stHScale:
            case stHScale_Ruler:
                InvalidRowSelecting(Editor);
                break;
            case stHScale_CSV_Header:
                InvalidCSV_HeaderSelecting(Editor);
                break;
            default:
                break;
            }
        }
        RedrawLineCursor(Editor);
    }
    Editor->FCanDrawLineCursor = DoDraw;
    ShowCaretA(Editor);
    // When the flag is set, this one call leaves the recorded stop alone and only clears the flag;
    // the next call updates the stop.
    if (Editor->FTimerScrollDowned) {
        Editor->FTimerScrollDowned = false;
    } else if (!c.C_CanMoveCursorSelected) {
        c.C_SelStopX = Editor->FCurrentXA;
        switch (c.C_SelectType) {
        case stLine:
            SetSelectStopInfo(Editor);
            break;
        case stHScale:
        case stHScale_Ruler:
            // The band's stop lies on the last line at the caret's column.
            SetSelectStopInfo_Box(Editor, true, c.C_LastLine);
            c.C_HScaleSelStopCharX = c.C_CurCharX;
            c.C_HScaleSelOverCharX = c.C_CurOverCharX;
            break;
        case stHScale_CSV_Header:
            SetCSV_HeaderSelectInfo(Editor, c.C_CSV_SelStartFieldIndex, c.C_CSV_SelStopFieldIndex);
            break;
        default:
            SetSelectStopAtCaret(Editor);
            break;
        }
        c.C_ManualSelected = true;
    }
    if (!c.C_DoQuickWordWrap) {
        TCustomEditor* focused = Editor->CurrentEditor();
        SetCurCharXY(focused, c.C_CurCharX, Editor->FTempCharY);
    }
    Editor->FCanDrawLineCursor = true;
    Editor->FDidDrawMovingSelect = true;
}

void InvalidSerialSelecting(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_DoQuickWordWrap) {
        Editor->InvalidateEditors();
        return;
    }
    // Only lines between the caret and the old stop change their selection; those between the
    // start and the nearer of the two stay as they are.
    Editor->PartialInvalidate(-1, -1, c.C_CurCharY, c.C_SelStopCharY);
}

void InvalidBoxSelecting(TCustomEditor* Editor) {
    // The quick-wrap rows are laid out on the fly; without their table every row is repainted.
    if (Editor->FCommon->C_DoQuickWordWrap)
        Editor->InvalidateEditors();
    else
        Do_InvalidBoxSelecting(Editor);
}

void Do_InvalidBoxSelecting(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    const int64_t s = c.C_SelStartCharY, o = c.C_SelStopCharY, n = c.C_CurCharY;
    // With f 1 the old stop's line, or the caret's when shrinking, is left to the neighbouring
    // call and not marked twice. When the caret stays on its line f is 0, so that the line is not
    // skipped.
    const int64_t f = n != o ? 1 : 0;
    const int32_t startX = c.C_SelStartX, oldStopX = c.C_SelStopX, caretX = Editor->FCurrentXA;
    if (n < o) {
        if (s >= o) { // growing upward
            InvalidBoxLines(Editor, o, s);
            InvalidRangeLines(Editor, startX, caretX, n, o - f);
        } else if (n >= s) { // shrinking upward
            InvalidRangeLines(Editor, startX, oldStopX, n + f, o);
            InvalidBoxLines(Editor, s, n);
        } else { // crossing the start upward
            InvalidRangeLines(Editor, startX, caretX, n, s - 1);
            InvalidStrSelecting(Editor, s);
            InvalidRangeLines(Editor, startX, oldStopX, s + 1, o);
        }
    } else if (s < o) { // growing downward
        InvalidBoxLines(Editor, s, o);
        InvalidRangeLines(Editor, startX, caretX, o + f, n);
    } else if (s >= n) { // shrinking downward
        InvalidRangeLines(Editor, startX, oldStopX, o, n - f);
        InvalidBoxLines(Editor, n, s);
    } else { // crossing the start downward
        InvalidRangeLines(Editor, startX, oldStopX, o, s - 1);
        InvalidStrSelecting(Editor, s);
        InvalidRangeLines(Editor, startX, caretX, s + 1, n);
    }
}

void InvalidRowSelecting(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    InvalidRangeLines(Editor, c.C_SelStopX, Editor->FCurrentXA, 0, c.C_LastLine);
    if (c.C_WordWrap && !c.C_DoQuickWordWrap)
        InvalidRangeLines(Editor, c.C_SelStartX, Editor->FCurrentXA, 0, c.C_LastLine);
}

void InvalidCSV_HeaderSelecting(TCustomEditor* Editor) {
    InvalidCSV_HeaderLines(Editor, 0, Editor->FCommon->C_LastLine);
}

void InvalidBoxLines(TCustomEditor* Editor, int64_t LineA, int64_t LineB) {
    InvalidRangeLines(Editor, Editor->FCommon->C_SelStopX, Editor->FCurrentXA, LineA, LineB);
}

void InvalidRangeLines(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t LineA, int64_t LineB) {
    Set_X1_X2(Editor, X1, X2);
    InvalidBand(Editor, X1, X2, LineA, LineB);
}

// Marks one line of a box between old stop and caret, widened by one C_MaxSpaceCharWidth on both
// sides: x 120 and 40 at width 8 give 32 to 128. A line past the last is skipped.
void InvalidStrSelecting(TCustomEditor* Editor, int64_t Line) {
    const TCommonData& c = *Editor->FCommon;
    if (Line > c.C_LastLine) return;
    int32_t x1 = c.C_SelStopX, x2 = Editor->FCurrentXA;
    if (x1 > x2) std::swap(x1, x2);
    InvalidBand(Editor, std::max(0, x1 - c.C_MaxSpaceCharWidth), x2 + c.C_MaxSpaceCharWidth, Line, Line);
}

// Besides marking the band, this stores its borders in C_SelStartX and C_SelStopX. The indexes may
// come in either order, and one without a field gives border 0.
void InvalidCSV_HeaderLines(TCustomEditor* Editor, int64_t LineA, int64_t LineB) {
    TCommonData& c = *Editor->FCommon;
    int32_t lo = std::min(c.C_CSV_SelStartFieldIndex, c.C_CSV_SelStopFieldIndex);
    int32_t hi = std::max(c.C_CSV_SelStartFieldIndex, c.C_CSV_SelStopFieldIndex);
    int32_t l = 0, r = 0, unused = 0;
    if (!FieldBorders(c, lo, l, unused)) l = 0;
    if (!FieldBorders(c, hi, unused, r)) r = 0;
    c.C_SelStartX = l;
    c.C_SelStopX = r;
    InvalidBand(Editor, l, r, LineA, LineB);
}

// Orders and widens the caller's two values in place. In CSV form they move out to the borders of
// the fields they lie in, or to 0 and the client width where there is none.
void Set_X1_X2(TCustomEditor* Editor, int32_t& X1, int32_t& X2) {
    const TCommonData& c = *Editor->FCommon;
    if (X1 > X2) std::swap(X1, X2);
    if (c.C_CSV_Form) {
        int32_t l = 0, r = 0;
        X1 = FieldUnder(c, X1, l, r) ? l : 0;
        X2 = FieldUnder(c, X2, l, r) ? r : Editor->FClientWidth;
        return;
    }
    // Widened by one tab on both sides: 50 and 20 with a tab width of 32 become 0 and 82.
    X1 = std::max(0, X1 - c.C_MaxTabWidth);
    X2 += c.C_MaxTabWidth;
}

std::vector<TDrawLines> GetDrawLines(TCustomEditor* Editor, int64_t LineA, int64_t LineB) {
    std::vector<TDrawLines> lines(1);
    GetDrawLinesA(Editor, lines[0], LineA, LineB);
    return lines;
}

void GetDrawLinesA(TCustomEditor* Editor, TDrawLines& DrawLines, int64_t LineA, int64_t LineB) {
    if (LineA > LineB) std::swap(LineA, LineB);
    if (Editor->FCommon->C_DoQuickWordWrap) {
        DrawLines = {LineA, LineB};
        return;
    }
    if (LineB < Editor->FVisibleFirstLine || LineA > Editor->FVisibleLastLine) {
        DrawLines = {-1, -1};
        return;
    }
    DrawLines = {std::max(LineA, Editor->FVisibleFirstLine), std::min(LineB, Editor->FVisibleLastLine)};
}

// Selects whole fields over all lines, from the left border of the lower index to the right border
// of the higher, so dragging leftwards gives the same result.
void SetCSV_HeaderSelectInfo(TCustomEditor* Editor, int32_t StartFieldIndex, int32_t StopFieldIndex) {
    TCommonData& c = *Editor->FCommon;
    if (StartFieldIndex > StopFieldIndex) std::swap(StartFieldIndex, StopFieldIndex);
    int32_t l = 0, r = 0, unused = 0;
    c.C_SelStartX = FieldBorders(c, StartFieldIndex, l, unused) ? l : 0;
    c.C_SelStopX = FieldBorders(c, StopFieldIndex, unused, r) ? r : 0;
    c.C_SelStartCharY = 0;
    c.C_SelStopCharY = c.C_LastLine;
}

// Drops the highlight of a found text and repaints where it stood. The line count and the
// character indexes are reset only after they have served to choose the area.
void EraseFindWord(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !c.C_SearchObject) return;
    if (!c.C_ProperSearched && !(c.C_SelectType == stSerial && c.C_SearchedWordSelected)) return;
    c.C_MoveToSearchedWord = 0;
    c.C_ProperSearched = false;
    c.C_SearchedWordSelected = false;
    c.C_SearchedFileLine = false;
    const int64_t count = c.C_DrawSearchedWordLineCount;
    if (count < 2) {
        Editor->PartialInvalidate(-1, -1, c.C_CurCharY, c.C_CurCharY);
    } else if (c.C_DoQuickWordWrap) {
        Editor->InvalidateEditors();
    } else if (c.C_CurCharIndex == c.C_DrawSearchedStartCharIndex) {
        Editor->PartialInvalidate(-1, -1, c.C_CurCharY, c.C_CurCharY + count);
    } else if (c.C_CurCharIndex == c.C_DrawSearchedStopCharIndex) {
        Editor->PartialInvalidate(-1, -1, std::max<int64_t>(0, c.C_CurCharY - count), c.C_CurCharY);
    } else {
        Editor->InvalidateEditors();
    }
    c.C_DrawSearchedWordLineCount = 0;
    c.C_SearchedWordCharIndex = -1;
    c.C_DrawSearchedStartCharIndex = -1;
    c.C_DrawSearchedStopCharIndex = -1;
    Editor->NextSearched(false);
}

void EraseLineCursor(TCustomEditor* Editor) {
    DrawLineCursor(Editor, false, false, true);
}

void RedrawLineCursor(TCustomEditor* Editor) {
    DrawLineCursor(Editor, true, true, true);
}
