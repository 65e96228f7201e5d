// Invalidation: every change of text, caret row, scroll or option becomes an invalid area of the
// pane (its dirty region), which the next paint redraws; a range of display lines in the text area
// or in the line-number ruler, and the repaint after an edit.
// Invariant: areas are clipped to the visible lines and the client area; nothing is marked on a
// pane that is not showing, and an empty rectangle is never added.
#pragma once

#include <cstdint>

class TCustomEditor;

// Display line -1 as an upper bound: to the end of the document.
constexpr int64_t INVALID_TO_END = 9007199254740991LL;

// Marks the part X1 .. X2 (pixel offsets from column 0; X2 -1 to the right edge, X1 < 0 from x 0)
// of display lines Line1 .. Line2 (-1: to the end), either order, for a repaint with erasing.
void PartialInvalidate(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t Line1, int64_t Line2);
// Marks the line-number ruler strip of display lines Line1 .. Line2 when its look depends on the edit.
void VScaleInvalidate(TCustomEditor* Editor, int64_t Line1, int64_t Line2);
// Marks the ruler strip of the first visible line during a vertical scroll (end figures shown).
void VScaleVisibleFirstLine_Invalidate(TCustomEditor* Editor);
// The repaint after an edit of rows StartCharY .. StopCharY; ALastLine is the last line before it,
// AReturnCharY the caret's logical line and AReturnLine the change of the last logical line.
void DoInvalidate(TCustomEditor* Editor, int64_t StartCharY, int64_t StopCharY, int64_t ALastLine,
                  int64_t AReturnCharY, int64_t AReturnLine);
// The repaint after typing on display line CharY (the ruler and the text from the first row touched).
void InvalidA(TCustomEditor* Editor, int64_t CharY);
