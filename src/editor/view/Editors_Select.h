// The document's selection ends set from character indexes.
// Invariant: an end's character index counts its columns past the line end (OverCharX), and its
// column, display line and pixel x describe the character at index - OverCharX.
#pragma once

#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// Sets the selection stop to CharIndex (limited to the end of the text plus OverCharX), OverCharX
// columns past its line end, and the selection kind to ASelectType. FromFirst walks from the
// document's start; FromReturnLine looks the place up from its logical line. Nothing changes
// while the selection is frozen.
void SetSelectStop(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, TSelectType ASelectType,
                   bool FromFirst, bool FromReturnLine);
// The selection starts (and stops) at the caret, of the kind C_SelectType already holds.
void SetSelectStartInfo(TCustomEditor* Editor);
// Removes the selection (no kind any more) and marks its rows for a repaint.
void EraseSelectInfo(TCustomEditor* Editor);
// Ends a selection being made and removes it.
void CancelSelecting(TCustomEditor* Editor);
