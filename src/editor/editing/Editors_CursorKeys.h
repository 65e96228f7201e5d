// The cursor keys of a pane: one character or word left and right, one row (or several with Ctrl)
// and one page up and down, the column a vertical or page move lands on, and the scrolling that
// keeps the caret in view. Every move acts on the active pane of the editor control.
// Invariant: a refused move beeps and leaves caret and selection as they were; FFixedPosX holds
// the caret x of the last horizontal move, FPageKeyPosX the x where a series of page moves began.
#pragma once

#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// The highest column a row can have.
constexpr int32_t MAX_ROW_CHAR_X = 2097151;

// True when the pane may move now (no moving selection is being drawn; a lone pane always scrolls).
bool CanScroll(TCustomEditor* Editor);
// Rows a page move goes: (client height - top margin - line height - 1) div line height.
int32_t GetPageLineNum(TCustomEditor* Editor);
// One character (with Ctrl one word) left / right.
void LeftKey(TCustomEditor* Editor, TShiftState Shift);
void RightKey(TCustomEditor* Editor, TShiftState Shift);
// One row (with Ctrl and coCtrlKeyUpDown C_CtrlKeyUpDownLine rows) up / down.
void UpKey(TCustomEditor* Editor, TShiftState Shift);
void UpKeyA(TCustomEditor* Editor, TShiftState Shift);
void DownKey(TCustomEditor* Editor, TShiftState Shift);
// One page up / down, keeping the column where the series of page moves began.
void PageUpKey(TCustomEditor* Editor, TShiftState Shift);
void PageDownKey(TCustomEditor* Editor, TShiftState Shift);
// The caret to the previous word start / past the next word (a line end counts as one step).
void SkipLeft(TCustomEditor* Editor);
void SkipRight(TCustomEditor* Editor);
// The caret column on its new row after a vertical move, under the x vertical moves aim at.
void VDoubleKey_SetCharX(TCustomEditor* Editor);
// The caret column on its new row after a page move.
void SetPageKeyDown(TCustomEditor* Editor);
// True when display line Row lies below the pane's last usable row and no other pane took the caret.
bool DoDownScroll(TCustomEditor* Editor, int64_t Row);
// Scrolls up when the caret row lies above the first visible row.
void DoScrollUp(TCustomEditor* Editor);
// Scrolls down one row when the caret stands on the bottom rows within MarginX of the right edge, where
// a horizontal bar about to appear (one hidden until needed) would cover it.
void ScrollUpAtLowerRight(TCustomEditor* Editor, int32_t MarginX);
// The column view back on row 0: horizontal scroll ScrollX, FFixedPosX CharX, Field current, and the
// caret at the column under CharX kept inside that field.
void SetCharX_CSV_TopLine(TCustomEditor* Editor, int32_t CharX, int32_t ScrollX, int32_t Field);
