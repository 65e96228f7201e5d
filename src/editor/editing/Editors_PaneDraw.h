// Drawing in all panes of an editor control at once: which panes the active pane repeats its drawing
// on, the equal line-number ruler widths of panes stacked in one column, and the merged line ranges
// the panes showing their own text must redraw for a range of the document.
// Invariant: a repetition runs only from the control's active pane while it is not painting, and only
// on panes numbered up to the pane count, so a repeated operation never repeats itself.
#pragma once

#include <cstdint>
#include <vector>

#include "ControlsBase.h"
#include "editor/view/Editors_AutoScroll.h"

class TCustomEditor;

// The other existing inactive panes, in pane order, on which E repeats a drawing operation: none
// unless E is the active pane of a control and is not painting.
std::vector<TCustomEditor*> RepeatPanes(TCustomEditor* E);
// As RepeatPanes, also while E paints (the first-visible fix-ups after a block change).
std::vector<TCustomEditor*> RepeatPanesAlways(TCustomEditor* E);

// True when panes A and B lie one above the other (any two in the multi-column view).
bool IsVertNeighbor(TWindowDivideState State, bool MultiColumn, int32_t A, int32_t B);
// The other panes of E's column that show their line-number ruler, while E paints in a control.
std::vector<TCustomEditor*> VertNeighbors(TCustomEditor* E);
// The ruler figure count of E (Own) made the largest of its stacked neighbours'.
int32_t PaneCalcVScaleFigure(TCustomEditor* E, int32_t Own);
// E's largest visible line-end row made the largest of its vertically scrolling neighbours'.
void PaneCalcMaxVisibleReturnCharY(TCustomEditor* E);
// E's stacked neighbours set their ruler information with the same figure count.
void PaneSetVScaleInfo(TCustomEditor* E, int32_t Figure);

// The panes that show their own text and are asked for the lines to redraw.
std::vector<int32_t> DrawLinesPanes(TWindowDivideState State, bool MultiColumn, int32_t WinCount);
// Appends New to List after merging: entries it covers or overlaps are emptied (both -1) and New
// takes their ends; a New wholly inside an entry gets Line1 -1. Entries with Line1 -1 are skipped.
void MergeDrawLines(std::vector<TDrawLines>& List, TDrawLines New);
// The merged line ranges the panes of E's control must redraw for document lines Line1..Line2 (the
// lone pane's range outside a control). A failure is reported and what was built is returned.
std::vector<TDrawLines> PaneGetDrawLines(TCustomEditor* E, int64_t Line1, int64_t Line2);
