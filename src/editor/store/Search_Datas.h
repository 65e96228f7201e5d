// What the document store uses of the search engine: the search object's fields read through
// C_SearchObject and the reset of a search record. The search engine grows both.
// Invariant: a reset record searches forward, by character, with drawing and confirmation on.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>

#include "Editors_Types.h"

class QWidget;
class TCustomEditor;

// The search object itself is the search engine's (TSearch).
#include "search/M_Searchs.h"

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
