// What the document store uses of the search engine: the reset and the work file of a search record,
// the program-wide search state, and the hosts through which the panes reach the document's search
// object (TSearch, which the search engine grows and installs the hosts for).
// Invariant: a reset record searches forward, by character, with drawing and confirmation on; without
// installed hosts a pane keeps no search range, draws no hit of a search object and marks no accent word.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>

#include "Editors_Types.h"

class QWidget;
class TCustomEditor;
class TSearch;
struct TSearchReplaceAllStep;

// Program-wide state of the search engine that the view reads.
struct TSearchState {
    // A forward or backward replace-all of a document is running.
    bool ReplaceAllRunning = false;
    // The program's search object, once the search engine made it.
    TSearch* SearchObject = nullptr;
    // The main window's active document window (none without a main window).
    std::function<QWidget*()> ActiveChildForm;
    // The last search, kept across runs in the registry.
    TSearchDatas SearchData_Temp;
};
// The search engine's program-wide values.
TSearchState& SearchState();

// Keeps the search object's range and last hit in step with the pane's selection and caret.
struct TSearchRangeHost {
    // Whether text is selected: a search then runs inside the selection.
    std::function<void(TSearch*, bool Selected)> SetTextSelected;
    // The range a search inside the selection covers: its first and last character index and row.
    std::function<void(TSearch*, int64_t StartIndex, int64_t StartLine, int64_t StopIndex, int64_t StopLine)>
        SetSearchRange;
    // A selection was made: the hit counts start again and the next search starts at its edge.
    std::function<void(TSearch*)> SelectionMade;
    // The box selection ended: a search no longer walks its columns.
    std::function<void(TSearch*)> BoxSelectionCleared;
    // The hit on show now stands at column CharX of row CharY.
    std::function<void(TSearch*, int32_t CharX, int64_t CharY)> HitMoved;
    // Undo or redo of a replacement: whether the hit on show is replaced, and by how many characters
    // from CharIndex.
    std::function<void(TSearch*, bool Replaced, int64_t CharIndex, int32_t Len)> ReplacedShown;
};
TSearchRangeHost& SearchRangeHost();

// The hit on show of a search object: row, column and length (no hit when Len is 0).
struct TShownSearchHit {
    int64_t Line = -1;
    int32_t Index = -1, Len = 0;
};

// What painting and line breaking ask of the search object. The accent words are matched with its
// plain matcher; Search may be null (a pane without a search object), then the matcher's defaults hold.
struct TSearchHighlightHost {
    // The hit a result list put on show (none without a host).
    std::function<TShownSearchHit(const TSearch*)> ShownHit;
    // The styles the found words are drawn with (none without a host).
    std::function<TSearchStyles(const TSearch*)> SearchStyle;
    // Whether a search passes over line ends (no without a host).
    std::function<bool(const TSearch*)> SkipsLineEnds;
    // Prepares the message shown when a highlighted pattern turns out invalid.
    std::function<void(TSearch*)> PreparePatternMessage;
    // Whether the hit of Len characters at Index (from 1) of Line passes the English-word and
    // whole-word tests (every hit passes without a host).
    std::function<bool(TSearch*, QStringView Line, int32_t Index, int32_t Len, bool English, bool Word)>
        IsWordHit;
    // The last position (from 1) of the accent word Word found at Start of Text in the styles Style;
    // 0 when the word is not there (always without a host).
    std::function<int32_t(TSearch*, const QString& Word, QStringView Text, int32_t Start,
                          TSearchStyles Style)>
        AccentWordLast;
};
TSearchHighlightHost& SearchHighlightHost();

// What the journal and the work files need of the search engine.
struct TSearchJournalHost {
    // Rebuilds the words in use of a search record read from its work file (a word file read again,
    // escapes expanded); without a host the typed words are used as they are.
    std::function<void(TSearchDatas&)> PrepareWords;
    // Undo (Undo) or redo of a replace-all run logged in Step; Caret follows the text before it.
    std::function<void(TCustomEditor*, bool Undo, int64_t& Caret, const TSearchReplaceAllStep& Step)>
        ReplayReplaceAll;
};
TSearchJournalHost& SearchJournalHost();

// Empties a search record: no type, no words, forward character search with drawing and confirmation.
void ResetSearchData(TSearchDatas& Data);
// Resets the document's search record (C_SearchData) and its selection-bound search state.
void ResetSearchData(TCustomEditor* Editor);
void ResetSearchData(TCommonData& Common);

// Writes the search record into the UTF-16 settings file FileName, section [DataInfo]; Durable
// waits for the disk before the file replaces the old one.
void WriteSearchData(const TSearchDatas& Data, const QString& FileName, bool Durable = true);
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
