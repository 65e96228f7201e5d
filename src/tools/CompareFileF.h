// The file-comparison window as the main window shows it: where a comparison starts (the index of
// its start-position list). The window itself comes with the other tool windows; until then showing
// only marks it shown.
// Invariant: the program has at most one comparison window (CompareFileFormDatas().CompareFileForm).
#pragma once

#include <cstdint>

struct TCompareFileForm {
    virtual ~TCompareFileForm() = default;
    int32_t CompareFilePosIndex = 0; // the chosen start position; item 0 at creation
    bool Showing = false;
    // Shows the window without blocking.
    virtual void ShowModeless() { Showing = true; }
};

struct TCompareFileFormDatas {
    TCompareFileForm* CompareFileForm = nullptr; // the window, once made
};

// The comparison window's program-wide values.
inline TCompareFileFormDatas& CompareFileFormDatas() {
    static TCompareFileFormDatas datas;
    return datas;
}
