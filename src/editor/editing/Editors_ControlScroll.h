// Which scroll bars and rulers each pane of an editor control shows in each layout: panes that touch
// share one vertical or horizontal bar and one ruler, so the inner panes hide theirs, unless the
// same-scale mode gives every pane everything. The control's own operations of this area (multi-column
// view, scrolling together with other windows) are members of TEditors defined in the .cpp.
// Invariant: a pane never shows a bar or a ruler the document switched off.
#pragma once

#include <cstdint>

#include "ControlsBase.h"
#include "editor/store/Editors_Types.h"

// The scroll-bar modes and ruler switches of one pane (or the document's own four values).
struct TPaneScrolls {
    TUseScrollBar UseH = usShow, UseV = usShow;
    bool ShowH = false, ShowV = false;
    bool operator==(const TPaneScrolls&) const = default;
};

// The bars and rulers of pane Index in State from the document's values Doc; MultiColumn: the
// multi-column view is on (the panes beside the first column then keep their line-number ruler).
TPaneScrolls PaneScrollsOf(TWindowDivideState State, int32_t Index, bool MultiColumn, const TPaneScrolls& Doc);
