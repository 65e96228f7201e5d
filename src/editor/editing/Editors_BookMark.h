// Bookmarks and line marks of a document: the six parallel bookmark arrays of the document record
// kept on their characters while the text around them changes, added, deleted (with their journal
// steps) and brought back by undo and redo; line marks as the liLineMarked flag of listed rows.
// Invariant: the six arrays hold C_BookMarkCount entries each and change together; a hidden
// bookmark (negative position) is never moved; a visible one never goes below 0.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "editor/store/Editors_Types.h"

class TCustomEditor;

// Which journal step a deletion by identifier and name writes.
enum TDoEdit_BookMark : uint8_t { bkNone, bkSingle, bkAll };

// Moves the bookmark positions after D characters were inserted (D > 0) or removed (D < 0) at
// index P; S > 0 is a replace of S characters by R, which hides the bookmarks in the lost part
// and lists them in C_TempBookMarkIndexes; AModify 1 also moves a bookmark just before P.
void ResetBookMark(TCustomEditor* Editor, int64_t P, int64_t D, int32_t S, int32_t R, int32_t AModify);
// Deletes the bookmarks at Start <= position < Stop; one etDeleteBookMarks step (and etContinue
// when DoContinue) records them.
void DoDeleteBookMarkSerial(TCustomEditor* Editor, int64_t Start, int64_t Stop, bool DoContinue);
// The same for the bookmarks between Start and Stop whose character lies wholly inside the box
// edges C_SelStartX .. C_SelStopX.
void DoDeleteBookMarkBox(TCustomEditor* Editor, int64_t Start, int64_t Stop, bool DoContinue);
// Indexes, in order, of the visible bookmarks at Start <= position < Stop (WholeRows: from the first
// character of Start's row to the first character of the row after Stop's).
std::vector<int32_t> CalcBookMarkIndex(TCustomEditor* Editor, int64_t Start, int64_t Stop, bool WholeRows);
// Journals the deletion of the bookmark at the caret (before the character there is deleted) and
// tells the owner (BookMarkDeleted, single), which has it removed.
void DoDeleteBookMark(TCustomEditor* Editor);
// Deletes the bookmarks inside the selection of the active pane, with their journal step.
void DeleteSelectBookMarks(TCustomEditor* Editor);

// Index of the first bookmark with that identifier and name (-1: none).
int32_t GetBookMarkIndex(TCustomEditor* Editor, const QString& ID, const QString& Name);
// Index of the first bookmark on the caret's character (-1: none).
int32_t GetCurrentBookMarkIndex(TCustomEditor* Editor);
// Empties the bookmarks and repaints (nothing when there are none).
void ClearBookMark(TCustomEditor* Editor);
// Adds a bookmark on the caret's character, journalled; false (with the message) when refused.
bool AddBookMark(TCustomEditor* Editor, const QString& ID, const QString& Name, uint32_t Access,
                 double CreateTime, double AccessTime);
// Stores a bookmark on the caret's character under Index (= count: a new one) after the checks
// (not beyond the end mark, not where one is); false when refused.
bool SetBookMark(TCustomEditor* Editor, uint32_t Index, const QString& ID, const QString& Name,
                 uint32_t Access, double CreateTime, double AccessTime);
// Stores the entry at Index (the count appends, a lower index replaces) and draws it.
void SetBookMarkA(TCustomEditor* Editor, int32_t Index, const QString& ID, const QString& Name, int64_t Pos,
                  uint32_t Access, double CreateTime, double AccessTime);
// Moves bookmark Index to the caret's character with its own identifier, name, count and times.
void ChangeBookMark(TCustomEditor* Editor, int32_t Index);
// Removes bookmark Index (later ones move down); nothing for an index at or beyond the count.
void DeleteBookMark(TCustomEditor* Editor, int32_t Index, bool DoErase);
// Deletes the bookmark of that identifier and name (bkAll: every bookmark) with the step the type
// asks for; true when a journal step was written.
bool DeleteBookMarkName(TCustomEditor* Editor, const QString& ID, const QString& Name, TDoEdit_BookMark Type);
// Writes an etDeleteBookMark step for bookmark Index when the journal is on.
void SetDoEdit_DeleteBookMark(TCustomEditor* Editor, int32_t Index);
// Moves the caret to bookmark Index (nothing for a hidden one or in a bookmark list).
void MoveToBookMark(TCustomEditor* Editor, int32_t Index);
// Appends the bookmarks logged (identifier, name, position) in Range of BookMarkData after the
// existing ones; their count (C_BookMarkCount is left to the caller).
int32_t LoadBookMarkOverWrite(TCustomEditor* Editor, const TUndoFileInfo2& Range);

// Journal steps of bookmarks, undone and redone.
void Undo_AddBookMark(TCustomEditor* Editor);
void Undo_DeleteBookMark(TCustomEditor* Editor);
void Undo_DeleteBookMarks(TCustomEditor* Editor);
void Undo_DeleteBookMarkOverWrite(TCustomEditor* Editor);
void Redo_AddBookMark(TCustomEditor* Editor);
void Redo_DeleteBookMark(TCustomEditor* Editor);
void Redo_DeleteBookMarks(TCustomEditor* Editor);
void Redo_DeleteBookMarkOverWrite(TCustomEditor* Editor);

// Line marks
// Sets or clears the mark of display line ALine and repaints it (nothing outside 0 .. C_LastLine).
void SetLineMarkLine(TCustomEditor* Editor, int64_t ALine, bool Value);
// Appends ALine to the list and marks it.
void AddLineMark(TCustomEditor* Editor, int64_t ALine);
// SetLineMarkLine for the line listed at AIndex.
void SetLineMark(TCustomEditor* Editor, int32_t AIndex, bool Value);
// Clears and unlists the entry at AIndex; DeleteLineMark: the first entry holding ALine.
void DeleteLineMarkIndex(TCustomEditor* Editor, int32_t AIndex);
void DeleteLineMark(TCustomEditor* Editor, int64_t ALine);
// Clears every listed mark and empties the list.
void ClearLineMark(TCustomEditor* Editor);
// Index of the first entry on the caret's display line (-1: none).
int32_t GetCurrentLineMarkIndex(TCustomEditor* Editor);
// The display line of entry AIndex (0: the per-line record lookup yields nothing in this design).
int64_t GetLineFromLineMark(TCustomEditor* Editor, int32_t AIndex);
// Moves the caret to column 0 of the line of entry AIndex (nothing in a line-mark list).
void MoveToLineMark(TCustomEditor* Editor, int32_t AIndex);
// Stores block ALine (when it exists) in C_LineMarkPtr at AIndex.
void SetLineMarkTo(TCustomEditor* Editor, int32_t AIndex, int64_t ALine);
