// Dragging a selection: a press inside it prepares the drag, a move starts it, the release (or
// Alt+Return after a pick-up) drops it as a move or a copy at the caret. The dragged text goes to
// the journal's select-drop data file, from which the drop pastes it and undo and redo replay it;
// a drop into another editor control goes through the source's "SelectDropData0.wrk".
// Invariant: a refused drop changes nothing; a drop into another editor deletes the source's
// selection only after the paste there succeeded; the busy flags, insert mode and cursor options
// are put back on every path.
#pragma once

#include <cstdint>

class TCustomEditor;

// A press inside the selection: the caret goes to the point, the selection stays.
void PrepareDragDrop(TCustomEditor* Editor, int32_t X, int32_t Y);
// The pointer moved after the preparation: the drag is under way.
void StartDragDrop(TCustomEditor* Editor);
// A move with the button held while a drag is prepared: the caret follows the pointer, and the
// first move that reaches another character position starts the drag.
void DragMouseMove(TCustomEditor* Editor, int32_t X, int32_t Y);
// A Shift press or key on a frozen selection: the pick-up is disarmed and a prepared drag settled.
void CheckCanMoveCursorSelected(TCustomEditor* Editor, int32_t X, int64_t Y);
// Drops the selection at the caret: Shift 0 moves it, ssCtrl copies it; refusals beep.
void SelectDrop(TCustomEditor* Editor, int32_t X, int32_t Y, uint8_t Shift);
// Appends the selection's text to the select-drop data file; its length there (0: nothing saved).
int64_t SaveSelectDropData(TCustomEditor* Editor);
// Moves (Copy 0) or copies the selection of Source's document into Receiver at its caret.
void SelectDropFromOther(TCustomEditor* Receiver, TCustomEditor* Source, uint16_t Copy);

// Journal handlers of the drop's paste step.
void Undo_SelectDropPasteSerial(TCustomEditor* Editor);
void Redo_SelectDropPasteSerial(TCustomEditor* Editor);
