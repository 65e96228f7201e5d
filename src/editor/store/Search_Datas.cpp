#include "Search_Datas.h"

#include "Editors.h"
#include "M_IniFiles.h"

#include <algorithm>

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

namespace {
bool IsLineEndCode(char16_t u) {
    return u == 0x0A || u == 0x0D || u == 0x7F;
}
bool IsAsciiWordChar(char16_t u) {
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}
// The last 1-based position a hit may reach.
int32_t LastPos(QStringView Text, int32_t Limit) {
    const int32_t n = int32_t(Text.size());
    return Limit < 0 || Limit > n ? n : Limit;
}
} // namespace

bool TSearch::IsNormalSearchWord(const QString& AWord, int32_t AWordLen, QStringView Text, int32_t Start,
                                 int32_t Limit, bool IsEnglish, bool IsWord) {
    SearchOver_LEC_Count = 0;
    CouldSearch = false;
    const int32_t last = LastPos(Text, Limit);
    AWordLen = std::min<int32_t>(AWordLen, int32_t(AWord.size()));
    if (AWordLen <= 0 || Text.isEmpty() || Start < 1 || Start + AWordLen - 1 > last) return false;
    const bool fold = !CharacterSearching && !Regular_ExpressionSearching;
    int32_t lec = 0;
    for (int32_t k = 0; k < AWordLen; ++k) {
        char16_t t = Text[Start - 1 + k].unicode();
        if (fold && t >= u'a' && t <= u'z') t = char16_t(t - 0x20);
        if (t != AWord[k].unicode()) return false;
        if (IsLineEndCode(t)) ++lec;
    }
    if (!CheckIsWord(Text, Start, AWordLen, Limit, IsEnglish, IsWord)) return false;
    SearchOver_LEC_Count = lec;
    SearchedStartMassCharIndex = Start;
    SearchedStopMassCharIndex = Start + AWordLen - 1;
    SearchedLenA = AWordLen;
    SearchedLen = AWordLen - lec;
    SearchedOver_LEC = lec > 0;
    SearchedWord = Text.mid(Start - 1, AWordLen).toString();
    return true;
}

bool TSearch::CheckIsWord(QStringView Text, int32_t Start, int32_t Len, int32_t Limit, bool IsEnglish,
                          bool IsWord) {
    bool ok = true;
    if (IsEnglish) ok = IsEnglishSearchingW(Text, Start, Len, Limit);
    if (ok && IsWord) ok = IsWordSearchingW(Text, Start, Len, Limit);
    CouldSearch = ok;
    return ok;
}

bool TSearch::IsEnglishSearchingW(QStringView Text, int32_t Start, int32_t Len, int32_t Limit) const {
    const int32_t last = LastPos(Text, Limit);
    if (Start > 1 && Start - 1 <= int32_t(Text.size()) && IsAsciiWordChar(Text[Start - 2].unicode()))
        return false;
    const int32_t after = Start + Len;
    return !(after >= 1 && after <= last && IsAsciiWordChar(Text[after - 1].unicode()));
}

bool TSearch::IsWordSearchingW(QStringView Text, int32_t Start, int32_t Len, int32_t Limit) const {
    const auto boundary = [](char16_t u) { return u < 0x80 && !IsAsciiWordChar(u); };
    const int32_t last = LastPos(Text, Limit);
    if (Start > 1 && Start - 1 <= int32_t(Text.size()) && !boundary(Text[Start - 2].unicode())) return false;
    const int32_t after = Start + Len;
    if (after < 1 || after > last) return true;
    const char16_t u = Text[after - 1].unicode();
    return boundary(u) || u == 0xFFFF;
}
