// What the registry routines fill of the search-information window: its list of searches (a caption and
// 21 columns) with the record of each row, the order in which its columns show, and whether the list
// changed since it was last stored. The window comes with the search dialogs.
// Invariant: SearchDatas[i] is the record of row i of SearchDataListView.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "Editors_Types.h"
#include "tools/RecentFilesF.h"

struct TSearchDataForm {
    static constexpr int32_t ColumnCount = 21;
    std::vector<TListRow> SearchDataListView;
    std::vector<TSearchDatas> SearchDatas;
    // Logical column k shows at sub-item position SD_ItemOrders[k] - 1 (index 0 unused).
    std::array<int32_t, ColumnCount + 1> SD_ItemOrders{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                       11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    bool SearchDataListChanged = false;

    // The text of logical column k of a row.
    QString Column(const TListRow& Row, int32_t K) const {
        return Row.SubItems.value(SD_ItemOrders[size_t(K)] - 1);
    }
    // The row whose record stores the same search as Data; -1 when none.
    int32_t GetSearchDataIndex(const TSearchDatas& Data) const {
        for (size_t i = 0; i < SearchDatas.size(); ++i)
            if (SameSearch(SearchDatas[i], Data)) return int32_t(i);
        return -1;
    }
    // Whether two records store the same search (the words as given, the kind and every option).
    static bool SameSearch(const TSearchDatas& A, const TSearchDatas& B) {
        return A.sdSearchType == B.sdSearchType && A.sdOriginalSearchWord == B.sdOriginalSearchWord &&
               A.sdIsSearchWordFile == B.sdIsSearchWordFile &&
               A.sdOriginalReplaceWord == B.sdOriginalReplaceWord &&
               A.sdIsReplaceWordFile == B.sdIsReplaceWordFile &&
               A.sdCharacterSearching == B.sdCharacterSearching &&
               A.sdEnglishSearching == B.sdEnglishSearching && A.sdWordSearching == B.sdWordSearching &&
               A.sdRegular_ExpressionSearching == B.sdRegular_ExpressionSearching &&
               A.sdReplace_SearchCtrlCode == B.sdReplace_SearchCtrlCode &&
               A.sdReplace_ReplaceCtrlCode == B.sdReplace_ReplaceCtrlCode &&
               A.sdReplaceRegular_ExpressionSearching == B.sdReplaceRegular_ExpressionSearching &&
               A.sdReplaceUndoableSearching == B.sdReplaceUndoableSearching &&
               A.sdSearchAnalysisRangeCharCount == B.sdSearchAnalysisRangeCharCount &&
               A.sdRegExpOptions == B.sdRegExpOptions &&
               A.sdSearchSW_DeleteCodeSet == B.sdSearchSW_DeleteCodeSet &&
               A.sdSearchRW_DeleteCodeSet == B.sdSearchRW_DeleteCodeSet &&
               A.sdSkipCodeSearching == B.sdSkipCodeSearching &&
               A.sdSearchSkipCodeSet == B.sdSearchSkipCodeSet && A.sdSearchSkipChars == B.sdSearchSkipChars &&
               A.sdSkipCRLFSearching == B.sdSkipCRLFSearching;
    }
};

struct TSearchDialogsDatas {
    TSearchDataForm* SearchDataForm = nullptr; // the search-information window, once made
};

// The search dialogs' program-wide values.
inline TSearchDialogsDatas& SearchDialogsDatas() {
    static TSearchDialogsDatas datas;
    return datas;
}
