// Caret placement by character index and the selected part of a box row for the store; the position walkers
// and the row ends they use are the view's (included here for the store's callers). Invariant: a caret placed
// here lies inside the document's text.
#pragma once

#include <QStringView>
#include <cstdint>

#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Walk.h"

class TCustomEditor;

// Puts the caret at document character CharIndex (clamped to the document), OverCharX columns
// beyond it, and computes every current-block field for it.
void MoveCurCharIndex(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX);
// First and Last (0-based in Row, First > Last when none) of the characters of a row that lie in
// the box columns StartCharX .. StopCharX - 1, one column per character (the saver's form; the
// view's GetSelectInfo measures a row's part between two pixel offsets).
void GetSelectInfo(TCustomEditor* Editor, QStringView Row, int32_t& First, int32_t& Last, int32_t StopCharX,
                   int32_t StartCharX);
