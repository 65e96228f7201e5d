// What typing does before it inserts: the selection is replaced or cancelled, and a caret past the
// line end or the last row gets a place to stand. Least forms used by the paste commands; the
// typing code fills them in.
// Invariant: neither changes the text before the caret.
#pragma once

class TCustomEditor;

// Deletes the selection before input (eoReplaceSelect, the deletion chained to the input's step) or
// cancels it; nothing while a selection is dropped, without one, or with eoSaveSelectBlock.
void EditSelectBlock(TCustomEditor* Editor);
// Makes the caret's place exist before an insertion (least form: the insertion goes to the line end).
void ModifyInsertCurLine(TCustomEditor* Editor, bool FillLineEnd, bool InBuffer);
// True (the insertion refused) when the caret stands more than 1024 columns past its line end.
bool OverLimit_CurOverCharX(TCustomEditor* Editor);
