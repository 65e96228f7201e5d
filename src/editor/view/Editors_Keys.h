// Cursor movement shared by the keys, the scroll bars and the editing commands: the caret to its
// line end with the room the line end needs on screen, and the caret kept in place while its
// logical line is wrapped again after an edit.
// Invariant: after MoveLineEnd the caret stands on its row's last column before the line end
// (column 0 below the last line) and the column memory holds its x.
#pragma once

#include <cstdint>

class TCustomEditor;

// The room in blank widths a line end needs on screen: 2, or 4 at the line end of the last line
// (the end-of-file mark).
int32_t LineEndSpace(TCustomEditor* Editor);
// Pixels as a column count, rounded up.
int32_t ModifyScrollX(TCustomEditor* Editor, int32_t Pixels);
// The active pane's caret to the last column of its row before the line end, the pane scrolled so
// that the line end shows.
void MoveLineEnd(TCustomEditor* Editor);
// Keeps the caret at its character index while its logical line is laid out again after an edit
// (A and B are passed on to the wrap); with Repaint the line-number ruler of the rows that may
// have changed is marked.
void ModifyCurCharIndex(TCustomEditor* Editor, int64_t A, int64_t B, bool Repaint);

// True, after the notice, when the caret stands more than 1024 columns past its line end: no
// character or text may be put there.
bool OverLimit_CurOverCharX(TCustomEditor* Editor, bool DoShowMessage);
// A refused key: the beep, and no key is taken until this one is released.
void CanNotKeyDown(TCustomEditor* Editor);
