// Scrolling the panes of an editor control together: which panes follow the pane the user scrolls
// (panes of one column horizontally, panes of one row vertically), how a follower is moved onto the
// scrolled pane's first line or, in the multi-column view, a whole number of pages below it, and
// whether a later column may scroll at all.
// Invariant: a later column of the multi-column view never shows text above its own start, which
// lies its column offset times the reference pane's page height below pane 1 of its row.
#pragma once

#include <cstdint>
#include <vector>

#include "ControlsBase.h"

class TCustomEditor;
class TEditors;

// A pane that follows the scrolled pane vertically and its distance from it in pages.
struct TPaneFollower {
    int32_t Pane = 0;
    int32_t Pages = 0;
    bool operator==(const TPaneFollower&) const = default;
};

// ---- the tables of the divide states ----

// The panes that follow pane S horizontally (in the multi-column view every other of WinCount panes).
std::vector<int32_t> HScrollFollowers(TWindowDivideState State, bool MultiColumn, int32_t WinCount,
                                      int32_t S);
// The panes that follow pane S vertically, with their offsets in pages.
std::vector<TPaneFollower> VScrollFollowers(TWindowDivideState State, int32_t S);
// The pane whose height measures the pages of pane S's row (2 for the bottom rows of wdCross and
// wdDownDouble, else 1).
int32_t RowFirstPane(TWindowDivideState State, int32_t S);
// The panes repainted while pane S selects with the page keys.
std::vector<int32_t> PageSelectRedrawPanes(TWindowDivideState State, int32_t S);
// True when Pane is a later column of the multi-column view; Reference and Pages then name the pane
// it continues and its distance from it in pages.
bool LaterColumn(TWindowDivideState State, int32_t Pane, int32_t& Reference, int32_t& Pages);

// ---- the control and its panes ----

// The editor control of a pane; null for a stand-alone pane.
TEditors* PaneControl(const TCustomEditor* Editor);
// Pane Index of the control when it exists (1 .. FWinCount), else null.
TCustomEditor* ControlPane(const TEditors* Control, int32_t Index);

// Every pane's FFollowing := false.
void ResetFollowing(TEditors* Control);
// Every pane's FDidSetVisibleFirstInfo := Value.
void ResetDidSetVisibleFirstInfo(TEditors* Control, bool Value);
// Pane Index's FDidSetVisibleFirstInfo := true.
void SetDidSetVisibleFirstInfo(TEditors* Control, int32_t Index);

// The height of one page of pane Reference: its client height less its top margin (less Less), at a
// whole line.
int64_t PanePageHeight(const TCustomEditor* Reference, int32_t Less);

// ---- moving followers ----

// Target takes Source's first line, caret row and scroll position (nothing when Target is null or
// already up to date and nothing moved).
void SetVisibleFirstInfoTo(TCustomEditor* Source, TCustomEditor* Target);
// Target shows the text Pages pages of Reference below Source's (Pages may be negative).
void SetMultiColumnVisibleFirstInfoTo(TCustomEditor* Reference, TCustomEditor* Source, TCustomEditor* Target,
                                      int32_t Pages);
// After pane S scrolled horizontally: the panes of its column follow; every FFollowing cleared.
void HScrolledA(TCustomEditor* S);
// After pane S scrolled vertically: the panes of its row follow; S's page selection ends.
void VScrolledA(TCustomEditor* S);
// Whether pane E may scroll from OldScrollY to NewScrollY (a later column is held at its start).
bool PaneCanVScroll(TCustomEditor* E, int64_t& NewScrollY, int64_t OldScrollY);
// Whether pane E may scroll up (never a later column of the multi-column view).
bool PaneCanScrollUp(TCustomEditor* E);
