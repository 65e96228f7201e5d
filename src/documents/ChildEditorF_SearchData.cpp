// The document window's command showing the search-information window.
#include "ChildEditorF.h"

#include "search/M_Searchs.h"
#include "search/dialogs/SearchDataF.h"
#include "shell/EditorMainF.h"

// Nothing happens when the command is refused or the window has no editor control; without a main
// window the two shared values are still set, but no window is shown.
void TChildEditorForm::CHI_SearchInfoListItemClick() {
    if (!CommandAllowed(cgNone, 0) || !ChildEditor) return;
    SearchDialogsDatas().TempSearchDataShowType = sdsChild;
    SearchDialogsDatas().TempStandardForm_SearchData = nullptr;
    if (TEditorMainForm* main = EditorMainForm()) main->ShowSearchDataForm(main, ChildEditor, swChildWindow);
}
