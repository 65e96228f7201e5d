// Deleting the selection of a pane as one undoable step, and the line commands built on it:
// duplicate and delete the caret's line, select all, cut the text off after a place, and the first
// visible lines kept around edits that reflow the text.
// Invariant: after a deletion there is no selection, the journal group opened for it is closed,
// eoCanUndo is as it was, and swap folders the deletion emptied are gone (others stay).
#pragma once

#include <cstdint>

class TCustomEditor;

// Deletes the selection as one journal group (nothing when read-only; a box under stored word wrap beeps).
void SelDelete(TCustomEditor* Editor, bool Trimming);
// Deletes the selection without opening a journal group; the caret, repaint and selection event follow.
void SelDeleteA(TCustomEditor* Editor, bool Trimming, bool DoDelete, bool ChangeCaret, bool First,
                bool CheckBookMark);
// The deletion core: bookmarks, journal records, the delete itself, the repaint and the swap-folder clean-up.
void SelDeleteB(TCustomEditor* Editor, bool Trimming, bool DoDelete, bool ChangeCaret, bool CheckBookMark);
// Bookmarks of the stream selection, the stream deletion, then the selection ends.
void SelDeleteC(TCustomEditor* Editor);
// Journal record and stream deletion of the selection.
void SerialSelDelete(TCustomEditor* Editor, bool Trimming);
// Box deletion of the selection (nothing for a box of no width).
void BoxSelDelete(TCustomEditor* Editor, bool Trimming);
// Duplicates the caret's row right after it (CR LF pasted as CR and LF).
void DoubleLine(TCustomEditor* Editor);
// Deletes the caret's row with its line end.
void DeleteLine(TCustomEditor* Editor);
// Deletes everything from ALastCharIndex to the end mark, without journal.
void CutLast(TCustomEditor* Editor, int64_t ALastCharIndex);
// SelectAllA with repaint and event.
void SelectAll(TCustomEditor* Editor);
// Selects the whole text (nothing while the selection is frozen).
void SelectAllA(TCustomEditor* Editor, bool Repaint, bool RaiseEvent);
// Keeps each pane's first visible logical line, the caret's logical line and its offset in it.
void SaveVisibleFirstReturnCharY(TCustomEditor* Editor);
// Gives each pane back its kept first visible logical line.
void RestoreVisibleFirstReturnCharY(TCustomEditor* Editor);
// Puts the caret back on its kept logical line at its kept offset.
void RestoreCurReturnCharY(TCustomEditor* Editor);
// After a box-shaped edit: first visible lines back, repaint, the caret to ACharIndex (negative: its
// kept line) and the move recorded.
void AfterEdit_SelectBox(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX);
// Removes the swap folders "Dir<k>" above the highest swap file now in use that were emptied since
// OldLastMassFileNameNum was the highest; folders still holding files stay.
void RemoveEmptiedSwapFolders(TCustomEditor* Editor, int32_t OldLastMassFileNameNum);
