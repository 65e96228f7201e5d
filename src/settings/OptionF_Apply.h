// The page "適用" of the window-options dialog: which of its controls a range and the extension switch
// enable.
#pragma once

#include <cstdint>

// The controls of the page that depend on the range: the opening group and the extension switch
// (only for all files), the active-file extension switch, the extension box with its list button,
// the confirmation and the colours-only switch.
struct TApplyPageEnabling {
    bool OpeningGroup = false, ExtOption = false, ActiveExt = false, ExtCombo = false, OptionConfirm = false,
         OnlyColors = false;
    bool operator==(const TApplyPageEnabling&) const = default;
};
// Range: 0 none, 1 the active file, 2 the selected work files, 3 all files; ExtChecked: "拡張子(&U)"
// is ticked; ActiveWindow: a document window is active.
TApplyPageEnabling ApplyPageEnabling(int32_t Range, bool ExtChecked, bool ActiveWindow);
