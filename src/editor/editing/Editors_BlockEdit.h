// Edits the current-line buffer cannot hold: inserting text with line ends at the caret and
// deleting across a line end, done in the blocks with the totals, the rows, the selection and the
// panes kept right.
// Invariant: the buffer is written back before a block is edited, and the caret is placed again
// from the blocks afterwards, so the buffer never holds a line the blocks no longer have.
#pragma once

#include <QString>
#include <cstdint>

class TCustomEditor;

// Inserts (or, inside the line and not below the last row, overwrites with) S at the caret in the
// block; IsReturn: S holds line ends; DoMove: the caret goes behind S.
void InsertCurLine(TCustomEditor* Editor, const QString& S, bool Insert, bool DoMove, bool IsReturn);
// Deletes Count characters at the caret: in the buffer (the caret goes back by Count unless Stay)
// or in the blocks across a line end.
void DeleteCurLine(TCustomEditor* Editor, int32_t Count, bool InBuffer, bool Stay);
