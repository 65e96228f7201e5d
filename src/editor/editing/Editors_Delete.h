// Deleting the selection. This is the least form the cut needs: the selected stream text leaves
// the blocks, the selection is dropped and the caret goes to where it began; the selection-delete
// issue builds the whole command (journal, bookmarks, box selections, repaint).
// Invariant: after a delete the document's totals still equal the sums of its blocks' counts.
#pragma once

class TCustomEditor;

// Deletes the stream selection (nothing for other shapes); Trimming is kept for the full form.
void SelDeleteA(TCustomEditor* Editor, bool Trimming);
