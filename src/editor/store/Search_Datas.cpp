/*
 * Holds the search settings: sets their defaults, writes them to a file, reads them back and gives
 * access to the shared search state and host records. One field list serves writer and reader; the
 * reader starts from the reset defaults, checks ranges and then has the words in use rebuilt. The
 * remaining functions work on the text blocks: they measure the lines next to the caret's line and
 * the last line, crossing a block border where needed, and top up a block from the ones after it.
 */
#include "Search_Datas.h"

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_MassOpe.h"
#include "M_IniFiles.h"

#include <algorithm>

// Assigning a fresh record first clears whatever the old one held, also in fields not named here.
// ReadSearchData begins with these values, so a default changed here also changes what a missing
// key reads as.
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
    if (Editor && Editor->FCommon) ResetSearchData(*Editor->FCommon);
}

// Also forgets the last proper search result, its position, length and word together, so that no
// old hit is left beside fresh settings.
void ResetSearchData(TCommonData& c)
{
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
    // The key strings are the file format: after a renaming, the value stored under the old key is
    // no longer read and the default applies. Fields go by reference, so the reader's functions
    // can fill them.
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
    // These fields are narrower than int32_t and cannot bind to the int32_t reference num takes,
    // so they travel through locals and are checked before narrowing. A stored 70000 gives the
    // skip set 0, where a bare cast would leave 4464.
    int32_t skipSet = d.sdSearchSkipCodeSet, swSet = d.sdSearchSW_DeleteCodeSet, rwSet = d.sdSearchRW_DeleteCodeSet;
    num(QStringLiteral("SearchSkipCodeSet"), skipSet);
    str(QStringLiteral("SearchSkipChars"), d.sdSearchSkipChars);
    num(QStringLiteral("SearchSW_DeleteCodeSet"), swSet);
    num(QStringLiteral("SearchRW_DeleteCodeSet"), rwSet);
    d.sdSearchSkipCodeSet = skipSet >= 0 && skipSet <= 0xFFFF ? uint16_t(skipSet) : 0;
    d.sdSearchSW_DeleteCodeSet = swSet >= 0 && swSet <= 7 ? uint8_t(swSet) : 0;
    d.sdSearchRW_DeleteCodeSet = rwSet >= 0 && rwSet <= 7 ? uint8_t(rwSet) : 0;
    flag(QStringLiteral("SkipCRLFSearching"), d.sdSkipCRLFSearching);
    flag(QStringLiteral("SearchWordTooLarge"), d.sdSearchWordTooLarge);
    flag(QStringLiteral("ReplaceWordTooLarge"), d.sdReplaceWordTooLarge);
}
}  // namespace

void WriteSearchData(const TSearchDatas& Data, const QString& FileName, bool Durable)
{
    TM_MemIniFile ini(FileName);
    // EachSearchField needs a record it may change, and writes the checked code sets back into it,
    // so it works on a copy of the constant Data.
    TSearchDatas d = Data;
    EachSearchField(
        d, [&](const QString& k, QString& v) { ini.WriteStringEx(kSearchSection, k, v); },
        [&](const QString& k, bool& v) { ini.WriteBool(kSearchSection, k, v); },
        [&](const QString& k, int32_t& v) { ini.WriteInteger(kSearchSection, k, v); });
    ini.UpdateFile(Durable);
}

// Fills a local record and assigns it at the end, so an exception on the way leaves Data as it
// was. A field without a key does not keep what Data held.
void ReadSearchData(TSearchDatas& Data, const QString& FileName)
{
    const TM_MemIniFile ini(FileName);
    TSearchDatas d;
    ResetSearchData(d);
    // A file that does not say keeps replacements undoable.
    d.sdReplaceUndoableSearching = true;
    EachSearchField(
        d, [&](const QString& k, QString& v) {
            // v supplies the default and receives the result; without the copy both arguments
            // would be the same string.
            const QString def = v;
            ini.ReadStringEx(kSearchSection, k, def, v);
        },
        [&](const QString& k, bool& v) { v = ini.ReadBool(kSearchSection, k, v); },
        [&](const QString& k, int32_t& v) { v = ini.ReadInteger(kSearchSection, k, v); });
    // A value outside its type's range reads as the default.
    if (d.sdSearchType < 0 || d.sdSearchType > 12) d.sdSearchType = 0;
    // An out-of-range value is dropped whole, not masked: 129 gives 0, not 1.
    if (d.sdRegExpOptions < 0 || d.sdRegExpOptions > 0x7F) d.sdRegExpOptions = 0;
    // Zero is kept; only a negative count falls back to the default.
    if (d.sdSearchAnalysisRangeCharCount < 0) d.sdSearchAnalysisRangeCharCount = 10000;
    // The words in use are rebuilt by the search engine; without it a typed word is used as it is.
    if (SearchJournalHost().PrepareWords) {
        // Called after the range checks, so the hook sees the corrected numbers.
        SearchJournalHost().PrepareWords(d);
    } else {
        // With the file flag set, the word in use stays empty instead of taking the stored text.
        d.sdUseOriginalSearchWord = d.sdIsSearchWordFile ? QString() : d.sdOriginalSearchWord;
        d.sdUseOriginalReplaceWord = d.sdIsReplaceWordFile ? QString() : d.sdOriginalReplaceWord;
    }
    Data = d;
}

// The static is created on the first call, and callers get a reference, so they all change the
// same instance. The three host functions below work the same way.
TSearchState& SearchState()
{
    static TSearchState state;
    return state;
}

TSearchRangeHost& SearchRangeHost() {
    static TSearchRangeHost host;
    return host;
}

TSearchHighlightHost& SearchHighlightHost() {
    static TSearchHighlightHost host;
    return host;
}

TSearchJournalHost& SearchJournalHost() {
    static TSearchJournalHost host;
    return host;
}

namespace {

// Characters from 1-based Last back to the line end before it (or the block's start), Last included.
int32_t LineBackFrom(const QString& s, int32_t last) {
    // Starts one before last, so a line end at last itself counts as part of the line. With "ab",
    // 0x0A, "cd", 0x0A and last 6, i stops at 3 and the result is 3: two letters and their line
    // end.
    int32_t i = last - 1;
    while (i >= 1 && !IsMassLineEnd(s.at(i - 1).unicode()))
        --i;
    return last - i;
}

// Characters from 1-based First up to its line's terminating character, that one excluded.
int32_t LineForwardFrom(const QString& s, int32_t first) {
    // The size test must come first, as it keeps at() inside the string. In the same six
    // characters, first 4 stops at 6 and gives 2; starting on a line end or past the block gives
    // 0.
    int32_t i = first;
    while (i <= s.size() && !IsMassLineEnd(s.at(i - 1).unicode()) && s.at(i - 1).unicode() != EOF_CHAR)
        ++i;
    return i - first;
}

// An empty list fails too, since no index is below a count of 0.
bool CaretBlockValid(const TCommonData& c) {
    return c.C_Lines && c.C_CurMassIndex >= 0 && c.C_CurMassIndex < c.C_Lines->Count();
}

} // namespace

// The line before the caret's, with its line end counted; GetBackLineLen leaves the line end out,
// so the two lengths are not alike. The result is 0 when the caret's line opens the first block.
int32_t GetFrontLineLen(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon || !CaretBlockValid(*Editor->FCommon)) return 0;
    const TCommonData& c = *Editor->FCommon;
    int32_t index = c.C_CurMassIndex;
    // Position of the character just before the caret's line: top 4 gives 3. Top 1 gives 0, so the
    // line sought ends the previous block.
    int32_t last = c.C_CurLineTopMassCharIndex - 1;
    if (last < 1) {
        if (index == 0) return 0;
        --index;
        // Marks "the end of that block", whose size is read only after the block has been
        // obtained.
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
    // With the caret's line at 4 and C_PreLinestrLen 4, the line ends at 7 and the next starts at
    // 8. A length of 0 counts as 1, so the start still moves past the line's top.
    int32_t first = lineEnd + 1;
    {
        // The braces end this scope before the next block's is opened, so the two never overlap.
        TMassLoadScope scope(Editor, index);
        PStrMass m = scope.Mass();
        if (!m || m->MassStr.isEmpty()) return 0;
        if (first <= m->MassStr.size()) return LineForwardFrom(m->MassStr, first);
    }
    // The caret's line closed its block, so the next line starts at position 1 of the following
    // one; after the last block there is none.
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
    // The final character is counted without being tested, so a line end or end mark there is part
    // of the length.
    return LineBackFrom(m->MassStr, int32_t(m->MassStr.size()));
}

// Pulls text from the following blocks into block MassIndex until it has gained at least
// MissingLen characters or no block follows. The gain can overshoot: with 10 missing, moves of 6
// and 7 give 13. A MissingLen of 0 or less changes nothing.
void ModifyStrMassInfo_BackwardReplaceAll_A(TCustomEditor* Editor, int32_t MassIndex, int32_t MissingLen,
                                            bool) {
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCommonData& c = *Editor->FCommon;
    int32_t pulled = 0;
    while (pulled < MissingLen && MassIndex >= 0 && MassIndex + 1 < c.C_Lines->Count()) {
        // Both values are taken afresh in each pass: the gain is the growth of CharCount, and the
        // block count tells an idle move from one that changed the list.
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
        // Reached with no gain only if the block count changed; the loop condition then reads the
        // new count.
        pulled += got;
    }
}
