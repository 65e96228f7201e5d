// The main window's save commands (methods of TEditorMainForm declared in EditorMainF.h): saving the
// active document over its file, as a clone or within a multi-file save; save-as with renaming by
// closing and reopening; the selection saved or appended; the new-name dialog; top-left placement.
// Invariant: a document's change count is cleared only by a save that was written; every file lock
// taken here is released before the command returns.
#pragma once

#include <QRect>

// The place of a form of size Size at the top left of the main window Main inside the work area
// Work, with e the frame and edge width and c the small caption height plus e.
QRect LeftTopPlace(const QRect& Main, const QSize& Size, const QRect& Work, int32_t e, int32_t c);
