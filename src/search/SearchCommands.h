// Finding and replacing in a pane with the settings of the document's search object: find first
// and next (the shown hit passed over), showing a hit, the caret put back when nothing is found,
// the replacement of the shown hit with its journal steps (the bookmarks it hides first), and the
// replace-all of a document window framed as one undo command.
// Invariant: a search that finds nothing leaves the caret at its pair from before the search, and
// every step of a replacement is journalled before the text changes.
#pragma once

#include <cstdint>

class QWidget;
class TCustomEditor;

// Runs the current search from the caret (SerialSearchNext: continuing a serial search); true
// when a hit was found and shown.
bool Search(TCustomEditor* Editor, bool SerialSearchNext);
// Find next with the last settings (a search kind that is neither find nor replace falls back to
// the search object's ConfirmSearchType).
void SearchNext(TCustomEditor* Editor);
// Find next within a serial search.
void SearchNextA(TCustomEditor* Editor);
// The engine's forward or backward search under the working cursor; whether it searched.
bool ForwardSearch(TCustomEditor* Editor, bool SerialSearchNext);
bool BackwardSearch(TCustomEditor* Editor, bool SerialSearchNext);
// Shows the hit at document offset ACharIndex of block Index and puts the caret on its start.
void DrawSearchedWord(TCustomEditor* Editor, int32_t Index, int64_t ACharIndex);
// After a search: with ShowCaret the caret is shown again at the cursor; the remembered column
// and CSV field follow the caret.
void FinishSearching(TCustomEditor* Editor, bool ShowCaret);
// Replaces the shown hit when the caret stands on it; a replacement longer than the limit is
// refused with a notice and the text stays.
void SearchReplace(TCustomEditor* Editor);
// Replace-all in a document window (AForm, a TChildEditorForm) through the search object's serial
// replace, which lists the hits as the replace-all list choice says; the number of replacements, -1
// when none ran or AForm is not a document window.
int64_t SearchReplaceAll(TCustomEditor* Editor, QWidget* AForm);
// The same replace-all in the pane's document alone, without a window and without a result list.
int64_t SearchReplaceAllA(TCustomEditor* Editor);
