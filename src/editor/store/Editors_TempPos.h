// The temporary position of a document (the C_Temp fields of TCommonData): the block, in-block
// line and character and document offsets of a display line, a logical line or a character index.
// These are the view's walkers in their form without word wrap, where a display line is a logical
// line; the view grows them with wrapping and nearer starting points.
// Invariant: after a walk to a place outside the document C_TempMassIndex lies outside the blocks.
#pragma once

#include <QStringView>
#include <cstdint>

class TCustomEditor;

// Places the temporary position on display line Line.
void CalcTempInfoFromLine(TCustomEditor* Editor, int64_t Line);
// Places the temporary position on the character at CharIndex.
void CalcTempInfoFromCharIndex(TCustomEditor* Editor, int64_t CharIndex);
// Puts the caret at document character CharIndex (clamped to the document), OverCharX columns
// beyond it, and computes every current-block field for it.
void MoveCurCharIndex(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX);
// Puts the caret at column CharX of display line CharY (both clamped to the document's text).
void SetCurCharXYA(TCustomEditor* Editor, int32_t CharX, int64_t CharY);
// Places the temporary position on the first display line of logical line ReturnLine (clamped to the document).
void CalcTempInfoFromReturnLine(TCustomEditor* Editor, int64_t ReturnLine);

// The 1-based index in Text of the last character of the display line starting at Start: the
// least form wraps after the document's wrap length in characters, never beyond End; LineEnds is
// set when that character ends its logical line.
int32_t GetWordWrapIndex(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t End, bool& LineEnds);
// First and Last (0-based in Row, First > Last when none) of the characters of a row that lie in
// the box columns StartCharX .. StopCharX - 1; the least form counts one column per character.
void GetSelectInfo(TCustomEditor* Editor, QStringView Row, int32_t& First, int32_t& Last, int32_t StopCharX,
                   int32_t StartCharX);
