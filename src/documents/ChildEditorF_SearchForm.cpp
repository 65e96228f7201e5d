// The document window's Find and Replace commands: the search dialog opened for this document.
#include "ChildEditorF.h"

#include "ChildEditorF_Menus.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"

namespace {
// The pending values of the dialog's next showing for this document.
void SetPending(TSearchFormShowType ShowType, TSearchMenu Kind, bool Replacing) {
    TSearchFormDatas& d = SearchFormDatas();
    d.NextSearchFormStandard = nullptr;
    d.NextSearchFormShowType = ShowType;
    d.SearchMenuKind = Kind;
    d.SearchReplacing = Replacing;
}
} // namespace

void TChildEditorForm::CHI_FindItemClick() {
    SetPending(sfsSearch_Child, smSearch, false);
    CHI_Find();
}

void TChildEditorForm::CHI_ReplaceItemClick() {
    SetPending(sfsReplace, smReplace, true);
    CHI_Replace();
}

void TChildEditorForm::CHI_Find() {
    if (!CommandAllowed(cgBusy, cmU)) return;
    CloseBeforeOpenSearchForm(true, true);
    TEditorMainForm* main = EditorMainForm();
    if (!main || !main->FSearch || !ChildEditor) return;
    TSearchFormDatas& d = SearchFormDatas();
    d.OpenSearchDialogInfo = {};
    if (Common() && Common()->C_DoShowSearchDirMenuItem) d.OpenSearchDialogInfo = {osdSearch, osdSkipCode};
    main->FSearch->SearchType = TSearchType::stSearch;
    main->FSearch->SearchWindowType = swChildWindow;
    main->DoSearch(ChildEditor);
}

void TChildEditorForm::CHI_Replace() {
    if (!CommandAllowed(cgBusy, cmU)) return;
    TEditorMainForm* main = EditorMainForm();
    if (!main || !main->FSearch || !ChildEditor) return;
    TSearchFormDatas& d = SearchFormDatas();
    d.OpenSearchDialogInfo = {};
    if (Common() && Common()->C_DoShowSearchDirMenuItem) d.OpenSearchDialogInfo = {osdReplace, osdSkipCode};
    main->FSearch->SearchType = TSearchType::stReplace;
    main->FSearch->SearchWindowType = swChildWindow;
    main->DoSearch(ChildEditor);
}
