// Scroll adjustment when the layout of an editor control changes: which panes copy whose view for a
// layout chosen by name, for one more division, for the cross made from three panes and for any
// other change, so that the text on the screen stays where it was; and the copies themselves (a pane
// takes another's first column or line, or continues its text beyond a border).
// Invariant: a copy naming a pane object that does not exist does nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "ControlsBase.h"

class TEditors;

enum TAdjustKind : uint8_t {
    akScroll,  // A takes B's first column and first line
    akX,       // A takes B's first column
    akY,       // A takes B's first line
    akFirstX,  // A continues B's text beyond the vertical border X
    akFirstXB, // as akFirstX at the second vertical border (XB) in a division by name
    akFirstY,  // A continues B's text beyond the horizontal border Y
    akFirstYB, // as akFirstY at the second horizontal border (YB) in a division by name
};

// One copy; B 0 names the pane holding the focus for akScroll, else the pane that is to get it (FFocus).
struct TAdjustStep {
    TAdjustKind Kind = akScroll;
    int32_t A = 0, B = 0;
    bool Wide = false;
    bool operator==(const TAdjustStep&) const = default;
};

// Where the caret of the pane that has the focus must lie for the focus to move to another pane.
enum TFocusTest : uint8_t { ftAlways, ftBelowY, ftRightOfX };

// The focus moves from From to To when the test holds, else to Else (0: it stays).
struct TFocusMove {
    int32_t From = 0;
    TFocusTest Test = ftAlways;
    int32_t To = 0, Else = 0;
    bool operator==(const TFocusMove&) const = default;
};

// The copies of a layout chosen by name.
std::vector<TAdjustStep> AdjustStandardSteps(TWindowDivideState State, bool MultiColumn);
// The copies of any other layout change from Previous; ClickInPane1: the ending click lay inside pane
// 1's height (vertical states) or width (horizontal ones).
std::vector<TAdjustStep> AdjustMultiWindowSteps(TWindowDivideState State, TWindowDivideState Previous,
                                                bool MultiColumn, bool ClickInPane1);
// The focus moves and copies of one more division into State from Previous.
std::vector<TFocusMove> StepByStepFocusMoves(TWindowDivideState State, TWindowDivideState Previous,
                                             bool ClickInPane1);
std::vector<TAdjustStep> AdjustStepByStepSteps(TWindowDivideState State, TWindowDivideState Previous,
                                               bool MultiColumn, bool ClickInPane1);
// The focus moves and copies when the three-pane layout Previous becomes the cross at once (the copies
// depend on the pane that has the focus after the move).
std::vector<TFocusMove> CrossFocusMoves(TWindowDivideState Previous);
std::vector<TAdjustStep> CrossFromTripleSteps(TWindowDivideState Previous, int32_t Focus);

// Runs the copies on the control's panes.
void RunAdjustSteps(TEditors* Control, const std::vector<TAdjustStep>& Steps);
// The pane the focus moves to from Focus.
int32_t MoveFocusBy(TEditors* Control, const std::vector<TFocusMove>& Moves, int32_t Focus);
