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
// The public selection call: kinds stSerial and stBox take 1-based character indexes, stLine and
// stHScale display lines (from 1, or 0 with woVScaleFromZero); the ends are put in order and
// clamped to the document, and the caret goes to the stop. Refused during an undo or redo.
void SetSelection(TCustomEditor* Editor, TSelectType ASelectType, int64_t AStartData, int64_t AStopData,
                  int32_t AStartOverCharX, int32_t AStopOverCharX);
