// Horizontal positions on a display row: column to pixel x (GetPosXA), pixel x to column and
// character (GetCharXInfoA, with the middle-of-character rule, columns past the line end and the
// sides of a box selection), the selected part of a row, and the first row of a wrapped line.
// Invariant: a column counts code units from the row's first character (a surrogate pair 2, a tab
// 1) and, past the line end, one column per C_SpaceWidthA pixels.
// In the column view both directions place a field's text where the painter draws it
// (CSV_FieldTextLeft), and a pixel x finds its column in the field under it.
#pragma once

#include <QStringView>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// Where a pixel x falls on a row.
struct TCharXInfo {
    int32_t FieldIndex = 0;
    int32_t CharIndex = 0;  // last character before the position (the row's first index - 1 at its start)
    int32_t CharX = 0;      // column of the position
    int32_t OverCharX = 0;  // columns past the line end
    int32_t Xa = 0, Xb = 0; // left edge of the character after the position and its right edge
};

// The selected part of one row: last characters before both ends, columns past the line end, pixels.
struct TSelectInfo {
    int32_t CharIndex1 = 0, CharIndex2 = 0, OverCharX1 = 0, OverCharX2 = 0, PosX1 = 0, PosX2 = 0;
};

// The characters of one display row that a box selection holds: First .. Last (1-based in the block's
// text; First > Last when none).
struct TBoxSpan {
    int32_t First = 0, Last = -1;
};

// The first row of a wrapped logical line, seen from a position in it.
struct TWordWrapTopLine {
    int32_t WrapCharX = 0;
    int64_t WrapCharY = 0;
    int32_t WrapMassLine = 0;
};

// True for LF, CR and the CR LF code (a logical line ends after it).
inline bool IsReturnCode(char16_t u) {
    return u == LEC_LF || u == LEC_CR || u == LEC_CRLF;
}
// True for a line end or the end mark.
inline bool IsLineEndOrEOF(char16_t u) {
    return IsReturnCode(u) || u == EOF_CHAR;
}

// Pixel x after Count columns from 1-based Index of Str: from FMarginXA with UseMargin, else from 0.
int32_t GetPosXA(TCustomEditor* Editor, QStringView Str, int32_t Index, int32_t Count, bool UseMargin,
                 bool NoField = false);
// Pixel x of column CharX on display line Line (loads the line's block for the measure only).
int32_t GetPosX(TCustomEditor* Editor, int32_t CharX, int64_t Line, bool UseMargin);
// The column and character under pixel X of the row starting at Index, whose column 0 is at LeftX.
TCharXInfo GetCharXInfoA(TCustomEditor* Editor, QStringView Str, int32_t Index, int32_t LeftX, int32_t X);
// GetCharXInfoA for pixel X on display line Line.
TCharXInfo GetCharXInfo(TCustomEditor* Editor, int32_t X, int64_t Line);
// The column under pixel X on display line Line.
int32_t GetCharX(TCustomEditor* Editor, int32_t X, int64_t Line);
// Document index of column CharX on display line Line.
int64_t GetCharIndex(TCustomEditor* Editor, int32_t CharX, int64_t Line);
// Pixel offset of display line Line's line end from the text's left edge; 0 beyond the last line.
int32_t GetLineEnd(TCustomEditor* Editor, int64_t Line);
// First index from Index up to Count holding a line end or the end mark; Count + 1 when none.
int32_t GetLineEndCharIndex(QStringView Str, int32_t Index, int32_t Count);
// The selection extent of the row starting at Index between pixel offsets X1 and X2 (from column 0).
TSelectInfo GetSelectInfo(TCustomEditor* Editor, QStringView Str, int32_t Index, int32_t X1, int32_t X2);
// The characters of the display row Index .. RowLast of Str (its line end left out) that lie inside
// a box between pixel offsets X1 and X2 (either order): the box as the view draws it, full-width
// characters over two columns and tabs up to their stop.
TBoxSpan GetBoxRowSpan(TCustomEditor* Editor, QStringView Str, int32_t Index, int32_t RowLast, int32_t X1,
                       int32_t X2);
// True when row MassLine of Mass continues a wrapped line (Index, Line, MassLine and Top then move to
// the logical line's first row, Top.WrapCharX counting the characters passed) or lies beyond the last line.
bool IsWordWrapNotTopLine(TCustomEditor* Editor, PStrMass Mass, int32_t& Index, int64_t& Line,
                          TWordWrapTopLine& Top, int32_t& MassLine);
// The first row of the logical line holding column CharX of row MassLine (display line CharY) of a block.
TWordWrapTopLine GetWordWrapTopLine(TCustomEditor* Editor, int32_t CharX, int64_t CharY, int32_t MassIndex,
                                    int32_t MassCharIndex, int32_t MassLine);
// GetWordWrapTopLine for the caret; repaints from that row down to the caret's row when they differ.
TWordWrapTopLine GetCurrentWordWrapTopLine(TCustomEditor* Editor);
