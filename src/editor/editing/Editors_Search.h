// What a replacement does besides the text: the bookmarks it hides journalled first (and taken
// off the bookmark window), their undo and redo, and the caret placed inside a box selection.
// Invariant: the hidden bookmarks are journalled before the text changes.
#pragma once

#include <cstdint>

class TCustomEditor;

// The bookmarks a replacement hid (C_TempBookMarkIndexes) journalled as one step and their lines
// removed from the bookmark window; the list is emptied. Nothing when none were hidden.
void JournalHiddenBookMarks(TCustomEditor* Editor);

// Moves the caret to ACharIndex with AOverCharX columns beyond the line end; in a box selection a
// target on the selection's first or last row is kept inside the selection's ends.
void MoveCurCharIndex_SelectReplace(TCustomEditor* Editor, int32_t AOverCharX, int64_t ACharIndex);
// Undo and redo of an etDeleteBookMark_SearchReplace step: the hidden bookmarks come back (and
// are listed again in the bookmark window), or leave its list again.
void Undo_DeleteBookMark_SearchReplace(TCustomEditor* Editor);
void Redo_DeleteBookMark_SearchReplace(TCustomEditor* Editor);
