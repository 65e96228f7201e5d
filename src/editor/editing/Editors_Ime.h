// The input method's composition in a pane: its start (refused far past the line end), every commit
// string typed into the document and journalled as it arrives, and its end.
// Invariant: no commit string waits for the end of a composition: each is in the document (and in
// the journal) before the next input-method event is handled.
#pragma once

#include <QString>

class TCustomEditor;
class QInputMethodEvent;

// Handles one input-method event of the pane.
void PaneInputMethod(TCustomEditor* Editor, QInputMethodEvent* Event);
// Inserts (InsertMode) or overwrites Text at the caret as one journalled input-method step.
void InsertImeStr(TCustomEditor* Editor, const QString& Text, bool InsertMode);
