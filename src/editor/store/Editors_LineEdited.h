// Edited-line marks: bit liEdited of the line-flag bytes, set and cleared for runs of logical lines,
// saved and restored as one byte per logical line, and cleared everywhere by the journal reset.
// Invariant: a run never leaves its block (blocks hold whole logical lines); a block made resident
// for a run is released again, also on failure.
#pragma once

#include <QByteArray>
#include <cstdint>

class TCustomEditor;

// Sets liEdited to Value on every display line of Count logical lines from the one of Line; repaints the ruler.
void SetLineEdited(TCustomEditor* Editor, int64_t FirstRow, int32_t MassIndex, int32_t Line, bool Value,
                   int64_t Count);
// Bytes := the flag byte of the first display line of each of Count logical lines from Line.
void SaveLineEdited(TCustomEditor* Editor, QByteArray& Bytes, int32_t MassIndex, int32_t Line, int64_t Count);
// Sets each display line's edited bit of the run from bit 2 of its logical line's saved byte.
void SetSavedLineEdited(TCustomEditor* Editor, const QByteArray& Bytes, int64_t FirstRow, int32_t MassIndex,
                        int32_t Line, int64_t Count);
// Marks Count logical lines from the caret line; the first mark is noted and recorded as etFirstEdit.
void SetCurLineEdited(TCustomEditor* Editor, int64_t Count);
// Marks Count logical lines from the caret line without noting a first edit.
void SetCurLineEditedA(TCustomEditor* Editor, int64_t Count);
// The common body of the two caret-line markers.
void SetCurLineEditedDo(TCustomEditor* Editor, bool FirstEdit, int64_t Count);
// The journal reset's clearing of every mark (resident blocks written, others marked miResetUndo).
void ClearAllLineEdited(TCustomEditor* Editor);
