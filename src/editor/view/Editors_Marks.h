// The marks of characters without a glyph of their own: blanks, the TAB, C0 and C1 control codes,
// the three line ends and the end of the file, each drawn into its cell at (X, text cell top Y) when
// its display option is on, in its own colour or the colour a selection or a coloured piece asks.
// Invariant: the surface's colours, style and spacing are as before after every mark.
#pragma once

#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// The blank mark (an open or closed dotted box); Wide for U+3000.
void DrawSpace(TCustomEditor* Editor, int32_t X, int32_t Y, bool Wide);
// The TAB mark, an arrowhead pointing right.
void DrawTab(TCustomEditor* Editor, int32_t X, int32_t Y);
// The control-code mark ("^@" .. "^_" for C0, two capital hexadecimal digits for C1).
void DrawCtrlCode(TCustomEditor* Editor, int32_t X, int32_t Y, char16_t Code);
// The line-end mark of LF (10), CR (13) or CR LF (0x7F).
void DrawReturn(TCustomEditor* Editor, int32_t X, int32_t Y, char16_t Code);
// The end-of-file mark, a triangle pointing left on the text back colour.
void DrawEOF(TCustomEditor* Editor, int32_t X, int32_t Y);
// The text of a control code's mark: "^" and the code plus 64 for C0, "%.2X" for C1.
QString CtrlCodeMarkText(char16_t Code);

// Bookmarks: each bookmarked character in the bookmark colours (font class fcBookMarkText).
// While the pane paints, DrawBookMarks draws every bookmark of the painted rows after the text;
// outside a paint, DrawBookMark marks the bookmark's row for the next paint (show or erase alike).
void DrawBookMarks(TCustomEditor* Editor, bool Show);
void DrawBookMark(TCustomEditor* Editor, int32_t Index, bool Show);
// Paints characters First .. Last of Text (1-based) at column CharX of display line Line, in the
// bookmark colours (Show) or the normal ones; nothing for a row out of view.
void DrawBookMarkA(TCustomEditor* Editor, QStringView Text, int32_t First, int32_t Last, int32_t CharX,
                   int64_t Line, bool Show);
