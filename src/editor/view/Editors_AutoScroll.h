// Auto-scroll and the repaint of a growing selection: the two window timers that scroll the pane
// while the button is held beyond an edge of the text area (faster the farther the pointer is), the
// moving-selection step that keeps the selection's stop on the caret, and the bands each kind of
// selection repaints when its stop moves (the six cases of a box).
// Invariant: at most one auto-scroll timer is active (FTimerActive names it), and a band is
// repainted only over the visible lines, widened so that characters straddling it are drawn whole.
#pragma once

#include <QPoint>
#include <cstdint>
#include <vector>

class QTimer;
class TCustomEditor;

// One visible line range; both -1 when nothing of it is visible.
struct TDrawLines {
    int64_t Line1 = -1;
    int64_t Line2 = -1;
};

// The window timers of the pane.
constexpr int32_t kHorzScrollTimer = 1, kVertScrollTimer = 2;

// The pane's auto-scroll timer TimerID (created on first use); it calls WMTimer.
QTimer* ScrollTimer(TCustomEditor* Editor, int32_t TimerID);
// The caret follows the pointer at client position Pos, and the auto-scroll timers start, change
// their interval or stop by how far Pos lies beyond the text area's edges.
void SetScrollTimer(TCustomEditor* Editor, QPoint Pos);
// SetScrollTimer at the pointer's present position.
void SetScrollTimer(TCustomEditor* Editor);
// Timer TimerID for position P with step S between the near edge N and the far edge F: beyond an
// edge by D pixels it runs every Base - 15 x D ms (not below 0) and becomes the active timer; inside
// it stops.
void SetScrollTimerA(TCustomEditor* Editor, int32_t TimerID, int32_t P, int32_t S, int32_t N, int32_t F,
                     int32_t Base);
// Stops timer TimerID when it is the active one.
void StopTimer(TCustomEditor* Editor, int32_t TimerID);
// Releases the mouse and stops the active timer.
void TimerStop(TCustomEditor* Editor);
// A tick of timer TimerID: one auto-scroll step when it is the active timer.
void WMTimer(TCustomEditor* Editor, int32_t TimerID);
// One auto-scroll step: a column or a line toward the pointer, then the moving-selection step.
void TimerScroll(TCustomEditor* Editor);

// After a caret move while a selection grows: repaints what changed (with DoDraw) and moves the
// selection's stop to the caret.
void DrawMovingSelect(TCustomEditor* Editor, bool DoDraw);

// The repaints of a growing selection, by kind.
void InvalidSerialSelecting(TCustomEditor* Editor);
void InvalidBoxSelecting(TCustomEditor* Editor);
void Do_InvalidBoxSelecting(TCustomEditor* Editor);
void InvalidRowSelecting(TCustomEditor* Editor);
void InvalidCSV_HeaderSelecting(TCustomEditor* Editor);
// Lines LineA..LineB between the old stop x and the caret x.
void InvalidBoxLines(TCustomEditor* Editor, int64_t LineA, int64_t LineB);
// Lines LineA..LineB between X1 and X2 (from the text's column 0).
void InvalidRangeLines(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t LineA, int64_t LineB);
// One line between the old stop x and the caret x, widened by a blank on each side.
void InvalidStrSelecting(TCustomEditor* Editor, int64_t Line);
// Lines LineA..LineB over the selected fields of the CSV header.
void InvalidCSV_HeaderLines(TCustomEditor* Editor, int64_t LineA, int64_t LineB);
// Orders a band and widens it by a tab (whole fields in the CSV view).
void Set_X1_X2(TCustomEditor* Editor, int32_t& X1, int32_t& X2);
// The visible line ranges of LineA..LineB in the panes showing the document.
std::vector<TDrawLines> GetDrawLines(TCustomEditor* Editor, int64_t LineA, int64_t LineB);
// LineA..LineB ordered and clipped to the pane's visible lines.
void GetDrawLinesA(TCustomEditor* Editor, TDrawLines& DrawLines, int64_t LineA, int64_t LineB);
// The field-header selection's x band (fields StartFieldIndex..StopFieldIndex) and its rows.
void SetCSV_HeaderSelectInfo(TCustomEditor* Editor, int32_t StartFieldIndex, int32_t StopFieldIndex);
// Removes the highlight of the found word and repaints its lines.
void EraseFindWord(TCustomEditor* Editor);
// Erase and redraw both line cursors.
void EraseLineCursor(TCustomEditor* Editor);
void RedrawLineCursor(TCustomEditor* Editor);
