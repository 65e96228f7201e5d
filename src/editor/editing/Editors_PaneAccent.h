// Long highlight ranges across the panes of an editor control: after a scroll or an edit, which
// panes compute their front state (the range open at their first visible character) and their
// range positions, and which copy them from a pane showing the same text; in the multi-column view
// each column continues from the state of the column before it.
// Invariant: a pane copies only from a pane of its own row (same first line) or, as a later column,
// scans only the text between the previous column's start and its own.
#pragma once

#include <cstdint>
#include <vector>

#include "ControlsBase.h"

class TCustomEditor;

enum TAccentStepKind : uint8_t {
    asFront,     // pane A computes its front state (F)
    asFrontFrom, // pane B scans from pane A's first visible character, else takes A's state (O)
    asFrontCopy, // pane B takes pane A's front state (F←)
    asPos,       // pane A computes its range positions (P)
    asPosCopy,   // pane B takes a copy of pane A's range positions (P←)
};

// One step; with IfPanes (bit n for pane n) the step runs only when an edit at the caret can reach
// one of those panes.
struct TAccentStep {
    TAccentStepKind Kind = asFront;
    int32_t A = 0, B = 0;
    uint8_t IfPanes = 0;
    bool operator==(const TAccentStep&) const = default;
};

// The steps after pane E scrolled vertically.
std::vector<TAccentStep> AccentScrollSteps(TWindowDivideState State, bool MultiColumn, int32_t E);
// The front-state steps after an edit in pane E.
std::vector<TAccentStep> AccentFrontSteps(TWindowDivideState State, bool MultiColumn, int32_t E);
// The position steps after an edit (WinCount panes).
std::vector<TAccentStep> AccentPosSteps(TWindowDivideState State, bool MultiColumn, int32_t WinCount);

// True when pane T's first visible character lies within the longest range of the caret (both ends
// included): an edit at the caret can change T's front state.
bool AccentReaches(const TCustomEditor* T);
// The control's form run on pane E after it scrolled (IsVScrolling) or after an edit: which panes
// compute and which copy their front states (CalcFrontPos) and range positions (CalcAccentPos).
// C_DoCalcAccentRangeInfo is cleared.
void PaneCalcAccentRangeInfo(TCustomEditor* E, bool IsVScrolling, bool CalcFrontPos, bool CalcAccentPos);
// Every pane's front state and range positions, each row (or chain of columns) computed once and
// copied along it; C_DoCalcAccentRangeInfo is cleared. A paint that finds them due runs this.
void PaneCalcAccentRangeInfoAll(TCustomEditor* E);
