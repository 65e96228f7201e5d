#include "Search_Datas.h"

#include "Editors.h"

void ResetSearchData(TSearchDatas& Data)
{
    Data = TSearchDatas{};
    Data.sdCharacterSearching = true;
    Data.sdDrawSearchedWordSearching = true;
    Data.sdReplaceConfirmSearching = true;
    Data.sdForwardSearching = true;
    Data.sdSearchAnalysisRangeCharCount = 10000;
}

void ResetSearchData(TCustomEditor* Editor)
{
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    ResetSearchData(c.C_SearchData);
    c.C_ProperSearching = false;
    c.C_ProperSearched = false;
    c.C_ProperSearchedCharIndex = 0;
    c.C_ProperSearchedLen = 0;
    c.C_ProperSearchedWord.clear();
}
