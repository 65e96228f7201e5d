// The temporary position of a document (the C_Temp fields of TCommonData): the block, in-block
// line and character and document offsets of a display line, a logical line or a character index.
// These are the view's walkers in their form without word wrap, where a display line is a logical
// line; the view grows them with wrapping and nearer starting points.
// Invariant: after a walk to a place outside the document C_TempMassIndex lies outside the blocks.
#pragma once

#include <cstdint>

class TCustomEditor;

// Places the temporary position on display line Line.
void CalcTempInfoFromLine(TCustomEditor* Editor, int64_t Line);
// Places the temporary position on the character at CharIndex.
void CalcTempInfoFromCharIndex(TCustomEditor* Editor, int64_t CharIndex);
// Places the temporary position on the first display line of logical line ReturnLine (clamped to the document).
void CalcTempInfoFromReturnLine(TCustomEditor* Editor, int64_t ReturnLine);
