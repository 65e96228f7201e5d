// Cursor movement shared by the keys, the mouse, the scroll bars and the editing commands: the
// caret to its line end with the room the line end needs on screen, row start, document top and
// bottom, window-relative moves, the selection a Shift key begins, scrolling by cells and lines,
// and the caret kept in place while its logical line is wrapped again after an edit.
// Invariant: after MoveLineEnd the caret stands on its row's last column before the line end
// (column 0 below the last line; in the column view the end of the last shown field) and the column
// memory holds its x.
#pragma once

#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// The room in blank widths a line end needs on screen: 2, or 4 at the line end of the last line
// (the end-of-file mark).
int32_t LineEndSpace(TCustomEditor* Editor);
// Pixels as a column count, rounded up.
int32_t ModifyScrollX(TCustomEditor* Editor, int32_t Pixels);
// The active pane's caret to the last column of its row before the line end (in the column view the
// end of the last shown field), the pane scrolled so that the line end shows.
void MoveLineEnd(TCustomEditor* Editor);
// Keeps the caret at its character index while its logical line is laid out again after an edit
// (A and B are passed on to the wrap); with Repaint the line-number ruler of the rows that may
// have changed is marked.
void ModifyCurCharIndex(TCustomEditor* Editor, int64_t A, int64_t B, bool Repaint);

// ---- keys shared by the dispatch, the mouse and the main window's commands ----
// Refuses the key being pressed: a beep, and no key is taken until it is released.
void CanNotKeyDown(TCustomEditor* Editor);
// Sets insert (true) or overwrite mode; when it changed the owner is told and the caret reshaped.
void SetInsertKey(TCustomEditor* Editor, bool Value);
// True, after the notice (with DoShowMessage), when the caret stands more than 1024 columns past
// its line end: no character or text may be put there.
bool OverLimit_CurOverCharX(TCustomEditor* Editor, bool DoShowMessage);
// The message of a refused input beyond 1024 columns past the line end.
QString OverLimitMessage();
// C_Selecting := Shift holds ssShift; with Shift the keyboard drop is disarmed and a prepared
// drag settled at the caret's position (CheckCanMoveCursorSelected).
void CheckKeySelecting(TCustomEditor* Editor, TShiftState Shift);
// Drops the found word and, without Shift, the selection; nothing while a selection is extended,
// a drop is armed or eoSaveSelectBlock keeps the block.
void EraseSels(TCustomEditor* Editor, TShiftState Shift);
// With Shift and no selection yet: a selection (a box with Alt) starts at the caret.
void DoSelectKey(TCustomEditor* Editor, TShiftState Shift);
// Home: the caret to its row start (with Ctrl first to the document's first line).
void HomeKey(TCustomEditor* Editor, TShiftState Shift);
// End: the caret to its row's line end (with Ctrl first to the document's last line).
void EndKey(TCustomEditor* Editor, TShiftState Shift);
void EndKeyA(TCustomEditor* Editor, TShiftState Shift);
// The caret to display line 0 at its column; the pane scrolls to the top when it was scrolled.
void MoveTop(TCustomEditor* Editor);
// The caret to its row start (in the column view the first shown field), the pane scrolled fully left.
void MoveLeft(TCustomEditor* Editor);
// The caret to the last display line at its column, scrolled into view.
void MoveBottom(TCustomEditor* Editor);
// Scrolls to the bottom only.
void MoveBottomA(TCustomEditor* Editor);
// The same as MoveLineEnd.
void MoveRight(TCustomEditor* Editor);
// The caret's line becomes the first visible line / the last one that shows whole; the caret stays
// on its line and column.
void MoveCursorLineToWindowTop(TCustomEditor* Editor);
void MoveCursorLineToWindowBottom(TCustomEditor* Editor);
// The caret to the first / last visible line at the column under its x.
void MoveCursorToWindowTop(TCustomEditor* Editor);
void MoveCursorToWindowBottom(TCustomEditor* Editor);
// The caret to the line at pixel Y, at the column under its x; the move is journalled.
void MoveCursor_Vert(TCustomEditor* Editor, int64_t Y);
// The caret of the active pane to the line at pixel Y and the column under X, brought into view.
void MoveCurrent(TCustomEditor* Editor, int32_t X, int64_t Y);
// Brings the active pane's caret into view and brings the current-line data up to date.
void MoveCurrentB(TCustomEditor* Editor);
// Scrolls by N columns / lines (negative: left / up); nothing for 0.
void HScroll(TCustomEditor* Editor, int32_t N);
void VScroll(TCustomEditor* Editor, int64_t N);
// Scrolls by N lines under an unmoved caret position: column, line and logical column stay.
void VScrollFixedPosCursor(TCustomEditor* Editor, int64_t N);
// Runs the pane's scroll handling with Code, Count cells or lines at a time.
void WMScroll(TCustomEditor* Editor, bool Vertical, int Code, int64_t Count);
// Columns / first line scrolled to Value (the line written back and the move journalled first).
void SetVisibleFirstChar(TCustomEditor* Editor, int32_t Value);
void SetVisibleFirstLine(TCustomEditor* Editor, int64_t Value);
// The number of rows quick word wrap shows above and including the document's last row, for R
// rows in the pane.
int32_t QuickWrapLastRows(int32_t R);
// Quick word wrap at the document's end: the first logical line to lay out from, the first
// visible row and the caret row, so that the last row shows with QuickWrapLastRows above it.
void CalcQuickWordWrapLastLines(TCustomEditor* Editor);
