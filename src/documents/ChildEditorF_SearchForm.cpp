// The document window's Find and Replace commands: the search dialog opened for this document.
#include "ChildEditorF.h"

#include "ChildEditorF_Menus.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"

#include <QAction>

namespace {
// The pending values of the dialog's next showing for this document.
void SetPending(TSearchFormShowType ShowType, TSearchMenu Kind, bool Replacing) {
    // The record is shared, so all four values are set together; one left out would keep what an
    // earlier search command put there.
    TSearchFormDatas& d = SearchFormDatas();
    d.NextSearchFormStandard = nullptr;
    d.NextSearchFormShowType = ShowType;
    d.SearchMenuKind = Kind;
    d.SearchReplacing = Replacing;
}
} // namespace

// The pending values are written first and unconditionally, because CHI_Find makes its own checks.
void TChildEditorForm::CHI_FindItemClick() {
    SetPending(sfsSearch_Child, smSearch, false);
    CHI_Find();
}

void TChildEditorForm::CHI_ReplaceItemClick() {
    SetPending(sfsReplace, smReplace, true);
    CHI_Replace();
}

void TChildEditorForm::CHI_DiskFindItemClick() {
    Forward(cgBusy, 0, [] {
        SetPending(sfsDiskSearch_Child, smInternalSearch, false);
        // The defined-file and folder commands below set only the pending values, not this one.
        SearchRunDatas().DiskFindObjectType = 0;
    }, [](TEditorMainForm& m) { m.DoDiskFind(); });
}

void TChildEditorForm::CHI_DefinedSearchFileItemClick() {
    Forward(cgBusy, 0, [] { SetPending(sfsDefinedFileSearch_Child, smExternalDefinedFile, false); },
            [](TEditorMainForm& m) { m.DefinedSearchFile_Do(); });
}

void TChildEditorForm::CHI_SearchFolderItemClick() {
    Forward(cgBusy, 0, [] { SetPending(sfsFolderSearch_Child, smExternalFolder, false); },
            [](TEditorMainForm& m) { m.SearchFolder_Do(); });
}

namespace {
// The search command run now becomes the last one, the last one the one before it.
void SetLastSearchMenu(uint8_t Kind) {
    TSearchFormDatas& d = SearchFormDatas();
    // The old value must be copied before it is overwritten. With 1 as the last command, a replace
    // (2) leaves 1 before and 2 last; two finds in a row leave 1 in both.
    d.PreSearchMenu = d.LastSearchMenu;
    d.LastSearchMenu = Kind;
}
} // namespace

void TChildEditorForm::CHI_Find() {
    TEditorMainForm* main = EditorMainForm();
    // The search-word editing instance searches even while it is busy.
    if (!(main && main->SearchWordEditing) && !CommandAllowed(cgBusy, 0)) return;
    // This comes before the main window check, so it runs even when there is no main window to
    // search from.
    CloseBeforeOpenSearchForm(true, true);
    if (!main) return;
    // Recorded only once the checks have passed, so a refused find leaves the command history as
    // it was.
    SetLastSearchMenu(1);
    update();
    const QAction* line = ChildMenuItem(QStringLiteral("CHI_FindDirShowItem"));
    // Emptied first, so that a missing or hidden menu item leaves no options from an earlier
    // opening; a visible one sets both.
    SearchFormDatas().OpenSearchDialogInfo = {};
    if (line && line->isVisible()) SearchFormDatas().OpenSearchDialogInfo = {osdSearch, osdSkipCode};
    main->SetSearchObject(TSearchType::stSearch, swChildWindow, true);
}

// Passes the same gate as CHI_Find, but makes no call to close a search form, records 2 and hands
// the editor control itself to the main window.
void TChildEditorForm::CHI_Replace() {
    TEditorMainForm* main = EditorMainForm();
    if (!(main && main->SearchWordEditing) && !CommandAllowed(cgBusy, 0)) return;
    if (!main) return;
    SetLastSearchMenu(2);
    update();
    const QAction* line = ChildMenuItem(QStringLiteral("CHI_FindDirShowItem"));
    SearchFormDatas().OpenSearchDialogInfo = {};
    if (line && line->isVisible()) SearchFormDatas().OpenSearchDialogInfo = {osdReplace, osdSkipCode};
    main->MainReplace(ChildEditor);
}
