#include "Editors_CursorKeys.h"

#include "Beep.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_CSV.h"
#include "Editors_CSVMove.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_EditKeys.h"
#include "Editors_HorzPos.h"
#include "Editors_Keys.h"
#include "Editors_QuickWrap.h"
#include "Editors_Scroll.h"
#include "Editors_WordBreak.h"
#include "M_Msgs.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The code unit at column Column of the caret row (0 past its text).
char16_t RowUnit(const TCommonData& c, int32_t Column) {
    int32_t start = 1;
    const QStringView text = CaretRowText(c, start);
    const int32_t i = start + Column - 1;
    return i >= 0 && i < text.size() ? text[i].unicode() : char16_t(0);
}

bool FreeHorz(const TCustomEditor* e) {
    const TCommonData& c = *e->FCommon;
    return IsFreeCursor_Horz(e) ||
           (c.C_CursorOption.Contains(coFreeCursor_Vert) && c.C_CurCharY > c.C_LastLine);
}

// The columns a horizontal follow scrolls beside the columns moved: the step of C_HScrollType.
int32_t HScrollStep(TCustomEditor* e, bool Right) {
    const TCommonData& c = *e->FCommon;
    const int32_t w = std::max<int32_t>(1, c.C_SpaceCharWidth);
    const int32_t moved = ModifyScrollX(e, std::abs(e->FPreCurrentX - e->FCurrentX));
    int32_t step = moved;
    if (c.C_HScrollType == 1)
        step = ModifyScrollX(e, (e->FClientWidth - e->FMarginX) * c.C_HScrollNum / 100 -
                                    (Right ? LineEndSpace(e) * w : 0));
    else if (c.C_HScrollType == 2)
        step = std::min(c.C_HScrollNum,
                        Right ? (e->FCurrentX - e->FMarginX) / w : (e->FClientWidth - e->FMarginX) / w);
    return std::max(moved, step);
}

// Scrolls so that the caret (just placed) shows, by the horizontal scroll step.
void FollowCaretX(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    CalcCaretPosFromChar(e, false);
    const int32_t w = std::max<int32_t>(1, c.C_SpaceCharWidth);
    if (e->FCurrentX < e->FMarginX && e->FCurrentScrollX > 0) {
        const int32_t need = ModifyScrollX(e, e->FMarginX - e->FCurrentX);
        e->FTimerActive = taHorz;
        e->FIncreaseScroll = false;
        SetScrollX(e, e->FCurrentScrollX - std::max(need, HScrollStep(e, false)) * w, e->FCurrentScrollX);
        e->FTimerActive = taNone;
    } else {
        const int32_t a = LineEndSpace(e) * c.C_SpaceWidthA + e->FCurrentX - e->FClientWidth;
        if (a <= 0) return;
        const int32_t need = ModifyScrollX(e, std::abs(e->FPreCurrentX - e->FCurrentX) + a);
        e->FTimerActive = taHorz;
        e->FIncreaseScroll = true;
        SetScrollX(e, e->FCurrentScrollX + std::max(need, HScrollStep(e, true)) * w, e->FCurrentScrollX);
        e->FTimerActive = taNone;
    }
    CalcCaretPosFromChar(e, false);
}

// The caret to column 0 of the next row; false (with a beep) when there is none to go to.
// The first of a series of page moves remembers the x it began at.
void StartPageSeries(TCustomEditor* e) {
    if (e->FPageKey) return;
    e->FPageKeyPosX = e->FCurrentX;
    e->FPageKey = true;
}

bool NextRowTop(TCustomEditor* e, TShiftState Shift) {
    TCommonData& c = *e->FCommon;
    const int64_t row = c.C_CurCharY;
    if (row + 1 > LimitLine(&c)) {
        CanNotKeyDown(e);
        return false;
    }
    DoSelectKey(e, Shift);
    SetCurCharXY(e, 0, row + 1);
    if (e->FCurrentScrollX > 0) WMHScroll(e, SB_LEFT, 0);
    if (c.C_DoQuickWordWrap)
        QWW_ShowCaretRow(e);
    else if (DoDownScroll(e, row + 1))
        VScroll(e, 1);
    e->VScaleInvalidate(row, row + 1);
    return true;
}

// The column under pixel X on the caret row; with word wrap not past the row's last column unless
// the row ends the line and the caret may stand past it.
int32_t ColumnUnder(TCustomEditor* e, int32_t X) {
    TCommonData& c = *e->FCommon;
    if (c.C_CurCharY > c.C_LastLine)
        return std::max(0, (X - e->FMarginXA) / std::max<int32_t>(1, c.C_SpaceWidthA));
    int32_t start = 1;
    const QStringView text = CaretRowText(c, start);
    int32_t column = GetCharXInfoA(e, text, start, e->FMarginXA, X).CharX;
    if (c.C_WordWrap) {
        const char16_t last = RowUnit(c, c.C_CurLineLen - 1);
        if (!(IsLineEndOrEOF(last) && FreeHorz(e)))
            column = std::min(column, std::max(0, c.C_CurLineLen - 1));
    }
    return column;
}

// The x a vertical move aims at.
int32_t VerticalAimX(const TCustomEditor* e) {
    return e->FCommon->C_CursorOption.Contains(coFixedVerticalMoving) ? e->FFixedPosX : int32_t(e->FCurrentX);
}

// Scrolls the caret row into view after a word skip.
void ShowCaretRow(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    const int32_t h = std::max<int32_t>(1, c.C_LineHeight);
    if (!e->MoveCurrentWindow()) {
        const int64_t y = GetPosY(e, c.C_CurCharY);
        if (y < e->FMarginY)
            VScroll(e, -((e->FMarginY - y + h - 1) / h));
        else if (y + h > e->FClientHeight)
            VScroll(e, (y + h - e->FClientHeight) / h + 1);
    }
    ShowCurCharX(e, 10);
}

// Page Up and Page Down under quick wrap: the view moves a page of rows and the caret keeps its
// height in the pane at the page series' x; where the view cannot move, the caret goes on by rows
// (at most a page) towards the first or last row and a beep says the page was not taken.
void QWW_PageKey(TCustomEditor* e, bool Up) {
    const int32_t page = std::max(1, GetPageLineNum(e));
    const int64_t firstLine = e->FFirstQuickWordWrapReturnCharY;
    const int32_t firstRow = e->FVisibleFirstQuickWordWrapLine;
    const int32_t y = int32_t(std::clamp<int64_t>(e->FCurrentY, e->FMarginY, INT32_MAX / 2));
    VScroll(e, Up ? -page : page);
    if (e->FFirstQuickWordWrapReturnCharY != firstLine || e->FVisibleFirstQuickWordWrapLine != firstRow) {
        QWW_MoveCaretToXY(e, e->FPageKeyPosX, y);
    } else {
        QWW_MoveRows(e, Up ? -page : page, e->FPageKeyPosX);
        DoBeep();
    }
    CalcCaretPosFromChar(e, true);
    DrawLineCursor(e, false, true, false);
}

} // namespace

bool CanScroll(TCustomEditor* Editor) {
    return Editor->FDidDrawMovingSelect;
}

int32_t GetPageLineNum(TCustomEditor* Editor) {
    const int32_t h = std::max<int32_t>(1, Editor->FCommon->C_LineHeight);
    return std::max(1, (Editor->FClientHeight - Editor->FMarginY - h - 1) / h);
}

void LeftKey(TCustomEditor* Editor, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!CanScroll(e)) return;
    if (Shift.Contains(ssCtrl)) {
        DoSelectKey(e, Shift);
        SkipLeft(e);
        return;
    }
    e->FPreCurrentX = e->FCurrentX;
    const int32_t oldColumn = c.C_CurCharX, oldField = c.C_CSV_CurrentField;
    if (c.C_CurCharX > 0 && !CSV_AtFirstShownFieldTop(e)) {
        // The column view's key mode steps field by field.
        const int32_t column =
            c.C_CSV_Form && c.C_CSV_Key_Mode
                ? PriorFieldTop(e)
                : std::max(0, c.C_CurCharX - (c.C_CurOverCharX > 0 ? 1 : std::max(1, GetPreCharCount(e))));
        DoSelectKey(e, Shift);
        SetCurCharX(e, column);
        FollowCaretX(e);
    } else {
        const int64_t row = c.C_CurCharY;
        const bool continuation = c.C_WordWrap && c.C_CurCharY <= c.C_LastLine && c.C_CurLineIndex > 0;
        if (row == 0 || !(c.C_CursorOption.Contains(coAutoReturn) || continuation)) {
            CanNotKeyDown(e);
            return;
        }
        DoSelectKey(e, Shift);
        SetCurCharY(e, -1, row - 1);
        int32_t column = std::max(0, c.C_CurLineLen - 1);
        if (column > 0 && IsLow(RowUnit(c, column)) && IsHigh(RowUnit(c, column - 1))) --column;
        SetCurCharX(e, column);
        if (row == e->FVisibleFirstLine && !e->MoveCurrentWindow()) VScroll(e, -1);
        FollowCaretX(e);
        e->VScaleInvalidate(row - 1, row);
    }
    // Column view: out of a hidden field onto the end of the shown field before it.
    if (c.C_CSV_Form) Modify_CSV_CurCharX_Backward(e, oldField, oldColumn);
    QWW_ShowCaretRow(e);
    ShowCaretFromChar(e, -1);
    e->FFixedPosX = e->FCurrentX;
    c.C_CSV_FixedField = c.C_CSV_CurrentField;
}

void RightKey(TCustomEditor* Editor, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!CanScroll(e)) return;
    if (Shift.Contains(ssCtrl)) {
        DoSelectKey(e, Shift);
        SkipRight(e);
        return;
    }
    e->FPreCurrentX = e->FCurrentX;
    const int32_t oldColumn = c.C_CurCharX, oldField = c.C_CSV_CurrentField;
    if (c.C_CurCharX >= MAX_ROW_CHAR_X) {
        CanNotKeyDown(e);
        return;
    }
    const bool autoReturn = c.C_CursorOption.Contains(coAutoReturn);
    const bool free = FreeHorz(e);
    const bool onText = c.C_CurCharY <= c.C_LastLine;
    const bool onLineEnd = onText && c.C_CurOverCharX == 0 && c.C_CurLineStrLen == c.C_WrapCharX + 1;
    int32_t step = 1;
    if (onLineEnd) {
        if (autoReturn && (!c.C_WordWrap || !free)) {
            if (NextRowTop(e, Shift)) ShowCaretFromChar(e, -1);
            e->FFixedPosX = e->FCurrentX;
            return;
        }
        // The column view keeps the caret on its record's line end.
        if (c.C_CSV_Form) return;
        if (!free) {
            CanNotKeyDown(e);
            return;
        }
    } else if (onText && c.C_CurOverCharX == 0 && c.C_WordWrap && c.C_CurLineIndex < c.C_CurLineCount - 1 &&
               c.C_CurCharX >= c.C_CurLineLen - std::max(1, GetCurCharCount(e))) {
        if (NextRowTop(e, Shift)) ShowCaretFromChar(e, -1);
        e->FFixedPosX = e->FCurrentX;
        return;
    } else if (!onText || c.C_CurOverCharX > 0) {
        if (c.C_WordWrap && onText && e->FCurrentX >= e->GetWordWrapLengthLinePos()) {
            if (autoReturn && NextRowTop(e, Shift)) {
                ShowCaretFromChar(e, -1);
                e->FFixedPosX = e->FCurrentX;
            } else if (!autoReturn) {
                CanNotKeyDown(e);
            }
            return;
        }
    } else {
        step = std::max(1, GetCurCharCount(e));
    }
    if (c.C_CSV_Form && c.C_CSV_Key_Mode && onText && c.C_CurOverCharX == 0)
        step = NextFieldTop(e) - c.C_CurCharX;
    DoSelectKey(e, Shift);
    SetCurCharX(e, c.C_CurCharX + step);
    FollowCaretX(e);
    // Column view: out of a hidden field onto the start of the next shown field.
    if (c.C_CSV_Form) Modify_CSV_CurCharX_Forward(e, oldField, oldColumn);
    if (c.C_Selecting) e->UpdateEditors();
    QWW_ShowCaretRow(e);
    ShowCaretFromChar(e, -1);
    e->FFixedPosX = e->FCurrentX;
    c.C_CSV_FixedField = c.C_CSV_CurrentField;
}

void UpKey(TCustomEditor* Editor, TShiftState Shift) {
    UpKeyA(Editor, Shift);
}

void UpKeyA(TCustomEditor* Editor, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!CanScroll(e)) return;
    const int32_t n = Shift.Contains(ssCtrl) && c.C_CursorOption.Contains(coCtrlKeyUpDown)
                          ? std::max<int32_t>(1, c.C_CtrlKeyUpDownLine)
                          : 1;
    DoSelectKey(e, Shift);
    c.C_IsCtrlKeyDown = false;
    // Quick word wrap moves by the rows it computes.
    if (c.C_DoQuickWordWrap) {
        if (!QWW_MoveRows(e, -n, VerticalAimX(e))) return CanNotKeyDown(e);
        if (c.C_LeftKeyAutoReturn) {
            EndKey(e, TShiftState{});
            c.C_LeftKeyAutoReturn = false;
        }
        return;
    }
    const int64_t row = c.C_CurCharY;
    if (row == 0) {
        CanNotKeyDown(e);
        return;
    }
    const int64_t target = std::max<int64_t>(0, row - n);
    SetCurCharY(e, -1, target);
    if (!e->MoveCurrentWindow()) {
        const int32_t h = std::max<int32_t>(1, c.C_LineHeight);
        const int64_t y = GetPosY(e, target);
        if (y < e->FMarginY && e->FCurrentScrollY > 0) {
            const int64_t rows = (e->FMarginY - y + h - 1) / h;
            e->FPageScrolling = rows * h > e->FClientHeight - e->FMarginY - 2 * h;
            if (!e->FPageScrolling) e->FTimerActive = taVert;
            VScroll(e, -rows);
            e->FTimerActive = taNone;
            e->FPageScrolling = false;
        }
    }
    if (c.C_LeftKeyAutoReturn) {
        EndKey(e, TShiftState{});
        c.C_LeftKeyAutoReturn = false;
    } else {
        VDoubleKey_SetCharX(e);
    }
}

void DownKey(TCustomEditor* Editor, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!CanScroll(e)) return;
    const int32_t n = Shift.Contains(ssCtrl) && c.C_CursorOption.Contains(coCtrlKeyUpDown)
                          ? std::max<int32_t>(1, c.C_CtrlKeyUpDownLine)
                          : 1;
    DoSelectKey(e, Shift);
    c.C_IsCtrlKeyDown = n > 1;
    if (c.C_DoQuickWordWrap) {
        if (!QWW_MoveRows(e, n, VerticalAimX(e))) CanNotKeyDown(e);
        return;
    }
    const int64_t row = c.C_CurCharY;
    int64_t target = row + n;
    if (!c.C_CursorOption.Contains(coFreeCursor_Vert)) {
        const int64_t limit = LimitLine(&c);
        if (row >= limit) {
            CanNotKeyDown(e);
            return;
        }
        target = std::min(target, limit);
    }
    if (DoDownScroll(e, target)) {
        const int32_t h = std::max<int32_t>(1, c.C_LineHeight);
        const int64_t need = (GetPosY(e, target) + h - e->FClientHeight + h - 1) / h;
        const int64_t rows = std::max<int64_t>(target - row, need);
        e->FPageScrolling = rows * h > e->FClientHeight - e->FMarginY - 2 * h;
        if (!e->FPageScrolling) e->FTimerActive = taVert;
        VScroll(e, rows);
        e->FTimerActive = taNone;
        e->FPageScrolling = false;
    }
    SetCurCharY(e, -1, target);
    VDoubleKey_SetCharX(e);
}

void PageUpKey(TCustomEditor* Editor, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!CanScroll(e)) return;
    if (c.C_DoQuickWordWrap ? QWW_CurIsTopLine(e) : c.C_CurCharY == 0) {
        CanNotKeyDown(e);
        return;
    }
    StartPageSeries(e);
    DoSelectKey(e, Shift);
    e->FPageSelecting = c.C_Selecting && Shift.Contains(ssShift);
    if (e->MoveCurrentPage(true)) return;
    if (c.C_DoQuickWordWrap) {
        QWW_PageKey(e, true);
        return;
    }
    const int32_t page = GetPageLineNum(e);
    SetCurCharY(e, -1, std::max<int64_t>(0, c.C_CurCharY - page));
    if (e->FCurrentScrollY > 0) VScroll(e, -page);
    SetPageKeyDown(e);
}

void PageDownKey(TCustomEditor* Editor, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!CanScroll(e)) return;
    const bool freeVert = c.C_CursorOption.Contains(coFreeCursor_Vert);
    const int64_t limit = LimitLine(&c);
    if (c.C_DoQuickWordWrap ? QWW_CurIsLastLine(e) : !freeVert && c.C_CurCharY >= limit) {
        CanNotKeyDown(e);
        return;
    }
    struct Processing {
        bool& flag;
        explicit Processing(bool& f) : flag(f) { flag = true; }
        ~Processing() { flag = false; }
    } processing(c.C_KeyDownProcessing);
    StartPageSeries(e);
    DoSelectKey(e, Shift);
    e->FPageSelecting = c.C_Selecting && Shift.Contains(ssShift);
    if (e->MoveCurrentPage(false)) return;
    if (c.C_DoQuickWordWrap) {
        QWW_PageKey(e, false);
        return;
    }
    const int32_t page = GetPageLineNum(e);
    const int64_t target = c.C_CurCharY + page;
    const int32_t h = std::max<int32_t>(1, c.C_LineHeight);
    const bool lastVisible = GetPosY(e, c.C_LastLine) + h <= e->FClientHeight;
    if (lastVisible && !freeVert) {
        SetCurCharY(e, -1, std::min(target, limit));
        e->FPageSelecting = false;
        SetPageKeyDown(e);
        DoBeep();
        return;
    }
    if (freeVert) {
        const int64_t row = std::min<int64_t>(target, MAX_SCROLL_LINES);
        e->FMaxScrollY = std::max<int64_t>(e->FMaxScrollY, row * h + e->FMarginY);
        SetCurCharYA(e, -1, row);
    } else {
        SetCurCharY(e, -1, std::min(target, limit));
    }
    VScroll(e, page);
    SetPageKeyDown(e);
}

void SkipLeft(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (c.C_CurCharY > c.C_LastLine) {
        SetCurCharX(e, 0);
        ShowCaretRow(e);
        return;
    }
    const int32_t column = std::min(c.C_WrapCharX, std::max(0, c.C_CurLineStrLen - 1));
    if (column == 0 && c.C_CurOverCharX == 0) {
        if (c.C_CurCharIndex <= 0) {
            CanNotKeyDown(e);
            return;
        }
        // The character before the caret is the previous line's end: only it is stepped over.
        SetCurCharIndexA(e, c.C_CurCharIndex - 1, 0);
        ShowCaretRow(e);
        return;
    }
    int32_t pos = column;
    SearchLeft(&c, QStringView(c.C_CurLineStr).left(column), pos);
    const int64_t lineTop = c.C_CurCharIndex - c.C_WrapCharX;
    SetCurCharIndexA(e, lineTop + pos, 0);
    ShowCaretRow(e);
}

void SkipRight(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (c.C_CurCharY > c.C_LastLine || c.C_CurOverCharX > 0) {
        CanNotKeyDown(e);
        return;
    }
    const int32_t column = c.C_WrapCharX;
    const QStringView line(c.C_CurLineStr);
    if (column >= line.size()) {
        CanNotKeyDown(e);
        return;
    }
    const char16_t u = line[column].unicode();
    if (u == EOF_CHAR) {
        CanNotKeyDown(e);
        return;
    }
    int32_t pos = column;
    if (IsReturnCode(u))
        pos = column + 1;
    else
        SearchRight(&c, line, pos);
    if (pos <= column) pos = column + 1;
    SetCurCharIndexA(e, c.C_CurCharIndex + (pos - column), 0);
    ShowCaretRow(e);
}

void VDoubleKey_SetCharX(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    const int32_t x = VerticalAimX(e);
    e->FCurrentX = x;
    SetCurCharX(e, ColumnUnder(e, x));
}

void SetPageKeyDown(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    StartPageSeries(e);
    SetCurCharX(e, ColumnUnder(e, e->FPageKeyPosX));
    CalcCaretPosFromChar(e, true);
    DrawLineCursor(e, false, true, false);
}

bool DoDownScroll(TCustomEditor* Editor, int64_t Row) {
    TCommonData& c = *Editor->FCommon;
    const int64_t y = GetPosY(Editor, Row);
    if (y <= Editor->FClientHeight - int64_t(c.C_LineHeight) - 1) return false;
    // Another pane decides by the caret line, so the caret stands on Row while it is asked; when
    // no pane takes it, it goes back to its place. A pane that takes it aims at the same x.
    const int64_t keepY = Editor->FCurrentY, keepRow = c.C_CurCharY;
    const int32_t keepColumn = c.C_CurCharX, keepX = Editor->FCurrentX, keepFixedX = Editor->FFixedPosX;
    if (Row != keepRow) SetCurCharY(Editor, -1, Row);
    Editor->FCurrentY = y;
    const bool taken = Editor->MoveCurrentWindow();
    if (taken) {
        if (TCustomEditor* now = Editor->CurrentEditor(); now != Editor) {
            now->FCurrentX = keepX;
            now->FFixedPosX = keepFixedX;
        }
        return false;
    }
    if (c.C_CurCharY != keepRow) SetCurCharXY(Editor, keepColumn, keepRow);
    Editor->FCurrentY = keepY;
    Editor->FCurrentX = keepX;
    return true;
}

void DoScrollUp(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const int64_t row = c.C_CurCharY - (c.C_WordWrap ? 1 : 0);
    if (row >= Editor->FVisibleFirstLine) return;
    if (!Editor->CanScrollUp() && Editor->MoveCurrentWindow()) {
        c.C_MovedCurrentWindow = false;
        return;
    }
    Editor->SetCurLineToStrMass();
    c.C_DoScrollUp = true;
    VScrollFixedPosCursor(Editor, -(Editor->FVisibleFirstLine - c.C_CurCharY + (c.C_WordWrap ? 1 : 0)));
    c.C_DoScrollUp = false;
    c.C_MovedCurrentWindow = false;
}

void SetCharX_CSV_TopLine(TCustomEditor* Editor, int32_t CharX, int32_t ScrollX, int32_t Field) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    SetScrollXA(e, ScrollX, e->FCurrentScrollX);
    e->FFixedPosX = CharX;
    c.C_CSV_CurrentField = Field;
    SetCurCharXY(e, 0, 0);
    SetCurCharX(e, ModifyCurCharX_CSV_MoveVert(e, ColumnUnder(e, CharX), 0));
    CalcCaretPosFromChar(e, true);
    // Vertical moves keep aiming at the restored position, not at where the caret landed.
    e->FFixedPosX = CharX;
}
