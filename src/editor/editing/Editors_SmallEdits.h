// Small editing services of the pane: inserting a text of several lines at the caret, the
// console-style input modes with the effective read-only state, emptying the document, a block's
// edited flag and removing a block with its counts.
// Invariant: C_IsReadOnly is C_ReadOnly or C_CSV_Key_Mode after every change of the input mode.
#pragma once

#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// Inserts Text at the caret as if typed: cut at its line ends (CR LF as one code), the caret behind it.
void InsertText(TCustomEditor* Editor, const QString& Text);
// Sets the input mode: 0 end of input, 1 one character, 2 one line, 3 one key; above 3 only stored.
void Inputable(TCustomEditor* Editor, uint8_t InputType);
// Empties the document: one block holding only the end-of-file mark, totals 0, no file name.
void NewFile(TCustomEditor* Editor);
// Adds (Edited) or removes miEdited in a block's state byte; the other members stay.
void SetEdited(TMassInfos& MassInfo, bool Edited);
// Removes block Index with its counts from the document totals; an index outside does nothing.
void DeleteLinesItem(TCustomEditor* Editor, int32_t Index);
// Removes the blank lines and the trailing spaces and tabs at the end of the document (no journal
// step); the caret comes back inside the text; with DoInvalid the rows that went are repainted.
void DeleteFileEndSpaceLine(TCustomEditor* Editor, bool DoInvalid);
// Puts rows First and Last in order and repaints them; the text is not changed.
void DeleteLineEndSpace(TCustomEditor* Editor, int64_t First, int64_t Last);
