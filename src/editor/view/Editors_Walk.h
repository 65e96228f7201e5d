// The position walkers: from a display line, a character index or a logical line to the block,
// row and in-block index that hold it, left in the document's temporary position (C_Temp...).
// A walk starts at a known place chosen by the hint C_CalcFlag (document start or end, the last
// walk, the caret, the top of the caret's line, the pane's first visible row) and skips whole
// blocks by their counts, loading only the block that holds the target.
// Invariant: after a walk C_TempLineTopCharIndex = C_TempMassTopCharIndex + C_TempMassCharIndex - 1,
// the hint is 0 again, and no block stays loaded that was not resident before (unless a caret
// placement runs).
#pragma once

#include <cstdint>

class TCustomEditor;

// Column, display line and quick-wrap place of a character index.
struct TCharPos {
    int32_t CharX = 0;
    int64_t CharY = 0;
    int32_t QWW_CharPos = 0;
};

// Places the temporary position on display line Line (C_TempLine := Line itself).
void CalcTempInfoFromLine(TCustomEditor* Editor, int64_t Line);
// Places it on the display line holding character CharIndex; C_TempLineTopCharIndex is that row's first.
void CalcTempInfoFromCharIndex(TCustomEditor* Editor, int64_t CharIndex);
// Places it on the first row of logical line ReturnLine.
void CalcTempInfoFromReturnLine(TCustomEditor* Editor, int64_t ReturnLine);
// The logical line of display line Line, counted from the pane's first visible row.
int64_t GetReturnLineFromLine(TCustomEditor* Editor, int64_t Line);
// Column (never below 0) and display line of a character index.
TCharPos GetCharPos(TCustomEditor* Editor, int64_t CharIndex);
// As GetCharPos, starting with hint Flag.
TCharPos GetCharPosA(TCustomEditor* Editor, int64_t CharIndex, int32_t Flag);
