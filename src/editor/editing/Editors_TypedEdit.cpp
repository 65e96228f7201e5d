/*
 * Clears the way for typed input: depending on the edit options the selection is deleted or only
 * cancelled, and a caret too far past its line end is reported.
 */
#include "Editors_TypedEdit.h"

#include "Editors.h"
#include "Editors_Record.h"
#include "Editors_SelDelete.h"
#include "editor/view/Editors_Select.h"

void EditSelectBlock(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_SelectDropping || c.C_UndoSelectDropping || c.C_SelectType == stNone ||
        c.C_EditOption.Contains(eoSaveSelectBlock))
        return;
    if (c.C_EditOption.Contains(eoReplaceSelect)) {
        SelDelete(Editor, false);
        // Nothing is chained when there is no step to undo.
        if (Editor->CouldUndo() && !c.C_IsReadOnly) DoEdit_Continue(Editor);
    } else {
        CancelSelecting(Editor);
    }
}

void ModifyInsertCurLine(TCustomEditor*, bool, bool) {}

bool OverLimit_CurOverCharX(TCustomEditor* Editor) {
    return Editor->FCommon->C_CurOverCharX > 1024;
}
