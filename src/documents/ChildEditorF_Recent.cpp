// The document window's items that open files again: the recent-files window and the open dialog on
// this document's folder (all files, the same extension, the same file). Each forwards to the main
// window.
#include "ChildEditorF.h"

#include "fileio/File_OpenF.h"
#include "shell/EditorMainF.h"

void TChildEditorForm::CHI_RecentOpenFileItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.RecentOpenFileItemClick(); });
}

void TChildEditorForm::CHI_OpenFileActiveDir_AllItemClick() {
    Forward(cgBusy, 0, [] { TempFileOpenShowType = fosActiveDir_All; },
            [](TEditorMainForm& m) { m.OpenFileActiveDir_AllItemClick(); });
}

void TChildEditorForm::CHI_OpenFileActiveDir_ExtItemClick() {
    Forward(cgBusy, 0, [] { TempFileOpenShowType = fosActiveDir_Ext; },
            [](TEditorMainForm& m) { m.OpenFileActiveDir_ExtItemClick(); });
}

void TChildEditorForm::CHI_OpenFileActiveDir_SameItemClick() {
    Forward(cgBusy, 0, [] { TempFileOpenShowType = fosActiveDir_Same; },
            [](TEditorMainForm& m) { m.OpenFileActiveDir_SameItemClick(); });
}
