// The caret's moves between the fields of the column view: the field under a column of the caret's
// row, skipping hidden fields forwards and backwards, and jumping to a field of the caret's line.
// Invariant: after a move in the column view the caret stands in a shown field, or where it was when
// no shown field lies in the direction of the move, and C_CSV_CurrentField is the field it stands in.
#pragma once

#include <QStringView>
#include <cstdint>

class TCustomEditor;

// The field holding 0-based column CharX of Row (the delimiters outside quotes before it).
int32_t CSV_FieldAtColumn(TCustomEditor* Editor, QStringView Row, int32_t CharX);
// The field the caret stands in: the delimiters outside quotes before its column in its row; 0 outside
// the column view or below the last line.
int32_t GetCurrentField(TCustomEditor* Editor);
// The first column of the next / previous shown field of the caret's row; the caret's column when
// there is none.
int32_t NextFieldTop(TCustomEditor* Editor);
int32_t PriorFieldTop(TCustomEditor* Editor);
// After a key in the column view: the current field follows the caret and, when it changed from
// OldField, the header is repainted (every pane when the horizontal scroll left OldScrollX).
void CSV_AfterKeyDown(TCustomEditor* Editor, int32_t OldField, int32_t OldScrollX);
// True in the column view when the caret stands on the first column of the first shown field.
bool CSV_AtFirstShownFieldTop(TCustomEditor* Editor);
// While FieldIndex is a hidden field and a shown field follows, CharIndex (1-based in Row) and
// FieldIndex advance past the next delimiter outside quotes; stops at a line end or the row's end.
void CalcFieldCharIndex_Forward(TCustomEditor* Editor, QStringView Row, int32_t& FieldIndex,
                                int32_t& CharIndex);
// While FieldIndex is a hidden field and a shown field lies before it, CharIndex (1-based in Row) and
// FieldIndex step back onto the previous delimiter outside quotes, the end of the field before.
void CalcFieldCharIndex_Backward(TCustomEditor* Editor, QStringView Row, int32_t& FieldIndex,
                                 int32_t& CharIndex);
// In the column view, the caret leaves a hidden field for the start of the next shown field; without
// one it returns to column TempCurCharX and field TempFieldIndex. The caret is shown.
void Modify_CSV_CurCharX_Forward(TCustomEditor* Editor, int32_t TempFieldIndex, int32_t TempCurCharX);
// As Modify_CSV_CurCharX_Forward towards the end of the previous shown field.
void Modify_CSV_CurCharX_Backward(TCustomEditor* Editor, int32_t TempFieldIndex, int32_t TempCurCharX);
// In the column view, the caret to the first column of shown field NewFieldIndex (0-based) on its line,
// the pane scrolled to the field's left edge when the field does not show whole; the move journalled.
void JumpFieldIndex(TCustomEditor* Editor, int32_t NewFieldIndex);
