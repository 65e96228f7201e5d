/*
 * Sweeps the bookmark arrays once, moving entries in the range to local lists and telling the
 * editor of each, then journals the lists together.
 */
#include "Editors_BookMarks.h"

#include <QString>
#include <vector>

#include "Editors.h"
#include "Editors_Record.h"

void DoDeleteBookMarkSerial(TCustomEditor* Editor, int64_t Start, int64_t Stop, bool DoContinue) {
    TCommonData& c = *Editor->FCommon;
    std::vector<QString> ids, names;
    std::vector<int64_t> poses;
    std::vector<uint32_t> accesses;
    std::vector<double> created, accessed;
    const auto n = [&](const auto& v) {
        return std::min<size_t>(v.size(), size_t(std::max(0, c.C_BookMarkCount)));
    };
    size_t count = n(c.C_BookMarkPoses);
    // The index advances only past kept entries, since an erase pulls the next one into place:
    // positions 5, 12, 14, 30 with range 10 to 20 report index 1 twice.
    for (size_t i = 0; i < count;) {
        const int64_t pos = c.C_BookMarkPoses[i];
        if (pos < Start || pos >= Stop) {
            ++i;
            continue;
        }
        auto take = [&](auto& from, auto& to) {
            if (i < from.size()) {
                to.push_back(from[i]);
                from.erase(from.begin() + ptrdiff_t(i));
            } else {
                // An array too short for this entry yields a default value, so the six lists stay
                // equally long for the journal.
                to.push_back({});
            }
        };
        take(c.C_BookMarkIDs, ids);
        take(c.C_BookMarkNames, names);
        take(c.C_BookMarkPoses, poses);
        take(c.C_BookMarkAccesses, accesses);
        take(c.C_BookMarkCreateTimes, created);
        take(c.C_BookMarkAccessTimes, accessed);
        --c.C_BookMarkCount;
        --count;
        c.C_BookMarkChanged = true;
        Editor->BookMarkDeleted(int32_t(i), false);
    }
    // With C_DoReopenPartFile set, the bookmarks still go but no step is written.
    if (poses.empty() || c.C_DoReopenPartFile) return;
    DoEdit_DeleteBookMarks(Editor, int32_t(poses.size()), ids, names, poses, accesses, created, accessed);
    if (DoContinue) DoEdit_Continue(Editor);
}
