// The main window's insert-file items: the current editor control chooses a file and inserts its
// text at the caret, as a stream or as a rectangular block.
#include "EditorMainF.h"

#include "editor/editing/EditorsControl.h"
#include "foundation/Mireza_Utils.h"

void TEditorMainForm::InsertFileSerial_SingleItemClick() {
    ReportErrors("EditorMainF", "InsertFileSerial_SingleItemClick", this, [&] {
        if (IsFileSearchListFocus() || !IsCurrentEditorFocus()) return;
        if (TEditors* editors = GetEditors()) editors->InsertFileMenu(true);
    });
}

void TEditorMainForm::InsertFileBox_SingleItemClick() {
    repaint();
    ReportErrors("EditorMainF", "InsertFileBox_SingleItemClick", this, [&] {
        if (TEditors* editors = GetEditors()) editors->InsertFileMenu(false);
    });
}
