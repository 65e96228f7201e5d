// Typed edits in the current-line buffer: inserting and overwriting at the caret, deleting typed
// text again, making the caret's place exist first (rows past the end of the document, blanks past
// the line end, both journalled) and moving the selection after an edit.
// Invariant: while C_CurLineChanged is set the buffer, not the block, holds the caret's logical
// line, and the block's CharCount and C_LastCharIndex already count the buffer's length.
#pragma once

#include <QString>
#include <cstdint>

class TCustomEditor;

// Types S (no line ends) at the caret into the buffer, inserting (Insert) or overwriting; with
// DoMove the caret goes behind it. Totals, rows, panes and the repaint follow.
void InsertStr(TCustomEditor* Editor, const QString& S, bool Insert, bool DoMove);
// Inserts S into the buffer at C_WrapCharX; bookmarks and panes shift, the block counts grow.
void InsertStrToCurLine(TCustomEditor* Editor, const QString& S);
// Overwrites the buffer from C_WrapCharX with S, never its line end (C_OverWriteStr := what it
// replaced); FirstIndex := where added characters begin, Added := the characters the line grew by.
void OverWriteStrToCurLine(TCustomEditor* Editor, const QString& S, int64_t& FirstIndex, int32_t& Added);
// Deletes Count characters before the caret inside the buffer (undo of typing); the caret goes back.
void DeleteCurLineStr(TCustomEditor* Editor, int32_t Count);
// Makes the caret's place exist before an insert: rows past the end of the document and, with
// DoLineEnd, blanks past the line end (in the buffer or in the block), with their journal steps.
void ModifyInsertCurLine(TCustomEditor* Editor, bool DoLineEnd, bool InBuffer);
// Adds the empty rows between the last row and the caret row; whether the former last row was
// already marked edited (false, adding nothing, without blocks or text).
bool AddLastLines(TCustomEditor* Editor);
// Adds blanks from the line end to the caret column (in the buffer or the block); Fill := them.
void AddLineEndOver(TCustomEditor* Editor, bool InBuffer, QString& Fill);
// The buffer and the block forms of AddLineEndOver.
void AddLineEndOverA(TCustomEditor* Editor, QString& Fill);
void AddLineEndOverB(TCustomEditor* Editor, QString& Fill);
// The fill from the line's terminating character to the caret column (tabs with eoFillTabs).
void GetOverLineEndStrA(TCustomEditor* Editor, QString& Fill);
void GetOverLineEndStrB(TCustomEditor* Editor, QString& Fill);
// Moves the selection ends lying after document offset ACharIndex by Delta (never below 0): the
// stop when it lies after the offset, the start when it lies at or after it.
void ChangeSelectInfo(TCustomEditor* Editor, int32_t Delta, int64_t ACharIndex);
// Writes the buffer back when it changed and no in-buffer edit runs; the caret is left alone.
void SetCurLineToStrMassA(TCustomEditor* Editor);
// Places the caret at document index At after the blocks' text changed. The last walk's place may lie
// after the change (a paint or a scroll walks to the last shown row) and no longer holds, so the walk
// starts from a document end.
void PlaceCaretAfterTextChange(TCustomEditor* Editor, int64_t At);
// Scrolls the pane down when the caret row lies below the last fully visible row, unless (with Offer)
// the next column of the multi-column view takes the caret (the control's active pane then shows it).
void ScrollToCaretRow(TCustomEditor* Editor, bool Offer = true);
