// Deleting the selected text: the stream selection's characters leave the blocks and the caret
// stands where the selection began.
// Invariant: the buffer is written back before the blocks are cut, and no selection is left.
#pragma once

class TCustomEditor;

// Deletes the text of a stream, line or whole-text selection and puts the caret at its start;
// Cut: the text went to the clipboard first. Other selection kinds are only dropped.
void SelDelete(TCustomEditor* Editor, bool Cut);
