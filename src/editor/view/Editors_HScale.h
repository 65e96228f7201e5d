// The column ruler above the text area (ticks, labels, the caret-column mark, the colour beyond the
// wrap width) and, in the column view of delimited text, the header of field names below it.
// Invariant: both strips draw only inside their rectangles and leave the canvas font and clip as
// they found them.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

class TCustomEditor;

// The ruler and, in the column view, the header.
void DrawHScale(TCustomEditor* Editor);
void DrawHScale_Ruler(TCustomEditor* Editor);
void DrawHScale_CSV_Header(TCustomEditor* Editor);
// The x of a field name's left edge inside its cell of CellWidth pixels (at least 8).
int32_t GetFieldNameLeft(TCustomEditor* Editor, int32_t Field, int32_t CellWidth, int32_t TextWidth);
// Fills the caret-column mark of column Index in Color.
void DrawHScaleFocusRect(TCustomEditor* Editor, int32_t Index, const QColor& Color);
// Erases the caret-column mark of column Index.
void DrawHScaleFocusRectA(TCustomEditor* Editor, int32_t Index);
// Moves the caret-column mark (Move) or erases the previous one.
void DrawHScaleFocus(TCustomEditor* Editor, bool Move);
