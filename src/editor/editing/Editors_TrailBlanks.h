// Removing blanks (spaces and tabs) that an edit leaves at the caret: those around the caret at
// its line's end and the blank text at the end of the document, each as one journalled serial
// delete kept off bookmarked characters and off the drop point of a drag being completed; and the
// undo and redo of a step that removed blank runs from many places at once (etDeleteSpaceTabs).
// Invariant: a removal never crosses a character other than a blank or a line end, and a run
// entry is read back only when it lies wholly inside its journal part and inside the text.
#pragma once

#include <QByteArray>
#include <QStringView>
#include <cstdint>

#include "editor/store/Editors_Types.h"

class TCustomEditor;

// Removes the blanks just before the caret on its line and, with After, those after it when only
// blanks follow up to the line end; journalled as etDeleteLineEndSpace followed by etContinue.
void DeleteLineEndSpaceTabs(TCustomEditor* Editor, bool After);
// Removes the blanks and line ends around the caret when only those follow the start of the
// caret's row up to the end mark; journalled as etContinue followed by etDeleteLastEmptyLines.
void DeleteLastEmptyLines(TCustomEditor* Editor);
// The first index of Before + After characters around the caret that may go: right after the last
// bookmarked character of the range, else the range's start; -1 when nothing is left to remove.
int64_t DeleteLastSpaceTabsStart(TCustomEditor* Editor, int64_t Before, int64_t After);
// Removes from Before characters before the caret to After characters after it (kept off
// bookmarked characters), journalled under EditKind; false when nothing was removed.
bool DeleteLastSpaceTabs(TCustomEditor* Editor, int64_t Before, int64_t After, TEditType EditKind);
// The index of the bookmark with the greatest position in Start <= position < Stop; -1 when none.
int32_t ExistsBookMark(TCustomEditor* Editor, int64_t Start, int64_t Stop);
// Whether a removal may run while a drag's move is completed (always when none is); a removal that
// may run is counted in C_SelectDropDeleteSpaceCount. DropCount < 0: the line-end case.
bool DoDeleteSelectDropSpace(TCustomEditor* Editor, int64_t Before, int64_t After, int64_t DropCount);

// Puts the DataCount recorded runs back that start in UndoData part PartIndex at PartPos and lie
// in ACharIndex .. BCharIndex of the text before their removal.
void UndoDeleteSpaceTabs(TCustomEditor* Editor, int32_t PartIndex, int64_t ACharIndex, int64_t BCharIndex,
                         int64_t PartPos, int64_t DataCount);
// Removes the same recorded runs again.
void ReDeleteSpaceTabs(TCustomEditor* Editor, int32_t PartIndex, int64_t ACharIndex, int64_t BCharIndex,
                       int64_t PartPos, int64_t DataCount);
// The bytes of one run entry (position, 16-bit length, UTF-16LE text) as the undo pass reads them.
QByteArray DeleteSpaceTabsRunBytes(int64_t Position, QStringView Text);

// Journal handlers of etDeleteSpaceTabs.
void Undo_DeleteSpaceTabs(TCustomEditor* Editor);
void Redo_DeleteSpaceTabs(TCustomEditor* Editor);
