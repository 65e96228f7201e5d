// Drawing one piece of a display row: the characters of a block's text from a start to a stop index
// at a pen position, run by run in the colours of the colour runs, with their cells, the marks of
// blanks, tabs, control codes, line ends and the end of the file, the line-spacing bands and the area
// after the text; the pane's fill primitive with its ruled and guide lines; the back-colour choices;
// and the invalidation of a text rectangle.
// Invariant: the surface's font colour, brush colour and style are as before after every piece
// (the brush ends as the text back colour after DrawStrA), also after an exception.
#pragma once

#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// Draws characters Start to Stop of Text run by run from the colour runs; RunIndex: the run the
// search begins at, left at the run in which drawing stopped. X advances with the characters.
void DrawStr(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int32_t& X, int64_t& Y,
             int32_t& RunIndex);
// Draws a piece in the given colours (the found position, a selected piece); the normal text colours
// are set again afterwards.
void DrawColorStr(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int32_t& X,
                  int64_t& Y, int32_t& RunIndex, TColor FontColor, TColor BackColor, TFontStyles FontStyle);
// Draws characters Start to Stop of Text in the surface's current colours; C_DrawStrEnd := the
// index reached.
void DrawStrA(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int32_t& X, int64_t& Y);
// Sets the surface's font colour, font style and (solid) brush colour.
void SetFontBrushColor(TCustomEditor* Editor, TColor FontColor, TColor BackColor, TFontStyles FontStyle);
// Fills a rectangle (corners in any order, y as display pixels) with the brush, cut to the text area,
// and draws the guide lines over it; outside a paint the active pane of a control does the same on
// its other panes, shifted by the difference of their text origins.
void RectFill(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t Y1, int64_t Y2);
// Fills the rectangle X1..X2 x Y1..Y2 (right and bottom excluded) with the brush and draws the ruled,
// page, tab-stop, margin and wrap-length lines and the column view's row and field lines that fall
// inside it; nothing while a colour line is drawn.
void RectFillA(TCustomEditor* Editor, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
// Draws the page lines and logical-line-end lines inside the filled rectangle.
void DrawHorzRuledLine_Page_Return(TCustomEditor* Editor, int32_t X1, int32_t Y1, int32_t Y2, int32_t X2);
// Marks columns X1..X2 (relative to the text origin) of display lines Line1..Line2 for a repaint.
void Invalid(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t Line1, int64_t Line2);

// The back colours of the areas around the text.
QColor GetUseTextBackColor(TCustomEditor* Editor);
QColor GetUseLineSpaceColor(TCustomEditor* Editor);
QColor GetUseLineEndColor(TCustomEditor* Editor);
QColor GetUseLineEnd_LineSpaceColor(TCustomEditor* Editor);
QColor GetUseLineEnd_LineSpace_Select_Color(TCustomEditor* Editor);
QColor GetUseVScaleBackColor(TCustomEditor* Editor);
