// The input method's composition in a pane: its start (refused far past the line end), every commit
// string typed into the document and journalled as it arrives, the pre-edit string drawn at the
// caret while it lasts, and its end.
// Invariant: no commit string waits for the end of a composition: each is in the document (and in
// the journal) before the next input-method event is handled.
#pragma once

#include <QString>

class TCustomEditor;
class QInputMethodEvent;
class QPainter;

// Handles one input-method event of the pane.
void PaneInputMethod(TCustomEditor* Editor, QInputMethodEvent* Event);
// Inserts (InsertMode) or overwrites Text at the caret as one journalled input-method step.
void InsertImeStr(TCustomEditor* Editor, const QString& Text, bool InsertMode);
// Whether the pane shows a composition, and its text.
bool HasPreedit(const TCustomEditor* Pane);
QString PreeditText(const TCustomEditor* Pane);
// Drops the pane's composition (Escape): the input method is reset and nothing reaches the text.
void CancelPreedit(TCustomEditor* Pane);
// Draws the pane's composition at the caret over what the pane shows, in the pane's font and text
// colours, underlined, with the input method's formats and cursor, going on in the next row at the
// wrap (or pane) edge.
void DrawPreedit(TCustomEditor* Pane, QPainter& P);
