// Arranging windows: the document windows inside the main window's MDI area (cascade, stacked, side by
// side, two grids, minimised windows in rows) and the grid shapes that the arrangements of the running
// instances over the screen share. Sizes come from the style's metrics standing for the window
// manager's caption and frame sizes.
// Invariant: an arrangement moves only document windows with an editor control that are not minimised,
// visiting them in window-tab order.
#pragma once

#include <cstdint>

class QWidget;
class TEditorMainForm;

// Asks over Owner, then switches whether the arrangements take minimised windows too (the main
// window's FIncludeMinWins, shown in its menu item); true when it switched.
bool DoIncludeMinWins(TEditorMainForm* Main, QWidget* Owner);
// The main menu's item: the same unless the instance is busy.
void IncludeMinWinsExec(TEditorMainForm* Main);

// Rows and columns of a grid of wide cells for N windows: rows the nearest integer to the square root of
// N, columns the nearest integer to N / rows + 0.4, halves to the even integer. A grid of tall cells
// takes the same two numbers the other way round.
struct TGridShape {
    int32_t Rows = 0, Cols = 0;
};
TGridShape WideGridShape(int32_t N);
// The nearest integer to X, of two equally near ones the even one.
int32_t RoundHalfEven(double X);

// The sizes an arrangement steps and shrinks by, read from the style of Window.
struct TArrangeMetrics {
    int32_t Caption = 0;    // a caption's height
    int32_t SizeFrame = 0;  // a sizing frame's height
    int32_t DlgFrame = 0;   // a dialog frame's width (and height)
    int32_t Edge = 0;       // a sunken edge's width (and height)
    int32_t ScrollArrow = 0; // a scroll bar's arrow (its breadth)
};
TArrangeMetrics ArrangeMetrics(const QWidget* Window);
