// Deleting a box selection in one pass over the blocks, the journal data it writes (a 9-byte header
// and the removed text per piece in DeleteData, one line-use bit and the old row flags per logical
// line) and its undo and redo, which replay the logged pieces without measuring a column again.
// Invariant: line ends and the end mark are never removed; a piece's position counts from the first
// character of its logical line as the line was before the delete, for every piece of that line.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "editor/store/Editors_Types.h"

class TCustomEditor;

// Deletes from every row between the places Start and Stop the characters inside the box edges
// C_SelStartX .. C_SelStopX (Trimming: replaces them by spaces); journals it unless no undo is kept.
void DeleteBox(TCustomEditor* Editor, int64_t Start, int64_t Stop, bool Trimming);
// Puts the pieces of the logged box delete back into logical lines FirstReturn .. LastReturn.
void UndoDeleteBox(TCustomEditor* Editor, TSelectType SelectType, int64_t FirstReturn, int64_t LastReturn,
                   const TUndoFileInfo2& LineUseInfo, const TUndoFileInfo2& DeleteInfo, bool Trimming);
// Removes the logged pieces of logical lines FirstReturn .. LastReturn again.
void RedoDeleteBox(TCustomEditor* Editor, TSelectType SelectType, int64_t FirstReturn, int64_t LastReturn,
                   const TUndoFileInfo2& LineUseInfo, const TUndoFileInfo2& DeleteInfo, bool Trimming);
// Replaces the last character of the last block (the end mark) by Ch.
void SetFileEnd(TCustomEditor* Editor, char16_t Ch);

// The journal step of a box delete, undone and redone (the caret goes to the logged start first).
void Undo_DeleteBox(TCustomEditor* Editor);
void Redo_DeleteBox(TCustomEditor* Editor);

// One logged piece as DeleteData holds it: flags, position in its line, length, the text's bytes.
QByteArray DeleteBoxPieceBytes(TCustomEditor* Editor, bool FirstOfLine, int32_t Position, QStringView Text);
