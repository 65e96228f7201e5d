// The pane's answer to keys that change text: a typed character (with the control-code input
// modes), Return with auto indent, Backspace and Delete with their join limits, typing over a
// selection, a tab under the caret turned into blanks, and the last edited position.
// Invariant: every key works on the current pane, and a refused key changes neither the text nor
// the caret (it beeps or shows its message).
#pragma once

#include <Qt>
#include <cstdint>

class TCustomEditor;

// The longest line, with its terminating character, that joining two lines may make (Delete);
// Backspace refuses one character earlier.
constexpr int64_t MAX_JOINED_LINE = 2097152;

// A typed character; the owner may have changed it, 0 after it was dropped.
void KeyPress(TCustomEditor* Editor, char16_t& Key);
// Feeds Key to the pane as if it were typed.
void PressKey(TCustomEditor* Editor, char16_t Key);
// The Return key: a line end (with auto indent), or only a move in overwrite mode.
void ReturnKey(TCustomEditor* Editor, Qt::KeyboardModifiers Shift);
// The Backspace key: the character before the caret, or the line end before the line.
void BackSpaceKey(TCustomEditor* Editor, Qt::KeyboardModifiers Shift);
// The Delete key: the character at the caret, or its line end (joining the next line).
void DeleteKey(TCustomEditor* Editor, Qt::KeyboardModifiers Shift);
// The deletion of both keys; AtLineEnd: a Backspace at a line start, the caret already on the line end.
void DeleteKeyA(TCustomEditor* Editor, bool IsDelete, bool AtLineEnd);
// Shows the caret after a deletion with the horizontal margin of the scroll type.
void DeleteKeyAfter(TCustomEditor* Editor);
// Before typed input: deletes the selection (eoReplaceSelect) or drops it.
void EditSelectBlock(TCustomEditor* Editor);
// Replaces the tab the caret stands inside by the blanks it spans, the caret on the same column.
void ModifyCurrentTab(TCustomEditor* Editor);
// UTF-16 units of the character before the caret (0 at the line start; 2 for a surrogate pair).
int32_t GetPreCharCount(TCustomEditor* Editor);
// UTF-16 units of the character at the caret (0 past the line end without the free cursor).
int32_t GetCurCharCount(TCustomEditor* Editor);
// Jumps to the last edited position, which becomes the caret's place before the jump.
void MoveLastEditedPos(TCustomEditor* Editor);
// With word wrap: the caret to the next row's start when advancing by X would pass the wrap line.
void DoMoveNextLineTop(TCustomEditor* Editor, int32_t X);
void MoveNextLineTop(TCustomEditor* Editor);
