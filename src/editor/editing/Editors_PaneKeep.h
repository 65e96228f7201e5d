// Keeping every pane of an editor control on its text after an edit in one of them (the editing
// pane E): which pane is corrected how, for each divide state and editing pane, and the corrections
// themselves (a pane above the edit keeps its first line; a pane below it keeps its text or its line
// numbers by the edit options; panes of one row keep a common first line; each column of the
// multi-column view stays one page after the one before it).
// Invariant: a step never touches a pane numbered above the control's pane count.
#pragma once

#include <cstdint>
#include <vector>

#include "ControlsBase.h"

class TCustomEditor;

// One step of a correction plan over pane numbers A and B.
enum TKeepStepKind : uint8_t {
    ksM,    // correct pane A
    ksL,    // pane B takes pane A's last-visible information
    ksC,    // correct A; then B moves onto A's first line when A's first line was recomputed, else as ksL
    ksMV,   // correct A; then B moves onto A's first line when A's was recomputed, else B's last line
    ksV,    // pane A's last-visible information when the edit reached it
    ksA,    // column A follows column B of the multi-column view
    ksP,    // the editing pane, a later column, is corrected after its previous column A
    ksDone, // pane A is marked up to date
    ksR,    // pane A's first line-end row is recomputed
    ksS,    // pane B moves onto pane A's first line
    ksMC,   // column B is placed one page after column A
    ksW,    // pane A keeps its first visible character after re-wrapping
    ksWS,   // as ksW; then B moves onto A's first line when A moved
};

struct TKeepStep {
    TKeepStepKind Kind = ksM;
    int32_t A = 0, B = 0;
    bool operator==(const TKeepStep&) const = default;
};

// The corrections after an edit that changed line counts, in pane E.
std::vector<TKeepStep> ModifyVisibleFirstInfoSteps(TWindowDivideState State, bool MultiColumn, int32_t E);
// The corrections after an edit that kept line counts.
std::vector<TKeepStep> AfterEditSteps(TWindowDivideState State, bool MultiColumn);
// The corrections after re-wrapping (outside the multi-column view), edited in pane E.
std::vector<TKeepStep> ModifyVisibleFirstLinesSteps(TWindowDivideState State, int32_t E);

// The control's form of the corrections, run on the editing pane E (stand-alone panes keep theirs).
// After an edit beginning at line ALine that changed the last line by AChangeLine and the line ends
// by AReturnLine (the line-end row by AReturnCharY).
void PaneModifyVisibleFirstInfo(TCustomEditor* E, int64_t ALine, int64_t AChangeLine, int64_t AReturnCharY,
                                int64_t AReturnLine);
// After an edit that kept line counts: every pane's first line position refreshed.
void PaneModifyVisibleFirstInfo_AfterEdit(TCustomEditor* E);
// After re-wrapping: every pane stays on its first visible character.
void PaneModifyVisibleFirstLines(TCustomEditor* E);
// After ACharCount characters were inserted (negative: removed) at ACharIndex without line changes:
// the bookmarks move (once) and every pane's first-visible character indexes follow.
void PaneModifyVisibleFirstCharIndex(TCustomEditor* E, int64_t ACharIndex, int64_t ACharCount,
                                     int32_t ASearchStrLen, int32_t AReplaceStrLen, int32_t AModify);
