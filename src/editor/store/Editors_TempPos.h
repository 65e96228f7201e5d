// Caret placement by character index or by column and line, and the selected part of a box row,
// in the least forms the store needs; the position walkers and the row ends they use are the
// view's (included here for the store's callers).
// Invariant: a caret placed here lies inside the document's text.
#pragma once

#include <QStringView>
#include <cstdint>

#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Walk.h"

class TCustomEditor;

// Puts the caret at document character CharIndex (clamped to the document), OverCharX columns
// beyond it, and computes every current-block field for it.
void MoveCurCharIndex(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX);
// Puts the caret at column CharX of display line CharY (both clamped to the document's text).
void SetCurCharXYA(TCustomEditor* Editor, int32_t CharX, int64_t CharY);
// First and Last (0-based in Row, First > Last when none) of the characters of a row that lie in
// the box columns StartCharX .. StopCharX - 1; the least form counts one column per character.
void GetSelectInfo(TCustomEditor* Editor, QStringView Row, int32_t& First, int32_t& Last, int32_t StopCharX,
                   int32_t StartCharX);
