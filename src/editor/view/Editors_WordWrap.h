// Stored word wrap: the display rows of each logical line kept as flag bytes in the blocks, cut
// with GetWordWrapIndex, made and removed for the whole document, and re-cut after an edit.
// Invariant: a block's LineInfo holds LineCount bytes; each logical line is a run of rows whose
// first has liPreLineEnd and whose last has liLineEnd, and liEdited / liLineMarked are the same on
// every row of the run; unwrapped, LineCount equals ReturnCount.
#pragma once

#include <QStringView>
#include <cstdint>
#include <vector>

#include "Editors_Types.h"

class TCustomEditor;

// Flags (one byte per logical line of Text on entry: its liEdited / liLineMarked; missing entries
// count as none) := one byte per display row of Text under the wrap width. Text is a whole block
// text. Raises the wrap error of GetWordWrapIndex when a row cannot be cut.
void WrapBlockRows(TCustomEditor* Editor, QStringView Text, std::vector<TLineInfos>& Flags);

// Wraps the whole document (IsWrap) or removes its stored wrap, with progress; a stopped wrap
// unwraps everything. The caret keeps its character index. Ends in the beep unless Quiet (a wrap
// the user did not ask for, such as showing a file).
void DoWordWrap(TCustomEditor* Editor, bool IsWrap, bool Quiet = false);

// After wrapping came into force or went: every pane of the document repaints whole, and one
// scrolled sideways goes back to its left edge when the wrapped text fits into it.
void WrapChanged(TCustomEditor* Editor);

// Re-cuts the logical lines from the one holding row MassLine of block MassIndex (text position
// MassCharIndex) through the one holding display line StopLine; StopLine := the last display line
// of the re-cut range. Rows no longer needed go; each line's flags go to all its rows, and a line
// that gains rows is marked edited; Edited marks every row.
void SetWordWrapLines(TCustomEditor* Editor, int32_t MassIndex, int32_t MassLine, int32_t MassCharIndex,
                      int32_t LineCount, int64_t StartLine, int64_t& StopLine, bool CountOld, bool Invalidate,
                      bool InvalidateVScale, bool InvalidateToEnd, bool Edited);

// Re-cuts, after an edit, the logical lines from the caret's through Returns lines further and
// through the one holding display line StopRow (the caret itself is not moved).
void RewrapCaretLines(TCustomEditor* Editor, int64_t StopRow, int64_t Returns);

// Sets (Edited) or clears liEdited on Mass's rows from Row through the first row with liLineEnd.
void SetLineInfoWordWrapTopLine(TCustomEditor* Editor, PStrMass Mass, int32_t Row, bool Edited);

// True when the caret's row is the last row of its logical line.
bool IsCurLineEnd(TCustomEditor* Editor);
