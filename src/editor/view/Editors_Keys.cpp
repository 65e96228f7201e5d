/*
 * Carries out the caret keys (Home, End, document top and bottom, window top and bottom) and the
 * scrolling they need. A key handler starts a selection with DoSelectKey, moves the caret, and
 * sets C_Selecting last. Most moves have a second branch for quick word wrap, where the QWW_
 * functions take over. Panes share one FCommon and a move can hand the caret to another pane, so
 * code that must act on the caret's pane asks CurrentEditor again. Scrolls by a count go through
 * WMScroll, which lends the count to the scroll handlers.
 */
#include "Editors_Keys.h"

#include "Editors.h"
#include "Editors_Caret.h"
#include "Editors_CSVMove.h"
#include "Editors_CurPos.h"
#include "Editors_HorzPos.h"
#include "Editors_Jump.h"
#include "Editors_Options.h"
#include "Editors_QuickWrap.h"
#include "Editors_Record.h"
#include "Editors_Scroll.h"
#include "Editors_Select.h"
#include "Editors_LineBreak.h"
#include "Editors_MassOpe.h"
#include "Editors_Assist.h"
#include "Editors_WordWrap.h"
#include "M_Msgs.h"
#include "Beep.h"

#include <algorithm>

// Columns, not pixels, to keep free right of the caret: 4 at the end of the last line, else 2.
// C_CurLineLen counts the line end or end mark, so the caret's last column is one less.
int32_t LineEndSpace(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    return c.C_CurCharY == c.C_LastLine && c.C_CurCharX >= c.C_CurLineLen - 1 ? 4 : 2;
}

// Pixels to whole columns, rounded up so that the scroll is not too short: 66 pixels at width 8
// give 73 / 8 = 9. The minimum width of 1 prevents a division by zero.
int32_t ModifyScrollX(TCustomEditor* Editor, int32_t Pixels) {
    const int32_t w = std::max<int32_t>(1, Editor->FCommon->C_SpaceCharWidth);
    return (Pixels + w - 1) / w;
}

void MoveLineEnd(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    const int32_t column = c.C_CurCharX, field = c.C_CSV_CurrentField;
    // Below the last line there is no text to measure, so the caret goes to column 0.
    if (c.C_CurCharY > c.C_LastLine) {
        SetCurCharX(e, 0);
        AfterMove(e);
        return;
    }
    if (c.C_DoQuickWordWrap) {
        QWW_MoveRowEnd(e);
        return AfterMove(e);
    }
    SetCurCharX(e, std::max(0, c.C_CurLineLen - 1));
    int32_t start = 1;
    const QStringView text = CaretRowText(c, start);
    // Measured with the margin, this is a window position that already includes the scroll, so it
    // can be negative or beyond the right edge; the two cases below bring it back in.
    e->FCurrentX = std::min(GetPosXA(e, text, start, c.C_CurCharX, true), e->FMaxScrollX);
    const int32_t w = c.C_SpaceCharWidth;
    const int32_t room = LineEndSpace(e) * w;
    int32_t columns = 0;
    // Example with width 800, column width 8 and room 16: x 850 asks for 66 pixels, so 9 columns.
    // Scrolling 72 puts the caret at 778, inside the limit of 784.
    if (e->FClientWidth - room < e->FCurrentX)
        columns = ModifyScrollX(e, room + e->FCurrentX - e->FClientWidth);
    else if (e->FCurrentX < 0)
        columns = -ModifyScrollX(e, e->FClientWidth - e->FCurrentX - room - w);
    if (columns != 0) SetScrollX(e, e->FCurrentScrollX + columns * w, e->FCurrentScrollX);
    // Column view: back onto the last shown field.
    if (c.C_CSV_Form) {
        c.C_CSV_CurrentField = std::max(0, c.C_CSV_FieldCount - 1);
        Modify_CSV_CurCharX_Backward(e, field, column);
    }
    AfterMove(e);
}

void ModifyCurCharIndex(TCustomEditor* Editor, int64_t A, int64_t B, bool Repaint) {
    TCommonData& c = *Editor->FCommon;
    // Index and overhang are saved because rewrapping can change the caret's row and column, while
    // its place in the text must stay the same.
    const int64_t index = c.C_CurCharIndex;
    const int32_t over = c.C_CurOverCharX;
    if (c.C_WordWrap) RewrapCaretLines(Editor, A, B);
    SetCurCharIndexB(Editor, index, over);
    if (!Repaint) return;
    const int64_t top = c.C_CurLineTopCharY;
    // When the ruler numbers logical lines, the figures below can shift too, so it is marked to
    // the end. Otherwise the rows from the logical line's top to the caret are enough, and a caret
    // on the top row needs none.
    if (c.C_ShowWordWrapOnlyReturn)
        Editor->VScaleInvalidate(top, -1);
    else if (c.C_CurCharY > top)
        Editor->VScaleInvalidate(top, c.C_CurCharY);
}

void CanNotKeyDown(TCustomEditor* Editor) {
    DoMessageBeep(plat::MB_OK);
    Editor->FCommon->C_CanKeyDown = false;
}

void SetInsertKey(TCustomEditor* Editor, bool Value) {
    TCommonData& c = *Editor->FCommon;
    // An unchanged value returns here, so InsertModeChanged is called on real changes only.
    if (c.C_InsertKey == Value) return;
    c.C_InsertKey = Value;
    Editor->InsertModeChanged(Value);
    CaretShow(Editor);
}

QString OverLimitMessage() {
    // 1024 as "%0.0n 桁" writes it.
    return QStringLiteral("行末を1,024 桁以上超えた位置で\r\n文字の入力、文字列の挿入はできません。");
}

// Exactly 1024 columns past the line end are still allowed; 1025 is the first refused. Without an
// editor or its data the answer is false.
bool OverLimit_CurOverCharX(TCustomEditor* Editor, bool DoShowMessage) {
    if (!Editor || !Editor->FCommon || Editor->FCommon->C_CurOverCharX <= 1024) return false;
    if (DoShowMessage) MessageDlgCenterPos(OverLimitMessage(), mtInformation, mbOKOnly, mbOK, Editor);
    return true;
}

void CheckKeySelecting(TCustomEditor* Editor, TShiftState Shift) {
    Editor->FCommon->C_Selecting = Shift.Contains(ssShift);
    if (Editor->FCommon->C_Selecting)
        Editor->CheckCanMoveCursorSelected(Editor->FCurrentX, Editor->FCurrentY);
}

void EraseSels(TCustomEditor* Editor, TShiftState Shift) {
    TCommonData& c = *Editor->FCommon;
    // A selection that is being extended, can be dropped, or is kept by eoSaveSelectBlock survives
    // the key, and so does the search highlight flag.
    if (c.C_Selecting || c.C_CanSelectDrop || c.C_EditOption.Contains(eoSaveSelectBlock)) return;
    if (c.C_ProperSearched) {
        c.C_ProperSearched = false;
        Editor->InvalidateEditors();
    }
    // C_Selecting is set only at the end of a key, so on the first shifted key it is still false;
    // the Shift test keeps the selection then.
    if (!Shift.Contains(ssShift) && c.C_SelectType != stNone) EraseSelectInfo(Editor);
}

// Starts a selection on the first shifted key, and does nothing when one exists. HomeKey and
// EndKeyA call it before they move, so the start is set while the caret is still at its old place.
// Alt makes it a box.
void DoSelectKey(TCustomEditor* Editor, TShiftState Shift) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_SelectType != stNone || !Shift.Contains(ssShift)) return;
    if (!c.C_ShowOption.Contains(soLineSelect)) {
        c.C_SelectType = Shift.Contains(ssAlt) ? stBox : stSerial;
        SetSelectStartInfo(Editor);
        Editor->SelectChanged(c.C_SelectType);
    }
    // C_Selecting still holds the state left by the previous key here, so this is true when the
    // selection begins.
    Editor->FDidDrawMovingSelect = !c.C_Selecting;
}

namespace {

// Home and End leave the caret's column alone while a box selection is kept as it is.
bool BoxKeepsColumn(const TCommonData& c) {
    return c.C_SelectType == stBox && !c.C_CanSelectDrop && !c.C_IsFreezingSelection &&
           !c.C_IsFreezingHotFound;
}

} // namespace

void HomeKey(TCustomEditor* Editor, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    DoSelectKey(e, Shift);
    if (Shift.Contains(ssCtrl) && e->FCommon->C_CSV_Form) {
        Jump_CSV_Top(e);
    } else {
        // Outside the CSV view Ctrl only adds the vertical move; MoveLeft follows in both cases,
        // so Ctrl+Home ends at the start of the first row.
        if (Shift.Contains(ssCtrl)) {
            MoveTop(e);
            e->InvalidateEditors();
        }
        MoveLeft(e);
    }
    e->FCommon->C_Selecting = Shift.Contains(ssShift);
}

void EndKey(TCustomEditor* Editor, TShiftState Shift) {
    EndKeyA(Editor->CurrentEditor(), Shift);
}

void EndKeyA(TCustomEditor* Editor, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    DoSelectKey(e, Shift);
    if (Shift.Contains(ssCtrl) && e->FCommon->C_CSV_Form) {
        Jump_CSV_Last(e);
    } else {
        if (Shift.Contains(ssCtrl)) {
            MoveBottom(e);
            e->InvalidateEditors();
        }
        // End leaves a kept box alone entirely, whereas MoveLeft makes the same test itself and
        // still scrolls to the left edge.
        if (!BoxKeepsColumn(*e->FCommon)) MoveLineEnd(e);
    }
    e->FCommon->C_Selecting = Shift.Contains(ssShift);
}

void MoveTop(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_DoQuickWordWrap) {
        QWW_MoveTop(Editor);
        return;
    }
    if (c.C_CurCharY == 0) return;
    // Read before the caret moves, since the move can change the scroll position.
    c.C_VScrollNeed = Editor->FCurrentScrollY > 0;
    Editor->SetCurLineToStrMass();
    SetCurCharXY(Editor, c.C_CurCharX, 0);
    Editor->MoveCurrentWindow();
    if (c.C_VScrollNeed) VScrollKeepingCaret(Editor, SB_TOP);
}

void MoveLeft(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    // Column and field are taken before the scroll, which can carry the caret along; the CSV step
    // below needs the values from before the key.
    const int32_t column = c.C_CurCharX, field = c.C_CSV_CurrentField;
    if (e->FCurrentScrollX > 0) WMHScroll(e, SB_LEFT, 0);
    if (!BoxKeepsColumn(c) && c.C_DoQuickWordWrap)
        QWW_MoveRowTop(e);
    else if (!BoxKeepsColumn(c))
        SetCurCharX(e, 0);
    // Column view: onto the first shown field.
    if (c.C_CSV_Form) {
        c.C_CSV_CurrentField = 0;
        Modify_CSV_CurCharX_Forward(e, field, column);
    }
    AfterMove(e);
}

void MoveBottom(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_DoQuickWordWrap) {
        QWW_MoveBottom(Editor, Editor->FFixedPosX);
        return;
    }
    if (c.C_CurCharY == c.C_LastLine) return;
    c.C_VScrollNeed =
        !(Editor->FVisibleFirstLine < c.C_LastLine - 1 && c.C_LastLine + 1 < Editor->FVisibleLastLine);
    Editor->SetCurLineToStrMass();
    SetCurCharXY(Editor, c.C_CurCharX, c.C_LastLine);
    Editor->MoveCurrentWindow();
    // The pane that holds the caret now scrolls: a column that handed it on keeps its place.
    if (c.C_VScrollNeed) MoveBottomA(Editor->CurrentEditor());
}

void MoveBottomA(TCustomEditor* Editor) {
    // Not a request of the bar: the caret MoveBottom put on the last line stays there.
    VScrollKeepingCaret(Editor, SB_BOTTOM);
}

void MoveRight(TCustomEditor* Editor) {
    MoveLineEnd(Editor);
}

namespace {
// Scrolls line First to the window's top while the caret stays on its line and column (a scroll
// alone carries the caret along with the window).
void ScrollKeepingCaret(TCustomEditor* Editor, int64_t First) {
    const TCommonData& c = *Editor->FCommon;
    // Copies, because c refers to the live data that the scroll changes.
    const int32_t column = c.C_CurCharX;
    const int64_t row = c.C_CurCharY;
    SetVisibleFirstLine(Editor, First);
    if (c.C_CurCharX == column && c.C_CurCharY == row) return;
    SetCurCharXY(Editor, column, row);
    CalcCaretPosFromChar(Editor, true);
    CaretShow(Editor);
    MoveCursor(Editor);
}
} // namespace

void MoveCursorLineToWindowTop(TCustomEditor* Editor) {
    if (Editor->FCommon->C_DoQuickWordWrap) {
        QWW_SetVisibleTopLine(Editor, Editor->FCurQuickWordWrapLine);
        return;
    }
    ScrollKeepingCaret(Editor, Editor->FCommon->C_CurCharY);
}

void MoveCursorLineToWindowBottom(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    if (c.C_DoQuickWordWrap) {
        QWW_SetVisibleBottomLine(Editor, Editor->FCurQuickWordWrapLine);
        return;
    }
    const int32_t h = std::max<int32_t>(1, c.C_LineHeight);
    // Rows that fit above the caret's row: height 400, margin 20 and line height 18 give 361 / 18
    // = 20, so caret row 50 puts row 30 on top. The - 1 keeps at least a pixel free below the
    // caret's row.
    const int64_t first = c.C_CurCharY - (Editor->FClientHeight - Editor->FMarginY - h - 1) / h;
    ScrollKeepingCaret(Editor, std::max<int64_t>(0, first));
}

void MoveCursorToWindowTop(TCustomEditor* Editor) {
    MoveCursor_Vert(Editor, Editor->FMarginY);
}

void MoveCursorToWindowBottom(TCustomEditor* Editor) {
    // One line height above the bottom edge always falls in a row that is shown in full.
    MoveCursor_Vert(Editor, Editor->FClientHeight - Editor->FCommon->C_LineHeight);
}

void MoveCursor_Vert(TCustomEditor* Editor, int64_t Y) {
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    Editor->SetLastEditInfo();
    if (c.C_DoQuickWordWrap) {
        // The shown row at Y, at the column under the remembered x; below the end, the last row.
        QWW_MoveCaretToXY(Editor, Editor->FFixedPosX, int32_t(std::clamp<int64_t>(Y, INT32_MIN / 2, INT32_MAX / 2)));
        CaretShow(Editor);
        MoveCursor(Editor);
        return;
    }
    // The row is limited before the column is measured, so a window taller than the text gives a
    // row that exists. Measuring at FCurrentX keeps the caret at its pixel position when line
    // lengths differ.
    const int64_t row = std::min(GetCharY(Editor, Y), LimitLine(&c));
    const int32_t column = GetCharX(Editor, Editor->FCurrentX, row);
    SetCurCharXY(Editor, column, row);
    CalcCaretPosFromChar(Editor, true);
    CaretShow(Editor);
    MoveCursor(Editor);
}

void MoveCurrent(TCustomEditor* Editor, int32_t X, int64_t Y) {
    TCustomEditor* e = Editor->CurrentEditor();
    if (e->FCommon->C_DoQuickWordWrap) {
        // The character under X on the row shown at Y.
        if (QWW_MoveCaretToXY(e, X, int32_t(std::clamp<int64_t>(Y, INT32_MIN / 2, INT32_MAX / 2))))
            MoveCurrentB(e);
        return;
    }
    const int64_t row = GetCharY(e, Y);
    SetCurCharXY(e, GetCharX(e, X, row), row);
    MoveCurrentB(e);
}

void MoveCurrentB(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    // A hidden pane without a height has nowhere to show the caret; a hidden one that has a height
    // still goes on.
    if (!e->isVisible() && e->FClientHeight <= 0) return;
    // If the caret is handed to another pane, the work is done once more there. The flag is tested
    // before MoveCurrentWindow, so the inner call does not hand the caret on again.
    if (e->FEditorType != 0 && !c.C_MovedCurrentWindow && e->MoveCurrentWindow()) {
        c.C_MovedCurrentWindow = true;
        MoveCurrentB(e->CurrentEditor());
        c.C_MovedCurrentWindow = false;
        return;
    }
    // Holds C_MovedCurrent true for the rest of the function and clears it on leaving, whichever
    // way that happens.
    struct Moving {
        bool& flag;
        explicit Moving(bool& f) : flag(f) { flag = true; }
        ~Moving() { flag = false; }
    } moving(c.C_MovedCurrent);
    // Quick word wrap brings the caret's row into view among the rows it computes.
    if (c.C_DoQuickWordWrap) QWW_MoveCurrent(e, c.C_CurCharX, c.C_CurCharY, 2);
    ShowPos(e, c.C_CurCharX, c.C_CurCharY, 10);
    ShowCaretFromChar(e, -1);
    e->UpdateEditors();
    AfterEdit(e);
    SetCurLine(e);
    e->SetCurInfo();
}

void HScroll(TCustomEditor* Editor, int32_t N) {
    if (N != 0) WMScroll(Editor, false, N < 0 ? SB_LINELEFT : SB_LINERIGHT, std::abs(N));
}

void VScroll(TCustomEditor* Editor, int64_t N) {
    if (N != 0) WMScroll(Editor, true, N < 0 ? SB_LINEUP : SB_LINEDOWN, N < 0 ? -N : N);
}

// Scrolls with coFixedPosCursor switched on for the moment and puts the caret back on its line and
// column if the scroll moved it. Restore runs when the function ends, so the option also holds
// while the caret is put back and shown.
void VScrollFixedPosCursor(TCustomEditor* Editor, int64_t N) {
    TCommonData& c = *Editor->FCommon;
    const TCursorOptions options = c.C_CursorOption;
    const int32_t column = c.C_CurCharX;
    const int64_t line = c.C_CurCharY;
    struct Restore {
        TCommonData& c;
        TCursorOptions options;
        ~Restore() {
            c.C_CursorOption = options;
            c.C_FixedPosCursorVScrolling = false;
        }
    } restore{c, options};
    c.C_CursorOption.Include(coFixedPosCursor);
    c.C_FixedPosCursorVScrolling = true;
    VScroll(Editor, N);
    if (c.C_CurCharY != line || c.C_CurCharX != column) SetCurCharXY(Editor, column, line);
    ShowCaretFromChar(Editor, -1);
}

// The scroll handlers take their step from FScrollLineNum or FScrollCharNum, so Count is placed
// there for one call and the user's setting is then put back. C_KeyScrolling marks the scroll as
// coming from here while it runs.
void WMScroll(TCustomEditor* Editor, bool Vertical, int Code, int64_t Count) {
    TCommonData& c = *Editor->FCommon;
    c.C_KeyScrolling = true;
    if (Vertical) {
        const int64_t keep = Editor->FScrollLineNum;
        Editor->FScrollLineNum = Count;
        WMVScroll(Editor, TScrollCode(Code), 0);
        Editor->FScrollLineNum = keep;
    } else {
        const int32_t keep = Editor->FScrollCharNum;
        Editor->FScrollCharNum = int32_t(std::min<int64_t>(Count, INT32_MAX / 4));
        WMHScroll(Editor, TScrollCode(Code), 0);
        Editor->FScrollCharNum = keep;
    }
    c.C_KeyScrolling = false;
    c.C_Accessed = true;
}

void SetVisibleFirstChar(TCustomEditor* Editor, int32_t Value) {
    if (Value == Editor->FVisibleFirstChar) return;
    Editor->SetCurLineToStrMass();
    Editor->SetLastEditInfo();
    HScroll(Editor, Value - Editor->FVisibleFirstChar);
    // Set after the scroll, so the field holds Value whatever HScroll left in it.
    Editor->FVisibleFirstChar = Value;
    MoveCursor(Editor);
}

void SetVisibleFirstLine(TCustomEditor* Editor, int64_t Value) {
    Value = std::max<int64_t>(0, Value);
    if (Value == Editor->FVisibleFirstLine) return;
    Editor->SetCurLineToStrMass();
    Editor->SetLastEditInfo();
    VScroll(Editor, Value - Editor->FVisibleFirstLine);
    MoveCursor(Editor);
}

// Rows to fill from the end of the text: up to 5, and 10, stay as they are, 8 gives 6, and 30
// gives 20. The division comes first, so 11 gives 3 * 2 = 6.
int32_t QuickWrapLastRows(int32_t R) {
    if (R <= 5 || R == 10) return R;
    if (R < 10) return R - 2;
    return R / 3 * 2;
}

// Finds the top of the window for the end of the text by wrapping logical lines backward from the
// last one until enough rows are counted. With 20 wanted and lines of 8, 7 and 9 rows from the
// end, the total is 24, so the window starts at row index 4 of the third line.
void CalcQuickWordWrapLastLines(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0 || c.C_LastCharIndex <= 0) return;
    const int32_t h = std::max<int32_t>(1, c.C_LineHeight);
    const int32_t wanted = std::max(1, QuickWrapLastRows((Editor->FClientHeight - Editor->FMarginY) / h));
    int64_t rows = 0;
    int64_t line = c.C_LastReturnCharY;
    for (int32_t k = c.C_Lines->Count() - 1; k >= 0 && rows < wanted; --k) {
        // The block is held for this pass only, and s refers into it, so nothing may keep s beyond
        // the loop body. A block's start counts as the start of a logical line.
        TMassLoadScope scope(Editor, k);
        const QString& s = scope.Mass()->MassStr;
        const int32_t n = int32_t(s.size());
        // The logical lines of the block from its end: each ends in LF, CR or U+007F (or the end mark).
        int32_t stop = n;
        while (stop >= 1 && rows < wanted) {
            // Positions count from 1, so s[first - 2] is the character before first. The line's
            // own end code at stop is not tested: in "ab", LF, "cd", LF with stop 6, first comes
            // to rest at 4.
            int32_t first = stop;
            while (first > 1) {
                const char16_t u = s[first - 2].unicode();
                if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF) break;
                --first;
            }
            int32_t lineRows = 0;
            for (int32_t i = first; i <= stop;) {
                bool le = false;
                const int32_t last = GetWordWrapIndex(Editor, s, i, stop, le);
                ++lineRows;
                // A wrap that makes no progress (last < i) also ends the loop, which would
                // otherwise never finish.
                if (le || last < i || last >= stop) break;
                i = last + 1;
            }
            rows += lineRows;
            // Leaves before line is reduced, so line still names the logical line that holds the
            // top row.
            if (rows >= wanted) break;
            --line;
            stop = first - 1;
        }
    }
    // If the text runs out first, line has dropped to -1 and rows - wanted is negative; both
    // become 0 and the window starts at the first row.
    Editor->FFirstQuickWordWrapReturnCharY = std::max<int64_t>(0, line);
    Editor->FVisibleFirstQuickWordWrapLine = int32_t(std::max<int64_t>(0, rows - wanted));
    Editor->FCurQuickWordWrapLine = wanted - 1;
}
