// Redo: the steps that undo took back applied again, in order, one command at a time, from what the
// undos kept (the redo stack, the data files, the fields an undo filled in); the mirror image of the
// undo chaining, and the restoring of recorded selections with the check whether a box selection can
// still be drawn under the current layout options.
// Invariant: every step pops exactly what its undo pushed, so after redoing everything the redo stack
// is as it was before the first undo.
#pragma once

#include <cstdint>

#include "Editors_Record.h"
#include "Editors_Types.h"

class TCustomEditor;

// One redo command (nothing while an undo or redo runs); the busy flag falls on every exit.
void Redo(TCustomEditor* Editor);
// One redo step and everything chained to it.
void RedoA(TCustomEditor* Editor);
// Continues the running redo with one more step.
void _RedoA(TCustomEditor* Editor);
// Pops N bytes from the redo stack; C_PreEditType := EditType.
void Truncate_UndoSaveInfoFile(TCustomEditor* Editor, int64_t N, TEditType EditType);
// Applies pending columns beyond the line end to the caret at ACharIndex.
void Redo_MoveCurCharIndexA(TCustomEditor* Editor, int64_t ACharIndex);
// Takes the caret move undone last as redone, the caret staying where it is: a drag started right
// after that undo goes on from there, and the journal before it stays undoable.
void UndoToRedo_MoveCursor(TCustomEditor* Editor);
// Restores the selection recorded in the current step's info (drawn when Draw).
void Redo_SelectA(TCustomEditor* Editor, TEditType AEditType, bool Draw);
// C_DoDrawSelection := whether a selection of the type under the saved options can be drawn now; a
// box or ruler selection that cannot is dropped.
void SetDoDrawSelection(TCustomEditor* Editor, TSelectType SelectType, const TSelectBoxOptions& Options);
