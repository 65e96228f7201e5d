/*
 * Turns mouse presses, moves, releases and wheel steps on an editor pane into caret moves,
 * selections, drags, CSV column sizing and scrolling. MouseDown sorts the point into an area,
 * keeps it in C_MouseDownRange and passes the press to that area's Press function; MouseMove reads
 * the same field to tell how a drag behaves, and MouseUp finishes the gesture and sets the area
 * back to mdNone. A selection is not begun by a plain press but by the first move after it,
 * through SetSelecting. The gesture's state lies in the data behind FCommon, which a drag carries
 * along when another column takes it over, while pixel positions such as FFixedPosX and FDrawX
 * belong to the single pane.
 */
#include "Editors_Mouse.h"

#include "Editors.h"
#include "Editors_AutoScroll.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_HorzPos.h"
#include "Editors_Keys.h"
#include "Editors_QuickWrap.h"
#include "Editors_Record.h"
#include "Editors_Scroll.h"
#include "Editors_Select.h"
#include "M_Msgs.h"
#include "editor/editing/Editors_SelDelete.h"
#include "editor/editing/Editors_SelectDrop.h"
#include "M_WinUtils.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Guards the press, move, release and selection start: with a null or empty line list they return
// before touching the caret.
bool HasBlocks(const TCommonData& c) {
    return c.C_Lines && c.C_Lines->Count() > 0;
}

// A drag past the bottom (or top) of a column of the multi-column view: the caret's line goes one
// on, and when the next (or previous) column shows it, that column takes the gesture over with the
// pointer on its caret. False when no other pane took it; the caret is then where it was.
bool HandOverDrag(TCustomEditor* Editor, TMouseDownRange Range, int32_t Y) {
    TCommonData& c = *Editor->FCommon;
    const auto* box = qobject_cast<const TEditors*>(Editor->FParentEditor);
    if (!box || !box->FMultiColumn) return false;
    // Row and column are read before SetCurCharY moves the caret, so that they can be put back
    // when no other pane takes the drag.
    const int64_t row = c.C_CurCharY;
    const int32_t column = c.C_CurCharX;
    int64_t to = row;
    // The row may go one past the last line: with C_LastLine 9, row 9 goes on to 10, while row 10
    // stays at 10 and the test below returns false. At the top, row 0 stays 0 in the same way.
    if (Y >= Editor->FMarginY + AdjustPosY(Editor, Editor->FClientHeight - Editor->FMarginY))
        to = std::min(row + 1, c.C_LastLine + 1);
    else if (Y < Editor->FMarginY)
        to = std::max<int64_t>(0, row - 1);
    if (to == row) return false;
    SetCurCharY(Editor, -1, to);
    if (!Editor->MoveCurrentWindow()) {
        SetCurCharXY(Editor, column, row);
        return false;
    }
    TCustomEditor* now = Editor->CurrentEditor();
    // The grab has to pass to the new pane, or the moves of the held button would still go to the
    // old one. Qt lets only a visible widget grab the mouse.
    if (QWidget::mouseGrabber() == Editor) Editor->releaseMouse();
    if (now->isVisible()) now->grabMouse();
    CalcCaretPosFromChar(now, false);
    // The pointer is put half a line below the caret's top, inside its row, and for a line
    // selection in the middle of the left scale, so that the next move does not count as leaving
    // the row or the scale.
    const int32_t x = Range == mdVScale ? now->FScaleX / 2 : now->FCurrentX;
    const int32_t y = int32_t(now->FCurrentY) + c.C_LineHeight / 2;
    QCursor::setPos(now->mapToGlobal(QPoint(x, y)));
    now->FPreMouseDownedX = x;
    now->FPreMouseDownedY = y;
    MouseSelect(now, x, y);
    now->FFixedPosX = now->FCurrentX;
    c.C_CSV_FixedField = c.C_CSV_CurrentField;
    if (Range == mdVScale) now->FTempCurrentX = x;
    return true;
}

// The areas above the text, where only the x of a drag counts; MouseMove keeps y at FTempCurrentY
// for them.
bool IsScaleRange(TMouseDownRange r) {
    return r == mdHScale || r == mdHScale_Ruler || r == mdHScale_CSV_Header;
}

// The dispatch's states: the left button alone and with one modifier.
const TShiftState L{ssLeft};
// The dispatch compares whole sets, so a press with a further modifier, such as Ctrl and Shift
// together, equals none of these.
const TShiftState ShiftL{ssShift, ssLeft}, CtrlL{ssCtrl, ssLeft}, AltL{ssAlt, ssLeft}, ShiftAltL{ssShift, ssAlt, ssLeft},
    DoubleL{ssLeft, ssDouble};

} // namespace

// The inverted line of a field border being dragged: a band 4 pixels wide from X - 2, toggled.
void DrawLine_FieldBorder(TCustomEditor* Editor, int32_t X) {
    // Exclusive-or with white inverts the pixels, so a second call at the same X restores them.
    // Calls must therefore come in pairs with an unchanged X; X = 100 covers pixels 98 to 101.
    if (Editor->FBackImage.isNull()) return;
    QPainter p(&Editor->FBackImage);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QRect band(X - 2, 0, 4, Editor->FClientHeight);
    p.fillRect(band, Qt::white);
    Editor->update(band);
}

// Zero in FDrawX stands for no border being dragged; MouseMove and MouseUp test it before toggling
// the band.
void DrawLine_FieldBorder_Stop(TCustomEditor* Editor) {
    Editor->FDrawX = 0;
}

namespace {

// Placing the caret at the point of a press by its area.
void PlaceCaret(TCustomEditor* Editor, int32_t X, int32_t Y, bool NoCancel) {
    TCommonData& c = *Editor->FCommon;
    // NoCancel is for callers that still need the selection, or have already cancelled it
    // themselves.
    if (!NoCancel) CancelSelecting(Editor);
    CaretHide(Editor);
    ResetSearched(Editor);
    c.C_CalcFlag = 3;
    switch (c.C_MouseDownRange) {
    case mdHScale:
    case mdHScale_Ruler:
    case mdHScale_CSV_Header: {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow. With FMarginX 50, a client width of 40 and a blank of 8, both bounds are
        // 50.
        X = std::clamp(X, Editor->FMarginX,
                       std::max(Editor->FMarginX, Editor->FClientWidth - c.C_SpaceCharWidth));
        // Right of the wrap position there is no text to hit, so the x of the line's end is taken
        // instead. With FMarginXA 50 and C_WordWrapPos 640 this begins at X = 692.
        if (c.C_WordWrap && X > Editor->FMarginXA + c.C_WordWrapPos + 1)
            X = GetLineEnd(Editor, c.C_CurCharY) + Editor->FMarginXA;
        CalcCharPos(Editor, X, true, false, Editor->FCurrentY);
        CalcCaretPosFromChar(Editor, true);
        break;
    }
    case mdVScale: {
        // On the left scale the press chooses only the row; the column comes from FFixedPosX. Y is
        // held between the top margin and one line height above the bottom, again with a max that
        // keeps the bounds in order.
        const int64_t y = std::clamp<int64_t>(
            Y, Editor->FMarginY,
            std::max<int64_t>(Editor->FMarginY, Editor->FClientHeight - c.C_LineHeight - 1));
        CalcCharPos(Editor, Editor->FFixedPosX, true, true, y);
        CalcCaretPosFromChar(Editor, true);
        break;
    }
    default:
        CalcCaretPosFromXY(Editor, X, Y, true);
        break;
    }
    if (Editor->FCurrentX < Editor->FMarginX) SetCurCharX(Editor, c.C_CurCharX + 2);
    AfterMove(Editor);
    MoveCursor(Editor);
}

// The caret to the start (AtEnd false) or the end of the text.
void CaretToTextEnd(TCustomEditor* Editor, bool AtEnd) {
    TCommonData& c = *Editor->FCommon;
    CancelSelecting(Editor);
    MoveCurCharIndex(Editor, AtEnd ? c.C_LastCharIndex : 0, 0, AtEnd ? 2 : 1);
    MoveCursor(Editor);
}

// The caret to display line Line at its present x.
void CaretToLine(TCustomEditor* Editor, int64_t Line) {
    TCommonData& c = *Editor->FCommon;
    CancelSelecting(Editor);
    c.C_CalcFlag = 3;
    // The inner max gives a valid range even for a negative C_LastLine, when the caret goes to row
    // 0.
    SetCurCharY(Editor, -1, std::clamp<int64_t>(Line, 0, std::max<int64_t>(0, c.C_LastLine)));
    // The row must be set first, since the column is now worked out from FFixedPosX on that row.
    CalcCharPos(Editor, Editor->FFixedPosX, true, false, Editor->FCurrentY);
    CalcCaretPosFromChar(Editor, true);
    ShowPos(Editor, c.C_CurCharX, c.C_CurCharY, 0);
    AfterMove(Editor);
    MoveCursor(Editor);
}

// Drag preparation of a press inside the selection: the release without a drag removes it.
void PrepareDrag(TCustomEditor* Editor, int32_t X, int32_t Y) {
    PrepareDragDrop(Editor, X, Y);
}

void RepaintHeader(TCustomEditor* Editor) {
    if (!Editor->FHScaleRect_CSV_Header.isEmpty())
        Editor->InvalidateAddRect(Editor->FHScaleRect_CSV_Header, true);
}

bool InHeaderSelection(TCustomEditor* Editor, int32_t Field) {
    const TCommonData& c = *Editor->FCommon;
    if (c.C_SelectType != stHScale_CSV_Header || Field < 0) return false;
    const int32_t a = std::min(c.C_CSV_SelStartFieldIndex, c.C_CSV_SelStopFieldIndex);
    const int32_t b = std::max(c.C_CSV_SelStartFieldIndex, c.C_CSV_SelStopFieldIndex);
    // Fields are compared by their place among the shown fields.
    int32_t pa = -1, pb = -1, pf = -1;
    // Numeric order would be wrong for rearranged fields. With the shown order 4, 1, 3 and a
    // selection from 4 to 1, the places are 0 and 1; field 3 has place 2 and is outside, although
    // 3 lies between 1 and 4.
    for (size_t k = 0; k < c.C_CSV_ShowFieldIndexes.size(); ++k) {
        const int32_t f = c.C_CSV_ShowFieldIndexes[k];
        if (f == a) pa = int32_t(k);
        if (f == b) pb = int32_t(k);
        if (f == Field) pf = int32_t(k);
    }
    return pf >= std::min(pa, pb) && pf <= std::max(pa, pb) && pa >= 0;
}

void PressCorner(TCustomEditor* Editor, TShiftState Shift) {
    TCommonData& c = *Editor->FCommon;
    if (Shift == L) {
        if (c.C_CSV_Key_Mode) return;
        // A second press on the corner takes the whole selection away again.
        if (c.C_SelectingAll && c.C_SelectType != stNone)
            CancelSelecting(Editor);
        else
            SelectAll(Editor);
    } else if (Shift == CtrlL) {
        CaretToTextEnd(Editor, false);
    } else if (Shift == AltL) {
        CaretToTextEnd(Editor, true);
    }
}

void PressScale(TCustomEditor* Editor, TShiftState Shift, int32_t X, int32_t Y) {
    TCommonData& c = *Editor->FCommon;
    // The caret's y is kept for the drag: MouseMove puts it into FPreMouseDownedY, so that moving
    // up or down on the scale does not change the row.
    Editor->FTempCurrentY = Editor->FCurrentY;
    const int32_t y = int32_t(Editor->FCurrentY);
    if (Shift == L) {
        if (c.C_CSV_Form) {
            c.C_CSV_CurrentField = GetFieldIndex(Editor, X - Editor->FMarginXA);
            RepaintHeader(Editor);
        }
        PlaceCaret(Editor, X, y, false);
    } else if (Shift == ShiftL) {
        SelectedMouseDown(Editor, X, Y);
    } else if (Shift == CtrlL) {
        // The row changes first, so FCurrentY is read anew for the column; the y taken above
        // belongs to the old row.
        CaretToLine(Editor, 0);
        PlaceCaret(Editor, X, int32_t(Editor->FCurrentY), false);
    } else if (Shift == AltL) {
        // Here the column is placed on the old row first. CaretToLine then finds it again on the
        // last line from FFixedPosX, which MouseDown set to the pressed X.
        PlaceCaret(Editor, X, y, false);
        CaretToLine(Editor, c.C_LastLine);
    }
}

void PressHeader(TCustomEditor* Editor, TShiftState Shift, int32_t X, int32_t Y) {
    TCommonData& c = *Editor->FCommon;
    const int32_t x = X - Editor->FMarginXA;
    if (Shift == L) {
        // The border test comes first, so a press close to a field's edge sizes the field and
        // neither moves the caret nor selects. The test also records the field and its position
        // for MouseUp.
        if (IsCSV_Header_FieldBorder(Editor, X)) {
            c.C_CSV_Field_WidthChanging = true;
            // FDrawX must hold the x at which the band is drawn, because the next move erases it
            // there.
            Editor->FDrawX = X;
            Editor->DrawLine_FieldBorder_Start(X);
            Editor->DrawLine_FieldBorder(X);
            return;
        }
        if (c.C_CSV_Key_Mode) return;
        const int32_t field = GetFieldIndex(Editor, x);
        // Both answers are taken before PlaceCaret, which cancels the selection they ask about. A
        // press on a selected column, or while another kind of selection exists, thus only clears;
        // otherwise a new column selection starts at the field.
        const bool inside = InHeaderSelection(Editor, field);
        const bool other = c.C_SelectType != stNone && c.C_SelectType != stHScale_CSV_Header;
        c.C_CSV_CurrentField = field;
        Editor->FTempCurrentY = Editor->FCurrentY;
        PlaceCaret(Editor, X, int32_t(Editor->FCurrentY), false);
        RepaintHeader(Editor);
        if (!inside && !other && field >= 0) {
            c.C_CSV_SelStartFieldIndex = field;
            SetSelectInfo_CSV_Header(Editor, x);
        }
    } else if (Shift == ShiftL) {
        Editor->FTempCurrentY = Editor->FCurrentY;
        // The selection is kept here, because its start field is still needed to stretch it to the
        // pressed field.
        PlaceCaret(Editor, X, int32_t(Editor->FCurrentY), true);
        const int32_t field = GetFieldIndex(Editor, x);
        if (c.C_SelectType == stHScale_CSV_Header && field >= 0 && field != c.C_CSV_SelStopFieldIndex)
            SetSelectInfo_CSV_Header(Editor, x);
    } else {
        PressScale(Editor, Shift, X, Y);
    }
}

void PressVScale(TCustomEditor* Editor, TShiftState Shift, int32_t X, int32_t Y) {
    if (Shift == L) {
        PlaceCaret(Editor, X, Y, false);
    } else if (Shift == ShiftL) {
        SelectedMouseDown(Editor, X, Y);
    } else if (Shift == CtrlL) {
        // PlaceCaret takes the column from FFixedPosX on this scale, so setting it to the text's
        // left edge brings the caret to the start of the pressed row.
        Editor->FFixedPosX = Editor->FMarginXA;
        PlaceCaret(Editor, X, Y, false);
        SetCurCharX(Editor, 0);
        AfterMove(Editor);
    } else if (Shift == AltL) {
        PlaceCaret(Editor, X, Y, false);
        MoveLineEnd(Editor);
    }
}

void PressText(TCustomEditor* Editor, TShiftState Shift, int32_t X, int32_t Y, bool NoCancel) {
    TCommonData& c = *Editor->FCommon;
    if (Shift == L) {
        // A press on the row of a double click, while C_TripleClicked is still set, is the third
        // click. MouseTimer clears the flag when the time is over, and a press on another row is
        // treated as a plain one.
        if (c.C_TripleClicked && GetCharY(Editor, Y) == c.C_TripleClickedCharY) {
            if (c.C_IsFreezingSelection || c.C_IsFreezingHotFound) return;
            if (Editor->FTripleClickTimerId) Editor->killTimer(Editor->FTripleClickTimerId);
            Editor->FTripleClickTimerId = 0;
            if (c.C_EditOption.Contains(eoTripleClickSelect)) ClickSelect(Editor, true);
            c.C_TripleClicked = false;
            c.C_TripleClickedCharY = 0;
            // Marks the rest of the gesture as a multiple click: MouseMove then ignores the
            // pointer, and MouseUp leaves the new selection alone.
            c.C_DoubleClicked = true;
            return;
        }
        // In list mode a press places the caret even inside a selection, so no drag is prepared.
        if (c.C_IsList) {
            PlaceCaret(Editor, X, Y, NoCancel);
        } else if (c.C_SelectType != stNone && (InSelectRangeXY(Editor, X, Y) || c.C_CanSelectDrop)) {
            // Nothing is cancelled yet, since only the move or the release tells a drag from a
            // click. C_CanSelectDrop, set by a release with Alt, lets a press outside the
            // selection come here too.
            PrepareDrag(Editor, X, Y);
        } else {
            PlaceCaret(Editor, X, Y, NoCancel);
        }
        if (c.C_CSV_Form) RepaintHeader(Editor);
    } else if (Shift == DoubleL) {
        if (!c.C_EditOption.Contains(eoDoubleClickSelect) || c.C_IsFreezingSelection) return;
        CancelSelecting(Editor);
        c.C_TripleClicked = true;
        c.C_TripleClickedCharY = c.C_CurCharY;
        ClickSelect(Editor, false);
        // An older timer is stopped first; otherwise it could end the new waiting time too early.
        if (Editor->FTripleClickTimerId) Editor->killTimer(Editor->FTripleClickTimerId);
        Editor->FTripleClickTimerId = Editor->startTimer(TRIPLE_CLICK_MS);
        Editor->FTripleClickTime = MouseClock()();
    } else if (Shift.Contains(ssRight)) {
        // A right press inside the selection keeps it, so that the handler can act on it;
        // elsewhere the selection is cancelled first.
        if (c.C_SelectType != stNone && InSelectRangeXY(Editor, X, Y)) {
            Editor->RightMouseDown(rmdSelect, Shift.ToRaw(), X, Y);
            return;
        }
        CancelSelecting(Editor);
        Editor->UpdateEditors();
        // The caret counts as off the text when it is below the last line, past the last character
        // or beyond the end of its line, where C_CurOverCharX is above 0.
        const bool empty = c.C_CurCharY > c.C_LastLine ||
                           c.C_CurCharIndex - c.C_CurOverCharX > c.C_LastCharIndex || c.C_CurOverCharX > 0;
        Editor->RightMouseDown(empty ? rmdEmpty : rmdEdit, Shift.ToRaw(), X, Y);
    } else if (Shift == ShiftL || Shift == ShiftAltL) {
        SelectedMouseDown(Editor, X, Y);
    } else if (Shift == CtrlL) {
        if (c.C_SelectType != stNone && InSelectRangeXY(Editor, X, Y)) PrepareDrag(Editor, X, Y);
    } else if (Shift == AltL) {
        if (c.C_SelectType != stNone) {
            PrepareDrag(Editor, X, Y);
            // With a selection present, Alt prepares a drag wherever the press falls, and the
            // waiting drop is used up by it.
            c.C_CanSelectDrop = false;
        } else {
            PlaceCaret(Editor, X, Y, NoCancel);
        }
    }
}

// The pointer shape over X, Y with the button up.
void SetPointerShape(TCustomEditor* Editor, int32_t X, int32_t Y) {
    TCommonData& c = *Editor->FCommon;
    // SetMouseDownRange writes its answer into the shared field, so the old value is put back:
    // mere hovering must not change the area of a gesture.
    const TMouseDownRange keep = c.C_MouseDownRange;
    SetMouseDownRange(Editor, X, Y);
    const TMouseDownRange r = c.C_MouseDownRange;
    c.C_MouseDownRange = keep;
    if (c.C_Working) {
        Editor->setCursor(Qt::WaitCursor);
    } else if (r == mdHScale_CSV_Header) {
        if (IsCSV_Header_FieldBorder(Editor, X)) {
            Editor->setCursor(Qt::SizeHorCursor);
            // MouseMove clears this flag before each call, so while hovering it is set only as
            // long as the pointer is over a border.
            c.C_CSV_Field_WidthChanging = true;
        }
    } else if (r != mdEdit) {
        Editor->setCursor(Qt::ArrowCursor);
    } else if (c.C_SelectType != stNone && !c.C_ShowOption.Contains(soLineSelect) &&
               InSelectRangeXY(Editor, X, Y)) {
        Editor->setCursor(Qt::ArrowCursor);
    } else {
        Editor->setCursor(Qt::IBeamCursor);
    }
}

} // namespace

// The clock is returned by reference, so a caller can put another one in its place. The default
// counts milliseconds from its own first call, so only differences between readings mean anything.
std::function<int64_t()>& MouseClock() {
    static std::function<int64_t()> clock = [] {
        static QElapsedTimer t;
        if (!t.isValid()) t.start();
        return int64_t(t.elapsed());
    };
    return clock;
}

// With FScaleX 40 and FScaleY 30, the point (10, 10) is the corner, (50, 10) the horizontal scale,
// (10, 50) the vertical scale and (50, 50) the text. In CSV form the strip above the text is split
// at FScaleY_Ruler into ruler and header. A negative Y right of the left scale counts as text.
void SetMouseDownRange(TCustomEditor* Editor, int32_t X, int32_t Y) {
    TCommonData& c = *Editor->FCommon;
    TMouseDownRange r = mdEdit;
    if (X < Editor->FScaleX && Y < Editor->FScaleY)
        r = mdCorner;
    else if (X >= Editor->FScaleX && Y >= 0 && Y < Editor->FScaleY) {
        if (!c.C_CSV_Form)
            r = mdHScale;
        else
            r = Y < Editor->FScaleY_Ruler ? mdHScale_Ruler : mdHScale_CSV_Header;
    } else if (X < Editor->FScaleX && Y >= Editor->FScaleY)
        r = mdVScale;
    c.C_MouseDownRange = r;
}

void SetPreActiveEditorType(TCustomEditor* Editor) {
    auto* box = qobject_cast<TEditors*>(Editor->FParentEditor);
    Editor->FCommon->C_PreActiveEditorType = box ? box->FActiveEditorType : 0;
}

void MouseDown(TCustomEditor* Editor, int32_t Button, TShiftState Shift, int32_t X, int32_t Y) {
    TCommonData& c = *Editor->FCommon;
    if (!HasBlocks(c)) return;
    Editor->SetCurLineToStrMass();
    c.C_Accessed = true;
    SetMouseDownRange(Editor, X, Y);
    c.C_CSV_MouseColSelecting = c.C_CSV_MouseColSelected = false;
    c.C_Selecting = false;
    const TMouseDownRange range = c.C_MouseDownRange;
    // Outside the text a right press only reports its area and moves neither focus nor caret. The
    // area's number is cast directly, so the two enumerations have to keep matching values.
    if (Shift.Contains(ssRight) && range != mdEdit) {
        Editor->RightMouseDown(TRightMouseDownType(range), Shift.ToRaw(), X, Y);
        return;
    }
    // Must come before the dispatch, since CaretToLine finds its column from FFixedPosX.
    if (IsScaleRange(range)) Editor->FFixedPosX = X;
    Editor->FFocused = true;
    Editor->SetActiveEditor();
    Editor->setFocus(Qt::MouseFocusReason);
    // In this state the press only takes the focus. C_MouseDowned stays unset, moves are ignored,
    // and the release clears the state.
    if (c.C_ComparingFileWith) {
        CaretShow(Editor);
        return;
    }
    Editor->SetLastEditInfo();
    c.C_MovedCurrentWindow = false;
    c.C_MouseDowned = true;
    // The modifiers of the press are kept because the selection begins only later, in
    // SetSelecting, which chooses a box by the Alt key held now.
    c.C_MouseDownShift = Shift.ToRaw();
    c.C_DoubleClicked = Shift.Contains(ssDouble);
    const bool noCancel = Button == 2 && Shift == TShiftState{ssRight};
    if (range == mdVScale) Editor->FMouseDown_Y = Y;
    switch (range) {
    case mdCorner:
        PressCorner(Editor, Shift);
        break;
    case mdHScale:
    case mdHScale_Ruler:
        PressScale(Editor, Shift, X, Y);
        break;
    case mdHScale_CSV_Header:
        PressHeader(Editor, Shift, X, Y);
        break;
    case mdVScale:
        PressVScale(Editor, Shift, X, Y);
        break;
    default:
        PressText(Editor, Shift, X, Y, noCancel);
        break;
    }
    SetPreActiveEditorType(Editor);
}

void MouseMove(TCustomEditor* Editor, TShiftState Shift, int32_t X, int32_t Y) {
    TCommonData& c = *Editor->FCommon;
    if (!HasBlocks(c)) return;
    // A count of 1 ignores moves altogether; a count of 2 swallows a single move and goes back to
    // 0.
    if (c.C_ShowCursorCount == 1) return;
    if (c.C_ShowCursorCount == 2) {
        c.C_ShowCursorCount = 0;
        return;
    }
    if (c.C_ComparingFileWith || c.C_DoubleClicked) return;
    // A held button alone is not enough: without a press taken by MouseDown the move is treated as
    // hovering.
    const bool down = (Shift.Contains(ssLeft) || Shift.Contains(ssRight) || Shift.Contains(ssMiddle)) && c.C_MouseDowned;
    if (!down) {
        c.C_CSV_Field_WidthChanging = false;
        SetPointerShape(Editor, X, Y);
        return;
    }
    const TMouseDownRange range = c.C_MouseDownRange;
    if (range == mdCorner || (c.C_CSV_Form && c.C_CSV_Key_Mode)) return;
    if (range == mdHScale_CSV_Header && c.C_CSV_Field_WidthChanging && Editor->FDrawX != 0) {
        // The border follows the pointer: erased at the old x, drawn at the new.
        Editor->DrawLine_FieldBorder(Editor->FDrawX);
        Editor->FDrawX = X;
        Editor->DrawLine_FieldBorder(X);
        return;
    }
    if (range == mdHScale_CSV_Header && c.C_SelectType == stHScale_CSV_Header) {
        const int32_t field = GetFieldIndex(Editor, X - Editor->FMarginXA);
        if (field >= 0 && field != c.C_CSV_SelStopFieldIndex) {
            c.C_CSV_CurrentField = field;
            SetSelectInfo_CSV_Header(Editor, X - Editor->FMarginXA);
        }
        // Between the margins the caret follows the pointer and the move ends here. Past either
        // side it goes on to the code below, which can set the scroll timer.
        if (X >= Editor->FMarginX && X < Editor->FClientWidth - Editor->FMarginX) {
            SetCurCharX_DefinedCharY(Editor, X);
            return;
        }
    }
    Editor->FPreMouseDownedX = X;
    Editor->FPreMouseDownedY = Y;
    // A press inside the selection prepared a drag of it: the pointer does not select, the caret
    // follows it.
    if (c.C_CanMoveCursorSelected) {
        if (Shift.Contains(ssLeft)) DragMouseMove(Editor, X, Y);
        return;
    }
    if (c.C_IsFreezingSelection) return;
    // Ctrl keeps a drag from starting a selection, but does not stop one that already exists.
    if (!Shift.Contains(ssLeft) || (c.C_SelectType == stNone && Shift.Contains(ssCtrl))) return;
    // SetSelecting may change the x it is given, so it gets copies; the scroll timer and the
    // hand-over need the pointer's real position.
    int32_t x = X, y = Y;
    SetSelecting(Editor, x, y);
    // The coordinate that does not count in the pressed area is put back to the value kept for it,
    // so that only the other one follows the pointer.
    if (IsScaleRange(range)) Editor->FPreMouseDownedY = Editor->FTempCurrentY;
    if (range == mdVScale) Editor->FPreMouseDownedX = Editor->FTempCurrentX;
    // SetSelecting can decline, for example when eoCanSelect is off, and then there is nothing to
    // stretch.
    if (c.C_SelectType == stNone) return;
    if (!IsScaleRange(range) && HandOverDrag(Editor, range, Y)) return;
    // Below the last line there is nothing more to scroll to, so the vertical timer stops and the
    // caret is placed straight from the pointer.
    if (c.C_CurCharY > c.C_LastLine && range != mdVScale) {
        StopTimer(Editor, kVertScrollTimer);
        CalcCaretPosFromXY(Editor, X, Y, false);
    } else {
        SetScrollTimer(Editor, QPoint(X, Y));
    }
    DrawMovingSelect(Editor, true);
}

void MouseUp(TCustomEditor* Editor, int32_t Button, TShiftState Shift, int32_t X, int32_t Y) {
    TCommonData& c = *Editor->FCommon;
    (void)Button;
    if (!HasBlocks(c)) return;
    Check_CancelSelecting(Editor);
    c.C_CSV_MouseColSelecting = c.C_CSV_MouseColSelected = false;
    if (c.C_MouseDowned && c.C_ShowCursorCount) {
        c.C_ShowCursorCount = 0;
        return;
    }
    TimerStop(Editor);
    if (c.C_ComparingFileWith) {
        c.C_ComparingFileWith = false;
    } else {
        const bool wasDown = c.C_MouseDowned;
        c.C_MouseDowned = false;
        c.C_MouseDownShift = 0;
        if (wasDown && c.C_CSV_Field_WidthChanging && Editor->FDrawX != 0) {
            // The third step of the pair rule: the band is toggled once more at its last x to
            // erase it, before Stop sets that x to 0.
            Editor->DrawLine_FieldBorder(Editor->FDrawX);
            Editor->DrawLine_FieldBorder_Stop();
            Editor->unsetCursor();
            // The change is the release x less the border's old x. With FMarginXA 50, an old
            // position of 200 and a release at 280, the field grows by 30.
            Change_CSV_FieldWidth(Editor, c.C_CSV_Field_Index_WidthChanging,
                                  X - Editor->FMarginXA - c.C_CSV_Field_Pos_WidthChanging);
            Editor->InvalidateEditors();
            CalcCaretPosFromChar(Editor, true);
            c.C_CSV_Field_Index_WidthChanging = -1;
            c.C_CSV_Field_Pos_WidthChanging = 0;
            c.C_CSV_Field_WidthChanging = false;
        } else if (wasDown && !c.C_DoubleClicked) {
            if (c.C_SelectType == stNone || c.C_CanMoveCursorSelected) {
                if (c.C_CanMoveCursorSelected) {
                    if (Shift == TShiftState{ssAlt}) {
                        Editor->unsetCursor();
                        // A release with Alt keeps the selection and leaves the drop open: the
                        // next plain press may then fall anywhere in the text and still prepare
                        // the drag.
                        c.C_CanSelectDrop = true;
                        DoBeep();
                    } else if (!c.C_DragDropStarted) {
                        // A press inside the selection released without dragging: the selection goes
                        // and the caret stands where the button went down.
                        CancelSelecting(Editor);
                        PlaceCaret(Editor, X, Y, true);
                    } else {
                        // A drag ends in a drop at the caret: Ctrl at the release copies.
                        SetCursor(Editor, crArrow);
                        // Mouse buttons are masked out, so the drop sees only the modifier keys.
                        const TShiftState keys = Shift & TShiftState{ssShift, ssAlt, ssCtrl};
                        SelectDrop(Editor, X, Y, keys.ToRaw());
                    }
                }
            } else if (!c.C_SelectingAll) {
                // An empty selection: its ends on one row (under quick wrap one row of the line).
                if (c.C_SelectType != stHScale_CSV_Header && c.C_SelStartX == c.C_SelStopX &&
                    c.C_CurCharY == c.C_SelStartCharY &&
                    (!c.C_DoQuickWordWrap || c.C_QWW_CurCharY == c.C_QWW_SelStartCharY)) {
                    EraseSelectInfo(Editor);
                } else if (c.C_Selecting) {
                    // C_Selecting is cleared at the press, so this is reached only when something
                    // set it during the gesture; a selection that was merely there before is not
                    // marked as made by hand.
                    SetSelectSearchInfo(Editor);
                    c.C_ManualSelected = true;
                }
            }
        }
        c.C_CanMoveCursorSelected = c.C_DragDropStarted = c.C_DoubleClicked = false;
        // The caret's x becomes the column that later row changes aim at, here and in CaretToLine.
        Editor->FFixedPosX = Editor->FCurrentX;
        c.C_CSV_FixedField = c.C_CSV_CurrentField;
    }
    c.C_Selecting = false;
    c.C_CSV_Field_WidthChanging = false;
    c.C_MouseDownRange = mdNone;
    ShowCaretA(Editor);
    Editor->FFixedPosX = Editor->FCurrentX;
}

void MouseTimer(TCustomEditor* Editor, int32_t TimerID) {
    if (TimerID != TRIPLE_CLICK_TIMER) return;
    Editor->FCommon->C_TripleClicked = false;
    // Qt timers repeat until stopped, so the timer is killed at its first tick.
    if (Editor->FTripleClickTimerId) Editor->killTimer(Editor->FTripleClickTimerId);
    Editor->FTripleClickTimerId = 0;
}

void SetSelecting(TCustomEditor* Editor, int32_t& X, int32_t& Y) {
    TCommonData& c = *Editor->FCommon;
    // Only begins a selection: an existing one keeps its type and start, which lets MouseMove call
    // this on every move.
    if (c.C_SelectType != stNone || !c.C_EditOption.Contains(eoCanSelect) || !HasBlocks(c) ||
        c.C_ShowOption.Contains(soLineSelect))
        return;
    TSelectType kind = stSerial;
    switch (c.C_MouseDownRange) {
    case mdCorner:
        kind = stAll;
        break;
    case mdHScale:
        kind = stHScale;
        break;
    case mdHScale_Ruler:
        kind = stHScale_Ruler;
        break;
    case mdHScale_CSV_Header:
        kind = stHScale_CSV_Header;
        break;
    case mdVScale:
        kind = stLine;
        break;
    default:
        kind = TShiftState::FromRaw(c.C_MouseDownShift).Contains(ssAlt) ? stBox : stSerial;
        break;
    }
    Editor->SetCurLineToStrMass();
    // Read before the selection start is set. When it is above 0, X is replaced by the caret's x,
    // so the remembered point agrees with the caret and not with the pointer.
    const bool inTab = c.C_TabIndex > 0;
    SetSelectType(Editor, kind);
    SetSelectStartInfo(Editor);
    if (inTab) X = Editor->FCurrentX;
    Editor->FOldMousePoint = QPoint(X, Y);
}

void MouseSelect(TCustomEditor* Editor, int32_t X, int32_t Y) {
    // The caret has to move first, because the selection is then drawn up to it.
    CalcCaretPosFromXY(Editor, X, Y, true);
    DrawMovingSelect(Editor, true);
}

void SelectedMouseDown(TCustomEditor* Editor, int32_t X, int32_t Y) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_IsFreezingSelection) return;
    Editor->CheckCanMoveCursorSelected(X, Y);
    int32_t x = X, y = Y;
    SetSelecting(Editor, x, y);
    MouseSelect(Editor, X, Y);
}

bool IsCSV_Header_FieldBorder(TCustomEditor* Editor, int32_t X) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_CSV_Form || c.C_CSV_FieldInfoes.empty() ||
        c.C_CSV_ShowFieldIndexes.size() > c.C_CSV_FieldInfoes.size())
        return false;
    for (const int32_t k : c.C_CSV_ShowFieldIndexes) {
        if (k < 0 || k >= int32_t(c.C_CSV_FieldInfoes.size())) return false;
        const int32_t pos = c.C_CSV_FieldInfoes[size_t(k)].FieldPos;
        // FieldPos is a field's right edge, and 3 pixels on either side still hit it: with
        // FMarginXA 50 and a position of 200, X from 247 to 253. Where two edges are that close,
        // the one shown first wins.
        if (std::abs(X - (Editor->FMarginXA + pos)) <= 3) {
            // Hovering records these too; MouseUp reads them when a sizing drag ends.
            c.C_CSV_Field_Index_WidthChanging = k;
            c.C_CSV_Field_Pos_WidthChanging = pos;
            return true;
        }
    }
    return false;
}

// Room for the margins on both sides and no text: a margin of 4 gives 8, a negative one counts as
// 0.
int32_t CSV_LeastFieldWidth(const TCommonData& c) {
    return 2 * std::max(0, c.C_CSV_FieldHorzMargin);
}

void Change_CSV_FieldWidth(TCustomEditor* Editor, int32_t FieldIndex, int32_t Delta) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_CSV_Form || c.C_CSV_FieldInfoes.empty() ||
        c.C_CSV_ShowFieldIndexes.size() > c.C_CSV_FieldInfoes.size())
        return;
    // All indexes are checked before any width changes, so a bad one leaves the table as it was.
    for (const int32_t k : c.C_CSV_ShowFieldIndexes)
        if (k < 0 || k >= int32_t(c.C_CSV_FieldInfoes.size())) return;
    int32_t sum = 0;
    // Positions are running sums in shown order, so a new width shifts the fields after it. Widths
    // 100, 80 and 60 with 20 added to the second give positions 100, 200 and 260, and a whole
    // width of 260.
    for (const int32_t k : c.C_CSV_ShowFieldIndexes) {
        TCSV_FieldInfo& f = c.C_CSV_FieldInfoes[size_t(k)];
        if (k == FieldIndex) {
            // A border dragged beyond the field's left edge stops at the field's least width.
            const int32_t width = std::clamp(int32_t(f.FieldWidth) + Delta, CSV_LeastFieldWidth(c), 0xFFFF);
            // The clamp has already limited the width to what 16 bits hold. A width of 100 with a
            // change of -150 and a margin of 4 becomes 8.
            f.FieldWidth = uint16_t(width);
        }
        sum += f.FieldWidth;
        f.FieldPos = sum;
    }
    c.C_CSV_AllWidth = c.C_CSV_ShowFieldIndexes.empty()
                           ? 0
                           : c.C_CSV_FieldInfoes[size_t(c.C_CSV_ShowFieldIndexes.back())].FieldPos;
}

bool DoMouseWheelA(TCustomEditor* Editor, TShiftState Shift, int32_t Delta) {
    TCommonData& c = *Editor->FCommon;
    // The destructor clears the flag on leaving, whichever way the function ends.
    struct Wheeling {
        TCommonData& c;
        explicit Wheeling(TCommonData& cc) : c(cc) { c.C_MouseWheeling = true; }
        ~Wheeling() { c.C_MouseWheeling = false; }
    } wheeling(c);
    const TShiftState keys = Shift & TShiftState{ssShift, ssAlt, ssCtrl};
    const bool selected = c.C_SelectType != stNone;
    if (keys.Empty())
        WheelScroll(Editor, Delta, false);
    else if (keys == TShiftState{ssCtrl})
        WheelScroll(Editor, Delta, true);
    else if (keys == TShiftState{ssShift})
        WheelMove(Editor, Shift, Delta);
    // Scrolling moves the text under a standing selection, so it is drawn again. With Shift this
    // is left out, since WheelMove goes through key events instead.
    if (selected && c.C_SelectType != stNone && keys != TShiftState{ssShift}) DrawMovingSelect(Editor, true);
    return true;
}

void WheelScroll(TCustomEditor* Editor, int32_t Delta, bool ByPage) {
    TCommonData& c = *Editor->FCommon;
    if (Delta == 0) return;
    // Under quick wrap the view is at the top only on the first row of the first line.
    const bool top = c.C_DoQuickWordWrap ? Editor->FFirstQuickWordWrapReturnCharY <= 0 &&
                                               Editor->FVisibleFirstQuickWordWrapLine <= 0
                                         : Editor->FVisibleFirstLine == 0 && Editor->FCurrentScrollY == 0;
    // Only the sign of Delta counts, and above 0 means upwards. At the top this beeps and leaves
    // the position alone.
    if (Delta > 0 && top) {
        DoMessageBeep(0x30);
        c.C_MouseWheeling = false;
        return;
    }
    if (ByPage) {
        WMVScroll(Editor, Delta > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        return;
    }
    // At least one line is scrolled, even if the system setting is 0. With 3 lines of height 20, a
    // step up takes the scroll position from 200 to 140.
    const int64_t lines = std::max(1, QApplication::wheelScrollLines());
    const int64_t step = (Delta > 0 ? -lines : lines) * c.C_LineHeight;
    SetScrollY(Editor, Editor->FCurrentScrollY + step, Editor->FCurrentScrollY);
}

void WheelMove(TCustomEditor* Editor, TShiftState Shift, int32_t Delta) {
    TCommonData& c = *Editor->FCommon;
    (void)Shift;
    if (Delta == 0) return;
    if (Delta > 0 && (c.C_DoQuickWordWrap ? QWW_CurIsTopLine(Editor) : c.C_CurCharY == 0)) {
        DoMessageBeep(0x30);
        c.C_MouseWheeling = false;
        return;
    }
    // The modifiers follow the selection's type, so that the caret move extends it: Shift for
    // serial and line selections, Shift with Alt for the other kinds. Without a selection there
    // are none, although the user holds Shift, and the caret just moves.
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (c.C_SelectType == stSerial || c.C_SelectType == stLine)
        mods = Qt::ShiftModifier;
    else if (c.C_SelectType != stNone)
        mods = Qt::ShiftModifier | Qt::AltModifier;
    const int key = Delta > 0 ? Qt::Key_Up : Qt::Key_Down;
    // The events can live on the stack because sendEvent delivers them before it returns. The
    // press is followed by its release, as from a real key.
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QCoreApplication::sendEvent(Editor, &press);
    QCoreApplication::sendEvent(Editor, &release);
}
