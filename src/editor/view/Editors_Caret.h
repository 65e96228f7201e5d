// Showing the caret after a move (its shape per mode, its place, the line cursors and the caret
// report), the caret position report with its numbering rules, and the line cursors drawn by
// inverting pixels of the pane's backing image.
// Invariant: a line cursor is toggled, never painted: drawing it twice at one place leaves the
// image as it was, and FDidDrawHorzLineCursor / FDidDrawVertLineCursor say whether one is on it.
#pragma once

#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;
class TEditProgressForm;
struct TCaretPosInfo;

// Shows the caret after a move: line cursors, shape, place, the other panes and the caret report.
void CaretShow(TCustomEditor* Editor);
// Hides the caret and erases the line cursors.
void CaretHide(TCustomEditor* Editor);
// Shows the caret when the pane has the focus and the caret lies in the text area; hides it otherwise.
void ShowCaretA(TCustomEditor* Editor);
// Places the caret at its pixel position plus the shape's offsets.
void CaretPosSet(TCustomEditor* Editor);
// The caret's pixel position from its column (without pulling it onto the row), then CaretShow.
void ShowCaretFromChar(TCustomEditor* Editor, int64_t Y);
// The caret shape: a 2-pixel bar in insert mode or with a selection, else a character cell.
void CaretSizeSet(TCustomEditor* Editor);
// Stores the caret's size and offsets (the vertical one with C_CharVertPosA added).
void SetCaretSize(TCustomEditor* Editor, int32_t Width, int32_t Height, int32_t AdjustX, int32_t AdjustY);
// The overwrite-mode caret width: the character under the caret, or a half-width cell past the end.
void OverCaretSizeSet(TCustomEditor* Editor);
// Clears the scrolled mark of the control's panes when this pane's is set.
void ResetScrolled(TCustomEditor* Editor);
// With Force or a changed font the metrics and the caret shape; always the margins.
void SetCharSizeA(TCustomEditor* Editor, bool Force);

// Whether the caret's block text can be read; a block swapped out while its document was in the
// background is brought back first.
bool CaretBlockReadable(TCustomEditor* Editor);
// The caret's place as the status bar shows it (numbering from 1 unless the rulers count from 0);
// all zero when the caret's block cannot be read (CaretBlockReadable).
TCaretPosInfo GetCaretPosInfo(TCustomEditor* Editor);

// Sets the busy flags; unless already working, shows the hourglass over the pane and remembers its cursor.
void ChangeWorkingCursor(TCustomEditor* Editor);
// Puts the remembered cursor back when working; always clears the busy flags.
void RestoreCursor(TCustomEditor* Editor);

// Both line cursors (horizontal, then vertical).
void DrawLineCursor(TCustomEditor* Editor, bool Redraw, bool DoDraw, bool Power);
// Decide whether a line cursor must change and toggle it (see the pane's A forms).
void DrawHorzLineCursor(TCustomEditor* Editor, bool Redraw, bool DoDraw, bool Power);
void DrawVertLineCursor(TCustomEditor* Editor, bool Redraw, bool DoDraw, bool Power);
// Move (with DoDraw) and toggle a line cursor when the caret row / column changed, while painting or with
// Power.
void DrawHorzLineCursorA(TCustomEditor* Editor, bool DoDraw, bool Power);
void DrawVertLineCursorA(TCustomEditor* Editor, bool DoDraw, bool Power);
// Toggle a line cursor at its stored place and flip its drawn flag.
void DrawHorzLineCursorB(TCustomEditor* Editor);
void DrawVertLineCursorB(TCustomEditor* Editor);
// Invert the horizontal line shape at row top Y / the vertical one at X.
void DrawCursorHorzLine(TCustomEditor* Editor, int64_t Y);
void DrawCursorVertLine(TCustomEditor* Editor, int32_t X);

// Ends an edit that may have touched blocks AMassIndex .. BMassIndex: the blocks are brought back
// to their configured size, the caret is placed again, a selection of kind ASelectType is set
// again (its stop shifted by the change of the text's length against ALastCharIndex), display
// lines StartCharY .. StopCharY are repainted against the totals ALastLine and ALastReturnCharY
// from before the edit, the progress window is closed and the caret's move is reported.
void Finalize_Edit(TCustomEditor* Editor, int32_t AMassIndex, int32_t BMassIndex, int32_t AMassLine,
                   int32_t AMassCharIndex, int64_t ALastCharIndex, int64_t ALastLine,
                   int64_t ALastReturnCharY, int64_t StartCharY, int64_t StopCharY, int64_t ReturnRange,
                   TSelectType ASelectType, bool DoShow, TEditProgressForm*& AProgress);
