// Mouse input of a pane: the areas (corner, column ruler with the column view's ruler strip and
// field header, line-number ruler, text), the press, move and release dispatched by area and
// modifiers, double and triple clicks, the right button's reports, dragging a field border of the
// column view, the pointer shape and the wheel.
// Invariant: C_MouseDowned is set from a press until its release, and a release always ends with
// C_Selecting cleared and C_MouseDownRange at mdNone.
#pragma once

#include <cstdint>
#include <functional>

#include "Editors_Types.h"

class TCustomEditor;

// The time window of a third click after a double click, in milliseconds (timer 3).
constexpr int32_t TRIPLE_CLICK_MS = 600;
// The timer number of the triple-click window.
constexpr int32_t TRIPLE_CLICK_TIMER = 3;

// The clock of double and triple clicks in milliseconds (monotonic); tests replace it to step time.
std::function<int64_t()>& MouseClock();

// Classifies pixel X, Y of the pane into C_MouseDownRange.
void SetMouseDownRange(TCustomEditor* Editor, int32_t X, int32_t Y);
// C_PreActiveEditorType := the editor control's active pane (0 without a control).
void SetPreActiveEditorType(TCustomEditor* Editor);
// A press of Button (1 left, 2 right, 3 middle) with Shift at X, Y.
void MouseDown(TCustomEditor* Editor, int32_t Button, TShiftState Shift, int32_t X, int32_t Y);
// A move to X, Y with Shift (buttons held included).
void MouseMove(TCustomEditor* Editor, TShiftState Shift, int32_t X, int32_t Y);
// The release of Button at X, Y.
void MouseUp(TCustomEditor* Editor, int32_t Button, TShiftState Shift, int32_t X, int32_t Y);
// Toggles the inverted band of a field border being dragged at X; the stop forgets the dragged x
// (the caller erases the band first).
void DrawLine_FieldBorder(TCustomEditor* Editor, int32_t X);
void DrawLine_FieldBorder_Stop(TCustomEditor* Editor);
// Timer 3 fired: the triple-click window closes.
void MouseTimer(TCustomEditor* Editor, int32_t TimerID);

// Starts a selection by dragging at the caret (nothing while one exists); X becomes the caret's x
// when the caret stood inside a tab.
void SetSelecting(TCustomEditor* Editor, int32_t& X, int32_t& Y);
// The caret to the point (clamped to the text area), then the moving-selection step.
void MouseSelect(TCustomEditor* Editor, int32_t X, int32_t Y);
// The Shift press: with a frozen selection a prepared drag is settled and the caret goes to the
// point.
void SelectedMouseDown(TCustomEditor* Editor, int32_t X, int32_t Y);

// True when X lies within 3 pixels of a shown field's right border; records the field and its x.
bool IsCSV_Header_FieldBorder(TCustomEditor* Editor, int32_t X);
// Widens field FieldIndex by Delta pixels (never below its least width) and recomputes the borders.
void Change_CSV_FieldWidth(TCustomEditor* Editor, int32_t FieldIndex, int32_t Delta);
// The least width of a field: its two margins.
int32_t CSV_LeastFieldWidth(const TCommonData& c);

// The wheel by its modifiers: none scrolls by lines, Ctrl by pages, Shift moves the caret a line.
bool DoMouseWheelA(TCustomEditor* Editor, TShiftState Shift, int32_t Delta);
// One line (or page) toward the start (Delta > 0) or the end; a beep at the top.
void WheelScroll(TCustomEditor* Editor, int32_t Delta, bool ByPage);
// The caret one line up (Delta > 0) or down through the pane's own key handling; a beep on line 0.
void WheelMove(TCustomEditor* Editor, TShiftState Shift, int32_t Delta);
