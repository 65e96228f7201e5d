// What the document store uses of the search engine: the search object's fields read through
// C_SearchObject and the reset of a search record. The search engine grows both.
// Invariant: a reset record searches forward, by character, with drawing and confirmation on.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// Where the next search starts.
enum TSearchStartType : uint8_t { ssCursor, ssTop, ssBottom };

// The program's search object (not owned by a document).
class TSearch {
  public:
    // Whether AWord (AWordLen units, upper-cased by the caller when the search ignores case) matches
    // Text at the 1-based Start without passing Limit (negative: the text's end), and passes the
    // English-word and whole-word tests asked for; records the hit (CouldSearch, the searched indexes,
    // SearchOver_LEC_Count) or leaves CouldSearch false.
    bool IsNormalSearchWord(const QString& AWord, int32_t AWordLen, QStringView Text, int32_t Start,
                            int32_t Limit, bool IsEnglish, bool IsWord);
    // Whether a hit of Len units at Start passes the English-word and whole-word tests; sets CouldSearch.
    bool CheckIsWord(QStringView Text, int32_t Start, int32_t Len, int32_t Limit, bool IsEnglish,
                     bool IsWord);
    // The English-word test: no ASCII letter, digit or "_" touches the hit on either side.
    bool IsEnglishSearchingW(QStringView Text, int32_t Start, int32_t Len, int32_t Limit) const;
    // The whole-word test: the neighbours are ASCII other than a letter, digit or "_" (or the end mark).
    bool IsWordSearchingW(QStringView Text, int32_t Start, int32_t Len, int32_t Limit) const;

    bool ForwardSearching = true;
    int32_t SearchOver_LEC_CountB = 0;
    // Style bits and matching options of the current search.
    TSearchStyles SearchStyle;
    bool EnglishSearching = false, WordSearching = false;
    // The last comparison's hit: first and last index in the compared text, lengths without and with
    // the line ends inside, the line ends crossed, and where a hit across line ends stops.
    bool CouldSearch = false, SearchedOver_LEC = false, SearchedWordPainting = false;
    int64_t SearchedStartCharIndex = 0, SearchedStopCharIndex = 0;
    int32_t SearchedStartMassCharIndex = 0, SearchedStopMassCharIndex = 0, SearchedLen = 0, SearchedLenA = 0,
            SearchOver_LEC_Count = 0, SearchedStopMassCharIndex_OLEC = 0, SearchedMassCharCount_OLEC = 0;
    QString SearchedWord;
    QString SearchedWordB, SearchWord, ReplaceWord;
    bool CharacterSearching = true, Regular_ExpressionSearching = false,
         ReplaceRegular_ExpressionSearching = false, SkipCodeSearching = false, IsSearchTextSelected = false;
    // While set, a display row that cannot be computed ends at a line end instead of failing.
    bool SkipCRLFSearching = false;
    // A serial replace is running (progress windows then sit at the top of the work area).
    bool Replace_Serial_Doing = false;
    plat::EnumSet<TSearchSW_DeleteCode, 1> SearchSW_DeleteCodeSet;
    plat::EnumSet<TSearchRW_DeleteCode, 1> SearchRW_DeleteCodeSet;
    // The selection as the search range, the highlighted hit and the hit counts.
    int64_t SearchStartIndex = 0, SearchStartLine = 0, SearchStopIndex = 0, SearchStopLine = 0;
    int32_t SearchedIndex = 0;
    int64_t SearchedLine = 0, SearchedWordCount = 0, TotalSearchedWordCount = 0;
    TSearchStartType SearchStartType = ssCursor;
    bool SelectSearching = false;
    // The message for an invalid pattern (highlighting rules) and the search word it names.
    QString SearchMsg, OriginalSearchWord, OriginalSearchWordFile;
    bool IsSearchWordFile = false;
    // SearchMsg := the invalid-pattern message naming the search-word file or the search word.
    void SetSearchMsg();
    // Search lists show blanks and ideographic blanks in their visible form.
    bool SearchSpaceVisible = true, SearchSpace2Visible = true;

    // ---- Finding and replacing in a pane
    // The words as prepared for the engine, the template of a pattern replacement and the text it
    // works on, and the prepared lengths.
    QString SearchedWord_Replace, OriginalReplaceWord, UseOriginalSearchWord, UseOriginalReplaceWord;
    int32_t SearchLen = 0, ReplaceLen = 0;
    // Characters of the following block a block's search may run into.
    int32_t SearchAnalysisRangeCharCount = 10000;
    // A hit is shown (Searched), the last run found one (CouldSearchA); the not-found box was shown
    // for this word; a search, a listed line's search or a replace-all runs.
    bool Searched = false, CouldSearchA = false, CanFindNoMore = false, SearchBeep = false,
         SearchFileLine_Doing = false, Search_Doing = false, ReplaceAllSearching = false;
    bool ReplaceSearching = false, ReplaceUndoableSearching = true;
    // The kind of the current search and the one a find-next falls back to (TSearchType ordinals).
    uint8_t SearchType = 0, ConfirmSearchType = 1;
    // The caret before the search, restored when nothing is found.
    int64_t PreSearchCharIndex = -1;
    int32_t PreSearchOverCharX = 0;
    // The shown hit: document offset, logical line, and its block, row, 1-based place in the block.
    int64_t SearchedCharIndex = 0, SearchedReturnLine = 0, SearchedMassReturnCharY = 0;
    int32_t SearchedMassIndex = 0, SearchedMassLine = 0, SearchedMassCharIndex = 0;
    // The last single replacement.
    bool SearchReplaced = false;
    int64_t SearchReplacedCharIndex = 0;
    int32_t SearchReplacedLen = 0;
    // The range of the current search: first and last document offset with their columns beyond
    // the line end.
    int64_t SearchStartCharIndex = 0, SearchStopCharIndex = 0;
    int32_t SearchStartOverCharX = 0, SearchStopOverCharX = 0;
};

// Program-wide state of the search engine that the view reads.
struct TSearchState {
    // A forward or backward replace-all of a document is running.
    bool ReplaceAllRunning = false;
    // The program's search object, once the search engine made it.
    TSearch* SearchObject = nullptr;
    // The last search, kept across runs in the registry.
    TSearchDatas SearchData_Temp;
};
// The search engine's program-wide values.
TSearchState& SearchState();

// Empties a search record: no type, no words, forward character search with drawing and confirmation.
void ResetSearchData(TSearchDatas& Data);
// Resets the document's search record (C_SearchData) and its selection-bound search state.
void ResetSearchData(TCustomEditor* Editor);

// Writes the search record into the UTF-16 settings file FileName, section [DataInfo].
void WriteSearchData(const TSearchDatas& Data, const QString& FileName);
// Reads a search record written by WriteSearchData; missing keys keep a reset record's values.
void ReadSearchData(TSearchDatas& Data, const QString& FileName);

// The length of the logical line before the caret's line, its line end included (0 on the first line).
int32_t GetFrontLineLen(TCustomEditor* Editor);
// The length of the logical line after the line end at the caret, without its terminating
// character; 0 for an empty line, past the end or with an invalid caret block.
int32_t GetBackLineLen(TCustomEditor* Editor);
// The length of the document's last logical line with its end-of-file mark (1 when it is empty).
int32_t GetLastLineLen(TCustomEditor* Editor);
// Pulls whole lines from the front of block MassIndex + 1 onto the end of block MassIndex until
// MissingLen more characters lie in it (or the next block is used up).
void ModifyStrMassInfo_BackwardReplaceAll_A(TCustomEditor* Editor, int32_t MassIndex, int32_t MissingLen,
                                            bool ReplaceEndsInLineEnd);
