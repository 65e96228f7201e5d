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
// Sets the selection start like SetSelectStop sets the stop (the stop is kept).
void SetSelectStart(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, TSelectType ASelectType,
                    bool FromFirst, bool FromReturnLine);
// Sets both selection ends from character indexes and the kind to ASelectType.
void SetSelectRange(TCustomEditor* Editor, int64_t StartCharIndex, int64_t StopCharIndex, int32_t StartOverCharX,
                    int32_t StopOverCharX, TSelectType ASelectType, bool FromFirst, bool FromReturnLine);
// C_SelectType := Value; select-all ends.
void SetSelectType(TCustomEditor* Editor, TSelectType Value);
// The selection start at the beginning of the text.
void SetSelectStartInfo_Top(TCustomEditor* Editor);
// The selection stop at the end of the text (the end mark).
void SetSelectStopInfo_Last(TCustomEditor* Editor);
// Ends any selection unless it is frozen: no kind, nothing being selected or dragged.
void CancelSelecting(TCustomEditor* Editor);
// The caret's offset in its logical line, kept across edits that reflow the text (in characters).
int32_t GetCharCount_SelectBox(TCustomEditor* Editor);
