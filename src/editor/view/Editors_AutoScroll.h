// Auto-scroll while the mouse button is held and the moving-selection step that keeps the
// selection's stop on the caret while it grows (least forms: the caret follows the pointer, no
// timers run, and the rows between the old and the new stop are repainted).
// Invariant: FTempCharY is the caret row the last moving-selection step handled.
#pragma once

class TCustomEditor;

// Places the caret at the pointer (clamped to the text area, per pressed area).
void SetScrollTimer(TCustomEditor* Editor);
// Releases the mouse and stops the active auto-scroll timer.
void TimerStop(TCustomEditor* Editor);
// The moving-selection step: repaints what changed (DoDraw) and takes the stop at the caret.
void DrawMovingSelect(TCustomEditor* Editor, bool DoDraw);
