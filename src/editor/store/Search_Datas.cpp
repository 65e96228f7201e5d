#include "Search_Datas.h"

#include "Editors.h"
#include "M_IniFiles.h"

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

namespace {
const QString kSearchSection = QStringLiteral("DataInfo");

// Applies one function per stored field, so that writer and reader list the same keys.
template <typename Str, typename Bool, typename Int>
void EachSearchField(TSearchDatas& d, Str str, Bool flag, Int num)
{
    num(QStringLiteral("SearchType"), d.sdSearchType);
    str(QStringLiteral("OriginalSearchWord"), d.sdOriginalSearchWord);
    flag(QStringLiteral("IsSearchWordFile"), d.sdIsSearchWordFile);
    str(QStringLiteral("OriginalReplaceWord"), d.sdOriginalReplaceWord);
    flag(QStringLiteral("IsReplaceWordFile"), d.sdIsReplaceWordFile);
    flag(QStringLiteral("CharacterSearching"), d.sdCharacterSearching);
    flag(QStringLiteral("WordSearching"), d.sdWordSearching);
    flag(QStringLiteral("EnglishSearching"), d.sdEnglishSearching);
    flag(QStringLiteral("Regular_ExpressionSearching"), d.sdRegular_ExpressionSearching);
    flag(QStringLiteral("ReplaceRegular_ExpressionSearching"), d.sdReplaceRegular_ExpressionSearching);
    flag(QStringLiteral("DrawSearchedWordSearching"), d.sdDrawSearchedWordSearching);
    flag(QStringLiteral("Replace_SearchCtrlCode"), d.sdReplace_SearchCtrlCode);
    flag(QStringLiteral("Replace_ReplaceCtrlCode"), d.sdReplace_ReplaceCtrlCode);
    flag(QStringLiteral("ReplaceUndoableSearching"), d.sdReplaceUndoableSearching);
    flag(QStringLiteral("ReplaceConfirmSearching"), d.sdReplaceConfirmSearching);
    flag(QStringLiteral("ReplaceAllSearching"), d.sdReplaceAllSearching);
    flag(QStringLiteral("ReplaceSearching"), d.sdReplaceSearching);
    flag(QStringLiteral("ForwardSearching"), d.sdForwardSearching);
    num(QStringLiteral("RegExpOptions"), d.sdRegExpOptions);
    num(QStringLiteral("SearchAnalysisRangeCharCount"), d.sdSearchAnalysisRangeCharCount);
    flag(QStringLiteral("SkipCodeSearching"), d.sdSkipCodeSearching);
    int32_t skipSet = d.sdSearchSkipCodeSet, swSet = d.sdSearchSW_DeleteCodeSet, rwSet = d.sdSearchRW_DeleteCodeSet;
    num(QStringLiteral("SearchSkipCodeSet"), skipSet);
    str(QStringLiteral("SearchSkipChars"), d.sdSearchSkipChars);
    num(QStringLiteral("SearchSW_DeleteCodeSet"), swSet);
    num(QStringLiteral("SearchRW_DeleteCodeSet"), rwSet);
    d.sdSearchSkipCodeSet = uint16_t(skipSet);
    d.sdSearchSW_DeleteCodeSet = uint8_t(swSet);
    d.sdSearchRW_DeleteCodeSet = uint8_t(rwSet);
    flag(QStringLiteral("SkipCRLFSearching"), d.sdSkipCRLFSearching);
    flag(QStringLiteral("SearchWordTooLarge"), d.sdSearchWordTooLarge);
    flag(QStringLiteral("ReplaceWordTooLarge"), d.sdReplaceWordTooLarge);
}
}  // namespace

void WriteSearchData(const TSearchDatas& Data, const QString& FileName)
{
    TM_MemIniFile ini(FileName);
    TSearchDatas d = Data;
    EachSearchField(
        d, [&](const QString& k, QString& v) { ini.WriteStringEx(kSearchSection, k, v); },
        [&](const QString& k, bool& v) { ini.WriteBool(kSearchSection, k, v); },
        [&](const QString& k, int32_t& v) { ini.WriteInteger(kSearchSection, k, v); });
    ini.UpdateFile();
}

void ReadSearchData(TSearchDatas& Data, const QString& FileName)
{
    const TM_MemIniFile ini(FileName);
    TSearchDatas d;
    ResetSearchData(d);
    EachSearchField(
        d, [&](const QString& k, QString& v) {
            const QString def = v;
            ini.ReadStringEx(kSearchSection, k, def, v);
        },
        [&](const QString& k, bool& v) { v = ini.ReadBool(kSearchSection, k, v); },
        [&](const QString& k, int32_t& v) { v = ini.ReadInteger(kSearchSection, k, v); });
    Data = d;
}

TSearchState& SearchState()
{
    static TSearchState state;
    return state;
}
