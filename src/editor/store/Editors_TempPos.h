// Caret placement by character index for the store; the position walkers and the row ends they use are
// the view's (included here for the store's callers). Invariant: a caret placed here lies inside the
// document's text.
#pragma once

#include <cstdint>

#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Walk.h"

class TCustomEditor;

// Puts the caret at document character CharIndex (clamped to the document), OverCharX columns
// beyond it, and computes every current-block field for it.
void MoveCurCharIndex(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX);
