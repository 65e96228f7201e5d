#include "Editors_BookMark.h"

#include <algorithm>

#include "Editors.h"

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
