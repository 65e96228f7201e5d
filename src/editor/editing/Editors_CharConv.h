// Character-type conversion of the selection (or of the text from the caret to the end): width,
// case, katakana and hiragana, katakana width, tabs and spaces. Each run of converted characters of
// a logical line is rewritten in its block in one pass and journalled as one record, from which
// undo gives back the previous text exactly and redo repeats the conversion.
// Invariant: a record holds the run's old text whenever the inverse conversion of its new text
// would not give the old text back (bit 1 of its first byte says so for the kinds that convert
// character for character).
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "M_Types.h"
#include "editor/store/Editors_Types.h"

class TCustomEditor;

// What the character-conversion dialog decides for every conversion it starts.
struct TChangeCharDatas {
    bool ChangeCharUndoable = true; // the dialog's "Undo(&O)" check box
};

// The conversion's program-wide values.
inline TChangeCharDatas& ChangeCharDatas() {
    static TChangeCharDatas datas;
    return datas;
}

// Whether a conversion of Kind with the classes Set changes C, and the run group of C for it
// (0 none, 1 katakana, 2 plain, 3 comma, 4 bracket).
bool ChangeCharConverts(char16_t C, TChangeCharType Kind, TChangeChars Set, int32_t& Group);
// Text converted by Kind (0 to 7) with Set.
QString ChangeCharText(QStringView Text, TChangeCharType Kind, TChangeChars Set);
// The inverse conversion of kinds 0 to 5 (what undo recomputes when the record holds no text).
QString ChangeCharInverse(QStringView Text, TChangeCharType Kind, TChangeChars Set);

// Converts the selection (without one: the caret to the end of the document) as one undo group;
// a conversion the dialog made not undoable clears the undo history afterwards.
void ChangeCharType(TCustomEditor* Editor, TChangeCharType AChangeType, TChangeChars AChangeSet);
// The conversion pass over the characters of the current selection's shape in Start .. Stop;
// journalled when Undoable and the pane records.
void DoChangeCharType(TCustomEditor* Editor, TChangeCharType AChangeType, TChangeChars AChangeSet,
                      int64_t Start, int64_t Stop, bool Undoable);
// Gives back the text before the conversion journalled for logical lines First .. Last.
void UndoChangeCharType(TCustomEditor* Editor, TSelectType SelectType, TChangeChars AChangeSet, int64_t First,
                        int64_t Last, TUndoFileInfo2 LineUse, TUndoFileInfo2 Records);
// Repeats that conversion.
void RedoChangeCharType(TCustomEditor* Editor, TSelectType SelectType, TChangeChars AChangeSet, int64_t First,
                        int64_t Last, TUndoFileInfo2 LineUse, TUndoFileInfo2 Records);

// Journal handlers of etChangeCharType.
void Undo_ChangeCharType(TCustomEditor* Editor);
void Redo_ChangeCharType(TCustomEditor* Editor);
