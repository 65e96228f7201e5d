#include "Editors_BookMark.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "Editors.h"
#include "Editors_Record.h"

void ResetBookMark(TCustomEditor* Editor, int64_t P, int64_t D, int32_t S, int32_t R, int32_t AModify) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    const int32_t n = std::min<int32_t>(c.C_BookMarkCount, int32_t(c.C_BookMarkPoses.size()));
    if (n <= 0 || D == 0) return;
    c.C_BookMarkChanged = true;
    if (S > 0) {
        if (R != 0) AModify = 1;
        R = std::min(R, S);
        c.C_TempBookMarkIndexes.clear();
    }
    for (int32_t i = 0; i < n; ++i) {
        int64_t& pos = c.C_BookMarkPoses[size_t(i)];
        if (pos < 0) continue;
        if (S < 0) {
            if (pos >= P) pos = std::max<int64_t>(0, pos + D);
        } else if (S == 0) {
            if (pos + AModify >= P) pos = std::max<int64_t>(0, pos + D);
        } else {
            const int64_t v = pos + AModify;
            if (v < P + R) continue;
            if (v < P + S) {
                pos = -pos;
                c.C_TempBookMarkIndexes.push_back(i);
            } else {
                pos = std::max<int64_t>(0, pos + D);
            }
        }
    }
}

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
    if (poses.empty() || c.C_DoReopenPartFile) return;
    DoEdit_DeleteBookMarks(Editor, int32_t(poses.size()), ids, names, poses, accesses, created, accessed);
    if (DoContinue) DoEdit_Continue(Editor);
}
