#include "Search_Datas.h"

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_MassOpe.h"
#include "M_IniFiles.h"
#include "search/M_Searchs.h"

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
    // A file that does not say keeps replacements undoable.
    d.sdReplaceUndoableSearching = true;
    EachSearchField(
        d, [&](const QString& k, QString& v) {
            const QString def = v;
            ini.ReadStringEx(kSearchSection, k, def, v);
        },
        [&](const QString& k, bool& v) { v = ini.ReadBool(kSearchSection, k, v); },
        [&](const QString& k, int32_t& v) { v = ini.ReadInteger(kSearchSection, k, v); });
    // The words in use are rebuilt: a word file is read again; the too-large marks stay as the file says.
    bool tooLarge = false;
    SetSearchDatas(d.sdIsSearchWordFile, d.sdOriginalSearchWord, d.sdOriginalSearchWordFile,
                   d.sdUseOriginalSearchWord, tooLarge);
    SetSearchDatas(d.sdIsReplaceWordFile, d.sdOriginalReplaceWord, d.sdOriginalReplaceWordFile,
                   d.sdUseOriginalReplaceWord, tooLarge);
    QString w;
    if (d.sdReplace_SearchCtrlCode) {
        DoChangeCode_Word(d.sdUseOriginalSearchWord, 1, w);
        d.sdUseOriginalSearchWord = w;
    }
    if (d.sdReplace_ReplaceCtrlCode) {
        DoChangeCode_Word(d.sdUseOriginalReplaceWord, 1, w);
        d.sdUseOriginalReplaceWord = w;
    }
    const auto sw = TSearchSW_DeleteCodeSet::FromRaw(d.sdSearchSW_DeleteCodeSet);
    if (d.sdIsSearchWordFile && !d.sdUseOriginalSearchWord.isEmpty() && sw.ToRaw() != 0) {
        SearchSW_DoDeleteCode(d.sdUseOriginalSearchWord, sw, w);
        d.sdUseOriginalSearchWord = w;
    }
    const auto rw = TSearchRW_DeleteCodeSet::FromRaw(d.sdSearchRW_DeleteCodeSet);
    if (d.sdIsReplaceWordFile && !d.sdUseOriginalReplaceWord.isEmpty() && rw.ToRaw() != 0) {
        SearchRW_DoDeleteCode(d.sdUseOriginalReplaceWord, rw, w);
        d.sdUseOriginalReplaceWord = w;
    }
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

namespace {

// Characters from 1-based Last back to the line end before it (or the block's start), Last included.
int32_t LineBackFrom(const QString& s, int32_t last) {
    int32_t i = last - 1;
    while (i >= 1 && !IsMassLineEnd(s.at(i - 1).unicode()))
        --i;
    return last - i;
}

// Characters from 1-based First up to its line's terminating character, that one excluded.
int32_t LineForwardFrom(const QString& s, int32_t first) {
    int32_t i = first;
    while (i <= s.size() && !IsMassLineEnd(s.at(i - 1).unicode()) && s.at(i - 1).unicode() != EOF_CHAR)
        ++i;
    return i - first;
}

bool CaretBlockValid(const TCommonData& c) {
    return c.C_Lines && c.C_CurMassIndex >= 0 && c.C_CurMassIndex < c.C_Lines->Count();
}

} // namespace

int32_t GetFrontLineLen(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon || !CaretBlockValid(*Editor->FCommon)) return 0;
    const TCommonData& c = *Editor->FCommon;
    int32_t index = c.C_CurMassIndex;
    int32_t last = c.C_CurLineTopMassCharIndex - 1;
    if (last < 1) {
        if (index == 0) return 0;
        --index;
        last = -1;
    }
    TMassLoadScope scope(Editor, index);
    PStrMass m = scope.Mass();
    if (!m || m->MassStr.isEmpty()) return 0;
    if (last < 0) last = int32_t(m->MassStr.size());
    return LineBackFrom(m->MassStr, std::min<int32_t>(last, int32_t(m->MassStr.size())));
}

int32_t GetBackLineLen(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon || !CaretBlockValid(*Editor->FCommon)) return 0;
    const TCommonData& c = *Editor->FCommon;
    // The caret line's end in the block (the buffer may hold a longer or shorter copy of the line).
    const int32_t lineEnd = c.C_CurLineTopMassCharIndex + std::max(1, c.C_PreLinestrLen) - 1;
    int32_t index = c.C_CurMassIndex;
    int32_t first = lineEnd + 1;
    {
        TMassLoadScope scope(Editor, index);
        PStrMass m = scope.Mass();
        if (!m || m->MassStr.isEmpty()) return 0;
        if (first <= m->MassStr.size()) return LineForwardFrom(m->MassStr, first);
    }
    if (++index >= c.C_Lines->Count()) return 0;
    TMassLoadScope next(Editor, index);
    PStrMass m = next.Mass();
    if (!m || m->MassStr.isEmpty()) return 0;
    return LineForwardFrom(m->MassStr, 1);
}

int32_t GetLastLineLen(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines || Editor->FCommon->C_Lines->Count() == 0)
        return 0;
    const TCommonData& c = *Editor->FCommon;
    TMassLoadScope scope(Editor, c.C_Lines->Count() - 1);
    PStrMass m = scope.Mass();
    if (!m || m->MassStr.isEmpty()) return 0;
    return LineBackFrom(m->MassStr, int32_t(m->MassStr.size()));
}

void ModifyStrMassInfo_BackwardReplaceAll_A(TCustomEditor* Editor, int32_t MassIndex, int32_t MissingLen,
                                            bool) {
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCommonData& c = *Editor->FCommon;
    int32_t pulled = 0;
    while (pulled < MissingLen && MassIndex >= 0 && MassIndex + 1 < c.C_Lines->Count()) {
        const int32_t before = c.C_Lines->Get(MassIndex)->CharCount;
        const int32_t blocks = c.C_Lines->Count();
        MoveStrMassTopLineToPrior(Editor, MassIndex + 1, 1);
        int32_t got = c.C_Lines->Get(MassIndex)->CharCount - before;
        if (got <= 0 && blocks == c.C_Lines->Count()) {
            // The next block holds only its last line: it joins this block whole.
            MergeStrMass(Editor, MassIndex, MassIndex + 1, true);
            got = c.C_Lines->Get(MassIndex)->CharCount - before;
            if (got <= 0) break;
        }
        pulled += got;
    }
}
